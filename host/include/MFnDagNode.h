/*
 * Answers questions about a node's place in the DAG: parents, children, instances, bounds and
 * paths. It attaches to a bare node or to one MDagPath, and that choice decides which path getPath
 * gives for a node with several instances.
 */
#pragma once
#include "MBoundingBox.h"
#include "MDagPath.h"
#include "MFnDependencyNode.h"

class MDagPathArray;

class MFnDagNode : public MFnDependencyNode {
public:
    MFnDagNode() = default;
    explicit MFnDagNode(const MObject& node, MStatus* status = nullptr);
    explicit MFnDagNode(const MDagPath& path, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kDagNode; }
    MStatus setObject(const MObject& object) override;
    // A separate overload, not an override. A derived class that declares its own setObject hides
    // it unless it adds a using declaration, as MFnMesh does.
    MStatus setObject(const MDagPath& path);

    unsigned int parentCount(MStatus* status = nullptr) const;
    MObject parent(unsigned int i, MStatus* status = nullptr) const;
    unsigned int childCount(MStatus* status = nullptr) const;
    MObject child(unsigned int i, MStatus* status = nullptr) const;
    bool isIntermediateObject(MStatus* status = nullptr) const;
    // Pass indirect whenever you pass status: a lone status pointer would convert to bool and be
    // taken as indirect.
    bool isInstanced(bool indirect = true, MStatus* status = nullptr) const;
    // Object space: a shape's points; a transform's children, each through its own local
    // matrix.
    MBoundingBox boundingBox(MStatus* status = nullptr) const;
    unsigned int instanceCount(bool total, MStatus* status = nullptr) const;

    // The path given at attachment, else the node's first path.
    MStatus getPath(MDagPath& path) const;
    MStatus getAllPaths(MDagPathArray& paths) const;
    MDagPath dagPath(MStatus* status = nullptr) const;
    MString fullPathName(MStatus* status = nullptr) const;
    MString partialPathName(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kDagNode; }

private:
    MDagPath path_;
    // While false, path_ means nothing and getPath falls back to the node's first path.
    bool hasPath_ = false;
};
