// Lists what VRQ scene files hold.
#include <cstdio>

#include "CommandLine.h"
#include "SceneFiles.h"
#include "SceneSummary.h"
#include "ToolSession.h"

namespace {
const VRQTools::ToolDescription kTool = {
    "vrqinfo",
    "vrqinfo [-h | --help | --version] [--] FILE...\n"
    "Lists what each VRQ scene file holds: its nodes by kind, each animation take with its tracks,\n"
    "each animation cycle and each texture record. Messages of the library go to standard error.\n"
    "Exits 0 when every file loaded, 1 when one did not, 2 on usage.",
    {}};
} // namespace

int main(int argc, char** argv) {
    VRQTools::CommandLine line(kTool, argc, argv);
    if (line.Finished()) return line.ExitCode();
    if (line.Operands().empty()) return line.UsageError("no file given");
    // One session serves all the files. Each model lives for a single pass of the loop, so it is
    // gone before the library is released.
    VRQTools::ToolSession session;
    int failures = 0;
    for (const std::string& path : line.Operands()) {
        VRQ::XModel model;
        // A file that fails is counted and skipped, and the rest are still listed: three paths
        // with one bad give two summaries and exit code 1.
        if (!VRQTools::LoadScene(kTool.name, path, model)) {
            ++failures;
            continue;
        }
        VRQTools::PrintSummary(path.c_str(), model, stdout);
        // Keeps this summary ahead of messages from the next load.
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}
