#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace VRQ {

namespace {
// 10^k for k from kLowestPower up, each the nearest double.
constexpr int kLowestPower = -45;
constexpr double kPowers[] = {
    1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38,
    1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30,
    1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22,
    1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14,
    1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6,
    1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2,
    1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
    1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18,
    1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26,
    1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34,
    1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42,
    1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50,
    1e51, 1e52, 1e53, 1e54, 1e55};
constexpr int kPowerCount = static_cast<int>(sizeof kPowers / sizeof kPowers[0]);

// Magnitudes whose scaling stays inside the table.
constexpr double kSmallest = 1e-40;
constexpr double kLargest = 1e40;
// The scaled value carries a relative error of about 2^-52 (one rounding of the power,
// one of the product): far below this distance from a half, rounding it is certain.
constexpr double kTieMargin = 1e-7;

char* Fallback(char* out, double v) {
    return std::to_chars(out, out + kGeneral6Room, v, std::chars_format::general, 6).ptr;
}

// The magnitude times 10^(5 - exponent); NaN, which no range test passes, off the table.
double Scaled(double magnitude, int exponent) {
    const int index = 5 - exponent - kLowestPower;
    return index >= 0 && index < kPowerCount ? magnitude * kPowers[index] : std::nan("");
}

char* WriteExponent(char* out, int exponent) {
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    unsigned e = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    if (e >= 100) *out++ = static_cast<char>('0' + e / 100);
    *out++ = static_cast<char>('0' + e / 10 % 10);
    *out++ = static_cast<char>('0' + e % 10);
    return out;
}
} // namespace

char* WriteGeneral6(char* out, double v) {
    if (v == 0) {
        if (std::signbit(v)) *out++ = '-';
        *out++ = '0';
        return out;
    }
    const double magnitude = std::fabs(v);
    if (!(magnitude >= kSmallest && magnitude < kLargest)) return Fallback(out, v);
    // The decimal exponent from the binary one (floor of its product with log10(2), in
    // fixed point), then corrected so that the scaled value has six digits before the point.
    uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    int exponent = (binary * 78913) >> 18;
    double scaled = Scaled(magnitude, exponent);
    for (int pass = 0; pass < 2; ++pass) {
        if (scaled >= 999999.5) scaled = Scaled(magnitude, ++exponent);
        else if (scaled < 99999.5) scaled = Scaled(magnitude, --exponent);
        else break;
    }
    if (!(scaled >= 99999.5 && scaled < 999999.5)) return Fallback(out, v);
    uint32_t n = static_cast<uint32_t>(scaled);  // positive, so this is the floor
    const double fraction = scaled - n;
    if (std::fabs(fraction - 0.5) < kTieMargin) return Fallback(out, v);
    n += fraction > 0.5 ? 1u : 0u;
    if (n == 1000000) {
        n = 100000;
        ++exponent;
    }
    char digits[6];
    for (int i = 5; i >= 0; --i, n /= 10) digits[i] = static_cast<char>('0' + n % 10);
    int kept = 6;  // significant digits left once trailing zeros go
    while (kept > 1 && digits[kept - 1] == '0') --kept;

    if (v < 0) *out++ = '-';
    if (exponent >= 6 || exponent < -4) {
        *out++ = digits[0];
        if (kept > 1) {
            *out++ = '.';
            for (int i = 1; i < kept; ++i) *out++ = digits[i];
        }
        return WriteExponent(out, exponent);
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i) *out++ = '0';
        for (int i = 0; i < kept; ++i) *out++ = digits[i];
        return out;
    }
    for (int i = 0; i <= exponent; ++i) *out++ = digits[i];
    if (kept > exponent + 1) {
        *out++ = '.';
        for (int i = exponent + 1; i < kept; ++i) *out++ = digits[i];
    }
    return out;
}

} // namespace VRQ
