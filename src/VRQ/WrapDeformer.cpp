/*
 * Keeps the driver geometry as a node id, 0 for none, which setting, lookup, node deletion, the
 * field list and the reference check all share.
 */
#include "WrapDeformer.h"

#include "Geometry.h"
#include "ReferenceKinds.h"

namespace VRQ {

XWrapDeformer::XWrapDeformer(XModel* model) : XNode(model) {}

XBase* XWrapDeformer::GetDriverGeometry() const { return FindNodeById(m_driverGeometry); }

bool XWrapDeformer::SetDriverGeometry(XBase* node) {
    if (!node) {
        m_driverGeometry = 0;
        return true;
    }
    // A refused node leaves the earlier driver in place.
    if (!node->HasFn(26) || !IsInModel(node)) return false;
    m_driverGeometry = node->GetId();
    return true;
}

bool XWrapDeformer::NodeDeath(uint32_t dyingId) {
    // Clearing the id here keeps it from outliving its node.
    if (dyingId == m_driverGeometry) m_driverGeometry = 0;
    return XDeformer::NodeDeath(dyingId);
}

bool XWrapDeformer::DescribeFields(XFields& f) {
    // Fields are visited in this order, and the first failure stops the rest.
    return XDeformer::DescribeFields(f) && f.Line("dropoff", m_dropoff) && f.Line("smoothness", m_smoothness) &&
           f.Line("weight_threshold", m_weightThreshold) && f.Line("max_distance", m_maxDistance) &&
           f.Line("influence_type", m_influenceType) && f.Line("nurbs_samples", m_nurbsSamples) &&
           f.Line("driver_geometry", m_driverGeometry);
}

void XWrapDeformer::CheckReferenceKinds(const XReferenceKinds& check) const {
    XDeformer::CheckReferenceKinds(check);
    check.Expect(*this, "driver geometry", m_driverGeometry, XGeometry::kTypeId, XReferenceKinds::kKept);
}

} // namespace VRQ
