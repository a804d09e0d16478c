// Loading and saving by path, and the texture side file.
#include <cctype>
#include <cstdio>
#include <string>

#include "Base.h"
#include "FileIO.h"
#include "Info.h"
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

// The side file of a text file: its name with "vtq" for the last three characters of a
// ".vrq" or ".vlq" name (where a load looks first), else the name with ".vtq" added.
std::string SideFileOf(const std::string& path) {
    const std::string ext = ExtensionOf(path);
    const bool sceneName = path.size() > 4 && path[path.size() - 4] == '.' && (ext == "vrq" || ext == "vlq");
    return sceneName ? path.substr(0, path.size() - 3) + "vtq" : path + ".vtq";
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
    if (m_saveFlags.Test(kSaveAscii) && m_textures.Size() > 0) {
        result = SaveAsciiWithSideFile(path, target.File());
    } else if (m_saveFlags.Test(kSaveAscii)) {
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

int XModel::SaveAsciiWithSideFile(const std::string& path, FILE* scene) {
    // Both files are whole before either replaces what was there.
    const std::string sidePath = SideFileOf(path);
    XReplacingFile side(sidePath);
    if (!side.File()) {
        GetLogger()->Logf(kLogError, "cannot create the texture file \"%s\": %s", sidePath.c_str(), side.Reason().c_str());
        return kFileCannotOpen;
    }
    {
        XFileIO io(side.File(), false);
        if (WriteTextureBlock(io) != kFileOk) return kFileWriteError;
    }
    // Named by its leaf: a load finds it beside the scene wherever the pair is moved.
    if (!m_info) SetInfo(new XInfo);
    const size_t slash = sidePath.find_last_of("/\\");
    m_info->GetTextureFile() = slash == std::string::npos ? sidePath : sidePath.substr(slash + 1);
    XTextOut out(scene);
    const int result = WriteAscii(out, true);
    if (result != kFileOk) return result;
    if (!side.Commit()) {
        GetLogger()->Logf(kLogError, "cannot write the texture file \"%s\": %s", sidePath.c_str(), side.Reason().c_str());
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
    int result = ReadTextureBlock(io);
    // Bytes after the last record the count admits are records or damage the load does not take.
    if (result == kFileOk && io.Remaining() > 0)
        GetLogger()->Logf(kLogWarning,
                          "texture file \"%s\" holds %lld bytes after its %u texture records; they are not read",
                          path.c_str(), static_cast<long long>(io.Remaining()), m_textures.Size());
    return result;
}

} // namespace VRQ
