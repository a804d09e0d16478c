#pragma once
// XShape: the base of everything placed under a bone through an instance
// (type "shape", id 25, abstract).
#include "Base.h"

namespace VRQ {

class XShape : public XNode<XBase, 25> {
public:
    explicit XShape(XModel* model);
    // Ids of the instances that place this shape.
    XArray<uint32_t>& InstanceIds() { return m_instanceIds; }

private:
    XArray<uint32_t> m_instanceIds;
};

} // namespace VRQ
