/*
 * Defines only the constructor, which passes the model to XNode.
 */
#include "HermiteCurve.h"

namespace VRQ {

XHermiteCurve::XHermiteCurve(XModel* model) : XNode(model) {}

} // namespace VRQ
