#pragma once
// XCollisionObject: a physics primitive placed like any shape (type
// "collisionObject", id 52, abstract). Mass and gravity scale travel only in the
// binary form; the text bodies carry each kind's own keys.
#include "Shape.h"

namespace VRQ {

class XCollisionObject : public XNode<XShape, 52> {
public:
    explicit XCollisionObject(XModel* model);

    float GetMass() const { return m_mass; }
    void SetMass(float mass) { m_mass = mass; }
    float GetGravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale) { m_gravityScale = scale; }

    bool DescribeFields(XFields& f) override;

private:
    // Constructed values, so bodies read from text never carry undefined bytes.
    float m_mass = 1;
    float m_gravityScale = 1;
};

} // namespace VRQ
