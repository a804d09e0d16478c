#include "SceneFreeze.h"

#include <MGlobal.h>

namespace VRQ {

namespace {

const char* const kEvaluators[] = {"constraint", "expression", "fluid", "globalstitch",
                                   "particle", "rigidbody", "snapshot"};

void SetEvaluators(int on) {
    MString command;
    for (const char* name : kEvaluators) {
        command += "setState \"";
        command += name;
        command += "\" ";
        command += on;
        command += ";";
    }
    MGlobal::executeCommand(command, false, false);
}

} // namespace

void DisableIkSolvers() {
    MGlobal::executeCommand("ikSystem -e -sol 0;", false, false);
}

void EnableIkSolvers() {
    MGlobal::executeCommand("ikSystem -e -sol 1;", false, false);
}

void DisableEvaluators() {
    SetEvaluators(0);
}

void EnableEvaluators() {
    SetEvaluators(1);
}

void FreeIkChains() {
    // The IK chain writer is not built yet, so no chain records exist.
}

} // namespace VRQ
