// The script-declared nodes without a built-in writer: the body a deformer's data
// function gives, and the custom shader pass.
#include <cctype>

#include <MFnDependencyNode.h>
#include <MGlobal.h>
#include <MObjectArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "NodeRegistry.h"
#include "Text.h"
#include "converters/CustomNodeTypes.h"

namespace VRQ {

namespace {

bool IsMelIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// The node's name as a command word when MEL reads it back unchanged, else as a
// string literal, so that no name can change the command it is put into.
std::string MelArgument(const std::string& name) {
    return IsMelIdentifier(name) ? name : MelStringLiteral(name);
}

} // namespace

bool ChunkWriter::RunDataFunc(const MObject& node) {
    const NewNodeDesc* desc = FindNewNode(node);
    if (!desc || desc->dataFunction.empty()) return true;
    // The procedure name goes into the command as it is, so it must be one word.
    if (!IsMelIdentifier(desc->dataFunction)) return true;
    const std::string command = desc->dataFunction + " " + MelStringLiteral(desc->type) + " " +
                                MelArgument(MFnDependencyNode(node).name().str()) + ";";
    MString body;
    if (MGlobal::executeCommand(MString(command.c_str()), body, false, false)) *this << body.str();
    return true;
}

bool ChunkWriter::WriteCustomShaders() {
    const NodeRegistry* registry = NodeRegistry::Instance();
    MObjectArray nodes;
    if (!registry || !registry->GetDependencyNodes(nodes)) return true;
    for (const MObject& node : nodes.items()) {
        const NewNodeDesc* desc = FindNewNode(node);
        if (!desc || desc->GetBaseKind() != NewNodeDesc::kShader) continue;
        if (!WriteChunkOpen(*this, node, desc->GetHeader().c_str()) || !WriteChunkClose(*this, node)) return false;
    }
    return true;
}

} // namespace VRQ
