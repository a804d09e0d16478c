#pragma once
// One reading of a mesh node's polygons, UV sets and colour sets, checked once so that
// the function set and the polygon iterator answer per corner without re-reading plugs.
#include <memory>
#include <string>
#include <vector>

#include "../core/Core.h"

namespace vrqhost {

struct V3d {
    double x = 0, y = 0, z = 0;
};

// A UV set or a colour set: its values (2 or 4 numbers each) and the value index of
// every corner, -1 where the corner has none.
struct CornerSet {
    std::string name;
    std::vector<double> values;
    std::vector<int> corners;
};

struct MeshData {
    std::vector<int> counts;    // corners per polygon
    std::vector<int> offsets;   // first corner of each polygon
    std::vector<int> connects;  // point index of each corner
    std::vector<V3d> points;
    std::vector<V3d> faceNormals;  // one per polygon, unit length or zero
    std::vector<CornerSet> uvSets, colourSets;
    int currentUvSet = -1;  // position in uvSets, -1 with no sets

    // The set of that name, or the current UV set for a null name; null when none.
    const CornerSet* uvSet(const std::string* name) const;
    const CornerSet* colourSet(const std::string* name) const;
    // The local corner of point `vertex` in polygon `face`, -1 when it has none.
    int localCorner(int face, int vertex) const;
};

// The mesh as the scene holds it now, resolved once while the scene's data stands; null, with the reason in `problem`, when its
// polygons do not describe a mesh (a corner count below 3, a corner list of another
// length, a point index outside the points, a set whose corner list does not match).
std::shared_ptr<const MeshData> readMesh(Node& mesh, std::string& problem);

}  // namespace vrqhost
