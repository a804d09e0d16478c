// The exporter beside the library: each case builds a scene in the stand-in host, exports it
// in process as ASCII, then loads the file and times the library's ASCII save of that model in
// the same run. Counters: the export's and the save's seconds, their ratio ("x save") and the
// export's cost per unit of work (corner, point, sampled value or node).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <MFnDependencyNode.h>
#include <MFnDoubleArrayData.h>
#include <MGlobal.h>
#include <MPlug.h>
#include <MSelectionList.h>
#include <vrqhost/Host.h>

#include "BenchFiles.h"
#include "ExportOptions.h"
#include "ExporterCore.h"
#include "MeshScene.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The grid as a host mesh: points, polygons and its one UV set, one UV per point.
void BuildHostGrid(const VRQBench::GridMesh& grid) {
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

// What one case measured.
struct Measured {
    double exportSeconds = 0, saveSeconds = 0;
    long exportPeakKb = 0;  // resident memory the export added at its peak
    long modelKb = 0;       // heap the library's model of the exported file holds
};

// One export of the scene in the host with the default options and `options`, then the
// library's ASCII save of the model the file loads into.
Measured ExportBesideSave(benchmark::State& state, const std::string& options) {
    const std::string path = VRQBench::TempFile("export.vrq");
    const std::string saved = VRQBench::TempFile("library_save.vrq");
    VRQ::ExportOptions parsed((std::string(VRQ::kDefaultOptionString) + "-ascii=1;" + options).c_str());
    VRQ::CurrentOptions = &parsed;
    Measured m;
    for (auto _ : state) {
        const long before = VRQBench::ResidentKb("VmRSS:");
        VRQBench::ResetResidentPeak();
        const auto start = std::chrono::steady_clock::now();
        {
            VRQ::ExporterCore core;
            if (!core.ExportAll(path)) state.SkipWithError("export failed");
        }
        m.exportSeconds = SecondsSince(start);
        m.exportPeakKb = VRQBench::ResidentKb("VmHWM:") - before;
        state.SetIterationTime(m.exportSeconds);
    }
    VRQ::CurrentOptions = nullptr;
    VRQBench::StartSdk();
    {
        const long before = VRQBench::AllocatedKb();
        VRQ::XModel model;
        if (model.Load(path, true) != 0) state.SkipWithError("the exported file does not load");
        m.modelKb = VRQBench::AllocatedKb() - before;
        model.GetSaveFlags().Set(VRQ::kSaveAscii);
        const auto start = std::chrono::steady_clock::now();
        if (model.Save(saved) != 0) state.SkipWithError("library save failed");
        m.saveSeconds = SecondsSince(start);
    }
    std::remove(path.c_str());
    std::remove(saved.c_str());
    state.counters["export s"] = m.exportSeconds;
    state.counters["save s"] = m.saveSeconds;
    state.counters["x save"] = m.saveSeconds > 0 ? m.exportSeconds / m.saveSeconds : 0;
    return m;
}

void PerUnit(benchmark::State& state, const Measured& m, const char* name, double units) {
    state.counters[name] = m.exportSeconds * 1e9 / units;
}

// ---- the cases

// The grid exported with UVs and normals, and with tangent frames on top.
void ExportGrid(benchmark::State& state, const char* cornerOptions) {
    const VRQBench::GridMesh grid = VRQBench::MakeGrid(static_cast<uint32_t>(state.range(0)));
    vrqhost::resetScene();
    BuildHostGrid(grid);
    const Measured m = ExportBesideSave(state, std::string(cornerOptions) + "-vtxcolours=0;-anim=0;");
    state.counters["corners"] = static_cast<double>(grid.corners.size());
    PerUnit(state, m, "ns/corner", static_cast<double>(grid.corners.size()));
}

void BM_ExportMesh(benchmark::State& state) { ExportGrid(state, "-vtxuvs=1;-vtxnormals=1;-tangents=0;"); }
void BM_ExportMeshTangentFrames(benchmark::State& state) { ExportGrid(state, "-vtxuvs=1;-vtxnormals=1;-tangents=1;"); }

// The grid bound to four joints, each point weighted to all four.
void BM_ExportSkinnedMesh(benchmark::State& state) {
    const VRQBench::GridMesh grid = VRQBench::MakeGrid(static_cast<uint32_t>(state.range(0)));
    vrqhost::resetScene();
    BuildHostGrid(grid);
    MGlobal::executeCommand("select -cl; joint -p 0 0 0 -n j0; joint -p 0 10 0 -n j1; joint -p 0 20 0 -n j2;"
                            "joint -p 0 30 0 -n j3; skinCluster -n gridSkin j0 j1 j2 j3 gridShape;");
    const size_t points = grid.VertexCount();
    std::vector<double> weights(points * 4);
    for (size_t p = 0; p < points; ++p) {
        const double first = 0.4 + 0.2 * static_cast<double>(p % 7) / 7.0;
        const double rest[3] = {0.5 * (1 - first), 0.3 * (1 - first), 0.2 * (1 - first)};
        weights[4 * p] = first;
        for (int i = 0; i < 3; ++i) weights[4 * p + 1 + i] = rest[i];
    }
    MSelectionList list;
    list.add("gridSkin");
    MObject skin;
    list.getDependNode(0, skin);
    MFnDoubleArrayData data;
    MFnDependencyNode(skin).findPlug("weightList[0]").setValue(data.create(MDoubleArray(weights)));
    const Measured m = ExportBesideSave(state, "-anim=0;");
    state.counters["points"] = static_cast<double>(points);
    PerUnit(state, m, "ns/point", static_cast<double>(points));
}

// Transforms keyed on three channels over 48 frames, written as an animation cycle: ten
// values (rotation, translation, scale) per transform and frame.
void BM_ExportAnimatedTransforms(benchmark::State& state) {
    const int64_t n = state.range(0);
    vrqhost::resetScene();
    MGlobal::executeCommand("playbackOptions -min 1 -max 48;");
    vrqhost::SceneBuilder scene;
    for (int64_t i = 0; i < n; ++i) {
        const std::string name = "t" + std::to_string(i);
        scene.create("transform", name);
        scene.key(name + ".translateX", 1, 0);
        scene.key(name + ".translateX", 48, static_cast<double>(i % 97));
        scene.key(name + ".rotateY", 1, 0);
        scene.key(name + ".rotateY", 48, 90);
        scene.key(name + ".scaleZ", 24, 2);
    }
    const Measured m = ExportBesideSave(state, "-start=1;-end=48;");
    const double values = static_cast<double>(n) * 48 * 10;
    state.counters["values"] = values;
    PerUnit(state, m, "ns/value", values);
}

// Transforms with a locator each, none animated; also the memory per node of the host's scene
// (heap it holds), of the export's peak (resident memory it adds) and of the library's model
// of the file (heap it holds).
void BM_ExportLocatorTransforms(benchmark::State& state) {
    const int64_t n = state.range(0);
    vrqhost::resetScene();
    const long before = VRQBench::AllocatedKb();
    vrqhost::SceneBuilder scene;
    for (int64_t i = 0; i < n; ++i) {
        const std::string name = "t" + std::to_string(i);
        scene.create("locator", name + "Shape", scene.create("transform", name));
    }
    const long sceneKb = VRQBench::AllocatedKb() - before;
    const Measured m = ExportBesideSave(state, "");
    state.counters["nodes"] = static_cast<double>(n);
    state.counters["us/node"] = m.exportSeconds * 1e6 / static_cast<double>(n);
    state.counters["host KiB/node"] = static_cast<double>(sceneKb) / static_cast<double>(n);
    state.counters["export KiB/node"] = static_cast<double>(m.exportPeakKb) / static_cast<double>(n);
    state.counters["model KiB/node"] = static_cast<double>(m.modelKb) / static_cast<double>(n);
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
    const Measured m = ExportBesideSave(state, "");
    state.counters["transforms"] = static_cast<double>(depth);
    state.counters["us/transform"] = m.exportSeconds * 1e6 / static_cast<double>(depth);
}

#define ONCE ->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond)
BENCHMARK(BM_ExportMesh)->Arg(100000)->Arg(1000000) ONCE;
BENCHMARK(BM_ExportMeshTangentFrames)->Arg(100000)->Arg(1000000) ONCE;
BENCHMARK(BM_ExportSkinnedMesh)->Arg(99856) ONCE;
BENCHMARK(BM_ExportAnimatedTransforms)->Arg(10000) ONCE;
BENCHMARK(BM_ExportLocatorTransforms)->Arg(100000) ONCE;
BENCHMARK(BM_ExportDeepChain)->Arg(100)->Arg(2000) ONCE;

} // namespace
