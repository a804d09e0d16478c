// The placing and grouping commands: move, rotate, scale and xform in each space, absolute
// and relative, on named objects and on the selection; group, makeIdentity and instance
// keeping the world placement; locked channels refused before anything moves.
#include "HostFixture.h"

#include "MDagPathArray.h"

namespace {

class PlacingTest : public HostTest {
protected:
    void expectNear(const std::string& query, const std::vector<double>& wanted) {
        const std::vector<double> got = melFloats(query);
        ASSERT_EQ(got.size(), wanted.size()) << query;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], wanted[i], 1e-9) << query << " [" << i << "]";
    }
};

// A child of a turned, moved parent: each command and space, and where the child then is.
TEST_F(PlacingTest, MoveRotateScaleAndXformAnswerInEachSpace) {
    struct Case {
        const char* commands;
        const char* query;
        std::vector<double> wanted;
    };
    const Case cases[] = {
        // Absolute move in the world: the child's pivot goes there, its translate follows the parent.
        {"move 1 2 3 kid", "xform -q -ws -t kid", {1, 2, 3}},
        {"move 1 2 3 kid", "getAttr kid.translate", {-3, 2, -4}},
        // Relative: along the world axes, along the parent's (local), along the child's own.
        {"move -r 0 0 1 kid", "xform -q -ws -t kid", {5, 0, 0}},
        {"move -r -ls 0 0 1 kid", "xform -q -ws -t kid", {6, 0, -1}},
        {"rotate 0 90 0 kid; move -r -os 1 0 0 kid", "xform -q -ws -t kid", {4, 0, -1}},
        {"move -ls 1 1 1 kid", "getAttr kid.translate", {1, 1, 1}},
        // Rotations: channels, added to, and set as a world orientation.
        {"rotate 10 20 30 kid", "getAttr kid.rotate", {10, 20, 30}},
        {"rotate 0 10 0 kid; rotate -r 0 15 0 kid", "getAttr kid.rotate", {0, 25, 0}},
        {"rotate -ws 0 0 0 kid", "getAttr kid.rotate", {0, -90, 0}},
        {"rotate -ws 0 30 0 kid", "xform -q -ws -ro kid", {0, 30, 0}},
        // Scale: set, then multiplied.
        {"scale 2 3 4 kid", "getAttr kid.scale", {2, 3, 4}},
        {"scale 2 3 4 kid; scale -r 0.5 2 1 kid", "getAttr kid.scale", {1, 6, 4}},
        {"scale 2 3 4 kid", "xform -q -ws -s kid", {2, 3, 4}},
        // xform: object space is the channels, world space the result.
        {"xform -t 1 2 3 kid", "getAttr kid.translate", {1, 2, 3}},
        {"xform -ws -t 1 2 3 kid", "xform -q -ws -t kid", {1, 2, 3}},
        {"xform -r -t 1 0 0 kid", "xform -q -t kid", {2, 0, 0}},
        {"xform -ro 0 45 0 kid", "xform -q -ro kid", {0, 45, 0}},
        {"xform -ws -ro 0 0 0 kid", "xform -q -ws -ro kid", {0, 0, 0}},
        {"xform -s 2 2 2 kid", "xform -q -s kid", {2, 2, 2}},
        {"xform -piv 0 1 0 kid", "xform -q -piv kid", {0, 1, 0, 0, 1, 0}},
        {"xform -ws -piv 4 1 0 kid", "xform -q -ws -piv kid", {4, 1, 0, 4, 1, 0}},
        // Moving the pivots leaves the object where it was, even turned and scaled.
        {"rotate 0 0 45 kid; scale 2 1 1 kid; xform -piv 1 1 0 kid", "xform -q -ws -t kid", {5, 0, -1}},
        // The pivot is what an absolute move places.
        {"xform -piv 0 1 0 kid; move 0 0 0 kid", "xform -q -ws -t kid", {0, -1, 0}},
        // Without objects the selection is placed.
        {"select -r kid; move -r 0 2 0", "xform -q -ws -t kid", {5, 2, -1}},
        {"select -r kid; rotate 0 0 15; scale 3 3 3", "getAttr kid.rotate", {0, 0, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        vrqhost::resetScene();
        // The parent stands at x 5 turned a quarter about Y; the child one unit along the parent's x.
        mel("createNode transform -n dad; setAttr dad.translate 5 0 0; setAttr dad.rotateY 90;"
            "createNode transform -n kid -p dad; setAttr kid.translate 1 0 0;");
        mel(c.commands);
        expectNear(c.query, c.wanted);
    }
}

TEST_F(PlacingTest, UnitsAreTheUserInterfaceUnits) {
    mel("createNode transform -n t; currentUnit -l m -a rad; move 1 0 0 t; rotate 0 1 0 t;");
    expectNear("xform -q -t t", {1, 0, 0});
    mel("currentUnit -l cm -a deg;");
    expectNear("getAttr t.translate", {100, 0, 0});
    EXPECT_NEAR(melNumber("getAttr t.ry"), 57.29577951308232, 1e-9);
}

TEST_F(PlacingTest, GroupKeepsEachMemberWhereItIsInTheWorld) {
    mel("polyCube -n box; move 1 2 3 box; rotate 0 30 0 box;"
        "createNode transform -n holder; move 10 0 0 holder; rotate 0 0 90 holder;");
    EXPECT_EQ(melString("group -n crates box"), "crates");
    EXPECT_EQ(melStrings("ls -sl"), std::vector<std::string>{"crates"});
    EXPECT_EQ(melStrings("listRelatives -c crates"), std::vector<std::string>{"box"});
    // Under a group at the world the channels stay; under a moved parent they change to keep the place.
    expectNear("getAttr box.translate", {1, 2, 3});
    mel("group -p holder -n inner box;");
    expectNear("xform -q -ws -t box", {1, 2, 3});
    expectNear("xform -q -ws -ro box", {0, 30, 0});
    EXPECT_EQ(melStrings("listRelatives -f -p box"), std::vector<std::string>{"|holder|inner"});
    mel("group -w -n outer box;");
    EXPECT_EQ(melStrings("listRelatives -f -p box"), std::vector<std::string>{"|outer"});
    expectNear("getAttr box.translate", {1, 2, 3});
    // An empty group, and the selection grouped when nothing is named.
    mel("group -em -n nothing; polySphere -n ball; select -r ball; group -n balls;");
    EXPECT_TRUE(melStrings("listRelatives -c nothing").empty());
    EXPECT_EQ(melStrings("listRelatives -p ball"), std::vector<std::string>{"balls"});
    // Default names are free in the whole scene.
    EXPECT_EQ(melString("group -em"), "group1");
    EXPECT_EQ(melString("group -em"), "group2");
}

TEST_F(PlacingTest, MakeIdentityBakesTheChannelsIntoPointsAndChildren) {
    mel("polyCube -n box; move 1 2 3 box; rotate 0 90 0 box; scale 2 2 2 box;"
        "createNode transform -n rider -p box; setAttr rider.translate 0 1 0;");
    const std::vector<double> corner = melFloats("pointPosition box.vtx[0]");
    const std::vector<double> rider = melFloats("xform -q -ws -t rider");
    mel("makeIdentity -apply true box;");
    expectNear("getAttr box.translate", {0, 0, 0});
    expectNear("getAttr box.rotate", {0, 0, 0});
    expectNear("getAttr box.scale", {1, 1, 1});
    expectNear("pointPosition box.vtx[0]", corner);
    expectNear("pointPosition -l box.vtx[0]", corner);
    expectNear("xform -q -ws -t rider", rider);
    // Only the scale: the rest stays in the channels, the world placement too.
    mel("polyCube -n cube; move 4 0 0 cube; scale 3 1 1 cube;");
    const std::vector<double> before = melFloats("pointPosition cube.vtx[1]");
    mel("makeIdentity -apply true -t 0 -r 0 -s 1 cube;");
    expectNear("getAttr cube.translate", {4, 0, 0});
    expectNear("pointPosition cube.vtx[1]", before);
    // Without -apply the channels reset and the object moves back.
    mel("polyCube -n loose; move 0 5 0 loose; makeIdentity loose;");
    expectNear("pointPosition loose.vtx[0]", {-0.5, -0.5, 0.5});
    // A joint's rotation goes into its orientation.
    mel("select -cl; joint -n j1; rotate 0 0 90 j1; makeIdentity -apply true -r 1 j1;");
    expectNear("getAttr j1.rotate", {0, 0, 0});
    expectNear("getAttr j1.jointOrient", {0, 0, 90});
}

TEST_F(PlacingTest, InstanceSharesTheShapeUnderANewTransform) {
    mel("polyCube -n crate; move 2 0 0 crate;");
    EXPECT_EQ(melStrings("instance crate"), std::vector<std::string>{"crate1"});
    EXPECT_EQ(melStrings("listRelatives -f -s crate1"), std::vector<std::string>{"|crate1|crateShape"});
    EXPECT_EQ(melStrings("instance -n twin crate"), std::vector<std::string>{"twin"});
    MDagPathArray paths;
    ASSERT_TRUE(MDagPath::getAllPathsTo(node("|crate|crateShape"), paths));
    EXPECT_EQ(paths.length(), 3u);
    // A copy starts where the original is.
    expectNear("xform -q -ws -t twin", {2, 0, 0});
}

TEST_F(PlacingTest, LockedChannelsAreRefusedBeforeAnythingMoves) {
    mel("createNode transform -n a; createNode transform -n b; setAttr -lock true b.tx;");
    EXPECT_FALSE(MGlobal::executeCommand("move 1 1 1 a b"));
    EXPECT_NE(lastError().find("b.translate' is locked"), std::string::npos) << lastError();
    expectNear("getAttr a.translate", {0, 0, 0});
    EXPECT_FALSE(MGlobal::executeCommand("setAttr b.translate 1 2 3"));
    EXPECT_FALSE(MGlobal::executeCommand("setAttr b.tx 4"));
    mel("rotate 0 10 0 b; setAttr -lock false b.tx; move 1 1 1 b;");
    expectNear("getAttr b.translate", {1, 1, 1});
}

}  // namespace
