#pragma once
// XPhong: type "phong", id 11, chunk keyword "PHONG". Its one key is the
// specular shininess.
#include "Specular.h"

namespace VRQ {

class XPhong : public XNode<XSpecular, 11> {
public:
    explicit XPhong(XModel* model);
    bool DescribeFields(XFields& f) override;

protected:
    bool DescribeOldChannels(XFields& f) override { return DescribeOldSpecular(f, __FILE__); }
};

} // namespace VRQ
