#pragma once
// The collision primitives: a collision object plus a few float fields, each a
// text line of its own. A kind states its type id, its keys and their values
// after construction.
#include <cstddef>

#include "CollisionObject.h"

namespace VRQ {

template <class Self, int TypeId, size_t Count>
class XCollisionPrimitive : public XNode<XCollisionObject, TypeId> {
public:
    explicit XCollisionPrimitive(XModel* model) : XNode<XCollisionObject, TypeId>(model) {
        for (size_t i = 0; i < Count; ++i) m_values[i] = Self::kFields[i].initial;
    }

    bool DescribeFields(XFields& f) override {
        if (!XCollisionObject::DescribeFields(f)) return false;
        for (size_t i = 0; i < Count; ++i)
            if (!f.Line(XKey(Self::kFields[i].key, Self::kSource, 0), m_values[i])) return false;
        return true;
    }
    void DoCopy(XBase* source) override {
        if (Self* from = NodeCast<Self>(source))
            for (size_t i = 0; i < Count; ++i) m_values[i] = from->m_values[i];
        XCollisionObject::DoCopy(source);
    }

protected:
    struct Field {
        const char* key;
        float initial;
    };
    float m_values[Count];
};

} // namespace VRQ
