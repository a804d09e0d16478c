#include "CustomNodeTypes.h"

#include <cstdio>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <MFnDependencyNode.h>

#include "ChunkWriter.h"

namespace VRQ {

ScriptTypes CurrentScriptTypes;

void InitLua() {
    // No standard library is opened: the script only declares types. The three
    // declaring functions come with the custom-node export; until then a script that
    // calls them stops with a run error, which is not reported.
    CurrentScriptTypes.lua = luaL_newstate();
    if (!CurrentScriptTypes.lua) std::fputs("unable to initialize lua\n", stderr);
}

void ReleaseCustomNodeTypes() {
    CurrentScriptTypes.inherited.clear();
    CurrentScriptTypes.newTypes.clear();
    CurrentScriptTypes.extended.clear();
    if (CurrentScriptTypes.lua) lua_close(CurrentScriptTypes.lua);
    CurrentScriptTypes.lua = nullptr;
}

namespace {

bool TypeMatches(const NodeTypeDesc& desc, const MObject& node, const MFnDependencyNode& fn) {
    return desc.type == node.apiTypeStr() || desc.type == fn.typeName().str();
}

} // namespace

const InheritedNodeDesc* FindInheritedNode(const MObject& node) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return nullptr;
    for (const auto& desc : CurrentScriptTypes.inherited) {
        if (!TypeMatches(*desc, node, fn)) continue;
        bool all = true;
        for (const std::string& attribute : desc->attributes)
            if (!fn.hasAttribute(attribute.c_str())) all = false;
        if (all) return desc.get();
    }
    return nullptr;
}

const ExtendedNodeDesc* FindExtendedNode(const MObject& node) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return nullptr;
    for (const auto& desc : CurrentScriptTypes.extended)
        if (TypeMatches(*desc, node, fn)) return desc.get();
    return nullptr;
}

const NewNodeDesc* FindNewNode(const MObject& node) {
    static const MFn::Type kBuiltIn[] = {static_cast<MFn::Type>(122), static_cast<MFn::Type>(204),
                                         static_cast<MFn::Type>(229), static_cast<MFn::Type>(148),
                                         static_cast<MFn::Type>(192)};
    for (MFn::Type type : kBuiltIn)
        if (node.hasFn(type)) return nullptr;
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return nullptr;
    for (const auto& desc : CurrentScriptTypes.newTypes)
        if (TypeMatches(*desc, node, fn)) return desc.get();
    return nullptr;
}

// The writers of declarations, extra attributes and connections come with the
// custom-node export. Until the script can declare types there is nothing for them to
// write.
bool WriteNodeTypeDecls(ChunkWriter&, const std::vector<const NewNodeDesc*>&) {
    return true;
}

bool WriteExtraAttributes(const NodeTypeDesc&, const MObject&, ChunkWriter&) {
    return true;
}

bool WriteExtraAttributesWithBody(const NodeTypeDesc&, const MObject&, ChunkWriter&, ChunkBody) {
    return true;
}

bool WriteDynamicAttributes(const MObject&, ChunkWriter&, std::vector<ConnectionRecord>&) {
    return true;
}

void WriteConnection(const ConnectionRecord&, ChunkWriter&) {}

bool ChunkWriter::RunDataFunc(const MObject&) {
    return true;
}

} // namespace VRQ
