// Lists what VRQ scene files hold.
#include <cstdio>

#include "SceneSummary.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vrqinfo FILE...\n");
        return 2;
    }
    VRQ::InitSdk();
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        VRQ::XModel model;
        int result = model.Load(argv[i], true);
        if (result != VRQ::kFileOk) {
            std::fprintf(stderr, "vrqinfo: cannot load %s (result %d)\n", argv[i], result);
            ++failures;
            continue;
        }
        VRQTools::PrintSummary(argv[i], model, stdout);
    }
    VRQ::ReleaseSdk();
    return failures ? 1 : 0;
}
