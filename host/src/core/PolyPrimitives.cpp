#include "PolyPrimitives.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace vrqhost {

namespace {

using Vec = std::array<double, 3>;

// Adds points, welding those that coincide so neighbouring grids share their edges.
class PointWelder {
public:
    explicit PointWelder(PolyData& d) : data_(d) {}
    int add(const Vec& p) {
        auto key = std::make_tuple(std::llround(p[0] * 1e6), std::llround(p[1] * 1e6), std::llround(p[2] * 1e6));
        auto it = index_.find(key);
        if (it != index_.end()) return it->second;
        int i = static_cast<int>(data_.points.size() / 3);
        data_.points.insert(data_.points.end(), p.begin(), p.end());
        index_.emplace(key, i);
        return i;
    }

private:
    PolyData& data_;
    std::map<std::tuple<long long, long long, long long>, int> index_;
};

// A grid of nu x nv quads from `origin` along `uAxis` and `vAxis` (whole edge lengths),
// counter-clockwise seen from uAxis x vAxis, with its own UVs over the unit square.
void addGrid(PolyData& d, PointWelder& welder, const Vec& origin, const Vec& uAxis, const Vec& vAxis, int nu, int nv) {
    std::vector<int> pointAt((nu + 1) * (nv + 1));
    int uvBase = static_cast<int>(d.uvs.size() / 2);
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
            double u = double(i) / nu, v = double(j) / nv;
            Vec p;
            for (int k = 0; k < 3; ++k) p[k] = origin[k] + uAxis[k] * u + vAxis[k] * v;
            pointAt[j * (nu + 1) + i] = welder.add(p);
            d.uvs.push_back(u);
            d.uvs.push_back(v);
        }
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            int corners[4] = {j * (nu + 1) + i, j * (nu + 1) + i + 1, (j + 1) * (nu + 1) + i + 1, (j + 1) * (nu + 1) + i};
            d.counts.push_back(4);
            for (int c : corners) {
                d.connects.push_back(pointAt[c]);
                d.uvCorners.push_back(uvBase + c);
            }
        }
}

}  // namespace

PolyData makePolyCube(double w, double h, double dp, int sx, int sy, int sz) {
    PolyData d;
    PointWelder welder(d);
    double x = w / 2, y = h / 2, z = dp / 2;
    // One row per side: its corner, its two edge directions (their cross product points out).
    const struct { Vec origin, u, v; int nu, nv; } sides[] = {
        {{-x, -y, z}, {w, 0, 0}, {0, h, 0}, sx, sy},    // front (+Z)
        {{-x, y, z}, {w, 0, 0}, {0, 0, -dp}, sx, sz},   // top (+Y)
        {{-x, y, -z}, {w, 0, 0}, {0, -h, 0}, sx, sy},   // back (-Z)
        {{-x, -y, -z}, {w, 0, 0}, {0, 0, dp}, sx, sz},  // bottom (-Y)
        {{x, -y, z}, {0, 0, -dp}, {0, h, 0}, sz, sy},   // right (+X)
        {{-x, -y, -z}, {0, 0, dp}, {0, h, 0}, sz, sy},  // left (-X)
    };
    for (auto& s : sides) addGrid(d, welder, s.origin, s.u, s.v, s.nu, s.nv);
    return d;
}

PolyData makePolyPlane(double w, double h, int sx, int sy) {
    PolyData d;
    PointWelder welder(d);
    addGrid(d, welder, {-w / 2, 0, h / 2}, {w, 0, 0}, {0, 0, -h}, sx, sy);
    return d;
}

PolyData makePolySphere(double r, int sa, int sh) {
    PolyData d;
    const double pi = std::acos(-1.0);
    // Points: the south pole, the sa points of each inner ring from south to north, the north pole.
    d.points = {0, -r, 0};
    for (int j = 1; j < sh; ++j) {
        double phi = -pi / 2 + pi * j / sh;
        for (int i = 0; i < sa; ++i) {
            double theta = 2 * pi * i / sa;
            d.points.insert(d.points.end(), {r * std::cos(phi) * std::cos(theta), r * std::sin(phi), -r * std::cos(phi) * std::sin(theta)});
        }
    }
    int north = static_cast<int>(d.points.size() / 3);
    d.points.insert(d.points.end(), {0, r, 0});
    // UVs: a (sa + 1) x (sh + 1) grid, so the seam and the poles have a UV per column.
    for (int j = 0; j <= sh; ++j)
        for (int i = 0; i <= sa; ++i) d.uvs.insert(d.uvs.end(), {double(i) / sa, double(j) / sh});
    auto point = [&](int i, int j) { return j == 0 ? 0 : j == sh ? north : 1 + (j - 1) * sa + i % sa; };
    auto uv = [&](int i, int j) { return j * (sa + 1) + i; };
    for (int j = 0; j < sh; ++j)
        for (int i = 0; i < sa; ++i) {
            std::array<std::array<int, 2>, 4> quad = {{{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
            int n = 0;
            for (auto& c : quad) {
                // A pole collapses the two corners on it into one.
                if ((c[1] == 0 && c[0] == i + 1) || (c[1] == sh && c[0] == i)) continue;
                d.connects.push_back(point(c[0], c[1]));
                d.uvCorners.push_back(uv(c[0], c[1]));
                ++n;
            }
            d.counts.push_back(n);
        }
    return d;
}

namespace {

// A ring of `count` points at height y, counter-clockwise seen from above.
void addRing(PolyData& d, double radius, double y, int count) {
    const double pi = std::acos(-1.0);
    for (int i = 0; i < count; ++i) {
        const double theta = 2 * pi * i / count;
        d.points.insert(d.points.end(), {radius * std::cos(theta), y, -radius * std::sin(theta)});
    }
}

// A grid of quads over rows x columns of points that wrap round (columns always, rows when
// `wrapRows`), its UVs a (columns + 1) x (rows + 1) grid that repeats the seams.
void addWrappedQuads(PolyData& d, int firstPoint, int columns, int rows, bool wrapRows) {
    const int uvBase = static_cast<int>(d.uvs.size() / 2);
    const int uvRows = wrapRows ? rows : rows - 1;
    for (int j = 0; j <= uvRows; ++j)
        for (int i = 0; i <= columns; ++i) d.uvs.insert(d.uvs.end(), {double(i) / columns, double(j) / uvRows});
    for (int j = 0; j < uvRows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
            d.counts.push_back(4);
            for (auto& c : corners) {
                d.connects.push_back(firstPoint + (c[1] % rows) * columns + c[0] % columns);
                d.uvCorners.push_back(uvBase + c[1] * (columns + 1) + c[0]);
            }
        }
}

}  // namespace

PolyData makePolyCylinder(double r, double h, int sa, int sh, int caps) {
    PolyData d;
    for (int j = 0; j <= sh; ++j) addRing(d, r, -h / 2 + h * j / sh, sa);
    addWrappedQuads(d, 0, sa, sh + 1, false);
    const int top = sh * sa;
    const double pi = std::acos(-1.0);
    // Each cap has its own UVs: its ring on a circle in the unit square, and its centre.
    for (const bool upper : {false, true}) {
        const int ring = upper ? top : 0;
        const int uvBase = static_cast<int>(d.uvs.size() / 2);
        for (int i = 0; i < sa; ++i)
            d.uvs.insert(d.uvs.end(), {0.5 + 0.5 * std::cos(2 * pi * i / sa), 0.5 - 0.5 * std::sin(2 * pi * i / sa)});
        d.uvs.insert(d.uvs.end(), {0.5, 0.5});
        // The top faces up with the ring's own order, the bottom down with it reversed.
        auto corner = [&](int i) {
            const int k = upper ? i % sa : (sa - i % sa) % sa;
            d.connects.push_back(ring + k);
            d.uvCorners.push_back(uvBase + k);
        };
        if (caps == 0) {
            d.counts.push_back(sa);
            for (int i = 0; i < sa; ++i) corner(i);
            continue;
        }
        const int centre = static_cast<int>(d.points.size() / 3);
        d.points.insert(d.points.end(), {0, upper ? h / 2 : -h / 2, 0});
        for (int i = 0; i < sa; ++i) {
            d.counts.push_back(3);
            d.connects.push_back(centre);
            d.uvCorners.push_back(uvBase + sa);
            corner(i);
            corner(i + 1);
        }
    }
    return d;
}

PolyData makePolyTorus(double r, double sr, int sa, int sh) {
    PolyData d;
    const double pi = std::acos(-1.0);
    // Row j goes round the tube from its outer equator upwards, each row round the axis.
    for (int j = 0; j < sh; ++j) {
        const double phi = 2 * pi * j / sh;
        addRing(d, r + sr * std::cos(phi), sr * std::sin(phi), sa);
    }
    addWrappedQuads(d, 0, sa, sh, true);
    return d;
}

void alignToAxis(PolyData& d, double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    x /= length, y /= length, z /= length;
    // The rotation taking Y to the axis turns about Y x axis by the angle between them.
    double kx = z, ky = 0, kz = -x;
    const double s = std::sqrt(kx * kx + kz * kz), c = y;
    if (s < 1e-12) {
        if (c > 0) return;
        kx = 1, kz = 0;  // straight down: half a turn about X
    } else {
        kx /= s, kz /= s;
    }
    const double sinA = s < 1e-12 ? 0.0 : s;
    for (size_t i = 0; i + 2 < d.points.size(); i += 3) {
        const double px = d.points[i], py = d.points[i + 1], pz = d.points[i + 2];
        // Rodrigues: p c + (k x p) s + k (k . p)(1 - c).
        const double kdotp = kx * px + ky * py + kz * pz;
        const double cx = ky * pz - kz * py, cy = kz * px - kx * pz, cz = kx * py - ky * px;
        d.points[i] = px * c + cx * sinA + kx * kdotp * (1 - c);
        d.points[i + 1] = py * c + cy * sinA + ky * kdotp * (1 - c);
        d.points[i + 2] = pz * c + cz * sinA + kz * kdotp * (1 - c);
    }
}

}  // namespace vrqhost
