#pragma once
// One path from the world down to a DAG node; an instanced node has one path per placement.
#include <memory>
#include <vector>

#include "MMatrix.h"
#include "MObject.h"
#include "MString.h"

class MDagPathArray;

class MDagPath {
public:
    MDagPath() = default;

    bool isValid(MStatus* status = nullptr) const;
    MObject node(MStatus* status = nullptr) const;
    // The lowest transform of the path (the node itself when it is one).
    MObject transform(MStatus* status = nullptr) const;
    MFn::Type apiType(MStatus* status = nullptr) const;
    bool hasFn(MFn::Type type, MStatus* status = nullptr) const;
    // Number of nodes on the path below the world.
    unsigned int length(MStatus* status = nullptr) const;
    unsigned int childCount(MStatus* status = nullptr) const;
    MObject child(unsigned int i, MStatus* status = nullptr) const;
    MStatus push(const MObject& child);
    MStatus pop(unsigned int count = 1);
    // Moves to the single non-intermediate shape below a transform; fails when there are
    // none or several.
    MStatus extendToShape();
    unsigned int instanceNumber(MStatus* status = nullptr) const;
    bool isInstanced(MStatus* status = nullptr) const;

    MString fullPathName(MStatus* status = nullptr) const;
    MString partialPathName(MStatus* status = nullptr) const;
    MMatrix inclusiveMatrix(MStatus* status = nullptr) const;
    MMatrix exclusiveMatrix(MStatus* status = nullptr) const;
    MMatrix inclusiveMatrixInverse(MStatus* status = nullptr) const;
    MMatrix exclusiveMatrixInverse(MStatus* status = nullptr) const;

    bool operator==(const MDagPath& o) const { return world_ == o.world_ && nodes_ == o.nodes_; }
    bool operator!=(const MDagPath& o) const { return !(*this == o); }

    static MStatus getAPathTo(const MObject& node, MDagPath& path);
    static MStatus getAllPathsTo(const MObject& node, MDagPathArray& paths);

    // Stand-in internals: the nodes from the top-level node down; the world's own path
    // holds none and has the identity matrix.
    explicit MDagPath(std::vector<std::shared_ptr<vrqhost::Node>> nodes) : nodes_(std::move(nodes)) {}
    static MDagPath vrqWorldPath();
    const std::vector<std::shared_ptr<vrqhost::Node>>& vrqNodes() const { return nodes_; }

private:
    std::vector<std::shared_ptr<vrqhost::Node>> nodes_;
    bool world_ = false;
    // The scene's DAG generation at which every node of the path was last found alive: no
    // node can have gone since while the generation stays, so the check is not walked again.
    mutable unsigned long long aliveAt_ = 0;
};
