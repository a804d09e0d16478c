#pragma once
// XCamera: a shape with view parameters (type "camera", id 43, chunk keyword "CAMERA").
#include "Shape.h"

namespace VRQ {

class XCamera : public XNode<XShape, 43> {
public:
    explicit XCamera(XModel* model);

    bool DescribeFields(XFields& f) override;

private:
    float m_aspect = 1.5f;
    float m_near = 0.1f;
    float m_far = 1000.0f;
    float m_horizAspect = 0.95002198f;
    float m_vertAspect = 0.660595f;
};

} // namespace VRQ
