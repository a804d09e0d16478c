/*
 * Lists the jiggle settings for the file code.
 */
#include "JiggleDeformer.h"

namespace VRQ {

XJiggleDeformer::XJiggleDeformer(XModel* model) : XNode(model) {}

// The order here is the field order in the file, base fields first; the chain stops at the first
// field that fails, leaving later ones untouched.
bool XJiggleDeformer::DescribeFields(XFields& f) {
    return XDeformer::DescribeFields(f) && f.Line("enable", m_enable) &&
           f.Line("ignore_transform", m_ignoreTransform) && f.Line("force_along_normal", m_forceAlongNormal) &&
           f.Line("force_on_tangent", m_forceOnTangent) && f.Line("motion_multiplier", m_motionMultiplier) &&
           f.Line("stiffness", m_stiffness) && f.Line("damping", m_damping) &&
           f.Line("jiggle_weight", m_jiggleWeight) && f.Line("direction_bias", m_directionBias) &&
           f.ArrayLine("point_indices", m_pointIndices);
}

} // namespace VRQ
