// The query commands a script asks the scene with: relatives, connections, names, types,
// mesh counts, point positions and values at another time; and the script-control
// commands: print, warning, error, catch, eval and file -new.
#include "HostFixture.h"

#include "MIntArray.h"

namespace {

class QueryTest : public HostTest {
protected:
    // Builds world1 over props, with box and ball under props in that order, and lone beside them.
    // The expected lists depend on this order as well as on the names.
    void SetUp() override {
        HostTest::SetUp();
        mel("polyCube -n box; polySphere -n ball; group -n props box ball; group -n world1 props;"
            "createNode transform -n lone;");
    }
    using Names = std::vector<std::string>;
};

TEST_F(QueryTest, ListRelativesFollowsTheHierarchy) {
    const struct {
        const char* query;
        Names wanted;
    } cases[] = {
        {"listRelatives props", {"box", "ball"}},
        {"listRelatives -c props", {"box", "ball"}},
        {"listRelatives -f -c props", {"|world1|props|box", "|world1|props|ball"}},
        {"listRelatives -p box", {"props"}},
        {"listRelatives -f -p props", {"|world1"}},
        {"listRelatives -p world1", {}},
        {"listRelatives -s box", {"boxShape"}},
        {"listRelatives -s props", {}},
        // All descendants, the deepest last made first.
        {"listRelatives -ad props", {"ballShape", "ball", "boxShape", "box"}},
        {"listRelatives -ad -type mesh world1", {"ballShape", "boxShape"}},
        {"listRelatives -ad -type transform world1", {"ball", "box", "props"}},
        {"select -r props; listRelatives", {"box", "ball"}},
    };
    // The order of the names is part of each expectation. The trace adds the query to a failure,
    // which would otherwise show only the two lists.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(melStrings(c.query), c.wanted);
    }
    // An unknown node or type is an error, whereas a valid question without an answer, such as the
    // parent of world1, succeeds with an empty list.
    EXPECT_FALSE(MGlobal::executeCommand("listRelatives ghost"));
    EXPECT_FALSE(MGlobal::executeCommand("listRelatives -type nothingLikeIt box"));
}

TEST_F(QueryTest, ListConnectionsGivesTheOtherEnds) {
    // Keying tx creates the curve lone_translateX, the one connection lone has. The shapes connect
    // to the shading group and not to its material, so asking boxShape for a lambert gives
    // nothing.
    mel("shadingNode -asShader lambert -n paint; setKeyframe -t 1 -v 0 -at tx lone; setKeyframe -t 5 -v 2 -at tx lone;");
    const struct {
        const char* query;
        Names wanted;
    } cases[] = {
        {"listConnections lone", {"lone_translateX"}},
        {"listConnections -d 0 lone", {"lone_translateX"}},
        {"listConnections -s 0 lone", {}},
        {"listConnections -p 1 lone", {"lone_translateX.output"}},
        {"listConnections lone.tx", {"lone_translateX"}},
        {"listConnections lone.ty", {}},
        {"listConnections -s 0 -p 1 boxShape", {"initialShadingGroup.dagSetMembers[0]"}},
        {"listConnections -type shadingEngine boxShape", {"initialShadingGroup"}},
        {"listConnections -type lambert boxShape", {}},
        {"listConnections -s 1 -d 0 initialShadingGroup", {"lambert1", "boxShape", "ballShape"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(melStrings(c.query), c.wanted);
    }
}

TEST_F(QueryTest, NamesTypesCountsAndPoints) {
    // The two nodes can share a name because they have different parents. The bare name dup then
    // matches both, and objExists must still answer 1.
    mel("createNode transform -n dup -p box; createNode transform -n dup -p ball;");
    const struct {
        const char* query;
        double wanted;
    } numbers[] = {
        {"objExists box", 1}, {"objExists ghost", 0}, {"objExists box.tx", 1}, {"objExists box.noSuch", 0},
        {"objExists dup", 1},  // two nodes share the name: it exists
        {"polyEvaluate -v box", 8}, {"polyEvaluate -f box", 6}, {"polyEvaluate -v ballShape", 382},
        {"polyEvaluate -f ball", 400}, {"select -r box; polyEvaluate -f", 6},
    };
    // The sphere's counts fit 20 by 20 divisions: 19 rings of 20 vertices and two poles make 382,
    // and 20 bands of 20 faces make 400.
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(melNumber(c.query), c.wanted);
    }
    EXPECT_EQ(melString("nodeType box"), "transform");
    EXPECT_EQ(melString("nodeType boxShape"), "mesh");
    // Asking about an attribute gives the type of the node that owns it.
    EXPECT_EQ(melString("nodeType box.translateX"), "transform");
    EXPECT_FALSE(MGlobal::executeCommand("nodeType ghost"));
    // A transform without a mesh is an error and not a count of zero.
    EXPECT_FALSE(MGlobal::executeCommand("polyEvaluate -v lone"));
    MIntArray both;
    // Two counts are asked for at once, so the result is an array with one number for each flag.
    ASSERT_TRUE(MGlobal::executeCommand("polyEvaluate -v -f box", both));
    EXPECT_EQ(both.length(), 2u);
    // A point in the world and in its object; a transform's rotate pivot.
    mel("move 0 10 0 world1; scale 2 2 2 box;");
    // The corner at (-0.5, -0.5, 0.5) doubles to (-1, -1, 1), and world1 lifts it by 10 to (-1, 9,
    // 1). World space is also what a query without a flag gives.
    EXPECT_EQ(melFloats("pointPosition box.vtx[0]"), (std::vector<double>{-1, 9, 1}));
    EXPECT_EQ(melFloats("pointPosition -w box.vtx[0]"), (std::vector<double>{-1, 9, 1}));
    EXPECT_EQ(melFloats("pointPosition -l box.vtx[0]"), (std::vector<double>{-0.5, -0.5, 0.5}));
    // The pivot lies at the box's origin, so the scale does not move it and only the lift by 10
    // shows.
    EXPECT_EQ(melFloats("pointPosition box"), (std::vector<double>{0, 10, 0}));
    // The box has 8 vertices, so index 99 is out of range and must fail.
    EXPECT_FALSE(MGlobal::executeCommand("pointPosition box.vtx[99]"));
}

TEST_F(QueryTest, GetAttrAtAnotherTimeLeavesTheCurrentTime) {
    // Frame 6 lies halfway between the keys at 1 and 11, so ty reads 5 there. The current time
    // stays at 1, where the value is 0.
    mel("setKeyframe -t 1 -v 0 -at ty lone; setKeyframe -t 11 -v 10 -at ty lone; currentTime 1;");
    EXPECT_DOUBLE_EQ(melNumber("getAttr -t 6 lone.ty"), 5);
    EXPECT_DOUBLE_EQ(melNumber("getAttr lone.ty"), 0);
    EXPECT_DOUBLE_EQ(melNumber("currentTime -q"), 1);
    // A compound attribute is read as a whole at the given time: ty has its key value of 10, and
    // the channels without keys stay 0.
    EXPECT_EQ(melFloats("getAttr -time 11 lone.translate"), (std::vector<double>{0, 10, 0}));
}

TEST_F(QueryTest, ScriptControlPrintsWarnsStopsAndCatches) {
    // The lists below are compared whole, so messages from building the scene must not be among
    // them.
    vrqhost::clearMessages();
    mel("print \"hello\\n\"; print 3; warning \"careful\";");
    // Each print makes its own entry and adds no line break: the first has one because the script
    // wrote it, and the 3 has none.
    EXPECT_EQ(vrqhost::messages(vrqhost::LogEntry::Output), (std::vector<std::string>{"hello\n", "3"}));
    EXPECT_EQ(vrqhost::messages(vrqhost::LogEntry::Warning), std::vector<std::string>{"careful"});
    // error stops the script at its line; catch takes the failure and says it was one.
    EXPECT_FALSE(MGlobal::executeCommand("error \"no good\"; polyCube -n after;"));
    EXPECT_NE(lastError().find("no good"), std::string::npos);
    // The cube after the error was not made, which shows that the rest of the line did not run.
    EXPECT_EQ(melNumber("objExists after"), 0);
    EXPECT_EQ(melNumber("int $r = catch(`polyCube -width -1`); $r"), 1);
    EXPECT_EQ(melNumber("catch(`polyCube -n fine`)"), 0);
    EXPECT_EQ(melNumber("objExists fine"), 1);
    // The error leaves the procedure before its return, so catch gives 1 for the failure and not
    // the 2.
    EXPECT_EQ(melNumber("proc int boom() { error \"inside\"; return 2; } catch(boom())"), 1);
    EXPECT_EQ(melNumber("catchQuiet(`move 1 2 3 ghost`)"), 1);
    // eval runs text, as a call or a command, and gives its value.
    EXPECT_EQ(melStrings("eval(\"polyCube -n \" + \"viaCall\")"), Names{"viaCall"});
    mel("eval polyCube -n viaWords;");
    EXPECT_EQ(melNumber("objExists viaWords"), 1);
    EXPECT_EQ(melNumber("eval(\"1 + 2\")"), 3);
    // A command that fails inside the text, and text that does not parse, must both fail the
    // script that called eval.
    EXPECT_FALSE(MGlobal::executeCommand("eval(\"polyCube -bogus 1\")"));
    EXPECT_FALSE(MGlobal::executeCommand("eval(\"int $x = ;\")"));
}

TEST_F(QueryTest, FileNewStartsAnEmptySceneAndKeepsTheSession) {
    mel("optionVar -iv keepMe 4; currentUnit -l m; proc int seven() { return 7; }");
    // Without the force flag the command is refused, names the flag it needs, and leaves the scene
    // as it was.
    EXPECT_FALSE(MGlobal::executeCommand("file -new"));
    EXPECT_NE(lastError().find("-force"), std::string::npos);
    EXPECT_EQ(melNumber("objExists box"), 1);
    mel("file -f -new;");
    EXPECT_EQ(melNumber("objExists box"), 0);
    EXPECT_EQ(melStrings("ls -type transform"), Names{});
    // Option variables, the linear unit and procedures belong to the session and not to the scene,
    // so all three outlive the new file.
    EXPECT_EQ(melNumber("optionVar -q keepMe"), 4);
    EXPECT_EQ(melString("currentUnit -q -l"), "m");
    EXPECT_EQ(melNumber("seven()"), 7);
    // The empty scene can be used at once, and an unnamed cube takes the first number.
    EXPECT_EQ(melStrings("polyCube"), Names{"pCube1"});
}

}  // namespace
