/*
 * Value type whose products, inverse and transpose return new matrices and leave their operands
 * alone.
 */
#pragma once
// 4x4 doubles, row-major; matrices act on row vectors, so A * B applies A first.
class MMatrix {
public:
    MMatrix();
    explicit MMatrix(const double m[4][4]);
    double operator()(unsigned r, unsigned c) const { return (r < 4 && c < 4) ? m_[r][c] : 0.0; }
    // Indices wrap here, where the const form gives 0: on a non-const matrix m(4, 0) is m(0, 0).
    double& operator()(unsigned r, unsigned c) { return m_[r & 3][c & 3]; }
    const double* operator[](unsigned r) const { return m_[r & 3]; }
    MMatrix operator*(const MMatrix& o) const;
    // Applies o after what this matrix already does.
    MMatrix& operator*=(const MMatrix& o) { *this = *this * o; return *this; }
    bool operator==(const MMatrix& o) const;
    bool operator!=(const MMatrix& o) const { return !(*this == o); }
    bool isEquivalent(const MMatrix& o, double tolerance = 1e-10) const;
    MMatrix inverse() const;
    MMatrix transpose() const;
    void get(double out[4][4]) const;
    static const MMatrix identity;

private:
    double m_[4][4];
};
