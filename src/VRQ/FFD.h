#pragma once
// XFFD: type "ffd", id 118, chunk keyword "FFD": the free-form (lattice)
// deformer. It names its base lattice and its deformed lattice by id.
#include "Deformer.h"

namespace VRQ {

class XBaseLattice;
class XLattice;

class XFFD : public XNode<XDeformer, 118> {
public:
    explicit XFFD(XModel* model);

    // The named lattices when they exist and are of their kind; null otherwise.
    XBaseLattice* GetBaseLattice() const;
    XLattice* GetDeformedLattice() const;
    uint32_t GetBaseLatticeId() const { return m_baseLattice; }
    uint32_t GetDeformedLatticeId() const { return m_deformedLattice; }
    // Null clears the id; a node of another kind is refused. The deformed
    // lattice is told its FFD and base lattice, so its link stays current.
    bool SetBaseLattice(XBase* node);
    bool SetDeformLattice(XBase* node);

    // A dying lattice leaves the deformer as it is and answers false.
    bool NodeDeath(uint32_t dyingId) override;
    // Under delete flag 64 the lattices go with the deformer.
    void PreDelete(XIdSet& ids) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

private:
    uint32_t m_baseLattice = 0;
    uint32_t m_deformedLattice = 0;
};

} // namespace VRQ
