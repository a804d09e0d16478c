// vrqhost-run: loads plug-in modules, runs MEL scripts and commands in the order given,
// then unloads the plug-ins. Exits 1 at the first failure (after unloading), 2 on usage.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "MGlobal.h"
#include "vrqhost/Host.h"

namespace {
void usage() {
    std::cerr << "usage: vrqhost-run [-prefs DIR] [-plugin FILE] [-script FILE] [-command TEXT] ...\n"
                 "  -plugin FILE   load a plug-in module (initializePlugin runs now, uninitializePlugin at the end)\n"
                 "  -script FILE   run a MEL script file\n"
                 "  -command TEXT  run MEL text\n"
                 "  -prefs DIR     the user preferences folder (internalVar -userPrefDir)\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> steps;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "-h" || flag == "-help" || flag == "--help") {
            usage();
            return 0;
        }
        if ((flag != "-plugin" && flag != "-script" && flag != "-command" && flag != "-prefs") || i + 1 >= argc) {
            usage();
            return 2;
        }
        steps.emplace_back(flag, argv[++i]);
    }
    // Past a file-size limit a write fails (EFBIG) and the plug-in reports it, naming the
    // file, instead of the signal ending the program with its temporary files left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    vrqhost::setEcho(true);
    std::vector<std::string> loaded;
    int rc = 0;
    for (auto& step : steps) {
        MStatus s;
        if (step.first == "-prefs") {
            vrqhost::setPreferencesFolder(step.second);
        } else if (step.first == "-plugin") {
            s = vrqhost::loadPlugin(step.second);
            if (s) loaded.push_back(step.second);
            else std::cerr << "Error: " << s.errorString() << "\n";
        } else if (step.first == "-script") {
            s = vrqhost::runScript(step.second);
        } else {
            s = MGlobal::executeCommand(MString(step.second));
        }
        if (!s) {
            rc = 1;
            break;
        }
    }
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        MStatus s = vrqhost::unloadPlugin(*it);
        if (!s) {
            std::cerr << "Error: " << s.errorString() << "\n";
            rc = 1;
        }
    }
    return rc;
}
