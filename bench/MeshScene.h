#pragma once
// The benchmark's scene: one polygon mesh on a grid, with positions, normals, one
// uv set, and a mix of triangles and quads.
#include <cstdint>
#include <string>
#include <vector>

#include "VRQ/VRQ.h"

namespace VRQBench {

struct GridMesh {
    uint32_t side = 0;                  // vertices per row
    std::vector<float> positions;       // 3 per vertex
    std::vector<float> normals;         // 3 per vertex
    std::vector<float> uvs;             // 2 per vertex
    std::vector<uint32_t> polyCounts;   // 3 or 4
    std::vector<int32_t> corners;       // vertex index per polygon corner

    uint32_t VertexCount() const { return side * side; }
};

// A grid of about `vertices` vertices; every third cell is split in two triangles.
GridMesh MakeGrid(uint32_t vertices);
// Fills a model with the mesh as one POLYGON_MESH node under a bone.
void FillModel(const GridMesh& grid, VRQ::XModel& model);
// Bytes the loaded mesh's arrays occupy in memory.
uint64_t ModelBytes(VRQ::XModel& model);

} // namespace VRQBench
