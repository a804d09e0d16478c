/*
 * A named list of colours, with constructors inherited from MHostArray.
 */
#pragma once
#include "MColor.h"
#include "MHostArray.h"

class MColorArray : public MHostArray<MColor> {
public:
    using MHostArray<MColor>::MHostArray;
};
