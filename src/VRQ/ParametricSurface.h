#pragma once
// XParametricSurface: the base of the surface kinds (type "parametricSurface",
// id 36, abstract): a grid of control points, the form along u and v, and
// optional trim data that cuts holes or outlines into the surface.
#include <memory>

#include "ParametricBase.h"
#include "TrimData.h"

namespace VRQ {

class XParametricSurface : public XNode<XParametricBase, 36> {
public:
    explicit XParametricSurface(XModel* model);

    uint8_t GetTypeU() const { return m_grid.typeU; }
    void SetTypeU(uint8_t type) { m_grid.typeU = type; }
    uint8_t GetTypeV() const { return m_grid.typeV; }
    void SetTypeV(uint8_t type) { m_grid.typeV = type; }
    uint16_t GetNumCvsU() const { return m_grid.numCvsU; }
    void SetNumCvsU(uint16_t n) { m_grid.numCvsU = n; }
    uint16_t GetNumCvsV() const { return m_grid.numCvsV; }
    void SetNumCvsV(uint16_t n) { m_grid.numCvsV = n; }
    // Null when the surface is not trimmed.
    XTrimData* GetTrimData() const { return m_trimData.get(); }
    // Takes ownership; null removes the trimming.
    void SetTrimData(XTrimData* trimData) { m_trimData.reset(trimData); }

    bool DescribeFields(XFields& f) override;

protected:
    // The grid and forms travel in the binary body of every surface; in text
    // only the NURBS surface carries them, in its own lines.
    struct Grid {
        uint16_t numCvsU = 0;
        uint16_t numCvsV = 0;
        uint8_t typeU = 0;
        uint8_t typeV = 0;
    } m_grid;

private:
    bool DescribeTrimmed(XFields& f);

    std::unique_ptr<XTrimData> m_trimData;
};

} // namespace VRQ
