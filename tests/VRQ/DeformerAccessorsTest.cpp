// Typed access of the deformers: which ids each kind reaches, every own row
// set and read back, the affected list, the blend shape's element-wise
// weights, the skin cluster's filtered influences and its rows that change
// nothing, and the wire deformer's checked arrays and paired lists.
#include "TestSupport.h"
#include "TypedRowCheck.h"

using namespace VRQ;
using VRQTest::ArrayOf;
using VRQTest::ExpectNoTypedAccess;
using VRQTest::VectorOf;

namespace {

// Helpers for the two deformers whose array rows depend on a count: the blend shape takes it from
// its targets, the wire deformer from its wires. A test that skipped them would have no length for
// its weights or scales to match.
class DeformerAccessors : public VRQTest::TypedAccessTest {
protected:
    // A blend shape with one target per mesh given, weights 0.
    XBlendShape* BlendShapeOf(std::initializer_list<XBase*> targets) {
        auto* blend = NodeCast<XBlendShape>(Make(116));
        for (XBase* target : targets) {
            XBlendShapeTarget record;
            // The record refers to its target by id, not by pointer; reading row 4 later yields
            // the nodes themselves, in the order pushed here.
            record.targetId = target->GetId();
            record.name = target->Name();
            blend->Targets().PushBack(record);
        }
        return blend;
    }
    XWireDeformer* WireDeformerWith(uint32_t wires) {
        // The name is fixed because the expected error messages of the wire array test contain it.
        auto* wire = NodeCast<XWireDeformer>(Make(129, "wireDeformer1"));
        XArray<XBase*> curves, bases;
        // Both lists grow in the same pass, so each curve has a base at the same index and
        // SetWires gets equal lengths.
        for (uint32_t i = 0; i < wires; ++i) {
            curves.PushBack(Make(34));
            bases.PushBack(Make(34));
        }
        // EXPECT and not ASSERT: a fatal assertion needs a function that returns void, and this
        // one returns the deformer.
        EXPECT_TRUE(wire->SetWires(curves, bases));
        return wire;
    }
};

// Tells only whether a typed read is answered; the value read is dropped. T picks the overload of
// GetProperty, so the same id can be reachable as one type and not as another.
template <class T>
bool Reaches(XBase* node, int32_t id) {
    T value{};
    return node->GetPropertyAccessor().GetProperty(node, id, value);
}

TEST_F(DeformerAccessors, EnvelopeAndAffectedAreReachableWhereTheKindsPassThemOn) {
    const struct Case {
        int typeId;
        bool envelope; // float id 2
        bool affected; // node list id 1
    } cases[] = {
        {116, true, true},  {117, true, true},  {118, true, true},  {121, true, true},  {120, false, true},
        {123, false, true}, {124, false, true}, {125, false, true}, {126, false, true}, {127, false, true},
        {128, false, true}, {131, false, true}, {129, false, true}, {130, false, true}, {119, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        XBase* deformer = Make(c.typeId);
        // Compared with the table in both directions: a kind marked false must refuse the set as
        // well as the read, so a row passed on by mistake fails here too. The f suffix matters, as
        // it selects the float overload.
        EXPECT_EQ(c.envelope, deformer->GetPropertyAccessor().SetProperty(deformer, 2, 0.5f));
        EXPECT_EQ(c.envelope, Reaches<float>(deformer, 2));
        EXPECT_EQ(c.affected, Reaches<XArray<XBase*>>(deformer, 1));
    }
    // The loop looks at answers alone; here a value set through row 2 must arrive in the getter of
    // the class. 0.25 is exact in binary, so comparing with == holds.
    auto* cluster = NodeCast<XCluster>(Make(117));
    EXPECT_TRUE(cluster->GetPropertyAccessor().SetProperty(cluster, 2, 0.25f));
    EXPECT_EQ(0.25f, cluster->GetEnvelopeWeight());
    // The non-linear kinds reach the handle through the non-linear deformer.
    EXPECT_TRUE(Reaches<XBase*>(Make(126), 3));
}

TEST_F(DeformerAccessors, EveryOwnRowSetsAndReadsBack) {
    VRQTest::RowNodes nodes(model);
    nodes.Use(XGeometry::kTypeId, XMesh::kTypeId);
    // Types 117 and 123 appear twice, once with the table shared by related kinds and once with
    // their own, so both sets of rows run on a real node.
    const VRQTest::StoredRowsCase kinds[] = {
        {117, kDeformerProperties},       {117, kClusterProperties},         {121, kJointClusterProperties},
        {118, kFFDProperties},            {120, kJiggleDeformerProperties},  {123, kNonLinearDeformerProperties},
        {123, kNonLinearBendProperties},  {124, kNonLinearFlareProperties},  {125, kNonLinearSineProperties},
        {126, kNonLinearSquashProperties}, {127, kNonLinearTwistProperties}, {128, kNonLinearWaveProperties},
        {130, kWrapDeformerProperties},
    };
    VRQTest::ExpectStoredRows(model, kinds, nodes);

    // Element-wise arrays need a count: two targets, two wires. The base shape is a geometry.
    nodes.Give(0, {Make(28)});
    // The targets row is listed as a no-op because setting it answers true yet leaves the targets
    // as they were.
    VRQTest::ExpectOwnRows(BlendShapeOf({Make(28), Make(28)}), kBlendShapeProperties, nodes,
                           {{"targets", VRQTest::RowAnswer::kNoOp}});
    VRQTest::ExpectOwnRows(WireDeformerWith(2), kWireDeformerProperties, nodes);
    // A volume sphere to sculpt with, a locator to start at.
    nodes.Give(XShape::kTypeId, {Make(45), Make(49)});
    VRQTest::ExpectOwnRows(Make(131, "sculpt"), kSculptDeformerProperties, nodes);
    // The skin's point rows have a case of their own; its weights are not reachable.
    XBase* skin = Make(119, "skin");
    // The table is run in slices: the first two rows here, then the single row at index 3. The
    // rows left out are ids 5 and 7, which keep nothing that could be read back.
    VRQTest::ExpectOwnRows(skin, kSkinClusterProperties, 2, nodes);
    VRQTest::ExpectOwnRows(skin, kSkinClusterProperties + 3, 1, nodes, {{"weights", VRQTest::RowAnswer::kUnreachable}});
}

TEST_F(DeformerAccessors, AffectedIsReplacedByTheGeometryOfTheList) {
    auto* deformer = NodeCast<XDeformer>(Make(130));
    XBase* old = Make(28);
    XBase* first = Make(28);
    XBase* second = Make(166);
    // One geometry is affected beforehand, so that a setter that appends instead of replacing
    // would show up as a third entry.
    ASSERT_TRUE(deformer->AddAffected(old));
    const XPropertyAccessor& accessor = deformer->GetPropertyAccessor();
    // Unsuitable entries are dropped without failing the call: of the four given, the null and the
    // type 86 node go, and the two geometries stay in their order.
    EXPECT_TRUE(accessor.SetProperty(deformer, 1, ArrayOf<XBase*>({first, nullptr, Make(86), second})));
    // Filled with three stale entries where two are expected, so the read must shrink the array
    // and not just overwrite its start.
    XArray<XBase*> out = ArrayOf<XBase*>({old, old, old});
    EXPECT_TRUE(accessor.GetProperty(deformer, 1, out));
    EXPECT_EQ(std::vector<XBase*>({first, second}), VectorOf(out));
}

TEST_F(DeformerAccessors, BlendWeightsGoElementWiseAfterTheCountCheck) {
    XBase* targets[] = {Make(28), Make(28), Make(28), Make(28)};
    XBlendShape* blend = BlendShapeOf({targets[0], targets[1], targets[2], targets[3]});
    const XPropertyAccessor& accessor = blend->GetPropertyAccessor();
    EXPECT_TRUE(accessor.SetProperty(blend, 3, ArrayOf<float>({0.1f, 0.2f, 0.3f, 0.4f})));
    EXPECT_EQ(0.3f, blend->GetWeight(2));
    // Three values for four targets are refused before any is written; a partial write would have
    // turned weight 2 from 0.3 into 1.
    EXPECT_FALSE(accessor.SetProperty(blend, 3, ArrayOf<float>({1, 1, 1})));
    EXPECT_EQ(0.3f, blend->GetWeight(2));

    XArray<float> out;
    // Ten entries of 9 go in and exactly four weights must come out, which proves that the getter
    // sizes the array itself.
    out.Resize(10, 9.0f);
    EXPECT_TRUE(accessor.GetProperty(blend, 3, out));
    EXPECT_EQ(std::vector<float>({0.1f, 0.2f, 0.3f, 0.4f}), VectorOf(out));
    XArray<float> wrapped;
    // This call returns no answer, so the size of the array is the evidence that the row was
    // served.
    blend->GetFloatArrayProperty(3, wrapped);
    EXPECT_EQ(4u, wrapped.Size());

    // The targets are read by resizing; setting them changes nothing.
    XArray<XBase*> list = ArrayOf<XBase*>({targets[0]});
    // The list holds one node: a set that took effect would cut the count from 4 to 1. The same
    // list is then read into and has to grow back to four.
    EXPECT_TRUE(accessor.SetProperty(blend, 4, list));
    EXPECT_EQ(4u, blend->GetNumTargets());
    EXPECT_TRUE(accessor.GetProperty(blend, 4, list));
    EXPECT_EQ(std::vector<XBase*>(std::begin(targets), std::end(targets)), VectorOf(list));
}

TEST_F(DeformerAccessors, SkinClusterTakesGeometryAndBonesOnly) {
    auto* skin = NodeCast<XSkinCluster>(Make(119));
    const XPropertyAccessor& accessor = skin->GetPropertyAccessor();
    XBase* mesh = Make(28);
    XBase* bone = Make(86);
    XBase* joint = Make(87);

    EXPECT_FALSE(accessor.SetProperty(skin, 4, bone));
    // The cast gives the null the type of a node pointer, so the node overload is the one that
    // must refuse it.
    EXPECT_FALSE(accessor.SetProperty(skin, 4, static_cast<XBase*>(nullptr)));
    EXPECT_TRUE(accessor.SetProperty(skin, 4, mesh));
    XBase* affected = nullptr;
    EXPECT_TRUE(accessor.GetProperty(skin, 4, affected));
    EXPECT_EQ(mesh, affected);
    // The class warns about a geometry already affected; the setter still answers true.
    EXPECT_TRUE(accessor.SetProperty(skin, 4, mesh));

    // The mesh and the null are filtered out and the call still succeeds, leaving joint and bone
    // in the order given.
    EXPECT_TRUE(accessor.SetProperty(skin, 3, ArrayOf<XBase*>({mesh, joint, nullptr, bone})));
    XArray<XBase*> influences = ArrayOf<XBase*>({mesh});
    EXPECT_TRUE(accessor.GetProperty(skin, 3, influences));
    EXPECT_EQ(std::vector<XBase*>({joint, bone}), VectorOf(influences));
    XArray<XBase*> list;
    // The skin cluster holds a single geometry, reached by row 4, so the affected list at id 1 is
    // refused for reading and for writing.
    EXPECT_FALSE(accessor.GetProperty(skin, 1, list));
    EXPECT_FALSE(accessor.SetProperty(skin, 1, ArrayOf<XBase*>({mesh})));
}

TEST_F(DeformerAccessors, SkinPointRowsAnswerTrueAndTouchNothing) {
    auto* skin = NodeCast<XSkinCluster>(Make(119));
    const XPropertyAccessor& accessor = skin->GetPropertyAccessor();
    for (int32_t id : {5, 7}) {
        SCOPED_TRACE(id);
        // The arrays are made anew for each id and hold known values. Since the getters answer
        // true without touching them, 1.5 and 7 must still be there afterwards.
        XArray<float> floats = ArrayOf<float>({1.5f});
        XArray<int32_t> ints = ArrayOf<int32_t>({7});
        EXPECT_TRUE(accessor.SetProperty(skin, id, floats));
        EXPECT_TRUE(accessor.SetProperty(skin, id, ints));
        EXPECT_TRUE(accessor.GetProperty(skin, id, floats));
        EXPECT_TRUE(accessor.GetProperty(skin, id, ints));
        EXPECT_EQ(std::vector<float>({1.5f}), VectorOf(floats));
        EXPECT_EQ(std::vector<int32_t>({7}), VectorOf(ints));
    }
    // The weights live in the points' pairs: no typed operation reaches them.
    ExpectNoTypedAccess(accessor, skin, 6);
}

TEST_F(DeformerAccessors, WireArraysMustHoldOneValuePerWire) {
    XWireDeformer* wire = WireDeformerWith(2);
    const XPropertyAccessor& accessor = wire->GetPropertyAccessor();
    const struct Case {
        int32_t id;
        const char* message;
    } cases[] = {
        {3,
         "cannot set the wireDeformer1.wireScale attr because the array provided does not match the number of wires"},
        {4, "cannot set the wireDeformer1.wireDropoffDistanc attr because the array provided does not match the number "
            "of wires"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Clears what creating the wires or the previous case logged, so the message found below
        // comes from this set.
        log.messages.clear();
        EXPECT_FALSE(accessor.SetProperty(wire, c.id, ArrayOf<float>({2, 3, 4})));
        EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
        // After the refused set of three, the read gives {1, 1}: the starting value for each of
        // the two wires, with the length taken from the wires and not from the single 9 passed in.
        XArray<float> out = ArrayOf<float>({9});
        EXPECT_TRUE(accessor.GetProperty(wire, c.id, out));
        EXPECT_EQ(std::vector<float>({1, 1}), VectorOf(out));

        EXPECT_TRUE(accessor.SetProperty(wire, c.id, ArrayOf<float>({2, 3})));
        XArray<float> wrapped;
        wire->GetFloatArrayProperty(static_cast<uint32_t>(c.id), wrapped);
        EXPECT_EQ(std::vector<float>({2, 3}), VectorOf(wrapped));
    }
}

TEST_F(DeformerAccessors, WireListsKeepTheOtherSideWhenTheLengthsAgree) {
    XWireDeformer* wire = WireDeformerWith(2);
    const XPropertyAccessor& accessor = wire->GetPropertyAccessor();
    XArray<XBase*> bases;
    // The bases are noted before the curves change, as they are what row 9 must still return.
    wire->GetBaseWires(bases);
    const XArray<XBase*> two = ArrayOf<XBase*>({Make(34), Make(34)});
    EXPECT_TRUE(accessor.SetProperty(wire, 7, two));
    XArray<XBase*> out;
    EXPECT_TRUE(accessor.GetProperty(wire, 7, out));
    EXPECT_EQ(VectorOf(two), VectorOf(out));
    EXPECT_TRUE(accessor.GetProperty(wire, 9, out));
    EXPECT_EQ(VectorOf(bases), VectorOf(out));

    const XArray<XBase*> three = ArrayOf<XBase*>({Make(34), Make(34), Make(34)});
    // Three curves cannot pair with two bases, so the given list becomes both sides: rows 7 and 9
    // then return the same three nodes. This keeps the lists equal in length.
    EXPECT_TRUE(accessor.SetProperty(wire, 7, three));
    EXPECT_TRUE(accessor.GetProperty(wire, 7, out));
    EXPECT_EQ(VectorOf(three), VectorOf(out));
    EXPECT_TRUE(accessor.GetProperty(wire, 9, out));
    EXPECT_EQ(VectorOf(three), VectorOf(out));
}

TEST_F(DeformerAccessors, ClusterArraysAndReferencesGoThroughTheClass) {
    for (int typeId : {117, 121}) {
        SCOPED_TRACE(typeId);
        XBase* cluster = Make(typeId);
        const XPropertyAccessor& accessor = cluster->GetPropertyAccessor();
        // No count is set up first: unlike the blend shape's weights, these take their length from
        // the array given.
        EXPECT_TRUE(accessor.SetProperty(cluster, 3, ArrayOf<float>({0.5f, 1})));
        XArray<float> weights;
        cluster->GetFloatArrayProperty(3, weights);
        EXPECT_EQ(std::vector<float>({0.5f, 1}), VectorOf(weights));
        // The influence answers what the class answers: a mesh is refused.
        EXPECT_FALSE(accessor.SetProperty(cluster, 5, Make(28)));
        EXPECT_TRUE(accessor.SetProperty(cluster, 5, Make(87)));
        // The indices are no float array.
        XArray<float> untouched = ArrayOf<float>({3});
        // With no return value to check, the 3 put in beforehand is what shows that an id of
        // another type leaves the array alone.
        cluster->GetFloatArrayProperty(4, untouched);
        EXPECT_EQ(std::vector<float>({3}), VectorOf(untouched));
    }
    XBase* ffd = Make(118);
    EXPECT_FALSE(ffd->GetPropertyAccessor().SetProperty(ffd, 4, Make(48)));
    XBase* bend = Make(123);
    EXPECT_FALSE(bend->GetPropertyAccessor().SetProperty(bend, 3, Make(28)));
}

// A take's pose of the weights is sized by the blend shape through the float
// array it serves: one labelled line per target in text.
TEST_F(DeformerAccessors, BlendWeightsSizeATakesPose) {
    // The take says one element per sample, yet its pose has two lines, [0] and [1]. The second
    // can only come from the two targets, smile and frown, of node 11.
    const std::string chunks =
        "BLEND_SHAPE blend\n{\n\tid 11\n\taffected 0 \n\tenvelope_weight 1\n\tnum_shapes 2\n"
        "\tsmile 0 0.5\n\t\tpoints 0\n\tfrown 0 0.25\n\t\tpoints 0\n}\n"
        "ANIMATION_TAKE t\n{\n\tid 9\n\tstart_time 0\n\tend_time 1\n\tfps 24\n\tcurrent_time 0\n"
        "\tnum_animated_nodes 1\n\tnum_event_tracks 0\n"
        "\tANIM_NODE 11\n\t{\n\t\tnum_animated_attrs 1\n\t\tnum_animated_attrs_user 0\n"
        "\t\tATTR weights\n\t\t{\n\t\t\tnum_streams 1\n\t\t\telements_per_sample 1\n"
        "\t\t\tPOSE_KEY\n\t\t\t{\n\t\t\t\t[0] 0.75\n\t\t\t\t[1] 1\n\t\t\t}\n\t\t}\n\t}\n}\n";
    XModel loaded, back;
    ASSERT_EQ(0, VRQTest::ReadText(loaded, VRQTest::kHeader + chunks)) << log.All();
    // Text must come back character for character, so a pose written with too few or too many
    // lines fails here.
    EXPECT_EQ(chunks, VRQTest::ChunksOf(loaded));
    // The binary pose holds the first float only; the text is sized by the weights again.
    ASSERT_EQ(0, VRQTest::BinaryRoundTrip(loaded, TempPath("weights.vrq"), back)) << log.All();
    // Of the pose 0.75 and 1, the second value returns as 0 while its line remains. The closing
    // brace in the searched text rules out a third line.
    EXPECT_NE(std::string::npos, VRQTest::ChunksOf(back).find("\t\t\t\t[0] 0.75\n\t\t\t\t[1] 0\n\t\t\t}"));
}

TEST_F(DeformerAccessors, OtherNodesAndIdsOutsideTheTablesReachNothing) {
    // One mesh, made outside the loop, serves as the node of another class for every deformer
    // kind.
    XBase* mesh = Make(28);
    for (int typeId : {116, 117, 118, 119, 120, 121, 123, 124, 125, 126, 127, 128, 129, 130, 131}) {
        SCOPED_TRACE(typeId);
        VRQTest::ExpectNothingBeyondTheClass(Make(typeId), mesh, 1, 3);
    }
}

} // namespace
