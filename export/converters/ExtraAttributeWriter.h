#pragma once
// The EXTRA_ATTRIBUTES and CONNECTIONS blocks of a node chunk: the attributes a script
// descriptor lists and, under -dynamic_attrs, the node's dynamic attributes, each with
// the connections of its plug or array elements to exported nodes.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <MObject.h>
#include <MPlug.h>

#include "CustomNodeTypes.h"

namespace VRQ {

class ChunkWriter;

struct ConnectionEnd {
    unsigned id = 0;  // data id of the node; 0: not exported
    std::string plug;
};

// One connected attribute plug or array element.
struct ConnectionRecord {
    std::string attribute;
    unsigned index = 0;  // the element's logical index; 0 for a plug that is no element
    ConnectionEnd source;
    std::vector<ConnectionEnd> destinations;
};
using ConnectionRecords = std::vector<ConnectionRecord>;

using ChunkBody = void (*)(ChunkWriter& writer, const MObject& node);

// Nothing for an empty list; otherwise the block with the dynamic attributes first
// under -dynamic_attrs, then the listed ones, then their connections. Always true.
bool WriteExtraAttributes(const std::vector<DeclaredAttribute>& attributes, const MObject& node, std::ostream& out);
// The same with the body writer's output after the listed attributes.
bool WriteExtraAttributesWithBody(const std::vector<DeclaredAttribute>& attributes, const MObject& node,
                                  ChunkWriter& writer, ChunkBody body);
// The block of a node's dynamic attributes alone (a chunk without a descriptor under
// -dynamic_attrs); nothing when the node has none.
bool WriteDynamicAttributeBlock(const MObject& node, std::ostream& out);

// Every dynamic attribute of a type the format has, as WriteExtraAttribute writes it.
bool WriteDynamicAttributes(const MObject& node, std::ostream& out, ConnectionRecords& records);
// One attribute line (or array block) with its connection records. False after a host
// failure, which is shown; such an attribute is left out whole, records included.
bool WriteExtraAttribute(const DeclaredAttribute& attribute, const MObject& node, std::ostream& out,
                         ConnectionRecords& records);
bool RecordConnections(const DeclaredAttribute& attribute, const MPlug& plug, unsigned index,
                       ConnectionRecords& records);
void WriteConnection(const ConnectionRecord& record, std::ostream& out);

// The format's type of a host attribute; kTypeUnknown for one the format has no type for.
AttrType ClassifyAttribute(const MObject& node, const MObject& attribute);

} // namespace VRQ
