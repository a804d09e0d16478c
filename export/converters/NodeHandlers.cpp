/*
 * Resolves a node to the first handler in the shared list whose type id equals the node's, and
 * answers both the kind question and the export request through that one lookup.
 */
#include "NodeHandlers.h"

#include <MFnDependencyNode.h>

namespace VRQ {

std::vector<NodeHandler*> NodeHandlers;

namespace {

NodeHandler* HandlerOf(const MObject& node) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    // An object that the dependency-node function set does not accept counts as having no handler.
    return status ? FindNodeHandler(fn.typeId()) : nullptr;
}

} // namespace

NodeHandler* FindNodeHandler(const MTypeId& type) {
    for (NodeHandler* handler : NodeHandlers)
        if (handler->TypeId() == type) return handler;
    return nullptr;
}

bool IsHandlerKind(const MObject& node, int kind) {
    const NodeHandler* handler = HandlerOf(node);
    return handler && handler->Kind() == kind;
}

bool ExportByHandler(ChunkWriter& writer, const MObject& node) {
    NodeHandler* handler = HandlerOf(node);
    return handler && handler->Export(writer, node);
}

} // namespace VRQ
