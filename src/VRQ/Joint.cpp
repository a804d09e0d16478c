#include "Joint.h"

namespace VRQ {

XJoint::XJoint(XModel* model) : XNode(model) {}

bool XJoint::DescribeFields(XFields& f) {
    return XBone::DescribeFields(f) && (!f.Since(4) || f.Line("segment_scale_compensate", m_segmentScaleCompensate));
}

// scale * rotation_orient * rotation * joint_orient * compensation * translate
XMatrix XJoint::LocalMatrix() const {
    XMatrix local = Scaling(GetScale(false));
    Then(local, Rotation(GetRotationOrient()));
    Then(local, Rotation(GetRotation(false)));
    Then(local, Rotation(GetJointOrient()));
    const XBone* parent = GetParent();
    if (m_segmentScaleCompensate && parent) {
        // The exact per-axis inverse of the parent's scale; an axis of scale 0
        // has no inverse and is left alone.
        const XVector3& s = parent->GetScale(false);
        Then(local, Scaling(XVector3(s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1)));
    }
    Then(local, Translation(GetTranslate(false)));
    return local;
}

} // namespace VRQ
