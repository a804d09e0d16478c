#pragma once
// XBone: the transform node (type "bone", id 86, chunk keyword "BONE").
#include "Base.h"
#include "Types.h"

namespace VRQ {

class XBone : public XNode<XBase, 86> {
public:
    explicit XBone(XModel* model);

    // The parent bone, resolved through the document; null for a root.
    XBone* GetParent() const;
    XArray<uint32_t>& InstanceIds() { return m_instanceIds; }
    void RemoveInstance(uint32_t instanceId);

    virtual void EvaluateWorldMatrices(const XMatrix& parentWorld, bool recurse);
    void ResetToBindPose();
    void StoreBindPoseMatrices();

private:
    uint32_t m_parentId = 0;
    XArray<uint32_t> m_instanceIds;
};

} // namespace VRQ
