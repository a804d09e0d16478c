#pragma once
// Exporter extensions found by host node type id, which the passes consult before
// their script-declared branches. Nothing in the exporter registers one.
#include <vector>

#include <MObject.h>
#include <MTypeId.h>

namespace VRQ {

class ChunkWriter;

class NodeHandler {
public:
    // The pass a handler belongs to.
    enum Kind { kDependencyNode = 0, kShape = 1, kDeformer = 2, kShapeToo = 3 };

    virtual ~NodeHandler() = default;
    virtual MTypeId TypeId() const = 0;
    // False ends the pass and the export.
    virtual bool Export(ChunkWriter& writer, const MObject& node) = 0;
    virtual int Kind() const = 0;
};

// Not owned; empty for the life of the plug-in.
extern std::vector<NodeHandler*> NodeHandlers;

NodeHandler* FindNodeHandler(const MTypeId& type);
// Whether a handler of that kind takes the node's type.
bool IsHandlerKind(const MObject& node, int kind);
// The handler's Export; false when no handler takes the node.
bool ExportByHandler(ChunkWriter& writer, const MObject& node);

} // namespace VRQ
