// Load and save throughput of the per-point deformer bodies of million-point
// meshes: a skin cluster with four (weight, influence) pairs per point, and a
// blend shape with one full target.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "BenchFiles.h"
#include "VRQ/VRQ.h"

namespace {

constexpr uint32_t kInfluences = 64;
constexpr uint32_t kPairsPerPoint = 4;

enum class Kind { kSkin, kBlend };

// FilesFor writes ascii and binary once as inputs; out is just a reserved path that Save fills and
// deletes itself.
struct DeformerFiles {
    std::string ascii, binary, out;
};

// Opened at its end, the stream's position is the file's size; a file that cannot be opened counts
// as 0.
uint64_t SizeOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<uint64_t>(in.tellg()) : 0;
}

// One mesh of `points` points and the deformer on it.
void FillModel(Kind kind, uint32_t points, VRQ::XModel& model) {
    auto* mesh = VRQ::NodeCast<VRQ::XGeometry>(model.CreateNode(166));
    // Sized before the deformer is attached: nothing in this function sizes skin->Points(), which
    // the loop below indexes up to points - 1.
    mesh->GetPoints().Resize(points);
    if (kind == Kind::kSkin) {
        auto* skin = VRQ::NodeCast<VRQ::XSkinCluster>(model.CreateNode(119));
        VRQ::XArray<VRQ::XBone*> bones;
        for (uint32_t b = 0; b < kInfluences; ++b) bones.PushBack(VRQ::NodeCast<VRQ::XBone>(model.CreateNode(86)));
        skin->SetInfluences(bones);
        skin->SetAffected(mesh);
        for (uint32_t p = 0; p < points; ++p) {
            VRQ::XArray<VRQ::XSkinWeight>& pairs = skin->Points()[p];
            pairs.Resize(kPairsPerPoint);
            const float weights[kPairsPerPoint] = {0.5f, 0.25f, 0.125f, 0.125f};
            // The offsets 0, 7, 14 and 21 stay below 64, so a point's four influences are
            // distinct: point 60 gets 60, 3, 10 and 17. The weights add up to exactly 1.
            for (uint32_t i = 0; i < kPairsPerPoint; ++i) pairs[i] = {weights[i], (p + i * 7) % kInfluences};
        }
    } else {
        auto* blend = VRQ::NodeCast<VRQ::XBlendShape>(model.CreateNode(116));
        blend->SetBaseShape(mesh);
        auto* target = VRQ::NodeCast<VRQ::XGeometry>(model.CreateNode(166));
        blend->Targets().Resize(1);
        VRQ::XBlendShapeTarget& t = blend->Targets()[0];
        t.targetId = target->GetId();
        t.name = target->Name();
        t.weight = 0.5f;
        t.points.Resize(points);
        // x repeats after 1000 points while y keeps rising: point 2500 becomes about (0.5, 0.75,
        // -1.25).
        for (uint32_t p = 0; p < points; ++p)
            t.points[p] = VRQ::XVector3(0.001f * (p % 1000), 0.5f + 0.0001f * p, -1.25f);
    }
}

DeformerFiles& FilesFor(Kind kind, uint32_t points) {
    // Google Benchmark may call a case several times while it settles the iteration count, so the
    // files are kept per kind and size, and the load and save cases share them.
    static std::map<std::pair<int, uint32_t>, std::unique_ptr<DeformerFiles>> cache;
    auto& slot = cache[{static_cast<int>(kind), points}];
    if (slot) return *slot;
    VRQBench::StartSdk();
    slot = std::make_unique<DeformerFiles>();
    const std::string base = (kind == Kind::kSkin ? "skin_" : "blend_") + std::to_string(points);
    slot->ascii = VRQBench::TempFile(base + "_ascii.vrq");
    slot->binary = VRQBench::TempFile(base + "_binary.vrq");
    slot->out = VRQBench::TempFile(base + "_out.vrq");
    VRQ::XModel model;
    FillModel(kind, points, model);
    // The first save relies on a new model having kSaveAscii set; the flag is then cleared so that
    // the same content goes out as binary.
    model.Save(slot->ascii);
    model.GetSaveFlags().Clear(VRQ::kSaveAscii);
    model.Save(slot->binary);
    return *slot;
}

// bytes and points are for one iteration, so the totals are multiplied by the count; "MB" stays
// the size of one file, in units of 1e6 bytes.
void Report(benchmark::State& state, uint64_t bytes, uint32_t points) {
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(points) * state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void Load(benchmark::State& state, Kind kind, bool ascii) {
    uint32_t points = static_cast<uint32_t>(state.range(0));
    DeformerFiles& f = FilesFor(kind, points);
    const std::string& path = ascii ? f.ascii : f.binary;
    for (auto _ : state) {
        // A fresh model each time keeps loads from piling up; its destruction falls inside the
        // timed loop, unlike in TimeModelPerNode.
        VRQ::XModel model;
        if (model.Load(path, true) != 0) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(model.Nodes().size());
    }
    Report(state, SizeOf(path), points);
}

void Save(benchmark::State& state, Kind kind, bool ascii) {
    uint32_t points = static_cast<uint32_t>(state.range(0));
    DeformerFiles& f = FilesFor(kind, points);
    VRQ::XModel model;
    model.Load(f.binary, true);
    if (!ascii) model.GetSaveFlags().Clear(VRQ::kSaveAscii);
    for (auto _ : state)
        if (model.Save(f.out) != 0) state.SkipWithError("save failed");
    // The size has to be read before the file is removed, or it would be reported as 0.
    Report(state, SizeOf(f.out), points);
    std::remove(f.out.c_str());
}

void BM_SkinAsciiLoad(benchmark::State& s) { Load(s, Kind::kSkin, true); }
void BM_SkinBinaryLoad(benchmark::State& s) { Load(s, Kind::kSkin, false); }
void BM_SkinAsciiSave(benchmark::State& s) { Save(s, Kind::kSkin, true); }
void BM_SkinBinarySave(benchmark::State& s) { Save(s, Kind::kSkin, false); }
void BM_BlendAsciiLoad(benchmark::State& s) { Load(s, Kind::kBlend, true); }
void BM_BlendBinaryLoad(benchmark::State& s) { Load(s, Kind::kBlend, false); }
void BM_BlendAsciiSave(benchmark::State& s) { Save(s, Kind::kBlend, true); }
void BM_BlendBinarySave(benchmark::State& s) { Save(s, Kind::kBlend, false); }

// Wall-clock time, so that waiting on the disk counts towards the rates as well as processor time.
#define POINTS ->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_SkinAsciiLoad) POINTS;
BENCHMARK(BM_SkinBinaryLoad) POINTS;
BENCHMARK(BM_SkinAsciiSave) POINTS;
BENCHMARK(BM_SkinBinarySave) POINTS;
BENCHMARK(BM_BlendAsciiLoad) POINTS;
BENCHMARK(BM_BlendBinaryLoad) POINTS;
BENCHMARK(BM_BlendAsciiSave) POINTS;
BENCHMARK(BM_BlendBinarySave) POINTS;

} // namespace
