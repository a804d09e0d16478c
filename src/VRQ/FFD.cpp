/*
 * Ties a lattice deformer to its base and deformed lattices by node id and looks the ids up in the
 * model whenever a lattice is needed. Within a model the two setters may be called in either
 * order, since each passes the base id on to the deformed lattice.
 */
#include "FFD.h"

#include "BaseLattice.h"
#include "Lattice.h"
#include "Model.h"
#include "ReferenceKinds.h"

namespace VRQ {

XFFD::XFFD(XModel* model) : XNode(model) {}

XBaseLattice* XFFD::GetBaseLattice() const {
    return GetModel() ? NodeCast<XBaseLattice>(GetModel()->FindNode(m_baseLattice)) : nullptr;
}

XLattice* XFFD::GetDeformedLattice() const {
    return GetModel() ? NodeCast<XLattice>(GetModel()->FindNode(m_deformedLattice)) : nullptr;
}

bool XFFD::SetBaseLattice(XBase* node) {
    if (!node) {
        m_baseLattice = 0;
        return true;
    }
    if (!NodeCast<XBaseLattice>(node)) return false;
    m_baseLattice = node->GetId();
    // Covers the case where the deformed lattice was set first and was given an older base id.
    if (XLattice* lattice = GetDeformedLattice()) lattice->SetBaseLatticeId(m_baseLattice);
    return true;
}

bool XFFD::SetDeformLattice(XBase* node) {
    if (!node) {
        m_deformedLattice = 0;
        return true;
    }
    XLattice* lattice = NodeCast<XLattice>(node);
    if (!lattice) return false;
    m_deformedLattice = node->GetId();
    // The base id may still be 0 at this point; a later SetBaseLattice sends the new one.
    lattice->SetBaseLatticeId(m_baseLattice);
    lattice->SetFfdId(GetId());
    return true;
}

bool XFFD::NodeDeath(uint32_t dyingId) {
    if (dyingId == m_baseLattice || dyingId == m_deformedLattice) return false;
    return XDeformer::NodeDeath(dyingId);
}

void XFFD::PreDelete(XIdSet& ids) {
    XDeformer::PreDelete(ids);
    // The flags live in the model, so a deformer without one adds no lattices to the set.
    if (!GetModel() || !GetModel()->GetDeleteFlags().Test(kDeleteOwnedNodes)) return;
    // Id 0 stands for no lattice and must not enter the set of nodes to delete.
    if (m_baseLattice) ids.insert(m_baseLattice);
    if (m_deformedLattice) ids.insert(m_deformedLattice);
}

bool XFFD::DescribeFields(XFields& f) {
    return XDeformer::DescribeFields(f) && f.Line("base", m_baseLattice) && f.Line("deformed", m_deformedLattice);
}

void XFFD::CheckReferenceKinds(const XReferenceKinds& check) const {
    XDeformer::CheckReferenceKinds(check);
    check.Expect(*this, "base lattice", m_baseLattice, XBaseLattice::kTypeId);
    check.Expect(*this, "deformed lattice", m_deformedLattice, XLattice::kTypeId);
}

} // namespace VRQ
