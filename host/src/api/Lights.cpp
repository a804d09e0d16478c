// The light function sets and ramp attributes: every value is the plug of the same
// meaning on the attached light (see the light attributes in src/core/Kinds.cpp).
#include <string>

#include "MFnAmbientLight.h"
#include "MFnAreaLight.h"
#include "MFnDirectionalLight.h"
#include "MFnPointLight.h"
#include "MFnSpotLight.h"
#include "MFnVolumeLight.h"
#include "MRampAttribute.h"

namespace {
const MStatus kOk(MStatus::kSuccess);
MStatus fail(const char* text) { return MStatus(MStatus::kFailure, text); }
}  // namespace

// ---- MFnLight and its kinds -----------------------------------------------------------------------
MFnLight::MFnLight(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnAmbientLight::MFnAmbientLight(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnNonAmbientLight::MFnNonAmbientLight(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnNonExtendedLight::MFnNonExtendedLight(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnAreaLight::MFnAreaLight(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnPointLight::MFnPointLight(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnDirectionalLight::MFnDirectionalLight(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnSpotLight::MFnSpotLight(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MFnVolumeLight::MFnVolumeLight(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }

// Reads a colour as the first three children of a compound plug, taken as red, green and blue. The
// status is the one findPlug gives; a null plug returns a default colour before its children are
// touched.
MColor MFnLight::colourOf(const char* attribute, MStatus* status) const {
    MPlug plug = findPlug(attribute, status);
    if (plug.isNull()) return MColor();
    return MColor(plug.child(0).asFloat(), plug.child(1).asFloat(), plug.child(2).asFloat());
}
MColor MFnLight::color(MStatus* status) const { return colourOf("color", status); }
// As in the other one-line getters here, the status comes from findPlug alone; the value read that
// follows passes no status of its own.
float MFnLight::intensity(MStatus* status) const { return findPlug("intensity", status).asFloat(); }
MColor MFnLight::shadowColor(MStatus* status) const { return colourOf("shadowColor", status); }
bool MFnLight::lightAmbient(MStatus* status) const { return findPlug("emitAmbient", status).asBool(); }
bool MFnLight::lightDiffuse(MStatus* status) const { return findPlug("emitDiffuse", status).asBool(); }
bool MFnLight::lightSpecular(MStatus* status) const { return findPlug("emitSpecular", status).asBool(); }

float MFnAmbientLight::ambientShade(MStatus* status) const { return findPlug("ambientShade", status).asFloat(); }
bool MFnAmbientLight::castSoftShadows(MStatus* status) const { return findPlug("castSoftShadows", status).asBool(); }
float MFnAmbientLight::shadowRadius(MStatus* status) const { return findPlug("shadowRadius", status).asFloat(); }

// The plug is read as an int and narrowed, so only values that fit a short come through unchanged.
short MFnNonAmbientLight::decayRate(MStatus* status) const {
    return static_cast<short>(findPlug("decayRate", status).asInt());
}

bool MFnNonExtendedLight::useDepthMapShadows(MStatus* status) const {
    return findPlug("useDepthMapShadows", status).asBool();
}
bool MFnNonExtendedLight::castSoftShadows(MStatus* status) const { return findPlug("castSoftShadows", status).asBool(); }
// Reads lightRadius, while the ambient light's getter of the same name reads shadowRadius, so the
// two cannot share one implementation.
float MFnNonExtendedLight::shadowRadius(MStatus* status) const { return findPlug("lightRadius", status).asFloat(); }
short MFnNonExtendedLight::depthMapFilterSize(MStatus* status) const {
    return static_cast<short>(findPlug("dmapFilterSize", status).asInt());
}
// Narrowed to a short like the filter size: with a 16-bit short, 32767 is the largest resolution
// that can be returned unchanged.
short MFnNonExtendedLight::depthMapResolution(MStatus* status) const {
    return static_cast<short>(findPlug("dmapResolution", status).asInt());
}
float MFnNonExtendedLight::depthMapBias(MStatus* status) const { return findPlug("dmapBias", status).asFloat(); }

// The attribute behind this getter is lightAngle, not one named after the method.
float MFnDirectionalLight::shadowAngle(MStatus* status) const { return findPlug("lightAngle", status).asFloat(); }

double MFnSpotLight::coneAngle(MStatus* status) const { return findPlug("coneAngle", status).asDouble(); }
double MFnSpotLight::penumbraAngle(MStatus* status) const { return findPlug("penumbraAngle", status).asDouble(); }
double MFnSpotLight::dropOff(MStatus* status) const { return findPlug("dropOff", status).asDouble(); }
bool MFnSpotLight::barnDoors(MStatus* status) const { return findPlug("barnDoors", status).asBool(); }
// The door's enum value is the index into kSides, so the table has to stay in the enum's order
// from kLeft to kBottom, and a new door needs an entry here as well as a wider range check.
double MFnSpotLight::barnDoorAngle(MBarnDoor door, MStatus* status) const {
    static const char* const kSides[] = {"leftBarnDoor", "rightBarnDoor", "topBarnDoor", "bottomBarnDoor"};
    // The comma expression reports the failure first and then yields 0.0. Without this test a
    // value cast from an integer could index past the table.
    if (door < kLeft || door > kBottom) return vrqReport(status, fail("No such barn door")), 0.0;
    return findPlug(kSides[door], status).asDouble();
}
bool MFnSpotLight::useDecayRegions(MStatus* status) const { return findPlug("useDecayRegions", status).asBool(); }
namespace {
// Regions count from zero while the attribute names count from one: stem startDistance with region
// 2 gives startDistance3.
std::string regionAttribute(const char* stem, int region) { return stem + std::to_string(region + 1); }
}  // namespace
float MFnSpotLight::startDistance(MDecayRegion region, MStatus* status) const {
    // Refused here, so that an out-of-range region never becomes the name of an attribute to look
    // up.
    if (region < kFirst || region > kThird) return vrqReport(status, fail("No such decay region")), 0.0f;
    // The temporary string lives until the end of the full expression, so the pointer from c_str
    // stays valid for the whole findPlug call.
    return findPlug(regionAttribute("startDistance", region).c_str(), status).asFloat();
}
float MFnSpotLight::endDistance(MDecayRegion region, MStatus* status) const {
    if (region < kFirst || region > kThird) return vrqReport(status, fail("No such decay region")), 0.0f;
    return findPlug(regionAttribute("endDistance", region).c_str(), status).asFloat();
}

float MFnVolumeLight::arc(MStatus* status) const { return findPlug("arc", status).asFloat(); }
float MFnVolumeLight::coneEndRadius(MStatus* status) const { return findPlug("coneEndRadius", status).asFloat(); }
// The status has two possible sources. With a null plug it keeps findPlug's result and an
// unattached ramp is returned; otherwise the MRampAttribute constructor overwrites it with its own
// verdict on the plug's shape.
MRampAttribute MFnVolumeLight::colorRamp(MStatus* status) const {
    MPlug plug = findPlug("colorRamp", status);
    return plug.isNull() ? MRampAttribute() : MRampAttribute(plug, status);
}
// Follows the same path as colorRamp. Whether the entries hold colours or numbers is not decided
// here but read from the plug by the ramp itself.
MRampAttribute MFnVolumeLight::penumbraRamp(MStatus* status) const {
    MPlug plug = findPlug("penumbraRamp", status);
    return plug.isNull() ? MRampAttribute() : MRampAttribute(plug, status);
}

// ---- MRampAttribute ---------------------------------------------------------------------------------
// A ramp plug is an array of compounds of position, value and interpolation; the value
// child is a colour compound for a colour ramp and a number for a curve ramp.
MRampAttribute::MRampAttribute(const MPlug& plug, MStatus* status) {
    // The tests run from left to right, so the element is asked for only once the plug is known to
    // be a non-null array. Exactly three children are required because the methods below address
    // them by position: 0, 1 and 2.
    const bool shaped = !plug.isNull() && plug.isArray() && plug.elementByLogicalIndex(0).numChildren() == 3;
    // A plug of another shape is not kept, so plug_ stays as default-constructed and the later
    // calls answer that no ramp is attached.
    if (shaped) plug_ = plug;
    vrqReport(status, shaped ? kOk : fail("Plug is no ramp"));
}
bool MRampAttribute::isColorRamp(MStatus* status) const {
    if (plug_.isNull()) return vrqReport(status, fail("No ramp attached")), false;
    vrqReport(status, kOk);
    return valueIsColour();
}
// The exact opposite of isColorRamp for an attached ramp. Without one both return false, and only
// the status tells that apart from a real answer.
bool MRampAttribute::isCurveRamp(MStatus* status) const {
    if (plug_.isNull()) return vrqReport(status, fail("No ramp attached")), false;
    vrqReport(status, kOk);
    return !valueIsColour();
}
unsigned int MRampAttribute::getNumEntries(MStatus* status) const {
    if (plug_.isNull()) return vrqReport(status, fail("No ramp attached")), 0u;
    vrqReport(status, kOk);
    return plug_.numElements();
}
// Element 0 stands for the whole ramp, since the elements of an array attribute share one
// definition. It does not test plug_, so callers must do that first, as the three in this file do.
bool MRampAttribute::valueIsColour() const { return plug_.elementByLogicalIndex(0).child(1).isCompound(); }
// The null test has to come first because valueIsColour reads through plug_.
MStatus MRampAttribute::check(bool wantColour) const {
    if (plug_.isNull()) return fail("No ramp attached");
    if (valueIsColour() != wantColour) return fail("Ramp holds other values");
    return kOk;
}
// Fills four parallel arrays, one slot per entry. They are cleared before the check, so a failure
// leaves them empty rather than holding a former result.
void MRampAttribute::getEntries(MIntArray& indexes, MFloatArray& positions, MColorArray& colors, MIntArray& interps,
                                MStatus* status) const {
    indexes.clear(), positions.clear(), colors.clear(), interps.clear();
    if (!vrqReport(status, check(true))) return;
    // Physical indexes run without gaps while logical ones may be sparse. With entries at logical
    // 0 and 5, i takes 0 and 1, and indexes receives 0 and 5.
    for (unsigned i = 0; i < plug_.numElements(); ++i) {
        MPlug entry = plug_.elementByPhysicalIndex(i);
        MPlug value = entry.child(1);
        indexes.append(static_cast<int>(entry.logicalIndex()));
        positions.append(entry.child(0).asFloat());
        colors.append(MColor(value.child(0).asFloat(), value.child(1).asFloat(), value.child(2).asFloat()));
        interps.append(entry.child(2).asInt());
    }
}
// The type of the third array picks this overload, and check(false) then refuses a colour ramp,
// whose value child is a compound that cannot be read as one float.
void MRampAttribute::getEntries(MIntArray& indexes, MFloatArray& positions, MFloatArray& values, MIntArray& interps,
                                MStatus* status) const {
    indexes.clear(), positions.clear(), values.clear(), interps.clear();
    if (!vrqReport(status, check(false))) return;
    for (unsigned i = 0; i < plug_.numElements(); ++i) {
        MPlug entry = plug_.elementByPhysicalIndex(i);
        indexes.append(static_cast<int>(entry.logicalIndex()));
        positions.append(entry.child(0).asFloat());
        values.append(entry.child(1).asFloat());
        interps.append(entry.child(2).asInt());
    }
}
