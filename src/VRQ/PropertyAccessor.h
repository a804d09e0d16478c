#pragma once
// Reflection of node properties by id and name. Each node class returns one
// static accessor; ids a class does not serve go to its base class's accessor.
#include <cstdint>
#include <string>

#include "Array.h"

namespace VRQ {

class XBase;

class XPropertyAccessor {
public:
    explicit XPropertyAccessor(const XPropertyAccessor* base = nullptr) : m_base(base) {}
    virtual ~XPropertyAccessor() = default;
    virtual std::string GetPropertyName(uint32_t id) const { return m_base ? m_base->GetPropertyName(id) : std::string(); }
    virtual int GetPropertyType(uint32_t id) const { return m_base ? m_base->GetPropertyType(id) : 0; }
    virtual uint32_t GetPropertyId(const char* name) const { return m_base ? m_base->GetPropertyId(name) : 0; }
    virtual bool GetProperty(XBase* node, uint32_t id, XArray<float>& out) const {
        return m_base ? m_base->GetProperty(node, id, out) : false;
    }
    const XPropertyAccessor* Base() const { return m_base; }

private:
    const XPropertyAccessor* m_base;
};

// The accessor of the base node: no properties of its own.
const XPropertyAccessor& BasePropertyAccessor();

} // namespace VRQ
