#include "Deformer.h"

namespace VRQ {

XDeformer::XDeformer(XModel* model) : XNode(model) {}

bool XDeformer::AddAffected(XBase* geometry) {
    if (!geometry || !geometry->HasFn(26) || m_affected.Find(geometry->GetId()) >= 0) return false;
    return m_affected.PushBack(geometry->GetId());
}

bool XDeformer::DescribeFields(XFields& f) {
    if (!XBase::DescribeFields(f) || !f.ArrayLine("affected", m_affected)) return false;
    return !f.Since(4) || f.Line("envelope_weight", m_envelopeWeight);
}

} // namespace VRQ
