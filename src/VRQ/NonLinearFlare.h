/*
 * Holds the flare parameters in one float array: the two bounds first, then the start and end
 * flares as x, z pairs, then the curve.
 */
#pragma once
// XNonLinearFlare: type "nonLinearFlare", id 124, chunk keyword "NONLINEAR_FLARE".
#include "FloatTableNode.h"
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearFlare : public XFloatTableNode<XNonLinearFlare, XNonLinearDeformer, 124, 7> {
public:
    explicit XNonLinearFlare(XModel* model);

    float GetLowBound() const { return m_values[0]; }
    void SetLowBound(float v) { m_values[0] = v; }
    float GetHighBound() const { return m_values[1]; }
    void SetHighBound(float v) { m_values[1] = v; }
    // Start flares take indexes 2 and 3, end flares 4 and 5; the table gives all four the value 1.
    float GetStartFlareX() const { return m_values[2]; }
    void SetStartFlareX(float v) { m_values[2] = v; }
    float GetStartFlareZ() const { return m_values[3]; }
    void SetStartFlareZ(float v) { m_values[3] = v; }
    float GetEndFlareX() const { return m_values[4]; }
    void SetEndFlareX(float v) { m_values[4] = v; }
    float GetEndFlareZ() const { return m_values[5]; }
    void SetEndFlareZ(float v) { m_values[5] = v; }
    float GetCurve() const { return m_values[6]; }
    void SetCurve(float v) { m_values[6] = v; }

    static const char* const kSource;
    // The order must match the accessor indexes: moving "curve" from the seventh place would part
    // its name from m_values[6].
    static const Field kFields[7];
};

} // namespace VRQ
