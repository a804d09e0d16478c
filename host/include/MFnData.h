/*
 * Common base of the function sets that attach to data objects instead of nodes.
 */
#pragma once
// Data types of typed attributes and data objects.
#include "MFnBase.h"

class MFnData : public MFnBase {
public:
    // A different enum from MFn::Type, which it hides by name, so type() must keep its MFn
    // qualifier.
    enum Type {
        kInvalid = 0,
        kString = 4,
        kMatrix = 5,
        kStringArray = 6,
        kDoubleArray = 7,
        kIntArray = 8,
        kPointArray = 9,
        kVectorArray = 10
    };
    MFn::Type type() const override { return MFn::kData; }

protected:
    MFn::Type requiredKind() const override { return MFn::kData; }
};
