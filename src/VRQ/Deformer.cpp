/*
 * Keeps a deformer's affected geometries as node ids and resolves them through the model on
 * request, so no node pointer is held here. Adding filters by kind and against duplicates, and the
 * death of a listed node drops its id. DescribeFields carries the list and the envelope weight in
 * both directions.
 */
#include "Deformer.h"

#include "Geometry.h"
#include "Model.h"
#include "ReferenceKinds.h"

namespace VRQ {

XDeformer::XDeformer(XModel* model) : XNode(model) {}

XBase* XDeformer::FindNodeById(uint32_t id) const { return GetModel() ? GetModel()->FindNode(id) : nullptr; }

XBase* XDeformer::GetAffected(uint32_t index) const {
    return index < m_affected.Size() ? FindNodeById(m_affected[index]) : nullptr;
}

bool XDeformer::AddAffected(XBase* geometry) {
    if (!geometry || !geometry->HasFn(26) || m_affected.Find(geometry->GetId()) >= 0) return false;
    return m_affected.PushBack(geometry->GetId());
}

bool XDeformer::RemoveAffected(uint32_t index) {
    if (index >= m_affected.Size()) return false;
    m_affected.Erase(index);
    return true;
}

bool XDeformer::NodeDeath(uint32_t dyingId) {
    // The id is erased before the emptiness test: with {7} and 7 dying the answer is false, with
    // {7, 9} the base class goes on.
    int64_t at = m_affected.Find(dyingId);
    if (at >= 0) m_affected.Erase(static_cast<uint32_t>(at));
    if (m_affected.Empty()) return false;
    return XBase::NodeDeath(dyingId);
}

bool XDeformer::DescribeFields(XFields& f) {
    if (!XBase::DescribeFields(f)) return false;
    if (f.GetForm() == XFields::kTextWrite) {
        // The blank after the count stands even when no id follows.
        XTextOut& out = *f.TextOut();
        out << "\taffected " << m_affected.Size() << ' ';
        for (uint32_t i = 0; i < m_affected.Size(); ++i) out << (i ? " " : "") << m_affected[i];
        out << '\n';
        if (!out.Good()) return false;
    } else if (!f.ArrayLine("affected", m_affected)) {
        return false;
    }
    // Where Since(4) is false the weight line is skipped without failing, and m_envelopeWeight
    // keeps its value.
    return !f.Since(4) || f.Line("envelope_weight", m_envelopeWeight);
}

void XDeformer::CheckReferenceKinds(const XReferenceKinds& check) const {
    check.ExpectEach(*this, "affected geometry", m_affected, XGeometry::kTypeId, XReferenceKinds::kKept);
}

} // namespace VRQ
