#pragma once
// Reflection of node properties. Every node class publishes a fixed list of
// named, typed properties; one constant accessor per class that declares any
// answers the lookups by id and name and reads and writes the values by id.
#include <cstdint>
#include <string>
#include <string_view>

#include "Array.h"
#include "Types.h"

namespace VRQ {

class XBase;

// The kind of a property's value; it also names the pair of typed operations
// that serve the property.
enum PropertyType : int32_t {
    kPropertyNone = 0, // what a lookup answers when no property matches
    kPropertyBool = 1,
    kPropertyFloat = 2,
    kPropertyInt = 3,
    kPropertyUnsigned = 4, // enumerations too
    kPropertyVector3 = 5,
    kPropertyMatrix = 6,
    kPropertyColour = 7,
    kPropertyString = 8,
    kPropertyNode = 9, // one node, by reference
    kPropertyQuaternion = 10,
    kPropertyFloatArray = 11,
    kPropertyVector3Array = 12,
    kPropertyIntArray = 13,
    kPropertyNodeList = 14,
};

// Published for callers; the library itself never tests them.
enum PropertyFlags : int32_t {
    kPropertyNoFlags = 0,
    kPropertyAnimatable = 1, // animation may drive the value
    kPropertyComputed = 2,   // derived by the node itself, read-only
    kPropertyList = 4,
};

// One property of one class. Names are literals: the tables are constant
// data, complete before any code runs and valid until the library unloads.
struct PropertyDescriptor {
    int32_t type;          // a PropertyType
    std::string_view name; // matched exactly, case included
    int32_t id;            // 1 or more
    int32_t flags;         // PropertyFlags bits
    int32_t nodeType;      // for a node reference or list: the type id referred to, 0 any
};

// The base accessor: it knows no property. Each typed operation answers false
// and touches nothing; the name lookup answers "" and the others 0.
class XPropertyAccessor {
public:
    static constexpr int32_t kNumProperties = 0;

    constexpr XPropertyAccessor() = default;
    virtual ~XPropertyAccessor() = default;

    virtual bool SetProperty(XBase* node, int32_t id, const XArray<XBase*>& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, XBase* const& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const XMatrix& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const int32_t& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const uint32_t& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const XArray<int32_t>& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const XArray<XVector3>& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const XArray<float>& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const std::string& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const XColour& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const float& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const bool& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const XVector3& value) const;
    virtual bool SetProperty(XBase* node, int32_t id, const XQuaternion& value) const;

    // The getters swap the two array types against the setters' order.
    virtual bool GetProperty(XBase* node, int32_t id, XArray<XBase*>& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, XBase*& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, XMatrix& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, int32_t& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, uint32_t& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, XArray<XVector3>& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, XArray<int32_t>& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, XArray<float>& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, std::string& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, XColour& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, float& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, bool& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, XVector3& out) const;
    virtual bool GetProperty(XBase* node, int32_t id, XQuaternion& out) const;

    virtual std::string GetPropertyName(int32_t id) const;
    virtual int32_t GetPropertyType(int32_t id) const;
    virtual int32_t GetPropertyId(const std::string& name) const;
    virtual int32_t GetNumProperties() const;
    virtual int32_t GetPropertyFlags(int32_t id) const;
    virtual int32_t GetPropertyNodeType(int32_t id) const;

protected:
    // The ends of every lookup walk: no row here.
    static const PropertyDescriptor* FindRow(int32_t) { return nullptr; }
    static const PropertyDescriptor* FindRow(std::string_view) { return nullptr; }
};

// The accessor of the nodes whose classes declare no property.
const XPropertyAccessor& BasePropertyAccessor();

// The accessor of the node class of a type id when that class declares
// properties of its own (possibly none); null for the other type ids.
const XPropertyAccessor* OwnPropertyAccessor(int typeId);

} // namespace VRQ
