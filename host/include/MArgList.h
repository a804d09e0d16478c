#pragma once
// Arguments of one command call, as the interpreter passed them.
#include <string>
#include <vector>

#include "MString.h"
#include "MTime.h"

class MArgList {
public:
    static const unsigned int kInvalidArgIndex = 0xffffffffu;

    MArgList() = default;
    unsigned int length(MStatus* status = nullptr) const;
    // Conversions fail (with a status) for indices past the end or text that is no number.
    MString asString(unsigned int index, MStatus* status = nullptr) const;
    int asInt(unsigned int index, MStatus* status = nullptr) const;
    double asDouble(unsigned int index, MStatus* status = nullptr) const;
    bool asBool(unsigned int index, MStatus* status = nullptr) const;
    MTime asTime(unsigned int index, MStatus* status = nullptr) const;
    // Index of "-short" or "-long", kInvalidArgIndex when absent.
    unsigned int flagIndex(const char* shortFlag, const char* longFlag = nullptr) const;

    MStatus addArg(const MString& s);
    MStatus addArg(int v);
    MStatus addArg(double v);
    MStatus addArg(bool v) { return addArg(v ? 1 : 0); }

private:
    std::vector<std::string> args_;
};
