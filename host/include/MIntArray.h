/*
 * Int version of MHostArray, inheriting its constructors and adding nothing.
 */
#pragma once
#include "MHostArray.h"

class MIntArray : public MHostArray<int> {
public:
    using MHostArray<int>::MHostArray;
};
