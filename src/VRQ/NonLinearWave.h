/*
 * Holds the wave parameters in one float array that opens with a pair of radii, where the other
 * non-linear kinds here have their low and high bounds.
 */
#pragma once
// XNonLinearWave: type "nonLinearWave", id 128, chunk keyword "NONLINEAR_WAVE".
#include "FloatTableNode.h"
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearWave : public XFloatTableNode<XNonLinearWave, XNonLinearDeformer, 128, 7> {
public:
    explicit XNonLinearWave(XModel* model);

    // The maximum comes before the minimum: index 0 has 1 in the table and index 1 has 0.
    float GetMaxRadius() const { return m_values[0]; }
    void SetMaxRadius(float v) { m_values[0] = v; }
    float GetMinRadius() const { return m_values[1]; }
    void SetMinRadius(float v) { m_values[1] = v; }
    float GetAmplitude() const { return m_values[2]; }
    void SetAmplitude(float v) { m_values[2] = v; }
    float GetWavelength() const { return m_values[3]; }
    void SetWavelength(float v) { m_values[3] = v; }
    float GetDropoff() const { return m_values[4]; }
    void SetDropoff(float v) { m_values[4] = v; }
    // Sits between dropoff and offset, which puts offset at index 6 here but at 5 in the sine
    // kind.
    float GetDropoffPosition() const { return m_values[5]; }
    void SetDropoffPosition(float v) { m_values[5] = v; }
    float GetOffset() const { return m_values[6]; }
    void SetOffset(float v) { m_values[6] = v; }

    static const char* const kSource;
    // Names are listed in accessor order.
    static const Field kFields[7];
};

} // namespace VRQ
