#include "ExtraAttributes.h"

#include "Logger.h"

namespace VRQ {

XExtraAttributes::XExtraAttributes(const XExtraAttributes& other) {
    for (XExtraAttribute* a : other.m_attributes) m_attributes.PushBack(new XExtraAttribute(*a));
}

XExtraAttributes::~XExtraAttributes() {
    for (XExtraAttribute* a : m_attributes) delete a;
}

XExtraAttribute* XExtraAttributes::Find(const char* name) const {
    for (XExtraAttribute* a : m_attributes)
        if (a->GetName() == name) return a;
    return nullptr;
}

// The attribute value layouts are not built yet: the block holds no attributes,
// and a file that carries some is refused rather than misread.
uint32_t XExtraAttributes::GetDataSize() const { return 4; }

bool XExtraAttributes::DoData(XFileIO& io, XModel*) {
    uint32_t count = 0;
    if (!io.DoData(&count)) return false;
    if (io.IsReading() && count != 0) {
        GetLogger()->Log(kLogError, "extra attribute values are not supported yet");
        return false;
    }
    return true;
}

bool XExtraAttributes::Write(XTextOut& out) const { return out.Good(); }
bool XExtraAttributes::Read(XTextIn& in) { return in.Good(); }
bool XExtraAttributes::NodeDeath(XModel*, uint32_t) { return true; }

} // namespace VRQ
