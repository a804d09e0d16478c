/*
 * Extends the non-extended light set with the values particular to a spot light: its cone, its
 * barn doors and its decay regions. The last two have an on/off query beside the readers that take
 * an enum value.
 */
#pragma once
#include "MFnNonExtendedLight.h"

class MFnSpotLight : public MFnNonExtendedLight {
public:
    enum MBarnDoor { kLeft, kRight, kTop, kBottom };
    /* A full read of the regions takes six calls, a start and an end for each of these three. */
    enum MDecayRegion { kFirst, kSecond, kThird };
    MFnSpotLight() = default;
    explicit MFnSpotLight(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kSpotLight; }
    double coneAngle(MStatus* status = nullptr) const;
    double penumbraAngle(MStatus* status = nullptr) const;
    double dropOff(MStatus* status = nullptr) const;
    bool barnDoors(MStatus* status = nullptr) const;
    double barnDoorAngle(MBarnDoor door, MStatus* status = nullptr) const;
    bool useDecayRegions(MStatus* status = nullptr) const;
    float startDistance(MDecayRegion region, MStatus* status = nullptr) const;
    float endDistance(MDecayRegion region, MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kSpotLight; }
};
