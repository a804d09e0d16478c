/*
 * Stores the handle as a node id and looks the bone up on each request.
 */
#include "NonLinearDeformer.h"

#include "Bone.h"
#include "ReferenceKinds.h"

namespace VRQ {

XNonLinearDeformer::XNonLinearDeformer(XModel* model) : XNode(model) {}

XBone* XNonLinearDeformer::GetHandle() const { return FindAs<XBone>(m_handle); }

// A refused node leaves the previous handle in place.
bool XNonLinearDeformer::SetHandle(XBase* node) {
    if (!NodeCast<XBone>(node)) return false;
    m_handle = node->GetId();
    return true;
}

// Zeroes the handle when its node dies, so the id cannot outlive the node.
bool XNonLinearDeformer::NodeDeath(uint32_t dyingId) {
    if (dyingId == m_handle) m_handle = 0;
    return XDeformer::NodeDeath(dyingId);
}

bool XNonLinearDeformer::DescribeFields(XFields& f) {
    return XDeformer::DescribeFields(f) && f.Line("handle", m_handle);
}

// Checks the stored id's kind, since DescribeFields takes in a bare number without the cast
// SetHandle makes.
void XNonLinearDeformer::CheckReferenceKinds(const XReferenceKinds& check) const {
    XDeformer::CheckReferenceKinds(check);
    check.Expect(*this, "handle", m_handle, XBone::kTypeId);
}

} // namespace VRQ
