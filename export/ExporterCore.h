#pragma once
// One exporter's life: the host prepared for exporting (auto-keying off, the current
// time remembered), the node registry, the script interpreter with the script-declared
// types, and the MEL globals that mirror data ids.
#include <memory>
#include <string>

#include <MObject.h>
#include <MTime.h>

#include "NodeRegistry.h"

namespace VRQ {

class ChunkWriter;
class XReplacingFile;

// The MEL text every core runs to define $g_NNs, $g_NIDS and getDataID.
extern const char* const kDataIdGlobals;

class ExporterCore {
public:
    ExporterCore();
    ~ExporterCore();
    ExporterCore(const ExporterCore&) = delete;
    ExporterCore& operator=(const ExporterCore&) = delete;

    bool AddNode(const MObject& node);
    NodeRegistry& Registry() { return *registry; }

    // The export driver.
    bool ExportFile(const std::string& path);
    bool ExportSelection(const std::string& path);
    bool ExportAll(const std::string& path);

    // Passes of the driver that belong to the core.
    bool WriteInfoChunk(ChunkWriter& writer, const std::string& textureFile);
    // Writes the side file into sideFile (when the export has one), opened beside
    // textureFile for the driver to rename with the scene, and the texture chunks.
    bool WriteTexturePlacements(ChunkWriter& writer, const std::string& textureFile, XReplacingFile* sideFile);
    bool WriteShapes(ChunkWriter& writer);
    bool WriteDeformers(ChunkWriter& writer);
    bool WriteCustomNodes(ChunkWriter& writer);

    int savedAutoKeyState = 0;
    MTime savedTime;

private:
    // Writes what the registry holds; path names it learnt in this command stay known.
    bool WriteFiles(const std::string& path);

    std::unique_ptr<NodeRegistry> registry;
};

} // namespace VRQ
