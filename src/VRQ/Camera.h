#pragma once
// XCamera: type "camera", id 43, chunk keyword "CAMERA".
#include "Shape.h"

namespace VRQ {

class XCamera : public XNode<XShape, 43> {
public:
    explicit XCamera(XModel* model);
};

} // namespace VRQ
