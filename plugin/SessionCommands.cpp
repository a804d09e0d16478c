// vrqInit, vrqTerminate and vrqAttribute: the life of the command session.
#include <MGlobal.h>

#include "Commands.h"
#include "ExportOptions.h"
#include "ExporterCore.h"
#include "TakeRequest.h"

namespace VRQ {

// Null means no session is open. vrqInit creates the object, vrqTerminate deletes it, and the
// commands here test this pointer to decide whether they may run.
ExporterCore* CommandExporterCore = nullptr;

MSyntax EmptySyntax() {
    return MSyntax();
}

void* InitCommand::creator() {
    return new InitCommand;
}

MStatus InitCommand::doIt(const MArgList&) {
    if (CommandExporterCore) {
        MGlobal::displayError(
            "vrqInit - vrq has already been initialised. You may have been missing a call to vrqTerminate");
        return MStatus::kFailure;
    }
    // Options a failed translator export left current belong to the translator.
    CurrentOptions = new ExportOptions();
    // The options are checked before the core is made, so a failure leaves the session closed and
    // vrqInit can be called again.
    if (CurrentOptions->state != ExportOptions::kValid) {
        delete CurrentOptions;
        CurrentOptions = nullptr;
        return MStatus::kFailure;
    }
    CommandExporterCore = new ExporterCore();
    return MStatus::kSuccess;
}

void* TerminateCommand::creator() {
    return new TerminateCommand;
}

MStatus TerminateCommand::doIt(const MArgList&) {
    if (!CommandExporterCore) {
        MGlobal::displayError("vrqTerminate - vrq has not been initialised.");
        return MStatus::kFailure;
    }
    // Both pointers return to null, so a second vrqTerminate is refused and a new vrqInit is
    // accepted. The take requests are emptied as well, or they would carry over into the next
    // session.
    delete CommandExporterCore;
    CommandExporterCore = nullptr;
    delete CurrentOptions;
    CurrentOptions = nullptr;
    TakeRequests.clear();
    return MStatus::kSuccess;
}

void* AttributeCommand::creator() {
    return new AttributeCommand;
}

MStatus AttributeCommand::doIt(const MArgList&) {
    if (!CommandExporterCore) {
        MGlobal::displayError(
            "vrqAttribute - exporter core has not been initialised. You need to call vrqInit first");
        return MStatus::kFailure;
    }
    return MStatus::kSuccess;
}

} // namespace VRQ
