/*
 * Base of the light function sets: it reads what lights have in common, and derived sets add
 * decay, shadow and kind-specific settings.
 */
#pragma once
#include "MColor.h"
#include "MFnDagNode.h"

// Every light: colour, intensity, shadow colour and what it emits.
class MFnLight : public MFnDagNode {
public:
    MFnLight() = default;
    explicit MFnLight(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kLight; }
    MColor color(MStatus* status = nullptr) const;
    float intensity(MStatus* status = nullptr) const;
    MColor shadowColor(MStatus* status = nullptr) const;
    bool lightAmbient(MStatus* status = nullptr) const;
    bool lightDiffuse(MStatus* status = nullptr) const;
    bool lightSpecular(MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kLight; }
    // Reads a colour by attribute name, for getters such as color and shadowColor. The status has
    // no default, so a caller must hand on its own, null or not.
    MColor colourOf(const char* attribute, MStatus* status) const;
};
