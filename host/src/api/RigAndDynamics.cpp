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

// Looks the attribute up by name, then lets asDouble fill in the caller's status. A failed lookup
// gives 0.0, the same number a stored zero gives, so only the status tells the two apart.
double numberOf(const MFnDependencyNode& fn, const char* attribute, MStatus* status) {
    MStatus found;
    const MPlug plug = fn.findPlug(attribute, &found);
    // The comma operator reports the lookup's failure first and then yields 0.0 as the result.
    if (!found) return vrqReport(status, found), 0.0;
    return plug.asDouble(MDGContext::fsNormal, status);
}

// The node feeding the plug of that name, or a failure naming what is missing.
MStatus sourceNode(const MFnDependencyNode& fn, const char* attribute, const char* what, MObject& node) {
    MStatus status;
    const MPlug plug = fn.findPlug(attribute, &status);
    if (!status) return status;
    MPlugArray sources;
    // The flags ask for connections where this plug is the destination, so what it feeds itself is
    // left out.
    plug.connectedTo(sources, true, false);
    if (sources.length() == 0) return MStatus(MStatus::kFailure, std::string("The handle has no ") + what);
    // A destination plug has one source, so the first entry is the whole answer. On the failure
    // returns above, node keeps what the caller passed in.
    node = sources[0].node();
    return kOk;
}

// Goes from the plug to its source node, then to a DAG path. For an instanced node that is one of
// several paths. When no source is found, path is not written and sourceNode's failure is
// returned.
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
// On failure the returned object is the default-made null MObject, and the status says whether the
// plug or its connection was missing.
MObject MFnIkHandle::solver(MStatus* status) const {
    MObject node;
    vrqReport(status, sourceNode(*this, "ikSolver", "solver", node));
    return node;
}
unsigned int MFnIkHandle::priority(MStatus* status) const {
    // The number arrives as a double and the cast drops any fraction, so 2.9 becomes 2. A missing
    // attribute gives 0.
    return static_cast<unsigned>(numberOf(*this, "priority", status));
}
unsigned int MFnIkHandle::stickiness(MStatus* status) const {
    return static_cast<unsigned>(numberOf(*this, "stickiness", status));
}
double MFnIkHandle::weight(MStatus* status) const { return numberOf(*this, "weight", status); }
double MFnIkHandle::poWeight(MStatus* status) const { return numberOf(*this, "poWeight", status); }

MFnIkSolver::MFnIkSolver(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
unsigned int MFnIkSolver::maxIterations(MStatus* status) const {
    // Truncates as priority does; a result of 0 may also mean the attribute was not found, so
    // check the status.
    return static_cast<unsigned>(numberOf(*this, "maxIterations", status));
}
double MFnIkSolver::tolerance(MStatus* status) const { return numberOf(*this, "tolerance", status); }

