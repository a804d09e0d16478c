#include "NurbsSurface.h"

namespace VRQ {

XNurbsSurface::XNurbsSurface(XModel* model) : XNode(model) {}

} // namespace VRQ
