/*
 * Gives plug-ins a list of MObject values by inheriting MHostArray's constructors, adding nothing.
 */
#pragma once
#include "MHostArray.h"
#include "MObject.h"

class MObjectArray : public MHostArray<MObject> {
public:
    using MHostArray<MObject>::MHostArray;
};
