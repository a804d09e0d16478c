/*
 * A named list of float vectors, with constructors inherited from MHostArray.
 */
#pragma once
#include "MFloatVector.h"
#include "MHostArray.h"

class MFloatVectorArray : public MHostArray<MFloatVector> {
public:
    using MHostArray<MFloatVector>::MHostArray;
};
