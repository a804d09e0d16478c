#pragma once
// What a constraint chunk lists: the node the constraint drives and its weighted targets.
#include <MDagPathArray.h>
#include <MFloatArray.h>
#include <MObject.h>
#include <MStringArray.h>

namespace VRQ {

// Fills three lists kept in step, one entry per target up to the first target whose
// matrix or geometry input is unconnected: the weight, the path of the node feeding that
// input, and the alias "<that node's name>W<element position>". False (after showing the
// host's error) when a host call fails.
bool ReadConstraintTargets(const MObject& constraint, MFloatArray& weights, MDagPathArray& paths,
                           MStringArray& aliases);

// The node feeding the constraint's constraintParentInverseMatrix; false when nothing
// does (or after showing the host's error).
bool FindConstrainedTransform(const MObject& constraint, MObject& constrained);

} // namespace VRQ
