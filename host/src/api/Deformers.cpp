// Components, deformer sets and the weights and targets deformers hold.
#include <algorithm>
#include <set>

#include "../core/Core.h"
#include "MFnBlendShapeDeformer.h"
#include "MFnSet.h"
#include "MFnSkinCluster.h"
#include "MFnWeightGeometryFilter.h"
#include "MPlug.h"
#include "MPlugArray.h"
#include "SelectionImpl.h"

using vrqhost::Node;
using vrqhost::PlugPath;
using vrqhost::Scene;

namespace {

const MStatus kOk = MStatus::kSuccess;
MStatus fail(const std::string& text, MStatus::MStatusCode code = MStatus::kFailure) { return MStatus(code, text); }
// An object may still refer to a node that is no longer alive; such a node is treated as none. The
// pointer is borrowed, not owned.
Node* liveNode(const MObject& o) {
    Node* n = o.vrqNode().get();
    return n && n->alive ? n : nullptr;
}

// The index k of the outputGeometry[k] element that deforms the shape, directly or through
// the filters after it in the chain; false when none does.
bool outputIndexOf(Node& filter, const Node& shape, unsigned& index) {
    Scene& sc = Scene::get();
    for (const auto& c : filter.outputs)
        if (!c->srcPath.empty() && c->srcPath[0].attr->longName == "outputGeometry" &&
            (c->dst == &shape || (c->dst->has(MFn::kGeometryFilter) && sc.deformedShape(filter, c->srcPath[0].index) == &shape))) {
            // This k also picks the weightList element the weight queries read. It is set only on
            // success, so callers must test the result before using it.
            index = c->srcPath[0].index;
            return true;
        }
    return false;
}

// The numbers held in element k of an array of number lists, read in place (no copy): the
// weight lists are as long as the geometry's points times its influences.
const std::vector<double>* storedNumbers(Node& node, const char* attribute, unsigned k) {
    Scene& sc = Scene::get();
    PlugPath p;
    // The element is found by its plug name, such as "weightList[2]"; a name the node cannot
    // resolve gives null.
    if (!sc.parsePlugPath(node, std::string(attribute) + "[" + std::to_string(k) + "]", p)) return nullptr;
    const vrqhost::Slot* slot = sc.slotFor(node, p, false);
    // Null also covers a value never set or of another type, and each caller then puts in its own
    // default. The pointer leads into the node's slot, so it should be used at once and not kept.
    return slot && slot->set ? slot->value.getIf<std::vector<double>>() : nullptr;
}

// The point numbers a component names, or every point of the geometry for a null one.
MStatus pointsOf(const MDagPath& path, const MObject& component, std::vector<int>& numbers) {
    if (const std::vector<int>* listed = vrqhost::componentPoints(component)) {
        numbers = *listed;
        // Adds to the running count of elements read; it has no effect on the result.
        vrqhost::workCounts().elementsRead += numbers.size();
        return kOk;
    }
    // Only a null object stands for the whole shape. Anything else that is not a component is an
    // error, so a wrong argument is not taken for "all points".
    if (!component.isNull()) return fail("Object is not a component", MStatus::kInvalidParameter);
    Node* shape = liveNode(path.node());
    if (!shape) return fail("Invalid DAG path", MStatus::kInvalidParameter);
    std::vector<unsigned> all;
    Scene::get().geometryPoints(*shape, 0, &all);
    numbers.assign(all.begin(), all.end());
    return kOk;
}

// Filter and geometry of a weight query: the shape must be one of the filter's outputs.
MStatus weightSource(const MObject& filter, const MDagPath& path, Node*& node, unsigned& output) {
    node = liveNode(filter);
    Node* shape = liveNode(path.node());
    if (!node) return fail("No node attached");
    // On success this has set output to the element that serves the shape, which both getWeights
    // methods pass on to storedNumbers.
    if (!shape || !outputIndexOf(*node, *shape, output))
        return fail("The geometry is not deformed by " + node->name, MStatus::kInvalidParameter);
    return kOk;
}

}  // namespace

namespace vrqhost {
const std::vector<int>* componentPoints(const MObject& component) {
    const auto& data = component.vrqData();
    // A null object, a node, an attribute and data of another kind all give null. The list still
    // belongs to the component.
    return data && data->kind == MFn::kSingleIndexedComponent ? std::get_if<std::vector<int>>(&data->value) : nullptr;
}
MObject makeComponent(std::vector<int> points) {
    // Stores the list in the form componentPoints reads back, so both must agree on the kind and
    // the vector type.
    return MObject(std::make_shared<DataValue>(DataValue{MFn::kSingleIndexedComponent, std::move(points)}));
}
}  // namespace vrqhost

// ---- MFnSet ----------------------------------------------------------------------------------------
MFnSet::MFnSet(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }

namespace {
constexpr int kMaxSetDepth = 64;  // sets inside sets: a cycle stops here

// Walks the connections into the set. Those to dagSetMembers add a shape's path, with points if
// listed; those to dnSetMembers add a plain node or, when flattening, the members of a nested set.
void addMembers(Node& set, bool flatten, MSelectionList::Impl& out, int depth) {
    // The outermost set has depth 0. Past the limit the branch ends without an error, and the
    // members found so far stay in the list.
    if (depth > kMaxSetDepth) return;
    Scene& sc = Scene::get();
    for (const auto& in : set.inputs) {
        const vrqhost::Connection& c = *in;
        if (c.dstPath.empty() || !c.src->alive) continue;
        const std::string& into = c.dstPath[0].attr->longName;
        if (into == "dagSetMembers" && c.src->isDag() && !c.srcPath.empty() &&
            c.srcPath[0].attr->longName == "instObjGroups") {
            // instObjGroups[i] is the shape's path i; objectGroups[j] below it the listed points.
            auto paths = sc.allPaths(*c.src);
            const unsigned instance = c.srcPath[0].index;
            // A connection can name an instance the shape does not have; it is passed over, since
            // paths[instance] would read beyond the end.
            if (instance >= paths.size()) continue;
            std::vector<vrqhost::NodePtr> path;
            for (Node* step : paths[instance]) path.push_back(sc.share(step));
            std::shared_ptr<vrqhost::DataValue> component;
            // A path of one step, instObjGroups[i] alone, means the whole shape, and component
            // stays null. A second step names a group with its own point list.
            if (c.srcPath.size() >= 2) {
                PlugPath list = c.srcPath;
                // Anything below the group is cut off before the list's name is added, so
                // instObjGroups[0].objectGroups[1] leads to that group's objectGrpCompList.
                list.resize(2);
                if (!sc.parsePlugPath(*c.src, sc.plugName(*c.src, list, true, false) + ".objectGrpCompList", list)) continue;
                const vrqhost::Value v = sc.readPlug(*c.src, list);
                const auto* listed = std::get_if<std::vector<int>>(&v);
                // If no list can be read, the component is empty and not null, because null would
                // mean the whole shape.
                component = vrqhost::makeComponent(listed ? *listed : std::vector<int>{}).vrqData();
            }
            out.add({sc.share(c.src), path, component});
        } else if (into == "dnSetMembers") {
            if (flatten && c.src->has(MFn::kObjectSet)) {
                // The nested set's members go into the same list, and the set itself is not added.
                addMembers(*c.src, flatten, out, depth + 1);
            } else {
                // Without flattening, a nested set is an entry like any other node, with neither
                // path nor component.
                out.add({sc.share(c.src), {}, nullptr});
            }
        }
    }
}
}  // namespace

MStatus MFnSet::getMembers(MSelectionList& members, bool flatten) const {
    Node* set = liveNode(object_);
    if (!set) return fail("No node attached");
    // Cleared only once the set is known to be live, so a failed call leaves the caller's list
    // alone.
    members.clear();
    addMembers(*set, flatten, members.vrqImpl(), 0);
    return kOk;
}

// ---- weights -----------------------------------------------------------------------------------------
MStatus MFnSkinCluster::getWeights(const MDagPath& path, const MObject& component, MDoubleArray& weights,
                                   unsigned int& influenceCount) const {
    Node* node = nullptr;
    unsigned output = 0;
    MStatus s = weightSource(object_, path, node, output);
    std::vector<int> points;
    // Each step runs only if the one before succeeded, and s keeps the first failure. Until the
    // return below, the caller's weights and count are untouched.
    if (s) s = pointsOf(path, component, points);
    if (!s) return s;
    // One influence per matrix element something feeds, as influenceObjects lists them.
    influenceCount = 0;
    for (const auto& c : node->inputs)
        if (!c->dstPath.empty() && c->dstPath[0].attr->longName == "matrix") ++influenceCount;
    // One flat list holds a run of influenceCount weights per point, so influence l of point p is
    // at p * influenceCount + l.
    const std::vector<double>* stored = storedNumbers(*node, "weightList", output);
    const size_t m = influenceCount;
    // The result follows the order of the requested points, not their numbers. For points 5 and 2
    // with 3 influences it has 6 entries, and weights[3] is point 2's first, read from 2 * 3 + 0 =
    // 6.
    weights.setLength(static_cast<unsigned>(points.size() * m));
    vrqhost::workCounts().elementsRead += points.size() * m;
    for (size_t p = 0; p < points.size(); ++p)
        for (size_t l = 0; l < m; ++l) {
            // A negative number is raised to 0 before the cast, which would otherwise wrap it to a
            // huge index; the next line still gives such a point 0.
            const size_t at = static_cast<size_t>(std::max(points[p], 0)) * m + l;
            weights[static_cast<unsigned>(p * m + l)] = stored && points[p] >= 0 && at < stored->size() ? (*stored)[at] : 0.0;
        }
    return kOk;
}

MStatus MFnWeightGeometryFilter::getWeights(const MDagPath& path, const MObject& component, MFloatArray& weights) const {
    Node* node = nullptr;
    unsigned output = 0;
    MStatus s = weightSource(object_, path, node, output);
    std::vector<int> points;
    if (s) s = pointsOf(path, component, points);
    if (!s) return s;
    // Numbers the geometry lacks get no weight, as MItGeometry passes them over.
    std::vector<unsigned> existing;
    // The node can be used without a test because weightSource has already found the shape live.
    Scene::get().geometryPoints(*liveNode(path.node()), 0, &existing);
    const std::set<unsigned> has(existing.begin(), existing.end());
    // The result can be shorter than the component: points 0, 3 and 99 on a shape of 8 points give
    // two weights. Callers must not match weights to the component by position alone.
    points.erase(std::remove_if(points.begin(), points.end(),
                                [&](int p) { return p < 0 || !has.count(static_cast<unsigned>(p)); }),
                 points.end());
    const std::vector<double>* stored = storedNumbers(*node, "weightList", output);
    weights.setLength(static_cast<unsigned>(points.size()));
    vrqhost::workCounts().elementsRead += points.size();
    for (size_t p = 0; p < points.size(); ++p) {
        const size_t at = static_cast<size_t>(std::max(points[p], 0));
        // A point without a stored weight gets 1, where the skin query above gives 0.
        weights[static_cast<unsigned>(p)] =
            stored && points[p] >= 0 && at < stored->size() ? static_cast<float>((*stored)[at]) : 1.0f;
    }
    return kOk;
}

// ---- MFnBlendShapeDeformer ---------------------------------------------------------------------------
MFnBlendShapeDeformer::MFnBlendShapeDeformer(const MObject& node, MStatus* status) {
    vrqReport(status, setObject(node));
}
MStatus MFnBlendShapeDeformer::getBaseObjects(MObjectArray& objects) const {
    if (!liveNode(object_)) return fail("No node attached");
    return getOutputGeometry(objects);
}
MStatus MFnBlendShapeDeformer::getTargets(const MObject& baseObject, int weightIndex, MObjectArray& targets) const {
    // Emptied before any check, so after a failure the caller does not see targets from an earlier
    // call.
    targets.clear();
    Node* node = liveNode(object_);
    Node* base = liveNode(baseObject);
    unsigned output = 0;
    if (!node) return fail("No node attached");
    if (!base || !outputIndexOf(*node, *base, output))
        return fail("The object is no base of " + node->name, MStatus::kInvalidParameter);
    // The negative test comes first, since the cast would turn -1 into a very large number.
    if (weightIndex < 0 || static_cast<unsigned>(weightIndex) >= numWeights())
        return fail("Weight index out of range", MStatus::kInvalidParameter);
    MPlugArray sources;
    // Asks for the plugs that feed inputTarget[weightIndex]. With none connected the call still
    // succeeds and the list stays empty; otherwise only the first source's node is added.
    if (findPlug("inputTarget").elementByLogicalIndex(static_cast<unsigned>(weightIndex)).connectedTo(sources, true, false))
        targets.append(sources[0].node());
    return kOk;
}
unsigned int MFnBlendShapeDeformer::numWeights(MStatus* status) const {
    MStatus s;
    MPlug weights = findPlug("weight", &s);
    // If the weight plug is not found the count is 0, and the status tells that apart from a
    // deformer without weights.
    const unsigned n = s ? weights.numElements(&s) : 0u;
    vrqReport(status, s);
    return n;
}
float MFnBlendShapeDeformer::weight(unsigned int index, MStatus* status) const {
    MStatus s;
    // numWeights must stay on the left, as it fills s before s is tested. If it fails it returns
    // 0, so the comparison holds for every index, and the test of s keeps the real error from
    // being replaced by the range message.
    if (index >= numWeights(&s) && s) s = fail("Weight index out of range", MStatus::kInvalidParameter);
    float value = 0.0f;
    if (s) s = findPlug("weight").elementByLogicalIndex(index).getValue(value);
    vrqReport(status, s);
    return value;
}
MStatus MFnBlendShapeDeformer::setWeight(unsigned int index, float weight) {
    MStatus s;
    if (index >= numWeights(&s) && s) s = fail("Weight index out of range", MStatus::kInvalidParameter);
    // Nothing is written unless the index passed the same check as in weight; the result is then
    // the status of the write itself.
    return s ? findPlug("weight").elementByLogicalIndex(index).setValue(weight) : s;
}
