#pragma once
// XJoint: a bone whose local matrix follows joint rules (type "joint", id 87,
// chunk keyword "JOINT"), with segment scale compensation.
#include "Bone.h"

namespace VRQ {

class XJoint : public XNode<XBone, 87> {
public:
    explicit XJoint(XModel* model);

    bool GetSegmentScaleCompensate() const { return m_segmentScaleCompensate; }
    void SetSegmentScaleCompensate(bool compensate) { m_segmentScaleCompensate = compensate; }

    bool DescribeFields(XFields& f) override;

protected:
    XMatrix LocalMatrix() const override;

private:
    bool m_segmentScaleCompensate = true;
};

} // namespace VRQ
