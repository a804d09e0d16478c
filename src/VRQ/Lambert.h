#pragma once
// XLambert: type "lambert", id 10, chunk keyword "LAMBERT".
#include "Material.h"

namespace VRQ {

class XLambert : public XNode<XMaterial, 10> {
public:
    explicit XLambert(XModel* model);
};

} // namespace VRQ
