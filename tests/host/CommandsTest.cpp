// The host-state commands the exporter runs and the C++ calls that read the same state.
#include "HostFixture.h"
#include "MAnimControl.h"
#include "MCommandResult.h"
#include "MFileIO.h"
#include "MFileObject.h"

namespace {

// Drives the host through MEL command text and reads the outcome back through the C++ API, or sets
// it in C++ and reads it in MEL, so a value held in two places would show up as a mismatch. Most
// steps inside a test build on the state left by the step before, so their order matters. Commands
// that must be refused go through MGlobal::executeCommand, whose status is then checked for
// failure.
TEST_F(HostTest, AutoKeyframeStateIsQueriedAndSet) {
    MCommandResult r;
    // Neither off nor on, so the check for 0 cannot pass on a variable the result never filled.
    int state = -1;
    ASSERT_TRUE(MGlobal::executeCommand("autoKeyframe -q -state", r, false, false));
    ASSERT_TRUE(r.getResult(state));
    EXPECT_EQ(state, 0);
    mel("autoKeyframe -state 1;");
    EXPECT_TRUE(MAnimControl::autoKeyMode());
    EXPECT_EQ(melString("autoKeyframe -q -state"), "1");
    // The flag takes a word as well as a number, while a word that is no truth value, such as
    // maybe below, is refused.
    mel("autoKeyframe -state false");
    EXPECT_FALSE(MAnimControl::autoKeyMode());
    EXPECT_FALSE(MGlobal::executeCommand("autoKeyframe -state maybe"));
}

TEST_F(HostTest, PreferencesFolderEndsWithASeparator) {
    vrqhost::setPreferencesFolder("/home/user/prefs");
    EXPECT_EQ(melString("internalVar -upd"), "/home/user/prefs/");
    // A folder that already ends in a slash must not get a second one; both spellings of the flag
    // read the same folder.
    vrqhost::setPreferencesFolder("/home/user/prefs/");
    EXPECT_EQ(melString("internalVar -userPrefDir"), "/home/user/prefs/");
    EXPECT_FALSE(MGlobal::executeCommand("internalVar"));
}

// Only the presence of a text is required, so the version itself can change without touching this
// test.
TEST_F(HostTest, AboutGivesTheVersionText) { EXPECT_FALSE(melString("about -v").empty()); }

TEST_F(HostTest, IkSolvingAndEvaluationStatesAreFlags) {
    EXPECT_EQ(melString("ikSystem -q -sol"), "1");
    mel("ikSystem -e -sol 0;");
    EXPECT_EQ(melString("ikSystem -q -sol"), "0");
    mel("ikSystem -e -sol 1;");
    EXPECT_EQ(melString("ikSystem -q -sol"), "1");
    // The exporter's freeze text: seven states in one command.
    mel("setState \"constraint\" 0;setState \"expression\" 0;setState \"fluid\" 0;setState \"globalstitch\" 0;"
        "setState \"particle\" 0;setState \"rigidbody\" 0;setState \"snapshot\" 0;");
    // The streamed name tells which of the seven states failed, since the loop shares one line.
    for (const char* s : {"constraint", "expression", "fluid", "globalstitch", "particle", "rigidbody", "snapshot"})
        EXPECT_EQ(melString(std::string("setState -q ") + s), "0") << s;
    EXPECT_EQ(melString("setState -q never_set"), "1") << "states are on until switched off";
    mel("setState \"particle\" 1;");
    EXPECT_EQ(melString("setState -q particle"), "1");
    // Without -q a value has to follow the name, so this is neither a query nor a complete
    // setting.
    EXPECT_FALSE(MGlobal::executeCommand("setState particle"));
}

TEST_F(HostTest, GotoBindPoseMovesSelectedJointsWithARecordedPose) {
    // The rotation of j1 is posed at 45 about Z but keyed to 90 at time 1, so pose and curve
    // disagree on purpose. The bind attributes of loose are never set, which makes it the joint
    // without a pose.
    mel("createNode joint -n j1; createNode joint -n j2 -p j1; createNode joint -n loose;"
        "setAttr j1.bindRotate 0 0 45; setAttr j2.bindTranslate 3 0 0;"
        "setAttr j1.rotate 10 20 30; setAttr j2.translate 5 5 5; setAttr loose.rotate 1 2 3;"
        "setKeyframe -at rz -t 1 -v 90 j1; setKeyframe -at rz -t 10 -v 0 j1; currentTime 1;");
    mel("select -r `ls -type joint`; gotoBindPose;");
    // The pose value 45 stands although the curve gives 90 at this time: gotoBindPose writes over
    // the animated value and does not evaluate the curve again.
    EXPECT_EQ(melStrings("getAttr j1.rotate"), (std::vector<std::string>{"0", "0", "45"}));
    EXPECT_EQ(melStrings("getAttr j2.translate"), (std::vector<std::string>{"3", "0", "0"}));
    // A joint with no recorded pose keeps its values even though it was selected; falling back to
    // zeros would lose them.
    EXPECT_EQ(melStrings("getAttr loose.rotate"), (std::vector<std::string>{"1", "2", "3"}));
    mel("currentTime 1");
    EXPECT_EQ(melNumber("getAttr j1.rz"), 90.0) << "the curve takes over again when the time is set";
}

TEST_F(HostTest, OptionVariablesKeepTheirKind) {
    // One command stores a string, an integer and a float, so each flag has to consume just its
    // own name and value.
    mel("optionVar -sv \"VRQ ExportOptions\" \"-anim=1;-ascii=0;\" -iv count 3 -fv ratio 0.5;");
    MString text;
    EXPECT_TRUE(MGlobal::getOptionVarValue("VRQ ExportOptions", text));
    EXPECT_STREQ(text.asChar(), "-anim=1;-ascii=0;");
    int count = 0;
    EXPECT_TRUE(MGlobal::getOptionVarValue("count", count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(melString("optionVar -q ratio"), "0.5");
    EXPECT_EQ(melString("optionVar -ex count"), "1");
    mel("optionVar -rm count");
    EXPECT_EQ(melString("optionVar -ex count"), "0");
    // The variable text still holds the export options from above, so the empty result below
    // proves that the failed call cleared it.
    EXPECT_FALSE(MGlobal::getOptionVarValue("missing", text));
    EXPECT_STREQ(text.asChar(), "") << "a missing variable reads as empty text";
    EXPECT_TRUE(MGlobal::setOptionVarValue("fromCpp", MString("abc")));
    EXPECT_EQ(melString("optionVar -q fromCpp"), "abc");
}

TEST_F(HostTest, TimeUnitsPlaybackRangeAndCurrentTime) {
    EXPECT_EQ(MTime::uiUnit(), MTime::kFilm);
    EXPECT_EQ(melString("currentUnit -q -time"), "film");
    EXPECT_EQ(MAnimControl::minTime().value(), 1.0);
    EXPECT_EQ(MAnimControl::maxTime().value(), 48.0);
    mel("playbackOptions -min 12 -max 24;");
    EXPECT_EQ(MAnimControl::minTime().value(), 12.0);
    // The range was set to 24 in film frames, and at 24 frames a second that is one second.
    EXPECT_EQ(MAnimControl::maxTime().as(MTime::kSeconds), 1.0);
    EXPECT_EQ(melNumber("playbackOptions -q -max"), 24.0);
    mel("currentTime 12;");
    EXPECT_EQ(MAnimControl::currentTime().value(), 12.0);
    // Frame 0 lies before the range of 12 to 24 and is still taken as it is, not clamped to the
    // range.
    MGlobal::viewFrame(0.0);
    EXPECT_EQ(melNumber("currentTime -q"), 0.0);
    // Changing the unit keeps moments: 24 film frames are 25 PAL frames.
    mel("currentUnit -t pal;");
    EXPECT_EQ(MTime::uiUnit(), MTime::kPALFrame);
    EXPECT_NEAR(MAnimControl::maxTime().value(), 25.0, 1e-9);
    // Frame 12 of film is half a second, which is 12.5 PAL frames. The tolerance allows for
    // rounding in the conversion.
    EXPECT_NEAR(melNumber("playbackOptions -q -min"), 12.5, 1e-9);
    EXPECT_FALSE(MGlobal::executeCommand("currentUnit -t nonsense"));
    // The field fps is how many of the unit make up one second, so for millisec it is 1000 and for
    // sec it is 1.
    struct Case {
        const char* name;
        MTime::Unit unit;
        double fps;
    } cases[] = {{"game", MTime::kGames, 15}, {"ntsc", MTime::kNTSCFrame, 30}, {"ntscf", MTime::kNTSCField, 60},
                 {"sec", MTime::kSeconds, 1}, {"millisec", MTime::kMilliseconds, 1000}, {"240fps", MTime::k240FPS, 240}};
    for (auto& c : cases) {
        mel(std::string("currentUnit -t ") + c.name);
        EXPECT_EQ(MTime::uiUnit(), c.unit) << c.name;
        EXPECT_EQ(MTime(1.0, MTime::kSeconds).as(MTime::uiUnit()), c.fps) << c.name;
    }
    // An hour is longer than a second, so its rate is the fraction 1/3600 and has to multiply back
    // to one.
    EXPECT_EQ(MTime::unitsPerSecond(MTime::kHours) * 3600, 1.0);
}

TEST_F(HostTest, MTimeConvertsBetweenUnits) {
    MTime t(48.0, MTime::kFilm);
    EXPECT_EQ(t.as(MTime::kSeconds), 2.0);
    // Changing the unit converts the number and keeps the moment: 48 film frames are 2 seconds,
    // which are 60 frames at 30 a second.
    t.setUnit(MTime::kNTSCFrame);
    EXPECT_EQ(t.unit(), MTime::kNTSCFrame);
    EXPECT_EQ(t.value(), 60.0);
    EXPECT_TRUE(MTime(1.0, MTime::kSeconds) == MTime(24.0, MTime::kFilm));
    // Comparison goes by moment, not by number: one film frame lasts 1/24 of a second, longer than
    // the 1/25 of a PAL frame.
    EXPECT_FALSE(MTime(1.0, MTime::kFilm) < MTime(1.0, MTime::kPALFrame));
    EXPECT_TRUE(MTime(1.0, MTime::kPALFrame) < MTime(1.0, MTime::kFilm));
    // The sum comes in the unit of the left operand: 1 second plus 12 film frames, or half a
    // second, is 1.5.
    EXPECT_EQ((MTime(1.0, MTime::kSeconds) + MTime(12.0, MTime::kFilm)).value(), 1.5);
}

TEST_F(HostTest, FileRenameSetsTheCurrentFile) {
    EXPECT_STREQ(MFileIO::currentFile().asChar(), "");
    mel("file -rename \"/work/scenes/robot.scene\";");
    EXPECT_STREQ(MFileIO::currentFile().asChar(), "/work/scenes/robot.scene");
    EXPECT_EQ(melString("file -q -sn"), "/work/scenes/robot.scene");
    MFileObject f;
    // The folder name has a dot in it, so splitting must go by the last slash; the path part keeps
    // that slash at its end.
    f.setRawFullName("/out/dir.d/scene.vrq");
    EXPECT_STREQ(f.fullName().asChar(), "/out/dir.d/scene.vrq");
    EXPECT_STREQ(f.name().asChar(), "scene.vrq");
    EXPECT_STREQ(f.path().asChar(), "/out/dir.d/");
}

TEST_F(HostTest, MessagesReachTheLogInOrder) {
    MGlobal::displayInfo("one");
    MGlobal::displayWarning("two");
    MGlobal::displayError("three");
    auto all = vrqhost::messages();
    // The entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].kind, vrqhost::LogEntry::Info);
    EXPECT_EQ(all[1].kind, vrqhost::LogEntry::Warning);
    EXPECT_EQ(all[2].text, "three");
    // The prefix, a colon, the status text and a line break are joined into one entry of the
    // Output kind. A status made without a text, as below, answers with the general words for its
    // code.
    MStatus(MStatus::kFailure, "it broke").perror("step");
    EXPECT_EQ(vrqhost::messages(vrqhost::LogEntry::Output).back(), "step: it broke\n");
    EXPECT_STREQ(MStatus(MStatus::kNotFound).errorString().asChar(), "Not found");
}

TEST_F(HostTest, SetAttrChecksValuesAgainstTheAttribute) {
    mel("createNode transform -n t; addAttr -ln note -dt \"string\" t; addAttr -ln mtx -dt \"matrix\" t;"
        "addAttr -ln nums -dt doubleArray t;");
    // A typed value has to fit its attribute in kind and count. A matrix needs 16 numbers, and a
    // doubleArray begins with its length: 2 0.5 1.5 is complete, while 5 0.5 promises five numbers
    // and gives one.
    struct Case {
        const char* command;
        bool ok;
    } cases[] = {{"setAttr t.tx abc", false},        {"setAttr t.translate 1 2", false},
                 {"setAttr t.note 3", false},        {"setAttr -type \"string\" t.tx hi", false},
                 {"setAttr t.tx", false},            {"setAttr -type \"string\" t.note \"ok\"", true},
                 {"setAttr -type matrix t.mtx 2 0 0 0 0 2 0 0 0 0 2 0 1 2 3 1", true},
                 {"setAttr -type matrix t.mtx 1 2 3", false},
                 {"setAttr -type doubleArray t.nums 2 0.5 1.5", true},
                 {"setAttr -type doubleArray t.nums 5 0.5", false},
                 {"setAttr t.tx -2.5", true},        {"setAttr t.v off", true}};
    for (auto& c : cases) EXPECT_EQ(bool(MGlobal::executeCommand(c.command)), c.ok) << c.command << " " << lastError();
    // The rows ran in order on one node. The short matrix and array came after the good ones, so
    // the values read here also show that a refused command leaves the old value in place.
    EXPECT_EQ(melNumber("getAttr t.tx"), -2.5);
    EXPECT_EQ(melNumber("getAttr t.v"), 0.0);
    EXPECT_EQ(melStrings("getAttr t.nums"), (std::vector<std::string>{"0.5", "1.5"}));
    // Element 12 starts the fourth row of the matrix, which holds the translation 1 2 3.
    EXPECT_EQ(melStrings("getAttr t.mtx")[12], "1");
}

}  // namespace
