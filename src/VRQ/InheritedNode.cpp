#include "InheritedNode.h"

#include "Logger.h"

namespace VRQ {

// Definitions are not built yet: reading one is refused with a clear message.
bool XInheritedNode::Read(XTextIn&) {
    GetLogger()->Log(kLogError, "INHERITED_NODE definitions are not supported yet");
    return false;
}
bool XInheritedNode::Write(XTextOut& out) const { return out.Good(); }
uint32_t XInheritedNode::GetDataSize() const { return 8; }
bool XInheritedNode::WriteBinaryHeader(XFileIO&) const { return false; }
bool XInheritedNode::DoData(XFileIO&) {
    GetLogger()->Log(kLogError, "INHERITED_NODE definitions are not supported yet");
    return false;
}
XBase* XInheritedNode::CreateNode(XModel*) { return nullptr; }

} // namespace VRQ
