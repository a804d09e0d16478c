/*
 * Holds one result behind a type tag: callers ask resultType which kind it is, then pass getResult
 * a variable of the matching type.
 */
#pragma once
// What a MEL command or procedure returned.
#include <memory>

#include "MDoubleArray.h"
#include "MIntArray.h"
#include "MString.h"
#include "MStringArray.h"

namespace vrqhost {
namespace mel {
struct Value;
}
}  // namespace vrqhost

class MCommandResult {
public:
    enum Type { kInvalid = 0, kInt, kIntArray, kDouble, kDoubleArray, kString, kStringArray };
    MCommandResult(MStatus* status = nullptr);
    // Copying is written out because the unique_ptr member can't be copied by default.
    MCommandResult(const MCommandResult& o);
    MCommandResult& operator=(const MCommandResult& o);
    // Defined out of line, since Value is incomplete here and unique_ptr needs the full type to
    // delete it.
    ~MCommandResult();

    Type resultType(MStatus* status = nullptr) const;
    MStatus getResult(int& v) const;
    MStatus getResult(double& v) const;
    MStatus getResult(MString& v) const;
    MStatus getResult(MIntArray& v) const;
    MStatus getResult(MDoubleArray& v) const;
    MStatus getResult(MStringArray& v) const;

    // Stand-in internals.
    void vrqSet(const vrqhost::mel::Value& v);

private:
    std::unique_ptr<vrqhost::mel::Value> value_;
};
