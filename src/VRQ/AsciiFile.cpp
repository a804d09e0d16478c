// The ASCII form of the document: header line, INFO chunk, type definitions,
// node chunks by group, animation cycles.
#include <cstdio>
#include <string>
#include <unordered_set>

#include "Base.h"
#include "Info.h"
#include "InheritedNode.h"
#include "Logger.h"
#include "Model.h"
#include "NewNode.h"
#include "Platform.h"
#include "TexPlacement2D.h"
#include "TextureData.h"
#include "TypeRegistry.h"

namespace VRQ {

namespace {
constexpr size_t kHeaderCharacters = 24;

// The version in the header's characters 5 to 7; anything but digits gives a
// number outside 0..4, which the unsigned comparison refuses as newer.
int HeaderVersion(const char* header) {
    auto digit = [](char c) { return static_cast<int>(static_cast<signed char>(c)) - '0'; };
    return 100 * digit(header[5]) + 10 * digit(header[6]) + digit(header[7]);
}

// Skips an unknown chunk's braced block; false when the block does not open.
bool SkipUnknownChunk(XTextIn& in, const std::string& keyword, const std::string& name) {
    // A control character (a NUL above all) in the keyword is shown as the text form cleans it.
    std::string shown = keyword;
    CleanWord(shown);
    if (!in.AtEnd())
        GetLogger()->Logf(kLogWarning, "Dumping Unknown Chunk: header: %s name: %s", shown.c_str(), name.c_str());
    std::string word;
    if (!in.ReadWord(word) || word != "{") {
        GetLogger()->Log(kLogError, "Missing Bracket '{' after chunk name");
        return false;
    }
    int depth = 1;
    while (depth > 0 && in.ReadWord(word)) {
        if (word[0] == '{') ++depth;
        else if (word[0] == '}') --depth;
    }
    if (depth > 0)
        GetLogger()->Logf(kLogError, "The unknown chunk %s %s is not closed before the end of the file", shown.c_str(),
                          name.c_str());
    return depth == 0;
}

int FailedWrite(const std::string& keyword, const std::string& name) {
    GetLogger()->Logf(kLogError, "XModel::SaveAscii : the %s chunk \"%s\" cannot be written", keyword.c_str(),
                      name.c_str());
    return kFileWriteError;
}

int FailedChunk(const std::string& keyword, const std::string& name, uint64_t offset) {
    GetLogger()->Logf(kLogError, "XModel::ReadAscii : the %s chunk \"%s\" at offset %llu cannot be read",
                      keyword.c_str(), name.c_str(), static_cast<unsigned long long>(offset));
    return kFileReadError;
}
} // namespace

// Checks the magic, the version and (for text) the form letter of a header;
// sets version as soon as the magic is there.
int CheckVrqHeader(const std::string& header, const std::string& path, char form, int& version) {
    if (header.size() < 9 || header.compare(0, 5, "|VRQ_") != 0) {
        GetLogger()->Logf(kLogError, "File is \"%s\" is not an vrq file", path.c_str());
        return kFileNotVrq;
    }
    version = HeaderVersion(header.c_str());
    if (static_cast<unsigned>(version) > static_cast<unsigned>(kVrqVersion)) {
        GetLogger()->Logf(kLogError, "opening file: file version %d is newer than vrq version %d", version, kVrqVersion);
        return kFileNewerVersion;
    }
    if (version < kVrqVersion)
        GetLogger()->Logf(kLogWarning,
                          "File is from an older vrq version. If saved it will be unreadable by versions of vrq older "
                          "than version %d",
                          kVrqVersion);
    if (form == 'A' && header[8] != 'A') {
        GetLogger()->Logf(kLogError, "File is \"%s\" is not an ascii vrq file", path.c_str());
        return kFileNotVrq;
    }
    return kFileOk;
}

int XModel::SaveAscii(XTextOut& out) { return WriteAscii(out, false); }

int XModel::WriteAscii(XTextOut& out, bool recordsInSideFile) {
    XArray<XBase*> nodes;
    NodesToSave(nodes);
    if (!CanSave(nodes, true)) return kFileWriteError;
    out << "|VRQ_004A#" << HeaderIdText() << '\n';
    if (m_info && !m_info->WriteChunk(out)) return FailedWrite("INFO", "info");
    for (const auto& entry : m_newNodes)
        if (!entry.second->Write(out)) return FailedWrite("NEW_NODE", entry.first);
    for (XInheritedNode* definition : m_inheritedNodes)
        if (!definition->Write(out)) return FailedWrite("INHERITED_NODE", definition->GetHeader());
    // A node that cannot be written as it would read back fails the save.
    for (XBase* node : nodes)
        if (!node->WriteNode(out)) return FailedWrite(node->ChunkKeyword(), node->Name());
    if (m_saveFlags.Test(kSaveAnimCycles))
        for (XBase* cycle : m_animCycles)
            if (!cycle->WriteChunk(out)) return FailedWrite("ANIM_CYCLE", cycle->Name());
    // The text form has no place for images: they live in a side file, which a save by path writes.
    if (m_textures.Size() > 0 && !recordsInSideFile)
        GetLogger()->Logf(kLogWarning, "XModel::SaveAscii : %u texture records are not kept in the ASCII form",
                          m_textures.Size());
    out.Flush();
    return out.Good() ? kFileOk : kFileWriteError;
}

int XModel::LoadAscii(const std::string& path, bool animation) {
    // Read piece by piece: a scene of millions of vertices need not sit in memory as text.
    FILE* file = std::fopen(path.c_str(), "rb");
    int64_t size = file ? RegularFileSize(path) : -1;
    if (!file || size <= 0) {
        if (file) std::fclose(file);
        GetLogger()->Logf(kLogInfo, "file \"%s\" failed to open", path.c_str());
        return kFileCannotOpen;
    }
    int result;
    {
        XTextIn in(file, static_cast<uint64_t>(size));
        result = ReadAscii(in, path, animation);
    }
    std::fclose(file);
    return result;
}

int XModel::ReadAscii(XTextIn& in, const std::string& path, bool animation) {
    std::string header;
    if (!in.ReadWord(header)) return kFileCannotOpen;
    int check = CheckVrqHeader(header, path, 'A', m_fileVersion);
    if (check != kFileOk) return check;
    // Every writer writes the whole 24-character header: a shorter one is a file cut in it.
    if (header.size() < kHeaderCharacters) {
        GetLogger()->Logf(kLogError, "XModel::ReadAscii : the header of \"%s\" is cut after %zu characters",
                          path.c_str(), header.size());
        return kFileReadError;
    }
    if (in.AtEnd()) return kFileOk;
    int result = ReadAsciiChunks(in, path, animation);
    if (result == kFileOk) ReportSideFileMismatch();
    return result;
}

int XModel::ReadAsciiChunks(XTextIn& in, const std::string& path, bool animation) {
    int inheritedCount = 0;
    std::string keyword, name;
    while (true) {
        in.SkipSpace();
        uint64_t chunkStart = in.Position();
        if (!in.ReadWord(keyword)) return kFileOk;
        // A keyword without its name is a chunk cut short, not the end of the scene.
        if (!in.ReadWord(name)) {
            GetLogger()->Logf(kLogError, "XModel::ReadAscii : the file ends after the chunk keyword %s at offset %llu",
                              keyword.c_str(), static_cast<unsigned long long>(chunkStart));
            return kFileReadError;
        }
        SanitiseName(name);
        CleanWord(name);
        // A keyword holding a NUL is no keyword: looked up as a C string it would name a shorter one.
        const bool wholeKeyword = keyword.find('\0') == std::string::npos;
        // A registered keyword always wins; custom headers count only after their definition.
        XBase* registered = wholeKeyword ? CreateNodeOfKeyword(keyword.c_str(), this) : nullptr;
        XBase* chunkNode = nullptr; // the node the chunk's frame is read into
        if (animation && registered && keyword == "ANIM_CYCLE") {
            std::string brace;
            in.ReadWord(brace);
            registered->SetName(name);
            if (!registered->ReadChunk(in)) {
                delete registered;
                return FailedChunk(keyword, name, chunkStart);
            }
            m_animCycles.PushBack(registered);
        } else if (registered && keyword != "ANIM_CYCLE") {
            chunkNode = registered;
        } else if (keyword == "INFO") {
            XInfo* info = new XInfo;
            SetInfo(info);
            if (!info->ReadChunk(in)) {
                SetInfo(nullptr);
                return FailedChunk(keyword, name, chunkStart);
            }
            if (ReadTextureSideFile(path) != kFileOk) return kFileReadError;
        } else if (keyword == "NEW_NODE") {
            // The word after the keyword was the opening brace itself.
            XNewNode* definition = new XNewNode;
            if (!definition->Read(in)) {
                delete definition;
                return FailedChunk(keyword, "", chunkStart);
            }
            if (!AddNewNode(definition)) delete definition;
        } else if (keyword == "INHERITED_NODE") {
            XInheritedNode* definition = new XInheritedNode(inheritedCount++);
            if (!definition->Read(in)) {
                delete definition;
                return FailedChunk(keyword, "", chunkStart);
            }
            if (definition->IsDropped()) {
                // Its chunks then load as unknown chunks.
                GetLogger()->Logf(kLogWarning, "The inherited node type %s has no base type and is dropped",
                                  definition->GetHeader().c_str());
                delete definition;
                --inheritedCount;
            } else {
                AddInheritedNode(definition);
            }
        } else if (XInheritedNode* inherited = FindInheritedNode(keyword)) {
            chunkNode = inherited->CreateNode(this);
            if (!chunkNode) return FailedChunk(keyword, name, chunkStart);
            chunkNode->SetInheritedType(inherited);
        } else if (XNewNode* custom = FindNewNode(keyword)) {
            chunkNode = custom->CreateNode(this);
            if (!chunkNode) return FailedChunk(keyword, name, chunkStart);
        } else {
            delete registered; // an ANIM_CYCLE chunk while cycles are not loaded
            if (!SkipUnknownChunk(in, keyword, name)) return kFileReadError;
        }
        if (chunkNode) {
            // Named before its body is read, so that the body's warnings can name the chunk.
            chunkNode->SetName(name);
            if (!chunkNode->ReadNode(in)) {
                delete chunkNode;
                return FailedChunk(keyword, name, chunkStart);
            }
            EnterNode(chunkNode, name);
        }
        if (in.AtEnd()) return kFileOk;
    }
}

// The side file beside the scene first, so that a copied or moved scene finds its own: under the
// scene's own name with "vtq", then the recorded leaf in the scene's folder, then as recorded
// (relative to the working folder, or the absolute path of the export). One that is there but
// damaged fails the load; none there is a warning.
int XModel::ReadTextureSideFile(const std::string& scenePath) {
    const std::string& textureFile = m_info->GetTextureFile();
    if (textureFile == "none") return kFileOk;
    std::string candidates[3];
    if (scenePath.size() >= 4) {
        candidates[0] = scenePath;
        candidates[0][candidates[0].size() - 2] = 't';
    }
    const size_t sceneSlash = scenePath.find_last_of("/\\");
    const size_t textureSlash = textureFile.find_last_of("/\\");
    const std::string folder = sceneSlash == std::string::npos ? std::string() : scenePath.substr(0, sceneSlash + 1);
    candidates[1] = folder + (textureSlash == std::string::npos ? textureFile : textureFile.substr(textureSlash + 1));
    candidates[2] = textureFile;
    for (const std::string& candidate : candidates) {
        if (candidate.empty() || candidate == scenePath || !PathExists(candidate)) continue;
        // Only a regular file is opened: a pipe or a device could block the load for ever.
        if (RegularFileSize(candidate) < 0) {
            GetLogger()->Logf(kLogWarning, "texture file \"%s\" is not a regular file", candidate.c_str());
            continue;
        }
        if (LoadTextureFile(candidate) == kFileOk) {
            m_sideFile = candidate;
            return kFileOk;
        }
        GetLogger()->Logf(kLogError, "texture file \"%s\" cannot be read", candidate.c_str());
        return kFileReadError;
    }
    GetLogger()->Logf(kLogWarning, "texture file \"%s\" not found", textureFile.c_str());
    return kFileOk;
}

void XModel::ReportSideFileMismatch() const {
    if (m_sideFile.empty()) return;
    XArray<XBase*> placements;
    ListNodesOfKinds(placements, {XTexPlacement2D::kTypeId});
    if (placements.Empty()) return;
    // A TEXTURE_2D names its image by the record's place in the side file, not by its id.
    std::unordered_set<uint32_t> shown;
    for (XBase* node : placements) {
        const uint32_t image = static_cast<XTexPlacement2D*>(node)->GetImage();
        if (image < m_textures.Size()) {
            shown.insert(image);
            continue;
        }
        GetLogger()->Logf(kLogWarning, "TEXTURE_2D \"%s\" shows texture record %u, which texture file \"%s\" does not hold",
                          node->GetName(), image, m_sideFile.c_str());
    }
    if (shown.size() < m_textures.Size())
        GetLogger()->Logf(kLogWarning, "texture file \"%s\" holds %zu texture records that no TEXTURE_2D node shows",
                          m_sideFile.c_str(), static_cast<size_t>(m_textures.Size()) - shown.size());
}

} // namespace VRQ
