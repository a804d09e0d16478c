// Function sets of the dynamics fields: each getter reads the field's attribute of the
// same meaning at the current time, in held units.
#include "AttributeReads.h"

using vrqhost::attributeFlag;
using vrqhost::attributeNumber;
using vrqhost::attributeVector;

#include "MFnField.h"
#include "MFnAirField.h"
#include "MFnDragField.h"
#include "MFnGravityField.h"
#include "MFnNewtonField.h"
#include "MFnRadialField.h"
#include "MFnTurbulenceField.h"
#include "MFnUniformField.h"
#include "MFnVolumeAxisField.h"
#include "MFnVortexField.h"

// Gives typed read access to the attributes of dynamics field nodes, one function set per kind of
// field. A constructor attaches the node with setObject and passes the outcome to the caller's
// status, the only sign of a failed attach, as a constructor returns nothing. Getters then hand
// the function set itself, an attribute name and the status to one of three shared readers, chosen
// by result: attributeNumber for a double, attributeFlag for a bool, attributeVector for three
// components. The getters keep no state of their own and apply no rule between attributes.
MFnField::MFnField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
double MFnField::magnitude(MStatus* status) const { return attributeNumber(*this, "magnitude", status); }
double MFnField::attenuation(MStatus* status) const { return attributeNumber(*this, "attenuation", status); }
double MFnField::maxDistance(MStatus* status) const { return attributeNumber(*this, "maxDistance", status); }
// The flag and maxDistance are read apart: maxDistance gives its number whether or not the limit
// is switched on, so a caller has to test this flag before applying it.
bool MFnField::useMaxDistance(MStatus* status) const { return attributeFlag(*this, "useMaxDistance", status); }
// The attribute is called applyPerVertex, not perVertex, so its name can't be derived from the
// method's.
bool MFnField::perVertex(MStatus* status) const { return attributeFlag(*this, "applyPerVertex", status); }

MFnAirField::MFnAirField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MVector MFnAirField::direction(MStatus* status) const { return attributeVector(*this, "direction", status); }
double MFnAirField::speed(MStatus* status) const { return attributeNumber(*this, "speed", status); }
double MFnAirField::inheritVelocity(MStatus* status) const { return attributeNumber(*this, "inheritVelocity", status); }
bool MFnAirField::inheritRotation(MStatus* status) const { return attributeFlag(*this, "inheritRotation", status); }
bool MFnAirField::componentOnly(MStatus* status) const { return attributeFlag(*this, "componentOnly", status); }
double MFnAirField::spread(MStatus* status) const { return attributeNumber(*this, "spread", status); }
// Nothing here joins the flag to spread(): the spread number comes back even when this reads
// false.
bool MFnAirField::enableSpread(MStatus* status) const { return attributeFlag(*this, "enableSpread", status); }

MFnDragField::MFnDragField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MVector MFnDragField::direction(MStatus* status) const { return attributeVector(*this, "direction", status); }
// direction() returns its vector whatever this flag says, so the caller decides whether the
// direction counts.
bool MFnDragField::useDirection(MStatus* status) const { return attributeFlag(*this, "useDirection", status); }

MFnGravityField::MFnGravityField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MVector MFnGravityField::direction(MStatus* status) const { return attributeVector(*this, "direction", status); }

MFnNewtonField::MFnNewtonField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
double MFnNewtonField::minDistance(MStatus* status) const { return attributeNumber(*this, "minDistance", status); }

MFnRadialField::MFnRadialField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
// The type comes back as a plain double, so a caller that wants to switch on it must convert it to
// an integer first.
double MFnRadialField::radialType(MStatus* status) const { return attributeNumber(*this, "radialType", status); }

MFnTurbulenceField::MFnTurbulenceField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
double MFnTurbulenceField::frequency(MStatus* status) const { return attributeNumber(*this, "frequency", status); }
MVector MFnTurbulenceField::phase(MStatus* status) const { return attributeVector(*this, "phase", status); }

MFnUniformField::MFnUniformField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MVector MFnUniformField::direction(MStatus* status) const { return attributeVector(*this, "direction", status); }

MFnVolumeAxisField::MFnVolumeAxisField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MVector MFnVolumeAxisField::direction(MStatus* status) const { return attributeVector(*this, "direction", status); }
double MFnVolumeAxisField::directionalSpeed(MStatus* status) const { return attributeNumber(*this, "directionalSpeed", status); }
bool MFnVolumeAxisField::invertAttenuation(MStatus* status) const { return attributeFlag(*this, "invertAttenuation", status); }
// This speed and the three after it read attributes whose names leave out the word speed, while
// directionalSpeed and turbulenceSpeed keep it in theirs.
double MFnVolumeAxisField::speedAlongAxis(MStatus* status) const { return attributeNumber(*this, "alongAxis", status); }
double MFnVolumeAxisField::speedAroundAxis(MStatus* status) const { return attributeNumber(*this, "aroundAxis", status); }
double MFnVolumeAxisField::speedAwayFromAxis(MStatus* status) const { return attributeNumber(*this, "awayFromAxis", status); }
double MFnVolumeAxisField::speedAwayFromCenter(MStatus* status) const { return attributeNumber(*this, "awayFromCenter", status); }
// Frequency is a vector here, one number per axis, where the turbulence field's frequency() is a
// single number.
MVector MFnVolumeAxisField::turbulenceFrequency(MStatus* status) const { return attributeVector(*this, "turbulenceFrequency", status); }
MVector MFnVolumeAxisField::turbulenceOffset(MStatus* status) const { return attributeVector(*this, "turbulenceOffset", status); }
double MFnVolumeAxisField::turbulence(MStatus* status) const { return attributeNumber(*this, "turbulence", status); }
double MFnVolumeAxisField::turbulenceSpeed(MStatus* status) const { return attributeNumber(*this, "turbulenceSpeed", status); }
double MFnVolumeAxisField::detailTurbulence(MStatus* status) const { return attributeNumber(*this, "detailTurbulence", status); }

MFnVortexField::MFnVortexField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MVector MFnVortexField::axis(MStatus* status) const { return attributeVector(*this, "axis", status); }
