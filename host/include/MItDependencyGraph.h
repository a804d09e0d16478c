#pragma once
// Walks the dependency graph from a root: breadth first, each node once. Upstream follows
// the sources of the node's plugs, downstream the destinations, in connection order.
// The filter chooses which nodes are reported; the walk goes on through the others.
#include <vector>

#include "MObject.h"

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

private:
    std::vector<MObject> order_;
    MObject root_;
    size_t pos_ = 0;
};
