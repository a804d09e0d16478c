/*
 * Only passes the model to the base node; the class's behaviour is inline.
 */
#include "UseBackgroundShader.h"

namespace VRQ {

XUseBackgroundShader::XUseBackgroundShader(XModel* model) : XNode(model) {}

} // namespace VRQ
