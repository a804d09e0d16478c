#pragma once
// Switching the host's IK solvers and evaluators off and on around the geometry passes.
namespace VRQ {

void DisableIkSolvers();
void EnableIkSolvers();
void DisableEvaluators();
void EnableEvaluators();

// IK chain records gathered by the IK chain writer.
void FreeIkChains();

} // namespace VRQ
