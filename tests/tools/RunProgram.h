#pragma once
// Runs a program as a separate process and keeps what it said and how it ended.
#include <string>
#include <vector>

struct ProgramRun {
    int exitCode = -1;  // -1 when the process ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

struct RunSettings {
    std::string folder;       // working folder; empty: the test's own
    long fileSizeLimit = -1;  // bytes (RLIMIT_FSIZE); -1: none
    bool asNobody = false;    // when run by root: as user nobody, whom file modes bind
};

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const RunSettings& settings = {});
// Whether a run asNobody really changes user (it does when the tests run as root).
bool RunsAsAnotherUser();
