/*
 * Keeps five view floats on top of a shape and hands them to DescribeFields. Each setter stores
 * its argument as given and derives nothing, so changing one aspect leaves the other two as they
 * were.
 */
#pragma once
// XCamera: a shape with view parameters (type "camera", id 43, chunk keyword "CAMERA").
#include "Shape.h"

namespace VRQ {

class XCamera : public XNode<XShape, 43> {
public:
    explicit XCamera(XModel* model);

    float GetAspect() const { return m_aspect; }
    void SetAspect(float aspect) { m_aspect = aspect; }
    float GetNear() const { return m_near; }
    void SetNear(float distance) { m_near = distance; }
    float GetFar() const { return m_far; }
    void SetFar(float distance) { m_far = distance; }
    float GetHorizAspect() const { return m_horizAspect; }
    void SetHorizAspect(float aspect) { m_horizAspect = aspect; }
    float GetVertAspect() const { return m_vertAspect; }
    void SetVertAspect(float aspect) { m_vertAspect = aspect; }

    bool DescribeFields(XFields& f) override;

private:
    float m_aspect = 1.5f;
    float m_near = 0.1f;
    float m_far = 1000.0f;
    // Independent of m_aspect: 0.95002198 / 0.660595 is about 1.438, not 1.5.
    float m_horizAspect = 0.95002198f;
    float m_vertAspect = 0.660595f;
};

} // namespace VRQ
