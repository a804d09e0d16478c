// The body every transform-like chunk begins with: the pose (pivots, bounds, scale,
// translation, orientations, bind-pose matrix), from layout version 4 on the rotation
// order, shearing, pivot translations and limits, then the parent, the child joints and
// the shapes placed under the transform.
#include "TransformBody.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include <MBoundingBox.h>
#include <MFnIkJoint.h>

#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "HostStatus.h"
#include "MatrixAxisScale.h"
#include "NodeRegistry.h"

namespace VRQ {

bool SameRotation(const MQuaternion& recorded, const MQuaternion& current) {
    double d = recorded.x * current.x + recorded.y * current.y + recorded.z * current.z + recorded.w * current.w;
    if (d < 0) d = -d;  // the dot product with the negated quaternion
    return std::fabs(d - 1.0) < static_cast<double>(0.001f);
}

namespace {

using Triple = std::array<double, 3>;

// The values the body writes, worked out for the option combination in force.
struct Pose {
    Triple scale{1, 1, 1};
    Triple translate{0, 0, 0};
    // Scale pivot, rotate pivot, scale pivot translation, rotate pivot translation.
    std::array<Triple, 4> pivots{};
    MQuaternion rotationOrient, rotation, jointOrient;
    MMatrix matrix;  // the bind_pose_matrix as written
};

bool IsJoint(const MObject& node) {
    return node.hasFn(MFn::kJoint);
}

// Row r (columns 0 to 2) divided by divisor[r]; a zero divisor leaves its row as it is,
// so a flattened axis cannot put a non-number into the file.
void DivideAxisRows(MMatrix& m, const Triple& divisor) {
    for (unsigned r = 0; r < 3; ++r)
        if (divisor[r] != 0.0)
            for (unsigned c = 0; c < 3; ++c) m(r, c) /= divisor[r];
}

// The local matrix's axes at unit length in an identity matrix: no translation.
MMatrix UnitAxes(const MMatrix& local) {
    MMatrix n;
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 3; ++c) n(r, c) = local(r, c);
    DivideAxisRows(n, MatrixAxisScale(local));
    return n;
}

// What the joint-orientation fold read from a transform it left as it was: the pose reads
// take these values instead of asking the host again.
struct FoldReads {
    bool valid = false;
    MQuaternion rotateOrient, rotation, jointOrient;
};

// A joint whose orientation changed since it was registered gets that orientation and
// its rotate orientation folded into its rotation, in the host scene itself.
bool FoldJointOrientation(const MObject& node, MFnTransform& transform, const NodeRegistry& registry,
                          FoldReads& reads) {
    const BindPoseEntry* entry = registry.FindBindPoseEntry(node);
    if (!entry) return true;
    MStatus status;
    MFnIkJoint joint;
    MQuaternion jointOrient, rotateOrient, rotation;
    if (IsJoint(node) && (Failed(joint.setObject(node)) || Failed(joint.getOrientation(jointOrient)))) return false;
    rotateOrient = transform.rotateOrientation(MSpace::kObject, &status);
    if (Failed(status) || Failed(transform.getRotation(rotation, MSpace::kTransform))) return false;
    if (SameRotation(entry->jointOrientation, jointOrient) || !IsJoint(node)) {
        reads = {true, rotateOrient, rotation, jointOrient};
        return true;
    }
    const MQuaternion folded = (rotateOrient * rotation) * jointOrient;
    return !Failed(joint.setOrientation(MQuaternion::identity)) &&
           !Failed(transform.setRotateOrientation(MQuaternion::identity, MSpace::kObject, false)) &&
           !Failed(transform.setRotation(folded, MSpace::kTransform));
}

// The pivot values and the translation t, each times sf and the parent's axis scale.
bool ReadPivots(const MFnTransform& transform, const Triple& unit, Pose& pose) {
    MStatus status[4];
    const MPoint scalePivot = transform.scalePivot(MSpace::kTransform, &status[0]);
    const MPoint rotatePivot = transform.rotatePivot(MSpace::kTransform, &status[1]);
    const MVector scalePivotTranslation = transform.scalePivotTranslation(MSpace::kTransform, &status[2]);
    const MVector rotatePivotTranslation = transform.rotatePivotTranslation(MSpace::kTransform, &status[3]);
    for (const MStatus& s : status)
        if (Failed(s)) return false;
    const Triple values[4] = {{scalePivot.x, scalePivot.y, scalePivot.z},
                              {rotatePivot.x, rotatePivot.y, rotatePivot.z},
                              {scalePivotTranslation.x, scalePivotTranslation.y, scalePivotTranslation.z},
                              {rotatePivotTranslation.x, rotatePivotTranslation.y, rotatePivotTranslation.z}};
    for (unsigned k = 0; k < 4; ++k)
        for (unsigned i = 0; i < 3; ++i) pose.pivots[k][i] = values[k][i] * unit[i];
    return true;
}

// The pose under -compact or without it; the local matrix Lw comes from world matrices
// (read only where a value is taken from it), Lt from the transform's own channels.
bool ReadPose(const MObject& node, const MFnTransform& transform, const MDagPath& path, const MDagPath& parentPath,
              bool inherits, const FoldReads& folded, Pose& pose) {
    const ExportOptions& o = *CurrentOptions;
    const double sf = static_cast<double>(o.scaling_factor);
    MStatus status;
    Triple ps{1, 1, 1};
    if (o.remove_scale) {
        ps = MatrixAxisScale(parentPath.inclusiveMatrix(&status));
        if (Failed(status)) return false;
    }
    MMatrix lw;
    if (o.compact || !inherits) {
        const MMatrix world = path.inclusiveMatrix(&status);
        if (Failed(status)) return false;
        const MMatrix parentInverse = parentPath.inclusiveMatrixInverse(&status);
        if (Failed(status)) return false;
        lw = world * parentInverse;
    }
    const Triple unit{sf * ps[0], sf * ps[1], sf * ps[2]};

    if (o.compact) {
        const MMatrix n = UnitAxes(lw);
        pose.rotation = n;
        for (unsigned i = 0; i < 3; ++i) pose.translate[i] = lw(3, i) * unit[i];
        if (o.remove_scale) {
            pose.matrix = n;
            for (unsigned i = 0; i < 3; ++i) pose.matrix(3, i) = pose.translate[i];
        } else {
            pose.scale = MatrixAxisScale(lw);
            pose.matrix = lw;
        }
        return true;
    }

    Triple t{lw(3, 0), lw(3, 1), lw(3, 2)};
    if (inherits) {
        if (Failed(transform.getScale(pose.scale.data()))) return false;
        if (folded.valid) {
            pose.rotation = folded.rotation;
            if (IsJoint(node)) pose.jointOrient = folded.jointOrient;
            pose.rotationOrient = folded.rotateOrient;
        } else {
            if (Failed(transform.getRotation(pose.rotation, MSpace::kTransform))) return false;
            if (IsJoint(node) && Failed(MFnIkJoint(node).getOrientation(pose.jointOrient))) return false;
            pose.rotationOrient = transform.rotateOrientation(MSpace::kObject, &status);
            if (Failed(status)) return false;
        }
        const MVector translation = transform.translation(MSpace::kTransform, &status);
        if (Failed(status)) return false;
        t = {translation.x, translation.y, translation.z};
        pose.matrix = transform.transformation(&status).asMatrix();
        if (Failed(status)) return false;
    } else {
        pose.scale = MatrixAxisScale(lw);
        pose.rotation = lw;
        pose.matrix = lw;
    }
    if (!ReadPivots(transform, unit, pose)) return false;
    for (unsigned i = 0; i < 3; ++i) pose.translate[i] = t[i] * unit[i];
    if (o.remove_scale) {
        DivideAxisRows(pose.matrix, pose.scale);
        for (unsigned i = 0; i < 3; ++i) pose.matrix(3, i) *= unit[i];
        pose.scale = {1, 1, 1};
    }
    return true;
}

// Values one blank apart, each in single precision (as the format keeps most of the body)
// or, where the body carries them so, in double.
void Values(ChunkLine& line, std::initializer_list<double> values, bool single = true) {
    const char* separator = "";
    for (double v : values) {
        line << separator;
        if (single)
            line << static_cast<float>(v);
        else
            line << v;
        separator = " ";
    }
}

// An indented line of a key and its values.
void ValuesLine(ChunkWriter& writer, const char* key, std::initializer_list<double> values, bool single = true) {
    ChunkLine line = writer.IndentedLine();
    line << key;
    Values(line, values, single);
    line << '\n';
}

void TripleLine(ChunkWriter& writer, const char* key, const Triple& v, bool single = true) {
    ValuesLine(writer, key, {v[0], v[1], v[2]}, single);
}

void QuaternionLine(ChunkWriter& writer, const char* key, const MQuaternion& q) {
    ValuesLine(writer, key, {q.x, q.y, q.z, q.w});
}

Triple Corner(const MPoint& p) {
    return {p.x, p.y, p.z};
}

void WritePose(ChunkWriter& writer, int visible, const MBoundingBox& bounds, const Pose& pose) {
    writer.IndentedLine() << "visible\t" << visible << '\n';
    TripleLine(writer, "scale_pivot\t", pose.pivots[0]);
    TripleLine(writer, "rotate_pivot\t", pose.pivots[1]);
    TripleLine(writer, "min_bound\t", Corner(bounds.min()));
    TripleLine(writer, "max_bound\t", Corner(bounds.max()));
    TripleLine(writer, "scale\t", pose.scale);
    TripleLine(writer, "translate\t", pose.translate);
    QuaternionLine(writer, "rotation_orient\t", pose.rotationOrient);
    QuaternionLine(writer, "rotation\t", pose.rotation);
    QuaternionLine(writer, "joint_orient\t", pose.jointOrient);
    ChunkLine line = writer.IndentedLine();
    line << "bind_pose_matrix";
    for (unsigned r = 0; r < 4; ++r) {
        line << "\n\t\t";
        Values(line, {pose.matrix(r, 0), pose.matrix(r, 1), pose.matrix(r, 2), pose.matrix(r, 3)});
    }
    line << '\n';
}

struct LimitRow {
    const char* name;
    MFnTransform::LimitType minimum, maximum;
};

const LimitRow kLimitRows[] = {
    {"translate_limit_x", MFnTransform::kTranslateMinX, MFnTransform::kTranslateMaxX},
    {"translate_limit_y", MFnTransform::kTranslateMinY, MFnTransform::kTranslateMaxY},
    {"translate_limit_z", MFnTransform::kTranslateMinZ, MFnTransform::kTranslateMaxZ},
    {"rotate_limit_x", MFnTransform::kRotateMinX, MFnTransform::kRotateMaxX},
    {"rotate_limit_y", MFnTransform::kRotateMinY, MFnTransform::kRotateMaxY},
    {"rotate_limit_z", MFnTransform::kRotateMinZ, MFnTransform::kRotateMaxZ},
    {"scale_limit_x", MFnTransform::kScaleMinX, MFnTransform::kScaleMaxX},
    {"scale_limit_y", MFnTransform::kScaleMinY, MFnTransform::kScaleMaxY},
    {"scale_limit_z", MFnTransform::kScaleMinZ, MFnTransform::kScaleMaxZ},
};

bool ReadInherits(const MFnTransform& transform, bool& inherits) {
    MStatus status;
    const MPlug plug = transform.findPlug("inheritsTransform", &status);
    return !Failed(status) && !Failed(plug.getValue(inherits));
}

// Rotation order, inheritance, shearing, pivot translations and limits.
bool WriteLayout4Lines(ChunkWriter& writer, const MFnTransform& transform, const Pose& pose) {
    MStatus status;
    const int order = transform.rotationOrder(&status);
    if (Failed(status)) return false;
    {
        ChunkLine line = writer.IndentedLine();
        line << "rotation_order ";
        writer.WriteRotationOrder(line, order);
        line << '\n';
    }
    bool inherits = true;
    if (!ReadInherits(transform, inherits)) return false;
    writer.IndentedLine() << "inherits_transform " << (inherits ? 1 : 0) << '\n';
    Triple shear{0, 0, 0};
    if (Failed(transform.getShear(shear.data()))) return false;
    TripleLine(writer, "shearing ", shear, false);
    TripleLine(writer, "rotate_pivot_translate ", pose.pivots[3], false);
    TripleLine(writer, "scale_pivot_translate ", pose.pivots[2], false);
    for (const LimitRow& row : kLimitRows) {
        ChunkLine line = writer.IndentedLine();
        writer.WriteLimitPair(line, transform, row.name, row.minimum, row.maximum);
        line << '\n';
    }
    return true;
}

int IdOfNode(const MObject& node) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry ? registry->IdOfNode(node) : 0;
}

// A child by the name the registry keyed it by: its own first path's partial name, as the
// registry keeps it.
bool ChildName(const MObject& child, std::string& name) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    if (const DagPathNames* names = registry ? registry->PathNamesOf(child) : nullptr) {
        name = names->partial;
        return true;
    }
    MStatus status;
    MFnDagNode dag(child, &status);
    if (Failed(status)) return false;
    MDagPath path;
    dag.getPath(path);
    name = path.partialPathName().str();
    return true;
}

bool WriteParentAndChildren(ChunkWriter& writer, const MFnTransform& transform, const std::string& fullPath) {
    writer.IndentedLine() << "parent " << IdOfNode(transform.parent(0)) << '\n';
    const NodeRegistry* registry = NodeRegistry::Instance();
    std::vector<int> childJoints;
    for (unsigned i = 0; i < transform.childCount(); ++i) {
        const MObject child = transform.child(i);
        std::string name;
        if (!ChildName(child, name)) return false;
        if (registry && registry->InstanceIdOf(fullPath.c_str(), name.c_str()) != 0) continue;
        if (!child.hasFn(MFn::kTransform)) continue;
        if (const int id = IdOfNode(child)) childJoints.push_back(id);
    }
    writer.IndentedLine() << "child_joints " << childJoints.size() << '\n';
    if (childJoints.empty()) return true;
    writer.PushIndent();
    {
        ChunkLine line = writer.IndentedLine();
        for (int id : childJoints) line << id << ' ';
        line << '\n';
    }
    writer.PopIndent();
    return true;
}

// The short entry of a shape that is neither a mesh nor a NURBS surface.
void WriteInlineInstance(ChunkWriter& writer, const std::string& name) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    writer.IndentedLine() << "INSTANCE " << name << " {\n";
    writer.PushIndent();
    writer.IndentedLine() << "object_id " << (registry ? registry->IdOfName(name.c_str()) : 0) << '\n';
    if (CurrentOptions->vrq_version >= 4) writer.IndentedLine() << "num_uv_sets " << 0 << '\n';
    writer.PopIndent();
    writer.IndentedLine() << "}\n";
}

bool WriteInstanceList(ChunkWriter& writer, const MFnTransform& transform, const std::string& fullPath) {
    writer.IndentedLine() << "INSTANCE_LIST\n";
    writer.IndentedLine() << "{\n";
    writer.PushIndent();
    for (unsigned i = 0; i < transform.childCount(); ++i) {
        const MObject child = transform.child(i);
        if (child.hasFn(MFn::kTransform) || child.hasFn(MFn::kDeformFunc) || IdOfNode(child) == 0) continue;
        std::string name;
        if (!ChildName(child, name)) return false;
        // The two instance writers' results are not needed: an entry they cannot write
        // is left out and the list goes on.
        switch (child.apiType()) {
            case MFn::kNurbsSurface: writer.WriteNurbsInstance(fullPath, name); break;
            case MFn::kMesh: writer.WriteMeshInstance(fullPath, name); break;
            default: WriteInlineInstance(writer, name); break;
        }
    }
    writer.PopIndent();
    writer.IndentedLine() << "}\n";
    return true;
}

} // namespace

void ChunkWriter::WriteRotationOrder(ChunkLine& line, int order) {
    static const char* const kWords[] = {"xyz", "yzx", "zxy", "xzy", "yxz", "zyx"};
    if (order >= MTransformationMatrix::kXYZ && order <= MTransformationMatrix::kZYX) line << kWords[order - 1];
}

void ChunkWriter::WriteLimitPair(ChunkLine& line, const MFnTransform& transform, const char* name,
                                 MFnTransform::LimitType minimum, MFnTransform::LimitType maximum) {
    line << name << ' ';
    // One end: the value and a blank, or the word for no limit; false cuts the line.
    auto end = [&](MFnTransform::LimitType type, const char* unlimited) {
        MStatus status;
        const bool limited = transform.isLimited(type, &status);
        if (Failed(status)) return false;
        if (!limited) {
            line << unlimited;
            return true;
        }
        const double value = transform.limitValue(type, &status);
        if (Failed(status)) return false;
        line << value << ' ';
        return true;
    };
    if (end(minimum, "-INF ")) end(maximum, "+INF");
}

bool ChunkWriter::WriteTransformPart(const MObject& node, const NodeRegistry& registry) {
    MStatus status;
    MFnTransform transform(node, &status);
    if (Failed(status)) return false;
    bool inherits = true;
    transform.findPlug("inheritsTransform").getValue(inherits);
    MDagPath path, parentPath;
    if (Failed(transform.getPath(path))) return false;
    const MObject parent = transform.parent(0, &status);
    if (Failed(status)) return false;
    MFnDagNode parentDag(parent, &status);
    if (Failed(status) || Failed(parentDag.getPath(parentPath))) return false;

    FoldReads folded;
    if (!FoldJointOrientation(node, transform, registry, folded)) return false;
    Pose pose;
    if (!ReadPose(node, transform, path, parentPath, inherits, folded, pose)) return false;
    const MBoundingBox bounds = transform.boundingBox(&status);
    if (Failed(status)) return false;
    const MPlug visibility = transform.findPlug("visibility", &status);
    int visible = 0;
    if (Failed(status) || Failed(visibility.getValue(visible))) return false;

    WritePose(*this, visible, bounds, pose);
    if (CurrentOptions->vrq_version > 3 && !WriteLayout4Lines(*this, transform, pose)) return false;
    const DagPathNames* names = registry.PathNamesOf(node);
    const std::string fullPath = names ? names->full : path.fullPathName().str();
    return WriteParentAndChildren(*this, transform, fullPath) && WriteInstanceList(*this, transform, fullPath);
}

} // namespace VRQ
