// The animated-node record on its own: binders, rebinders, samplers and appenders.
#include "AnimationFixture.h"

#include <MFnDependencyNode.h>

namespace {

using VRQ::AnimatedNode;
using VRQ::kValueBool;
using VRQ::kValueColour;
using VRQ::kValueDouble;
using VRQ::kValueDoubleArray;
using VRQ::kValueRotation;
using VRQ::kValueVector;
using VRQ::kValueVectorArray;
// Prints as 3 in the expected lines below, while kCurveStream alone prints as 2.
constexpr VRQ::AnimStreamFlags kBoth = VRQ::kSampledKeys | VRQ::kCurveStream;

// These tests build a record straight from a node and bind rows by hand, so neither the registry
// nor a binding table decides what it holds.
class AnimatedNodeTest : public ExportTest {
protected:
    // The text the host gives for looking up a missing attribute on the node.
    std::string MissingAttributeText(const std::string& node, const std::string& attribute) {
        // Makes a lookup fail on purpose and reads the host's text from the status, so the
        // expected message is not hard-coded. The check below reports the case where the attribute
        // does exist and there is no failure text to compare with.
        MStatus status;
        MFnDependencyNode(Node(node)).findPlug(MString(attribute), &status);
        EXPECT_FALSE(status);
        return status.errorString().str();
    }
};

TEST_F(AnimatedNodeTest, ADoubleWithoutAHostAttributeCollectsOnlyAppendedValues) {
    mel("createNode camera -n cam");
    AnimatedNode record(Node("cam"));
    // A double accepts an attribute name the node lacks: the bind succeeds, no error is shown and
    // the track exists with a null plug.
    EXPECT_TRUE(record.AddBinding(kValueDouble, "aspect", "none", kBoth));
    EXPECT_TRUE(Errors().empty());
    ASSERT_EQ(record.Doubles().count("aspect"), 1u);
    EXPECT_TRUE(record.Doubles().at("aspect").plug.isNull());
    // With no plug to read, sampling returns false and adds nothing, so the list below holds 1.5
    // alone.
    EXPECT_FALSE(record.SampleDouble("aspect"));
    EXPECT_TRUE(record.AppendDouble("aspect", 1.5));
    EXPECT_EQ(record.Doubles().at("aspect").samples, std::vector<double>{1.5});
}

TEST_F(AnimatedNodeTest, AFailedBinderShowsTheHostsTextAndLeavesTheBindingWithoutATrack) {
    mel("createNode transform -n grp");
    const std::string hostText = MissingAttributeText("grp", "noSuchFlag");
    // Emptied after the lookup above, so that the messages counted below come from the binders
    // alone.
    vrqhost::clearMessages();
    AnimatedNode record(Node("grp"));
    for (VRQ::AnimValueKind kind : {kValueBool, kValueColour, kValueVector, kValueRotation, kValueDoubleArray, kValueVectorArray})
        record.AddBinding(kind, "flag", "noSuchFlag", kBoth);
    // One message per kind in the loop. kValueDouble is not among them because that kind takes an
    // absent attribute without an error.
    EXPECT_EQ(Errors(), std::vector<std::string>(6, hostText));
    // A failed binder still leaves its entry in the binding list. It is the track that is absent,
    // so the appenders below return false.
    EXPECT_EQ(record.Bindings().size(), 6u);
    for (const std::string& line : DescribeBindings(record)) EXPECT_NE(line.find("no track"), std::string::npos) << line;
    EXPECT_FALSE(record.AppendBool("flag", true));
    EXPECT_FALSE(record.AppendVector("flag", MVector(1, 2, 3)));
    EXPECT_FALSE(record.SetArrayElement("flag", 0, 1.0));
}

TEST_F(AnimatedNodeTest, ValuesOfferedUnderAnotherKindAreDropped) {
    mel("createNode transform -n grp");
    AnimatedNode record(Node("grp"));
    // Tracks are kept in one map per value kind, so "tx" is found only among the doubles and calls
    // for other kinds find nothing under that name.
    record.AddBinding(kValueDouble, "tx", "translateX", kBoth);
    EXPECT_FALSE(record.AppendBool("tx", true));
    EXPECT_FALSE(record.AppendVector("tx", MVector()));
    EXPECT_FALSE(record.SampleVector("tx"));
    EXPECT_FALSE(record.SampleArray("tx"));
    EXPECT_TRUE(record.Bools().empty());
    EXPECT_TRUE(record.Doubles().at("tx").samples.empty());
    EXPECT_FALSE(record.AppendDouble("unbound", 1.0));
}

TEST_F(AnimatedNodeTest, ACompoundWithoutThreeChildrenBindsNullPlugs) {
    mel("createNode place2dTexture -n p2d");
    AnimatedNode record(Node("p2d"));
    // repeatUV has two children, not three. The binder then takes neither: all three plugs stay
    // null, while the x, y and z labels are still filled in.
    record.AddBinding(kValueVector, "repeat", "repeatUV", kBoth);
    EXPECT_TRUE(Errors().empty());
    const auto& track = record.Vectors().at("repeat");
    for (const MPlug& plug : track.plugs) EXPECT_TRUE(plug.isNull());
    EXPECT_EQ(track.paths, (std::array<std::string, 3>{"x", "y", "z"}));
    // Null plugs give no sample, yet the track exists, so a vector handed in directly is kept.
    EXPECT_FALSE(record.SampleVector("repeat"));
    EXPECT_TRUE(record.AppendVector("repeat", MVector(1, 2, 3)));
    EXPECT_EQ(record.Vectors().at("repeat").samples.size(), 1u);
}

TEST_F(AnimatedNodeTest, DoubleArraysAreNamedByIndexAndGrowWhenSet) {
    mel("createNode blendShape -n empty; createNode blendShape -n bs;"
        "setAttr bs.weight[0] 0.25; setAttr bs.weight[1] 0.5; setAttr bs.weight[2] 1;");
    AnimatedNode none(Node("empty"));
    none.AddBinding(kValueDoubleArray, "weights", "weight", kBoth);
    EXPECT_TRUE(none.DoubleArrays().at("weights").elements.empty());
    // An array without elements samples successfully, as there is no plug to fail on.
    EXPECT_TRUE(none.SampleArray("weights"));
    // Setting index 3 in an empty array grows it to 3 + 1 = 4 elements. Those at 0 to 2 are
    // blanks, and the value goes to element 3.
    EXPECT_TRUE(none.SetArrayElement("weights", 3, 0.75));
    const auto& grown = none.DoubleArrays().at("weights").elements;
    ASSERT_EQ(grown.size(), 4u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_TRUE(grown[i].name.empty());
        EXPECT_TRUE(grown[i].plug.isNull());
        EXPECT_TRUE(grown[i].samples.empty());
    }
    EXPECT_EQ(grown[3].samples, std::vector<double>{0.75});

    AnimatedNode record(Node("bs"));
    record.AddBinding(kValueDoubleArray, "weights", "weight", kBoth);
    EXPECT_EQ(DescribeBindings(record), std::vector<std::string>{"5 weights 3 {[0]=weight[0] [1]=weight[1] [2]=weight[2]}"});
    EXPECT_TRUE(record.SampleArray("weights"));
    // Refers to the element list, not to one element, so it can still be read after
    // SetArrayElement makes the list longer.
    const auto& elements = record.DoubleArrays().at("weights").elements;
    EXPECT_EQ(elements[2].samples, std::vector<double>{1.0});
    // A grown element without a plug stops the next frame there: the ones before it get
    // their sample, it and the ones after do not.
    record.SetArrayElement("weights", 4, 9.0);
    // The array now has five elements, 0 to 2 with plugs and 3 blank. Sampling gives 0, 1 and 2 a
    // second value, then stops at 3, so element 4 keeps just the 9.0 that was set.
    EXPECT_FALSE(record.SampleArray("weights"));
    EXPECT_EQ(elements[2].samples.size(), 2u);
    EXPECT_TRUE(elements[3].samples.empty());
    EXPECT_EQ(elements[4].samples, std::vector<double>{9.0});
}

TEST_F(AnimatedNodeTest, VectorArrayElementsCarryTheirLogicalIndexWhateverItsSize) {
    // Keying two distant elements makes a sparse array: they take positions 0 and 1 in the track,
    // far from their logical indices 7 and 123456789.
    mel("createNode mesh -n meshShape; setKeyframe -t 1 -v 1 meshShape.pnts[7].pntx;"
        "setKeyframe -t 1 -v 2 meshShape.pnts[123456789].pntz;");
    AnimatedNode record(Node("meshShape"));
    record.AddBinding(kValueVectorArray, "points", "pnts", kBoth);
    const auto& elements = record.VectorArrays().at("points").elements;
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].paths, (std::array<std::string, 3>{"[7].x", "[7].y", "[7].z"}));
    EXPECT_EQ(elements[1].paths[2], "[123456789].z");
    EXPECT_EQ(PlugText(elements[1].plugs[2]), "pnts[123456789].pntz");
    EXPECT_TRUE(record.SampleVectorArray("points"));
    // Each curve has a single key and holds that value at every time, so no frame is set before
    // sampling.
    EXPECT_EQ(elements[0].samples.at(0).x, 1.0);
    EXPECT_EQ(elements[1].samples.at(0).z, 2.0);
}

TEST_F(AnimatedNodeTest, RotationsAreStoredAtUnitLength) {
    mel("createNode transform -n grp");
    AnimatedNode record(Node("grp"));
    record.AddBinding(kValueRotation, "rotation", "rotate", kBoth);
    EXPECT_EQ(record.Rotations().at("rotation").paths, (std::array<std::string, 3>{"x", "y", "z"}));
    // The length of (0, 0, 0, 2) is 2, and dividing by it gives (0, 0, 0, 1). These values are
    // exact in floating point, so plain equality will do.
    EXPECT_TRUE(record.AppendRotation("rotation", MQuaternion(0, 0, 0, 2)));
    const MQuaternion stored = record.Rotations().at("rotation").samples.at(0);
    EXPECT_EQ(stored.x, 0.0);
    EXPECT_EQ(stored.y, 0.0);
    EXPECT_EQ(stored.z, 0.0);
    EXPECT_EQ(stored.w, 1.0);
}

TEST_F(AnimatedNodeTest, ColoursReadTheirThreeChildrenWithOpaqueAlpha) {
    mel("createNode lambert -n mat; setAttr mat.color 0.25 0.5 0.75");
    AnimatedNode record(Node("mat"));
    record.AddBinding(kValueColour, "diffuse", "color", kBoth);
    EXPECT_EQ(record.Colours().at("diffuse").paths, (std::array<std::string, 3>{"r", "g", "b"}));
    EXPECT_TRUE(record.SampleColour("diffuse"));
    // The alpha of 1 comes from no plug, since the track has just three. The other components are
    // exact binary fractions and need no tolerance.
    EXPECT_EQ(record.Colours().at("diffuse").samples, std::vector<MColor>{MColor(0.25f, 0.5f, 0.75f, 1.0f)});
}

TEST_F(AnimatedNodeTest, ASecondBindingOfANameIsListedButTheFirstTrackStays) {
    mel("createNode transform -n grp");
    AnimatedNode record(Node("grp"));
    record.AddBinding(kValueDouble, "x", "translateX", kBoth);
    record.AddBinding(kValueDouble, "x", "translateY", VRQ::kCurveStream);
    // Both lines print translateX because the track is looked up by kind and name, and the second
    // bind did not replace it. The flags differ since they belong to the binding, not to the
    // track.
    EXPECT_EQ(DescribeBindings(record), (std::vector<std::string>{"1 x 3 translateX", "1 x 2 translateX"}));
    EXPECT_EQ(record.Doubles().size(), 1u);
}

TEST_F(AnimatedNodeTest, RebindingReplacesPlugsOnlyWhereTheTrackHasThem) {
    mel("createNode transform -n grp; createNode blendShape -n bs; setAttr bs.weight[0] 1; setAttr bs.weight[1] 1;");
    AnimatedNode record(Node("grp"));
    record.AddBinding(kValueVector, "t", "translate", kBoth);
    const MPlug sx = MFnDependencyNode(Node("grp")).findPlug("scaleX");
    const MPlug sy = MFnDependencyNode(Node("grp")).findPlug("scaleY");
    const MPlug sz = MFnDependencyNode(Node("grp")).findPlug("scaleZ");
    // Swaps the three plugs and leaves the labels alone. The next call names a track that was
    // never bound and must not create one.
    record.RebindVectorPlugs("t", sx, sy, sz);
    record.RebindVectorPlugs("unbound", sx, sy, sz);
    EXPECT_EQ(DescribeBindings(record), std::vector<std::string>{"3 t 3 x=scaleX y=scaleY z=scaleZ"});

    AnimatedNode weights(Node("bs"));
    weights.AddBinding(kValueDoubleArray, "weights", "weight", kBoth);
    weights.RebindArrayElement("weights", 1, sx);
    // An index at or past the element count changes nothing, however large.
    for (unsigned index : {2u, 3u, 4294967295u}) weights.RebindArrayElement("weights", index, sy);
    // Element 1 keeps its name and changes only its plug. The largest index in the loop matters
    // because adding 1 to it wraps to 0, which would slip past a bound check written that way.
    EXPECT_EQ(DescribeBindings(weights), std::vector<std::string>{"5 weights 3 {[0]=weight[0] [1]=scaleX}"});
}

TEST_F(AnimatedNodeTest, CopiesAreIndependent) {
    mel("createNode transform -n grp; setAttr grp.translateX 4");
    AnimatedNode source(Node("grp"));
    source.AddBinding(kValueDouble, "tx", "translateX", kBoth);
    // Copied before any sampling, so a value that turns up in the source later can only have come
    // through shared storage.
    AnimatedNode copy = source;
    EXPECT_TRUE(copy.SampleDouble("tx"));
    copy.AddBinding(kValueDouble, "ty", "translateY", kBoth);
    EXPECT_TRUE(source.Doubles().at("tx").samples.empty());
    EXPECT_EQ(source.Bindings().size(), 1u);
    EXPECT_EQ(copy.Doubles().at("tx").samples, std::vector<double>{4.0});
    EXPECT_EQ(copy.GetNode(), source.GetNode());

    // A record that has bound nothing copies as empty; what the copy binds stays its own.
    AnimatedNode bare(Node("grp"));
    AnimatedNode grown = bare;
    grown.AddBinding(kValueDouble, "tx", "translateX", kBoth);
    EXPECT_TRUE(bare.Doubles().empty());
    EXPECT_TRUE(bare.Bindings().empty());
    EXPECT_EQ(grown.Doubles().size(), 1u);
    // Assignment has to separate the two records as construction does: sampling bare afterwards
    // must add nothing to grown.
    bare = grown;
    EXPECT_TRUE(bare.SampleDouble("tx"));
    EXPECT_TRUE(grown.Doubles().at("tx").samples.empty());
}

} // namespace
