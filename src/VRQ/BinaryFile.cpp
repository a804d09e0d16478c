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
#include "NewNodeTags.h"
#include "TextureData.h"
#include "TypeRegistry.h"

namespace VRQ {

namespace {
constexpr uint32_t kHeaderBytes = 24;
// The size field of a chunk counts these 8 bytes as well as the body, so a size of 8 stands for an
// empty body.
constexpr uint32_t kChunkHeaderBytes = 8;
constexpr size_t kSmallestTextureRecord = 8;

bool WriteNodeChunk(XBase* node, XFileIO& io, uint8_t tag) {
    return node->WriteBinaryHeader(io, tag) && node->DoData(io);
}

// A body that fails drops its object; the load goes on after the chunk, so say what went.
void DroppedChunk(const char* keyword, const XBase* node, int64_t offset) {
    if (node)
        GetLogger()->Logf(kLogWarning, "XModel::LoadBin : dropped the %s chunk of \"%s\" (id %u) at offset %lld",
                          keyword, node->GetName(), node->GetId(), static_cast<long long>(offset));
    else
        GetLogger()->Logf(kLogWarning, "XModel::LoadBin : dropped the %s chunk at offset %lld", keyword,
                          static_cast<long long>(offset));
}

// Logs and gives the return code in one step. Unlike a failed node, a failed definition ends the
// load, since nodes in later chunks are made from the definitions.
int FailedDefinition(const char* keyword, int64_t offset) {
    GetLogger()->Logf(kLogError, "XModel::LoadBin : the %s definition at offset %lld cannot be read", keyword,
                      static_cast<long long>(offset));
    return kFileReadError;
}

// Counts the nodes holding what the binary form has no place for, as the text save counts records.
void ReportLostInBinary(const XArray<XBase*>& nodes) {
    uint32_t count = 0;
    const XBase* first = nullptr;
    // LostInBinary() gives null for a node that loses nothing, so count grows only past a non-null
    // answer and first stays at the earliest such node: 3 losing nodes among 10 give one warning
    // with a count of 3.
    for (const XBase* node : nodes)
        if (node->LostInBinary() && count++ == 0) first = node;
    if (first)
        GetLogger()->Logf(kLogWarning,
                          "XModel::SaveBin : %u nodes hold what the binary form does not keep; the first, %s \"%s\", "
                          "loses %s",
                          count, first->ChunkKeyword().c_str(), first->GetName(), first->LostInBinary());
}

int FailedNode(const XBase* node) {
    GetLogger()->Logf(kLogError, "XModel::SaveBin : node \"%s\" (id %u) cannot be written", node->GetName(),
                      node->GetId());
    return kFileWriteError;
}
} // namespace

int XModel::WriteTextureBlock(XFileIO& io) {
    // The count is stored in 16 bits and would wrap: 65536 records would be written as 0. This
    // test and the one on the ids run before the first byte of the block goes out.
    if (m_textures.Size() > 0xFFFF) {
        GetLogger()->Logf(kLogError, "A file holds at most 65535 texture records; the model has %u",
                          m_textures.Size());
        return kFileWriteError;
    }
    // A record's id has 16 bits too: one that wraps would name another texture.
    for (const XTextureData* record : m_textures)
        if (record->id < 0 || record->id > 0xFFFF) {
            GetLogger()->Logf(kLogError, "Texture record \"%s\" has id %d; a file holds ids 0 to 65535",
                              record->name.c_str(), record->id);
            return kFileWriteError;
        }
    uint16_t count = static_cast<uint16_t>(m_textures.Size());
    io.DoData(&count);
    for (XTextureData* record : m_textures) record->Write(io);
    return kFileOk;
}

int XModel::ReadTextureBlock(XFileIO& io) {
    int64_t blockStart = io.Tell();
    uint16_t count = 0;
    if (io.Remaining() < 2 || !io.DoData(&count)) {
        GetLogger()->Logf(kLogError, "XModel::ReadTextureBlock : the texture block at offset %lld is cut before its count",
                          static_cast<long long>(blockStart));
        return kFileReadError;
    }
    // A record holds at least its 4-byte head and two 2-byte string lengths.
    if (!io.Holds(count, kSmallestTextureRecord)) {
        GetLogger()->Logf(kLogError, "XModel::ReadTextureBlock : the texture block at offset %lld claims %u records",
                          static_cast<long long>(blockStart), count);
        return kFileReadError;
    }
    for (uint16_t i = 0; i < count; ++i) {
        int64_t recordStart = io.Tell();
        XTextureData* record = new XTextureData;
        if (!record->Read(io)) {
            // The record is not in m_textures yet, so it is deleted here. The records read before
            // it stay in the model.
            delete record;
            GetLogger()->Logf(kLogError, "XModel::ReadTextureBlock : texture record %u of %u at offset %lld is damaged",
                              i + 1u, count, static_cast<long long>(recordStart));
            return kFileReadError;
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
    XArray<XBase*> nodes;
    NodesToSave(nodes);
    // The refusal comes before anything is written, so a model that cannot be saved leaves the
    // stream as it was.
    if (!CanSave(nodes, false)) return kFileWriteError;
    ReportLostInBinary(nodes);
    XFileIO io(file, false);
    // The literal has 10 characters and Transfer takes 24 bytes from the string, so HeaderIdText()
    // has to fill the other 14.
    std::string header = "|VRQ_004B#" + HeaderIdText();
    io.Transfer(&header[0], 1, kHeaderBytes);
    if (WriteTextureBlock(io) != kFileOk) return kFileWriteError;
    if (m_info && !m_info->DoData(io)) return kFileWriteError;
    // Definitions go before the nodes, because ReadBin creates a node as soon as its chunk arrives
    // and knows only the definitions read so far. It numbers inherited definitions from 0 as they
    // arrive, so their order in the file matters.
    for (auto& entry : m_newNodes)
        if (!entry.second->WriteBinaryHeader(io) || !entry.second->DoData(io)) return kFileWriteError;
    for (XInheritedNode* definition : m_inheritedNodes)
        if (!definition->WriteBinaryHeader(io) || !definition->DoData(io)) return kFileWriteError;
    NewNodeTags tags(m_newNodes);
    for (XBase* node : nodes) {
        const uint8_t tag = tags.TagOf(node);
        // The loader finds a custom type by the pair of type and one-byte tag. The tag is tried
        // out before the node's chunk is begun, since one that led to another definition would
        // load the node as the wrong type.
        if (!tags.FindsDefinitionOf(node, tag)) {
            GetLogger()->Logf(kLogError,
                              "XModel::SaveBin : the custom type \"%s\" of node \"%s\" cannot be tagged: a binary "
                              "file tells at most 255 custom types apart",
                              node->CustomKeyword(), node->GetName());
            return kFileWriteError;
        }
        if (!WriteNodeChunk(node, io, tag)) return FailedNode(node);
    }
    // ReadBin recognises a cycle by its type 133 before it looks at tags, so the tag is a plain 0
    // here.
    if (m_saveFlags.Test(kSaveAnimCycles))
        for (XBase* cycle : m_animCycles)
            if (!WriteNodeChunk(cycle, io, 0)) return FailedNode(cycle);
    // Bytes may still wait in the stream's buffer, so a full disk can show up only at this flush;
    // its result decides that of the save.
    return std::fflush(file) == 0 ? kFileOk : kFileWriteError;
}

int XModel::LoadBin(const std::string& path, bool animation) {
    XFileIO io(path.c_str(), true);
    if (!io.IsValid()) {
        GetLogger()->Logf(kLogInfo, "file \"%s\" failed to open", path.c_str());
        return kFileCannotOpen;
    }
    return ReadBin(io, animation);
}

// The stream must stand at the start of the file, as the header is read here. A failed return
// leaves in the model what was read up to then.
int XModel::ReadBin(XFileIO& io, bool animation) {
    char header[kHeaderBytes];
    if (!io.Transfer(header, 1, kHeaderBytes)) {
        GetLogger()->Logf(kLogError, "XModel::LoadBin : the file is shorter than the %u-byte header", kHeaderBytes);
        return kFileReadError;
    }
    if (ReadTextureBlock(io) != kFileOk) return kFileReadError;

    NewNodeTags tags(m_newNodes);
    int inheritedCount = 0;
    // SaveBin writes no closing chunk, so a file it wrote leaves this loop by running out of
    // bytes.
    while (io.Remaining() > 0) {
        int64_t chunkStart = io.Tell();
        XChunkHeader chunk;
        if (!io.DoData(&chunk)) {
            GetLogger()->Logf(kLogError, "XModel::LoadBin : the chunk header at offset %lld is cut",
                              static_cast<long long>(chunkStart));
            return kFileReadError;
        }
        if (chunk.type == 0) {
            // A type 0 ends the file; what follows it is not read, so say so.
            if (io.Remaining() > 0)
                GetLogger()->Logf(kLogWarning,
                                  "XModel::LoadBin : a chunk of type 0 at offset %lld ends the file; %lld bytes after "
                                  "it are not read",
                                  static_cast<long long>(chunkStart), static_cast<long long>(io.Remaining()));
            return kFileOk;
        }
        // A size that cannot hold its own header or runs past the file is corrupt.
        if (chunk.size == 0) {
            GetLogger()->Log(kLogError, "XModel::LoadBin : header byte size 0");
            return kFileReadError;
        }
        // Both sides count from the start of the chunk, header included: at offset 100 of a
        // 150-byte file a size from 8 to 50 passes.
        if (chunk.size < kChunkHeaderBytes || chunk.size > static_cast<uint64_t>(io.Limit() - chunkStart)) {
            GetLogger()->Logf(kLogError,
                              "XModel::LoadBin : chunk of type %u at offset %lld has a size of %u bytes where %lld "
                              "remain",
                              chunk.type, static_cast<long long>(chunkStart), chunk.size,
                              static_cast<long long>(io.Limit() - chunkStart));
            return kFileReadError;
        }
        int64_t chunkEnd = chunkStart + chunk.size;
        int64_t fileEnd = io.Limit();
        io.SetLimit(chunkEnd); // no reader may run into the next chunk

        int type = chunk.type;
        if (type == kTypeInfoChunk) {
            XInfo* info = new XInfo;
            // The info joins the model before its body is read, so a failed read has to take it
            // out again.
            SetInfo(info);
            if (!info->DoData(io)) {
                SetInfo(nullptr);
                DroppedChunk("INFO", nullptr, chunkStart);
            }
        } else if (type == kTypeInheritedDefinition) {
            XInheritedNode* definition = new XInheritedNode(inheritedCount++);
            if (!definition->DoData(io)) {
                delete definition;
                return FailedDefinition("INHERITED_NODE", chunkStart);
            }
            AddInheritedNode(definition);
        } else if (type == kTypeNewNodeDefinition) {
            XNewNode* definition = new XNewNode;
            if (!definition->DoData(io)) {
                delete definition;
                return FailedDefinition("NEW_NODE", chunkStart);
            }
            // A definition that AddNewNode refuses still belongs to this function and is deleted;
            // the load goes on.
            if (!AddNewNode(definition)) delete definition;
        } else if (type == 133) {
            if (animation) {
                XBase* cycle = CreateNodeOfType(133, this);
                if (cycle && cycle->DoData(io)) {
                    m_animCycles.PushBack(cycle);
                } else {
                    // The warning reads the object's name and id, so it has to come before the
                    // delete. A cycle that could not be created is null, which both lines accept.
                    DroppedChunk("ANIM_CYCLE", cycle, chunkStart);
                    delete cycle;
                }
            }
        } else if (XBase* node = CreateNodeOfChunk(type, chunk.reserved, tags)) {
            // The flag stands in the chunk header, so the attributes object can be attached before
            // DoData reads the body.
            if (chunk.hasExtraAttributes) node->SetExtraAttributes(new XExtraAttributes);
            // CreateNodeOfId has linked a node of an inherited type to its definition.
            if (node->DoData(io)) {
                // A size beyond the body may hide the chunks after it: say what is passed over.
                if (io.Tell() < chunkEnd)
                    GetLogger()->Logf(kLogWarning,
                                      "XModel::LoadBin : the %s chunk of \"%s\" at offset %lld holds %lld bytes "
                                      "after its body; they are skipped",
                                      node->ChunkKeyword().c_str(), node->GetName(),
                                      static_cast<long long>(chunkStart), static_cast<long long>(chunkEnd - io.Tell()));
                // Entering comes last, so a node whose body fails was never entered here and is
                // simply deleted.
                EnterNode(node, node->Name());
            } else {
                DroppedChunk(node->ChunkKeyword().c_str(), node, chunkStart);
                delete node;
            }
        } else {
            GetLogger()->Logf(kLogWarning, "XModel::LoadBin : skipped a chunk of unknown type %u at offset %lld",
                              chunk.type, static_cast<long long>(chunkStart));
        }
        // Every chunk ends where its size says, whatever its reader did.
        io.SetLimit(fileEnd);
        // With the file's limit back, the next header is within reach. The seek also steps over
        // bodies that were unknown, dropped or read only in part.
        if (!io.SeekTo(chunkEnd)) return kFileReadError;
    }
    return kFileOk;
}

XBase* XModel::CreateNodeOfChunk(int type, uint8_t tag, NewNodeTags& tags) {
    // A type with a keyword, or one from kTypeInheritedNodeBase upward, needs no tag. Any other
    // type is looked up as a custom one by type and tag; null makes ReadBin log the chunk and skip
    // it.
    if (type >= kTypeInheritedNodeBase || !KeywordOfType(type).empty()) return CreateNodeOfId(type);
    XNewNode* definition = tags.DefinitionOf(type, tag);
    return definition ? definition->CreateNode(this) : nullptr;
}

} // namespace VRQ
