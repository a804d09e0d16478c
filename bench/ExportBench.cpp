// The exporter on one big mesh: the benchmark grid built in the stand-in host and exported
// as POLYGON_MESH text, per corner, at 100 thousand and 1 million vertices, so that growth
// faster than linear shows as a rising ns/corner column.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <MFnDependencyNode.h>
#include <MFnDoubleArrayData.h>
#include <MGlobal.h>
#include <MPlug.h>
#include <vrqhost/Host.h>

#include "BenchFiles.h"
#include "ExportOptions.h"
#include "ExporterCore.h"
#include "MeshScene.h"

namespace {

// The grid as a host mesh: points, polygons and its one UV set, one UV per point.
void BuildHostGrid(const VRQBench::GridMesh& grid) {
    vrqhost::resetScene();
    vrqhost::SceneBuilder scene;
    const MObject xform = scene.create("transform", "grid");
    const MObject mesh = scene.create("mesh", "gridShape", xform);
    for (uint32_t i = 0; i < grid.VertexCount(); ++i)
        scene.set("gridShape.cp[" + std::to_string(i) + "]",
                  {grid.positions[3 * i], grid.positions[3 * i + 1], grid.positions[3 * i + 2]});
    scene.setInts("gridShape.polyFaceCounts", std::vector<int>(grid.polyCounts.begin(), grid.polyCounts.end()));
    scene.setInts("gridShape.polyConnects", grid.corners);
    scene.setInts("gridShape.uvSet[0].uvSetCorners", grid.corners);
    scene.set("gridShape.uvSet[0].uvSetName", "map1");
    MFnDoubleArrayData data;
    const MObject uvs = data.create(MDoubleArray(std::vector<double>(grid.uvs.begin(), grid.uvs.end())));
    MFnDependencyNode(mesh).findPlug("uvSet[0].uvSetPoints").setValue(uvs);
}

// Exports the host's scene as ASCII with the default options and `extra` once per iteration,
// each timed on its own; the mean time of one export.
double TimeExports(benchmark::State& state, const std::string& file, const std::string& extra) {
    const std::string path = VRQBench::TempFile(file);
    VRQ::ExportOptions options((std::string(VRQ::kDefaultOptionString) + "-ascii=1;" + extra).c_str());
    VRQ::CurrentOptions = &options;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        VRQ::ExporterCore core;
        if (!core.ExportAll(path)) state.SkipWithError("export failed");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
    }
    VRQ::CurrentOptions = nullptr;
    std::remove(path.c_str());
    return total / static_cast<double>(state.iterations());
}

void ExportGrid(benchmark::State& state, const char* cornerOptions) {
    const VRQBench::GridMesh grid = VRQBench::MakeGrid(static_cast<uint32_t>(state.range(0)));
    BuildHostGrid(grid);
    TimeExports(state, "grid_export.vrq", cornerOptions);
    const double corners = static_cast<double>(grid.corners.size());
    state.counters["corners"] = corners;
    state.counters["ns/corner"] =
        benchmark::Counter(corners * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ExportGridUvsAndNormals(benchmark::State& state) {
    ExportGrid(state, "-vtxuvs=1;-vtxnormals=1;-tangents=0;-vtxcolours=0;");
}

void BM_ExportGridTangentFrames(benchmark::State& state) {
    ExportGrid(state, "-vtxuvs=1;-vtxnormals=1;-tangents=1;-vtxcolours=0;");
}

// A chain of transforms, each the child of the one before, with a locator at its end, exported
// whole with its animation cycle: time per transform at depth 100 and 2,000, where every
// world matrix and box the export asks for depends on all the transforms above it.
void BM_ExportDeepChain(benchmark::State& state) {
    const int64_t depth = state.range(0);
    vrqhost::resetScene();
    const std::string chain = "string $p = `createNode transform -n d0`; for ($i = 1; $i < " + std::to_string(depth) +
                              "; $i++) { $p = `createNode transform -n (\"d\" + $i) -p $p`; } createNode locator -p $p;";
    if (!MGlobal::executeCommand(chain.c_str())) state.SkipWithError("the chain was not built");
    const double seconds = TimeExports(state, "chain_export.vrq", "");
    state.counters["transforms"] = static_cast<double>(depth);
    state.counters["us/transform"] = seconds * 1e6 / static_cast<double>(depth);
}

BENCHMARK(BM_ExportDeepChain)->Arg(100)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGridUvsAndNormals)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ExportGridTangentFrames)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
