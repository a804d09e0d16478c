#include "NewNode.h"

#include "Logger.h"

namespace VRQ {

// Definitions are not built yet: reading one is refused with a clear message.
bool XNewNode::Read(XTextIn&) {
    GetLogger()->Log(kLogError, "NEW_NODE definitions are not supported yet");
    return false;
}
bool XNewNode::Write(XTextOut& out) const { return out.Good(); }
uint32_t XNewNode::GetDataSize() const { return 8; }
bool XNewNode::WriteBinaryHeader(XFileIO&) const { return false; }
bool XNewNode::DoData(XFileIO&) {
    GetLogger()->Log(kLogError, "NEW_NODE definitions are not supported yet");
    return false;
}
XBase* XNewNode::CreateNode(XModel*) { return nullptr; }

} // namespace VRQ
