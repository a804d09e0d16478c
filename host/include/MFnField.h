#pragma once
// A dynamics field: the settings every kind shares. Each value is the attribute of the
// same name (perVertex, maxDistance, ...), read in held units.
#include "MFnDagNode.h"
#include "MVector.h"

class MFnField : public MFnDagNode {
public:
    MFnField() = default;
    explicit MFnField(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kField; }

    double magnitude(MStatus* status = nullptr) const;
    double attenuation(MStatus* status = nullptr) const;
    double maxDistance(MStatus* status = nullptr) const;
    bool useMaxDistance(MStatus* status = nullptr) const;
    bool perVertex(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kField; }
    // The attribute's value, and its three children as a vector.
    double number(const char* attribute, MStatus* status) const;
    MVector vector(const char* attribute, MStatus* status) const;
};

// Declares the constructor and the kind of one field function set.
#define VRQHOST_FIELD_KIND(Class, Kind)                                   \
public:                                                                   \
    Class() = default;                                                    \
    explicit Class(const MObject& node, MStatus* status = nullptr);       \
    MFn::Type type() const override { return MFn::Kind; }                 \
                                                                          \
protected:                                                                \
    MFn::Type requiredKind() const override { return MFn::Kind; }         \
                                                                          \
public:
