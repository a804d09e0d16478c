#pragma once
// XNonLinearDeformer: type "nonLinear", id 122, abstract: a deformer acting
// within a range along the axis of a handle transform. Each kind adds its float
// parameters (XFloatTableNode) after the handle.
#include "Deformer.h"

namespace VRQ {

class XBone;

class XNonLinearDeformer : public XNode<XDeformer, 122> {
public:
    explicit XNonLinearDeformer(XModel* model);

    // The handle when it exists and is a bone.
    XBone* GetHandle() const;
    uint32_t GetHandleId() const { return m_handle; }
    // Takes any bone, of this model or another; false for null and non-bones.
    bool SetHandle(XBase* node);

    bool NodeDeath(uint32_t dyingId) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

private:
    uint32_t m_handle = 0;
};

} // namespace VRQ
