/*
 * Holds the sine parameters in one float array, with the bounds at indexes 0 and 1 and the wave's
 * shape in the four after them.
 */
#pragma once
// XNonLinearSine: type "nonLinearSine", id 125, chunk keyword "NONLINEAR_SINE".
#include "FloatTableNode.h"
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearSine : public XFloatTableNode<XNonLinearSine, XNonLinearDeformer, 125, 6> {
public:
    explicit XNonLinearSine(XModel* model);

    float GetLowBound() const { return m_values[0]; }
    void SetLowBound(float v) { m_values[0] = v; }
    float GetHighBound() const { return m_values[1]; }
    void SetHighBound(float v) { m_values[1] = v; }
    float GetAmplitude() const { return m_values[2]; }
    void SetAmplitude(float v) { m_values[2] = v; }
    // Listed with 2 in the table, while amplitude, dropoff and offset have 0.
    float GetWavelength() const { return m_values[3]; }
    void SetWavelength(float v) { m_values[3] = v; }
    float GetDropoff() const { return m_values[4]; }
    void SetDropoff(float v) { m_values[4] = v; }
    float GetOffset() const { return m_values[5]; }
    void SetOffset(float v) { m_values[5] = v; }

    static const char* const kSource;
    // The size matches the class's last template argument, so a new parameter changes both, along
    // with the table and an accessor index.
    static const Field kFields[6];
};

} // namespace VRQ
