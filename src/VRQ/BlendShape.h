#pragma once
// XBlendShape: type "blendShape", id 116, chunk keyword "BLEND_SHAPE": a base
// geometry (the first affected id) blended towards targets, each with its own
// weight and a full copy of its points. A target also keeps its geometry's
// name, through which files of the older layout (no target ids) find it.
#include <string>

#include "Deformer.h"

namespace VRQ {

class XGeometry;

struct XBlendShapeTarget {
    uint32_t targetId = 0;
    XArray<XVector3> points;
    std::string name; // one word in text files
    float weight = 0; // older files carry none
};

class XBlendShape : public XNode<XDeformer, 116> {
public:
    explicit XBlendShape(XModel* model);

    uint32_t GetNumTargets() const { return m_targets.Size(); }
    // The geometry of the target id or, when no node has that id, of the name.
    XGeometry* GetTarget(uint32_t index) const;
    // 0 past the end.
    float GetWeight(uint32_t index) const;
    // Nothing happens past the end.
    void SetWeight(uint32_t index, float weight);
    XGeometry* GetBaseShape() const;
    // A geometry of this model becomes the only affected node; else false.
    bool SetBaseShape(XBase* node);
    // The target records, in order.
    XArray<XBlendShapeTarget>& Targets() { return m_targets; }
    const XArray<XBlendShapeTarget>& Targets() const { return m_targets; }

    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

private:
    friend struct XOwnLayout;
    bool WriteText(XTextOut& out);
    bool ReadText(XFields& f);
    bool ReadTarget(XFields& f, XBlendShapeTarget& target);
    bool Binary(XFields& f);
    bool ReadOldBinary(XFileIO& io);

    XArray<XBlendShapeTarget> m_targets;
};

} // namespace VRQ
