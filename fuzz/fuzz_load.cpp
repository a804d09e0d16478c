// Feeds arbitrary bytes to both loaders: the first byte picks the form the rest
// is written as (ASCII text or a binary file), then the scene is loaded and
// saved again in both forms.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "VRQ/VRQ.h"

namespace {
class QuietLogger : public VRQ::XLogger {
public:
    void Output(int, const std::string&) override {}
};

std::string TempName(const char* leaf) { return "/tmp/vrq_fuzz_" + std::to_string(getpid()) + "_" + leaf; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLogger logger;
    static const bool started = VRQ::InitSdk(&logger);
    (void)started;
    std::string path = TempName("in.vrq");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    VRQ::XModel model;
    model.Load(path, true);
    std::string out = TempName("out.vrq");
    model.Save(out);
    model.GetSaveFlags().Clear(VRQ::kSaveAscii);
    model.Save(out);
    VRQ::XModel again;
    again.Load(out, true);
    std::remove(out.c_str());
    std::remove(path.c_str());
    return 0;
}
