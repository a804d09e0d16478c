/*
 * Passes the model to the constraint base and adds nothing else.
 */
#include "ParentConstraint.h"

namespace VRQ {

XParentConstraint::XParentConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
