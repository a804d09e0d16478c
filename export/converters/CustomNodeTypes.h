#pragma once
// Node types and extra attributes that the options script declares: the descriptors,
// the lists that own them, the lookups by host node and the Lua interpreter the
// script's text runs in.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <MObject.h>

struct lua_State;

namespace VRQ {

// The type of a declared attribute; the vector form of a scalar type is that type + 13.
enum AttrType : int {
    kTypeBool, kTypeInt, kTypeInt2, kTypeInt3, kTypeInt4, kTypeFloat, kTypeFloat2, kTypeFloat3, kTypeFloat4,
    kTypeString, kTypeColour, kTypeMatrix, kTypeMessage,
    kTypeVectorOffset = 13,
    kTypeVectorMessage = kTypeMessage + kTypeVectorOffset,
    kAttrTypeNamed,       // 26 named types
    kTypeUnknown = kAttrTypeNamed,
};

// The type's name as scripts and EXTRA_ATTRIBUTES blocks spell it; null for kTypeUnknown.
const char* AttrTypeName(AttrType type);
// Exact, case-sensitive; kTypeUnknown when no type has that name.
AttrType AttrTypeFromName(std::string_view name);
inline AttrType VectorOf(AttrType scalar) { return static_cast<AttrType>(scalar + kTypeVectorOffset); }

struct DeclaredAttribute {
    std::string name;
    AttrType type;
};

struct NodeTypeDesc {
    virtual ~NodeTypeDesc() = default;
    bool IsAnimated() const { return animated; }
    std::string type;  // host API type text ("kTransform") or type name ("transform")
    bool animated = false;
    std::vector<DeclaredAttribute> attributes;  // in the interpreter's traversal order
};

struct ExtendedNodeDesc : NodeTypeDesc {};

struct InheritedNodeDesc : NodeTypeDesc {
    std::string header;
};

struct NewNodeDesc : NodeTypeDesc {
    // Which pass writes the type's nodes.
    enum BaseKind { kNone = 0, kAnim = 1, kDeformer = 3, kMaterial = 7, kShape = 8, kTransform = 9, kShader = 10 };
    const std::string& GetHeader() const { return header; }
    int GetBaseKind() const { return baseKind; }
    std::string header;
    std::string dataFunction;  // a host MEL procedure that gives the chunk body; empty for none
    int baseKind = kNone;
};

// The interpreter and the declarations of the current exporter core, in declaration order.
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

// A fresh interpreter with NewNode, InheritedNode and ExtendedNode as its only globals.
void InitLua();
// Destroys every descriptor and the interpreter.
void ReleaseCustomNodeTypes();

// The first declared descriptor whose type is the node's API type text or type name.
const InheritedNodeDesc* FindInheritedNode(const MObject& node);
const ExtendedNodeDesc* FindExtendedNode(const MObject& node);
const NewNodeDesc* FindNewNode(const MObject& node);

} // namespace VRQ
