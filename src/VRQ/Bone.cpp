#include "Bone.h"

#include "Model.h"

namespace VRQ {

XBone::XBone(XModel* model) : XNode(model) {}

XBone* XBone::GetParent() const {
    return m_parentId ? NodeCast<XBone>(GetModel()->FindNode(m_parentId)) : nullptr;
}

void XBone::RemoveInstance(uint32_t instanceId) {
    int64_t at = m_instanceIds.Find(instanceId);
    if (at >= 0) m_instanceIds.Erase(static_cast<uint32_t>(at));
}

// The pose and its matrices are not modelled yet.
void XBone::EvaluateWorldMatrices(const XMatrix&, bool) {}
void XBone::ResetToBindPose() {}
void XBone::StoreBindPoseMatrices() {}

} // namespace VRQ
