// Attributes and plugs: values, children, sparse arrays, dynamic attributes, connections
// and what evaluation makes of them.
#include <cmath>

#include "HostFixture.h"
#include "MAnimControl.h"
#include "MFnAttribute.h"
#include "MFnGeometryFilter.h"
#include "MDagPathArray.h"
#include "MIntArray.h"
#include "MItDependencyGraph.h"
#include "MItGeometry.h"
#include "MPlugArray.h"

namespace {

// The node is called "t", which is also the short name of translate, so the same text serves as
// the node in setup and as an attribute in the lookup. Whichever spelling finds the plug, name()
// answers with the long attribute name and partialName() with the short one.
TEST_F(HostTest, PlugsFoundByLongShortAndChildNames) {
    mel("createNode transform -n t");
    MFnDependencyNode fn(node("t"));
    struct Case {
        const char* name;
        // The full name() result, with node name and dot. For a child reached through its parent,
        // as in "translate.translateY", the parent is dropped from it: "t.translateY".
        const char* longName;
        const char* partial;
    } cases[] = {{"translate", "t.translate", "t"}, {"t", "t.translate", "t"}, {"tx", "t.translateX", "tx"},
                 {"translate.translateY", "t.translateY", "ty"}, {"rotateOrder", "t.rotateOrder", "ro"}};
    for (auto& c : cases) {
        MStatus s;
        MPlug p = fn.findPlug(c.name, &s);
        ASSERT_TRUE(s) << c.name;
        EXPECT_STREQ(p.name().asChar(), (std::string(c.longName).substr(0, 2) + std::string(c.longName).substr(2)).c_str());
        EXPECT_STREQ(p.partialName().asChar(), c.partial) << c.name;
    }
    MStatus s;
    fn.findPlug("noSuchAttr", &s);
    EXPECT_FALSE(s);
    fn.findPlug("translate[0]", &s);
    EXPECT_FALSE(s) << "translate is not an array";
}

// A number is converted to the attribute's own kind when written, so what is read back can differ
// from what was set. Kinds that hold no single number refuse the write instead.
TEST_F(HostTest, NumericValuesFollowTheAttributeKind) {
    mel("createNode transform -n t; createNode lambert -n l;");
    MPlug vis = plug("t", "visibility"), ro = plug("t", "rotateOrder"), diffuse = plug("l", "diffuse");
    EXPECT_TRUE(vis.asBool());
    ASSERT_TRUE(vis.setValue(0.25));
    EXPECT_EQ(vis.asDouble(), 1.0) << "a bool stores any non-zero value as 1";
    ASSERT_TRUE(vis.setValue(2));
    EXPECT_EQ(vis.asInt(), 1);
    // The fraction is cut off, not rounded: 3.9 is stored as 3, where rounding would give 4.
    ASSERT_TRUE(ro.setValue(3.9));
    EXPECT_EQ(ro.asInt(), 3);
    ASSERT_TRUE(diffuse.setValue(0.1));
    // diffuse keeps single precision, so the value read is 0.1f widened to double. Comparing with
    // the double 0.1 would fail here.
    EXPECT_EQ(diffuse.asDouble(), static_cast<double>(0.1f));
    MString text;
    EXPECT_FALSE(vis.getValue(text)) << "numbers are not text";
    EXPECT_FALSE(plug("t", "message").setValue(1.0)) << "a message attribute holds no value";
    EXPECT_FALSE(plug("t", "translate").setValue(1.0)) << "a compound takes no single value";
}

// MEL commands speak the user interface units while plugs hold radians and centimetres. Values are
// set through one side and read through the other, so a missing or doubled conversion shows up.
TEST_F(HostTest, CompoundChildrenAndUnitConversionFromMel) {
    mel("createNode transform -n t; setAttr t.rotate 90 0 180; setAttr t.translate 1 2 3;");
    MPlug r = plug("t", "rotate");
    ASSERT_EQ(r.numChildren(), 3u);
    EXPECT_NEAR(r.child(0).asDouble(), M_PI / 2, 1e-12) << "angles are held in radians";
    EXPECT_NEAR(r.child(2).asDouble(), M_PI, 1e-12);
    EXPECT_EQ(melNumber("getAttr t.rotateX"), 90.0) << "getAttr shows UI units";
    EXPECT_EQ(plug("t", "ty").asDouble(), 2.0);
    EXPECT_EQ(plug("t", "translate").child(1).parent(), plug("t", "translate"));
    EXPECT_EQ(melStrings("getAttr t.translate"), (std::vector<std::string>{"1", "2", "3"}));
    // The new unit applies to the command that follows: 2 is read as metres and reaches the plug
    // as 200 centimetres.
    mel("currentUnit -l m; setAttr t.tx 2;");
    EXPECT_EQ(plug("t", "tx").asDouble(), 200.0) << "plugs hold centimetres";
}

TEST_F(HostTest, SparseArraysCountExistingElementsInLogicalOrder) {
    // The elements are made out of order on purpose: 7 first, then 2. Element 4 is never set and
    // exists because its child cpx is connected.
    mel("createNode mesh -n m; setAttr m.cp[7] 1 2 3; setAttr m.cp[2] 4 5 6; createNode transform -n t;"
        "connectAttr t.tx m.cp[4].cpx;");
    MPlug cp = plug("m", "controlPoints");
    ASSERT_TRUE(cp.isArray());
    EXPECT_EQ(cp.numElements(), 3u);
    MIntArray idx;
    cp.getExistingArrayAttributeIndices(idx);
    ASSERT_EQ(idx.length(), 3u);
    EXPECT_EQ(idx[0], 2);
    EXPECT_EQ(idx[1], 4);
    EXPECT_EQ(idx[2], 7);
    // Physical indices run over the existing elements in ascending logical order, so 0, 1 and 2
    // stand for logical 2, 4 and 7.
    EXPECT_EQ(cp.elementByPhysicalIndex(2).logicalIndex(), 7u);
    // Physical 0 is logical 2, which was set to 4 5 6, so its child 1 holds 5.
    EXPECT_EQ(cp.elementByPhysicalIndex(0).child(1).asDouble(), 5.0);
    MStatus s;
    // With three elements the last physical index is 2, so 3 is the first one out of range and
    // must fail through the status.
    cp.elementByPhysicalIndex(3, &s);
    EXPECT_FALSE(s);
    // A connection to a child is enough for its element to count as connected: element 4 is fed
    // through cpx, not as a whole.
    EXPECT_EQ(cp.numConnectedElements(), 1u);
    EXPECT_EQ(cp.elementByLogicalIndex(100).child(0).asDouble(), 0.0) << "missing elements read their default";
    // This check has to come after the read of element 100, since it proves that the read left the
    // array at three elements.
    EXPECT_EQ(cp.numElements(), 3u) << "reading does not create elements";
}

TEST_F(HostTest, DynamicAttributesAreListedAfterStaticOnes) {
    // The compound is declared with its number of children first, and the child then names it with
    // -p. The colour gets its children without separate addAttr calls, as the tintG check below
    // relies on.
    mel("createNode transform -n t;"
        "addAttr -ln weight -sn wt -at double -dv 0.25 t;"
        "addAttr -ln label -dt \"string\" t;"
        "addAttr -ln tint -at float3 -uac t;"
        "addAttr -ln group -at compound -nc 1 t; addAttr -ln member -at long -p group t;"
        "addAttr -ln targets -at message -m t;");
    MFnDependencyNode fn(node("t"));
    unsigned count = fn.attributeCount();
    std::vector<std::string> dynamic;
    for (unsigned i = 0; i < count; ++i) {
        MFnAttribute a(fn.attribute(i));
        if (a.isDynamic()) dynamic.push_back(a.name().asChar());
    }
    // Children do not appear among the dynamic attributes found by index: member and the parts of
    // tint are absent, and the rest stand in the order they were added.
    EXPECT_EQ(dynamic, (std::vector<std::string>{"weight", "label", "tint", "group", "targets"}));
    EXPECT_EQ(plug("t", "wt").asDouble(), 0.25);
    mel("setAttr -type \"string\" t.label \"hello world\"; setAttr t.tint 1 0.5 0; setAttr t.member 7;");
    EXPECT_STREQ(plug("t", "label").asString().asChar(), "hello world");
    EXPECT_TRUE(MFnAttribute(plug("t", "tint").attribute()).isUsedAsColor());
    // The last argument asks for long names. The colour's children take the attribute's name plus
    // a channel letter, so child 1 is tintG.
    EXPECT_STREQ(plug("t", "tint").child(1).partialName(false, false, false, false, false, true).asChar(), "tintG");
    EXPECT_EQ(plug("t", "group.member").asInt(), 7);
    EXPECT_TRUE(MFnAttribute(plug("t", "targets").attribute()).isArray());
    EXPECT_FALSE(MGlobal::executeCommand("addAttr -ln weight -at double t")) << "names are unique per node";
    // tx is the short name of translateX, so a new long name is checked against existing short
    // names and against children, not just against top-level long names.
    EXPECT_FALSE(MGlobal::executeCommand("addAttr -ln tx -at double t")) << "clashes with a static child";
    EXPECT_FALSE(MGlobal::executeCommand("addAttr -ln odd -at nonsense t"));
}

// A node holds a slot only for a plug that was written: building and reading a scene makes
// none (its plugs read their defaults), so a scene of many nodes stays small.
TEST_F(HostTest, OnlyWrittenPlugsHoldSlots) {
    // The counter keeps running, so the checks below compare it with the value taken at the start
    // instead of with absolute numbers.
    auto made = [] { return vrqhost::workCounts().slotsMade; };
    const auto fresh = made();
    for (int i = 0; i < 20; ++i) mel("createNode transform -n t" + std::to_string(i) + "; createNode locator -p t" + std::to_string(i) + ";");
    // pair is declared with two children but gets just one here. The second is added after a
    // write, to see what happens to children that already hold slots.
    mel("addAttr -ln weight -at double -dv 0.25 t3; addAttr -ln pair -at compound -nc 2 t3;"
        "addAttr -ln first -at long -p pair t3;");
    EXPECT_EQ(melFloats("getAttr t3.scale"), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(melNumber("getAttr t3.translateX"), 0);
    EXPECT_EQ(plug("t3", "visibility").asDouble(), 1);
    EXPECT_EQ(plug("t3", "weight").asDouble(), 0.25);
    EXPECT_EQ(plug("t3", "first").asInt(), 0);
    EXPECT_EQ(made(), fresh) << "creation and reads make no slot";

    // Setting translate makes four slots, the compound and x, y, z. Setting translateZ then reuses
    // an existing slot and adds none. Setting first makes two, for pair and for first itself.
    mel("setAttr t3.translate 1 2 3; setAttr t3.translateZ 5; setAttr t3.first 7;");
    EXPECT_EQ(made(), fresh + 4 + 2) << "translate and its three children, pair and its one child";
    // Growing the compound replaces its child slots, which adds two to the running count, for
    // first and second. The value 7 written to first must survive this, as checked below.
    mel("addAttr -ln second -at long -dv 4 -p pair t3; setAttr t3.second 9;");
    EXPECT_EQ(made(), fresh + 6 + 2) << "pair's children made again, one more";
    EXPECT_EQ(melFloats("getAttr t3.translate"), (std::vector<double>{1, 2, 5}));
    EXPECT_EQ(melFloats("getAttr t3.scale"), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(plug("t3", "first").asInt(), 7);
    EXPECT_EQ(plug("t3", "second").asInt(), 9);

    mel("duplicate -n copy t3;");
    EXPECT_EQ(melFloats("getAttr copy.translate"), (std::vector<double>{1, 2, 5}));
    // weight was never written on t3, so the copy has no stored value to take over. It has to
    // carry the attribute's default of 0.25.
    EXPECT_EQ(plug("copy", "weight").asDouble(), 0.25);
    EXPECT_EQ(plug("copy", "second").asInt(), 9);
}

// A node's connected plugs are listed by when each was first connected, whether as source or
// destination. a.tx feeds two plugs but appears once, so four connections give three names.
TEST_F(HostTest, ConnectionsAreKeptInCreationOrder) {
    mel("createNode transform -n a; createNode transform -n b; createNode transform -n c;"
        "connectAttr a.tx b.tx; connectAttr c.ty a.ty; connectAttr a.tx c.tz; connectAttr a.message b.drawOverride;");
    MPlugArray plugs;
    ASSERT_TRUE(MFnDependencyNode(node("a")).getConnections(plugs));
    std::vector<std::string> names;
    for (unsigned i = 0; i < plugs.length(); ++i) names.push_back(plugs[i].name().asChar());
    EXPECT_EQ(names, (std::vector<std::string>{"a.translateX", "a.translateY", "a.message"}));
    MPlugArray out;
    // The two flags select the direction: the first asks for the plug's source, the second for its
    // destinations.
    plug("a", "tx").connectedTo(out, false, true);
    ASSERT_EQ(out.length(), 2u);
    EXPECT_STREQ(out[0].name().asChar(), "b.translateX");
    EXPECT_STREQ(out[1].name().asChar(), "c.translateZ");
    EXPECT_FALSE(plug("a", "tx").connectedTo(out, true, false)) << "nothing feeds a.tx";
    EXPECT_TRUE(plug("a", "ty").connectedTo(out, true, false));
    // The array still held a.tx's destinations from the earlier query, so finding c in front shows
    // that a new query replaces old results.
    EXPECT_EQ(out[0].node(), node("c"));
    MPlugArray none;
    EXPECT_FALSE(MFnDependencyNode(node("b")).findPlug("ry").connectedTo(none, true, true));
}

// A plug finds what feeds it, itself or a parent, in one search of its node's inputs: a fed
// child, an unfed sibling and a child of a fed parent each read the value they should, on a
// node with a few inputs and on one with many.
TEST_F(HostTest, APlugFindsWhatFeedsItInOneSearchOfTheInputs) {
    // Three inputs reach dst: two children of translate, with ty left on its own value of 7, and
    // scale as a whole.
    const std::string fewInputs =
        "createNode transform -n src; createNode transform -n dst; setAttr src.translate 1 2 3;"
        "setAttr src.rotate 4 5 6; setAttr dst.ty 7; connectAttr src.tx dst.tx; connectAttr src.tz dst.tz;"
        "connectAttr src.rotate dst.scale;";
    // Eight more inputs bring the total to eleven. raz is left unfed beside its two fed siblings,
    // and none of the additions changes a value in the shared case table, so the same cases fit
    // both scenes.
    const std::string manyInputs = fewInputs +
                                   "connectAttr src.tx dst.rpx; connectAttr src.tx dst.rpy; connectAttr src.tx dst.rpz;"
                                   "connectAttr src.tx dst.spx; connectAttr src.tx dst.spy; connectAttr src.tx dst.spz;"
                                   "connectAttr src.tx dst.rax; connectAttr src.tx dst.ray;";
    // sy has no connection of its own and reads through scale, which src.rotate feeds. Its value
    // is 5 degrees in radians, about 0.0873, because plugs pass on the internal number.
    const struct {
        const char* attr;
        double value;
    } cases[] = {{"tx", 1}, {"ty", 7}, {"tz", 3}, {"sy", 5 * 3.14159265358979323846 / 180}, {"rx", 0}, {"raz", 0}};
    for (const std::string& scene : {fewInputs, manyInputs}) {
        vrqhost::resetScene();
        mel(scene);
        for (const auto& c : cases) {
            // The plug is found before the counter is read, so the difference covers the
            // evaluation alone and not the search by name.
            const MPlug p = plug("dst", c.attr);
            const std::uint64_t before = vrqhost::workCounts().inputLookups;
            EXPECT_NEAR(p.asDouble(), c.value, 1e-12) << c.attr << " after " << scene;
            EXPECT_EQ(vrqhost::workCounts().inputLookups - before, 1u) << c.attr << " after " << scene;
        }
    }
    // The scene of the last pass is still loaded, the one with many inputs, and ray is fed there
    // alone. This check depends on that order of the scenes.
    EXPECT_DOUBLE_EQ(plug("dst", "ray").asDouble(), 1.0);
}

// Each end of a connection lists it: a replaced source leaves both ends' lists, and a
// connection of a node to itself is one connection with two plugs.
TEST_F(HostTest, ReplacedConnectionsLeaveBothEnds) {
    // After the forced connection b.tx is fed by c.tz and no longer by a.tx, which leaves a
    // without any connection. b and c now feed each other, through different attributes.
    mel("createNode transform -n a; createNode transform -n b; createNode transform -n c;"
        "connectAttr a.tx b.tx; connectAttr b.ty c.ty; connectAttr -f c.tz b.tx; connectAttr c.rx c.ry;");
    MPlugArray out;
    EXPECT_FALSE(plug("a", "tx").connectedTo(out, false, true)) << "the replaced source lost its connection";
    MPlugArray plugs;
    EXPECT_FALSE(MFnDependencyNode(node("a")).getConnections(plugs));
    auto walk = [](const MObject& root, MItDependencyGraph::Direction direction) {
        std::vector<std::string> names;
        // kInvalid as the filter lets nodes of any type through. The walk starts with the root
        // itself, so a node without connections still gives one name.
        for (MItDependencyGraph it(root, MFn::kInvalid, direction); !it.isDone(); it.next())
            names.push_back(MFnDependencyNode(it.currentItem()).name().asChar());
        return names;
    };
    // Upstream of b comes c through c.tz, and c is in turn fed by b. The walk must stop there and
    // name each node once.
    EXPECT_EQ(walk(node("b"), MItDependencyGraph::kUpstream), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(walk(node("a"), MItDependencyGraph::kDownstream), (std::vector<std::string>{"a"}));
    EXPECT_EQ(walk(node("b"), MItDependencyGraph::kDownstream), (std::vector<std::string>{"b", "c"}));
    ASSERT_TRUE(MFnDependencyNode(node("c")).getConnections(plugs));
    std::vector<std::string> names;
    for (unsigned i = 0; i < plugs.length(); ++i) names.push_back(plugs[i].name().asChar());
    // The connection of c to itself gives two entries, source before destination. c.translateZ
    // comes second because the forced connection was made after b.ty to c.ty.
    EXPECT_EQ(names, (std::vector<std::string>{"c.translateY", "c.translateZ", "c.rotateX", "c.rotateY"}));
}

// An array destination without an index takes the element after the highest one fed
// directly; connections into an element's children do not count.
TEST_F(HostTest, ConnectingToAnArrayTakesTheElementAfterTheHighestFed) {
    mel("createNode transform -n t; createNode mesh -n m -p t;");
    for (const char* n : {"a", "b", "c", "d", "e", "f", "g"}) mel(std::string("createNode transform -n ") + n);
    // Gives the name of the plug feeding an element, or an empty string when nothing does, so a
    // wrong index shows as a failed comparison and not as an access past the array's end.
    auto sourceOf = [this](const std::string& element) {
        MPlugArray sources;
        plug("m", element).connectedTo(sources, true, false);
        return sources.length() ? std::string(sources[0].name().asChar()) : std::string();
    };
    // a feeds a child of element 2, which does not count, so no element is fed directly and the
    // search starts at 0.
    mel("connectAttr a.tx m.cp[2].cpx; connectAttr b.translate m.cp;");
    EXPECT_EQ(sourceOf("cp[0]"), "b.translate");
    mel("connectAttr c.translate m.cp[5]; connectAttr d.translate m.cp;");
    EXPECT_EQ(sourceOf("cp[6]"), "d.translate");
    // The highest directly fed element is 6, so f goes to 7. If the child connection in element 9
    // counted, it would go to 10.
    mel("connectAttr e.tx m.cp[9].cpy; connectAttr f.translate m.cp;");
    EXPECT_EQ(sourceOf("cp[7]"), "f.translate");
    // Deleting d and f removes the feeds of elements 6 and 7. Element 5, fed by c, is the highest
    // again, so g gets 6.
    mel("delete d f; connectAttr g.translate m.cp;");
    EXPECT_EQ(sourceOf("cp[6]"), "g.translate") << "the elements freed at the top are given again";
    // With an explicit index nothing is searched: -f replaces the source of element 5 and leaves
    // element 6 alone.
    mel("connectAttr -f a.translate m.cp[5]");
    EXPECT_EQ(sourceOf("cp[5]"), "a.translate");
    EXPECT_EQ(sourceOf("cp[6]"), "g.translate");
}

TEST_F(HostTest, ConnectAttrRefusesBadConnections) {
    mel("createNode transform -n a; createNode transform -n b; connectAttr a.tx b.tx;");
    struct Case {
        const char* command;
        const char* message;
    } cases[] = {{"connectAttr a.ty b.tx", "already connected"},
                 {"connectAttr a.tx b.tx", "already connected"},
                 {"connectAttr a.tx a.tx", "itself"},
                 {"connectAttr a.nope b.ty", "No attribute"},
                 {"connectAttr a.tx", "Wrong number of objects"},
                 {"connectAttr nobody.tx b.ty", "No object matches"}};
    for (auto& c : cases) {
        // Old messages are dropped first, so the text found below must come from this command and
        // not from the previous case.
        vrqhost::clearMessages();
        EXPECT_FALSE(MGlobal::executeCommand(c.command)) << c.command;
        EXPECT_NE(lastError().find(c.message), std::string::npos) << c.command << " -> " << lastError();
    }
    // The force flag replaces the old source instead of adding to it: a destination has one source
    // at a time.
    mel("connectAttr -f a.ty b.tx");
    MPlugArray src;
    plug("b", "tx").connectedTo(src, true, false);
    ASSERT_EQ(src.length(), 1u);
    EXPECT_STREQ(src[0].name().asChar(), "a.translateY");
}

// Reading a fed plug goes back along the connections to the written value, here from c.ry through
// b.tx to a.tx. Writing is refused even for a child whose parent is the one connected.
TEST_F(HostTest, ConnectedPlugsReadTheirSourceAndRefuseWrites) {
    mel("createNode transform -n a; createNode transform -n b; createNode transform -n c;"
        "connectAttr a.translate b.translate; connectAttr b.tx c.ry; setAttr a.translate 1 2 3;");
    EXPECT_EQ(plug("b", "ty").asDouble(), 2.0) << "a child follows its parent's connection";
    EXPECT_EQ(plug("c", "ry").asDouble(), 1.0) << "chains evaluate through";
    EXPECT_FALSE(plug("b", "tx").setValue(5.0));
    EXPECT_FALSE(MGlobal::executeCommand("setAttr b.tz 5"));
    EXPECT_NE(lastError().find("destination of a connection"), std::string::npos);
}

// Two plugs that feed each other have no written value to arrive at. The read must still end,
// report success and give the default 0.
TEST_F(HostTest, CyclesEvaluateWithoutHangingOrCrashing) {
    mel("createNode transform -n a; createNode transform -n b; connectAttr a.tx b.tx; connectAttr b.tx a.tx;");
    MStatus s;
    double v = plug("a", "tx").asDouble(MDGContext::fsNormal, &s);
    EXPECT_TRUE(s);
    EXPECT_EQ(v, 0.0);
}

// Frame 6 lies halfway between the keys, hence 5 and 45 degrees. Frames 20 and -5 lie outside them
// and hold the nearest key's value.
TEST_F(HostTest, AnimationCurvesDriveTheirPlugsAtTheCurrentTime) {
    mel("createNode transform -n t;"
        "setKeyframe -at tx -t 1 -v 0 t; setKeyframe -at tx -t 11 -v 10 t;"
        "setKeyframe -at rx -t 1 -v 0 t; setKeyframe -at rx -t 11 -v 90 t;");
    struct Case {
        double frame, tx, rxDegrees;
    } cases[] = {{1, 0, 0}, {6, 5, 45}, {11, 10, 90}, {20, 10, 90}, {-5, 0, 0}};
    for (auto& c : cases) {
        MAnimControl::setCurrentTime(MTime(c.frame, MTime::kFilm));
        EXPECT_NEAR(plug("t", "tx").asDouble(), c.tx, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(plug("t", "rx").asDouble() * 180 / M_PI, c.rxDegrees, 1e-9) << "frame " << c.frame;
    }
    MPlugArray src;
    plug("t", "rx").connectedTo(src, true, false);
    ASSERT_EQ(src.length(), 1u);
    // The type of curve node follows the driven attribute: a rotation gets an angular curve, a
    // translation a distance curve.
    EXPECT_EQ(src[0].node().apiType(), MFn::kAnimCurveTimeToAngular);
    plug("t", "tx").connectedTo(src, true, false);
    EXPECT_EQ(src[0].node().apiType(), MFn::kAnimCurveTimeToDistance);
}

// Unlike a plug fed by an ordinary connection, one driven by a curve accepts a write. The value
// overrides the curve until the time is next set.
TEST_F(HostTest, ValueSetOnACurveDrivenPlugHoldsUntilTheTimeChanges) {
    mel("createNode transform -n t; setKeyframe -at tx -t 1 -v 0 t; setKeyframe -at tx -t 11 -v 10 t; currentTime 6;");
    MPlug tx = plug("t", "tx");
    EXPECT_DOUBLE_EQ(tx.asDouble(), 5.0);
    ASSERT_TRUE(tx.setValue(42.0));
    EXPECT_DOUBLE_EQ(tx.asDouble(), 42.0);
    mel("currentTime 6");
    EXPECT_DOUBLE_EQ(tx.asDouble(), 5.0) << "setting the time, even to the same frame, re-evaluates";
    // The value has to be written again because setting the time above dropped the first one. This
    // time the frame really changes, and the key at 11 gives 10.
    ASSERT_TRUE(tx.setValue(42.0));
    MAnimControl::setCurrentTime(MTime(11.0));
    EXPECT_DOUBLE_EQ(tx.asDouble(), 10.0);
}

TEST_F(HostTest, CurveInterpolationFollowsTangentTypes) {
    // The shape of a segment comes from the out tangent of its first key and the in tangent of its
    // second, so ty names flat on both sides while tx needs just the step on its first key.
    mel("createNode transform -n t;"
        "setKeyframe -at tx -t 0 -v 0 -ott step t; setKeyframe -at tx -t 10 -v 10 t;"
        "setKeyframe -at ty -t 0 -v 0 -ott flat t; setKeyframe -at ty -t 10 -v 10 -itt flat t;");
    MAnimControl::setCurrentTime(MTime(5.0));
    EXPECT_DOUBLE_EQ(plug("t", "tx").asDouble(), 0.0) << "a step key holds until the next key";
    EXPECT_DOUBLE_EQ(plug("t", "ty").asDouble(), 5.0) << "flat ends meet at the middle";
    MAnimControl::setCurrentTime(MTime(2.5));
    // The middle would be 5 on a straight line too, so the quarter point tells them apart. With u
    // = 0.25, 3u² - 2u³ is 0.15625, giving 1.5625 where a line gives 2.5.
    EXPECT_NEAR(plug("t", "ty").asDouble(), 10 * (3 * 0.0625 - 2 * 0.015625), 1e-9) << "an ease-in-out segment";
}

TEST_F(HostTest, TransformMatricesFollowTheChannels) {
    mel("createNode transform -n parent; createNode transform -n child -p parent;"
        "setAttr parent.translate 10 0 0; setAttr parent.rotateZ 90; setAttr parent.scale 2 2 2;"
        "setAttr child.translate 1 0 0;");
    MDagPath child;
    MDagPath::getAPathTo(node("child"), child);
    // Points are row vectors and stand left of the matrix, so the default point, the origin, ends
    // up at the child's world position.
    MPoint origin = MPoint() * child.inclusiveMatrix();
    // The child's (1,0,0) is scaled to 2, turned onto +y, then moved by 10 in x.
    EXPECT_NEAR(origin.x, 10.0, 1e-9);
    EXPECT_NEAR(origin.y, 2.0, 1e-9);
    EXPECT_NEAR(origin.z, 0.0, 1e-9);
    MMatrix local;
    ASSERT_TRUE(plug("child", "matrix").getValue(local));
    // World is local times the parent's world in this order, so multiplying by the inverse of the
    // exclusive matrix on the right leaves the local matrix.
    EXPECT_TRUE(local.isEquivalent(child.inclusiveMatrix() * child.exclusiveMatrix().inverse(), 1e-9));
    MMatrix world;
    // worldMatrix is an array with an element for each instance path. The child has a single
    // parent, so element 0 is its matrix.
    ASSERT_TRUE(plug("child", "worldMatrix").elementByLogicalIndex(0).getValue(world));
    EXPECT_TRUE(world.isEquivalent(child.inclusiveMatrix(), 1e-12));
}

TEST_F(HostTest, RotateOrderAndPivotsChangeTheMatrix) {
    mel("createNode transform -n a; setAttr a.rotate 90 90 0;"
        "createNode transform -n b; setAttr b.rotate 90 90 0; setAttr b.rotateOrder 4;"
        "createNode transform -n c; setAttr c.rotateZ 90; setAttr c.rotatePivot 1 0 0;");
    auto apply = [&](const char* n, MPoint p) {
        MDagPath path;
        MDagPath::getAPathTo(node(n), path);
        return p * path.inclusiveMatrix();
    };
    // Turning (0,1,0) about x first gives (0,0,1), and then about y gives (1,0,0). With y first
    // the point stays on its axis, and the x turn leaves it at (0,0,1).
    MPoint pa = apply("a", MPoint(0, 1, 0)), pb = apply("b", MPoint(0, 1, 0));
    EXPECT_FALSE(std::fabs(pa.x - pb.x) < 1e-9 && std::fabs(pa.y - pb.y) < 1e-9 && std::fabs(pa.z - pb.z) < 1e-9)
        << "xyz and yxz orders differ";
    // The point lies on the rotate pivot itself. Without the pivot, the quarter turn about z would
    // carry it to (0,1,0).
    MPoint pc = apply("c", MPoint(1, 0, 0));
    EXPECT_NEAR(pc.x, 1.0, 1e-9) << "the pivot stays in place";
    EXPECT_NEAR(pc.y, 0.0, 1e-9);
}

TEST_F(HostTest, GeometryFilterEnvelopeScalesTheDeformation) {
    // The points run from orig through c1 and c2 into shape. orig is set as an intermediate
    // object, and each cluster adds its offset to the points, scaled by its envelope.
    mel("createNode transform -n t; createNode mesh -n orig -p t; setAttr orig.io 1;"
        "createNode mesh -n shape -p t; setAttr orig.cp[0] 1 1 1; setAttr orig.cp[1] 2 2 2;"
        "createNode cluster -n c1; createNode cluster -n c2;"
        "connectAttr orig.outGeometry c1.input[0].inputGeometry; connectAttr c1.outputGeometry[0] c2.input[0].inputGeometry;"
        "connectAttr c2.outputGeometry[0] shape.inGeometry;"
        "setAttr c1.offset 10 0 0; setAttr c2.offset 0 0 100;");
    // Iterates shape afresh on each call, so a changed envelope shows in the next result without
    // any explicit update.
    auto points = [&]() {
        std::vector<double> v;
        for (MItGeometry it(node("shape")); !it.isDone(); it.next()) {
            MPoint p = it.position();
            v.insert(v.end(), {p.x, p.y, p.z});
        }
        return v;
    };
    EXPECT_EQ(points(), (std::vector<double>{11, 1, 101, 12, 2, 102}));
    MFnGeometryFilter f1(node("c1")), f2(node("c2"));
    ASSERT_TRUE(f1.setEnvelope(0.5f));
    ASSERT_TRUE(f2.setEnvelope(0.0f));
    EXPECT_EQ(f1.envelope(), 0.5f);
    // At half envelope c1 adds 5 instead of 10, so x goes from 1 to 6. At zero c2 adds nothing,
    // and z is back at 1.
    EXPECT_EQ(points(), (std::vector<double>{6, 1, 1, 7, 2, 2}));
    // An envelope of zero does not take the filter out of the graph: its output connection and
    // shape are still found.
    EXPECT_EQ(f2.numOutputConnections(), 1u);
    EXPECT_EQ(f2.outputShapeAtIndex(f2.indexForOutputConnection(0)), node("shape"));
    MDagPath p;
    ASSERT_TRUE(f2.getPathAtIndex(0, p));
    EXPECT_STREQ(p.fullPathName().asChar(), "|t|shape");
    MStatus s;
    MFnGeometryFilter notAFilter(node("t"), &s);
    EXPECT_FALSE(s);
}

TEST_F(HostTest, GeometryIteratorRefusesNonGeometryAndWorksInWorldSpace) {
    mel("createNode transform -n t; setAttr t.translate 0 5 0; createNode mesh -n m -p t; setAttr m.cp[0] 1 0 0;");
    MStatus s;
    MItGeometry bad(node("t"), &s);
    EXPECT_FALSE(s);
    // A failed iterator is already done, so a loop over it runs no steps even if the status is not
    // looked at.
    EXPECT_TRUE(bad.isDone());
    MDagPath path;
    MDagPath::getAPathTo(node("m"), path);
    // World space positions need the path, since it carries the parent transforms: y is 0 in the
    // mesh and 5 below the moved transform.
    MItGeometry it(path, &s);
    ASSERT_TRUE(s);
    ASSERT_EQ(it.count(), 1);
    EXPECT_EQ(it.position(MSpace::kWorld).y, 5.0);
    EXPECT_EQ(it.position(MSpace::kObject).y, 0.0);
}

}  // namespace

namespace {

TEST_F(HostTest, ConstraintTargetChildrenNameTheirElement) {
    mel("createNode transform -n a; createNode transform -n b; createNode mesh -n m;"
        "createNode geometryConstraint -n pc -p a;"
        "connectAttr a.parentMatrix[0] pc.target[0].targetGeometry;"
        "connectAttr m.outGeometry pc.target[2].targetGeometry;");
    MPlug tg = plug("pc", "target");
    ASSERT_EQ(tg.numElements(), 2u) << "index 1 was never made";
    std::vector<std::string> names;
    // The loop runs over physical indices, while the names show logical ones: physical 1 is
    // written as tg[2].
    for (unsigned e = 0; e < tg.numElements(); ++e) {
        MPlug element = tg.elementByPhysicalIndex(e);
        for (unsigned c = 0; c < element.numChildren(); ++c)
            names.push_back(element.child(c).partialName(false, false, false, false, false, false).asChar());
    }
    // A geometry constraint's targets are shapes: no parent matrix.
    EXPECT_EQ(names, (std::vector<std::string>{"tg[0].tgm", "tg[0].tw", "tg[2].tgm", "tg[2].tw"}));
    MPlugArray src;
    // Both directions are asked for, and the connected mesh output is found as the source of
    // logical element 2.
    ASSERT_TRUE(tg.elementByPhysicalIndex(1).child(0).connectedTo(src, true, true));
    EXPECT_EQ(src[0].node(), node("m"));
    EXPECT_STREQ(tg.elementByPhysicalIndex(1).child(0).name().asChar(), "pc.target[2].targetGeometry");
    // The element is looked up by a mix of long and short names. With node name, full path and
    // long names requested, the answer spells out the whole path.
    EXPECT_STREQ(plug("pc", "target[2].tw").partialName(true, false, false, false, true, true).asChar(),
                 "pc.target[2].targetWeight");
}

}  // namespace

namespace {

// Takes a point from the space of the path's last node into the world. Without a point it gives
// the world position of that node's origin.
MPoint placed(const MDagPath& p, MPoint at = MPoint()) { return at * p.inclusiveMatrix(); }

TEST_F(HostTest, InstancesAndJointsPlaceTheirPointsByPath) {
    // parent -add gives the mesh a second parent instead of moving it, so the one shape has two
    // paths and two world placements.
    mel("createNode transform -n a; setAttr a.tx 5; createNode transform -n b; setAttr b.ty 7;"
        "createNode mesh -n s -p a; parent -add s b;"
        "createNode joint -n j; setAttr j.jointOrient 0 0 90; setAttr j.translate 1 0 0;"
        "createNode transform -n loose -p a; setAttr loose.inheritsTransform 0; setAttr loose.tz 2;");
    MDagPathArray paths;
    ASSERT_TRUE(MDagPath::getAllPathsTo(node("s"), paths));
    ASSERT_EQ(paths.length(), 2u);
    // Paths come in the order the parents were added: first below a, at x 5, then below b, at y 7.
    EXPECT_EQ(placed(paths[0]).x, 5.0);
    EXPECT_EQ(placed(paths[1]).y, 7.0);
    MMatrix second;
    // The index into worldMatrix is the instance number, so element 1 must match the second path.
    ASSERT_TRUE(plug("s", "worldMatrix").elementByLogicalIndex(1).getValue(second));
    EXPECT_TRUE(second.isEquivalent(paths[1].inclusiveMatrix()));
    MDagPath j, loose;
    MDagPath::getAPathTo(node("j"), j);
    // (1,0,0) turns to (0,1,0) and then moves by 1 in x to (1,1,0). Translating before turning
    // would give (0,2,0).
    MPoint tip = placed(j, MPoint(1, 0, 0));
    EXPECT_NEAR(tip.x, 1.0, 1e-12) << "the orientation turns x onto y before the translation";
    EXPECT_NEAR(tip.y, 1.0, 1e-12);
    MDagPath::getAPathTo(node("loose"), loose);
    // The parent a stands at x 5, so an inherited transform would show 5 in x. The node's own
    // translation of 2 in z still applies.
    MPoint p = placed(loose);
    EXPECT_EQ(p.x, 0.0) << "a transform that does not inherit ignores its parent";
    EXPECT_EQ(p.z, 2.0);
}

}  // namespace
