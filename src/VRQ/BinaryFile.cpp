// The binary form of the document: 24-byte header, texture block, chunks.
#include <cstdio>
#include <cstring>

#include "Base.h"
#include "ExtraAttributes.h"
#include "FileIO.h"
#include "Info.h"
#include "InheritedNode.h"
#include "Logger.h"
#include "Model.h"
#include "NewNode.h"
#include "TextureData.h"
#include "TypeRegistry.h"

namespace VRQ {

namespace {
constexpr uint32_t kHeaderBytes = 24;
constexpr uint32_t kChunkHeaderBytes = 8;

bool WriteNodeChunk(XBase* node, XFileIO& io) { return node->WriteBinaryHeader(io) && node->DoData(io); }
} // namespace

int XModel::WriteTextureBlock(XFileIO& io) {
    if (m_textures.Size() > 0xFFFF) {
        GetLogger()->Logf(kLogError, "A file holds at most 65535 texture records; the model has %u",
                          m_textures.Size());
        return kFileWriteError;
    }
    uint16_t count = static_cast<uint16_t>(m_textures.Size());
    io.DoData(&count);
    for (XTextureData* record : m_textures) record->Write(io);
    return kFileOk;
}

int XModel::ReadTextureBlock(XFileIO& io) {
    uint16_t count = 0;
    if (io.Remaining() < 2 || !io.DoData(&count)) return kFileOk;
    for (uint16_t i = 0; i < count; ++i) {
        XTextureData* record = new XTextureData;
        if (!record->Read(io)) {
            delete record;
            break;
        }
        m_textures.PushBack(record);
    }
    return kFileOk;
}

int XModel::WriteTextureBlock(FILE* file) {
    XFileIO io(file, false);
    return WriteTextureBlock(io);
}

int XModel::ReadTextureBlock(FILE* file) {
    XFileIO io(file, true);
    return ReadTextureBlock(io);
}

int XModel::SaveBin(FILE* file) {
    XFileIO io(file, false);
    std::string header = "|VRQ_004B#" + HeaderIdText();
    io.Transfer(&header[0], 1, kHeaderBytes);
    if (WriteTextureBlock(io) != kFileOk) return kFileWriteError;
    if (m_info && !m_info->DoData(io)) return kFileWriteError;
    for (auto& entry : m_newNodes)
        if (!entry.second->WriteBinaryHeader(io) || !entry.second->DoData(io)) return kFileWriteError;
    for (XInheritedNode* definition : m_inheritedNodes)
        if (!definition->WriteBinaryHeader(io) || !definition->DoData(io)) return kFileWriteError;
    XArray<XBase*> nodes;
    NodesToSave(nodes);
    for (XBase* node : nodes)
        if (!WriteNodeChunk(node, io)) return kFileWriteError;
    if (m_saveFlags.Test(kSaveAnimCycles))
        for (XBase* cycle : m_animCycles)
            if (!WriteNodeChunk(cycle, io)) return kFileWriteError;
    return std::fflush(file) == 0 ? kFileOk : kFileWriteError;
}

int XModel::LoadBin(const std::string& path, bool animation) {
    XFileIO io(path.c_str(), true);
    if (!io.IsValid()) {
        GetLogger()->Logf(kLogInfo, "file \"%s\" failed to open", path.c_str());
        return kFileCannotOpen;
    }
    char header[kHeaderBytes];
    io.Transfer(header, 1, kHeaderBytes);
    ReadTextureBlock(io);

    int inheritedCount = 0;
    while (io.Remaining() > 0) {
        int64_t chunkStart = io.Tell();
        XChunkHeader chunk;
        if (!io.DoData(&chunk)) return kFileReadError;
        if (chunk.type == 0) return kFileOk;
        // A size that cannot hold its own header or runs past the file is corrupt.
        if (chunk.size == 0) {
            GetLogger()->Log(kLogError, "XModel::LoadBin : header byte size 0");
            return kFileReadError;
        }
        if (chunk.size < kChunkHeaderBytes || chunk.size > static_cast<uint64_t>(io.Limit() - chunkStart)) {
            GetLogger()->Logf(kLogError, "XModel::LoadBin : chunk of type %u has a size of %u bytes where %lld remain",
                              chunk.type, chunk.size, static_cast<long long>(io.Limit() - chunkStart));
            return kFileReadError;
        }
        int64_t chunkEnd = chunkStart + chunk.size;
        int64_t fileEnd = io.Limit();
        io.SetLimit(chunkEnd); // no reader may run into the next chunk

        int type = chunk.type;
        if (type == kTypeInfoChunk) {
            XInfo* info = new XInfo;
            SetInfo(info);
            if (!info->DoData(io)) SetInfo(nullptr);
        } else if (type == kTypeInheritedDefinition) {
            XInheritedNode* definition = new XInheritedNode(inheritedCount++);
            if (!definition->DoData(io)) {
                delete definition;
                return kFileReadError;
            }
            AddInheritedNode(definition);
        } else if (type == kTypeNewNodeDefinition) {
            XNewNode* definition = new XNewNode;
            if (!definition->DoData(io)) {
                delete definition;
                return kFileReadError;
            }
            if (!AddNewNode(definition)) delete definition;
        } else if (type == 133) {
            if (animation) {
                XBase* cycle = CreateNodeOfType(133, this);
                if (cycle && cycle->DoData(io)) m_animCycles.PushBack(cycle);
                else delete cycle;
            }
        } else if (type >= kTypeInheritedNodeBase || !KeywordOfType(type).empty()) {
            XBase* node = CreateNodeOfId(type);
            if (node) {
                if (chunk.hasExtraAttributes) node->SetExtraAttributes(new XExtraAttributes);
                // CreateNodeOfId has linked a node of an inherited type to its definition.
                if (node->DoData(io)) EnterNode(node, node->Name());
                else delete node;
            }
        }
        // Every chunk ends where its size says, whatever its reader did.
        io.SetLimit(fileEnd);
        if (!io.SeekTo(chunkEnd)) return kFileReadError;
    }
    return kFileOk;
}

} // namespace VRQ
