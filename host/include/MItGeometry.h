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

    bool isDone(MStatus* status = nullptr) const;
    MStatus next();
    MStatus reset();
    int count(MStatus* status = nullptr) const;
    int index(MStatus* status = nullptr) const;
    MPoint position(MSpace::Space space = MSpace::kObject, MStatus* status = nullptr) const;
    MObject component(MStatus* status = nullptr) const { (void)status; return MObject(); }

private:
    void load(const MObject& shape, MStatus* status);
    std::vector<MPoint> points_;
    MMatrix world_;
    size_t pos_ = 0;
};
