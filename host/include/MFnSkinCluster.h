#pragma once
#include "MDagPathArray.h"
#include "MDoubleArray.h"
#include "MFnGeometryFilter.h"

class MFnSkinCluster : public MFnGeometryFilter {
public:
    MFnSkinCluster() = default;
    explicit MFnSkinCluster(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kSkinCluster; }
    // The transforms whose worldMatrix feeds matrix[i], in ascending i, each by the DAG
    // path of the worldMatrix element that feeds it.
    unsigned int influenceObjects(MDagPathArray& paths, MStatus* status = nullptr) const;
    // The weights of a geometry's points (a null component: all of them), point after point,
    // one per influence; influenceCount is the number of influences. weightList[k] holds
    // them for the geometry on outputGeometry[k]; a point past its end weighs 0 everywhere.
    MStatus getWeights(const MDagPath& path, const MObject& component, MDoubleArray& weights,
                       unsigned int& influenceCount) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kSkinCluster; }
};
