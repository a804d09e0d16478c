/*
 * Matrix arithmetic for row vectors: the translation sits in row 3, and in a product the left
 * factor applies first. Inverses are built from cofactors, each the determinant of a 3x3 minor,
 * divided by the full determinant. InvertMatrix works in floats with a fixed threshold,
 * InvertTransformMatrix in doubles with a test that follows the matrix's scale.
 */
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

// Stops at the first value that fails to read; the entries from there on keep their old contents.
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
            // The swapped indices transpose the cofactors, as an inverse needs.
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

// Forms b * a, the reverse of the two-argument overload, so b applies first. The out matrix must
// be neither input.
void MultiplyMatrix(XMatrix& out, const XMatrix& a, const XMatrix& b) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += b.m[i][k] * a.m[k][j];
            out.m[i][j] = sum;
        }
}

// Takes the fourth column as 0, 0, 0, 1 and never writes it, so out keeps its own.
void MultiplyAffineMatrix(XMatrix& out, const XMatrix& a, const XMatrix& b) {
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) out.m[i][j] = b.m[i][0] * a.m[0][j] + b.m[i][1] * a.m[1][j] + b.m[i][2] * a.m[2][j];
        out.m[3][j] = b.m[3][0] * a.m[0][j] + b.m[3][1] * a.m[1][j] + b.m[3][2] * a.m[2][j] + a.m[3][j];
    }
}

// Expects a unit quaternion; nothing is normalised. With z and w both 0.7071, m[0][1] becomes 1
// and m[1][0] becomes -1, turning x into y.
void QuaternionToMatrix(const XQuaternion& q, XMatrix& out) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    out = XMatrix();
    out.m[0][0] = 1 - 2 * (y * y + z * z);
    out.m[0][1] = 2 * (x * y + w * z);
    out.m[0][2] = 2 * (x * z - w * y);
    out.m[1][0] = 2 * (x * y - w * z);
    out.m[1][1] = 1 - 2 * (x * x + z * z);
    out.m[1][2] = 2 * (y * z + w * x);
    out.m[2][0] = 2 * (x * z + w * y);
    out.m[2][1] = 2 * (y * z - w * x);
    out.m[2][2] = 1 - 2 * (x * x + y * y);
}

namespace {
// m becomes f * m (f applied first).
void PreMultiply(XMatrix& m, const XMatrix& f) {
    // The product reads its inputs while writing, hence the copy.
    XMatrix copy = m;
    MultiplyAffineMatrix(m, copy, f);
}
} // namespace

void PreScaleMatrix(XMatrix& m, const XVector3& s) {
    XMatrix scale;
    scale.m[0][0] = s.x;
    scale.m[1][1] = s.y;
    scale.m[2][2] = s.z;
    PreMultiply(m, scale);
}

void PreTranslateMatrix(XMatrix& m, const XVector3& t) {
    XMatrix translate;
    translate.m[3][0] = t.x;
    translate.m[3][1] = t.y;
    translate.m[3][2] = t.z;
    PreMultiply(m, translate);
}

// On failure result is untouched, and it may be the same matrix as m, since the work is done on
// copies.
bool InvertTransformMatrix(XMatrix& result, const XMatrix& m) {
    double a[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) a[r][c] = m.m[r][c];
    auto minor = [&](int r, int c) {
        double k[9];
        int n = 0;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; row != r && col < 4; ++col)
                if (col != c) k[n++] = a[row][col];
        return k[0] * (k[4] * k[8] - k[5] * k[7]) - k[1] * (k[3] * k[8] - k[5] * k[6]) +
               k[2] * (k[3] * k[7] - k[4] * k[6]);
    };
    double cofactor[4][4];
    double det = 0, bound = 1;
    for (int r = 0; r < 4; ++r) {
        double norm = 0;
        for (int c = 0; c < 4; ++c) {
            cofactor[r][c] = ((r + c) % 2 ? -1 : 1) * minor(r, c);
            norm += a[r][c] * a[r][c];
        }
        // The product of row lengths bounds the determinant. For a uniform scale of 0.05 both are
        // 0.000125, a ratio of 1, so the matrix is inverted.
        bound *= std::sqrt(norm);
    }
    for (int c = 0; c < 4; ++c) det += a[0][c] * cofactor[0][c];
    // Singular: the determinant vanishes against the product of the row lengths
    // (its largest possible size), whatever the matrix's scale.
    if (!std::isfinite(det) || !(std::fabs(det) > 1e-12 * bound)) return false;
    XMatrix inverse;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double v = cofactor[r][c] / det;
            // A value can be finite as a double and still overflow a float.
            if (!std::isfinite(static_cast<float>(v))) return false;
            inverse.m[c][r] = static_cast<float>(v);
        }
    result = inverse;
    return true;
}

} // namespace VRQ
