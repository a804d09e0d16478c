/*
 * Gives plug-ins a list of MPoint values by inheriting MHostArray's constructors, adding nothing.
 */
#pragma once
#include "MHostArray.h"
#include "MPoint.h"

class MPointArray : public MHostArray<MPoint> {
public:
    using MHostArray<MPoint>::MHostArray;
};
