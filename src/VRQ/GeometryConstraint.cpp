/*
 * Defines only the constructor, which passes the model to XNode.
 */
#include "GeometryConstraint.h"

namespace VRQ {

XGeometryConstraint::XGeometryConstraint(XModel* model) : XNode(model) {}

} // namespace VRQ
