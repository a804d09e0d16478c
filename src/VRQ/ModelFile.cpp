// Loading and saving by path, and the texture side file.
#include <cctype>
#include <cstdio>
#include <string>

#include "Base.h"
#include "FileIO.h"
#include "Logger.h"
#include "Model.h"
#include "Platform.h"
#include "TypeRegistry.h"

namespace VRQ {

namespace {
// The last three characters, lowered; empty for a shorter path.
std::string ExtensionOf(const std::string& path) {
    if (path.size() < 3) return std::string();
    std::string ext = path.substr(path.size() - 3);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}
} // namespace

int XModel::Load(const std::string& path, bool animation) {
    Clear();
    std::string ext = ExtensionOf(path);
    GetLogger()->Logf(kLogInfo, "loading \"%s\"", path.c_str());
    int result;
    if (ext == "vlq" || ext == "vrq") {
        if (RegularFileSize(path) < 0) return kFileCannotOpen;
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return kFileCannotOpen;
        char probe[25] = {};
        size_t got = std::fread(probe, 1, sizeof probe, file);
        std::fclose(file);
        std::string header(probe, got);
        int check = CheckVrqHeader(header, path, 'B', m_fileVersion);
        if (check != kFileOk) return check;
        result = header[8] == 'A' ? LoadAscii(path, animation) : LoadBin(path, animation);
        FinishLoad();
    } else {
        if (!ImportWithTranslator(path.c_str(), this)) return kFileNotVrq;
        FinishLoad();
        result = kFileOk;
    }
    ContinueAfterLargestId();
    return result;
}

int XModel::Save(const std::string& path) {
    m_fileVersion = kVrqVersion;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return kFileCannotOpen;
    int result;
    if (m_saveFlags.Test(kSaveAscii)) {
        XTextOut out(file);
        result = SaveAscii(out);
    } else {
        result = SaveBin(file);
    }
    if (std::fclose(file) != 0) result = kFileWriteError;
    return result;
}

int XModel::LoadTextureFile(const std::string& path) {
    if (path.empty() || !PathExists(path)) return kFileCannotOpen;
    XFileIO io(path.c_str(), true);
    if (!io.GetFile() || RegularFileSize(path) < 0) {
        GetLogger()->Logf(kLogWarning, "texture file not found \"%s\"", path.c_str());
        return kFileReadError;
    }
    return ReadTextureBlock(io);
}

} // namespace VRQ
