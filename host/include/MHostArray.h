/*
 * Wraps a std::vector behind unsigned indices and status results, so a bad position in insert or
 * remove is reported and leaves the array unchanged.
 */
#pragma once
// Shared shape of the host's value arrays (MStringArray, MIntArray, ...).
#include <vector>
#include "MStatus.h"

template <typename T>
class MHostArray {
public:
    MHostArray() = default;
    MHostArray(unsigned int n, const T& v = T()) : v_(n, v) {}
    explicit MHostArray(const std::vector<T>& v) : v_(v) {}

    unsigned int length() const { return static_cast<unsigned int>(v_.size()); }
    MStatus setLength(unsigned int n) { v_.resize(n); return MStatus::kSuccess; }
    MStatus append(const T& v) { v_.push_back(v); return MStatus::kSuccess; }
    // A position equal to the length is valid and appends.
    MStatus insert(const T& v, unsigned int at) {
        if (at > v_.size()) return MStatus::kInvalidParameter;
        v_.insert(v_.begin() + at, v);
        return MStatus::kSuccess;
    }
    MStatus remove(unsigned int at) {
        if (at >= v_.size()) return MStatus::kInvalidParameter;
        v_.erase(v_.begin() + at);
        return MStatus::kSuccess;
    }
    MStatus clear() { v_.clear(); return MStatus::kSuccess; }
    // Out-of-range reads give a default value instead of undefined behaviour.
    T operator[](unsigned int i) const { return i < v_.size() ? v_[i] : T(); }
    // A non-const array uses this overload even for a plain read, and it grows: a[5] on a length
    // of 2 makes the length 6, with defaults in 2 to 5. Growth can move the storage, which
    // invalidates references taken earlier.
    T& operator[](unsigned int i) {
        if (i >= v_.size()) v_.resize(i + 1);
        return v_[i];
    }
    const std::vector<T>& items() const { return v_; }
    std::vector<T>& items() { return v_; }

private:
    std::vector<T> v_;
};
