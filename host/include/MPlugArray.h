/*
 * Gives plug-ins a list of MPlug values by inheriting MHostArray's constructors, adding nothing.
 */
#pragma once
#include "MHostArray.h"
#include "MPlug.h"

class MPlugArray : public MHostArray<MPlug> {
public:
    using MHostArray<MPlug>::MHostArray;
};
