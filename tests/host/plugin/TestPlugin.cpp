// A small plug-in for the host tests: one command with flags and objects, and one file
// translator that writes what it was asked to export.
#include <fstream>

#include "MArgDatabase.h"
#include "MDagPath.h"
#include "MFnDependencyNode.h"
#include "MFnPlugin.h"
#include "MGlobal.h"
#include "MItDependencyNodes.h"
#include "MPxCommand.h"
#include "MPxFileTranslator.h"
#include "MSelectionList.h"
#include "MStringArray.h"
#include "MSyntax.h"

namespace {

// Gives the host a command and a file translator whose output makes plain what they were handed.
// initializePlugin registers both, passing creator functions that the host calls for new
// instances, and uninitializePlugin removes them under the same names. The command parses its
// arguments with the syntax from newSyntax and returns a list of strings. The translator writes
// its options, its access mode and the exported nodes as lines of text.
class GreetCommand : public MPxCommand {
public:
    static void* creator() { return new GreetCommand; }
    // A minimum of 0 objects makes them optional, and with none given the current selection is
    // used in their place. The verbose flag takes no argument.
    static MSyntax newSyntax() {
        MSyntax s;
        s.addFlag("-n", "-name", MSyntax::kString);
        s.addFlag("-c", "-count", MSyntax::kLong);
        s.addFlag("-t", "-time", MSyntax::kTime);
        s.addFlag("-v", "-verbose");
        s.setObjectType(MSyntax::kSelectionList, 0);
        s.useSelectionAsDefault(true);
        return s;
    }
    MStatus doIt(const MArgList& args) override {
        MStatus status;
        // Arguments that do not fit the syntax fail here, before any output is built.
        MArgDatabase db(syntax(), args, &status);
        if (!status) return status;
        MString name = "nobody";
        int count = 1;
        // A flag can be queried by its short or long name. When it is absent, the default set
        // above stays.
        if (db.isFlagSet("-n")) db.getFlagArgument("-n", 0, name);
        if (db.isFlagSet("-count")) db.getFlagArgument("-count", 0, count);
        MStringArray out;
        // With a count of 2 and the name bob the result starts with "hello bob" twice; a count of
        // 0 or less adds no greeting.
        for (int i = 0; i < count; ++i) out.append(MString("hello ") + name);
        if (db.isFlagSet("-t")) {
            MTime t;
            db.getFlagArgument("-t", 0, t);
            out.append(MString("time ") + t.value());
        }
        // Holds the named objects or, by the syntax default, the selection. An empty list simply
        // skips the loop.
        MSelectionList objects;
        db.getObjects(objects);
        for (unsigned i = 0; i < objects.length(); ++i) {
            MObject o;
            objects.getDependNode(i, o);
            out.append(MString("object ") + MFnDependencyNode(o).name());
        }
        if (db.isFlagSet("-v")) MGlobal::displayInfo("greeted " + name);
        // The order is fixed: greetings, then the time if one was asked for, then one line for
        // each object.
        setResult(out);
        return MStatus::kSuccess;
    }
};

class TestTranslator : public MPxFileTranslator {
public:
    static void* creator() { return new TestTranslator; }
    bool haveWriteMethod() const override { return true; }
    MString defaultExtension() const override { return "tst"; }
    MString filter() const override { return "*.tst"; }
    MStatus writer(const MFileObject& file, const MString& options, FileAccessMode mode) override {
        // Opening for output empties a file that already exists; a path that cannot be opened ends
        // in failure.
        std::ofstream out(file.fullName().asChar());
        if (!out) return MStatus::kFailure;
        out << "options " << options << "\n";
        out << "mode " << static_cast<int>(mode) << "\n";
        // Exporting the selection lists DAG paths in selection order; the other modes list the
        // nodes of the whole scene.
        if (mode == kExportActiveAccessMode) {
            MSelectionList sel;
            MGlobal::getActiveSelectionList(sel);
            for (unsigned i = 0; i < sel.length(); ++i) {
                MDagPath p;
                // The lookup fails for a selected item that is not in the DAG, and such items are
                // left out of the file.
                if (sel.getDagPath(i, p)) out << "path " << p.fullPathName() << "\n";
            }
        } else {
            for (MItDependencyNodes it; !it.isDone(); it.next()) out << "node " << MFnDependencyNode(it.item()).name() << "\n";
        }
        return MStatus::kSuccess;
    }
};

}  // namespace

// C++ linkage: the host finds either these or extern "C" entry points.
MStatus initializePlugin(MObject obj);
MStatus uninitializePlugin(MObject obj);

MStatus initializePlugin(MObject obj) {
    MGlobal::displayInfo("test plug-in loaded");
    MFnPlugin plugin(obj, "Test Vendor", "1.0", "Any");
    MStatus s = plugin.registerCommand("testGreet", GreetCommand::creator, GreetCommand::newSyntax);
    if (!s) return s;
    // The status of this second registration becomes the result of the load. The option string is
    // the default set of options for the translator.
    return plugin.registerFileTranslator("Test Export", "none", TestTranslator::creator, "testOptionsScript",
                                         "-a=1;-b=2;", false);
}

MStatus uninitializePlugin(MObject obj) {
    MFnPlugin plugin(obj);
    // Names must match those used at registration. Removal runs in reverse order, and a failure
    // here leaves the command registered.
    MStatus s = plugin.deregisterFileTranslator("Test Export");
    if (!s) return s;
    MGlobal::displayInfo("test plug-in unloaded");
    return plugin.deregisterCommand("testGreet");
}
