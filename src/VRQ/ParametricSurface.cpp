/*
 * Moves a surface's control grid and optional trim data through text or binary. A trimmed flag
 * comes first and decides whether trim data follows; on reading it also replaces or drops
 * m_trimData before the contents are read into it.
 */
#include "ParametricSurface.h"

namespace VRQ {

XParametricSurface::XParametricSurface(XModel* model) : XNode(model) {}

bool XParametricSurface::DescribeTrimmed(XFields& f) {
    switch (f.GetForm()) {
    case XFields::kTextWrite:
        if (!f.Line("is_trimmed", static_cast<int32_t>(m_trimData ? 1 : 0))) return false;
        return !m_trimData || m_trimData->Write(*f.TextOut());
    case XFields::kTextRead: {
        int32_t trimmed = 0;
        if (!f.Line("is_trimmed", trimmed)) return false;
        // In text just the value 1 means trimmed, so 2 leaves the surface untrimmed; the binary
        // form takes a byte other than 0 as trimmed.
        m_trimData.reset(trimmed == 1 ? new XTrimData : nullptr);
        return !m_trimData || m_trimData->Read(*f.TextIn()).Good();
    }
    case XFields::kBinaryRead: {
        uint8_t trimmed = 0;
        if (!f.Value(trimmed)) return false;
        m_trimData.reset(trimmed ? new XTrimData : nullptr);
        return !m_trimData || m_trimData->Describe(f);
    }
    default: {
        uint8_t trimmed = m_trimData ? 1 : 0;
        return f.Value(trimmed) && (!m_trimData || m_trimData->Describe(f));
    }
    }
}

bool XParametricSurface::DescribeFields(XFields& f) {
    if (!XParametricBase::DescribeFields(f)) return false;
    if (f.IsBinary() && !(f.Value(m_grid.numCvsU) && f.Value(m_grid.numCvsV) && f.Value(m_grid.typeU) &&
                          f.Value(m_grid.typeV)))
        return false;
    return DescribeTrimmed(f);
}

} // namespace VRQ
