#pragma once
// Node types and extra attributes that the options script declares, and the Lua
// interpreter that runs the script's text.
#include <memory>
#include <string>
#include <vector>

#include <MObject.h>

struct lua_State;

namespace VRQ {

class ChunkWriter;

struct NodeTypeDesc {
    virtual ~NodeTypeDesc() = default;
    bool IsAnimated() const { return _anim; }
    std::string type;                     // host API type name or type name
    bool _anim = false;
    std::vector<std::string> attributes;  // extra attributes to export
};

struct InheritedNodeDesc : NodeTypeDesc {
    std::string _header;
};

struct ExtendedNodeDesc : NodeTypeDesc {};

struct NewNodeDesc : NodeTypeDesc {
    enum BaseKind { kNone = 0, kAnim = 1, kDeformer = 3, kMaterial = 7, kShape = 8, kTransform = 9, kShader = 10 };
    const std::string& GetHeader() const { return _header; }
    int GetBaseKind() const { return baseKind; }
    std::string _header;
    std::string dataFunction;
    int baseKind = kNone;
};

// The interpreter and the declarations of the current exporter core.
struct ScriptTypes {
    lua_State* lua = nullptr;
    std::vector<std::unique_ptr<InheritedNodeDesc>> inherited;
    std::vector<std::unique_ptr<NewNodeDesc>> newTypes;
    std::vector<std::unique_ptr<ExtendedNodeDesc>> extended;
};
extern ScriptTypes CurrentScriptTypes;

inline lua_State* LuaState() {
    return CurrentScriptTypes.lua;
}

void InitLua();
void ReleaseCustomNodeTypes();

const InheritedNodeDesc* FindInheritedNode(const MObject& node);
const ExtendedNodeDesc* FindExtendedNode(const MObject& node);
const NewNodeDesc* FindNewNode(const MObject& node);

bool WriteNodeTypeDecls(ChunkWriter& writer, const std::vector<const NewNodeDesc*>& usedNewNodeTypes);

using ChunkBody = void (*)(ChunkWriter& writer, const MObject& node);
bool WriteExtraAttributes(const NodeTypeDesc& desc, const MObject& node, ChunkWriter& writer);
bool WriteExtraAttributesWithBody(const NodeTypeDesc& desc, const MObject& node, ChunkWriter& writer, ChunkBody body);

struct ConnectionRecord {
    std::string attribute;
};
// Whether the dynamic-attribute writer exists; until it does, chunks get no
// EXTRA_ATTRIBUTES block of dynamic attributes.
constexpr bool kWritesDynamicAttributes = false;
bool WriteDynamicAttributes(const MObject& node, ChunkWriter& writer, std::vector<ConnectionRecord>& connections);
void WriteConnection(const ConnectionRecord& record, ChunkWriter& writer);

} // namespace VRQ
