/*
 * Holds the bend parameters as floats in one array, which the named accessors reach by fixed
 * index.
 */
#pragma once
// XNonLinearBend: type "nonLinearBend", id 123, chunk keyword "NONLINEAR_BEND".
#include "FloatTableNode.h"
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearBend : public XFloatTableNode<XNonLinearBend, XNonLinearDeformer, 123, 3> {
public:
    explicit XNonLinearBend(XModel* model);

    float GetLowBound() const { return m_values[0]; }
    void SetLowBound(float v) { m_values[0] = v; }
    float GetHighBound() const { return m_values[1]; }
    void SetHighBound(float v) { m_values[1] = v; }
    float GetCurvature() const { return m_values[2]; }
    void SetCurvature(float v) { m_values[2] = v; }

    static const char* const kSource;
    // Same order as the accessor indexes: curvature is the third entry and m_values[2], with 0
    // beside its name.
    static const Field kFields[3];
};

} // namespace VRQ
