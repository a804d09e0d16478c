// Each script in tests/data/host/failing/ runs one command that must fail: its first line
// names what the message must hold ("// fails: ..."). The scene afterwards is the scene
// before it, down to every plug value, connection and the selection.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HostFixture.h"
#include "MDagPathArray.h"
#include "MDoubleArray.h"
#include "MFnAnimCurve.h"
#include "MFnDoubleArrayData.h"
#include "MFnIntArrayData.h"
#include "MIntArray.h"
#include "MPlug.h"
#include "MPlugArray.h"

namespace {

// Turns a scene into text so that two states can be compared as strings, and uses that to check
// that a failing command changes nothing. describePlug goes down through array elements and
// compound children until it reaches single values and writes one line for each; sceneText adds
// paths, curve keys, connections and the selection around them. The test rebuilds the base scene
// for each script, takes the text, runs the script and takes the text again. Arrays are tested
// before compounds because an array of compounds has to be split into elements first.
void describePlug(const MPlug& plug, std::ostream& out) {
    if (plug.isArray()) {
        for (unsigned i = 0; i < plug.numElements(); ++i) describePlug(plug.elementByPhysicalIndex(i), out);
        return;
    }
    if (plug.isCompound()) {
        for (unsigned i = 0; i < plug.numChildren(); ++i) describePlug(plug.child(i), out);
        return;
    }
    out << plug.partialName(true, true).asChar() << "=";
    MObject data;
    // Values held as data objects are read as arrays or strings, and when no data object comes
    // back the plug is read as a number.
    if (plug.getValue(data) && !data.isNull()) {
        if (data.hasFn(MFn::kDoubleArrayData)) {
            MDoubleArray a = MFnDoubleArrayData(data).array();
            for (unsigned i = 0; i < a.length(); ++i) out << a[i] << ",";
        } else if (data.hasFn(MFn::kIntArrayData)) {
            MIntArray a = MFnIntArrayData(data).array();
            for (unsigned i = 0; i < a.length(); ++i) out << a[i] << ",";
        } else {
            out << plug.asString().asChar();
        }
    } else {
        out << plug.asDouble();
    }
    out << "\n";
}

// Every node with its type and paths, every plug value, every connection, the selection.
std::string sceneText() {
    std::ostringstream out;
    for (MItDependencyNodes it; !it.isDone(); it.next()) {
        MFnDependencyNode fn(it.thisNode());
        out << "node " << fn.name().asChar() << " " << fn.typeName().asChar() << "\n";
        MDagPathArray paths;
        if (MDagPath::getAllPathsTo(it.thisNode(), paths))
            for (unsigned i = 0; i < paths.length(); ++i) out << " path " << paths[i].fullPathName().asChar() << "\n";
        for (unsigned a = 0; a < fn.attributeCount(); ++a) {
            MPlug plug(it.thisNode(), fn.attribute(a));
            // Children are skipped here because describePlug reaches them through their parent;
            // without this they would be written twice.
            if (!plug.isChild()) describePlug(plug, out);
        }
        // Keys and infinity types are read through the function set and written apart from the
        // attribute values, so that a command that only moved a key would still show.
        if (it.thisNode().hasFn(MFn::kAnimCurve)) {
            MFnAnimCurve curve(it.thisNode());
            for (unsigned k = 0; k < curve.numKeys(); ++k) out << " key " << curve.time(k).value() << " " << curve.value(k) << "\n";
            out << " infinity " << curve.preInfinityType() << " " << curve.postInfinityType() << "\n";
        }
        MPlugArray ends;
        fn.getConnections(ends);
        for (unsigned i = 0; i < ends.length(); ++i) {
            MPlugArray others;
            // Only destinations are asked for, so a connection is written once, from its source
            // end.
            ends[i].connectedTo(others, false, true);
            for (unsigned k = 0; k < others.length(); ++k)
                out << " " << ends[i].partialName(true, true).asChar() << " -> " << others[k].partialName(true, true).asChar() << "\n";
        }
    }
    MStringArray selected;
    MGlobal::executeCommand("ls -sl", selected);
    for (unsigned i = 0; i < selected.length(); ++i) out << "selected " << selected[i].asChar() << "\n";
    return out.str();
}

class FailingCommandsTest : public HostTest {};

TEST_F(FailingCommandsTest, EachScriptFailsNamingTheFaultAndLeavesTheScene) {
    const std::filesystem::path folder = std::filesystem::path(HOST_TEST_DATA) / "failing";
    size_t scripts = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        // The base script sets up the scene for the others and is not a case itself.
        if (entry.path().filename() == "base.mel") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++scripts;
        std::ifstream in(entry.path());
        std::string first;
        std::getline(in, first);
        const std::string marker = "// fails: ";
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // that the line begins with the marker.
        ASSERT_EQ(first.rfind(marker, 0), 0u) << "the first line names the expected message";
        const std::string expected = first.substr(marker.size());
        vrqhost::resetScene();
        ASSERT_TRUE(vrqhost::runScript((folder / "base.mel").string())) << lastError();
        const std::string before = sceneText();
        // Messages left by the base script must be gone, or one of them could be taken for the
        // failing command's error.
        vrqhost::clearMessages();
        EXPECT_FALSE(vrqhost::runScript(entry.path().string()));
        EXPECT_NE(lastError().find(expected), std::string::npos) << lastError();
        EXPECT_EQ(sceneText(), before);
    }
    // An empty folder would run no checks at all and still pass, so at least one script is
    // required.
    EXPECT_GT(scripts, 0u);
}

}  // namespace
