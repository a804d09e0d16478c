#pragma once
// The declarations of script-declared node types that a file carries before any
// node chunk: one INHERITED_NODE block per InheritedNode declaration and one NEW_NODE
// block per NewNode declaration that a collected node uses.
#include <ostream>
#include <string>
#include <vector>

#include "CustomNodeTypes.h"

namespace VRQ {

// The INHERITED_NODE base_type keyword for a host type name or API type text; "NONE"
// when no built-in chunk kind has that type.
const char* MayaTypeToChunkKind(const std::string& type);
// The NEW_NODE base_type word of the descriptor's base kind.
const char* BaseKindName(const NewNodeDesc& desc);

bool WriteInheritedNodeDecl(const InheritedNodeDesc& desc, std::ostream& out);
bool WriteNewNodeDecl(const NewNodeDesc& desc, std::ostream& out);
// Every inherited declaration, then the used NEW_NODE types in declaration order.
bool WriteNodeTypeDecls(std::ostream& out, const std::vector<const NewNodeDesc*>& usedNewNodeTypes);

// The text in double quotes, with BEL, tab, line feed, carriage return, double quote
// and backslash escaped as the format's string reader expects; no line break follows.
std::ostream& WriteQuotedString(std::ostream& out, const std::string& text);

} // namespace VRQ
