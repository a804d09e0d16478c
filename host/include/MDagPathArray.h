/*
 * A named list of DAG paths, with constructors inherited from MHostArray.
 */
#pragma once
#include "MDagPath.h"
#include "MHostArray.h"

class MDagPathArray : public MHostArray<MDagPath> {
public:
    using MHostArray<MDagPath>::MHostArray;
};
