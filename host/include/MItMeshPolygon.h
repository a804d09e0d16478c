#pragma once
// Visits the polygons of a mesh in order; corners are numbered 0 .. count - 1 within a
// polygon. A set name of null means the current UV set (or the first colour set).
#include <memory>

#include "MIntArray.h"
#include "MObject.h"
#include "MString.h"

namespace vrqhost {
struct MeshData;
}

class MItMeshPolygon {
public:
    explicit MItMeshPolygon(const MObject& mesh, MStatus* status = nullptr);

    bool isDone(MStatus* status = nullptr) const;
    MStatus next();
    MStatus reset();
    int count(MStatus* status = nullptr) const;
    int index(MStatus* status = nullptr) const;
    unsigned int polygonVertexCount(MStatus* status = nullptr) const;
    int vertexIndex(int corner, MStatus* status = nullptr) const;
    // The polygon's normal: the normal index is the polygon's index.
    MStatus normalIndex(int corner, int& normalIndex) const;
    // Fails for a corner without a UV (or colour) in that set.
    MStatus getUVIndex(int corner, int& uvIndex, const MString* uvSetName = nullptr) const;
    MStatus getColorIndex(int corner, int& colorIndex, const MString* colorSetName = nullptr) const;
    // The colour index of every corner that has one, in corner order.
    MStatus getColorIndices(MIntArray& colorIndices, const MString* colorSetName = nullptr) const;

private:
    // The corner's position in the mesh's corner list, or -1 (with a failure) when the
    // iterator is done or the corner is outside the polygon.
    int cornerAt(int corner, MStatus& status) const;
    std::shared_ptr<const vrqhost::MeshData> data_;
    size_t pos_ = 0;
};
