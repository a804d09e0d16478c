/*
 * Answers the typed property requests that no class has served. An accessor built on the table
 * template tries its own typed rows and may then call its parent's operation by a qualified call,
 * so a request can climb class by class until it stops in these bodies. They hold no state, which
 * lets one shared object stand for the node classes that declare no property.
 */
#include "PropertyAccessor.h"

namespace VRQ {

namespace {
// The constexpr constructor allows constant initialisation, so static initialisers in other files
// can already use this object.
const XPropertyAccessor kBaseAccessor{};
} // namespace

const XPropertyAccessor& BasePropertyAccessor() { return kBaseAccessor; }

// The node is not looked at, so a null one gets the same false as any other.
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const XArray<XBase*>&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, XBase* const&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const XMatrix&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const int32_t&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const uint32_t&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const XArray<int32_t>&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const XArray<XVector3>&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const XArray<float>&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const std::string&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const XColour&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const float&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const bool&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const XVector3&) const { return false; }
bool XPropertyAccessor::SetProperty(XBase*, int32_t, const XQuaternion&) const { return false; }

// The out argument keeps its earlier value, so test the result before reading it.
bool XPropertyAccessor::GetProperty(XBase*, int32_t, XArray<XBase*>&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, XBase*&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, XMatrix&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, int32_t&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, uint32_t&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, XArray<XVector3>&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, XArray<int32_t>&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, XArray<float>&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, std::string&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, XColour&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, float&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, bool&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, XVector3&) const { return false; }
bool XPropertyAccessor::GetProperty(XBase*, int32_t, XQuaternion&) const { return false; }

// Table accessors override these lookups and end their walks in the base FindRow, so these bodies
// answer for a plain base object.
std::string XPropertyAccessor::GetPropertyName(int32_t) const { return std::string(); }
int32_t XPropertyAccessor::GetPropertyType(int32_t) const { return kPropertyNone; }
// 0 cannot clash with a real id, since numbering starts at the parent's count plus one: 1 directly
// above the base.
int32_t XPropertyAccessor::GetPropertyId(const std::string&) const { return 0; }
int32_t XPropertyAccessor::GetNumProperties() const { return kNumProperties; }
int32_t XPropertyAccessor::GetPropertyFlags(int32_t) const { return kPropertyNoFlags; }
// A row that accepts nodes of any type also reports 0; the property type tells the two apart.
int32_t XPropertyAccessor::GetPropertyNodeType(int32_t) const { return 0; }

} // namespace VRQ
