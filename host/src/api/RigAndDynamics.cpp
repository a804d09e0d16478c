// Function sets for IK handles and solvers and for the dynamics fields: each value is
// read from the node's attribute of that name, each link from the connection that makes
// it in the host.
#include "MFnAirField.h"
#include "MFnDragField.h"
#include "MFnGravityField.h"
#include "MFnIkHandle.h"
#include "MFnIkSolver.h"
#include "MFnNewtonField.h"
#include "MFnRadialField.h"
#include "MFnTurbulenceField.h"
#include "MFnUniformField.h"
#include "MFnVolumeAxisField.h"
#include "MFnVortexField.h"
#include "MPlugArray.h"

namespace {

const MStatus kOk(MStatus::kSuccess);

double numberOf(const MFnDependencyNode& fn, const char* attribute, MStatus* status) {
    MStatus found;
    const MPlug plug = fn.findPlug(attribute, &found);
    if (!found) return vrqReport(status, found), 0.0;
    return plug.asDouble(MDGContext::fsNormal, status);
}

// The node feeding the plug of that name, or a failure naming what is missing.
MStatus sourceNode(const MFnDependencyNode& fn, const char* attribute, const char* what, MObject& node) {
    MStatus status;
    const MPlug plug = fn.findPlug(attribute, &status);
    if (!status) return status;
    MPlugArray sources;
    plug.connectedTo(sources, true, false);
    if (sources.length() == 0) return MStatus(MStatus::kFailure, std::string("The handle has no ") + what);
    node = sources[0].node();
    return kOk;
}

MStatus sourcePath(const MFnDependencyNode& fn, const char* attribute, const char* what, MDagPath& path) {
    MObject node;
    MStatus status = sourceNode(fn, attribute, what, node);
    return status ? MDagPath::getAPathTo(node, path) : status;
}

}  // namespace

// ---- MFnIkHandle / MFnIkSolver ----------------------------------------------------------------
MFnIkHandle::MFnIkHandle(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
MStatus MFnIkHandle::getStartJoint(MDagPath& path) const { return sourcePath(*this, "startJoint", "start joint", path); }
MStatus MFnIkHandle::getEffector(MDagPath& path) const { return sourcePath(*this, "endEffector", "end effector", path); }
MObject MFnIkHandle::solver(MStatus* status) const {
    MObject node;
    vrqReport(status, sourceNode(*this, "ikSolver", "solver", node));
    return node;
}
unsigned int MFnIkHandle::priority(MStatus* status) const {
    return static_cast<unsigned>(numberOf(*this, "priority", status));
}
unsigned int MFnIkHandle::stickiness(MStatus* status) const {
    return static_cast<unsigned>(numberOf(*this, "stickiness", status));
}
double MFnIkHandle::weight(MStatus* status) const { return numberOf(*this, "weight", status); }
double MFnIkHandle::poWeight(MStatus* status) const { return numberOf(*this, "poWeight", status); }

MFnIkSolver::MFnIkSolver(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
unsigned int MFnIkSolver::maxIterations(MStatus* status) const {
    return static_cast<unsigned>(numberOf(*this, "maxIterations", status));
}
double MFnIkSolver::tolerance(MStatus* status) const { return numberOf(*this, "tolerance", status); }

// ---- MFnField and its kinds --------------------------------------------------------------------
MFnField::MFnField(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
double MFnField::number(const char* attribute, MStatus* status) const { return numberOf(*this, attribute, status); }
MVector MFnField::vector(const char* attribute, MStatus* status) const {
    MStatus s;
    const MPlug plug = findPlug(attribute, &s);
    double v[3] = {0, 0, 0};
    for (unsigned i = 0; s && i < 3; ++i) v[i] = plug.child(i, &s).asDouble(MDGContext::fsNormal, &s);
    vrqReport(status, s);
    return s ? MVector(v[0], v[1], v[2]) : MVector();
}
double MFnField::magnitude(MStatus* status) const { return number("magnitude", status); }
double MFnField::attenuation(MStatus* status) const { return number("attenuation", status); }
double MFnField::maxDistance(MStatus* status) const { return number("maxDistance", status); }
bool MFnField::useMaxDistance(MStatus* status) const { return number("useMaxDistance", status) != 0.0; }
bool MFnField::perVertex(MStatus* status) const { return number("perVertex", status) != 0.0; }

#define VRQHOST_FIELD_CONSTRUCTOR(Class) \
    Class::Class(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
VRQHOST_FIELD_CONSTRUCTOR(MFnAirField)
VRQHOST_FIELD_CONSTRUCTOR(MFnDragField)
VRQHOST_FIELD_CONSTRUCTOR(MFnGravityField)
VRQHOST_FIELD_CONSTRUCTOR(MFnNewtonField)
VRQHOST_FIELD_CONSTRUCTOR(MFnRadialField)
VRQHOST_FIELD_CONSTRUCTOR(MFnTurbulenceField)
VRQHOST_FIELD_CONSTRUCTOR(MFnUniformField)
VRQHOST_FIELD_CONSTRUCTOR(MFnVortexField)
VRQHOST_FIELD_CONSTRUCTOR(MFnVolumeAxisField)
#undef VRQHOST_FIELD_CONSTRUCTOR

MVector MFnAirField::direction(MStatus* status) const { return vector("direction", status); }
double MFnAirField::speed(MStatus* status) const { return number("speed", status); }
double MFnAirField::inheritVelocity(MStatus* status) const { return number("inheritVelocity", status); }
bool MFnAirField::inheritRotation(MStatus* status) const { return number("inheritRotation", status) != 0.0; }
bool MFnAirField::componentOnly(MStatus* status) const { return number("componentOnly", status) != 0.0; }
double MFnAirField::spread(MStatus* status) const { return number("spread", status); }
bool MFnAirField::enableSpread(MStatus* status) const { return number("enableSpread", status) != 0.0; }

MVector MFnDragField::direction(MStatus* status) const { return vector("direction", status); }
bool MFnDragField::useDirection(MStatus* status) const { return number("useDirection", status) != 0.0; }
MVector MFnGravityField::direction(MStatus* status) const { return vector("direction", status); }
double MFnNewtonField::minDistance(MStatus* status) const { return number("minDistance", status); }
double MFnRadialField::radialType(MStatus* status) const { return number("radialType", status); }
double MFnTurbulenceField::frequency(MStatus* status) const { return number("frequency", status); }
MVector MFnUniformField::direction(MStatus* status) const { return vector("direction", status); }
MVector MFnVortexField::axis(MStatus* status) const { return vector("axis", status); }

MVector MFnVolumeAxisField::direction(MStatus* status) const { return vector("direction", status); }
double MFnVolumeAxisField::directionalSpeed(MStatus* status) const { return number("directionalSpeed", status); }
bool MFnVolumeAxisField::invertAttenuation(MStatus* status) const {
    return number("invertAttenuation", status) != 0.0;
}
double MFnVolumeAxisField::speedAlongAxis(MStatus* status) const { return number("speedAlongAxis", status); }
double MFnVolumeAxisField::speedAroundAxis(MStatus* status) const { return number("speedAroundAxis", status); }
double MFnVolumeAxisField::speedAwayFromAxis(MStatus* status) const { return number("speedAwayFromAxis", status); }
double MFnVolumeAxisField::speedAwayFromCenter(MStatus* status) const {
    return number("speedAwayFromCenter", status);
}
double MFnVolumeAxisField::turbulence(MStatus* status) const { return number("turbulence", status); }
double MFnVolumeAxisField::turbulenceSpeed(MStatus* status) const { return number("turbulenceSpeed", status); }
MVector MFnVolumeAxisField::turbulenceFrequency(MStatus* status) const {
    return vector("turbulenceFrequency", status);
}
MVector MFnVolumeAxisField::turbulenceOffset(MStatus* status) const { return vector("turbulenceOffset", status); }
double MFnVolumeAxisField::detailTurbulence(MStatus* status) const { return number("detailTurbulence", status); }
