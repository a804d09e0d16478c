#pragma once
// Ordered list of nodes and DAG paths; adding an item already present does nothing.
#include <memory>
#include <vector>

#include "MDagPath.h"
#include "MObject.h"
#include "MString.h"

class MStringArray;

class MSelectionList {
public:
    MSelectionList();
    MSelectionList(const MSelectionList& o);
    MSelectionList& operator=(const MSelectionList& o);
    ~MSelectionList();

    MStatus clear();
    bool isEmpty(MStatus* status = nullptr) const { return length(status) == 0; }
    unsigned int length(MStatus* status = nullptr) const;
    MStatus add(const MObject& node, bool mergeWithExisting = true);
    MStatus add(const MDagPath& path, const MObject& component = MObject::kNullObj, bool mergeWithExisting = true);
    // Adds every node whose name or path matches (wildcards '*' and '?').
    MStatus add(const MString& matchString, bool searchChildNamespacesToo = false);
    MStatus add(const MSelectionList& other);
    MStatus remove(unsigned int index);
    bool hasItem(const MObject& node, MStatus* status = nullptr) const;
    bool hasItem(const MDagPath& path, MStatus* status = nullptr) const;
    MStatus getDependNode(unsigned int index, MObject& node) const;
    // Fails for items that are not DAG nodes.
    MStatus getDagPath(unsigned int index, MDagPath& path, MObject& component = dummyComponent()) const;
    MStatus getSelectionStrings(MStringArray& out) const;
    MStatus getSelectionStrings(unsigned int index, MStringArray& out) const;

    // Stand-in internals.
    struct Impl;
    Impl& vrqImpl() const { return *impl_; }

private:
    static MObject& dummyComponent();
    std::unique_ptr<Impl> impl_;
};
