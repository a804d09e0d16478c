#pragma once
// XParametricCurve: the base of the curve kinds (type "parametricCurve", id 31,
// abstract): control points and the curve's form.
#include "ParametricBase.h"

namespace VRQ {

class XParametricCurve : public XNode<XParametricBase, 31> {
public:
    explicit XParametricCurve(XModel* model);

    // The exporter stores the host's form: 0 open, 1 closed, 2 periodic.
    uint32_t GetCurveType() const { return m_curveType; }
    // Ignores values outside the three forms (readers store what the file holds).
    void SetCurveType(uint32_t type) {
        if (type < 3) m_curveType = type;
    }

    bool DescribeFields(XFields& f) override;

private:
    uint32_t m_curveType = 0;
};

} // namespace VRQ
