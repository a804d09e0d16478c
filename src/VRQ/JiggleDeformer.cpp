#include "JiggleDeformer.h"

namespace VRQ {

XJiggleDeformer::XJiggleDeformer(XModel* model) : XNode(model) {}

void XJiggleDeformer::DoCopy(XBase* source) {
    XJiggleDeformer* from = NodeCast<XJiggleDeformer>(source);
    if (from && from != this) {
        m_enable = from->m_enable;
        m_ignoreTransform = from->m_ignoreTransform;
        m_forceAlongNormal = from->m_forceAlongNormal;
        m_forceOnTangent = from->m_forceOnTangent;
        m_motionMultiplier = from->m_motionMultiplier;
        m_stiffness = from->m_stiffness;
        m_damping = from->m_damping;
        m_jiggleWeight = from->m_jiggleWeight;
        m_directionBias = from->m_directionBias;
        m_pointIndices = from->m_pointIndices;
    }
    XDeformer::DoCopy(source);
}

bool XJiggleDeformer::DescribeFields(XFields& f) {
    return XDeformer::DescribeFields(f) && f.Line("enable", m_enable) &&
           f.Line("ignore_transform", m_ignoreTransform) && f.Line("force_along_normal", m_forceAlongNormal) &&
           f.Line("force_on_tangent", m_forceOnTangent) && f.Line("motion_multiplier", m_motionMultiplier) &&
           f.Line("stiffness", m_stiffness) && f.Line("damping", m_damping) &&
           f.Line("jiggle_weight", m_jiggleWeight) && f.Line("direction_bias", m_directionBias) &&
           f.ArrayLine("point_indices", m_pointIndices);
}

} // namespace VRQ
