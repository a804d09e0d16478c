#pragma once
// A blend shape: its base objects are the shapes on its outputGeometry elements; target i
// is the shape feeding inputTarget[i], weighted by weight[i] (weights are numbered from 0,
// one per existing weight element). The base shows base + sum of weight i * (target i -
// base); a target whose shape is gone keeps the offsets stored in inputTargetOffsets[i].
#include "MFloatArray.h"
#include "MFnGeometryFilter.h"
#include "MObjectArray.h"

class MFnBlendShapeDeformer : public MFnGeometryFilter {
public:
    MFnBlendShapeDeformer() = default;
    explicit MFnBlendShapeDeformer(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kBlendShape; }

    MStatus getBaseObjects(MObjectArray& objects) const;
    // The target shapes of weight index i for a base object (none when its shape is gone);
    // fails for an object that is no base of this deformer.
    MStatus getTargets(const MObject& baseObject, int weightIndex, MObjectArray& targets) const;
    unsigned int numWeights(MStatus* status = nullptr) const;
    float weight(unsigned int index, MStatus* status = nullptr) const;
    // Fails for an index past numWeights and for a weight fed by a connection.
    MStatus setWeight(unsigned int index, float weight);

protected:
    MFn::Type requiredKind() const override { return MFn::kBlendShape; }
};
