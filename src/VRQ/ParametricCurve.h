#pragma once
// XParametricCurve: type "parametricCurve", id 31.
#include "ParametricBase.h"

namespace VRQ {

class XParametricCurve : public XNode<XParametricBase, 31> {
public:
    explicit XParametricCurve(XModel* model);
};

} // namespace VRQ
