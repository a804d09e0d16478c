// Scaling: the same work at 1, 10 and 100 thousand nodes, reported as time per node
// ("us/node"), so that growth faster than linear shows as a rising column.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BenchFiles.h"
#include "MeshScene.h"

namespace {

// seconds is the time of one run, not the sum: 0.5 s over 100000 nodes gives 5 us/node.
void PerNode(benchmark::State& state, double seconds, int64_t nodes) {
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["us/node"] = seconds * 1e6 / static_cast<double>(nodes);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times one run of `work` per iteration by the wall clock.
void TimePerNode(benchmark::State& state, int64_t nodes, const std::function<void()>& work) {
    // Kept beside SetIterationTime, since the per-node counter needs the mean over the iterations;
    // the manual time itself takes effect through UseManualTime in SCALES.
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double took = SecondsSince(start);
        state.SetIterationTime(took);
        total += took;
    }
    PerNode(state, total / static_cast<double>(state.iterations()), nodes);
}

// The same for work that fills a fresh model. The model is destroyed after the clock
// stops and its teardown reported on its own ("teardown us/node"): freeing a large model
// is bound by the memory it touches, and is not the work the case measures.
void TimeModelPerNode(benchmark::State& state, int64_t nodes, const std::function<void(VRQ::XModel&)>& work) {
    double total = 0, teardown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // On the heap, so that reset() below can destroy it at a chosen point, between two clock
        // readings; its construction counts as part of the work.
        auto model = std::make_unique<VRQ::XModel>();
        work(*model);
        const double took = SecondsSince(start);
        state.SetIterationTime(took);
        total += took;
        const auto freeing = std::chrono::steady_clock::now();
        model.reset();
        teardown += SecondsSince(freeing);
    }
    const double runs = static_cast<double>(state.iterations());
    PerNode(state, total / runs, nodes);
    state.counters["teardown us/node"] = teardown * 1e6 / runs / static_cast<double>(nodes);
}

// ---- the exporter through the host program

void BM_ExportTransformsWithLocators(benchmark::State& state) {
    const int64_t n = state.range(0);
    const std::string script = VRQBench::TempFile("export_" + std::to_string(n) + ".mel");
    const std::string output = VRQBench::TempFile("export_" + std::to_string(n) + ".vrq");
    {
        // The block closes the stream, which flushes the script to the file before the host
        // program reads it.
        std::ofstream mel(script);
        mel << "for ($i = 0; $i < " << n << "; $i++) { $t = `createNode transform`; createNode locator -p $t; }\n"
            << "select `ls -type locator`;\n"
            << "vrqInit; vrqExport; vrqExport -s \"" << output << "\"; vrqTerminate;\n";
    }
    // The single quotes keep a path with spaces as one argument, and the host's ordinary output is
    // discarded.
    const std::string command = std::string("'") + VRQ_HOST_RUN + "' -plugin '" + VRQ_EXPORT_PLUGIN + "' -script '" +
                                script + "' > /dev/null";
    // The clock covers the whole process, from start-up through building the scene by script to
    // the export. The fixed start-up part weighs most per node at 1000 nodes and thins out at
    // 100000.
    TimePerNode(state, n, [&] {
        if (std::system(command.c_str()) != 0) state.SkipWithError("vrqhost-run failed");
    });
    std::remove(script.c_str());
    std::remove(output.c_str());
}

// ---- loads of scenes of many small nodes

enum class SceneKind { InstancesOfOneMesh, Locators, SmallMeshes };

// n counts items, not nodes of the file: each locator or small mesh item creates a bone and a
// second node, while an instance item creates a bone and attaches the shared mesh to it.
void BuildScene(SceneKind kind, int64_t n, VRQ::XModel& model) {
    const VRQBench::GridMesh tiny = VRQBench::MakeGrid(4);
    VRQ::XBase* shared = nullptr;
    if (kind == SceneKind::InstancesOfOneMesh) {
        VRQBench::FillModel(tiny, model);
        // FillModel does not return its mesh, so it is looked up by type. SceneFile passes in a
        // new model, so this mesh is the one found and meshes[0] is the right node.
        VRQ::XArray<VRQ::XBase*> meshes;
        model.ListNodes(meshes, 166, true);
        shared = meshes[0];
    }
    for (int64_t i = 0; i < n; ++i) {
        switch (kind) {
            case SceneKind::InstancesOfOneMesh:
                model.CreateInstance(model.CreateNode(86), shared);
                break;
            case SceneKind::Locators:
                model.CreateInstance(model.CreateNode(86), model.CreateNode(49));
                break;
            case SceneKind::SmallMeshes:
                VRQBench::FillModel(tiny, model);
                break;
        }
    }
}

// Indexed by the value of SceneKind, so the order has to follow the enum.
const char* const kSceneNames[] = {"instances", "locators", "meshes"};

// The file of one scene kind, size and form, written once per run.
const std::string& SceneFile(SceneKind kind, int64_t n, bool ascii) {
    // An empty path marks a file not yet written. References into a std::map survive later
    // insertions, so the one returned stays valid while other scenes are added.
    static std::map<std::string, std::string> files;
    const std::string key = std::string(kSceneNames[static_cast<int>(kind)]) + "_" + std::to_string(n) +
                            (ascii ? "_ascii" : "_binary");
    auto& path = files[key];
    if (path.empty()) {
        VRQBench::StartSdk();
        path = VRQBench::TempFile(key + ".vrq");
        VRQ::XModel model;
        BuildScene(kind, n, model);
        if (!ascii) model.GetSaveFlags().Clear(VRQ::kSaveAscii);
        model.Save(path);
    }
    return path;
}

void LoadScene(benchmark::State& state, SceneKind kind, bool ascii) {
    const int64_t n = state.range(0);
    // Fetched before timing, so building and saving the scene, and starting the library, stay out
    // of the result.
    const std::string& path = SceneFile(kind, n, ascii);
    TimeModelPerNode(state, n, [&](VRQ::XModel& model) {
        if (model.Load(path, true) != 0) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(model.Nodes().size());
    });
}

void BM_LoadInstancesAscii(benchmark::State& s) { LoadScene(s, SceneKind::InstancesOfOneMesh, true); }
void BM_LoadInstancesBinary(benchmark::State& s) { LoadScene(s, SceneKind::InstancesOfOneMesh, false); }
void BM_LoadLocatorsAscii(benchmark::State& s) { LoadScene(s, SceneKind::Locators, true); }
void BM_LoadLocatorsBinary(benchmark::State& s) { LoadScene(s, SceneKind::Locators, false); }
void BM_LoadSmallMeshesAscii(benchmark::State& s) { LoadScene(s, SceneKind::SmallMeshes, true); }
void BM_LoadSmallMeshesBinary(benchmark::State& s) { LoadScene(s, SceneKind::SmallMeshes, false); }

// ---- building a model through the API

void BM_CloneNamedNode(benchmark::State& state) {
    // Every copy asks for the original's name and gets the next free number.
    const int64_t n = state.range(0);
    VRQBench::StartSdk();
    TimeModelPerNode(state, n, [&](VRQ::XModel& model) {
        // All n copies compete for one name. A search that tried the numbers from the first each
        // time would need about n * n / 2 tries, 5 billion at 100000, and would show as a rising
        // column.
        VRQ::XBase* original = model.CreateNode(49);
        model.SetNodeName(original, "prop");
        for (int64_t i = 0; i < n; ++i) benchmark::DoNotOptimize(original->Clone());
    });
}

void BM_AddChildrenToOneBone(benchmark::State& state) {
    const int64_t n = state.range(0);
    VRQBench::StartSdk();
    TimeModelPerNode(state, n, [&](VRQ::XModel& model) {
        // Putting all the bones under one parent exposes any step that walks the existing
        // children: its cost per node would grow with n.
        auto* root = VRQ::NodeCast<VRQ::XBone>(model.CreateNode(86));
        for (int64_t i = 0; i < n; ++i) root->AddChild(VRQ::NodeCast<VRQ::XBone>(model.CreateNode(86)));
    });
}

// Starts with -> to chain onto BENCHMARK(...) and leaves out the semicolon, so that more settings
// such as Iterations(1) can follow. UseManualTime makes the library go by the times given to
// SetIterationTime.
#define SCALES ->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)
// One iteration, as each one starts a host process and rebuilds the scene.
BENCHMARK(BM_ExportTransformsWithLocators) SCALES->Iterations(1);
BENCHMARK(BM_LoadInstancesAscii) SCALES;
BENCHMARK(BM_LoadInstancesBinary) SCALES;
BENCHMARK(BM_LoadLocatorsAscii) SCALES;
BENCHMARK(BM_LoadLocatorsBinary) SCALES;
BENCHMARK(BM_LoadSmallMeshesAscii) SCALES;
BENCHMARK(BM_LoadSmallMeshesBinary) SCALES;
BENCHMARK(BM_CloneNamedNode) SCALES;
BENCHMARK(BM_AddChildrenToOneBone) SCALES;

} // namespace
