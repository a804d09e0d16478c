/*
 * A named list of floats, with constructors inherited from MHostArray.
 */
#pragma once
#include "MHostArray.h"

class MFloatArray : public MHostArray<float> {
public:
    using MHostArray<float>::MHostArray;
};
