#pragma once
// XConstraint: the base of the constraint kinds (type "constraint", id 91,
// abstract). A constraint is a transform that drives one node (the constrained
// node) from weighted targets; each target has a name and a weight.
#include <string>

#include "Bone.h"

namespace VRQ {

class XConstraint : public XNode<XBone, 91> {
public:
    explicit XConstraint(XModel* model);

    uint32_t GetNumTargets() const { return m_targetIds.Size(); }
    // The node of target index, of any kind; null past the end or when missing.
    XBase* GetTarget(uint32_t index) const;
    const XArray<uint32_t>& TargetIds() const { return m_targetIds; }
    const XArray<std::string>& TargetNames() const { return m_targetNames; }
    const XArray<float>& GetWeights() const { return m_weights; }
    bool SetWeight(uint32_t index, float weight);
    // Every node must be in this model. A node that stays a target keeps its
    // name and weight; a new target takes its node's name and weight 0.
    bool SetTargets(const XArray<XBone*>& targets);
    XBase* GetConstrained() const;
    // Null clears; a bone is taken; any other node leaves the constrained node.
    bool SetConstrained(XBase* node);

    bool NodeDeath(uint32_t dyingId) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

private:
    bool TargetsText(XFields& f);
    bool TargetsBinary(XFields& f);

    uint32_t m_constrained = 0;
    XArray<uint32_t> m_targetIds;
    XArray<std::string> m_targetNames;
    XArray<float> m_weights;
};

} // namespace VRQ
