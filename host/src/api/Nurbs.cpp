// The NURBS function sets over the curve and surface attributes. Each reads its node once,
// when attached, and refuses data that describes no curve or surface.
#include <algorithm>

#include "../core/Core.h"
#include "MFnNurbsCurve.h"
#include "MFnNurbsSurface.h"
#include "MIntArray.h"
#include "MPlug.h"

using vrqhost::Node;
using vrqhost::PlugPath;
using vrqhost::Scene;

namespace vrqhost {

// Serves curve and surface queries from a private snapshot instead of going back to the scene.
// setObject attaches the DAG base first, then readCurve or readSurface gathers the plugs into a
// new struct, checks that the counts agree and publishes it through data_ as its last step. The
// getters therefore need a successful setObject before them, and a later edit to the node's knots
// or CVs shows up only after another setObject. Trim edges are stored in one flat list, and a
// nested table of positions groups them by region and boundary for the trim queries.
struct NurbsCurveData {
    int degree = 0;
    int form = 0;
    std::vector<double> knots;
    std::vector<MPoint> cvs;
};

// One trim edge as read from its plugs. The type is the raw stored number, and boundaryType checks
// its range only when asked. Either curve may be null, when nothing feeds that child plug.
struct TrimEdge {
    unsigned region = 0, boundary = 0;
    int type = 0;
    NodePtr parameterCurve, objectCurve;
};

// In the two-element arrays, index 0 is U and 1 is V. Once readSurface has published the struct,
// cvs holds exactly numCVs[0] * numCVs[1] points.
struct NurbsSurfaceData {
    int degree[2] = {0, 0};
    int form[2] = {0, 0};
    int numCVs[2] = {0, 0};
    std::vector<double> knots[2];
    std::vector<MPoint> cvs;
    std::vector<TrimEdge> edges;  // in trimEdge index order
    unsigned regions = 0;
    // Edges numbered (region 0, boundary 0), (0, 1), (0, 0) give boundaries[0] = {{0, 2}, {1}}.
    // The values are positions in edges, not trimEdge plug indices, which may have gaps.
    std::vector<std::vector<std::vector<size_t>>> boundaries;  // region, boundary: edge positions
};

}  // namespace vrqhost

namespace {
const MStatus kOk(MStatus::kSuccess);
MStatus fail(const std::string& text, MStatus::MStatusCode code = MStatus::kFailure) { return MStatus(code, text); }

// An MObject can still hold a node whose alive flag is off, so a missing and a dead node both come
// back as null. The pointer is borrowed, not owned.
Node* liveNode(const MObject& o) {
    Node* n = o.vrqNode().get();
    return n && n->alive ? n : nullptr;
}

// A path that does not parse gives a default Value instead of an error, so the readers below must
// judge the values they get.
vrqhost::Value plugValue(Node& n, const std::string& attribute) {
    PlugPath path;
    if (!Scene::get().parsePlugPath(n, attribute, path)) return {};
    return Scene::get().readPlug(n, path);
}

int intPlug(Node& n, const std::string& attribute) {
    return static_cast<int>(vrqhost::asNumber(plugValue(n, attribute)));
}

// Anything but a vector of doubles reads as empty, and describesSpans refuses empty knots because
// it asks for at least two.
std::vector<double> doublesPlug(Node& n, const std::string& attribute) {
    const vrqhost::Value v = plugValue(n, attribute);
    const auto* d = std::get_if<std::vector<double>>(&v);
    return d ? *d : std::vector<double>();
}

std::vector<MPoint> points(Node& n) {
    const std::vector<double> xyz = Scene::get().geometryPoints(n);
    std::vector<MPoint> out;
    out.reserve(xyz.size() / 3);
    // The coordinates are a flat x, y, z run. Testing i + 2 drops an incomplete last triple, so
    // seven doubles make two points.
    for (size_t i = 0; i + 2 < xyz.size(); i += 3) out.emplace_back(xyz[i], xyz[i + 1], xyz[i + 2]);
    return out;
}

// Enough knots for the CVs of that degree: CVs + degree - 1, at least degree + 1 CVs.
bool describesSpans(int degree, size_t cvs, size_t knots) {
    // A cubic with 4 CVs needs 4 + 3 - 1 = 6 knots. The degree is tested first, so a zero or
    // negative one never reaches the casts to size_t.
    return degree >= 1 && cvs >= static_cast<size_t>(degree) + 1 && knots == cvs + static_cast<size_t>(degree) - 1;
}

// The node feeding one child of trimEdge[i], null when nothing does.
vrqhost::NodePtr edgeCurve(Node& surface, unsigned index, const char* child) {
    PlugPath path;
    if (!Scene::get().parsePlugPath(surface, "trimEdge[" + std::to_string(index) + "]." + child, path)) return nullptr;
    const vrqhost::Connection* c = Scene::get().incoming(surface, path);
    // A connection from a dead node counts as none. share turns the raw source pointer into a
    // NodePtr that the trim edge can keep.
    return c && c->src->alive ? Scene::get().share(c->src) : nullptr;
}

MStatus readCurve(const MObject& object, std::shared_ptr<const vrqhost::NurbsCurveData>& out) {
    // Clearing first means that a refused object leaves no earlier curve's data behind.
    out.reset();
    Node* n = liveNode(object);
    if (!n || !n->has(MFn::kNurbsCurve)) return fail("Object is incompatible with this method", MStatus::kInvalidParameter);
    auto d = std::make_shared<vrqhost::NurbsCurveData>();
    d->degree = intPlug(*n, "degree");
    d->form = intPlug(*n, "form");
    d->knots = doublesPlug(*n, "knots");
    d->cvs = points(*n);
    // The getters rely on this check having passed and do not test the counts again.
    if (!describesSpans(d->degree, d->cvs.size(), d->knots.size()))
        return fail("The curve's degree, knots and CVs do not describe a curve", MStatus::kInvalidParameter);
    out = d;
    return kOk;
}

// Follows the same pattern as readCurve: clear, gather, check, then publish, so a partly filled
// surface is never visible through out.
MStatus readSurface(const MObject& object, std::shared_ptr<const vrqhost::NurbsSurfaceData>& out) {
    out.reset();
    Node* n = liveNode(object);
    if (!n || !n->has(MFn::kNurbsSurface)) return fail("Object is incompatible with this method", MStatus::kInvalidParameter);
    auto d = std::make_shared<vrqhost::NurbsSurfaceData>();
    const char* const suffix[2] = {"U", "V"};
    for (int k = 0; k < 2; ++k) {
        d->degree[k] = intPlug(*n, std::string("degree") + suffix[k]);
        d->form[k] = intPlug(*n, std::string("form") + suffix[k]);
        d->knots[k] = doublesPlug(*n, std::string("knots") + suffix[k]);
        // The CV count is derived from the knots by turning the rule in describesSpans around: 7
        // knots of degree 3 give 7 - 3 + 1 = 5 CVs.
        d->numCVs[k] = static_cast<int>(d->knots[k].size()) - d->degree[k] + 1;
        // The knot equation holds by construction here, so what this really tests is the degree
        // and the minimum of degree + 1 CVs. Negative counts must be caught before the cast, which
        // would turn them into huge sizes.
        if (d->numCVs[k] < 0 || !describesSpans(d->degree[k], static_cast<size_t>(d->numCVs[k]), d->knots[k].size()))
            return fail("The surface's degrees and knots do not describe a surface", MStatus::kInvalidParameter);
    }
    d->cvs = points(*n);
    // A 5 by 4 grid needs exactly 20 points.
    if (d->cvs.size() != static_cast<size_t>(d->numCVs[0]) * static_cast<size_t>(d->numCVs[1]))
        return fail("The surface's CVs do not fill its grid", MStatus::kInvalidParameter);
    MPlug trims = MFnDependencyNode(object).findPlug("trimEdge");
    MIntArray existing;
    // Without a trimEdge plug the index list stays empty, the loops below do nothing and the
    // surface counts as untrimmed.
    if (!trims.isNull()) trims.getExistingArrayAttributeIndices(existing);
    for (int index : existing.items()) {
        const std::string e = "trimEdge[" + std::to_string(index) + "].";
        // Both numbers stay signed until they have been checked, so a negative one is refused, not
        // wrapped. With three existing edges, 0 to 2 pass and 3 fails, which also bounds the
        // resizes below.
        const int region = intPlug(*n, e + "trimRegion"), boundary = intPlug(*n, e + "trimBoundary");
        // A region or boundary number beyond the edges would stand for regions without any.
        if (region < 0 || boundary < 0 || static_cast<unsigned>(region) >= existing.length() ||
            static_cast<unsigned>(boundary) >= existing.length())
            return fail("A trim edge has a region or boundary number out of range", MStatus::kInvalidParameter);
        d->edges.push_back({static_cast<unsigned>(region), static_cast<unsigned>(boundary),
                            intPlug(*n, e + "trimBoundaryType"), edgeCurve(*n, static_cast<unsigned>(index), "parameterCurve"),
                            edgeCurve(*n, static_cast<unsigned>(index), "objectCurve")});
    }
    // The count is the highest region number plus one, so a region number that no edge uses still
    // counts and has no boundaries. With no edges it stays 0.
    for (const vrqhost::TrimEdge& edge : d->edges) d->regions = std::max(d->regions, edge.region + 1);
    d->boundaries.resize(d->regions);
    for (size_t i = 0; i < d->edges.size(); ++i) {
        auto& region = d->boundaries[d->edges[i].region];
        // Boundary numbers can arrive in any order: if number 2 comes first, the list grows to
        // three and the first two stay empty until edges turn up for them.
        if (region.size() <= d->edges[i].boundary) region.resize(d->edges[i].boundary + 1);
        region[d->edges[i].boundary].push_back(i);
    }
    out = d;
    return kOk;
}
}  // namespace

// ---- MFnNurbsCurve ------------------------------------------------------------------------------
MFnNurbsCurve::MFnNurbsCurve(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }

// The base is attached before the data is read. If the read is refused, the base is detached
// again, so the function set does not stay on a node it holds no data for.
MStatus MFnNurbsCurve::setObject(const MObject& object) {
    MStatus s = MFnDagNode::setObject(object);
    if (s) s = readCurve(object, data_);
    if (!s) MFnDagNode::setObject(MObject());
    return s;
}

// Expands to two statements, the first of which can return from the calling method, so it must
// stand on its own in the body and not under an unbraced if. It reports success up front; a method
// that fails later overwrites that status.
#define VRQ_DATA_OR(status, value)                                       \
    if (!data_) return vrqReport(status, fail("No object attached")), value; \
    vrqReport(status, kOk)

int MFnNurbsCurve::degree(MStatus* status) const {
    VRQ_DATA_OR(status, 0);
    return data_->degree;
}
int MFnNurbsCurve::numCVs(MStatus* status) const {
    VRQ_DATA_OR(status, 0);
    return static_cast<int>(data_->cvs.size());
}
int MFnNurbsCurve::numKnots(MStatus* status) const {
    VRQ_DATA_OR(status, 0);
    return static_cast<int>(data_->knots.size());
}
MFnNurbsCurve::Form MFnNurbsCurve::form(MStatus* status) const {
    VRQ_DATA_OR(status, kInvalid);
    // Stored form codes are one below the Form values, so a stored 0 becomes Form value 1. Codes
    // outside the enum give kInvalid.
    return data_->form >= 0 && data_->form + 1 < kLast ? static_cast<Form>(data_->form + 1) : kInvalid;
}
MStatus MFnNurbsCurve::getKnots(MDoubleArray& knots) const {
    // The output is replaced even when nothing is attached, so the caller's old contents never
    // survive a failed call.
    knots = MDoubleArray(data_ ? data_->knots : std::vector<double>());
    return data_ ? kOk : fail("No object attached");
}
// The points are handed out as they were read on attaching, whichever space is passed.
MStatus MFnNurbsCurve::getCVs(MPointArray& cvs, MSpace::Space) const {
    cvs = MPointArray(data_ ? data_->cvs : std::vector<MPoint>());
    return data_ ? kOk : fail("No object attached");
}

// ---- MFnNurbsSurface ----------------------------------------------------------------------------
MFnNurbsSurface::MFnNurbsSurface(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }

MStatus MFnNurbsSurface::setObject(const MObject& object) {
    MStatus s = MFnDagNode::setObject(object);
    if (s) s = readSurface(object, data_);
    if (!s) MFnDagNode::setObject(MObject());
    return s;
}

namespace {
// Shared by U and V, with the same shift by one as the curve's form.
MFnNurbsSurface::Form surfaceForm(int code) {
    return code >= 0 && code + 1 < MFnNurbsSurface::kLast ? static_cast<MFnNurbsSurface::Form>(code + 1)
                                                          : MFnNurbsSurface::kInvalid;
}
}  // namespace

int MFnNurbsSurface::degreeU(MStatus* status) const {
    VRQ_DATA_OR(status, 0);
    return data_->degree[0];
}
int MFnNurbsSurface::degreeV(MStatus* status) const {
    VRQ_DATA_OR(status, 0);
    return data_->degree[1];
}
int MFnNurbsSurface::numCVsInU(MStatus* status) const {
    VRQ_DATA_OR(status, 0);
    return data_->numCVs[0];
}
int MFnNurbsSurface::numCVsInV(MStatus* status) const {
    VRQ_DATA_OR(status, 0);
    return data_->numCVs[1];
}
int MFnNurbsSurface::numKnotsInU(MStatus* status) const {
    VRQ_DATA_OR(status, 0);
    return static_cast<int>(data_->knots[0].size());
}
int MFnNurbsSurface::numKnotsInV(MStatus* status) const {
    VRQ_DATA_OR(status, 0);
    return static_cast<int>(data_->knots[1].size());
}
MFnNurbsSurface::Form MFnNurbsSurface::formInU(MStatus* status) const {
    VRQ_DATA_OR(status, kInvalid);
    return surfaceForm(data_->form[0]);
}
MFnNurbsSurface::Form MFnNurbsSurface::formInV(MStatus* status) const {
    VRQ_DATA_OR(status, kInvalid);
    return surfaceForm(data_->form[1]);
}
MStatus MFnNurbsSurface::getKnotsInU(MDoubleArray& knots) const {
    knots = MDoubleArray(data_ ? data_->knots[0] : std::vector<double>());
    return data_ ? kOk : fail("No object attached");
}
MStatus MFnNurbsSurface::getKnotsInV(MDoubleArray& knots) const {
    knots = MDoubleArray(data_ ? data_->knots[1] : std::vector<double>());
    return data_ ? kOk : fail("No object attached");
}
MStatus MFnNurbsSurface::getCVs(MPointArray& cvs, MSpace::Space) const {
    cvs = MPointArray(data_ ? data_->cvs : std::vector<MPoint>());
    return data_ ? kOk : fail("No object attached");
}
bool MFnNurbsSurface::isTrimmedSurface(MStatus* status) const {
    VRQ_DATA_OR(status, false);
    // One trim edge is enough; its curves need not be connected.
    return !data_->edges.empty();
}
unsigned int MFnNurbsSurface::numRegions(MStatus* status) const {
    VRQ_DATA_OR(status, 0u);
    return data_->regions;
}
unsigned int MFnNurbsSurface::numBoundaries(unsigned int region, MStatus* status) const {
    VRQ_DATA_OR(status, 0u);
    // Replaces the success that the macro has just reported.
    if (region >= data_->regions) return vrqReport(status, fail("No such region", MStatus::kInvalidParameter)), 0u;
    return static_cast<unsigned>(data_->boundaries[region].size());
}
unsigned int MFnNurbsSurface::numEdges(unsigned int region, unsigned int boundary, MStatus* status) const {
    VRQ_DATA_OR(status, 0u);
    // The region must be tested first, because the second test indexes boundaries with it.
    if (region >= data_->regions || boundary >= data_->boundaries[region].size())
        return vrqReport(status, fail("No such boundary", MStatus::kInvalidParameter)), 0u;
    return static_cast<unsigned>(data_->boundaries[region][boundary].size());
}
MFnNurbsSurface::BoundaryType MFnNurbsSurface::boundaryType(unsigned int region, unsigned int boundary,
                                                            MStatus* status) const {
    const unsigned edges = numEdges(region, boundary, status);
    // Also covers the cases where numEdges failed, including no attached object, so data_ can be
    // used below. A boundary that exists but has no edges gives kInvalidBoundary with a success
    // status.
    if (edges == 0) return kInvalidBoundary;
    // The first edge in trimEdge order speaks for the whole boundary; the types of the others are
    // not compared.
    const int type = data_->edges[data_->boundaries[region][boundary][0]].type;
    return type >= kOuter && type <= kClosedSegment ? static_cast<BoundaryType>(type) : kInvalidBoundary;
}
MObjectArray MFnNurbsSurface::edge(unsigned int region, unsigned int boundary, unsigned int edge, bool paramEdge,
                                   MStatus* status) const {
    MObjectArray curves;
    if (edge >= numEdges(region, boundary, status)) {
        // numEdges returns 0 on failure, so all of its errors land here too, with their status
        // already set. Only when region and boundary are valid is the edge number itself at fault
        // and reported.
        if (data_ && region < data_->regions && boundary < data_->boundaries[region].size())
            vrqReport(status, fail("No such edge", MStatus::kInvalidParameter));
        return curves;
    }
    const vrqhost::TrimEdge& e = data_->edges[data_->boundaries[region][boundary][edge]];
    const vrqhost::NodePtr& curve = paramEdge ? e.parameterCurve : e.objectCurve;
    // An edge without the requested curve gives an empty array and a success status, so callers
    // must check the length.
    if (curve) curves.append(MObject(curve));
    return curves;
}
