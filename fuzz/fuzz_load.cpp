// Feeds arbitrary bytes to both loaders, in memory: bytes whose header says text
// (the form letter 'A' after the version, as a load by path decides) go to the
// ASCII reader, all others to the binary reader. What loaded is then saved in
// both forms and each is read back.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "VRQ/VRQ.h"

namespace {
class QuietLogger : public VRQ::XLogger {
public:
    void Output(int, const std::string&) override {}
};

// A file that lives in memory only, holding the bytes, read from its start.
FILE* MemoryFile(const void* bytes, size_t size) {
    int fd = memfd_create("vrq_fuzz", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "w+b");
    if (!file) {
        close(fd);
        return nullptr;
    }
    if (size && std::fwrite(bytes, 1, size, file) != size) {
        std::fclose(file);
        return nullptr;
    }
    std::fflush(file);
    std::rewind(file);
    return file;
}

void ReadText(VRQ::XModel& model, std::string_view text) {
    VRQ::XTextIn in = VRQ::XTextIn::View(text);
    model.ReadAscii(in, "fuzz.vrq", true);
    model.FinishLoad();
    model.ContinueAfterLargestId();
}

void ReadBinary(VRQ::XModel& model, FILE* file) {
    char probe[25] = {};
    size_t got = std::fread(probe, 1, sizeof probe, file);
    std::rewind(file);
    int version = 0;
    if (VRQ::CheckVrqHeader(std::string(probe, got), "fuzz.vrq", 'B', version) != VRQ::kFileOk) return;
    model.SetFileVersion(version);
    {
        VRQ::XFileIO io(file, true);
        model.ReadBin(io, true);
    }
    model.FinishLoad();
    model.ContinueAfterLargestId();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLogger logger;
    static const bool started = VRQ::InitSdk(&logger);
    (void)started;
    VRQ::XModel model;
    if (size > 8 && data[8] == 'A') {
        ReadText(model, std::string_view(reinterpret_cast<const char*>(data), size));
    } else if (FILE* file = MemoryFile(data, size)) {
        ReadBinary(model, file);
        std::fclose(file);
    }

    VRQ::XTextOut text;
    model.SaveAscii(text);
    VRQ::XModel fromText;
    ReadText(fromText, text.Text());

    if (FILE* file = MemoryFile(nullptr, 0)) {
        if (model.SaveBin(file) == VRQ::kFileOk) {
            std::rewind(file);
            VRQ::XModel fromBinary;
            ReadBinary(fromBinary, file);
        }
        std::fclose(file);
    }
    return 0;
}
