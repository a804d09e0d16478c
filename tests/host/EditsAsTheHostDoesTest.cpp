// Edits a user's script makes every day, answered as the host answers them: names numbered
// across the scene, a clash named as one, re-parenting that keeps the world placement, one
// shading group per shape or face, and a blend-shape target that outlives its shape.
#include <cmath>

#include "HostFixture.h"
#include "MDagPath.h"
#include "MDoubleArray.h"
#include "MIntArray.h"
#include "MPlugArray.h"
#include "MItGeometry.h"
#include "MMatrix.h"

namespace {

class EditsAsTheHostDoesTest : public HostTest {
protected:
    static MMatrix worldOf(const std::string& name) {
        MSelectionList l;
        EXPECT_TRUE(l.add(MString(name))) << name;
        MDagPath path;
        l.getDagPath(0, path);
        return path.inclusiveMatrix();
    }
    static void expectNear(const MMatrix& a, const MMatrix& b, const std::string& what) {
        for (unsigned r = 0; r < 4; ++r)
            for (unsigned c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), 1e-9) << what << " at " << r << "," << c;
    }
    // The set's members in joining order: a shape's name, or its name and the faces it
    // joins with ("otherShape 0 2 3").
    std::vector<std::string> membersOf(const std::string& set) {
        std::vector<std::string> out;
        MPlug members = plug(set, "dagSetMembers");
        for (unsigned i = 0; i < members.numElements(); ++i) {
            MPlugArray sources;
            members.elementByPhysicalIndex(i).connectedTo(sources, true, false);
            if (sources.length() == 0) continue;
            const std::string source = sources[0].name().asChar();
            std::string member = source.substr(0, source.find('.'));
            if (source.find("objectGroups") != std::string::npos) {
                MDoubleArray faces;
                EXPECT_TRUE(MGlobal::executeCommand(MString(("getAttr " + source + ".objectGrpCompList").c_str()), faces));
                for (unsigned f = 0; f < faces.length(); ++f) member += " " + std::to_string(static_cast<int>(faces[f]));
            }
            out.push_back(member);
        }
        return out;
    }
};

TEST_F(EditsAsTheHostDoesTest, MadeUpNamesAreUniqueInTheWholeScene) {
    mel("joint -p 0 0 0; joint -p 0 2 0; select -cl; polyCube; polyCube; createNode transform -n grp;"
        "parent pCube1 grp; polyCube; createNode transform -p grp");
    EXPECT_EQ(melStrings("ls -type joint"), (std::vector<std::string>{"joint1", "joint2"}));
    EXPECT_EQ(melStrings("ls -type mesh"), (std::vector<std::string>{"pCubeShape1", "pCubeShape2", "pCubeShape3"}));
    EXPECT_EQ(melStrings("ls \"pCube?\""), (std::vector<std::string>{"pCube1", "pCube2", "pCube3"}));
    EXPECT_EQ(melStrings("ls -type transform \"transform*\""), std::vector<std::string>{"transform1"});
    // A name the script gives is only kept apart from its siblings'.
    mel("createNode transform -n pCube2 -p grp");
    EXPECT_EQ(melStrings("ls -l pCube2").size(), 2u);
}

TEST_F(EditsAsTheHostDoesTest, SelectNamesAClashingShortName) {
    mel("createNode transform -n a; createNode transform -n b -p a; createNode transform -n b");
    EXPECT_FALSE(MGlobal::executeCommand("select -r b"));
    EXPECT_NE(lastError().find("More than one object matches name: b"), std::string::npos) << lastError();
    EXPECT_FALSE(MGlobal::executeCommand("select -r nothing"));
    EXPECT_NE(lastError().find("No object matches name: nothing"), std::string::npos) << lastError();
    mel("select -r a|b");
}

TEST_F(EditsAsTheHostDoesTest, ParentKeepsTheWorldPlacementUnlessRelative) {
    // Children of each kind under a moved, turned and scaled group (mirrored in one case).
    struct Case {
        const char* child;
        const char* group;
    } cases[] = {
        {"createNode transform -n c; setAttr c.t 1 2 3; setAttr c.r 10 20 30; setAttr c.s 1 2 3", "setAttr g.t 4 0 -1; setAttr g.r 0 45 0"},
        {"createNode transform -n c; setAttr c.t 1 2 3; setAttr c.ro 5; setAttr c.r 70 -20 10; setAttr c.rp 1 0 0",
         "setAttr g.r 30 0 60; setAttr g.s 2 2 2"},
        {"createNode transform -n c; setAttr c.r 0 95 0; setAttr c.ro 3", "setAttr g.r 10 20 30; setAttr g.s 1 -1 1"},
        {"createNode joint -n c; setAttr c.t 0 3 0; setAttr c.jo 0 0 90; setAttr c.r 5 5 5", "setAttr g.t 1 1 1; setAttr g.r 90 0 0"},
    };
    for (const Case& k : cases) {
        vrqhost::resetScene();
        mel(std::string(k.child) + "; createNode transform -n g; " + k.group);
        const MMatrix before = worldOf("c");
        mel("parent c g");
        expectNear(worldOf("c"), before, k.child);
        mel("parent -w c");
        expectNear(worldOf("c"), before, std::string("back at the world: ") + k.child);
    }
    // -r keeps the local values.
    mel("setAttr c.t 1 2 3; parent -r c g");
    MDoubleArray t;
    ASSERT_TRUE(MGlobal::executeCommand("getAttr c.t", t));
    EXPECT_DOUBLE_EQ(t[1], 2);
}

TEST_F(EditsAsTheHostDoesTest, ForceElementMovesAShapeOrFacesOutOfOtherShadingGroups) {
    mel("polyCube -n crate; polyCube -n other; sets -renderable true -noSurfaceShader true -empty -name crateSG;"
        "sets -e -forceElement crateSG crate");
    EXPECT_EQ(membersOf("crateSG"), std::vector<std::string>{"crateShape"});
    EXPECT_EQ(membersOf("initialShadingGroup"), std::vector<std::string>{"otherShape"});
    // Faces moved out of a whole shape leave the rest of its faces where the shape was.
    mel("sets -renderable true -noSurfaceShader true -empty -name topSG; sets -e -forceElement topSG other.f[1]");
    EXPECT_EQ(membersOf("topSG"), std::vector<std::string>{"otherShape 1"});
    EXPECT_EQ(membersOf("initialShadingGroup"), std::vector<std::string>{"otherShape 0 2 3 4 5"});
    // Moving a face out of a face group leaves the rest of the group.
    mel("sets -e -forceElement topSG other.f[3:4]");
    EXPECT_EQ(membersOf("topSG"), (std::vector<std::string>{"otherShape 1", "otherShape 3 4"}));
    EXPECT_EQ(membersOf("initialShadingGroup"), std::vector<std::string>{"otherShape 0 2 5"});
    // The whole shape again takes every face back.
    mel("sets -e -forceElement initialShadingGroup other");
    EXPECT_TRUE(membersOf("topSG").empty());
    EXPECT_EQ(membersOf("initialShadingGroup"), std::vector<std::string>{"otherShape"});
    // An object set is no shading group: joining one moves nothing.
    mel("sets -n picked crate");
    EXPECT_EQ(membersOf("crateSG"), std::vector<std::string>{"crateShape"});
}

TEST_F(EditsAsTheHostDoesTest, ADeletedBlendTargetKeepsItsOffsets) {
    mel("polyCube -ch 0 -n base; polyCube -ch 0 -w 2 -n tgtB; blendShape -n bs1 tgtB base; setAttr bs1.weight[0] 1");
    auto firstPoint = [&] {
        MSelectionList l;
        l.add("baseShape");
        MDagPath path;
        l.getDagPath(0, path);
        MItGeometry it(path);
        return it.position();
    };
    const MPoint before = firstPoint();
    EXPECT_DOUBLE_EQ(before.x, -1);
    mel("delete tgtB");
    const MPoint after = firstPoint();
    EXPECT_DOUBLE_EQ(after.x, -1);
    EXPECT_DOUBLE_EQ(after.y, -0.5);
    EXPECT_DOUBLE_EQ(after.z, 0.5);
    mel("setAttr bs1.weight[0] 0.5");
    EXPECT_DOUBLE_EQ(firstPoint().x, -0.75);
}

}  // namespace
