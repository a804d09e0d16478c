#pragma once
// Walks the dependency graph from a root: breadth first, each node once. Upstream follows
// the sources of the node's plugs, downstream the destinations, in connection order.
// The filter chooses which nodes are reported; the walk goes on through the others.
#include <vector>

#include "MObject.h"
#include "MObjectArray.h"

class MItDependencyGraph {
public:
    enum Direction { kDownstream, kUpstream };
    enum Traversal { kDepthFirst, kBreadthFirst };
    enum Level { kNodeLevel, kPlugLevel };

    MItDependencyGraph(const MObject& root, MFn::Type filter = MFn::kInvalid, Direction direction = kUpstream,
                       Traversal traversal = kBreadthFirst, Level level = kNodeLevel, MStatus* status = nullptr);
    bool isDone(MStatus* status = nullptr) const;
    MStatus next();
    MObject currentItem(MStatus* status = nullptr) const;
    MObject thisNode(MStatus* status = nullptr) const { return currentItem(status); }
    MObject rootNode(MStatus* status = nullptr) const;
    // The nodes the walk went through to reach the current node: the current node first,
    // the root last.
    MStatus getNodePath(MObjectArray& path) const;

private:
    // Every node the walk reached, in walk order, with the position of the node it was
    // reached from (the root points at itself); order_ holds the positions reported.
    std::vector<MObject> reached_;
    std::vector<size_t> from_;
    std::vector<size_t> order_;
    MObject root_;
    size_t pos_ = 0;
};
