// Feeds arbitrary bytes to both loaders, in memory: bytes whose header says text
// (the form letter 'A' after the version, as a load by path decides) go to the
// ASCII reader, all others to the binary reader. What loaded is then saved in
// both forms and each is read back: a save that succeeds must load again.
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

int ReadText(VRQ::XModel& model, std::string_view text) {
    VRQ::XTextIn in = VRQ::XTextIn::View(text);
    int result = model.ReadAscii(in, "fuzz.vrq", true);
    model.FinishLoad();
    model.ContinueAfterLargestId();
    return result;
}

int ReadBinary(VRQ::XModel& model, FILE* file) {
    char probe[25] = {};
    size_t got = std::fread(probe, 1, sizeof probe, file);
    std::rewind(file);
    int version = 0;
    int result = VRQ::CheckVrqHeader(std::string(probe, got), "fuzz.vrq", 'B', version);
    if (result != VRQ::kFileOk) return result;
    model.SetFileVersion(version);
    {
        VRQ::XFileIO io(file, true);
        result = model.ReadBin(io, true);
    }
    model.FinishLoad();
    model.ContinueAfterLargestId();
    return result;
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

    // A side file named by the input could be any file on the machine: the text read back names none.
    if (VRQ::XInfo* info = model.GetInfo()) info->GetTextureFile() = "none";
    VRQ::XTextOut text;
    if (model.SaveAscii(text) == VRQ::kFileOk) {
        VRQ::XModel fromText;
        if (ReadText(fromText, text.Text()) != VRQ::kFileOk) __builtin_trap();
    }

    if (FILE* file = MemoryFile(nullptr, 0)) {
        if (model.SaveBin(file) == VRQ::kFileOk) {
            std::rewind(file);
            VRQ::XModel fromBinary;
            if (ReadBinary(fromBinary, file) != VRQ::kFileOk) __builtin_trap();
        }
        std::fclose(file);
    }
    return 0;
}
