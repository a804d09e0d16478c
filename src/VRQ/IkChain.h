#pragma once
// XIkChain: an inverse-kinematics chain (type "ikChain", id 23, chunk keyword
// "IK_CHAIN"): the handle bone it reaches for, its joints from root to end,
// the solver settings and the pole vector with an optional pole constraint.
#include "Base.h"
#include "Types.h"

namespace VRQ {

class XBone;

class XIkChain : public XNode<XBase, 23> {
public:
    explicit XIkChain(XModel* model);

    // Bones of this model, or null (which clears); anything else is refused.
    XBone* GetHandle() const;
    bool SetHandle(XBase* node);
    XBone* GetPoleConstraint() const;
    bool SetPoleConstraint(XBase* node);
    // One entry per joint id, null where the id names no bone.
    void GetChain(XArray<XBone*>& out) const;
    // Each joint after the first must be the child of the one before it.
    bool SetChain(const XArray<XBone*>& joints);
    const XArray<uint32_t>& ChainIds() const { return m_chain; }

    int32_t GetPriority() const { return m_priority; }
    void SetPriority(int32_t v) { m_priority = v; }
    uint32_t GetMaxIterations() const { return m_maxIterations; }
    void SetMaxIterations(uint32_t v) { m_maxIterations = v; }
    float GetWeight() const { return m_weight; }
    void SetWeight(float v) { m_weight = v; }
    float GetPoweight() const { return m_poWeight; }
    void SetPoweight(float v) { m_poWeight = v; }
    float GetTolerance() const { return m_tolerance; }
    void SetTolerance(float v) { m_tolerance = v; }
    float GetStickiness() const { return m_stickiness; }
    void SetStickiness(float v) { m_stickiness = v; }
    const XVector3& GetPoleVector() const { return m_poleVector; }
    void SetPoleVector(const XVector3& v) { m_poleVector = v; }

    bool NodeDeath(uint32_t dyingId) override;
    bool DescribeFields(XFields& f) override;

private:
    XBone* BoneOf(uint32_t id) const;
    bool StoreBone(XBase* node, uint32_t& id);
    bool DescribeChain(XFields& f);

    uint32_t m_handle = 0;
    int32_t m_priority = 1;
    uint32_t m_maxIterations = 2147483647u;
    float m_weight = 1;
    float m_poWeight = 1;
    float m_tolerance = 1e-5f;
    float m_stickiness = 0;
    XVector3 m_poleVector;
    uint32_t m_poleConstraint = 0;
    XArray<uint32_t> m_chain;
};

} // namespace VRQ
