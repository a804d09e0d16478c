/*
 * Defines only the constructor, which passes the model to XNode.
 */
#include "HwShader.h"

namespace VRQ {

XHwShader::XHwShader(XModel* model) : XNode(model) {}

} // namespace VRQ
