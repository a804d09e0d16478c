#include "Matrix.h"

#include <cmath>

namespace VRQ {

namespace {
float Determinant3(const float k[9]) {
    return k[0] * (k[4] * k[8] - k[5] * k[7]) - k[1] * (k[3] * k[8] - k[5] * k[6]) +
           k[2] * (k[3] * k[7] - k[4] * k[6]);
}
constexpr float kSingularThreshold = 0.0005f;
} // namespace

XTextIn& ReadMatrix(XTextIn& in, XMatrix& m) {
    float* f = m.Data();
    for (int i = 0; i < 16; ++i) {
        float v;
        if (!in.Read(v)) break;
        f[i] = v;
    }
    return in;
}

void MatrixMinor(const XMatrix& m, int r, int c, float minor[9]) {
    int n = 0;
    for (int row = 0; row < 4; ++row) {
        if (row == r) continue;
        for (int col = 0; col < 4; ++col) {
            if (col == c) continue;
            minor[n++] = m.m[row][col];
        }
    }
}

float MatrixDeterminant(const XMatrix& m) {
    float det = 0;
    float minor[9];
    for (int c = 0; c < 4; ++c) {
        MatrixMinor(m, 0, c, minor);
        float s = (c % 2 == 0) ? 1.0f : -1.0f;
        det += m.m[0][c] * Determinant3(minor) * s;
    }
    return det;
}

void InvertMatrix(XMatrix& result, const XMatrix& m) {
    float d = MatrixDeterminant(m);
    if (std::fabs(d) < kSingularThreshold) return;
    float minor[9];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            MatrixMinor(m, r, c, minor);
            float s = ((r + c) % 2) ? -1.0f : 1.0f;
            result.m[c][r] = s * Determinant3(minor) / d;
        }
}

XMatrix MultiplyMatrix(const XMatrix& a, const XMatrix& b) {
    XMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    return out;
}

} // namespace VRQ
