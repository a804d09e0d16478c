// The NURBS commands: a curve from its points and knots, and the circle, plane and sphere
// primitives. Each builds its data, checks it, and only then makes its nodes.
#include <cmath>

#include "CommandArgs.h"
#include "MFn.h"
#include "SceneEdits.h"
#include "ShapeBuilding.h"

namespace vrqhost {
namespace mel {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Enough for any model a script builds; a larger count is a typing slip.
constexpr int kMaxSpans = 1000;

// One parametric direction of a curve or surface. The knot vector holds points + degree - 1
// values, the count checkKnots asks for; both knot builders below keep to it.
struct Direction {
    int degree = 3;
    int form = 0;  // 0 open, 1 closed, 2 periodic
    std::vector<double> knots;
};

// Clamped uniform knots of an open direction: degree-fold at both ends.
std::vector<double> openKnots(int cvs, int degree) {
    std::vector<double> k;
    // Needs more points than the degree, so that there is at least one span. Five points of degree
    // 3 make 2 spans and the knots 0 0 0 1 2 2 2, which is 5 + 3 - 1 = 7 values.
    const int spans = cvs - degree;
    for (int i = 0; i < degree; ++i) k.push_back(0);
    for (int i = 1; i < spans; ++i) k.push_back(i);
    for (int i = 0; i < degree; ++i) k.push_back(spans);
    return k;
}
// Uniform knots of a periodic direction of `spans` spans: they start degree - 1 before 0.
std::vector<double> periodicKnots(int spans, int degree) {
    std::vector<double> k;
    // Gives spans + 2 * degree - 1 knots, matching spans + degree points. Eight spans of degree 3
    // run from -2 to 10: 13 knots for 11 points.
    for (int i = -(degree - 1); i < spans + degree; ++i) k.push_back(i);
    return k;
}

// Names the axes a primitive's normal or axis gives: `axis` and two directions across it.
struct Frame {
    double axis[3], u[3], v[3];
};
// Builds three unit vectors square to each other from an axis of any length. The axis (0,1,0)
// gives u = (0,0,1) and v = (1,0,0); the axis (0,0,1) gives u = (0,-1,0) and v = (1,0,0).
MStatus frameFor(const char* command, double x, double y, double z, Frame& f) {
    double len = std::sqrt(x * x + y * y + z * z);
    // Written as a negation so that a length that is not a number fails too; an infinite one is
    // caught by the second test.
    if (!(len > 0) || !std::isfinite(len)) return fail(std::string(command) + ": the axis must not be zero");
    double a[3] = {x / len, y / len, z / len};
    // Any direction not along the axis gives the first one across it.
    double helper[3] = {std::fabs(a[0]) < 0.9 ? 1.0 : 0.0, std::fabs(a[0]) < 0.9 ? 0.0 : 1.0, 0.0};
    double u[3] = {helper[1] * a[2] - helper[2] * a[1], helper[2] * a[0] - helper[0] * a[2], helper[0] * a[1] - helper[1] * a[0]};
    double ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int i = 0; i < 3; ++i) u[i] /= ul;
    // The axis crossed with u needs no scaling, as both are unit length and perpendicular. u, v
    // and the axis form a right-handed set, so angles from u towards v turn counterclockwise when
    // seen from the tip of the axis.
    double v[3] = {a[1] * u[2] - a[2] * u[1], a[2] * u[0] - a[0] * u[2], a[0] * u[1] - a[1] * u[0]};
    for (int i = 0; i < 3; ++i) f.axis[i] = a[i], f.u[i] = u[i], f.v[i] = v[i];
    return MStatus::kSuccess;
}
// Appends one point as three consecutive numbers. The callers' loops therefore fix the order of
// the points in the flat list.
void addPoint(std::vector<double>& points, const Frame& f, double alongU, double alongV, double alongAxis, const double* centre) {
    for (int i = 0; i < 3; ++i) points.push_back(centre[i] + f.u[i] * alongU + f.v[i] * alongV + f.axis[i] * alongAxis);
}

// Writes a curve's data to its new shape.
MStatus writeCurve(const NodePtr& shape, const Direction& d, const std::vector<double>& points) {
    // The attributes are addressed by node name. Each write runs only if the one before it
    // succeeded, and the first failure is what the caller gets.
    const std::string n = shape->name;
    MStatus s = setNumbers(n + ".degree", {double(d.degree)});
    if (s) s = setNumbers(n + ".form", {double(d.form)});
    if (s) s = setArray(n + ".knots", d.knots, "doubleArray");
    if (s) s = setControlPoints(n, points);
    return s;
}

// Checks a direction against its number of points before any node is made. The degree comes first
// because the later tests convert it to an unsigned type, where a negative value would turn into a
// huge one.
MStatus checkKnots(const char* command, const Direction& d, size_t cvs) {
    const std::string c = command;
    if (d.degree < 1 || d.degree > 7) return fail(c + ": -degree must be from 1 to 7");
    if (cvs < static_cast<size_t>(d.degree) + 1)
        return fail(c + ": a curve of degree " + std::to_string(d.degree) + " needs at least " + std::to_string(d.degree + 1) + " points");
    // Four points of degree 3 need 4 + 3 - 1 = 6 knots.
    if (d.knots.size() != cvs + static_cast<size_t>(d.degree) - 1)
        return fail(c + ": " + std::to_string(cvs + static_cast<size_t>(d.degree) - 1) + " knots are needed for " + std::to_string(cvs) +
                    " points of degree " + std::to_string(d.degree) + ", " + std::to_string(d.knots.size()) + " given");
    // Equal neighbours pass, since repeated knots are what clamps an end. The negated test also
    // stops a knot that is not a number, except where a single knot has no neighbour to compare
    // with.
    for (size_t i = 1; i < d.knots.size(); ++i)
        if (!(d.knots[i] >= d.knots[i - 1])) return fail(c + ": the knots must not decrease");
    return MStatus::kSuccess;
}

// ---- curve ----------------------------------------------------------------------------------
MSyntax curveSyntax() {
    MSyntax s;
    s.addFlag("-d", "-degree", MSyntax::kLong);
    s.addFlag("-p", "-point", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    // Points and knots are given one per flag, so both flags have to be repeatable; their order on
    // the command line is the order of the data.
    s.makeFlagMultiUse("-p");
    s.addFlag("-k", "-knot", MSyntax::kDouble);
    s.makeFlagMultiUse("-k");
    s.addFlag("-per", "-periodic", MSyntax::kBoolean);
    s.addFlag("-n", "-name", MSyntax::kString);
    return s;
}
MStatus curveCmd(const MArgList& args) {
    Parsed p("curve", curveSyntax(), args);
    if (!p.status) return p.status;
    Direction d;
    if (p.has("-d")) p.db.getFlagArgument("-d", 0, d.degree);
    // All the points come as one flat list, three numbers for each -p.
    const std::vector<double> points = p.numbersOfEachUse("-p");
    const size_t cvs = points.size() / 3;
    bool periodic = false;
    if (p.has("-per")) p.db.getFlagArgument("-per", 0, periodic);
    if (periodic) d.form = 2;
    if (p.has("-k")) {
        d.knots = p.numbersOfEachUse("-k");
    } else if (cvs > static_cast<size_t>(d.degree) && d.degree >= 1 && cvs <= 1000000) {
        // Knots are made up only when degree and point count allow it. Otherwise the list stays
        // empty and checkKnots reports the bad degree or the missing points. The upper bound on
        // the points also keeps the conversion to int in range. Seven periodic points of degree 3
        // make 4 spans and the knots -2 to 6, nine in all.
        d.knots = periodic ? periodicKnots(static_cast<int>(cvs) - d.degree, d.degree) : openKnots(static_cast<int>(cvs), d.degree);
    }
    MStatus s = checkKnots("curve", d, cvs);
    if (!s) return s;
    NodePtr transform, shape;
    s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", "curve", "nurbsCurve", transform, shape);
    if (s) s = writeCurve(shape, d, points);
    if (!s) return s;
    // The result is a single string, while the primitives below return an array holding one name.
    result(Value::ofString(transform->name));
    return MStatus::kSuccess;
}

// ---- circle ------------------------------------------------------------------------------------
MSyntax circleSyntax() {
    MSyntax s;
    s.addFlag("-c", "-center", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.addFlag("-nr", "-normal", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.addFlag("-r", "-radius", MSyntax::kDouble);
    s.addFlag("-d", "-degree", MSyntax::kLong);
    s.addFlag("-s", "-sections", MSyntax::kLong);
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-ch", "-constructionHistory", MSyntax::kBoolean);
    return s;
}
MStatus circleCmd(const MArgList& args) {
    Parsed p("circle", circleSyntax(), args);
    if (!p.status) return p.status;
    double centre[3] = {0, 0, 0}, normal[3] = {0, 0, 1}, radius = p.has("-r") ? p.num("-r") : 1;
    for (int i = 0; i < 3; ++i) {
        if (p.has("-c")) centre[i] = p.num("-c", static_cast<unsigned>(i));
        if (p.has("-nr")) normal[i] = p.num("-nr", static_cast<unsigned>(i));
    }
    int degree = 3, sections = 8;
    if (p.has("-d")) p.db.getFlagArgument("-d", 0, degree);
    if (p.has("-s")) p.db.getFlagArgument("-s", 0, sections);
    if (degree != 1 && degree != 3) return fail("circle: -degree must be 1 or 3");
    // The upper limit bounds the number of points built below, and the lower one keeps the divisor
    // in the angle away from zero.
    if (sections < 4 || sections > kMaxSpans) return fail("circle: -sections must be from 4 to " + std::to_string(kMaxSpans));
    if (!(radius > 0)) return fail("circle: -radius must be above 0");
    Frame f;
    MStatus s = frameFor("circle", normal[0], normal[1], normal[2], f);
    if (!s) return s;
    // A periodic curve: its first `degree` points come again at the end. Cubic points sit
    // further out so the curve itself passes at the radius.
    const double reach = degree == 3 ? 3 * radius / (2 + std::cos(2 * kPi / sections)) : radius;
    // At a knot a uniform cubic lies at (previous + 4 * own + next) / 6 of its points. For points
    // on a ring that is (2 + cos step) / 3 of their distance, and `reach` is the radius divided by
    // it. Eight sections have a step of 45 degrees, so radius 1 needs 3 / 2.7071, about 1.108. A
    // degree 1 curve passes through its points and needs no correction.
    std::vector<double> points;
    for (int i = 0; i < sections + degree; ++i) {
        // Taking the remainder makes the closing points exact copies, where an angle past a full
        // turn could differ by rounding. With 8 sections and degree 3, points 8, 9 and 10 repeat
        // 0, 1 and 2.
        double angle = 2 * kPi * (i % sections) / sections;
        addPoint(points, f, reach * std::cos(angle), reach * std::sin(angle), 0, centre);
    }
    Direction d;
    d.degree = degree;
    d.form = 2;
    // The knots suit sections + degree points by construction, which is why checkKnots is not
    // called here.
    d.knots = periodicKnots(sections, degree);
    NodePtr transform, shape;
    s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", "nurbsCircle", "nurbsCurve", transform, shape);
    if (s) s = writeCurve(shape, d, points);
    if (!s) return s;
    result(Value::ofStrings({transform->name}));
    return MStatus::kSuccess;
}

// ---- surfaces: a grid of points u-major, each direction like a curve --------------------------
MStatus writeSurface(const NodePtr& shape, const Direction& u, const Direction& v, const std::vector<double>& points) {
    // Same scheme as writeCurve with both directions. The points must come with v running fastest,
    // as the plane and sphere loops produce them.
    const std::string n = shape->name;
    MStatus s = setNumbers(n + ".degreeU", {double(u.degree)});
    if (s) s = setNumbers(n + ".degreeV", {double(v.degree)});
    if (s) s = setNumbers(n + ".formU", {double(u.form)});
    if (s) s = setNumbers(n + ".formV", {double(v.form)});
    if (s) s = setArray(n + ".knotsU", u.knots, "doubleArray");
    if (s) s = setArray(n + ".knotsV", v.knots, "doubleArray");
    if (s) s = setControlPoints(n, points);
    // A surface, unlike a curve, also joins a shading group; this comes last, once its geometry
    // has been written.
    if (s) s = joinDefaultShadingGroup(*shape, "initialShadingGroup");
    return s;
}

// The two surface commands differ only in size and count flags. Here -p is a pivot given once, not
// a repeatable point as in the curve command.
MSyntax surfaceSyntax(bool plane) {
    MSyntax s;
    if (plane) {
        s.addFlag("-w", "-width", MSyntax::kDouble);
        s.addFlag("-lr", "-lengthRatio", MSyntax::kDouble);
        s.addFlag("-u", "-patchesU", MSyntax::kLong);
        s.addFlag("-v", "-patchesV", MSyntax::kLong);
    } else {
        s.addFlag("-r", "-radius", MSyntax::kDouble);
        s.addFlag("-s", "-sections", MSyntax::kLong);
        s.addFlag("-nsp", "-spans", MSyntax::kLong);
    }
    s.addFlag("-p", "-pivot", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.addFlag("-ax", "-axis", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.addFlag("-d", "-degree", MSyntax::kLong);
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-ch", "-constructionHistory", MSyntax::kBoolean);
    return s;
}
// The command table holds syntax functions without parameters, so each surface command needs its
// own wrapper around the shared builder.
MSyntax nurbsPlaneSyntax() { return surfaceSyntax(true); }
MSyntax nurbsSphereSyntax() { return surfaceSyntax(false); }

// The flags both surfaces share, and a count flag in range.
struct SurfaceArgs {
    // The frame has no default values; it is filled when commonSurfaceArgs succeeds and must not
    // be read before that.
    double pivot[3] = {0, 0, 0};
    Frame frame;
    int degree = 3;
};
// Without -ax the axis is Y, whereas the circle's normal is Z by default.
MStatus commonSurfaceArgs(const char* command, const Parsed& p, SurfaceArgs& a) {
    double axis[3] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        if (p.has("-p")) a.pivot[i] = p.num("-p", static_cast<unsigned>(i));
        if (p.has("-ax")) axis[i] = p.num("-ax", static_cast<unsigned>(i));
    }
    if (p.has("-d")) p.db.getFlagArgument("-d", 0, a.degree);
    if (a.degree != 1 && a.degree != 3) return fail(std::string(command) + ": -degree must be 1 or 3");
    return frameFor(command, axis[0], axis[1], axis[2], a.frame);
}
// `out` brings the default in and takes the chosen count out; the range test applies to either. A
// sphere with -s 3 is refused because its least count is 4.
MStatus countFlag(const char* command, const Parsed& p, const char* flag, const char* longName, int least, int& out) {
    if (p.has(flag)) p.db.getFlagArgument(flag, 0, out);
    if (out < least || out > kMaxSpans)
        return fail(std::string(command) + ": " + longName + " must be from " + std::to_string(least) + " to " + std::to_string(kMaxSpans));
    return MStatus::kSuccess;
}

MStatus nurbsPlaneCmd(const MArgList& args) {
    Parsed p("nurbsPlane", nurbsPlaneSyntax(), args);
    if (!p.status) return p.status;
    SurfaceArgs a;
    int patchesU = 1, patchesV = 1;
    MStatus s = commonSurfaceArgs("nurbsPlane", p, a);
    if (s) s = countFlag("nurbsPlane", p, "-u", "-patchesU", 1, patchesU);
    if (s) s = countFlag("nurbsPlane", p, "-v", "-patchesV", 1, patchesV);
    if (!s) return s;
    // The length is a multiple of the width: -w 4 with -lr 0.5 gives 4 by 2.
    const double width = p.has("-w") ? p.num("-w") : 1, length = width * (p.has("-lr") ? p.num("-lr") : 1);
    if (!(width > 0) || !(length > 0)) return fail("nurbsPlane: -width and -lengthRatio must be above 0");
    Direction u, v;
    u.degree = v.degree = a.degree;
    // A direction needs as many points as patches plus the degree, so one cubic patch each way
    // makes a 4 by 4 grid.
    const int cvsU = patchesU + a.degree, cvsV = patchesV + a.degree;
    u.knots = openKnots(cvsU, a.degree);
    v.knots = openKnots(cvsV, a.degree);
    // Points spread evenly across the plane, which lies across the axis.
    std::vector<double> points;
    // The fraction runs from -0.5 to 0.5, centring the plane on the pivot. Four points across
    // width 1 fall at -0.5, -0.167, 0.167 and 0.5. At least one patch and degree 1 mean two points
    // or more, so the divisor is not zero.
    for (int i = 0; i < cvsU; ++i)
        for (int j = 0; j < cvsV; ++j)
            addPoint(points, a.frame, width * (double(i) / (cvsU - 1) - 0.5), length * (double(j) / (cvsV - 1) - 0.5), 0, a.pivot);
    NodePtr transform, shape;
    s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", "nurbsPlane", "nurbsSurface", transform, shape);
    if (s) s = writeSurface(shape, u, v, points);
    if (!s) return s;
    result(Value::ofStrings({transform->name}));
    return MStatus::kSuccess;
}

MStatus nurbsSphereCmd(const MArgList& args) {
    Parsed p("nurbsSphere", nurbsSphereSyntax(), args);
    if (!p.status) return p.status;
    SurfaceArgs a;
    int sections = 8, spans = 4;
    MStatus s = commonSurfaceArgs("nurbsSphere", p, a);
    if (s) s = countFlag("nurbsSphere", p, "-s", "-sections", 4, sections);
    if (s) s = countFlag("nurbsSphere", p, "-nsp", "-spans", 2, spans);
    if (!s) return s;
    const double radius = p.has("-r") ? p.num("-r") : 1;
    if (!(radius > 0)) return fail("nurbsSphere: -radius must be above 0");
    // U runs open from pole to pole along the axis, V periodic around it.
    Direction u, v;
    u.degree = v.degree = a.degree;
    v.form = 2;
    // The defaults of 4 spans, 8 sections and degree 3 give 7 rows of 11 points.
    const int cvsU = spans + a.degree, cvsV = sections + a.degree;
    u.knots = openKnots(cvsU, a.degree);
    v.knots = periodicKnots(sections, a.degree);
    std::vector<double> points;
    for (int i = 0; i < cvsU; ++i) {
        // Rows are spread evenly in angle from one pole to the other; seven rows lie 30 degrees
        // apart, from -90 to 90.
        const double latitude = -kPi / 2 + kPi * i / (cvsU - 1);
        // At both poles the cosine is zero up to rounding, so the whole first and last row gathers
        // on the axis. The clamped knots in U make the surface end exactly at those rows.
        const double ring = radius * std::cos(latitude), height = radius * std::sin(latitude);
        for (int j = 0; j < cvsV; ++j) {
            // The last columns repeat the first ones, as in the circle, which the periodic V
            // direction requires.
            const double angle = 2 * kPi * (j % sections) / sections;
            addPoint(points, a.frame, ring * std::cos(angle), ring * std::sin(angle), height, a.pivot);
        }
    }
    NodePtr transform, shape;
    s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", "nurbsSphere", "nurbsSurface", transform, shape);
    if (s) s = writeSurface(shape, u, v, points);
    if (!s) return s;
    result(Value::ofStrings({transform->name}));
    return MStatus::kSuccess;
}

}  // namespace

// Each entry pairs a command with the same syntax function its body parses with. An existing entry
// of the same name is replaced.
void addNurbsBuiltins(std::map<std::string, Builtin>& table) {
    table["curve"] = {curveSyntax, curveCmd};
    table["circle"] = {circleSyntax, circleCmd};
    table["nurbsPlane"] = {nurbsPlaneSyntax, nurbsPlaneCmd};
    table["nurbsSphere"] = {nurbsSphereSyntax, nurbsSphereCmd};
}

}  // namespace mel
}  // namespace vrqhost
