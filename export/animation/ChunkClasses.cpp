/*
 * Finds the library class behind a written chunk from its data id: ClassOf turns the chunk's
 * header kind into a keyword, and ClassOfKeyword creates one node per keyword and keeps it for
 * later calls.
 */
#include "ChunkClasses.h"

#include "ChunkWriter.h"
#include "VRQ/Base.h"
#include "VRQ/Logger.h"
#include "VRQ/TypeRegistry.h"

namespace VRQ {

ChunkClasses::ChunkClasses(const ChunkWriter& writer_) : writer(writer_) {
    if (GetTypeRegistry()) return;
    ownsTypes = true;
    InitSdk();
}

ChunkClasses::~ChunkClasses() {
    // The nodes are library objects, so they must go before ReleaseSdk.
    classes.clear();
    if (!ownsTypes) return;
    ReleaseSdk();
    SetLogger(nullptr);
}

const XBase* ChunkClasses::ClassOf(unsigned id) {
    const OpenedChunk* chunk = writer.FindChunk(id);
    if (!chunk) return nullptr;
    switch (chunk->header) {
        case ChunkHeader::kKeyword: return ClassOfKeyword(chunk->keyword);
        case ChunkHeader::kNewNodeTransform: return ClassOfKeyword("BONE");
        case ChunkHeader::kInheritedNone:
        case ChunkHeader::kNewNodeOther: break;
    }
    return nullptr;
}

const XBase* ChunkClasses::ClassOfKeyword(const std::string& keyword) {
    auto it = classes.find(keyword);
    // A null result is stored too, so an unknown keyword is tried only once.
    if (it == classes.end())
        it = classes.emplace(keyword, std::unique_ptr<XBase>(CreateNodeOfKeyword(keyword.c_str(), nullptr))).first;
    return it->second.get();
}

bool ChunkClasses::HasProperty(const XBase& node, const std::string& name) {
    return node.GetPropertyId(name) != 0;
}

} // namespace VRQ
