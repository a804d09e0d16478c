#pragma once
// What `joint` takes besides a name and a position: the orientation (-o), the radius
// (-rad), and in edit mode (-e) a new position and orienting the joint at its child
// (-oj with -sao, -ch for the joints below too).
#include "../core/Core.h"
#include "CommandArgs.h"

namespace vrqhost {
namespace mel {

void addJointFlags(MSyntax& s);
// Refuses what no joint could take, before anything is made.
MStatus checkJointFlags(const Parsed& p);
// -o, -rad and -oj on a joint just made or named.
MStatus applyJointFlags(const Parsed& p, Node& joint);
// joint -e: -p (world), then the flags above.
MStatus editJoint(const Parsed& p, Node& joint);

}  // namespace mel
}  // namespace vrqhost
