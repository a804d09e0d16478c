#pragma once
// XBaseLattice: type "baseLattice", id 48, chunk keyword "BASE_LATTICE": the
// undeformed reference box of a free-form deformation.
#include "Shape.h"

namespace VRQ {

class XBaseLattice : public XNode<XShape, 48> {
public:
    explicit XBaseLattice(XModel* model);

    float GetXSize() const { return m_sizes.x; }
    void SetXSize(float size) { m_sizes.x = size; }
    float GetYSize() const { return m_sizes.y; }
    void SetYSize(float size) { m_sizes.y = size; }
    float GetZSize() const { return m_sizes.z; }
    void SetZSize(float size) { m_sizes.z = size; }

    bool DescribeFields(XFields& f) override;

private:
    struct Sizes {
        float x = 1;
        float y = 1;
        float z = 1;
    } m_sizes;
};

} // namespace VRQ
