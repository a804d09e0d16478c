// Constraint chunks: the chunk frame, the transform part, the constraint part (the
// constrained node and the weighted targets) and the keys of the kind, in the order the
// format's constraint readers take them.
#include <string>
#include <vector>

#include <MFnDagNode.h>
#include <MFnDependencyNode.h>
#include <MFnMatrixData.h>
#include <MGlobal.h>
#include <MMatrix.h>
#include <MPlugArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "HostStatus.h"
#include "converters/ConstraintTargets.h"
#include "converters/DataIds.h"

namespace VRQ {

namespace {

// Selects how WriteConstraintKind reads and prints a key. A new form needs its own case in the
// switch there, which has no default branch and would otherwise write nothing for it.
enum class KeyForm {
    Vector,     // three floats as the host holds them
    Offset,     // three floats times the node's world scale
    Float,      // one float
    PivotSpace  // a matrix on four rows
};

// Links the word written to the chunk with the host attribute, by its short name, that supplies
// the value. For PivotSpace the word comes from WritePivotSpace itself, so changing key in the
// table does not change the output.
struct ConstraintKey {
    const char* key;
    const char* attribute;
    KeyForm form;
};

// Describes one kind of constraint as data: the chunk's keyword and its own keys, which are
// written in the order of the vector after the common part. Reordering the entries reorders the
// file.
struct ConstraintLayout {
    const char* keyword;
    std::vector<ConstraintKey> keys;

    // Tells WriteConstraintKind whether the node's world scale is needed, so that kinds without an
    // offset do not depend on finding a path.
    bool HasOffset() const {
        for (const ConstraintKey& key : keys)
            if (key.form == KeyForm::Offset) return true;
        return false;
    }
};

// Entries shared by several layouts. Each layout copies them into its vector, so a change here
// reaches every layout that lists the entry.
const ConstraintKey kAim{"aim_vector", "a", KeyForm::Vector};
const ConstraintKey kUp{"up_vector", "u", KeyForm::Vector};
const ConstraintKey kOffset{"offset", "o", KeyForm::Offset};

const ConstraintLayout kAimLayout{"AIM_CONSTRAINT", {kAim, kUp, kOffset}};
// Starts with the three keys of the aim layout and adds two of its own, each written as a single
// float with a multiplier of 1.
const ConstraintLayout kLookAtLayout{
    "LOOK_AT_CONSTRAINT",
    {kAim, kUp, kOffset, {"distance_between", "db", KeyForm::Float}, {"twist", "tws", KeyForm::Float}}};
// An empty list is valid: the chunk then holds the transform and constraint parts only.
const ConstraintLayout kGeometryLayout{"GEOMETRY_CONSTRAINT", {}};
const ConstraintLayout kNormalLayout{"NORMAL_CONSTRAINT", {kAim, kUp}};
const ConstraintLayout kOrientLayout{"ORIENT_CONSTRAINT", {kOffset}};
const ConstraintLayout kPointLayout{"POINT_CONSTRAINT", {kOffset}};
const ConstraintLayout kParentLayout{"PARENT_CONSTRAINT", {}};
const ConstraintLayout kPoleVectorLayout{"POLE_VECTOR_CONSTRAINT",
                                         {kOffset, {"pivot_space", "ps", KeyForm::PivotSpace}}};
const ConstraintLayout kScaleLayout{"SCALE_CONSTRAINT", {kOffset}};
const ConstraintLayout kTangentLayout{"TANGENT_CONSTRAINT", {kAim, kUp}};

using KindWriter = bool (ChunkWriter::*)(const MObject&, const NodeRegistry&);

// One row of the dispatch table in WriteConstraint. A new kind needs a row here, a member function
// of this signature and a layout.
struct ConstraintKind {
    MFn::Type type;
    KindWriter writer;
};

// Matched by the exact host type: a kind derived from another is not the other.
const ConstraintKind kKinds[] = {
    {MFn::kAimConstraint, &ChunkWriter::WriteAimConstraint},
    {MFn::kLookAtConstraint, &ChunkWriter::WriteLookAtConstraint},
    {MFn::kGeometryConstraint, &ChunkWriter::WriteGeometryConstraint},
    {MFn::kNormalConstraint, &ChunkWriter::WriteNormalConstraint},
    {MFn::kOrientConstraint, &ChunkWriter::WriteOrientConstraint},
    {MFn::kPointConstraint, &ChunkWriter::WritePointConstraint},
    {MFn::kParentConstraint, &ChunkWriter::WriteParentConstraint},
    {MFn::kPoleVectorConstraint, &ChunkWriter::WritePoleVectorConstraint},
    {MFn::kScaleConstraint, &ChunkWriter::WriteScaleConstraint},
    {MFn::kTangentConstraint, &ChunkWriter::WriteTangentConstraint},
};

// Everything is read before the first character is written, so a failure in the host leaves no
// half-written matrix. Unlike the other keys, a missing attribute here gives false and ends the
// constraint's writing.
bool WritePivotSpace(ChunkWriter& writer, const MObject& node, const char* attribute) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    const MPlug plug = fn.findPlug(attribute, &status);
    if (Failed(status)) return false;
    MObject data;
    if (Failed(plug.getValue(data))) return false;
    const MFnMatrixData matrixData(data, &status);
    if (Failed(status)) return false;
    const MMatrix m = matrixData.matrix(&status);
    if (Failed(status)) return false;
    writer.WriteIndent();
    writer << "pivot_space\n\t\t";
    for (unsigned row = 0; row < 4; ++row) {
        for (unsigned column = 0; column < 4; ++column)
            writer << (column ? " " : "") << static_cast<float>(m(row, column));
        // Rows 0 to 2 end with a line break and the indent of the next row; the last ends with the
        // break alone, so that the following line sets its own indent.
        writer << (row < 3 ? "\n\t\t" : "\n");
    }
    return true;
}

// Writes a whole chunk from its layout: opening, common part, the kind's keys, closing. The public
// writers differ only in the layout they pass.
bool WriteConstraintKind(ChunkWriter& writer, const MObject& node, const NodeRegistry& registry,
                         const ConstraintLayout& layout) {
    MFloatVector scale(1.0f, 1.0f, 1.0f);
    // The scale is found before the chunk is opened, so a node without a usable path writes
    // nothing. Layouts without an offset skip this and keep the factors at 1.
    if (layout.HasOffset()) {
        MStatus status;
        const MFnDagNode dag(node, &status);
        if (Failed(status)) return false;
        MDagPath path;
        if (Failed(dag.getPath(path))) return false;
        scale = WorldScale(path);
    }
    // The || runs the common part only once the chunk is open, and that part must come before the
    // kind's keys.
    if (!WriteChunkOpen(writer, node, layout.keyword) || !writer.WriteConstraintCommon(node, registry)) return false;
    if (!layout.keys.empty()) {
        MStatus status;
        const MFnDagNode dag(node, &status);
        if (Failed(status)) return false;
    }
    // A missing attribute leaves its line out.
    for (const ConstraintKey& key : layout.keys) {
        // The factors are passed by pointer, so each key gets its own copy and the shared scale
        // stays as it was found. An offset of (1, 2, 3) under a world scale of (2, 2, 2) comes out
        // as (2, 4, 6).
        MFloatVector factors = scale;
        switch (key.form) {
        case KeyForm::Vector: writer.WritePlugFloat3(key.key, node, key.attribute); break;
        case KeyForm::Offset: writer.WritePlugFloat3(key.key, node, key.attribute, &factors); break;
        case KeyForm::Float: writer.WritePlugFloat(key.key, node, key.attribute, 1.0f); break;
        case KeyForm::PivotSpace:
            if (!WritePivotSpace(writer, node, key.attribute)) return false;
            break;
        }
    }
    return WriteChunkClose(writer, node);
}

// Copies the characters, so the result stays valid after a temporary MString, such as the one
// partialName returns, is gone.
std::string TextOf(const MString& text) {
    return text.asChar();
}

// The select command is only shown for the user to run; nothing is executed here.
void WarnUndriven(const MString& name) {
    const std::string text = "the constraint node \"" + TextOf(name) +
                             "\" does not affect any transforms. You might want to take a closer look at it!\n"
                             "\tTo inspect the node, run the following mel command and take a look in the hypergraph\n"
                             "\n\t\tselect -r \"" +
                             TextOf(name) + "\"\n\n";
    MGlobal::displayWarning(MString(text.c_str()));
}

} // namespace

// Appends to the caller's lists without clearing them, so they must come in empty. On false they
// may hold the targets read so far, which WriteConstraintCommon does not use.
bool ReadConstraintTargets(const MObject& constraint, MFloatArray& weights, MDagPathArray& paths,
                           MStringArray& aliases) {
    MStatus status;
    const MFnDependencyNode fn(constraint, &status);
    if (Failed(status)) return false;
    const MPlug targets = fn.findPlug("target", &status);
    if (Failed(status)) return false;
    for (unsigned i = 0; i < targets.numElements(); ++i) {
        const MPlug element = targets.elementByPhysicalIndex(i, &status);
        if (Failed(status)) return false;
        // The children are named by the element's own index, so a sparse array still
        // finds the children of every element.
        const std::string prefix = "tg[" + std::to_string(element.logicalIndex()) + "].";
        for (unsigned j = 0; j < element.numChildren(); ++j) {
            const MPlug child = element.child(j, &status);
            if (Failed(status)) return false;
            // With every flag off, partialName gives short attribute names without the node's
            // name, which is the form the prefix is built for.
            const std::string name = TextOf(child.partialName(false, false, false, false, false, false));
            if (name == prefix + "tw") {
                float weight = 0.0f;
                if (Failed(child.getValue(weight))) return false;
                // The weight is stored before or after the path, depending on the order of the
                // children. When an unconnected target ends the list, its weight may already be
                // here, so the number of targets must be taken from paths.
                weights.append(weight);
            } else if (name == prefix + "tpm" || name == prefix + "tgm") {
                MPlugArray connected;
                child.connectedTo(connected, true, true, &status);
                if (Failed(status)) return false;
                // An unconnected target ends the list.
                if (connected.length() == 0) return true;
                const MFnDagNode feeding(connected[0].node(), &status);
                if (Failed(status)) return false;
                MDagPath path;
                if (Failed(feeding.getPath(path))) return false;
                // The number is the position i, not the logical index: a node "locator1" feeding
                // the element at position 2 with index 5 gives "locator1W2".
                aliases.append(MString((TextOf(feeding.name()) + "W" + std::to_string(i)).c_str()));
                paths.append(path);
            }
        }
    }
    return true;
}

// False stands both for a missing connection and for a host failure, and constrained is set only
// on true. The caller treats the two cases alike.
bool FindConstrainedTransform(const MObject& constraint, MObject& constrained) {
    MStatus status;
    const MFnDependencyNode fn(constraint, &status);
    if (Failed(status)) return false;
    const MPlug plug = fn.findPlug("constraintParentInverseMatrix", &status);
    if (Failed(status)) return false;
    MPlugArray connected;
    plug.connectedTo(connected, true, true, &status);
    if (Failed(status) || connected.length() == 0) return false;
    constrained = connected[0].node();
    return true;
}

// Scans the table and calls the member function of the first matching row. A kind not in the table
// still gives true, so the export goes on without its chunk.
bool ChunkWriter::WriteConstraint(const MObject& node, const NodeRegistry& registry) {
    for (const ConstraintKind& kind : kKinds)
        if (node.apiType() == kind.type) return (this->*kind.writer)(node, registry);
    // A kind without a writer is left out with a word, not an export ended in silence.
    const MFnDependencyNode fn(node);
    MGlobal::displayWarning(MString(("Constraint \"" + TextOf(fn.name()) + "\" of type " + TextOf(fn.typeName()) +
                                     " (" + std::to_string(node.apiType()) + ") is not exported")
                                        .c_str()));
    return true;
}

// This and the nine writers below only choose a layout. They are separate members of one signature
// so that kKinds can point to them.
bool ChunkWriter::WriteAimConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kAimLayout);
}
bool ChunkWriter::WriteLookAtConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kLookAtLayout);
}
// Its layout has no keys, so no world scale is looked up and the chunk closes right after the
// target list.
bool ChunkWriter::WriteGeometryConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kGeometryLayout);
}
bool ChunkWriter::WriteNormalConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kNormalLayout);
}
bool ChunkWriter::WriteOrientConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kOrientLayout);
}
bool ChunkWriter::WritePointConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kPointLayout);
}
bool ChunkWriter::WriteParentConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kParentLayout);
}
// The only kind that writes a matrix, and so the only one whose own keys can make the writer
// return false.
bool ChunkWriter::WritePoleVectorConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kPoleVectorLayout);
}
bool ChunkWriter::WriteScaleConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kScaleLayout);
}
bool ChunkWriter::WriteTangentConstraint(const MObject& node, const NodeRegistry& registry) {
    return WriteConstraintKind(*this, node, registry, kTangentLayout);
}

// Writes the transform part, then the driven node's id, the number of targets and one line per
// target. Called with the chunk already open, before the kind's own keys.
bool ChunkWriter::WriteConstraintCommon(const MObject& node, const NodeRegistry& registry) {
    if (!WriteTransformPart(node, registry)) return false;
    MFloatArray weights;
    MDagPathArray paths;
    MStringArray aliases;
    // Targets that cannot be read do not end the export: both keys are written as 0, any lists
    // filled so far are dropped, and the chunk goes on with its remaining keys.
    if (!ReadConstraintTargets(node, weights, paths, aliases)) {
        WriteIntValue("affected", 0);
        WriteIntValue("num_targets", 0);
        return true;
    }
    MObject constrained;
    if (FindConstrainedTransform(node, constrained)) {
        MStatus status;
        const MFnDependencyNode constraintFn(node, &status);
        if (Failed(status)) return false;
        const MFnDependencyNode constrainedFn(constrained, &status);
        if (Failed(status)) return false;
        WriteIntValue("affected", DataIdOfNode(constrained));
    } else {
        // An undriven constraint is still written: 0 takes the place of the id, and its targets
        // follow as usual.
        WarnUndriven(MFnDependencyNode(node).name());
        WriteIntValue("affected", 0);
    }
    // The same count is written and bounds the loop, so the number of lines agrees with
    // num_targets even if the other lists differ in length.
    const unsigned count = paths.length();
    WriteIntValue("num_targets", static_cast<int>(count));
    // Each line holds the target's id, its alias and its weight, separated by spaces: id 12, alias
    // "locator1W0" and weight 0.5 give "12 locator1W0 0.5" after two tabs.
    for (unsigned k = 0; k < count; ++k) {
        // The lists are filled in step; a weight the host did not give reads as 0.
        const float weight = k < weights.length() ? weights[k] : 0.0f;
        const MString alias = k < aliases.length() ? aliases[k] : MString();
        *this << "\t\t" << static_cast<unsigned>(DataIdOfNode(paths[k].node())) << ' ' << alias.asChar() << ' '
              << weight << '\n';
    }
    return true;
}

} // namespace VRQ
