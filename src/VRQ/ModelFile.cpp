// Loading and saving by path, and the texture side file.
#include <cctype>
#include <cstdio>
#include <string>

#include "Base.h"
#include "FileIO.h"
#include "Logger.h"
#include "Model.h"
#include "Platform.h"
#include "ReplacingFile.h"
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
    // The target is replaced only by a whole file: a failed save leaves it as it was.
    XReplacingFile target(path);
    if (!target.File()) {
        GetLogger()->Logf(kLogError, "cannot create \"%s\": %s", path.c_str(), target.Reason().c_str());
        return kFileCannotOpen;
    }
    int result;
    if (m_saveFlags.Test(kSaveAscii)) {
        XTextOut out(target.File());
        result = SaveAscii(out);
    } else {
        result = SaveBin(target.File());
    }
    if (result != kFileOk) {
        GetLogger()->Logf(kLogError, "\"%s\" is not saved: a part of the scene cannot be written", path.c_str());
        return result;
    }
    if (!target.Commit()) {
        GetLogger()->Logf(kLogError, "cannot write \"%s\": %s", path.c_str(), target.Reason().c_str());
        return kFileWriteError;
    }
    return kFileOk;
}

int XModel::LoadTextureFile(const std::string& path) {
    if (path.empty() || !PathExists(path)) return kFileCannotOpen;
    // Never open what is no regular file: a pipe or a device may block for ever.
    if (RegularFileSize(path) < 0) {
        GetLogger()->Logf(kLogWarning, "texture file not found \"%s\"", path.c_str());
        return kFileReadError;
    }
    XFileIO io(path.c_str(), true);
    if (!io.GetFile()) {
        GetLogger()->Logf(kLogWarning, "texture file not found \"%s\"", path.c_str());
        return kFileReadError;
    }
    return ReadTextureBlock(io);
}

} // namespace VRQ
