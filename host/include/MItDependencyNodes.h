#pragma once
// Visits the scene's nodes in creation order; a filter keeps the nodes that have that
// function set (kInvalid keeps all).
#include <memory>
#include <vector>

#include "MObject.h"

class MItDependencyNodes {
public:
    explicit MItDependencyNodes(MFn::Type filter = MFn::kInvalid, MStatus* status = nullptr);
    MStatus reset(MFn::Type filter = MFn::kInvalid);
    bool isDone(MStatus* status = nullptr) const;
    MStatus next();
    MObject item(MStatus* status = nullptr) const;
    MObject thisNode(MStatus* status = nullptr) const { return item(status); }

private:
    std::vector<MObject> nodes_;
    size_t pos_ = 0;
};
