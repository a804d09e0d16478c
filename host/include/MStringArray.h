/*
 * Gives plug-ins a list of MString values by inheriting MHostArray's constructors, adding nothing.
 */
#pragma once
#include "MHostArray.h"
#include "MString.h"

class MStringArray : public MHostArray<MString> {
public:
    using MHostArray<MString>::MHostArray;
};
