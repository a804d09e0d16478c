#pragma once
// The frame of every node chunk: keyword and name, brace and id line, then extra
// attributes, connections and the closing brace.
#include <string>
#include <vector>

#include <MObject.h>

#include "converters/ExtraAttributeWriter.h"

namespace VRQ {

class ChunkWriter;

bool WriteChunkOpen(ChunkWriter& writer, const MObject& node, const char* keyword);
bool WriteChunkClose(ChunkWriter& writer, const MObject& node);
bool WriteChunkCloseWithBody(ChunkWriter& writer, const MObject& node, ChunkBody body);

// Nodes whose script descriptor is animated, without duplicates, in the order added.
extern std::vector<MObject> AnimatedCustomNodes;
void AddAnimatedCustomNode(const MObject& node);
void ClearAnimatedCustomNodes();

// Removes "<ns>:" from the start of every '|'-separated component of a path; an empty
// namespace removes nothing.
std::string StripNamespace(const std::string& path, const std::string& nameSpace);

} // namespace VRQ
