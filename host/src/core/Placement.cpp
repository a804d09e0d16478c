// Setting a transform's channels so that it sits where a given world matrix puts it: the
// local matrix it needs under its parent is taken apart into scale, shear, rotation (in the
// node's rotate order, after its rotate axis and before a joint's orientation) and
// translation; pivots, rotate axis and joint orientation are kept.
#include <cmath>

#include "MFn.h"
#include "Ops.h"

namespace vrqhost {

namespace {

struct Row {
    double v[3];
    double dot(const Row& o) const { return v[0] * o.v[0] + v[1] * o.v[1] + v[2] * o.v[2]; }
    double length() const { return std::sqrt(dot(*this)); }
    Row minus(const Row& o, double f) const { return {{v[0] - f * o.v[0], v[1] - f * o.v[1], v[2] - f * o.v[2]}}; }
    Row scaled(double f) const { return {{v[0] * f, v[1] * f, v[2] * f}}; }
};

Row rowOf(const MMatrix& m, unsigned r) { return {{m(r, 0), m(r, 1), m(r, 2)}}; }

MMatrix rotationOf(const Row (&rows)[3]) {
    MMatrix m;
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 3; ++c) m(r, c) = rows[r].v[c];
    return m;
}

// The angles of a rotation made as eulerMatrix makes it: x, then y, then z for order 0, the
// others through relabelling the axes (a mirror for the odd orders, which turns the angles).
void eulerAngles(const MMatrix& m, int order, double out[3]) {
    static const int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
    const int* p = kOrders[order < 0 || order > 5 ? 0 : order];
    const bool odd = order >= 3;
    double a[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = m(static_cast<unsigned>(p[r]), static_cast<unsigned>(p[c]));
    double first, second, third;
    const double sinSecond = std::fmax(-1.0, std::fmin(1.0, -a[0][2]));
    second = std::asin(sinSecond);
    if (std::fabs(sinSecond) < 1 - 1e-12) {
        first = std::atan2(a[1][2], a[2][2]);
        third = std::atan2(a[0][1], a[0][0]);
    } else {
        first = std::atan2(-a[2][1], a[1][1]);
        third = 0;
    }
    const double sign = odd ? -1 : 1;
    out[p[0]] = sign * first;
    out[p[1]] = sign * second;
    out[p[2]] = sign * third;
}

MStatus writeTriple(Scene& sc, Node& n, const char* top, const double v[3]) {
    PlugPath path;
    if (!sc.parsePlugPath(n, top, path)) return MStatus(MStatus::kInvalidParameter, std::string("No attribute ") + top);
    const AttrDef* a = path.back().attr;
    for (size_t i = 0; i < 3 && i < a->children.size(); ++i) {
        PlugPath child = path;
        child.push_back({a->children[i].get(), false, 0});
        MStatus s = sc.writePlug(n, child, v[i]);
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

double number(Scene& sc, Node& n, const char* plug) {
    PlugPath path;
    return sc.parsePlugPath(n, plug, path) ? asNumber(sc.readPlug(n, path)) : 0.0;
}

MMatrix eulerOf(Scene& sc, Node& n, const char* top, int order) {
    const std::string t = top;
    return eulerMatrix(number(sc, n, (t + "X").c_str()), number(sc, n, (t + "Y").c_str()), number(sc, n, (t + "Z").c_str()),
                       order);
}

}  // namespace

bool placementDriven(Node& transform) {
    Scene& sc = Scene::get();
    for (const char* top : {"translate", "rotate", "scale", "shear"}) {
        PlugPath path;
        if (!sc.parsePlugPath(transform, top, path)) continue;
        if (sc.incoming(transform, path)) return true;
        for (auto& child : path.back().attr->children) {
            PlugPath cp = path;
            cp.push_back({child.get(), false, 0});
            if (sc.incoming(transform, cp)) return true;
        }
    }
    return false;
}

MStatus placeAtLocal(Node& n, const MMatrix& local) {
    Scene& sc = Scene::get();
    const bool joint = n.has(MFn::kJoint);
    const int order = static_cast<int>(number(sc, n, "rotateOrder"));
    // Rows of the upper 3 x 3: scale times shear times the rotations, taken apart in turn.
    const Row r0 = rowOf(local, 0), r1 = rowOf(local, 1), r2 = rowOf(local, 2);
    double scale[3], shear[3] = {0, 0, 0};
    scale[0] = r0.length();
    const Row x0 = r0.scaled(scale[0] > 0 ? 1 / scale[0] : 0);
    Row rest1 = r1.minus(x0, r1.dot(x0));
    scale[1] = rest1.length();
    const Row x1 = rest1.scaled(scale[1] > 0 ? 1 / scale[1] : 0);
    Row rest2 = r2.minus(x0, r2.dot(x0)).minus(x1, r2.dot(x1));
    scale[2] = rest2.length();
    Row x2 = rest2.scaled(scale[2] > 0 ? 1 / scale[2] : 0);
    if (!joint && scale[1] > 0 && scale[2] > 0) {
        shear[0] = r1.dot(x0) / scale[1];
        shear[1] = r2.dot(x0) / scale[2];
        shear[2] = r2.dot(x1) / scale[2];
    }
    // A mirrored matrix keeps its handedness in a negative z scale.
    const double det = x0.v[0] * (x1.v[1] * x2.v[2] - x1.v[2] * x2.v[1]) - x0.v[1] * (x1.v[0] * x2.v[2] - x1.v[2] * x2.v[0]) +
                       x0.v[2] * (x1.v[0] * x2.v[1] - x1.v[1] * x2.v[0]);
    if (det < 0) {
        scale[2] = -scale[2];
        x2 = x2.scaled(-1);
        shear[1] = -shear[1];
        shear[2] = -shear[2];
    }
    const Row rows[3] = {x0, x1, x2};
    MMatrix rotation = eulerOf(sc, n, "rotateAxis", 0).transpose() * rotationOf(rows);
    if (joint) rotation = rotation * eulerOf(sc, n, "jointOrient", 0).transpose();
    double angles[3];
    eulerAngles(rotation, order, angles);
    const double zero[3] = {0, 0, 0};
    MStatus s = writeTriple(sc, n, "scale", scale);
    if (s && !joint) s = writeTriple(sc, n, "shear", shear);
    if (s) s = writeTriple(sc, n, "rotate", angles);
    if (s) s = writeTriple(sc, n, "translate", zero);
    if (!s) return s;
    // What the pivots add with no translation; the translation makes up the rest.
    const MMatrix rest = sc.localMatrix(n);
    const double translate[3] = {local(3, 0) - rest(3, 0), local(3, 1) - rest(3, 1), local(3, 2) - rest(3, 2)};
    return writeTriple(sc, n, "translate", translate);
}

}  // namespace vrqhost
