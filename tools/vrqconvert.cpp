// Converts a VRQ scene file between its ASCII and binary forms and prints what
// it holds.
#include <cstdio>
#include <cstring>

#include "SceneSummary.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: vrqconvert INPUT OUTPUT (--ascii | --binary)\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Usage();
    bool ascii = std::strcmp(argv[3], "--ascii") == 0;
    if (!ascii && std::strcmp(argv[3], "--binary") != 0) return Usage();
    VRQ::InitSdk();
    VRQ::XModel model;
    int loaded = model.Load(argv[1], true);
    if (loaded != VRQ::kFileOk) {
        std::fprintf(stderr, "vrqconvert: cannot load %s (result %d)\n", argv[1], loaded);
        VRQ::ReleaseSdk();
        return 1;
    }
    VRQTools::PrintSummary(argv[1], model, stdout);
    if (ascii) model.GetSaveFlags().Set(VRQ::kSaveAscii);
    else model.GetSaveFlags().Clear(VRQ::kSaveAscii);
    int saved = model.Save(argv[2]);
    VRQ::ReleaseSdk();
    if (saved != VRQ::kFileOk) {
        std::fprintf(stderr, "vrqconvert: cannot save %s (result %d)\n", argv[2], saved);
        return 1;
    }
    std::printf("wrote %s (%s)\n", argv[2], ascii ? "ascii" : "binary");
    return 0;
}
