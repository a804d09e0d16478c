// mexOptionHack: an option string as the array of flags and their values.
#include <MStringArray.h>

#include "Commands.h"
#include "ExportOptions.h"

namespace VRQ {

void* OptionHackCommand::creator() {
    return new OptionHackCommand;
}

MStatus OptionHackCommand::doIt(const MArgList& args) {
    // Parsed into an object of its own, so a command session's options stay current.
    const ExportOptions options(args.asString(0).asChar());
    if (options.state != ExportOptions::kValid) {
        displayError("Unable to parse argument string\n");
        return MStatus::kFailure;
    }
    MStringArray result;
    options.OptionsToStringArray(result);
    setResult(result);
    return MStatus::kSuccess;
}

} // namespace VRQ
