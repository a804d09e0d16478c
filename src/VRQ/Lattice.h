#pragma once
// XLattice: type "lattice", id 27, chunk keyword "LATTICE": the deformed lattice
// of a free-form deformation, whose points are its control points. It also
// knows, outside its chunk, the FFD that deforms it and that FFD's base lattice.
#include "Geometry.h"
#include "LoadRebuild.h"

namespace VRQ {

class XBaseLattice;
class XFFD;

class XLattice : public XNode<XGeometry, 27> {
public:
    explicit XLattice(XModel* model);

    void GetDivisions(uint32_t& s, uint32_t& t, uint32_t& u) const {
        s = m_divisions.s;
        t = m_divisions.t;
        u = m_divisions.u;
    }
    void SetDivisions(uint32_t s, uint32_t t, uint32_t u) { m_divisions = {s, t, u}; }

    // The nodes named by the FFD link; null when the id resolves to nothing of that kind.
    XBaseLattice* GetBaseLattice() const;
    XFFD* GetFfd() const;
    // The link itself, kept current by the FFD's setters and rebuilt after a load.
    uint32_t GetBaseLatticeId() const { return m_baseLattice; }
    void SetBaseLatticeId(uint32_t id) { m_baseLattice = id; }
    uint32_t GetFfdId() const { return m_ffd; }
    void SetFfdId(uint32_t id) { m_ffd = id; }

    bool NodeDeath(uint32_t dyingId) override;
    void PostLoad() override;

    // For the end of a load: links every lattice to the first FFD (in name order) that
    // deforms it, in one pass over the FFDs; while it lives, PostLoad leaves the links
    // alone (each lattice would list every FFD again).
    class LoadRebuild : public XLoadRebuild<LoadRebuild> {
    public:
        explicit LoadRebuild(XModel& model);
    };
    bool DescribeFields(XFields& f) override;

private:
    // Takes the FFD's links; false when the FFD does not deform this lattice.
    bool LinkFfd(const XFFD& ffd);

    struct Divisions {
        uint32_t s = 0;
        uint32_t t = 0;
        uint32_t u = 0;
    } m_divisions;
    uint32_t m_baseLattice = 0;
    uint32_t m_ffd = 0;
};

} // namespace VRQ
