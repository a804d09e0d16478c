// Lattice shapes and lattice deformers.
#include "MFnLattice.h"
#include "MFnLatticeDeformer.h"
#include "MPlugArray.h"

namespace {
const MStatus kOk(MStatus::kSuccess);
MStatus fail(const char* text) { return MStatus(MStatus::kFailure, text); }

// The node feeding one plug of the deformer; a failure when nothing does.
MObject feedingNode(const MFnDependencyNode& fn, const char* attribute, MStatus* status) {
    // The null test comes before connectedTo, so a missing attribute ends in the same failure as
    // an unconnected one, replacing whatever findPlug reported. The flags true, false ask for
    // incoming connections only.
    MPlug plug = fn.findPlug(attribute, status);
    MPlugArray sources;
    if (plug.isNull() || !plug.connectedTo(sources, true, false) || sources.length() == 0)
        return vrqReport(status, fail("No lattice connected")), MObject();
    vrqReport(status, kOk);
    return sources[0].node();
}
}  // namespace

MFnLattice::MFnLattice(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }

// The counts are written one by one, so a failure on tDivisions leaves s already updated and t and
// u as the caller had them.
MStatus MFnLattice::getDivisions(unsigned int& s, unsigned int& t, unsigned int& u) const {
    unsigned int* out[] = {&s, &t, &u};
    const char* attributes[] = {"sDivisions", "tDivisions", "uDivisions"};
    for (int i = 0; i < 3; ++i) {
        MStatus status;
        const int value = findPlug(attributes[i], &status).asInt();
        if (!status) return status;
        // The check must come before the cast: -1 turned into a 32-bit unsigned int would come out
        // as 4294967295 divisions.
        if (value < 0) return fail("Lattice division is negative");
        *out[i] = static_cast<unsigned>(value);
    }
    return kOk;
}

MFnLatticeDeformer::MFnLatticeDeformer(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MObject MFnLatticeDeformer::baseLattice(MStatus* status) const { return feedingNode(*this, "baseLatticeMatrix", status); }
MObject MFnLatticeDeformer::deformLattice(MStatus* status) const {
    return feedingNode(*this, "deformedLatticeMatrix", status);
}
