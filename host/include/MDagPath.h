#pragma once
// One path from the world down to a DAG node; an instanced node has one path per placement.
#include <memory>
#include <vector>

#include "MMatrix.h"
#include "MObject.h"
#include "MString.h"

class MDagPathArray;
namespace vrqhost {
struct PathLink;
}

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

    bool operator==(const MDagPath& o) const;
    bool operator!=(const MDagPath& o) const { return !(*this == o); }

    static MStatus getAPathTo(const MObject& node, MDagPath& path);
    static MStatus getAllPathsTo(const MObject& node, MDagPathArray& paths);

    // Stand-in internals: the path's last link, which leads up to the top-level node; the
    // world's own path has none and the identity matrix.
    explicit MDagPath(std::shared_ptr<const vrqhost::PathLink> tail) : tail_(std::move(tail)) {}
    explicit MDagPath(const std::vector<std::shared_ptr<vrqhost::Node>>& nodes);
    static MDagPath vrqWorldPath();
    const vrqhost::PathLink* vrqTail() const { return tail_.get(); }
    // The nodes from the top-level node down, made anew.
    std::vector<std::shared_ptr<vrqhost::Node>> vrqNodes() const;

private:
    std::shared_ptr<const vrqhost::PathLink> tail_;
    bool world_ = false;
};
