// Deleting, renaming and duplicating nodes, and editing keys: the scene afterwards is what
// the host would hold, with no dangling connections or names.
#include "HostFixture.h"
#include "MFnAnimCurve.h"
#include "MFnMesh.h"
#include "MIntArray.h"
#include "MObjectArray.h"
#include "MDagPathArray.h"
#include "MDoubleArray.h"
#include "MPlug.h"
#include "MPlugArray.h"

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own to be listed
// and filtered by.
class SceneCommandsTest : public HostTest {};

// Deletes a shaded, keyed and selected cube, the case where most other nodes hold on to it, and
// then looks at each of those places for leftovers.
TEST_F(SceneCommandsTest, DeleteTakesShapesConnectionsAndNamesAlong) {
    mel("polyCube -n crate; shadingNode -asShader lambert -n paint; sets -renderable true -empty -name paintSG;"
        "connectAttr paint.outColor paintSG.surfaceShader; sets -e -forceElement paintSG crate;"
        "setKeyframe -t 1 -v 0 -at tx crate; select crate");
    // Without arguments delete works on the selection, which the script above ended with.
    mel("delete");
    EXPECT_TRUE(node("crate").isNull());
    EXPECT_TRUE(node("crateShape").isNull());
    EXPECT_TRUE(melStrings("ls -sl").empty());
    // The set and the curve stay, without the connections to what went.
    MPlugArray members;
    plug("paintSG", "dagSetMembers").connectedTo(members, true, false);
    EXPECT_EQ(members.length(), 0u);
    EXPECT_FALSE(node("crate_translateX").isNull());
    // The names are free again.
    EXPECT_EQ(melStrings("polyCube -n crate"), std::vector<std::string>{"crate"});
    // The shape's name must have been freed along with the transform's, or the new cube's shape
    // would have got a number.
    EXPECT_FALSE(node("crateShape").isNull());
}

// The shape has two parents, a and b. Deleting a removes one placement, and the shape must live on
// under the other with a path through b alone.
TEST_F(SceneCommandsTest, DeleteKeepsAShapeAnotherParentHolds) {
    mel("polyCube -n a; createNode transform -n b; parent -add -s aShape b; delete a");
    EXPECT_TRUE(node("a").isNull());
    ASSERT_FALSE(node("aShape").isNull());
    EXPECT_EQ(std::string(MFnDagNode(node("aShape")).fullPathName().asChar()), "|b|aShape");
}

// Deleting a few children of a parent, or many at once, keeps the others in their order,
// and the node lists go on in creation order without the deleted.
TEST_F(SceneCommandsTest, DeletingKeepsTheOrderOfWhatStays) {
    // Makes c0 to c29 in order, so a child's number tells its place in the list.
    mel("createNode transform -n top; for ($i = 0; $i < 30; $i++) createNode transform -p top -n (\"c\" + $i);");
    // Two children from the middle go first, then the last ten in one command, so that both a
    // small and a large removal are tried.
    mel("delete c3 c17; string $many[]; for ($i = 20; $i < 30; $i++) $many[size($many)] = \"c\" + $i; delete $many;");
    // The ? stands for exactly one character, so c2 itself, which is still there, does not match;
    // the names that would are c20 to c29.
    EXPECT_FALSE(MGlobal::executeCommand("select -r \"c2?\"")) << "a wildcard finds no deleted node";
    std::vector<std::string> expected;
    // Eighteen names remain: the first twenty less c3 and c17.
    for (int i = 0; i < 20; ++i)
        if (i != 3 && i != 17) expected.push_back("c" + std::to_string(i));
    MFnDagNode top(node("top"));
    std::vector<std::string> children;
    for (unsigned i = 0; i < top.childCount(); ++i) children.push_back(MFnDependencyNode(top.child(i)).name().asChar());
    EXPECT_EQ(children, expected);
    // The parent was created before its children, so it leads the lists that cover the whole
    // scene. The child list above is compared before it is added.
    expected.insert(expected.begin(), "top");
    EXPECT_EQ(melStrings("ls -type transform"), expected);
    std::vector<std::string> iterated;
    for (MItDependencyNodes it(MFn::kTransform); !it.isDone(); it.next())
        iterated.push_back(MFnDependencyNode(it.item()).name().asChar());
    EXPECT_EQ(iterated, expected);
    // A name used again does not bring back the old place: the new c1 goes to the end of the list.
    mel("delete c1; createNode transform -n c1 -p top");
    EXPECT_EQ(melStrings("ls -type transform").back(), "c1");
}

// Covers the three ways a new set gets members: objects named in the command, the selection when
// none are named, and none at all with -em.
TEST_F(SceneCommandsTest, NewSetsHoldTheObjectsNamedOrSelected) {
    mel("polyCube -n crate; createNode transform -n goal; sets -n picked crate goal; select -r goal; sets -n chosen;"
        "sets -em -n none");
    // Walks the elements by physical index, since logical indices may have gaps, and collects the
    // name of the node feeding each one.
    auto members = [&](const char* set) {
        MPlugArray in;
        std::vector<std::string> names;
        MPlug array = plug(set, "dagSetMembers");
        for (unsigned i = 0; i < array.numElements(); ++i) {
            array.elementByPhysicalIndex(i).connectedTo(in, true, false);
            for (unsigned k = 0; k < in.length(); ++k) names.push_back(MFnDependencyNode(in[k].node()).name().asChar());
        }
        return names;
    };
    // The cube goes in as its shape, while goal, which has no shape, goes in as the transform
    // itself.
    EXPECT_EQ(members("picked"), (std::vector<std::string>{"crateShape", "goal"}));
    EXPECT_EQ(members("chosen"), std::vector<std::string>{"goal"});
    // goal was selected just before, so -em must keep the command from taking the selection.
    EXPECT_TRUE(members("none").empty());
}

// A taken name gets the first free number, and the command returns the name really given, so
// scripts must go on with the result and not with what they asked for.
TEST_F(SceneCommandsTest, RenameGivesTheNextFreeName) {
    mel("createNode transform -n a; createNode transform -n b");
    EXPECT_EQ(melString("rename a hero"), "hero");
    EXPECT_EQ(melString("rename b hero"), "hero1");
    mel("select hero1");
    // With one argument the node renamed is the selected one.
    EXPECT_EQ(melString("rename sidekick"), "sidekick");
}

// Two kinds of copy are compared: a plain duplicate gets a shape of its own, while -ilf makes a
// new transform that holds the same shape again.
TEST_F(SceneCommandsTest, DuplicatesCopyDataAndInstanceLeavesShareShapes) {
    mel("polyCube -n crate; shadingNode -asShader lambert -n paint; sets -renderable true -empty -name paintSG;"
        "connectAttr paint.outColor paintSG.surfaceShader; sets -e -forceElement paintSG crate; setAttr crate.tx 4");
    EXPECT_EQ(melStrings("duplicate -rr crate"), std::vector<std::string>{"crate1"});
    EXPECT_DOUBLE_EQ(melNumber("getAttr crate1.tx"), 4);
    ASSERT_FALSE(node("crateShape1").isNull()) << "a copied shape takes a name free in the scene";
    MFnMesh copy(node("crateShape1"));
    // A cube has six faces, so the copied shape carries the geometry and is no empty mesh.
    EXPECT_EQ(copy.numPolygons(), 6);
    // The copy is in the groups of the original.
    MObjectArray groups, originalGroups;
    MIntArray perFace;
    ASSERT_TRUE(MFnMesh(node("crateShape")).getConnectedShaders(0, originalGroups, perFace));
    ASSERT_TRUE(copy.getConnectedShaders(0, groups, perFace));
    // The number of groups is compared with the original's, so nothing is assumed about how many a
    // new cube starts with. paintSG was assigned last and is looked for at the end.
    ASSERT_EQ(groups.length(), originalGroups.length());
    EXPECT_EQ(std::string(MFnDependencyNode(groups[groups.length() - 1]).name().asChar()), "paintSG");

    mel("duplicate -n hero crate");
    EXPECT_FALSE(node("heroShape").isNull()) << "a shape named after its transform is named after the copy";

    EXPECT_EQ(melStrings("duplicate -ilf -n twin crate"), std::vector<std::string>{"twin"});
    MDagPathArray paths;
    ASSERT_TRUE(MDagPath::getAllPathsTo(node("crateShape"), paths));
    // One shape on two paths shows that no second mesh was made. The second path belongs to
    // instance 1, whose shaders are asked for below.
    ASSERT_EQ(paths.length(), 2u);
    EXPECT_EQ(std::string(paths[1].fullPathName().asChar()), "|twin|crateShape");
    ASSERT_TRUE(MFnMesh(paths[1]).getConnectedShaders(1, groups, perFace));
    ASSERT_EQ(groups.length(), originalGroups.length()) << "the new placement joins the groups of the first";
    EXPECT_EQ(std::string(MFnDependencyNode(groups[groups.length() - 1]).name().asChar()), "paintSG");
}

// The compound extra gets its second child on the copy after duplicating. If both nodes shared one
// definition, the child would turn up on the original too.
TEST_F(SceneCommandsTest, ACopyOwnsItsDynamicAttributes) {
    mel("createNode transform -n a; addAttr -ln extra -at compound -nc 1 a; addAttr -ln first -p extra a;"
        "setAttr a.first 3; duplicate -n b a; addAttr -ln second -p extra b");
    // The value 3 was set before duplicating, so the copy must have taken it along with the
    // attribute.
    EXPECT_DOUBLE_EQ(melNumber("getAttr b.first"), 3);
    EXPECT_FALSE(plug("b", "second").isNull());
    EXPECT_TRUE(plug("a", "second").isNull()) << "the original's compound keeps its children";
}

// Starts from two keys, 0 at frame 1 and 10 at frame 11, and changes times, values and the
// behaviour outside the keys in turn. Each step builds on the one before.
TEST_F(SceneCommandsTest, KeysMoveAndCurvesCycle) {
    mel("createNode transform -n ball; setKeyframe -t 1 -v 0 -at ty ball; setKeyframe -t 11 -v 10 -at ty ball");
    EXPECT_DOUBLE_EQ(melNumber("keyframe -q -kc ball.ty"), 2);
    // Moves the key at frame 11 to frame 21, which makes the span 20 frames long.
    mel("keyframe -e -t 11 -tc 21 ball.ty");
    // With -r the 2 is added to each value, so 0 and 10 become 2 and 12, and the times stay.
    mel("keyframe -e -r -vc 2 -at ty ball");
    std::vector<double> times, values;
    MDoubleArray got;
    ASSERT_TRUE(MGlobal::executeCommand("keyframe -q -tc ball", got));
    // Stops here on a wrong count, since the next line indexes the second entry.
    ASSERT_EQ(got.length(), 2u);
    EXPECT_DOUBLE_EQ(got[1], 21);
    ASSERT_TRUE(MGlobal::executeCommand("keyframe -q -vc ball.ty", got));
    ASSERT_EQ(got.length(), 2u);
    EXPECT_DOUBLE_EQ(got[0], 2);
    EXPECT_DOUBLE_EQ(got[1], 12);
    mel("setInfinity -pri constant -poi cycle ball.ty");
    EXPECT_EQ(melStrings("setInfinity -q -poi ball.ty"), std::vector<std::string>{"cycle"});
    MFnAnimCurve curve(node("ball_translateY"));
    EXPECT_EQ(curve.postInfinityType(), MFnAnimCurve::kCycle);
    mel("currentTime 31");
    // The keys span frames 1 to 21, so the cycle is 20 long and 31 - 20 = 11. That is the middle
    // of the span, where the value lies halfway between 2 and 12.
    EXPECT_DOUBLE_EQ(melNumber("getAttr ball.ty"), 7) << "frame 31 repeats frame 11";
    mel("playbackOptions -min 1 -max 21");
    EXPECT_DOUBLE_EQ(melNumber("playbackOptions -q -max"), 21);
}

}  // namespace
