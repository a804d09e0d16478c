#pragma once
// XDrag: type "drag", id 106, chunk keyword "DRAG_FIELD".
#include "Field.h"

namespace VRQ {

class XDrag : public XNode<XField, 106> {
public:
    explicit XDrag(XModel* model);
};

} // namespace VRQ
