#pragma once
// An axis-aligned box; an empty box reports 0 0 0 for both corners.
#include "MMatrix.h"
#include "MPoint.h"

class MBoundingBox {
public:
    MBoundingBox() = default;
    MBoundingBox(const MPoint& corner1, const MPoint& corner2);

    void clear() { empty_ = true; min_ = max_ = MPoint(); }
    void expand(const MPoint& point);
    void expand(const MBoundingBox& box);
    // The box around the eight corners moved by the matrix.
    void transformUsing(const MMatrix& matrix);
    bool isEmpty() const { return empty_; }
    MPoint min() const { return min_; }
    MPoint max() const { return max_; }

private:
    bool empty_ = true;
    MPoint min_, max_;
};
