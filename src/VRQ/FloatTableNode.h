#pragma once
// Node kinds whose own part is a fixed list of float fields, each a text line of
// its own and a 32-bit float in binary (collision primitives, volume primitives,
// non-linear deformers). A kind states only its table: the keys in file order,
// their values after construction, and the source name its messages carry.
//
//   class XVolumeSphere : public XFloatTableNode<XVolumeSphere, XVolumeObject, 45, 1> {
//       static const char* const kSource;   // "VolumeSphere"
//       static const Field kFields[1];      // {{"radius", 1}}
//   };
#include <cstddef>

#include "Base.h"

namespace VRQ {

struct XFloatField {
    const char* key;
    float initial;
};

template <class Self, class Base, int TypeId, size_t Count>
class XFloatTableNode : public XNode<Base, TypeId> {
public:
    using Field = XFloatField;

    explicit XFloatTableNode(XModel* model) : XNode<Base, TypeId>(model) {
        for (size_t i = 0; i < Count; ++i) m_values[i] = Self::kFields[i].initial;
    }

    // The base's part, then one line (one float) per field of the table.
    bool DescribeFields(XFields& f) override {
        if (!Base::DescribeFields(f)) return false;
        for (size_t i = 0; i < Count; ++i)
            if (!f.Line(XKey(Self::kFields[i].key, Self::kSource, 0), m_values[i])) return false;
        return true;
    }

protected:
    float m_values[Count];
};

} // namespace VRQ
