// Lattices: BASE_LATTICE (the export scale as its size), LATTICE (points, deformer
// queue and divisions) and FFD (the lattice deformer: what it moves and its lattices).
#include <MFnLattice.h>
#include <MFnLatticeDeformer.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "NodeRegistry.h"

namespace VRQ {

namespace {

// Finds the id through the node's name, not the object. WriteFfd takes an id of 0 to mean that the
// node is not among the exported ones.
int ExportedIdOfName(const MObject& node) {
    return NodeRegistry::Instance()->IdOfName(MFnDependencyNode(node).name().asChar());
}

} // namespace

bool ChunkWriter::WriteBaseLattice(const MObject& node) {
    MStatus status;
    MFnDagNode dag(node, &status);
    if (Failed(status)) return false;
    // An intermediate object is left out on purpose, so it counts as success; false would report a
    // failed export.
    if (dag.isIntermediateObject()) return true;
    if (!WriteChunkOpen(*this, node, "BASE_LATTICE")) return false;
    // Below version 4 the chunk has no size lines. The scale is taken along a single path, so an
    // instanced lattice gets the size of one of its instances.
    if (CurrentOptions->vrq_version > 3) {
        MDagPath path;
        dag.getPath(path);
        const MFloatVector scale = WorldScale(path);
        WriteFloatValue("x_size", scale.x);
        WriteFloatValue("y_size", scale.y);
        WriteFloatValue("z_size", scale.z);
    }
    return WriteChunkClose(*this, node);
}

bool ChunkWriter::WriteLattice(const MObject& node) {
    MStatus status;
    MFnLattice lattice(node, &status);
    if (Failed(status)) return false;
    // Its animation is written even when the shape itself is not.
    AddAnimatedCustomNode(node);
    if (lattice.isIntermediateObject()) return true;
    lattice.name(&status);
    if (Failed(status)) return false;
    unsigned s = 0, t = 0, u = 0;
    // The divisions are read before the chunk is opened, so a failed read leaves no half-written
    // LATTICE behind.
    if (Failed(lattice.getDivisions(s, t, u))) return false;
    if (!WriteChunkOpen(*this, node, "LATTICE")) return false;
    WritePoints(node);
    WriteDeformerQueue(node);
    if (CurrentOptions->vrq_version > 3) *this << "\tintermediate_object " << (lattice.isIntermediateObject() ? 1 : 0) << '\n';
    WriteIntValue("divisions_s", static_cast<int>(s));
    WriteIntValue("divisions_t", static_cast<int>(t));
    WriteIntValue("divisions_u", static_cast<int>(u));
    return WriteChunkClose(*this, node);
}

// Reads everything it needs from the deformer first and opens the chunk last, so neither a failed
// read nor a deformer without exported shapes leaves text in the file.
bool ChunkWriter::WriteFfd(const MObject& node) {
    MStatus status;
    MFnLatticeDeformer deformer(node, &status);
    if (Failed(status)) return false;
    MObjectArray geometry;
    if (Failed(deformer.getAffectedGeometry(geometry))) return false;
    const MObject base = deformer.baseLattice(&status);
    if (Failed(status)) return false;
    const MObject deformed = deformer.deformLattice(&status);
    if (Failed(status)) return false;
    MIntArray affected;
    for (unsigned i = 0; i < geometry.length(); ++i) {
        MFnDependencyNode shape(geometry[i], &status);
        if (Failed(status)) return false;
        const int id = NodeRegistry::Instance()->IdOfName(shape.name().asChar());
        // Shapes without an id are dropped from the list: three affected shapes with ids 5, 0 and
        // 9 give the two entries 5 and 9.
        if (id != 0) affected.append(id);
    }
    // A deformer that moves no exported shape has nothing to act on in the file, so it is skipped
    // as a success.
    if (affected.length() == 0) return true;
    if (!WriteChunkOpen(*this, node, "FFD")) return false;
    WriteIntArrayValue("affected", affected);
    if (CurrentOptions->vrq_version > 3) WritePlugFloat("envelope_weight", node, "envelope", 1.0f);
    WriteIntValue("base", ExportedIdOfName(base));
    WriteIntValue("deformed", ExportedIdOfName(deformed));
    return WriteChunkClose(*this, node);
}

} // namespace VRQ
