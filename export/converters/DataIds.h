#pragma once
// Data ids through the registry of the living exporter core: 0 without one, for a null
// node, or for what is not exported.
#include <string>

#include <MObject.h>

#include "NodeRegistry.h"

namespace VRQ {

inline int DataIdOfNode(const MObject& node) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry && !node.isNull() ? registry->IdOfNode(node) : 0;
}

inline int DataIdOfName(const std::string& name) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    return registry ? registry->IdOfName(name.c_str()) : 0;
}

} // namespace VRQ
