// Typed access of shapes, geometry, cameras, volumes, collision shapes,
// collections and lights: the edge cases of each accessor, and a float-array
// property animated by a take.
#include "TestSupport.h"
#include "TypedAccessSupport.h"

#include <climits>

using namespace VRQ;
using VRQTest::ArrayOf;
using VRQTest::ExpectNoTypedAccess;
using VRQTest::VectorOf;

namespace {

class TypedAccessShapes : public VRQTest::LibraryTest {
protected:
    template <class T>
    T* Make() {
        T* node = NodeCast<T>(model.CreateNode(T::kTypeId));
        // Does not end the test: the failure is recorded and the caller receives the null.
        EXPECT_NE(nullptr, node);
        return node;
    }
    XModel model;
};

TEST_F(TypedAccessShapes, LatticeIdsFiveAndSixAreDivisionsOrLinksByOperation) {
    // Ids 5 and 6 each stand for two properties, and the type of the value argument decides
    // between them: an unsigned value reaches a division, a node pointer reaches a link.
    XLattice* lattice = Make<XLattice>();
    XFFD* ffd = Make<XFFD>();
    XBaseLattice* base = Make<XBaseLattice>();
    // Three different numbers, so that a division written to or read from the wrong place shows
    // up.
    lattice->SetDivisions(2, 3, 4);
    // The links are stored as node ids, yet the typed getter below answers with the nodes
    // themselves.
    lattice->SetFfdId(ffd->GetId());
    lattice->SetBaseLatticeId(base->GetId());
    const XPropertyAccessor& accessor = lattice->GetPropertyAccessor();

    // Id 5 is the middle division. SetDivisions takes all three, so the other two must be kept: 2,
    // 3, 4 becomes 2, 7, 4.
    EXPECT_TRUE(accessor.SetProperty(lattice, 5, 7u));
    uint32_t s = 0, t = 0, u = 0;
    lattice->GetDivisions(s, t, u);
    EXPECT_EQ(2u, s);
    EXPECT_EQ(7u, t);
    EXPECT_EQ(4u, u);
    uint32_t out = 0;
    EXPECT_TRUE(accessor.GetProperty(lattice, 5, out));
    EXPECT_EQ(7u, out);
    EXPECT_TRUE(accessor.GetProperty(lattice, 6, out));
    EXPECT_EQ(4u, out);

    XBase* link = nullptr;
    EXPECT_TRUE(accessor.GetProperty(lattice, 5, link));
    EXPECT_EQ(ffd, link);
    EXPECT_TRUE(accessor.GetProperty(lattice, 6, link));
    EXPECT_EQ(base, link);
    XBase* value = ffd;
    // The links are read only here, even for a node of the right class.
    EXPECT_FALSE(accessor.SetProperty(lattice, 5, value));
    EXPECT_FALSE(accessor.SetProperty(lattice, 6, value));
    // Id 4 has no link behind it, so the node operation finds nothing there.
    EXPECT_FALSE(accessor.GetProperty(lattice, 4, link));
    // The geometry's rows stay reachable.
    EXPECT_TRUE(accessor.SetProperty(lattice, 3, true));
}

TEST_F(TypedAccessShapes, GeometryPointsAndDeformerQueue) {
    XMesh* mesh = Make<XMesh>();
    XArray<XVector3> points;
    // The three low bits of i become x, y and z, which gives eight distinct corners of a unit
    // cube; i = 5 gives (1, 0, 1).
    for (int i = 0; i < 8; ++i) points.PushBack(XVector3(float(i & 1), float((i >> 1) & 1), float(i >> 2)));
    const XPropertyAccessor& accessor = mesh->GetPropertyAccessor();
    // A mesh has no accessor of its own and uses the geometry's shared one.
    EXPECT_EQ(&kGeometryAccessor, &accessor);
    EXPECT_TRUE(accessor.SetProperty(mesh, 1, points));
    XArray<XVector3> out = ArrayOf<XVector3>({XVector3(9, 9, 9)});
    EXPECT_TRUE(accessor.GetProperty(mesh, 1, out));
    EXPECT_EQ(VectorOf(points), VectorOf(out));

    XBase* cluster = model.CreateNode(XCluster::kTypeId);
    XBase* skin = model.CreateNode(XSkinCluster::kTypeId);
    XBase* bone = Make<XBone>();
    // The null and the bone, which is no deformer, are left out without failing the call, and the
    // two deformers keep their order.
    EXPECT_TRUE(accessor.SetProperty(mesh, 2, ArrayOf<XBase*>({cluster, nullptr, bone, skin})));
    // Old content of the output must be replaced, not added to.
    XArray<XBase*> queue = ArrayOf<XBase*>({bone, bone});
    EXPECT_TRUE(accessor.GetProperty(mesh, 2, queue));
    EXPECT_EQ((std::vector<XBase*>{cluster, skin}), VectorOf(queue));
}

TEST_F(TypedAccessShapes, ParticleShapeRangesAndReachableRows) {
    XParticleShape* particles = Make<XParticleShape>();
    const XPropertyAccessor& accessor = particles->GetPropertyAccessor();
    // Both limits are inclusive: 2 for id 7 and 7 for id 10. UINT32_MAX is there because a
    // comparison made on a signed value would see -1 and let it through.
    struct Case {
        int32_t id;
        uint32_t value;
        bool taken;
    } cases[] = {{7, 2, true}, {7, 3, false}, {7, UINT32_MAX, false}, {10, 7, true}, {10, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        uint32_t before = 0;
        // The cases share one node, so the value before each set is read afresh. After id 7 has
        // taken 2, the refused 3 must leave 2 in place.
        ASSERT_TRUE(accessor.GetProperty(particles, c.id, before));
        EXPECT_EQ(c.taken, accessor.SetProperty(particles, c.id, c.value)) << c.value;
        uint32_t after = 0;
        EXPECT_TRUE(accessor.GetProperty(particles, c.id, after));
        EXPECT_EQ(c.taken ? c.value : before, after);
    }
    // Id 3 is a flag that the lattice accepts through the geometry's rows. The particle shape
    // blocks it in both directions, and the output keeps its true.
    bool flag = true;
    EXPECT_FALSE(accessor.GetProperty(particles, 3, flag));
    EXPECT_FALSE(accessor.SetProperty(particles, 3, false));
    EXPECT_TRUE(flag);
    // The deformer queue of the geometry, id 2, does stay reachable from a particle shape.
    XBase* deformer = model.CreateNode(XCluster::kTypeId);
    EXPECT_TRUE(accessor.SetProperty(particles, 2, ArrayOf<XBase*>({deformer})));
    XArray<XBase*> queue;
    EXPECT_TRUE(accessor.GetProperty(particles, 2, queue));
    EXPECT_EQ((std::vector<XBase*>{deformer}), VectorOf(queue));
    // Emitters pass straight through to the class; out is emptied first.
    XBase* emitter = model.CreateNode(XEmitter::kTypeId);
    // A single emitter replaces nothing yet, so the two stale entries in the output below are what
    // test the emptying.
    EXPECT_TRUE(accessor.SetProperty(particles, 4, ArrayOf<XBase*>({emitter})));
    XArray<XBase*> emitters = ArrayOf<XBase*>({deformer, deformer});
    EXPECT_TRUE(accessor.GetProperty(particles, 4, emitters));
    EXPECT_EQ((std::vector<XBase*>{emitter}), VectorOf(emitters));
}

TEST_F(TypedAccessShapes, CollisionMeshKeepsTheBaseRowsAndItsArrayTypes) {
    XCollisionMesh* mesh = Make<XCollisionMesh>();
    const XPropertyAccessor& accessor = mesh->GetPropertyAccessor();
    // Id 2 is the mass from the common collision rows, reached through the mesh's own accessor.
    EXPECT_TRUE(accessor.SetProperty(mesh, 2, 3.5f));
    EXPECT_EQ(3.5f, mesh->GetMass());
    // Id 4 holds integers, so the vector operation fails on the same id that the integer one
    // serves.
    EXPECT_FALSE(accessor.SetProperty(mesh, 4, ArrayOf<XVector3>({XVector3(1, 2, 3)})));
    // The class keeps unsigned indices while the property is a signed array. The row converts on
    // the way in and again on the way out, and both directions are compared.
    EXPECT_TRUE(accessor.SetProperty(mesh, 4, ArrayOf<int32_t>({0, 1, 2, 2, 1, 3})));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 2, 1, 3}), VectorOf(mesh->GetIndices()));
    XArray<int32_t> out = ArrayOf<int32_t>({7});
    EXPECT_TRUE(accessor.GetProperty(mesh, 4, out));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 2, 1, 3}), VectorOf(out));
    // The reverse mismatch: id 3 exists but is not an integer array.
    EXPECT_FALSE(accessor.SetProperty(mesh, 3, ArrayOf<int32_t>({0})));
}

TEST_F(TypedAccessShapes, CollectionsPassTheirItemsStraightThrough) {
    XBase* layer = model.CreateNode(XDisplayLayer::kTypeId);
    XBase* first = Make<XBone>();
    XBase* second = Make<XMesh>();
    const XPropertyAccessor& accessor = layer->GetPropertyAccessor();
    // A bone and a mesh are both kept, since the items are not filtered by kind as the deformer
    // queue is.
    EXPECT_TRUE(accessor.SetProperty(layer, 1, ArrayOf<XBase*>({first, second})));
    XArray<XBase*> out = ArrayOf<XBase*>({layer});
    EXPECT_TRUE(accessor.GetProperty(layer, 1, out));
    EXPECT_EQ((std::vector<XBase*>{first, second}), VectorOf(out));
    std::string annotation;
    // The annotation belongs to the object set, so a display layer has no text at id 2.
    EXPECT_FALSE(accessor.GetProperty(layer, 2, annotation));

    XBase* set = model.CreateNode(XObjectSet::kTypeId);
    EXPECT_TRUE(set->GetPropertyAccessor().SetProperty(set, 2, std::string("notes")));
    EXPECT_TRUE(set->GetPropertyAccessor().GetProperty(set, 2, annotation));
    EXPECT_EQ("notes", annotation);
    // The object set also answers the collection's own item row, not just the annotation it adds.
    EXPECT_TRUE(set->GetPropertyAccessor().SetProperty(set, 1, ArrayOf<XBase*>({first})));
}

TEST_F(TypedAccessShapes, CameraServesItsFiveFloats) {
    XCamera* camera = Make<XCamera>();
    const XPropertyAccessor& accessor = camera->GetPropertyAccessor();
    // Id n receives n halves, so the five getters below fix the order of the ids: 1 is the aspect
    // at 0.5 and 5 the vertical aspect at 2.5. Halves are exact in binary, which allows comparison
    // without a tolerance.
    for (int32_t id = 1; id <= 5; ++id) EXPECT_TRUE(accessor.SetProperty(camera, id, 0.5f * float(id))) << id;
    EXPECT_EQ(0.5f, camera->GetAspect());
    EXPECT_EQ(1.0f, camera->GetNear());
    EXPECT_EQ(1.5f, camera->GetFar());
    EXPECT_EQ(2.0f, camera->GetHorizAspect());
    EXPECT_EQ(2.5f, camera->GetVertAspect());
    // The operations are the node's own: a copy and a file keep them.
    XModel back;
    ASSERT_EQ(0, VRQTest::BinaryRoundTrip(model, TempPath("camera.vrq"), back)) << log.All();
    // Found by the id of the original, which has to survive the trip through the file.
    XCamera* read = NodeCast<XCamera>(back.FindNode(camera->GetId()));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(2.5f, read->GetVertAspect());
}

TEST_F(TypedAccessShapes, SpotDecayRegionsKeepTheOtherEnd) {
    XSpotLight* spot = Make<XSpotLight>();
    // Four different ends, so that a mixed-up start, end or region cannot go unnoticed.
    spot->SetFirstDecayRegion(1, 5);
    spot->SetSecondDecayRegion(10, 20);
    const XPropertyAccessor& accessor = spot->GetPropertyAccessor();
    // Id 24 is the end of the first region. The class sets both ends in one call, so the row has
    // to read the start and pass it back: (1, 5) becomes (1, 8).
    EXPECT_TRUE(accessor.SetProperty(spot, 24, 8.0f));
    float start = 0, end = 0;
    spot->GetFirstDecayRegion(start, end);
    EXPECT_EQ(1.0f, start);
    EXPECT_EQ(8.0f, end);
    float out = 0;
    EXPECT_TRUE(accessor.GetProperty(spot, 23, out));
    EXPECT_EQ(1.0f, out);
    // The same rule from the other side: setting the second start to 12 must leave its end at 20.
    EXPECT_TRUE(accessor.SetProperty(spot, 25, 12.0f));
    spot->GetSecondDecayRegion(start, end);
    EXPECT_EQ(12.0f, start);
    EXPECT_EQ(20.0f, end);

    // On a spot light id 8 is the decay rate, read as a float. On an ambient light the same id is
    // the shadow radius, because sibling classes number their own rows from the same point.
    spot->SetDecayRate(2);
    EXPECT_TRUE(accessor.GetProperty(spot, 8, out));
    EXPECT_EQ(2.0f, out);
    // Id 2 comes from the common light rows and is still reached through the spot light's
    // accessor.
    spot->SetColour(XColour(0.5f, 0.25f, 0.125f, 1));
    XColour colour;
    EXPECT_TRUE(accessor.GetProperty(spot, 2, colour));
    EXPECT_TRUE(colour == XColour(0.5f, 0.25f, 0.125f, 1));
}

TEST_F(TypedAccessShapes, AmbientAndExtendedLightsNumberTheirOwnRows) {
    XAmbientLight* ambient = Make<XAmbientLight>();
    ambient->SetShadowRadius(3);
    const XPropertyAccessor& accessor = ambient->GetPropertyAccessor();
    float radius = 0;
    EXPECT_TRUE(accessor.GetProperty(ambient, 8, radius));
    EXPECT_EQ(3.0f, radius);
    bool soft = true;
    // Flag 13 belongs to the extended lights. The ambient light is not one of them, so the read
    // fails and the output stays true.
    EXPECT_FALSE(accessor.GetProperty(ambient, 13, soft));
    EXPECT_TRUE(soft);
    for (int type : {XPointLight::kTypeId, XAreaLight::kTypeId}) {
        XBase* light = model.CreateNode(type);
        ASSERT_NE(nullptr, light);
        // Point and area lights share the extended accessor as it stands, so both are held to the
        // same two answers below.
        EXPECT_EQ(&kExtendedLightAccessor, &light->GetPropertyAccessor());
        float value = 6;
        // There is no float at id 14 for these lights, and a failed read must not touch the value.
        EXPECT_FALSE(light->GetPropertyAccessor().GetProperty(light, 14, value)) << type;
        EXPECT_EQ(6.0f, value);
        EXPECT_TRUE(light->GetPropertyAccessor().GetProperty(light, 13, soft)) << type;
    }
}

// Shapes without rows of their own answer nothing; every class rejects other
// classes' nodes and ids outside its table.
TEST_F(TypedAccessShapes, OtherNodesAndOutsideIdsReachNothing) {
    XBase* locator = model.CreateNode(XLocator::kTypeId);
    XBase* box = model.CreateNode(XVolumeBox::kTypeId);
    // Ids 1 to 3 are valid on many other shapes, so their refusal here shows that these accessors
    // have no rows at all.
    for (int32_t id : {-1, 0, 1, 2, 3}) {
        ExpectNoTypedAccess(locator->GetPropertyAccessor(), locator, id);
        // A volume box is an acceptable node for both base accessors, which leaves the missing
        // rows as the reason for the refusal.
        ExpectNoTypedAccess(kShapeAccessor, box, id);
        ExpectNoTypedAccess(kVolumeObjectAccessor, box, id);
    }
    // The foreign node for the loop below: a bone belongs to none of the listed classes.
    XBase* bone = Make<XBone>();
    const int types[] = {XMesh::kTypeId,          XLattice::kTypeId,       XNurbsSurface::kTypeId,
                         XBezierPatch::kTypeId,   XNurbsCurve::kTypeId,    XHermiteCurve::kTypeId,
                         XParticleShape::kTypeId, XBaseLattice::kTypeId,   XCamera::kTypeId,
                         XVolumeBox::kTypeId,     XVolumeCone::kTypeId,    XVolumeCylinder::kTypeId,
                         XVolumeSphere::kTypeId,  XCollisionBox::kTypeId,  XCollisionCapsule::kTypeId,
                         XCollisionCone::kTypeId, XCollisionCylinder::kTypeId, XCollisionMesh::kTypeId,
                         XCollisionSphere::kTypeId, XDisplayLayer::kTypeId, XObjectSet::kTypeId,
                         XAmbientLight::kTypeId,  XDirectionalLight::kTypeId, XSpotLight::kTypeId,
                         XVolumeLight::kTypeId,   XPointLight::kTypeId,    XAreaLight::kTypeId};
    for (int type : types) {
        XBase* node = model.CreateNode(type);
        ASSERT_NE(nullptr, node) << type;
        const XPropertyAccessor& accessor = node->GetPropertyAccessor();
        SCOPED_TRACE(type);
        // Valid ids run from 1 to the number of properties. The nearest values on either side are
        // tried, and INT_MAX as the far extreme.
        for (int32_t id : {0, -1, accessor.GetNumProperties() + 1, INT_MAX})
            ExpectNoTypedAccess(accessor, node, id);
        // Here each id is valid and the node is not, so an accessor that skipped the check of the
        // node's class would be caught on whichever row it happens.
        for (int32_t id = 1; id <= accessor.GetNumProperties(); ++id) ExpectNoTypedAccess(accessor, bone, id);
    }
}

// A take's pose of a float-array property holds one element per knot in text
// and one float in binary, and both forms load back.
TEST_F(TypedAccessShapes, TakeOfNurbsKnotsWritesOneLinePerKnot) {
    XNurbsCurve* curve = Make<XNurbsCurve>();
    model.SetNodeName(curve, "curve");
    // Each value occurs twice, so it is the bracketed index that tells the lines apart further
    // down.
    curve->SetKnots(ArrayOf<float>({0, 0, 1, 1}));
    XArray<float> knots;
    // Id 6 is the knot vector. The test stops here if it is missing, since the take below animates
    // that property.
    ASSERT_TRUE(curve->GetFloatArrayProperty(6, knots));
    EXPECT_EQ(4u, knots.Size());

    // The take names its node by id, so the text has to carry the id this curve was really given.
    const std::string id = std::to_string(curve->GetId());
    // The pose lists four elements although elements_per_sample is 1: the number in brackets is
    // the index of a knot, and the length follows the animated array.
    const std::string take =
        "ANIMATION_TAKE t\n{\n\tid 90\n\tstart_time 0\n\tend_time 1\n\tfps 24\n\tcurrent_time 0\n"
        "\tnum_animated_nodes 1\n\tnum_event_tracks 0\n"
        "\tANIM_NODE " + id + "\n\t{\n\t\tnum_animated_attrs 1\n\t\tnum_animated_attrs_user 0\n"
        "\t\tATTR knots\n\t\t{\n\t\t\tnum_streams 1\n\t\t\telements_per_sample 1\n"
        "\t\t\tPOSE_KEY\n\t\t\t{\n\t\t\t\t[0] 0\n\t\t\t\t[1] 0\n\t\t\t\t[2] 1\n\t\t\t\t[3] 1\n\t\t\t}\n\t\t}\n\t}\n}\n";
    XModel loaded;
    // The curve's own text comes first, so that the node the take refers to is part of the same
    // input.
    ASSERT_EQ(0, VRQTest::ReadText(loaded, VRQTest::AsciiOf(model) + take)) << log.All();
    const std::string text = VRQTest::AsciiOf(loaded);
    for (const char* line : {"\t[0] 0\n", "\t[1] 0\n", "\t[2] 1\n", "\t[3] 1\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << text;
    // A fifth element anywhere in the text would mean that more than the four knots were written.
    EXPECT_EQ(std::string::npos, text.find("[4]"));

    XModel back;
    ASSERT_EQ(0, VRQTest::BinaryRoundTrip(loaded, TempPath("knots.vrq"), back)) << log.All();
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));
    XAnimationTake* read = NodeCast<XAnimationTake>(back.FindNode("t"));
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(1u, read->Nodes().Size());
    // The take has one node with one attribute and one stream, hence the fixed zero indices. The
    // cast gives null if the stream came back as another kind of key.
    const auto* pose = dynamic_cast<const XPoseKey*>(read->Nodes()[0]->Attributes()[0]->Streams()[0]);
    ASSERT_NE(nullptr, pose);
    // All four knots must return from the binary form.
    EXPECT_EQ(4u, pose->GetArrayCount());
    // Writing the reloaded model as text again has to reach the last knot, index 3.
    EXPECT_NE(std::string::npos, VRQTest::AsciiOf(back).find("\t[3] "));
}

} // namespace
