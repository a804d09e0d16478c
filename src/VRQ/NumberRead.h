#pragma once
// Numbers read from text as std::from_chars reads them, by a direct path for the
// numbers it can convert with certainty: the text of the ASCII files is nearly all
// such numbers. Inline, so that the readers' loops keep everything in registers.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace VRQ {

namespace NumberRead {

inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Exact powers of ten of each type: 10^k is exact while 5^k fits the significand.
constexpr float kFloatPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr double kDoublePowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

template <class T>
struct Exact;
template <>
struct Exact<float> {
    static constexpr uint64_t kDigits = uint64_t{1} << 24;
    static constexpr int kPower = 10;
    static float Power(int k) { return kFloatPowers[k]; }
};
template <>
struct Exact<double> {
    static constexpr uint64_t kDigits = uint64_t{1} << 53;
    static constexpr int kPower = 22;
    static double Power(int k) { return kDoublePowers[k]; }
};

// [-]d*[.d*][(e|E)[+-]d+] with at most 19 digits (leading zeros included, so the
// integer cannot overflow), digits the type holds exactly and a power of ten it holds
// exactly: one correctly rounded product or quotient of exact operands is then the
// nearest value, as from_chars gives. Null (v untouched) for anything else.
template <class T>
const char* Real(const char* p, const char* last, T& v) {
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    const char* start = p;
    uint64_t digits = 0;
    for (; p < last && IsDigit(*p); ++p) digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    ptrdiff_t count = p - start;
    int power = 0;
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        for (; p < last && IsDigit(*p); ++p) digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        power = -static_cast<int>(p - fraction);
        count += p - fraction;
    }
    if (count == 0 || count > 19 || digits > Exact<T>::kDigits) return nullptr;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (q < last && (*q == '+' || *q == '-')) negativeExponent = *q++ == '-';
        if (q == last || !IsDigit(*q)) return nullptr;
        int exponent = 0;
        for (; q < last && IsDigit(*q); ++q)
            if ((exponent = exponent * 10 + (*q - '0')) > 1000) return nullptr;
        power += negativeExponent ? -exponent : exponent;
        p = q;
    }
    T value = 0;
    if (digits != 0) {
        if (power > Exact<T>::kPower || power < -Exact<T>::kPower) return nullptr;
        const T m = static_cast<T>(digits);
        value = power >= 0 ? m * Exact<T>::Power(power) : m / Exact<T>::Power(-power);
    }
    v = negative ? -value : value;
    return p;
}

// [-]d+ with no more digits than the type always holds; null for anything else.
template <class T>
const char* Integer(const char* p, const char* last, T& v) {
    const bool negative = std::is_signed_v<T> && p < last && *p == '-';
    if (negative) ++p;
    const char* start = p;
    uint64_t value = 0;
    for (; p < last && IsDigit(*p); ++p) value = value * 10 + static_cast<uint64_t>(*p - '0');
    if (p == start || p - start > std::numeric_limits<T>::digits10) return nullptr;
    v = negative ? static_cast<T>(-static_cast<int64_t>(value)) : static_cast<T>(value);
    return p;
}

} // namespace NumberRead

// The end of the number read into v, or null where from_chars must read it.
template <class T>
const char* ReadNumberDirect(const char* first, const char* last, T& v) {
    if constexpr (std::is_floating_point_v<T>)
        return NumberRead::Real(first, last, v);
    else
        return NumberRead::Integer(first, last, v);
}

} // namespace VRQ
