/*
 * Holds the twist parameters in one float array, the bounds first and the two end angles after
 * them.
 */
#pragma once
// XNonLinearTwist: type "nonLinearTwist", id 127, chunk keyword "NONLINEAR_TWIST".
#include "FloatTableNode.h"
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearTwist : public XFloatTableNode<XNonLinearTwist, XNonLinearDeformer, 127, 4> {
public:
    explicit XNonLinearTwist(XModel* model);

    float GetLowBound() const { return m_values[0]; }
    void SetLowBound(float v) { m_values[0] = v; }
    float GetHighBound() const { return m_values[1]; }
    void SetHighBound(float v) { m_values[1] = v; }
    // Both angles have 0 in the table, so start and end are equal there.
    float GetStartAngle() const { return m_values[2]; }
    void SetStartAngle(float v) { m_values[2] = v; }
    float GetEndAngle() const { return m_values[3]; }
    void SetEndAngle(float v) { m_values[3] = v; }

    static const char* const kSource;
    // Entry order follows the accessor indexes, with "end_angle" fourth for m_values[3].
    static const Field kFields[4];
};

} // namespace VRQ
