// Every own row of the transform, shape and light classes, on real nodes:
// a distinctive value set through the operation the row's type names reads
// back, and the rows that are read only, no-ops or unreachable answer so.
#include "TestSupport.h"
#include "TypedAccessSupport.h"

using namespace VRQ;
using VRQTest::ExpectOwnRows;
using VRQTest::RowAnswer;
using VRQTest::RowNodes;

namespace {

// Marks for the exceptions in the lists below; a row that is not listed has to store a value and
// read it back.
constexpr RowAnswer kGetOnly = RowAnswer::kGetOnly;
constexpr RowAnswer kUnreachable = RowAnswer::kUnreachable;

class TypedAccessRows : public VRQTest::LibraryTest {
protected:
    XBase* Make(int type, const char* name) {
        XBase* node = model.CreateNode(type);
        // A function that returns a value cannot use a fatal assertion, so the failure is recorded
        // here and the null check below keeps the naming away from a missing node.
        EXPECT_NE(nullptr, node) << type;
        if (node) model.SetNodeName(node, name);
        return node;
    }
    XModel model;
    // Refers to the model and therefore has to be declared after it.
    RowNodes nodes{model};
};

TEST_F(TypedAccessRows, Transforms) {
    // Pairs a class to create with the table of rows to run on it. These need no exceptions and no
    // special set-up, unlike the classes handled one by one further down.
    const VRQTest::StoredRowsCase stored[] = {
        {XAnimCycle::kTypeId, kAnimCycleProperties},
        {XJoint::kTypeId, kJointProperties},
        {XAimConstraint::kTypeId, kAimConstraintProperties},
        {XLookAtConstraint::kTypeId, kLookAtConstraintProperties},
        {XNormalConstraint::kTypeId, kNormalConstraintProperties},
        {XOrientConstraint::kTypeId, kOrientConstraintProperties},
        {XPointConstraint::kTypeId, kPointConstraintProperties},
        {XPoleVectorConstraint::kTypeId, kPoleVectorConstraintProperties},
        {XScaleConstraint::kTypeId, kScaleConstraintProperties},
        {XTangentConstraint::kTypeId, kTangentConstraintProperties},
    };
    VRQTest::ExpectStoredRows(model, stored, nodes);

    XBase* bone = Make(XBone::kTypeId, "bone");
    // The bone's table is taken in three stretches: 19 rows here, ids 20 to 37 in the loop, and 18
    // more from id 38. With ids counted from 1, the row at offset 37 is id 38, so a row inserted
    // into the table shifts all of these numbers.
    ExpectOwnRows(bone, kBoneProperties, 19, nodes,
                  {{"min_bound", kGetOnly}, {"max_bound", kGetOnly}, {"local", kGetOnly}, {"world", kGetOnly},
                   {"inverse", kGetOnly}, {"inverse_transpose", kGetOnly}, {"parent", kGetOnly},
                   {"shearing", kUnreachable}});
    // The limit flags (ids 20 to 37) are read only; the values are stored.
    for (int32_t id = 20; id <= 37; ++id) {
        // Reading works although writing is refused, so the flags cannot be run as ordinary stored
        // rows.
        bool flag = true;
        EXPECT_FALSE(kBoneAccessor.SetProperty(bone, id, flag)) << id;
        EXPECT_TRUE(kBoneAccessor.GetProperty(bone, id, flag)) << id;
    }
    ExpectOwnRows(bone, kBoneProperties + 37, 18, nodes);
    // Runs the first four bone rows again through the joint's accessor, where visible cannot be
    // reached although the bone itself serves it.
    ExpectOwnRows(Make(XJoint::kTypeId, "joint"), kBoneProperties, 4, nodes, {{"visible", kUnreachable}});

    // Weights go one per target: the constraint holds three when they are set.
    XBase* aim = Make(XAimConstraint::kTypeId, "aim");
    XBone* targets[] = {NodeCast<XBone>(Make(XBone::kTypeId, "t1")), NodeCast<XBone>(Make(XBone::kTypeId, "t2")),
                        NodeCast<XBone>(Make(XBone::kTypeId, "t3"))};
    // Fatal on failure, because the weight rows could not match a count of targets that were never
    // set.
    ASSERT_TRUE(NodeCast<XConstraint>(aim)->SetTargets(VRQTest::ArrayOf<XBone*>({targets[0], targets[1], targets[2]})));
    ExpectOwnRows(aim, kConstraintProperties, nodes);

    // A chain runs from a joint to its child.
    XBone* top = NodeCast<XBone>(Make(XBone::kTypeId, "top"));
    XBone* below = NodeCast<XBone>(Make(XBone::kTypeId, "below"));
    // The two bones must be parent and child before the chain's rows are given them.
    ASSERT_TRUE(top->AddChild(below));
    // Hands over these two bones, parent first, for the rows that want a bone; unrelated ones
    // would not form a chain.
    nodes.Give(XBone::kTypeId, {top, below});
    ExpectOwnRows(Make(XIkChain::kTypeId, "chain"), kIkChainProperties, nodes);
}

TEST_F(TypedAccessRows, ShapesAndCollections) {
    // Rows that ask for a deformer are given a cluster, and rows that ask for a field are given an
    // air field. Both choices have to be made before the rows are run.
    nodes.Use(XDeformer::kTypeId, XCluster::kTypeId);
    nodes.Use(XField::kTypeId, XAir::kTypeId);
    // A class is listed more than once when it has to pass the rows of a base table as well as its
    // own. The collision shapes, for instance, run the common collision rows and then the table of
    // their own class.
    const VRQTest::StoredRowsCase stored[] = {
        {XMesh::kTypeId, kGeometryProperties},
        {XPolygonMesh::kTypeId, kGeometryProperties},
        {XNurbsSurface::kTypeId, kParametricSurfaceProperties},
        {XNurbsSurface::kTypeId, kNurbsSurfaceProperties},
        {XBezierPatch::kTypeId, kParametricSurfaceProperties},
        {XNurbsCurve::kTypeId, kParametricCurveProperties},
        {XNurbsCurve::kTypeId, kNurbsCurveProperties},
        {XParticleShape::kTypeId, kParticleShapeProperties},
        {XBaseLattice::kTypeId, kBaseLatticeProperties},
        {XCamera::kTypeId, kCameraProperties},
        {XVolumeBox::kTypeId, kVolumeBoxProperties},
        {XVolumeCone::kTypeId, kVolumeConeProperties},
        {XVolumeCylinder::kTypeId, kVolumeCylinderProperties},
        {XVolumeSphere::kTypeId, kVolumeSphereProperties},
        {XCollisionBox::kTypeId, kCollisionObjectProperties},
        {XCollisionBox::kTypeId, kCollisionBoxProperties},
        {XCollisionCapsule::kTypeId, kCollisionObjectProperties},
        {XCollisionCapsule::kTypeId, kCollisionCapsuleProperties},
        {XCollisionCone::kTypeId, kCollisionObjectProperties},
        {XCollisionCone::kTypeId, kCollisionConeProperties},
        {XCollisionCylinder::kTypeId, kCollisionObjectProperties},
        {XCollisionCylinder::kTypeId, kCollisionCylinderProperties},
        {XCollisionMesh::kTypeId, kCollisionObjectProperties},
        {XCollisionMesh::kTypeId, kCollisionMeshProperties},
        {XCollisionSphere::kTypeId, kCollisionObjectProperties},
        {XCollisionSphere::kTypeId, kCollisionSphereProperties},
        {XDisplayLayer::kTypeId, kNodeCollectionProperties},
        {XRenderLayer::kTypeId, kNodeCollectionProperties},
        {XObjectSet::kTypeId, kNodeCollectionProperties},
        {XObjectSet::kTypeId, kObjectSetProperties},
    };
    VRQTest::ExpectStoredRows(model, stored, nodes);
    // Kept out of the list above because its two links can be read but not set through typed
    // access.
    ExpectOwnRows(Make(XLattice::kTypeId, "lattice"), kLatticeProperties, nodes,
                  {{"ffd", kGetOnly}, {"base_lattice", kGetOnly}});
    // The particle shape answers the geometry's rows with one exception, so it needs a run of its
    // own with that row marked.
    ExpectOwnRows(Make(XParticleShape::kTypeId, "particles"), kGeometryProperties, nodes,
                  {{"intermediate_object", kUnreachable}});
}

TEST_F(TypedAccessRows, Lights) {
    // The common light rows are run on the ambient, point, area and volume lights. The directional
    // and spot lights run the extended rows and their own instead.
    const VRQTest::StoredRowsCase stored[] = {
        {XAmbientLight::kTypeId, kLightProperties},
        {XAmbientLight::kTypeId, kAmbientLightProperties},
        {XPointLight::kTypeId, kLightProperties},
        {XPointLight::kTypeId, kExtendedLightProperties},
        {XAreaLight::kTypeId, kLightProperties},
        {XAreaLight::kTypeId, kExtendedLightProperties},
        {XDirectionalLight::kTypeId, kExtendedLightProperties},
        {XDirectionalLight::kTypeId, kDirectionalLightProperties},
        {XSpotLight::kTypeId, kExtendedLightProperties},
        {XSpotLight::kTypeId, kSpotLightProperties},
        {XVolumeLight::kTypeId, kLightProperties},
        {XVolumeLight::kTypeId, kVolumeLightProperties},
    };
    VRQTest::ExpectStoredRows(model, stored, nodes);
}

} // namespace
