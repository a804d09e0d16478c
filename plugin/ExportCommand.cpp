// vrqExport: adds objects to the command session's registry, or (-save) exports a file.
#include <MAnimControl.h>
#include <MArgDatabase.h>
#include <MGlobal.h>
#include <MSelectionList.h>

#include "Commands.h"
#include "ExportOptions.h"
#include "ExporterCore.h"
#include "TakeRequest.h"

namespace VRQ {

void* ExportCommand::creator() {
    return new ExportCommand;
}

MSyntax ExportCommand::newSyntax() {
    MSyntax syntax;
    syntax.addFlag("-s", "-save", MSyntax::kString);
    syntax.setObjectType(MSyntax::kSelectionList, 0);
    syntax.useSelectionAsDefault(true);
    return syntax;
}

MStatus ExportCommand::doIt(const MArgList& args) {
    // Checked before the arguments are parsed, since both the save and the add path use the core.
    if (!CommandExporterCore) {
        MGlobal::displayError("vrqExport - exporter core has not been initialised. You need to call vrqInit first");
        return MStatus::kFailure;
    }
    MStatus status;
    MArgDatabase db(syntax(), args, &status);
    if (!status) return status;
    // Saving returns before the objects are read, so nodes to register must come from calls
    // without -save.
    if (db.isFlagSet("-s")) {
        MString path;
        db.getFlagArgument("-s", 0, path);
        // The default take goes in behind those already queued by vrqAnimation.
        if (CurrentOptions->anim) TakeRequests.push_back(DefaultTake());
        // Moves the scene to the start of the playback range and does not move it back here.
        if (CurrentOptions->fbxskinfix) MAnimControl::setCurrentTime(MAnimControl::minTime());
        // The script learns the outcome from the command's result; the status is success whatever
        // ExportFile returns.
        setResult(CommandExporterCore->ExportFile(path.str()));
        return MStatus::kSuccess;
    }
    MSelectionList objects;
    db.getObjects(objects);
    for (unsigned i = 0; i < objects.length(); ++i) {
        MObject node;
        // An entry that yields no dependency node is skipped without a message.
        if (objects.getDependNode(i, node)) CommandExporterCore->AddNode(node);
    }
    return MStatus::kSuccess;
}

} // namespace VRQ
