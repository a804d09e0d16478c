#pragma once
// Reads and writes a transform's channels; rotations also as quaternions.
#include <string>
#include <vector>

#include "MFnDagNode.h"
#include "MPlug.h"
#include "MItGeometry.h"
#include "MPoint.h"
#include "MQuaternion.h"
#include "MTransformationMatrix.h"
#include "MVector.h"

class MFnTransform : public MFnDagNode {
public:
    MFnTransform() = default;
    explicit MFnTransform(const MObject& node, MStatus* status = nullptr);
    explicit MFnTransform(const MDagPath& path, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kTransform; }

    // The host's limit types, in its numbering.
    enum LimitType {
        kScaleMinX, kScaleMaxX, kScaleMinY, kScaleMaxY, kScaleMinZ, kScaleMaxZ,
        kShearMinXY, kShearMaxXY, kShearMinXZ, kShearMaxXZ, kShearMinYZ, kShearMaxYZ,
        kRotateMinX, kRotateMaxX, kRotateMinY, kRotateMaxY, kRotateMinZ, kRotateMaxZ,
        kTranslateMinX, kTranslateMaxX, kTranslateMinY, kTranslateMaxY, kTranslateMinZ, kTranslateMaxZ
    };

    // All spaces are treated as transform space (the channels themselves).
    MVector translation(MSpace::Space space, MStatus* status = nullptr) const;
    MStatus setTranslation(const MVector& v, MSpace::Space space);
    MStatus getRotation(MQuaternion& q, MSpace::Space space = MSpace::kTransform) const;
    MStatus getRotation(double rotation[3], MTransformationMatrix::RotationOrder& order) const;
    MStatus setRotation(const MQuaternion& q, MSpace::Space space = MSpace::kTransform);
    MStatus setRotation(const double rotation[3], MTransformationMatrix::RotationOrder order);
    // kInvalid when rotateOrder holds no order.
    MTransformationMatrix::RotationOrder rotationOrder(MStatus* status = nullptr) const;
    // The local matrix, as the transform's channels make it.
    MTransformationMatrix transformation(MStatus* status = nullptr) const;
    // Each limit is an attribute pair: the value and whether it is enabled.
    bool isLimited(LimitType type, MStatus* status = nullptr) const;
    double limitValue(LimitType type, MStatus* status = nullptr) const;
    MQuaternion rotateOrientation(MSpace::Space space, MStatus* status = nullptr) const;
    MStatus setRotateOrientation(const MQuaternion& q, MSpace::Space space, bool balance = true);
    MStatus getScale(double scale[3]) const;
    MStatus setScale(const double scale[3]);
    MStatus getShear(double shear[3]) const;
    MPoint scalePivot(MSpace::Space space, MStatus* status = nullptr) const;
    MPoint rotatePivot(MSpace::Space space, MStatus* status = nullptr) const;
    MVector scalePivotTranslation(MSpace::Space space, MStatus* status = nullptr) const;
    MVector rotatePivotTranslation(MSpace::Space space, MStatus* status = nullptr) const;

    // Euler angles (radians) in an order <-> quaternion; helpers shared with joints.
    static MQuaternion eulerToQuaternion(const double r[3], MTransformationMatrix::RotationOrder order);
    static void quaternionToEuler(const MQuaternion& q, MTransformationMatrix::RotationOrder order, double r[3]);

    // A three-number channel by attribute name.
    MStatus readTriple(const char* attr, double out[3]) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kTransform; }
    MStatus writeTriple(const char* attr, const double in[3]);
    // A one-number channel by attribute name; false when it cannot be read.
    bool readNumber(const char* attr, double& v, MStatus* status = nullptr) const;

private:
    // The channels read so far, each found by name once per attached node: a top-level
    // attribute and its first three children (fewer where it has fewer), each with what its
    // read resolved, so a function set that samples a node frame after frame looks nothing
    // up again. A failed lookup is not kept.
    struct BoundChannel {
        const char* key;  // where the text it was bound by stood: callers pass the same literal each frame
        vrqhost::PlugStep top;
        unsigned children = 0;
        const vrqhost::AttrDef* child[3] = {nullptr, nullptr, nullptr};
        // The children's reads; the attribute's own in the first when it has no children.
        vrqhost::ResolvedRead reads[3];
        bool named(const char* text) const;
        MStatus read(const MObject& node, double& v);
        // A child it does not have fails as a null plug.
        MStatus readChild(const MObject& node, unsigned i, double& v);
        // The channel's `count` numbers (its children, or itself when it has none), those not
        // resolved yet through one plug path; false, reading nothing, when the read needs a
        // plug's checks (a dead node, a part that is no plain number, a missing child).
        bool readAll(const MObject& node, unsigned count, double* out);
    };
    // The channel the text names, bound on its first use; null (the plug found left in
    // `unbound`) for text that names no top-level attribute itself, or when none is found.
    BoundChannel* boundChannel(const char* attr, MStatus& status, MPlug& unbound) const;
    mutable std::vector<BoundChannel> bound_;
    // The node they were bound on, kept alive so that no other node takes its place.
    mutable std::shared_ptr<const vrqhost::Node> boundNode_;
    // The time the curves feeding the bound channels were last asked for ahead of their reads.
    mutable std::uint64_t curvesAskedAt_ = 0;
};
