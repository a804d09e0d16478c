/*
 * Turns the points a deformed shape shows into the shape's own and removes the filters that
 * produced them. A first pass over the objects walks each shape's chain of filters and samples its
 * points without changing anything, so a refused filter leaves the scene as it was. The points are
 * then written, and the filters and their sets are deleted last.
 */
#include "History.h"

#include <set>

#include "CommandArgs.h"
#include "MFn.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

// The filters feeding the shape, nearest first, with the sets they own.
MStatus filtersFeeding(const char* command, Node& shape, std::vector<Node*>& filters) {
    Scene& sc = Scene::get();
    PlugPath in;
    if (!plugOf(shape, "inGeometry", in)) return MStatus::kSuccess;
    const Connection* c = sc.incoming(shape, in);
    std::set<const Node*> seen;
    // The insert fails for a filter already visited, so a cycle of connections ends the walk.
    while (c && c->src->has(MFn::kGeometryFilter) && seen.insert(c->src).second) {
        Node& filter = *c->src;
        unsigned outputs = 0;
        for (ConnectionRef out : filter.outputs)
            if (!out->srcPath.empty() && out->srcPath[0].attr->longName == "outputGeometry") ++outputs;
        if (outputs != 1)
            return commandFail(command, "the stand-in lacks taking " + shape.name + " out of " + filter.name +
                                            ", which deforms other geometry too");
        filters.push_back(&filter);
        PlugPath input;
        // The output index picks the matching input: leaving a filter at index 2, the walk goes on
        // at input[2].inputGeometry.
        const std::string element = "input[" + std::to_string(c->srcPath[0].index) + "].inputGeometry";
        c = plugOf(filter, element, input) ? sc.incoming(filter, input) : nullptr;
    }
    return MStatus::kSuccess;
}

}  // namespace

MStatus deleteHistory(const char* command, const std::vector<NodePtr>& objects) {
    Scene& sc = Scene::get();
    struct Baked {
        NodePtr shape;
        std::vector<unsigned> numbers;
        std::vector<double> points;
    };
    std::vector<Baked> baked;
    std::vector<Node*> doomed;
    for (const NodePtr& object : objects) {
        NodePtr shape = geometryShapeOf(object);
        if (!shape) continue;
        std::vector<Node*> filters;
        MStatus s = filtersFeeding(command, *shape, filters);
        if (!s) return s;
        if (filters.empty()) continue;
        Baked b{shape, {}, {}};
        b.points = sc.geometryPoints(*shape, 0, &b.numbers);
        baked.push_back(std::move(b));
        for (Node* filter : filters) {
            doomed.push_back(filter);
            for (ConnectionRef out : filter->outputs)
                if (out->dst->has(MFn::kObjectSet) && !out->srcPath.empty() && out->srcPath[0].attr->longName == "message")
                    doomed.push_back(out->dst);
        }
    }
    // What the filters showed becomes the shapes' own points.
    for (const Baked& b : baked)
        for (size_t i = 0; i < b.numbers.size(); ++i) {
            // Coordinates are packed by threes: i = 2 takes points[6] to points[8].
            MStatus s = setNumbers(*b.shape, "controlPoints[" + std::to_string(b.numbers[i]) + "]",
                                   {b.points[3 * i], b.points[3 * i + 1], b.points[3 * i + 2]});
            if (!s) return s;
        }
    // An object listed twice, or a set tied to two filters, adds a node repeatedly; the first
    // mention is kept.
    std::set<Node*> once;
    std::vector<Node*> unique;
    for (Node* n : doomed)
        if (once.insert(n).second) unique.push_back(n);
    return unique.empty() ? MStatus(MStatus::kSuccess) : sc.deleteNodes(unique);
}

}  // namespace mel
}  // namespace vrqhost
