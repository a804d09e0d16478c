#pragma once
// Visits the points of a geometry shape as the scene shows them (deformers applied).
#include <vector>

#include "MDagPath.h"
#include "MObject.h"
#include "MPoint.h"

namespace MSpace {
enum Space { kInvalid = 0, kTransform = 1, kPreTransform = 2, kPostTransform = 3, kWorld = 4, kObject = kPreTransform };
}

class MItGeometry {
public:
    explicit MItGeometry(const MObject& shape, MStatus* status = nullptr);
    explicit MItGeometry(const MDagPath& path, MStatus* status = nullptr);
    // Only the points a component lists, in its order (numbers the geometry does not have
    // are passed over); a null component means every point.
    MItGeometry(const MDagPath& path, const MObject& component, MStatus* status = nullptr);

    bool isDone(MStatus* status = nullptr) const;
    MStatus next();
    MStatus reset();
    int count(MStatus* status = nullptr) const;
    // The current point's number: its controlPoints index, so it skips the numbers of
    // points the shape does not have.
    int index(MStatus* status = nullptr) const;
    MPoint position(MSpace::Space space = MSpace::kObject, MStatus* status = nullptr) const;
    // The current point as a component of its own (fails when the iterator is done).
    MObject component(MStatus* status = nullptr) const;

private:
    void load(const MObject& shape, MStatus* status);
    std::vector<MPoint> points_;
    std::vector<unsigned> numbers_;  // each point's number
    MMatrix world_;
    size_t pos_ = 0;
};
