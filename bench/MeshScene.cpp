/*
 * Builds the benchmark's mesh as plain arrays and turns it into a library model. MakeGrid lays out
 * a rippled square grid, row by row; FillModel copies the arrays into one mesh node, where a
 * single index set named "points" serves positions, normals and uvs alike; ModelBytes adds up the
 * array sizes of such meshes. Sharing the index set works because the grid holds exactly one
 * normal and one uv per vertex, so one corner index fits all three.
 */
#include "MeshScene.h"

#include <cmath>

namespace VRQBench {

GridMesh MakeGrid(uint32_t vertices) {
    GridMesh g;
    // Rounded up to a full square, so the count can exceed the request: 100000 gives a side of 317
    // and 100489 vertices, while 4 gives 2 by 2.
    g.side = static_cast<uint32_t>(std::ceil(std::sqrt(static_cast<double>(vertices))));
    uint32_t n = g.side;
    g.positions.reserve(3ull * n * n);
    for (uint32_t y = 0; y < n; ++y)
        for (uint32_t x = 0; x < n; ++x) {
            float fx = static_cast<float>(x) / (n - 1), fy = static_cast<float>(y) / (n - 1);
            float h = 0.1f * std::sin(fx * 12.9898f) * std::cos(fy * 78.233f);
            g.positions.insert(g.positions.end(), {fx * 100.0f, h * 100.0f, fy * 100.0f});
            g.normals.insert(g.normals.end(), {-h, 1.0f, h * 0.5f});
            g.uvs.insert(g.uvs.end(), {fx, fy});
        }
    for (uint32_t y = 0; y + 1 < n; ++y)
        for (uint32_t x = 0; x + 1 < n; ++x) {
            int32_t a = static_cast<int32_t>(y * n + x), b = a + 1, c = a + static_cast<int32_t>(n) + 1,
                    d = a + static_cast<int32_t>(n);
            // Cells on every third diagonal are split along a-c. With side 2 the one cell has a=0,
            // b=1, c=3, d=2 and yields triangles 0,1,3 and 0,3,2.
            if ((x + y) % 3 == 0) {
                g.polyCounts.insert(g.polyCounts.end(), {3, 3});
                g.corners.insert(g.corners.end(), {a, b, c, a, c, d});
            } else {
                g.polyCounts.push_back(4);
                g.corners.insert(g.corners.end(), {a, b, c, d});
            }
        }
    return g;
}

namespace {
VRQ::XVertexSet* AddVertexSet(VRQ::XPolygonMesh* mesh, const char* name, uint32_t size, uint32_t usage,
                              const std::vector<float>& data) {
    // size is the number of floats per entry, so 12 floats of size 3 make 4 entries; data must
    // divide evenly for the copy to fit.
    auto* set = new VRQ::XVertexSet(mesh, name, size, static_cast<uint32_t>(data.size() / size));
    set->IndexSetName() = "points";
    set->SetUsage(usage);
    std::copy(data.begin(), data.end(), set->Elements().Data());
    mesh->GetVertexSets().PushBack(set);
    return set;
}
} // namespace

void FillModel(const GridMesh& grid, VRQ::XModel& model) {
    auto* bone = VRQ::NodeCast<VRQ::XBone>(model.CreateNode(86));
    auto* mesh = VRQ::NodeCast<VRQ::XPolygonMesh>(model.CreateNode(166));
    model.SetNodeName(bone, "grid");
    model.SetNodeName(mesh, "gridShape");
    VRQ::XArray<VRQ::XVector3> points;
    points.Resize(grid.VertexCount());
    for (uint32_t i = 0; i < grid.VertexCount(); ++i)
        points[i] = VRQ::XVector3(grid.positions[3 * i], grid.positions[3 * i + 1], grid.positions[3 * i + 2]);
    mesh->SetPoints(points);
    VRQ::XArray<uint32_t>& counts = mesh->GetPolyCounts();
    counts.Resize(static_cast<uint32_t>(grid.polyCounts.size()));
    std::copy(grid.polyCounts.begin(), grid.polyCounts.end(), counts.Data());
    auto* indices = new VRQ::XIndexSet(mesh, "points", static_cast<uint32_t>(grid.corners.size()));
    std::copy(grid.corners.begin(), grid.corners.end(), indices->Indices().Data());
    mesh->GetIndexSets().PushBack(indices);
    mesh->SetPointIndexSet(indices);
    AddVertexSet(mesh, "normals", 3, 5, grid.normals);
    AddVertexSet(mesh, "map1", 2, 3, grid.uvs);
    model.CreateInstance(bone, mesh);
}

uint64_t ModelBytes(VRQ::XModel& model) {
    uint64_t bytes = 0;
    VRQ::XArray<VRQ::XBase*> meshes;
    model.ListNodes(meshes, 166, true);
    for (VRQ::XBase* node : meshes) {
        // The unchecked cast relies on type 166 being the one FillModel makes its polygon meshes
        // from.
        auto* mesh = static_cast<VRQ::XPolygonMesh*>(node);
        bytes += 16ull * mesh->GetPoints().Size() + 4ull * mesh->GetPolyCounts().Size();
        for (VRQ::XIndexSet* s : mesh->GetIndexSets()) bytes += 4ull * s->Indices().Size();
        for (VRQ::XVertexSet* s : mesh->GetVertexSets()) bytes += 4ull * s->Elements().Size();
    }
    return bytes;
}

} // namespace VRQBench
