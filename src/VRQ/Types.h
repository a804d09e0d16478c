#pragma once
// Value types shared by every node kind.
#include <cstdint>
#include <new>

#include "Array.h"

namespace VRQ {

// Three floats in a 16-byte slot; files hold only x, y, z.
struct alignas(16) XVector3 {
    float x = 0, y = 0, z = 0, w = 0;
    XVector3() = default;
    XVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0) {}
    bool operator==(const XVector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const XVector3& o) const { return !(*this == o); }
};

struct XColour {
    float r = 0, g = 0, b = 0, a = 0;
    XColour() = default;
    XColour(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const XColour& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct XQuaternion {
    float x = 0, y = 0, z = 0, w = 1;
    XQuaternion() = default;
    XQuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const XQuaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// Row-major 4x4; points are row vectors (p * M), translation is the fourth row.
struct XMatrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    float* Data() { return &m[0][0]; }
    const float* Data() const { return &m[0][0]; }
    bool operator==(const XMatrix& o) const {
        for (int i = 0; i < 16; ++i)
            if (Data()[i] != o.Data()[i]) return false;
        return true;
    }
};

struct XFloat2 { float v[2] = {0, 0}; bool operator==(const XFloat2& o) const { return v[0] == o.v[0] && v[1] == o.v[1]; } };
struct XFloat4 { float v[4] = {0, 0, 0, 0}; bool operator==(const XFloat4& o) const { return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && v[3] == o.v[3]; } };
struct XInt2 { int32_t v[2] = {0, 0}; bool operator==(const XInt2& o) const { return v[0] == o.v[0] && v[1] == o.v[1]; } };
struct XInt3 { int32_t v[3] = {0, 0, 0}; bool operator==(const XInt3& o) const { return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2]; } };
struct XInt4 { int32_t v[4] = {0, 0, 0, 0}; bool operator==(const XInt4& o) const { return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && v[3] == o.v[3]; } };

// One point weight of a skin cluster.
struct XSkinWeight {
    float weight = 0;
    uint32_t influence = 0;
    bool operator==(const XSkinWeight& o) const { return weight == o.weight && influence == o.influence; }
};

// A moved vector keeps x, y, z; its spare slot restarts at 0.
template <>
struct XArrayTraits<XVector3> {
    static void Construct(XVector3* slot) { new (slot) XVector3(); }
    static void ConstructFill(XVector3* slot, const XVector3& fill) { new (slot) XVector3(fill.x, fill.y, fill.z); }
    static void Relocate(XVector3* to, XVector3* from) { new (to) XVector3(from->x, from->y, from->z); }
};

using XNodeIdArray = XArray<uint32_t>;

} // namespace VRQ
