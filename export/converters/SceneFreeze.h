#pragma once
// Switching the host's IK solvers and evaluators off and on around the geometry passes,
// and the IK pass that runs after them.
#include <memory>
#include <vector>

#include <MDagPath.h>
#include <MObject.h>

namespace VRQ {

void DisableIkSolvers();
void EnableIkSolvers();
void DisableEvaluators();
void EnableEvaluators();

// What the IK pass reads from one IK handle. A reading that stops early leaves the
// fields it did not reach as they start: 0, an empty chain, a null handle.
struct IkChainRecord {
    MObject handle;
    // Data ids of the chain's transforms, start joint first, end joint last.
    std::vector<int> chain;
    // Data id of the pole vector constraint's target transform.
    int poleConstraint = 0;
    float poleVector[3] = {0.0f, 0.0f, 0.0f};
    int priority = 0;
    int maxIterations = 0;
    float weight = 0.0f;
    float poweight = 0.0f;
    float tolerance = 0.0f;
    int stickiness = 0;
};

// The records of the last IK pass, in the order the handles were met.
extern std::vector<std::unique_ptr<IkChainRecord>> IkChains;

// Fills the record from the handle; false (after showing the host's error) when a host
// call fails, the record keeping what was read.
bool ReadIkChain(IkChainRecord& record, const MObject& handle);
// The joint whose translation drives the effector ends the chain; without one the
// effector does. False after a host error.
bool FindEndJoint(const MDagPath& effector, MDagPath& end);
// Depth first from start: the data ids of the transforms from start down to end, in the
// first child order that reaches it; false (and the chain untouched) when end is not
// below start.
bool FindChainJoints(std::vector<int>& chain, const MDagPath& start, const MDagPath& end);
// Deletes every record of IkChains.
void FreeIkChains();

} // namespace VRQ
