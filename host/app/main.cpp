// vrqhost-run: loads plug-in modules, runs MEL scripts and commands in the order given,
// then unloads the plug-ins. Exits 1 at the first failure (after unloading), 2 on usage.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "MGlobal.h"
#include "VRQ/Version.h"
#include "vrqhost/Host.h"

namespace {
void usage(std::ostream& out) {
    out << "usage: vrqhost-run [-h | -help | --help | --version] [-prefs DIR] [-plugin FILE] [-script FILE]\n"
           "                   [-command TEXT] ...\n"
           "Runs the steps in the order given; exits 1 at the first failure (after unloading), 2 on usage.\n"
           "  -plugin FILE   load a plug-in module (initializePlugin runs now, uninitializePlugin at the end);\n"
           "                 a bare file name is looked for in the current folder, then beside vrqhost-run\n"
           "  -script FILE   run a MEL script file\n"
           "  -command TEXT  run MEL text\n"
           "  -prefs DIR     the user preferences folder (internalVar -userPrefDir)\n";
}

bool isFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A bare module name ("vrqexport_plugin.so") is the file in the current folder, then the one
// beside this program; otherwise the name is left to the system's search.
std::string pluginPath(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    if (isFile(name)) return "./" + name;
    char self[4096];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) {
        std::string program(self, static_cast<size_t>(length));
        std::string beside = program.substr(0, program.find_last_of('/') + 1) + name;
        if (isFile(beside)) return beside;
    }
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage(std::cerr);
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> steps;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "-h" || flag == "-help" || flag == "--help") {
            usage(std::cout);
            return 0;
        }
        if (flag == "--version") {
            std::cout << "vrqhost-run (VRQ toolkit) " << VRQ_VERSION_STRING << "\n";
            return 0;
        }
        const bool known = flag == "-plugin" || flag == "-script" || flag == "-command" || flag == "-prefs";
        if (!known || i + 1 >= argc) {
            std::cerr << "vrqhost-run: " << (known ? "no value after " : "unknown option ") << flag << "\n";
            usage(std::cerr);
            return 2;
        }
        std::string value = argv[++i];
        steps.emplace_back(flag, flag == "-plugin" ? pluginPath(value) : value);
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
