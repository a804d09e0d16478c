#pragma once
#include <cstddef>

namespace VRQ {

class XBase;
class XModel;

struct XBuiltinType {
    int id;
    const char* name;
    const char* keyword; // empty for an abstract type
    XBase* (*create)(XModel* model); // null for an abstract type
};

extern const XBuiltinType kBuiltinTypes[];
extern const size_t kBuiltinTypeCount;

} // namespace VRQ
