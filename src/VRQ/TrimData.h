#pragma once
// The trimming of a parametric surface: regions of boundaries of trim curves.
// It is not a node; a surface owns at most one, copies it deeply and deletes it
// with itself. Records are held by value, so copying the trim data copies every
// region, boundary and curve, and no record is ever shared.
#include <cstdint>

#include "Array.h"
#include "Fields.h"
#include "FileIO.h"
#include "TextStream.h"
#include "Types.h"

namespace VRQ {

enum XTrimBoundaryType : uint32_t {
    kInnerBoundaryClockWise = 0,
    kOuterBoundaryAntiClockWise = 1,
    kBoundarySegmentCurveOnFace = 2,
    kClosedBoundarySegmentClosedCurveOnFace = 3,
};

// The text word of a boundary type (the first word for values outside the table).
const char* TrimBoundaryWord(uint32_t type);

// One trim curve: a 2D curve in the surface's (u, v) space, point i being
// (u[i], v[i]), and the same curve in the surface's local space.
struct XTrimCurve {
    XArray<float> u;
    XArray<float> v;
    XArray<float> knots2d;
    int32_t degree2d = 0;
    XArray<XVector3> cvs3d;
    XArray<float> knots3d;
    int32_t degree3d = 0;
};

struct XTrimBoundary {
    XArray<XTrimCurve> curves;
    uint32_t type = kInnerBoundaryClockWise;
};

struct XTrimRegion {
    XArray<XTrimBoundary> boundaries;
};

class XTrimData {
public:
    XTrimData() = default;
    XTrimData(const XTrimData& other) = default;
    XTrimData& operator=(const XTrimData& other) = default;

    XArray<XTrimRegion>& Regions() { return m_regions; }
    const XArray<XTrimRegion>& Regions() const { return m_regions; }

    // The text block inside a surface chunk. A mismatched key or a bad count
    // logs and leaves the stream failed, so the surface's read fails with it.
    XTextIn& Read(XTextIn& in);
    bool Write(XTextOut& out) const;
    // The binary form in either direction, and its size, from one description.
    bool DoData(XFileIO& io);
    uint32_t GetDataSize();
    bool Describe(XFields& f);

private:
    XArray<XTrimRegion> m_regions;
};

} // namespace VRQ
