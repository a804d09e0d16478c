/*
 * Gives the benchmarks their temporary files, a quiet library start and memory readings from Linux
 * and glibc. TempFile records each path it hands out, and one exit handler deletes them through
 * that shared list. Function-local statics make the handler's registration and the library's start
 * happen once, however many cases ask.
 */
#include "BenchFiles.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <vector>

#include "VRQ/VRQ.h"

namespace VRQBench {

namespace {
std::vector<std::string>& Written() {
    static std::vector<std::string> paths;
    return paths;
}

void RemoveWritten() {
    for (const std::string& path : Written()) std::remove(path.c_str());
}

class QuietLogger : public VRQ::XLogger {
public:
    void Output(int, const std::string&) override {}
};
} // namespace

std::string TempFile(const std::string& leaf) {
    // The list first, so that it still stands when the removal runs at exit.
    std::vector<std::string>& written = Written();
    static const bool registered = std::atexit(RemoveWritten) == 0;
    (void)registered;
    const char* dir = std::getenv("VRQ_BENCH_DIR");
    std::string path = std::string(dir ? dir : "/tmp") + "/vrq_bench_" + std::to_string(getpid()) + "_" + leaf;
    written.push_back(path);
    return path;
}

void StartSdk() {
    static QuietLogger logger;
    static const bool started = VRQ::InitSdk(&logger);
    (void)started;
}

long ResidentKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    // A line such as "VmRSS:  1234 kB" yields 1234: n + 1 skips the key and the character after
    // it, and atol stops at the unit.
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n + 1);
    return 0;
}

void ResetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

long AllocatedKb() {
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

} // namespace VRQBench
