// The plug-in's entry points: the banner, the six commands and the translator.
#include <MFnPlugin.h>
#include <MGlobal.h>

#include "Commands.h"
#include "ExportOptions.h"
#include "MayaFileTranslator.h"
#include "Version.h"

using namespace VRQ;

namespace {

// One row of the registration table. A null syntax registers the command without a syntax object,
// as mexOptionHack does, which reads its argument straight from the argument list.
struct CommandEntry {
    const char* name;
    MCreatorFunction creator;
    MCreateSyntaxFunction syntax;
};

const CommandEntry kCommands[] = {
    {"mexOptionHack", OptionHackCommand::creator, nullptr},
    {"vrqInit", InitCommand::creator, EmptySyntax},
    {"vrqTerminate", TerminateCommand::creator, EmptySyntax},
    {"vrqExport", ExportCommand::creator, ExportCommand::newSyntax},
    {"vrqAnimation", AnimationCommand::creator, AnimationCommand::newSyntax},
    {"vrqAttribute", AttributeCommand::creator, EmptySyntax},
};

// The same six names as kCommands, in the order they are taken down. A command added to that table
// needs its name here too, or unloading leaves it registered.
const char* const kDeregisterOrder[] = {"vrqInit", "vrqTerminate", "vrqExport", "vrqAnimation", "vrqAttribute",
                                        "mexOptionHack"};

const char* const kTranslatorName = "VRQ Export";

} // namespace

// The host API version the plug-in was built for.
extern "C" {
__attribute__((visibility("default"))) const char* MApiVersion = "850";
}

extern "C" __attribute__((visibility("default"))) MStatus initializePlugin(MObject object) {
    MGlobal::displayInfo(MString(BannerString("Maya Exporter")));
    // Held in a variable because the plug-in object is given a pointer into this string.
    const std::string version = PluginVersionString();
    MFnPlugin plugin(object, "Tarnwick", version.c_str(), "Any");
    MStatus status;
    for (const CommandEntry& command : kCommands) {
        status = plugin.registerCommand(command.name, command.creator, command.syntax);
        // The first failure ends loading: later commands and the translator are not attempted, and
        // the host gets the failed status.
        if (!status) {
            status.perror(command.name);
            return status;
        }
    }
    // "none" stands for no icon, the script name is the one that builds the options dialog, and
    // the default option string is what the host starts from.
    status = plugin.registerFileTranslator(kTranslatorName, "none", MayaFileTranslator::creator, "MayaFileExportScript",
                                           kDefaultOptionString, false);
    if (!status) status.perror("VRQ::MayaFileTranslator::registerFileTranslator");
    return status;
}

extern "C" __attribute__((visibility("default"))) MStatus uninitializePlugin(MObject object) {
    MFnPlugin plugin(object, "Unknown", "Unknown", "Any");
    // The translator was registered last, so it goes first. If that fails, the commands stay
    // registered.
    MStatus status = plugin.deregisterFileTranslator(kTranslatorName);
    if (!status) {
        status.perror("VRQ::MayaFileTranslator::deregisterFileTranslator");
        return status;
    }
    for (const char* name : kDeregisterOrder) {
        status = plugin.deregisterCommand(name);
        if (!status) {
            status.perror(MString(name) + " - deregister");
            return status;
        }
    }
    return status;
}
