#pragma once
// XGeometry: the shape with control points (type "geometry", id 26, abstract):
// the points, the queue of deformers acting on it and the intermediate flag.
#include "Shape.h"
#include "Types.h"

namespace VRQ {

class XDeformer;

class XGeometry : public XNode<XShape, 26> {
public:
    explicit XGeometry(XModel* model);

    XArray<XVector3>& GetPoints() { return m_points; }
    const XArray<XVector3>& GetPoints() const { return m_points; }
    uint32_t GetNumPoints() const { return m_points.Size(); }
    void SetPoints(const XArray<XVector3>& points);
    bool GetIntermediateObject() const { return m_intermediateObject; }
    void SetIntermediateObject(bool intermediate) { m_intermediateObject = intermediate; }
    // Appends the queued ids that resolve to deformers, in order; true when any.
    bool GetDeformerQueue(XArray<XDeformer*>& out) const;
    bool SetDeformerQueue(const XArray<XDeformer*>& deformers);
    const XArray<uint32_t>& DeformerQueueIds() const { return m_deformerQueue; }

    bool NodeDeath(uint32_t dyingId) override;
    void PreDelete(XIdSet& ids) override;
    void DoCopy(XBase* source) override;
    bool DescribeFields(XFields& f) override;

private:
    bool ReadPointsText(XFields& f);

    XArray<XVector3> m_points;
    XArray<uint32_t> m_deformerQueue;
    bool m_intermediateObject = false;
};

} // namespace VRQ
