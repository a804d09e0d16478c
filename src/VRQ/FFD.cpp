#include "FFD.h"

#include "BaseLattice.h"
#include "Lattice.h"
#include "Model.h"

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
    lattice->SetBaseLatticeId(m_baseLattice);
    lattice->SetFfdId(GetId());
    return true;
}

} // namespace VRQ
