#pragma once
// Common base of function sets: an attached object and a check of its kind.
#include "MObject.h"
#include "MStatus.h"

class MFnBase {
public:
    virtual ~MFnBase() = default;
    virtual MFn::Type type() const { return MFn::kInvalid; }
    virtual MStatus setObject(const MObject& object);
    MObject object(MStatus* status = nullptr) const;
    bool hasObj(MFn::Type t) const { return object_.hasFn(t); }

protected:
    // Kind the attached object must have; kInvalid accepts any node.
    virtual MFn::Type requiredKind() const { return MFn::kDependencyNode; }
    MObject object_;
};
