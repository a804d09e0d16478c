#pragma once
// The polygon primitives the host's creation commands build, as mesh data: points, the
// corner count of each polygon, the point of each corner, and one UV set.
#include <vector>

namespace vrqhost {

struct PolyData {
    std::vector<double> points;  // x y z per point
    std::vector<int> counts;     // corners per polygon
    std::vector<int> connects;   // point index per corner
    std::vector<double> uvs;     // u v per UV
    std::vector<int> uvCorners;  // UV index per corner
};

// A box centred on the origin, each side cut into a grid; the sides share their edge points.
PolyData makePolyCube(double width, double height, double depth, int subX, int subY, int subZ);
// A grid in the XZ plane facing +Y.
PolyData makePolyPlane(double width, double height, int subX, int subY);
// A sphere around Y: triangles at the poles, quads between; its UVs repeat the seam column.
PolyData makePolySphere(double radius, int subAxis, int subHeight);
// A cylinder around Y from -height/2 to height/2; each cap one polygon (caps 0) or a fan of
// triangles about a centre point (caps 1).
PolyData makePolyCylinder(double radius, double height, int subAxis, int subHeight, int caps);
// A ring around Y: `radius` to the middle of the tube, `sectionRadius` the tube's own.
PolyData makePolyTorus(double radius, double sectionRadius, int subAxis, int subHeight);
// Turns the points so the primitive's Y axis lies along `axis` (not zero).
void alignToAxis(PolyData& data, double x, double y, double z);

}  // namespace vrqhost
