/*
 * A named list of doubles, with constructors inherited from MHostArray.
 */
#pragma once
#include "MHostArray.h"

class MDoubleArray : public MHostArray<double> {
public:
    using MHostArray<double>::MHostArray;
};
