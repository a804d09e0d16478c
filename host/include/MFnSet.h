#pragma once
// An object set (deformer sets, shading groups): its members are what feeds dagSetMembers
// (DAG paths, with the points of an objectGroups element as their component) and
// dnSetMembers (other nodes; with flattening, the members of a set found there instead).
#include "MFnDependencyNode.h"
#include "MSelectionList.h"

class MFnSet : public MFnDependencyNode {
public:
    MFnSet() = default;
    explicit MFnSet(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kObjectSet; }
    // Replaces the list's items by the members, in the order they joined.
    MStatus getMembers(MSelectionList& members, bool flatten) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kObjectSet; }
};
