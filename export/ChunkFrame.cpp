/*
 * Writes the text that surrounds a node's chunk body and notes what was opened. WriteChunkOpen
 * puts out the header line, the brace and the id, and leaves the writer one level deeper; the
 * caller then writes the body, and one of the two close functions adds the extra attributes, steps
 * back and ends the chunk. Open and close must be paired on the same writer, since the indentation
 * depth carries over between them. Opening records the chunk in the writer under its id, while
 * closing collects animated nodes in a global list that grows until it is cleared.
 */
#include "ChunkFrame.h"

#include <MFnDagNode.h>
#include <MGlobal.h>

#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "NodeRegistry.h"
#include "converters/NodeTypeDecls.h"

namespace VRQ {

std::vector<MObject> AnimatedCustomNodes;

// The scan compares with every node already held, so closing the same node repeatedly still adds
// it once.
void AddAnimatedCustomNode(const MObject& node) {
    for (const MObject& known : AnimatedCustomNodes)
        if (known == node) return;
    AnimatedCustomNodes.push_back(node);
}

void ClearAnimatedCustomNodes() {
    AnimatedCustomNodes.clear();
}

// With namespace "rig", "|rig:arm|rig:rig:hand|other:x" becomes "|arm|hand|other:x". The colon
// belongs to the prefix, so a component such as "rigid:x" is left alone.
std::string StripNamespace(const std::string& path, const std::string& nameSpace) {
    if (nameSpace.empty()) return path;
    const std::string prefix = nameSpace + ":";
    std::string out;
    out.reserve(path.size());
    size_t start = 0;
    for (;;) {
        const size_t bar = path.find('|', start);
        const size_t end = bar == std::string::npos ? path.size() : bar;
        // The prefix is removed as often as it repeats. Checking the remaining length first keeps
        // a match from running past the end of this component.
        size_t from = start;
        while (end - from >= prefix.size() && path.compare(from, prefix.size(), prefix) == 0) from += prefix.size();
        out.append(path, from, end - from);
        // The last component has no bar after it; an empty path also ends here, after one pass,
        // and gives an empty result.
        if (bar == std::string::npos) break;
        out += '|';
        start = bar + 1;
    }
    return out;
}

namespace {

// The id of the node's full path name, else of its partial one, else of its own name.
int IdOf(const MFnDependencyNode& fn, const DagPathNames* names) {
    // An id of 0 means none was found and lets the next, less specific name be tried. The full
    // path goes first because nodes under different parents can share a short name. Nodes outside
    // the DAG come with null names and are looked up by their own name alone.
    const NodeRegistry* registry = NodeRegistry::Instance();
    if (!registry) return 0;
    int id = 0;
    if (names) {
        id = registry->IdOfName(names->full.c_str());
        if (id == 0) id = registry->IdOfName(names->partial.c_str());
    }
    if (id == 0) id = registry->IdOfName(fn.name().asChar());
    return id;
}

// How the library will read the chunk: an inherited header stands for its base's chunk
// kind, a NEW_NODE header for its declared base.
ChunkHeader HeaderOf(const MObject& node, const InheritedNodeDesc* inherited, const char* keyword) {
    if (inherited)
        return std::string(MayaTypeToChunkKind(inherited->type)) == "NONE" ? ChunkHeader::kInheritedNone
                                                                          : ChunkHeader::kKeyword;
    // The declared base matters only if the caller opened the chunk under the declared header;
    // under another keyword the chunk is read back by that keyword.
    const NewNodeDesc* declared = FindNewNode(node);
    if (!declared || declared->GetHeader() != keyword) return ChunkHeader::kKeyword;
    return declared->GetBaseKind() == NewNodeDesc::kTransform ? ChunkHeader::kNewNodeTransform
                                                              : ChunkHeader::kNewNodeOther;
}

// The first match wins, in the order inherited, extended, new; null means the node has no
// descriptor, and the close functions then take their other branch.
const NodeTypeDesc* FindDescriptor(const MObject& node) {
    if (const NodeTypeDesc* d = FindInheritedNode(node)) return d;
    if (const NodeTypeDesc* d = FindExtendedNode(node)) return d;
    return FindNewNode(node);
}

} // namespace

bool WriteChunkOpen(ChunkWriter& writer, const MObject& node, const char* keyword) {
    // From here on the keyword is streamed, compared and turned into a std::string, none of which
    // can take a null pointer.
    if (!keyword) keyword = "";
    MStatus status;
    MFnDependencyNode fn(node, &status);
    // Nothing has been written and the depth is unchanged at this point, so there is no chunk to
    // close.
    if (!status) {
        MGlobal::displayError(status.errorString());
        return false;
    }
    const InheritedNodeDesc* inherited = FindInheritedNode(node);
    // An inherited header replaces the keyword in the text only; the record made below still
    // carries the caller's keyword.
    const char* header = inherited ? inherited->header.c_str() : keyword;

    MString name;
    MStatus nameStatus;
    const NodeRegistry* registry = NodeRegistry::Instance();
    const DagPathNames* names = nullptr;
    if (node.hasFn(MFn::kDagNode)) {
        MFnDagNode dag(node, &status);
        if (!status) {
            writer.IndentedLine() << header;
            MGlobal::displayError(status.errorString());
            return false;
        }
        // The registry's name is preferred, and the host is asked only for a DAG node the registry
        // does not hold. The pointer is kept because IdOf looks up the id by the same names.
        if ((names = registry ? registry->PathNamesOf(node) : nullptr)) {
            name = names->partial.c_str();
        } else {
            const MDagPath path = dag.dagPath(&nameStatus);
            if (nameStatus) name = path.partialPathName(&nameStatus);
        }
    } else {
        name = fn.name(&nameStatus);
    }
    std::string written = name.str();
    // Only the node's own namespace is stripped; ancestors in the path that belong to another
    // namespace keep theirs.
    if (CurrentOptions && CurrentOptions->stripNamespaces) written = StripNamespace(written, fn.parentNamespace().str());

    // The lines stay in the writer's buffer: an export writes beside its target and replaces
    // it only once whole, so pushing each line to the file would show nothing to anyone and
    // cost a system call per line.
    writer.IndentedLine() << header << ' ' << written << '\n';
    writer.IndentedLine() << "{\n";
    writer.PushIndent();
    if (!nameStatus) {
        MGlobal::displayError(nameStatus.errorString());
        return false;
    }
    const unsigned id = static_cast<unsigned>(IdOf(fn, names));
    writer.IndentedLine() << "id " << id << '\n';
    // The id line is written even for 0, but a chunk without an id is not recorded, as nothing
    // could look it up.
    if (id != 0) writer.RecordChunk(id, keyword, HeaderOf(node, inherited, keyword));
    return true;
}

bool WriteChunkClose(ChunkWriter& writer, const MObject& node) {
    // A descriptor takes precedence: its attributes are written whether or not dynamic_attrs is
    // set, and only nodes that have one can enter the animated list. This happens before PopIndent
    // because the attributes still belong inside the chunk.
    if (const NodeTypeDesc* desc = FindDescriptor(node)) {
        WriteExtraAttributes(desc->attributes, node, writer);
        if (desc->IsAnimated()) AddAnimatedCustomNode(node);
    } else if (CurrentOptions && CurrentOptions->dynamic_attrs) {
        WriteDynamicAttributeBlock(node, writer);
    }
    writer.PopIndent();
    writer.IndentedLine() << "}\n";
    return true;
}

bool WriteChunkCloseWithBody(ChunkWriter& writer, const MObject& node, ChunkBody body) {
    if (const NodeTypeDesc* desc = FindDescriptor(node)) {
        WriteExtraAttributesWithBody(desc->attributes, node, writer, body);
        if (desc->IsAnimated()) AddAnimatedCustomNode(node);
        writer.PopIndent();
        writer << "}\n";
        return true;
    }
    // Without a descriptor the block is always written, and a null body leaves it empty. The
    // dynamic_attrs option plays no part on this path.
    writer.WriteIndent();
    writer << "EXTRA_ATTRIBUTES\n";
    writer.WriteIndent();
    writer << "{\n";
    writer.PushIndent();
    if (body) body(writer, node);
    writer.PopIndent();
    writer.WriteIndent();
    writer << "}\n";
    writer.PopIndent();
    writer << "}\n";
    return true;
}

} // namespace VRQ
