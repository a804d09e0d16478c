#pragma once
// A file path as handed to a translator.
#include "MString.h"

class MFileObject {
public:
    MFileObject() = default;
    MStatus setRawFullName(const MString& fullName) { raw_ = fullName; return MStatus::kSuccess; }
    MStatus setFullName(const MString& fullName) { return setRawFullName(fullName); }
    MString rawFullName() const { return raw_; }
    MString fullName(MStatus* status = nullptr) const;
    MString resolvedFullName() const { return fullName(); }
    // The last path component and the part before it (with its trailing separator).
    MString name(MStatus* status = nullptr) const;
    MString path(MStatus* status = nullptr) const;
    MString rawPath() const { return path(); }
    bool exists(MStatus* status = nullptr) const;

private:
    MString raw_;
};
