/*
 * Keeps a lattice's ids for its FFD and base lattice in step with the FFD nodes, which are the
 * source of the link. After a load the ids are rebuilt by searching the FFDs, either for all
 * lattices at once in LoadRebuild or for one lattice in PostLoad.
 */
#include "Lattice.h"

#include <unordered_set>

#include "BaseLattice.h"
#include "FFD.h"
#include "Model.h"

namespace VRQ {

XLattice::LoadRebuild::LoadRebuild(XModel& model) : XLoadRebuild(model) {
    XArray<XBase*> ffds;
    model.ListNodesOfKinds(ffds, {XFFD::kTypeId});
    std::unordered_set<XLattice*> linked;
    for (XBase* node : ffds) {
        const XFFD* ffd = NodeCast<XFFD>(node);
        XLattice* lattice = ffd ? ffd->GetDeformedLattice() : nullptr;
        // The insert succeeds once per lattice, so a later FFD deforming the same lattice does not
        // replace the first one's link.
        if (lattice && linked.insert(lattice).second) lattice->LinkFfd(*ffd);
    }
}

XLattice::XLattice(XModel* model) : XNode(model) {}

XBaseLattice* XLattice::GetBaseLattice() const {
    return GetModel() ? NodeCast<XBaseLattice>(GetModel()->FindNode(m_baseLattice)) : nullptr;
}

XFFD* XLattice::GetFfd() const { return GetModel() ? NodeCast<XFFD>(GetModel()->FindNode(m_ffd)) : nullptr; }

bool XLattice::NodeDeath(uint32_t dyingId) {
    // An unset link is also 0, so a dying id of 0 must not count as a match.
    if (dyingId != 0 && (dyingId == m_baseLattice || dyingId == m_ffd)) return false;
    return XGeometry::NodeDeath(dyingId);
}

void XLattice::PostLoad() {
    XGeometry::PostLoad();
    if (!GetModel() || LoadRebuild::Covers(GetModel())) return;
    XArray<XBase*> ffds;
    GetModel()->ListNodes(ffds, XFFD::kTypeId);
    for (XBase* node : ffds) {
        const XFFD* ffd = NodeCast<XFFD>(node);
        if (ffd && LinkFfd(*ffd)) return;
    }
}

bool XLattice::LinkFfd(const XFFD& ffd) {
    if (ffd.GetDeformedLattice() != this) return false;
    m_ffd = ffd.GetId();
    XBaseLattice* base = ffd.GetBaseLattice();
    // An FFD without a base lattice still links, with base id 0.
    m_baseLattice = base ? base->GetId() : 0;
    return true;
}

bool XLattice::DescribeFields(XFields& f) {
    return XGeometry::DescribeFields(f) && f.Line("divisions_s", m_divisions.s) &&
           f.Line("divisions_t", m_divisions.t) && f.Line("divisions_u", m_divisions.u);
}

} // namespace VRQ
