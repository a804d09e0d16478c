/*
 * Runs vrqAnimation, vrqInit and vrqTerminate as script text inside the test process and checks
 * the state they leave in VRQ::TakeRequests, CurrentOptions and CommandExporterCore. That state is
 * global and would carry over between tests. The fixture therefore resets the scene, registers the
 * commands and clears the takes before a test, then terminates, unloads and clears again after it.
 */
#include <gtest/gtest.h>

#include <MAnimControl.h>
#include <MFnPlugin.h>
#include <MGlobal.h>
#include <vrqhost/Host.h>

#include "Commands.h"
#include "ExportOptions.h"
#include "TakeRequest.h"

namespace {

MStatus Initialize(MObject object) {
    MFnPlugin plugin(object);
    MStatus status = plugin.registerCommand("vrqAnimation", VRQ::AnimationCommand::creator,
                                            VRQ::AnimationCommand::newSyntax);
    // A failed registration skips the ones after it, and its status is what the plug-in load gets
    // back.
    if (status) status = plugin.registerCommand("vrqInit", VRQ::InitCommand::creator, VRQ::EmptySyntax);
    if (status) status = plugin.registerCommand("vrqTerminate", VRQ::TerminateCommand::creator, VRQ::EmptySyntax);
    return status;
}

MStatus Uninitialize(MObject object) {
    MFnPlugin plugin(object);
    plugin.deregisterCommand("vrqAnimation");
    plugin.deregisterCommand("vrqInit");
    return plugin.deregisterCommand("vrqTerminate");
}

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        vrqhost::resetScene();
        ASSERT_TRUE(vrqhost::loadPlugin("commands", Initialize, Uninitialize));
        VRQ::TakeRequests.clear();
        Mel("playbackOptions -min 1 -max 48; createNode transform -n a; createNode transform -n b;");
    }
    void TearDown() override {
        // Must come before the unload, which takes the command away.
        MGlobal::executeCommand("vrqTerminate");
        vrqhost::unloadPlugin("commands");
        VRQ::TakeRequests.clear();
    }
    // A failed assert returns from this helper only: the test is marked failed, but its later
    // lines still run.
    void Mel(const std::string& text) { ASSERT_TRUE(MGlobal::executeCommand(MString(text))) << text; }
};

TEST_F(CommandTest, AnimationRequestsTakes) {
    // The range is given backwards; take 0 is expected to run from 5 to 10.
    Mel("vrqAnimation -s 10 -e 5 -tn \"walk\"");
    // A start without an end is expected to give the whole playback range, 1 to 48 from SetUp, not
    // one that starts at 10.
    Mel("vrqAnimation -s 10");
    // With -n and no object named, the take's one node is expected to be the selected b.
    Mel("select -r b; vrqAnimation -n");
    Mel("vrqAnimation -n a");
    Mel("vrqAnimation a");
    const auto& takes = VRQ::TakeRequests;
    // An assert, because the lines below index five takes.
    ASSERT_EQ(takes.size(), 5u);
    EXPECT_EQ(takes[0].name.str(), "walk");
    EXPECT_EQ(takes[0].start.value(), 5.0);
    EXPECT_EQ(takes[0].end.value(), 10.0);
    EXPECT_EQ(takes[0].nodes.length(), 0u);
    EXPECT_EQ(takes[1].name.str(), "untitled");
    EXPECT_EQ(takes[1].start, MAnimControl::minTime());
    EXPECT_EQ(takes[1].end, MAnimControl::maxTime());
    EXPECT_EQ(takes[1].end.as(MTime::uiUnit()), 48.0);
    ASSERT_EQ(takes[2].nodes.length(), 1u);
    MObject node;
    takes[2].nodes.getDependNode(0, node);
    EXPECT_EQ(node, [] {
        MSelectionList l;
        l.add("b");
        MObject o;
        l.getDependNode(0, o);
        return o;
    }());
    EXPECT_EQ(takes[3].nodes.length(), 1u);
    EXPECT_EQ(takes[4].nodes.length(), 0u);  // objects without -n are not the take's nodes
}

TEST_F(CommandTest, TerminateEmptiesTheTakesAndTheOptions) {
    Mel("vrqAnimation; vrqInit;");
    EXPECT_NE(VRQ::CurrentOptions, nullptr);
    EXPECT_NE(VRQ::CommandExporterCore, nullptr);
    Mel("vrqTerminate");
    EXPECT_TRUE(VRQ::TakeRequests.empty());
    EXPECT_EQ(VRQ::CurrentOptions, nullptr);
    EXPECT_EQ(VRQ::CommandExporterCore, nullptr);
}

TEST_F(CommandTest, InitWithOptionsThatDoNotParseMakesNoSession) {
    // The stored text opens a quote and never closes it.
    MGlobal::setOptionVarValue(VRQ::kOptionVarName, MString("-luaext\"open"));
    EXPECT_FALSE(MGlobal::executeCommand("vrqInit"));
    EXPECT_EQ(VRQ::CurrentOptions, nullptr);
    EXPECT_EQ(VRQ::CommandExporterCore, nullptr);
    // Nothing in the fixture removes this variable by name, so it goes here, before a later
    // vrqInit can read it.
    MGlobal::removeOptionVar(VRQ::kOptionVarName);
}

} // namespace
