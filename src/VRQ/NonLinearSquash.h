/*
 * Holds the squash parameters in one float array: bounds, then the smoothness of each end, then
 * the expansion settings and the factor.
 */
#pragma once
// XNonLinearSquash: type "nonLinearSquash", id 126, chunk keyword "NONLINEAR_SQUASH".
#include "FloatTableNode.h"
#include "NonLinearDeformer.h"

namespace VRQ {

class XNonLinearSquash : public XFloatTableNode<XNonLinearSquash, XNonLinearDeformer, 126, 7> {
public:
    explicit XNonLinearSquash(XModel* model);

    float GetLowBound() const { return m_values[0]; }
    void SetLowBound(float v) { m_values[0] = v; }
    float GetHighBound() const { return m_values[1]; }
    void SetHighBound(float v) { m_values[1] = v; }
    float GetStartSmoothness() const { return m_values[2]; }
    void SetStartSmoothness(float v) { m_values[2] = v; }
    float GetEndSmoothness() const { return m_values[3]; }
    void SetEndSmoothness(float v) { m_values[3] = v; }
    // Named "max_expand_pos" in the table, where it has 0.5, halfway between 0 and 1.
    float GetMaxExpandPosition() const { return m_values[4]; }
    void SetMaxExpandPosition(float v) { m_values[4] = v; }
    // Kept as a float like its neighbours, with 1 in the table.
    float GetExpand() const { return m_values[5]; }
    void SetExpand(float v) { m_values[5] = v; }
    float GetFactor() const { return m_values[6]; }
    void SetFactor(float v) { m_values[6] = v; }

    static const char* const kSource;
    // Seven entries in accessor order, so "factor" comes last to match m_values[6].
    static const Field kFields[7];
};

} // namespace VRQ
