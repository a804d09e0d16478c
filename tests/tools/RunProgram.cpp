/*
 * Runs a program in a forked child whose standard output and error go to two temporary files,
 * waits for it, and returns its exit code or signal with both texts. Because the output goes to
 * files and not pipes, the parent can wait first and read afterwards without the child blocking on
 * a full pipe.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {
constexpr uid_t kNobody = 65534;

std::string ReadAndRemove(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

// In the child, before exec: nothing here may return.
[[noreturn]] void StartChild(const std::string& program, const std::vector<std::string>& args,
                             const RunSettings& settings, const std::string& outPath, const std::string& errPath) {
    // Opened before the folder and the user change, so a relative path still means the parent's
    // folder and the files are made with the parent's rights.
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    // _exit leaves the stdio buffers copied from the parent unflushed. Code 126 means the setup
    // failed, 127 below that execv did.
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (!settings.folder.empty() && chdir(settings.folder.c_str()) != 0) _exit(126);
    // The program decides for itself what the signal does; nothing inherited from the tests.
    std::signal(SIGXFSZ, SIG_DFL);
    // The limit holds for each file the program writes, the two captured streams included.
    if (settings.fileSizeLimit >= 0) {
        struct rlimit limit = {static_cast<rlim_t>(settings.fileSizeLimit), static_cast<rlim_t>(settings.fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    // The group goes first: once setuid has given up root, setgid would be refused.
    if (settings.asNobody && RunsAsAnotherUser() && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}
} // namespace

bool RunsAsAnotherUser() { return geteuid() == 0; }

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings) {
    static int runs = 0;
    // The process id keeps test programs running side by side apart, the counter the runs within
    // one.
    const std::string stem = ::testing::TempDir() + "run_" + std::to_string(getpid()) + "_" + std::to_string(runs++);
    const std::string outPath = stem + ".out", errPath = stem + ".err";
    ProgramRun run;
    pid_t child = fork();
    if (child == 0) StartChild(program, args, settings, outPath, errPath);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return run;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.out = ReadAndRemove(outPath);
    run.err = ReadAndRemove(errPath);
    return run;
}
