#pragma once
// XCubeMap: type "cubeMap", id 5, chunk keyword "CUBE_MAP". An environment map
// of six faces. A dynamic one is rendered from its placement: its text body
// carries no faces (binary files still do).
#include "EnvMap.h"

namespace VRQ {

class XCubeMap : public XNode<XEnvMap, 5> {
public:
    // The image slots of the faces, in file order.
    enum Face : uint32_t { kLeft, kRight, kTop, kBottom, kFront, kBack, kFaces };

    explicit XCubeMap(XModel* model);
    bool DescribeFields(XFields& f) override;

    bool GetDynamic() const { return m_dynamic; }
    void SetDynamic(bool dynamic) { m_dynamic = dynamic; }
    // Each face is a 2D texture node; another kind of node is refused.
    XTexPlacement2D* GetLeft() const { return GetTexture2D(kLeft); }
    XTexPlacement2D* GetRight() const { return GetTexture2D(kRight); }
    XTexPlacement2D* GetTop() const { return GetTexture2D(kTop); }
    XTexPlacement2D* GetBottom() const { return GetTexture2D(kBottom); }
    XTexPlacement2D* GetFront() const { return GetTexture2D(kFront); }
    XTexPlacement2D* GetBack() const { return GetTexture2D(kBack); }
    bool SetLeft(XBase* node) { return SetTexture2D(node, kLeft); }
    bool SetRight(XBase* node) { return SetTexture2D(node, kRight); }
    bool SetTop(XBase* node) { return SetTexture2D(node, kTop); }
    bool SetBottom(XBase* node) { return SetTexture2D(node, kBottom); }
    bool SetFront(XBase* node) { return SetTexture2D(node, kFront); }
    bool SetBack(XBase* node) { return SetTexture2D(node, kBack); }

private:
    bool m_dynamic = false;
};

} // namespace VRQ
