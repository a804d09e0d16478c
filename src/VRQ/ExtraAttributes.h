#pragma once
// A node's typed user attributes with their connections.
#include <cstdint>
#include <string>

#include "Array.h"
#include "FileIO.h"
#include "TextStream.h"

namespace VRQ {

class XModel;

class XExtraAttribute {
public:
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

class XExtraAttributes {
public:
    XExtraAttributes() = default;
    // Copies every attribute; connections are never copied.
    XExtraAttributes(const XExtraAttributes& other);
    ~XExtraAttributes();
    XExtraAttributes& operator=(const XExtraAttributes&) = delete;

    uint32_t Count() const { return m_attributes.Size(); }
    XExtraAttribute* Find(const char* name) const;
    uint32_t GetDataSize() const;
    bool DoData(XFileIO& io, XModel* model);
    bool Write(XTextOut& out) const;
    bool Read(XTextIn& in);
    bool HasConnections() const { return false; }
    bool NodeDeath(XModel* model, uint32_t id);

private:
    XArray<XExtraAttribute*> m_attributes;
};

} // namespace VRQ
