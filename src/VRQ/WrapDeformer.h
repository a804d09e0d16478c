#pragma once
// XWrapDeformer: type "wrapDeformer", id 130, chunk keyword "WRAP_DEFORMER": a
// driver geometry that wraps the affected geometry.
#include "Deformer.h"

namespace VRQ {

class XWrapDeformer : public XNode<XDeformer, 130> {
public:
    explicit XWrapDeformer(XModel* model);

    float GetDropoff() const { return m_dropoff; }
    void SetDropoff(float v) { m_dropoff = v; }
    float GetSmoothness() const { return m_smoothness; }
    void SetSmoothness(float v) { m_smoothness = v; }
    float GetWeightThreshold() const { return m_weightThreshold; }
    void SetWeightThreshold(float v) { m_weightThreshold = v; }
    float GetMaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float v) { m_maxDistance = v; }
    uint32_t GetInfluenceType() const { return m_influenceType; }
    void SetInfluenceType(uint32_t v) { m_influenceType = v; }
    uint32_t GetNurbsSamples() const { return m_nurbsSamples; }
    void SetNurbsSamples(uint32_t v) { m_nurbsSamples = v; }
    // The model's node with the driver id, of whatever kind.
    XBase* GetDriverGeometry() const;
    // Null clears the driver; otherwise a geometry of this model, else false.
    bool SetDriverGeometry(XBase* node);

    bool NodeDeath(uint32_t dyingId) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

private:
    float m_dropoff = 4;
    float m_smoothness = 0;
    float m_weightThreshold = 0;
    float m_maxDistance = 0;
    uint32_t m_influenceType = 2;
    uint32_t m_nurbsSamples = 10;
    uint32_t m_driverGeometry = 0;
};

} // namespace VRQ
