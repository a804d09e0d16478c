/*
 * Stores the jiggle settings as plain values and passes them to the file code through
 * DescribeFields. The setters check no ranges, so a caller's value is kept as given, and nothing
 * here computes the motion itself.
 */
#pragma once
// XJiggleDeformer: type "jiggleDeformer", id 120, chunk keyword
// "JIGGLE_DEFORMER": points of the affected geometry lag and jiggle behind its
// motion; an optional list names the points it applies to.
#include "Deformer.h"

namespace VRQ {

class XJiggleDeformer : public XNode<XDeformer, 120> {
public:
    explicit XJiggleDeformer(XModel* model);

    bool GetEnable() const { return m_enable != 0; }
    // Stores exactly 1 or 0, while the getter takes any nonzero value as on; a 2 read from a file
    // therefore counts as enabled.
    void SetEnable(bool on) { m_enable = on ? 1 : 0; }
    bool GetIgnoreTransform() const { return m_ignoreTransform; }
    void SetIgnoreTransform(bool on) { m_ignoreTransform = on; }
    float GetForceAlongNormal() const { return m_forceAlongNormal; }
    void SetForceAlongNormal(float v) { m_forceAlongNormal = v; }
    float GetForceOnTangent() const { return m_forceOnTangent; }
    void SetForceOnTangent(float v) { m_forceOnTangent = v; }
    float GetMotionMultiplier() const { return m_motionMultiplier; }
    void SetMotionMultiplier(float v) { m_motionMultiplier = v; }
    float GetStiffness() const { return m_stiffness; }
    void SetStiffness(float v) { m_stiffness = v; }
    float GetDamping() const { return m_damping; }
    void SetDamping(float v) { m_damping = v; }
    float GetJiggleWeight() const { return m_jiggleWeight; }
    void SetJiggleWeight(float v) { m_jiggleWeight = v; }
    float GetDirectionBias() const { return m_directionBias; }
    void SetDirectionBias(float v) { m_directionBias = v; }
    const XArray<uint32_t>& GetPointIndices() const { return m_pointIndices; }
    // Replaces the whole list; the indices are not compared with the geometry's point count.
    void SetPointIndices(const XArray<uint32_t>& indices) { m_pointIndices = indices; }

    bool DescribeFields(XFields& f) override;

private:
    // An integer, unlike the bool below, so the field is described to the file code as a number.
    // Off until set.
    int32_t m_enable = 0;
    bool m_ignoreTransform = false;
    float m_forceAlongNormal = 1;
    float m_forceOnTangent = 1;
    float m_motionMultiplier = 1;
    float m_stiffness = 0.5f;
    float m_damping = 0.5f;
    float m_jiggleWeight = 1;
    float m_directionBias = 0;
    XArray<uint32_t> m_pointIndices;
};

} // namespace VRQ
