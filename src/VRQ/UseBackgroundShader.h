#pragma once
// XUseBackgroundShader: type "useBackground", id 16, chunk keyword
// "USE_BACKGROUND". The material part alone.
#include "Material.h"

namespace VRQ {

class XUseBackgroundShader : public XNode<XMaterial, 16> {
public:
    explicit XUseBackgroundShader(XModel* model);

protected:
    bool DescribeOldChannels(XFields& f) override {
        return DescribeOldMaterial(f, OldSurfaceLayout(Colour(), nullptr), __FILE__);
    }
};

} // namespace VRQ
