// vrqAnimation: requests one animation take.
#include <MAnimControl.h>
#include <MArgDatabase.h>

#include <utility>

#include "Commands.h"
#include "TakeRequest.h"

namespace VRQ {

void* AnimationCommand::creator() {
    return new AnimationCommand;
}

MSyntax AnimationCommand::newSyntax() {
    MSyntax syntax;
    syntax.addFlag("-tn", "-takeName", MSyntax::kString);
    syntax.addFlag("-s", "-startTime", MSyntax::kTime);
    syntax.addFlag("-e", "-endTime", MSyntax::kTime);
    syntax.addFlag("-n", "-nodes");
    syntax.setObjectType(MSyntax::kSelectionList, 0);
    syntax.useSelectionAsDefault(true);
    return syntax;
}

MStatus AnimationCommand::doIt(const MArgList& args) {
    MStatus status;
    MArgDatabase db(syntax(), args, &status);
    if (!status) return status;
    TakeRequest take;
    // The range counts only when both ends are given; otherwise the playback range is used.
    if (db.isFlagSet("-s") && db.isFlagSet("-e")) {
        db.getFlagArgument("-s", 0, take.start);
        db.getFlagArgument("-e", 0, take.end);
        // A reversed range is put in order: 20 to 5 becomes 5 to 20.
        if (take.start > take.end) std::swap(take.start, take.end);
    } else {
        take.start = MAnimControl::minTime();
        take.end = MAnimControl::maxTime();
    }
    take.name = "untitled";
    if (db.isFlagSet("-tn")) db.getFlagArgument("-tn", 0, take.name);
    // Objects are read only with -n. As the syntax falls back on the selection, -n without objects
    // takes the selected nodes.
    if (db.isFlagSet("-n")) db.getObjects(take.nodes);
    // Takes accumulate, one per call, in the list that vrqExport -save also appends to.
    TakeRequests.push_back(take);
    return MStatus::kSuccess;
}

} // namespace VRQ
