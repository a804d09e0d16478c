// Load and save throughput of VRQ files beside OBJ, PLY and glTF loaded by the
// libraries users pick for them, on the same mesh in the same run.
#include <benchmark/benchmark.h>
#include <tiny_obj_loader.h>
#include <malloc.h>
#include <unistd.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "BenchFiles.h"
#include "MeshScene.h"
#include "PeerFormats.h"

namespace {

// Large blocks come from the system and go back to it when freed, so the resident
// peak of a load shows what that load needs (glibc would otherwise keep them).
[[maybe_unused]] const int kFixedMmapThreshold = mallopt(M_MMAP_THRESHOLD, 256 * 1024);

// The files of one mesh size, written once per run.
struct Files {
    // The mesh every file of this size is written from; Report takes its vertex count.
    VRQBench::GridMesh grid;
    // The first five are written by FilesFor and only read afterwards. The save benchmarks write
    // out again in each iteration and delete it when they end.
    std::string ascii, binary, obj, ply, glb, out;
    // Filled once by FilesFor; VrqSave turns it into a rate.
    uint64_t floatsWritten = 0;
};

// Opening at the end makes the read position the size in bytes. A file that cannot be opened
// counts as 0 bytes.
uint64_t FileSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<uint64_t>(in.tellg()) : 0;
}

// The first call for a size pays for building the grid and writing all its files; later calls
// return the cached entry. Benchmarks call this ahead of their timing loop, so that cost stays out
// of the measured time. The returned reference stays valid for the whole run, since no entry is
// ever erased.
Files& FilesFor(uint32_t vertices) {
    static std::map<uint32_t, std::unique_ptr<Files>> cache;
    // A reference into the map, so filling slot below fills the cache entry itself.
    auto& slot = cache[vertices];
    if (slot) return *slot;
    VRQBench::StartSdk();
    slot = std::make_unique<Files>();
    Files& f = *slot;
    f.grid = VRQBench::MakeGrid(vertices);
    const std::string base = std::to_string(vertices);
    f.ascii = VRQBench::TempFile(base + "_ascii.vrq");
    f.binary = VRQBench::TempFile(base + "_binary.vrq");
    f.obj = VRQBench::TempFile(base + ".obj");
    f.ply = VRQBench::TempFile(base + ".ply");
    f.glb = VRQBench::TempFile(base + ".glb");
    f.out = VRQBench::TempFile(base + "_out.vrq");
    VRQ::XModel model;
    VRQBench::FillModel(f.grid, model);
    model.Save(f.ascii);
    // The same model is saved twice; clearing the flag between the two saves is what makes the
    // second file binary.
    model.GetSaveFlags().Clear(VRQ::kSaveAscii);
    model.Save(f.binary);
    VRQBench::WriteObj(f.grid, f.obj);
    VRQBench::WritePly(f.grid, f.ply);
    VRQBench::WriteGlb(f.grid, f.glb);
    // The summed sizes of the three arrays, the amount one save is credited with.
    f.floatsWritten = f.grid.positions.size() + f.grid.normals.size() + f.grid.uvs.size();
    return f;
}

// Peak resident memory a load adds, against the bytes of the loaded model's arrays.
double PeakOverModel(const std::string& path) {
    VRQ::XModel model;
    // The baseline is read with the empty model already in place, so only what the load adds is
    // counted. The peak must be reset before the load, or a larger earlier load in this process
    // would still be the high mark.
    long before = VRQBench::ResidentKb("VmRSS:");
    VRQBench::ResetResidentPeak();
    model.Load(path, true);
    long peak = VRQBench::ResidentKb("VmHWM:");
    uint64_t bytes = VRQBench::ModelBytes(model);
    // The readings are in KB and the model size in bytes, hence the 1024. A peak 300000 KB above
    // the baseline for a model of 153600000 bytes gives 2.0, twice the model's own size. A model
    // with no bytes gives 0 instead of a division by zero.
    return bytes ? (peak - before) * 1024.0 / static_cast<double>(bytes) : 0;
}

// Call it after the timing loop, when state.iterations() holds the number of runs. Bytes and items
// are totals over all iterations, which the library turns into rates; "MB" is the size of one file
// in units of 1000000 bytes.
void Report(benchmark::State& state, uint64_t fileBytes, uint32_t vertices) {
    state.SetBytesProcessed(static_cast<int64_t>(fileBytes) * state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(vertices) * state.iterations());
    state.counters["MB"] = static_cast<double>(fileBytes) / 1e6;
}

void VrqLoad(benchmark::State& state, bool ascii) {
    Files& f = FilesFor(static_cast<uint32_t>(state.range(0)));
    const std::string& path = ascii ? f.ascii : f.binary;
    for (auto _ : state) {
        // Built and destroyed inside the loop: each iteration loads into an empty model, and
        // freeing it is part of the measured time.
        VRQ::XModel model;
        if (model.Load(path, true) != 0) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(model.Nodes().size());
    }
    Report(state, FileSize(path), f.grid.VertexCount());
    // One more load, outside the timing loop, so that reading and resetting the memory figures
    // does not disturb the timings.
    state.counters["peak/model"] = PeakOverModel(path);
}

void VrqSave(benchmark::State& state, bool ascii) {
    Files& f = FilesFor(static_cast<uint32_t>(state.range(0)));
    VRQ::XModel model;
    // Both variants start from the binary file, and this load is not timed. They differ only in
    // the save flag cleared on the next line.
    model.Load(f.binary, true);
    if (!ascii) model.GetSaveFlags().Clear(VRQ::kSaveAscii);
    for (auto _ : state)
        if (model.Save(f.out) != 0) state.SkipWithError("save failed");
    // The size has to be read before the file is removed below.
    Report(state, FileSize(f.out), f.grid.VertexCount());
    // The count covers all iterations, and kIsRate divides it by the elapsed time.
    state.counters["floats/s"] = benchmark::Counter(static_cast<double>(f.floatsWritten) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
    std::remove(f.out.c_str());
}

// The floor for a binary load: the same bytes read into freshly allocated memory.
void BM_ReadIntoFreshMemory(benchmark::State& state) {
    Files& f = FilesFor(static_cast<uint32_t>(state.range(0)));
    const uint64_t bytes = FileSize(f.binary);
    for (auto _ : state) {
        // The array is not initialised, so fread is the first to touch its pages, and the cost of
        // obtaining them falls inside the measurement as it does for a real load.
        std::unique_ptr<char[]> memory(new char[bytes]);
        FILE* file = std::fopen(f.binary.c_str(), "rb");
        // The null test comes first, so fread never gets a null file; a short read counts as a
        // failure too.
        if (!file || std::fread(memory.get(), 1, bytes, file) != bytes) state.SkipWithError("read failed");
        if (file) std::fclose(file);
        benchmark::DoNotOptimize(memory.get());
    }
    Report(state, bytes, f.grid.VertexCount());
}

void BM_VrqAsciiLoad(benchmark::State& s) { VrqLoad(s, true); }
void BM_VrqBinaryLoad(benchmark::State& s) { VrqLoad(s, false); }
void BM_VrqAsciiSave(benchmark::State& s) { VrqSave(s, true); }
void BM_VrqBinarySave(benchmark::State& s) { VrqSave(s, false); }

// Load and save are timed together as one conversion.
void BM_VrqAsciiToBinary(benchmark::State& state) {
    Files& f = FilesFor(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        VRQ::XModel model;
        model.Load(f.ascii, true);
        model.GetSaveFlags().Clear(VRQ::kSaveAscii);
        if (model.Save(f.out) != 0) state.SkipWithError("save failed");
    }
    // Throughput is counted on the ASCII input, not on the binary output.
    Report(state, FileSize(f.ascii), f.grid.VertexCount());
    std::remove(f.out.c_str());
}

void BM_TinyObjLoad(benchmark::State& state) {
    Files& f = FilesFor(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        // Fresh containers each time, so no iteration profits from memory grown by the one before.
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        // Keep polygons as they are, as the VRQ reader does.
        if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, f.obj.c_str(), nullptr, false))
            state.SkipWithError("tinyobj failed");
        benchmark::DoNotOptimize(attrib.vertices.data());
    }
    Report(state, FileSize(f.obj), f.grid.VertexCount());
}

// The path refers to a string inside the cached Files entry, which outlives the call.
void AssimpLoad(benchmark::State& state, const std::string& path) {
    Files& f = FilesFor(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) {
        Assimp::Importer importer;
        // The importer owns the scene and frees it at the end of the iteration, so that is timed
        // as well. The flags value 0 asks for no post-processing steps, leaving just the import.
        const aiScene* scene = importer.ReadFile(path, 0);
        if (!scene) state.SkipWithError("assimp failed");
        benchmark::DoNotOptimize(scene);
    }
    Report(state, FileSize(path), f.grid.VertexCount());
}

void BM_AssimpObjLoad(benchmark::State& s) { AssimpLoad(s, FilesFor(static_cast<uint32_t>(s.range(0))).obj); }
void BM_AssimpPlyLoad(benchmark::State& s) { AssimpLoad(s, FilesFor(static_cast<uint32_t>(s.range(0))).ply); }
void BM_AssimpGlbLoad(benchmark::State& s) { AssimpLoad(s, FilesFor(static_cast<uint32_t>(s.range(0))).glb); }

// Expands to calls chained onto the registration: every benchmark runs with 100000 and with
// 1000000 as its range(0), and rates are based on wall-clock time.
#define SIZES ->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_VrqAsciiLoad) SIZES;
BENCHMARK(BM_VrqBinaryLoad) SIZES;
BENCHMARK(BM_ReadIntoFreshMemory) SIZES;
BENCHMARK(BM_VrqAsciiSave) SIZES;
BENCHMARK(BM_VrqBinarySave) SIZES;
BENCHMARK(BM_VrqAsciiToBinary) SIZES;
BENCHMARK(BM_TinyObjLoad) SIZES;
BENCHMARK(BM_AssimpObjLoad) SIZES;
BENCHMARK(BM_AssimpPlyLoad) SIZES;
BENCHMARK(BM_AssimpGlbLoad) SIZES;

} // namespace

// Must stay outside the unnamed namespace, because it defines the program's main function.
BENCHMARK_MAIN();
