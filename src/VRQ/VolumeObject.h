#pragma once
// XVolumeObject: type "volumeObject", id 44, abstract: a simple volume shape
// placed like any shape; the bone gives it position, orientation and scale, the
// kinds hold only their sizes. It adds no fields of its own.
#include "Shape.h"

namespace VRQ {

class XVolumeObject : public XNode<XShape, 44> {
public:
    explicit XVolumeObject(XModel* model);
};

} // namespace VRQ
