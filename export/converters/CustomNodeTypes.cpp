/*
 * Looks up what the options script declared for a host node, and maps attribute types to their
 * names and back. The three finders share one search, which tries each descriptor of a list in
 * CurrentScriptTypes against the node's API type text and then its type name; they differ in the
 * list and the test they pass. Returned pointers belong to those lists, so they die with the
 * descriptors.
 */
#include "CustomNodeTypes.h"

#include <MFnDependencyNode.h>

namespace VRQ {

ScriptTypes CurrentScriptTypes;

namespace {

// The position is the AttrType code, so the order must match the enum: entry 9 is "string" and
// entry 22 (9 + 13) is "vector<string>".
const char* const kAttrTypeNames[kAttrTypeNamed] = {
    "bool", "int", "int2", "int3", "int4", "float", "float2", "float3", "float4", "string", "colour", "matrix",
    "message", "vector<bool>", "vector<int>", "vector<int2>", "vector<int3>", "vector<int4>", "vector<float>",
    "vector<float2>", "vector<float3>", "vector<float4>", "vector<string>", "vector<colour>", "vector<matrix>",
    "vector<message>",
};

bool HasPlugNamed(const DeclaredAttribute& attribute, const MFnDependencyNode& fn) {
    MStatus status;
    fn.findPlug(MString(attribute.name.c_str()), &status);
    return static_cast<bool>(status);
}

bool MatchesInheritedNode(const InheritedNodeDesc& desc, const char* type, const MFnDependencyNode& fn) {
    if (desc.type != type) return false;
    // A single declared attribute that the node lacks rejects the descriptor; an empty list passes
    // on the type alone.
    for (const DeclaredAttribute& attribute : desc.attributes)
        if (!HasPlugNamed(attribute, fn)) return false;
    return true;
}

bool TypeIs(const NodeTypeDesc& desc, const char* type, const MFnDependencyNode&) {
    return desc.type == type;
}

// The first descriptor, in declaration order, that the node's API type text or, failing
// that, its type name passes.
template <class Desc, class Test>
const Desc* FindFor(const std::vector<std::unique_ptr<Desc>>& list, const MObject& node, Test test) {
    if (list.empty()) return nullptr;
    MStatus status;
    MFnDependencyNode fn(node, &status);
    // A node the function set cannot attach to matches nothing.
    if (!status) return nullptr;
    const char* apiText = node.apiTypeStr();
    const MString typeName = fn.typeName();
    for (const auto& desc : list)
        if (test(*desc, apiText, fn) || test(*desc, typeName.asChar(), fn)) return desc.get();
    return nullptr;
}

} // namespace

const char* AttrTypeName(AttrType type) {
    // The range test keeps kTypeUnknown, 26, from reading past the table.
    return type >= 0 && type < kAttrTypeNamed ? kAttrTypeNames[type] : nullptr;
}

AttrType AttrTypeFromName(std::string_view name) {
    for (int code = 0; code < kAttrTypeNamed; ++code)
        if (name == kAttrTypeNames[code]) return static_cast<AttrType>(code);
    return kTypeUnknown;
}

const InheritedNodeDesc* FindInheritedNode(const MObject& node) {
    return FindFor(CurrentScriptTypes.inherited, node, MatchesInheritedNode);
}

const ExtendedNodeDesc* FindExtendedNode(const MObject& node) {
    return FindFor(CurrentScriptTypes.extended, node, TypeIs);
}

const NewNodeDesc* FindNewNode(const MObject& node) {
    // Manipulators are the host's tools, never scene content a script could declare.
    static const MFn::Type kManipulators[] = {MFn::kManipulator3D, MFn::kManipulator2D, MFn::kPluginManipContainer,
                                              MFn::kManipContainer, MFn::kManip2DContainer};
    for (MFn::Type type : kManipulators)
        if (node.hasFn(type)) return nullptr;
    return FindFor(CurrentScriptTypes.newTypes, node, TypeIs);
}

} // namespace VRQ
