/*
 * Writes a GridMesh as OBJ, PLY or GLB, building the content in memory first and then writing it
 * in a few large calls. The writers rely on parallel arrays: vertex i has its position, normal and
 * uv at the same index. polyCounts says how many entries of corners the next polygon takes, so a
 * running corner position walks the list. The binary writers copy numbers as they lie in memory,
 * which matches these little-endian formats on a little-endian host.
 */
#include "PeerFormats.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace VRQBench {

namespace {
// Closes the file on every return path; f stays null when the open fails, which the writers test
// first.
struct File {
    explicit File(const std::string& path) : f(std::fopen(path.c_str(), "wb")) {}
    ~File() {
        if (f) std::fclose(f);
    }
    FILE* f;
};

// to_chars ignores the locale, so the decimal sign is always a point. Six significant digits turn
// 0.123456789 into 0.123457, and 32 characters are ample for that.
void Put(std::string& out, float v) {
    char digits[32];
    auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general, 6);
    out.append(digits, r.ptr);
}
void Put(std::string& out, uint32_t v) {
    char digits[16];
    auto r = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, r.ptr);
}
} // namespace

bool WriteObj(const GridMesh& g, const std::string& path) {
    File file(path);
    if (!file.f) return false;
    std::string out;
    out.reserve(64ull * g.VertexCount());
    for (uint32_t i = 0; i < g.VertexCount(); ++i) {
        out += "v ";
        Put(out, g.positions[3 * i]), out += ' ', Put(out, g.positions[3 * i + 1]), out += ' ',
            Put(out, g.positions[3 * i + 2]), out += '\n';
    }
    for (uint32_t i = 0; i < g.VertexCount(); ++i) {
        out += "vn ";
        Put(out, g.normals[3 * i]), out += ' ', Put(out, g.normals[3 * i + 1]), out += ' ',
            Put(out, g.normals[3 * i + 2]), out += '\n';
    }
    for (uint32_t i = 0; i < g.VertexCount(); ++i) {
        out += "vt ";
        Put(out, g.uvs[2 * i]), out += ' ', Put(out, g.uvs[2 * i + 1]), out += '\n';
    }
    size_t corner = 0;
    for (uint32_t count : g.polyCounts) {
        out += 'f';
        for (uint32_t k = 0; k < count; ++k) {
            // OBJ counts from 1, and one number serves position, uv and normal: triangle 0,1,3
            // becomes "f 1/1/1 2/2/2 4/4/4".
            uint32_t v = static_cast<uint32_t>(g.corners[corner++]) + 1;
            out += ' ', Put(out, v), out += '/', Put(out, v), out += '/', Put(out, v);
        }
        out += '\n';
    }
    return std::fwrite(out.data(), 1, out.size(), file.f) == out.size();
}

bool WritePly(const GridMesh& g, const std::string& path) {
    File file(path);
    if (!file.f) return false;
    std::string header = "ply\nformat binary_little_endian 1.0\nelement vertex " + std::to_string(g.VertexCount()) +
                         "\nproperty float x\nproperty float y\nproperty float z\nproperty float nx\nproperty float "
                         "ny\nproperty float nz\nproperty float s\nproperty float t\nelement face " +
                         std::to_string(g.polyCounts.size()) + "\nproperty list uchar int vertex_indices\nend_header\n";
    std::string out = header;
    for (uint32_t i = 0; i < g.VertexCount(); ++i) {
        // The order of the eight floats must match the property lines of the header, as a PLY
        // reader has nothing else to go by.
        float v[8] = {g.positions[3 * i], g.positions[3 * i + 1], g.positions[3 * i + 2], g.normals[3 * i],
                      g.normals[3 * i + 1], g.normals[3 * i + 2], g.uvs[2 * i], g.uvs[2 * i + 1]};
        out.append(reinterpret_cast<const char*>(v), sizeof v);
    }
    size_t corner = 0;
    for (uint32_t count : g.polyCounts) {
        out.push_back(static_cast<char>(count));
        out.append(reinterpret_cast<const char*>(&g.corners[corner]), 4 * count);
        corner += count;
    }
    return std::fwrite(out.data(), 1, out.size(), file.f) == out.size();
}

bool WriteGlb(const GridMesh& g, const std::string& path) {
    File file(path);
    if (!file.f) return false;
    std::vector<uint32_t> triangles;
    size_t corner = 0;
    for (uint32_t count : g.polyCounts) {
        // A fan around the polygon's first corner: a quad a,b,c,d gives a,b,c and a,c,d, and a
        // triangle passes through unchanged.
        for (uint32_t k = 1; k + 1 < count; ++k) {
            triangles.push_back(static_cast<uint32_t>(g.corners[corner]));
            triangles.push_back(static_cast<uint32_t>(g.corners[corner + k]));
            triangles.push_back(static_cast<uint32_t>(g.corners[corner + k + 1]));
        }
        corner += count;
    }
    size_t n = g.VertexCount();
    // Byte lengths of the four blocks, laid end to end. For 4 vertices and 2 triangles they are
    // 48, 48, 32 and 24, so the views start at 0, 48, 96 and 128. Each is a multiple of 4, as the
    // 4-byte components need.
    size_t posBytes = 12 * n, nrmBytes = 12 * n, uvBytes = 8 * n, idxBytes = 4 * triangles.size();
    std::string bin;
    bin.append(reinterpret_cast<const char*>(g.positions.data()), posBytes);
    bin.append(reinterpret_cast<const char*>(g.normals.data()), nrmBytes);
    bin.append(reinterpret_cast<const char*>(g.uvs.data()), uvBytes);
    bin.append(reinterpret_cast<const char*>(triangles.data()), idxBytes);
    while (bin.size() % 4) bin.push_back('\0');
    auto view = [](size_t offset, size_t length) {
        return "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" + std::to_string(length) + "}";
    };
    // The fixed bounds of the positions come from MakeGrid: x and z run from 0 to 100, and y is
    // 100 times a height within 0.1 either way. Change them together.
    std::string json = "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],"
                       "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0,\"NORMAL\":1,\"TEXCOORD_0\":2},"
                       "\"indices\":3}]}],\"buffers\":[{\"byteLength\":" +
                       std::to_string(bin.size()) + "}],\"bufferViews\":[" + view(0, posBytes) + "," +
                       view(posBytes, nrmBytes) + "," + view(posBytes + nrmBytes, uvBytes) + "," +
                       view(posBytes + nrmBytes + uvBytes, idxBytes) +
                       "],\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":" + std::to_string(n) +
                       ",\"type\":\"VEC3\",\"min\":[0,-10,0],\"max\":[100,10,100]},{\"bufferView\":1,\"componentType\":"
                       "5126,\"count\":" +
                       std::to_string(n) + ",\"type\":\"VEC3\"},{\"bufferView\":2,\"componentType\":5126,\"count\":" +
                       std::to_string(n) + ",\"type\":\"VEC2\"},{\"bufferView\":3,\"componentType\":5125,\"count\":" +
                       std::to_string(triangles.size()) + ",\"type\":\"SCALAR\"}]}";
    while (json.size() % 4) json.push_back(' ');
    // Computed after the padding, since the chunk lengths include it: 12 bytes of file header,
    // then 8 of chunk header before each of the JSON and binary parts.
    uint32_t total = static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size());
    uint32_t head[3] = {0x46546C67u, 2, total};
    uint32_t jsonHead[2] = {static_cast<uint32_t>(json.size()), 0x4E4F534Au};
    uint32_t binHead[2] = {static_cast<uint32_t>(bin.size()), 0x004E4942u};
    std::fwrite(head, 4, 3, file.f);
    std::fwrite(jsonHead, 4, 2, file.f);
    std::fwrite(json.data(), 1, json.size(), file.f);
    std::fwrite(binHead, 4, 2, file.f);
    return std::fwrite(bin.data(), 1, bin.size(), file.f) == bin.size();
}

} // namespace VRQBench
