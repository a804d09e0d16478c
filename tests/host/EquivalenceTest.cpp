// The same fixture built by the C++ scene builder and by a MEL scene script must answer
// the same names, paths, connections and values.
#include <fstream>
#include <sstream>

#include "HostFixture.h"
#include "MAnimControl.h"
#include "MDagPathArray.h"
#include "MFileIO.h"
#include "MItGeometry.h"
#include "MPlugArray.h"

namespace {

// Builds one fixture twice, through SceneBuilder calls and through a MEL script, and compares text
// descriptions of the two scenes line by line. describe lists nodes, paths and connections in the
// order the host gives them, so both builders must create and connect things in the same order,
// not just end with the same content. A few lines are then checked against known answers, because
// two builds could agree and both be wrong. The builders return void because ASSERT macros need
// it, and the caller checks for a fatal failure after each.
void buildInCpp() {
    vrqhost::SceneBuilder b;
    MObject grpA = b.create("transform", "grpA");
    MObject grpB = b.create("transform", "grpB");
    b.create("transform", "arm", grpA);
    b.create("transform", "arm", grpB);
    MObject shape = b.create("mesh", "pCubeShape1", grpA);
    // The third argument adds grpB as a second parent instead of moving the shape, so pCubeShape1
    // ends up with two paths, one under each group.
    ASSERT_TRUE(b.parent(shape, grpB, true));
    b.create("mesh", "pCubeShapeOrig", grpA);
    ASSERT_TRUE(b.set("pCubeShapeOrig.intermediateObject", 1));
    MObject root = b.create("joint", "rig:root");
    b.create("joint", "rig:arm:hand", root);
    ASSERT_TRUE(b.set("grpA.translate", {1, 2, 3}));
    ASSERT_TRUE(b.set("grpB.rotateY", 90));
    ASSERT_TRUE(b.set("rig:arm:hand.translateX", 4));
    ASSERT_TRUE(b.set("pCubeShapeOrig.cp[0]", {0, 0, 0}));
    ASSERT_TRUE(b.set("pCubeShapeOrig.cp[1]", {1, 0, 0}));
    // Point 2 is left unset on purpose for the reading side: the next point keeps its number 3,
    // which shows whether an iterator reports the point's index or a running count.
    ASSERT_TRUE(b.set("pCubeShapeOrig.cp[3]", {0, 0, 1}));
    b.create("cluster", "cluster1");
    ASSERT_TRUE(b.connect("pCubeShapeOrig.outGeometry", "cluster1.input[0].inputGeometry"));
    ASSERT_TRUE(b.connect("cluster1.outputGeometry[0]", "pCubeShape1.inGeometry"));
    // With the envelope keyed from 1 at frame 1 to 0 at frame 10, this offset raises the points by
    // 2 at frame 1 and by 1 at frame 5.5.
    ASSERT_TRUE(b.set("cluster1.offset", {0, 2, 0}));
    b.create("transform", "cluster1Handle");
    ASSERT_TRUE(b.connect("cluster1Handle.worldMatrix[0]", "cluster1.matrix"));
    b.create("objectSet", "cluster1Set");
    ASSERT_TRUE(b.connect("cluster1.message", "cluster1Set.usedBy"));
    ASSERT_TRUE(b.setInts("pCubeShape1.instObjGroups[0].objectGroups[0].objectGrpCompList", {0, 1, 3}));
    ASSERT_TRUE(b.connect("pCubeShape1.instObjGroups[0].objectGroups[0]", "cluster1Set.dagSetMembers"));
    ASSERT_TRUE(b.key("grpA|arm.translateX", 1, 0));
    ASSERT_TRUE(b.key("grpA|arm.translateX", 10, 9));
    ASSERT_TRUE(b.key("cluster1.envelope", 1, 1));
    ASSERT_TRUE(b.key("cluster1.envelope", 10, 0));
    // Both nodes are called arm, so each needs its group in the name. This connection has to
    // follow the keys above, since the test expects the curve to be listed before grpB's arm.
    ASSERT_TRUE(b.connect("grpA|arm.translateX", "grpB|arm.translateY"));
    ASSERT_TRUE(b.addAttr("rig:root", "exportWeight", "ew", "double", 0.5));
    MFileIO::setCurrentFile("/scenes/fixture.scene");
}

void buildFromMel() {
    std::ifstream in(std::string(HOST_TEST_DATA) + "/instanced_scene.mel");
    // A missing script stops here, before an empty text could run without an error and leave an
    // empty scene to compare.
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(MGlobal::executeCommand(MString(text.str().c_str()))) << HostTest::lastError();
}

// Everything the exporter would read, as text lines.
std::vector<std::string> describe() {
    std::vector<std::string> out;
    out.push_back("file " + std::string(MFileIO::currentFile().asChar()));
    for (MItDependencyNodes it; !it.isDone(); it.next()) {
        MObject o = it.item();
        MFnDependencyNode fn(o);
        std::string line = std::string(fn.name().asChar()) + " " + fn.typeName().asChar() + " " + o.apiTypeStr();
        MDagPathArray paths;
        if (o.hasFn(MFn::kDagNode) && MDagPath::getAllPathsTo(o, paths))
            for (unsigned i = 0; i < paths.length(); ++i)
                line += std::string(" ") + paths[i].fullPathName().asChar() + "=" + paths[i].partialPathName().asChar();
        out.push_back(line);
        MPlugArray plugs;
        fn.getConnections(plugs);
        for (unsigned i = 0; i < plugs.length(); ++i) {
            MPlugArray others;
            // Both directions are asked for, so a connection appears twice in the text, once under
            // each of its nodes.
            plugs[i].connectedTo(others, true, true);
            for (unsigned k = 0; k < others.length(); ++k)
                out.push_back(std::string("  ") + plugs[i].name().asChar() + " ~ " + others[k].name().asChar());
        }
    }
    // Frame 1 lies on the first keys and 5.5 halfway to the keys at 10, so the second pass shows
    // interpolated values: 4.5 for the translation and 0.5 for the envelope.
    for (double frame : {1.0, 5.5}) {
        MAnimControl::setCurrentTime(MTime(frame));
        for (const char* p : {"grpA|arm.translateX", "grpB|arm.translateY", "cluster1.envelope", "grpB.rotateY",
                              "rig:arm:hand.tx", "rig:root.exportWeight"}) {
            std::string text = p;
            MStatus s;
            MPlug plug = HostTest::plug(text.substr(0, text.find('.')), text.substr(text.find('.') + 1));
            double v = plug.asDouble(MDGContext::fsNormal, &s);
            std::ostringstream line;
            // A read that fails becomes a line of its own, so a failure in just one of the two
            // scenes shows up as a difference.
            line << "frame " << frame << " " << p << " " << (s ? std::to_string(v) : "FAILED");
            out.push_back(line.str());
        }
        for (MItGeometry g(HostTest::node("pCubeShape1")); !g.isDone(); g.next()) {
            MPoint pt = g.position();
            std::ostringstream line;
            line << "frame " << frame << " point " << g.index() << " " << pt.x << " " << pt.y << " " << pt.z;
            out.push_back(line.str());
        }
    }
    return out;
}

TEST_F(HostTest, CppBuilderAndMelScriptGiveTheSameScene) {
    buildInCpp();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> fromCpp = describe();
    // The first description must be taken before this reset, and the reset must come before the
    // script, or the script's nodes would meet the same names already in the scene.
    vrqhost::resetScene();
    buildFromMel();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> fromMel = describe();
    EXPECT_EQ(fromCpp, fromMel);

    // And the answers are the right ones, not merely equal.
    auto has = [&](const std::string& line) {
        return std::find(fromMel.begin(), fromMel.end(), line) != fromMel.end();
    };
    EXPECT_TRUE(has("pCubeShape1 mesh kMesh |grpA|pCubeShape1=grpA|pCubeShape1 |grpB|pCubeShape1=grpB|pCubeShape1"));
    // The short path still carries grpA because another arm exists under grpB. The hand in the
    // next check is unique, so its short path is the bare name.
    EXPECT_TRUE(has("arm transform kTransform |grpA|arm=grpA|arm"));
    EXPECT_TRUE(has("rig:arm:hand joint kJoint |rig:root|rig:arm:hand=rig:arm:hand"));
    EXPECT_TRUE(has("frame 1 grpA|arm.translateX 0.000000"));
    EXPECT_TRUE(has("frame 5.5 grpA|arm.translateX 4.500000"));
    EXPECT_TRUE(has("frame 5.5 grpB|arm.translateY 4.500000"));
    EXPECT_TRUE(has("frame 5.5 cluster1.envelope 0.500000"));
    EXPECT_TRUE(has("frame 1 point 1 1 2 0"));
    // The point starts at 0 0 1 and gets half of the 0 2 0 offset at this frame.
    EXPECT_TRUE(has("frame 5.5 point 3 0 1 1"));  // cp[3]: the index is the point's number
    EXPECT_TRUE(has("file /scenes/fixture.scene"));
    // Connections of grpA|arm in creation order: the curve feeding it, then what it feeds.
    auto first = std::find(fromMel.begin(), fromMel.end(), "arm transform kTransform |grpA|arm=grpA|arm");
    ASSERT_NE(first, fromMel.end());
    // The two lines after the node's own are read by index below, so they must exist first.
    ASSERT_GE(fromMel.end() - first, 3);
    EXPECT_EQ(first[1], "  grpA|arm.translateX ~ arm_translateX.output");
    EXPECT_EQ(first[2], "  grpA|arm.translateX ~ grpB|arm.translateY");
}

}  // namespace
