#pragma once
// XMaterial: type "material", id 7.
#include "ShadingNode.h"

namespace VRQ {

class XInstance;

class XMaterial : public XNode<XShadingNode, 7> {
public:
    explicit XMaterial(XModel* model);
    // Appends every instance of the model that uses this material, in the
    // model's order: once for a single material, once per group that uses it.
    bool ListInstances(XArray<XInstance*>& out) const;
};

} // namespace VRQ
