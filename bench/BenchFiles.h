#pragma once
// Files the benchmarks write, all removed when the run ends, and the library's start-up.
#include <string>

namespace VRQBench {

// A path for `leaf` in the benchmark folder ($VRQ_BENCH_DIR, else /tmp), unique to this
// process; the file is removed at exit.
std::string TempFile(const std::string& leaf);
// Starts the library once, with a logger that keeps quiet.
void StartSdk();
// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
long ResidentKb(const char* key);
// Starts the resident peak (VmHWM) again from the current resident size.
void ResetResidentPeak();
// Bytes the heap has handed out and not yet taken back, in KiB: what a structure holds,
// apart from the pages the allocator keeps after a free.
long AllocatedKb();

} // namespace VRQBench
