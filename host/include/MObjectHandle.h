#pragma once
// A handle that keeps a node's identity: equal for the same node, with a hash code so that
// plug-ins can key tables by node.
#include "MObject.h"

class MObjectHandle {
public:
    MObjectHandle() = default;
    MObjectHandle(const MObject& object) : object_(object) {}

    MObject object() const { return object_; }
    bool isValid() const { return !object_.isNull(); }
    bool isAlive() const { return isValid(); }
    unsigned int hashCode() const;

    bool operator==(const MObjectHandle& o) const { return object_ == o.object_; }
    bool operator!=(const MObjectHandle& o) const { return !(*this == o); }

private:
    MObject object_;
};
