// Converts a VRQ scene file between its ASCII and binary forms and prints what
// it holds.
#include <cstdio>

#include "CommandLine.h"
#include "SceneFiles.h"
#include "SceneSummary.h"
#include "ToolSession.h"

namespace {
const VRQTools::ToolDescription kTool = {
    "vrqconvert",
    "vrqconvert (--ascii | --binary) [-h | --help | --version] [--] INPUT OUTPUT\n"
    "Loads INPUT and saves it as OUTPUT in the form given (flags in any position); prints what\n"
    "the scene holds. OUTPUT is replaced only by a whole file, and never when the user may not\n"
    "write it. Messages and warnings of the library go to standard error.\n"
    "Exits 0 on success, 1 when the load or the save failed, 2 on usage.",
    {"--ascii", "--binary"}};
} // namespace

int main(int argc, char** argv) {
    VRQTools::CommandLine line(kTool, argc, argv);
    if (line.Finished()) return line.ExitCode();
    const bool ascii = line.Has("--ascii");
    // The two are equal when both flags are given or neither is, so this one test turns away both
    // cases.
    if (ascii == line.Has("--binary")) return line.UsageError("give one of --ascii and --binary");
    if (line.Operands().size() != 2) return line.UsageError("give one INPUT and one OUTPUT");
    const std::string& input = line.Operands()[0];
    const std::string& output = line.Operands()[1];
    // Declared before the model so that it is destroyed after it: on each return below, the model
    // goes first and the library is released last.
    VRQTools::ToolSession session;
    VRQ::XModel model;
    if (!VRQTools::LoadScene(kTool.name, input, model)) return 1;
    VRQTools::PrintSummary(input.c_str(), model, stdout);
    // Pushes the summary out before the save starts, so it comes ahead of any save messages on
    // standard error.
    std::fflush(stdout);
    // Sets or clears the flag explicitly, so the form follows the option and not what the flag
    // held after loading.
    if (ascii) model.GetSaveFlags().Set(VRQ::kSaveAscii);
    else model.GetSaveFlags().Clear(VRQ::kSaveAscii);
    if (!VRQTools::SaveScene(kTool.name, output, model)) return 1;
    std::printf("wrote %s (%s)\n", output.c_str(), ascii ? "ascii" : "binary");
    return 0;
}
