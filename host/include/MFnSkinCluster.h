#pragma once
#include "MDagPathArray.h"
#include "MFnGeometryFilter.h"

class MFnSkinCluster : public MFnGeometryFilter {
public:
    MFnSkinCluster() = default;
    explicit MFnSkinCluster(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kSkinCluster; }
    // The transforms whose worldMatrix feeds matrix[i], in ascending i, each by the DAG
    // path of the worldMatrix element that feeds it.
    unsigned int influenceObjects(MDagPathArray& paths, MStatus* status = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kSkinCluster; }
};
