#pragma once
// Geometry writers run at a chunk body's depth inside an exporter core; the text they
// write is read back from a file of its own.
#include <functional>
#include <string>

#include "ChunkWriter.h"
#include "ExportFixture.h"
#include "ExporterCore.h"

class GeometryTest : public CoreTest {
protected:
    // What `write` puts in a fresh file at one level of indentation.
    std::string Body(const std::function<void(VRQ::ChunkWriter&)>& write) {
        const std::string path = Path("body.txt");
        {
            VRQ::ChunkWriter writer(path);
            writer.depth = 1;
            write(writer);
        }
        return ReadFile(path);
    }
    // A whole chunk at top level; `expected` is the writer's result.
    std::string Chunk(bool (VRQ::ChunkWriter::*writerFn)(const MObject&), const char* node, bool expected = true) {
        const std::string path = Path("chunk.txt");
        {
            VRQ::ChunkWriter writer(path);
            EXPECT_EQ((writer.*writerFn)(Node(node)), expected) << node;
        }
        return ReadFile(path);
    }
    unsigned Assign(const char* name) { return core->Registry().AssignId(name); }
    int Id(const char* name) { return core->Registry().IdOfName(name); }
};
