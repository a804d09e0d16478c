/*
 * Describes an attribute rather than a node: its names, flags and parent, read from the object
 * held in MFnBase.
 */
#pragma once
#include "MFnBase.h"
#include "MString.h"

class MFnAttribute : public MFnBase {
public:
    MFnAttribute() = default;
    explicit MFnAttribute(const MObject& attribute, MStatus* status = nullptr);
    // The attached attribute's kind (kNumericAttribute, kTypedAttribute, ...).
    MFn::Type type() const override { return object_.isNull() ? MFn::kAttribute : object_.apiType(); }
    // Virtual in MFnBase, so attaching through a base reference also ends up here.
    MStatus setObject(const MObject& object) override;

    MString name(MStatus* status = nullptr) const;
    MString shortName(MStatus* status = nullptr) const;
    bool isDynamic(MStatus* status = nullptr) const;
    bool isArray(MStatus* status = nullptr) const;
    bool isUsedAsColor(MStatus* status = nullptr) const;
    MObject parent(MStatus* status = nullptr) const;

protected:
    // Without this override the base would ask for kDependencyNode, which is a node kind and not
    // an attribute kind.
    MFn::Type requiredKind() const override { return MFn::kAttribute; }
};
