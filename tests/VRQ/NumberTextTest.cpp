// Number text must be exactly what std::to_chars(general, 6) gives: every saved file
// depends on it byte for byte.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "VRQ/NumberText.h"

using namespace VRQ;

namespace {

template <class T>
std::string Expected(T v) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr);
}

std::string Written(double v) {
    char text[kGeneral6Room];
    return std::string(text, WriteGeneral6(text, v));
}

template <class T, class Bits>
T OfBits(Bits bits) {
    static_assert(sizeof(T) == sizeof(Bits), "same width");
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
float FloatOfBits(uint32_t bits) { return OfBits<float>(bits); }
double DoubleOfBits(uint64_t bits) { return OfBits<double>(bits); }

// Counts mismatches and reports the first few, so that one fault does not flood the log.
struct Comparison {
    int failures = 0;
    void Check(const std::string& expected, const std::string& got, double v) {
        if (expected == got) return;
        if (++failures <= 10) ADD_FAILURE() << "value " << v << ": to_chars gives " << expected << ", got " << got;
    }
    void Float(float f) { Check(Expected(f), Written(static_cast<double>(f)), f); }
    void Double(double d) { Check(Expected(d), Written(d), d); }
};

TEST(NumberTextTest, ChosenValuesMatchToChars) {
    Comparison c;
    const float floats[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.5f, 2.5f, 100000.0f, 999999.0f, 1000000.0f,
                            999999.5f, 9999995.0f, 1234565.0f, 0.0001f, 0.00001f, 0.000123456f, 1e-5f, 9.999995e-5f,
                            123456.5f, 3.14159265f, 1e38f, 1e-38f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                            0.0009765625f, 16777216.0f, 8388608.5f};
    for (float f : floats) c.Float(f);
    // Every power of ten a float or double can hold, and its neighbours.
    for (int e = -45; e <= 38; ++e) {
        const float f = std::pow(10.0f, static_cast<float>(e));
        c.Float(f);
        c.Float(std::nextafter(f, 0.0f));
        c.Float(std::nextafter(f, std::numeric_limits<float>::infinity()));
    }
    for (int e = -320; e <= 308; ++e) {
        const double d = std::pow(10.0, e);
        c.Double(d);
        c.Double(std::nextafter(d, 0.0));
        c.Double(std::nextafter(d, std::numeric_limits<double>::infinity()));
        c.Double(-5.5 * d);
    }
    EXPECT_EQ(c.failures, 0);
}

TEST(NumberTextTest, TiesOfTheSeventhDigitRoundAsToChars) {
    // Exact halves at the seventh significant digit: integers ending in 5 and binary
    // fractions with seven digits, at every scale.
    Comparison c;
    for (uint32_t n = 1000005; n < 10000000; n += 10) c.Float(static_cast<float>(n));
    for (uint32_t n = 1000005; n < 10000000; n += 1010) {
        for (int shift = -30; shift <= 30; ++shift) c.Double(std::ldexp(static_cast<double>(n), shift));
        c.Double(static_cast<double>(n) / 10.0);
        c.Double(static_cast<double>(n) * 1e10);
    }
    for (int k = 1; k <= 40; ++k) c.Double(std::ldexp(1.0, -k) * 3.0);
    EXPECT_EQ(c.failures, 0);
}

TEST(NumberTextTest, EveryFloatBitPatternOfALargeSampleMatchesToChars) {
    // Every float of a stride through all bit patterns, then random ones: subnormals,
    // the largest values, infinities and NaNs included.
    Comparison c;
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 1999) c.Float(FloatOfBits(static_cast<uint32_t>(bits)));
    std::mt19937 random(20261226);
    for (int i = 0; i < 2000000; ++i) c.Float(FloatOfBits(static_cast<uint32_t>(random())));
    for (uint32_t bits = 0x7F7FFFFFu - 1000; bits <= 0x7F800001u; ++bits) c.Float(FloatOfBits(bits));
    for (uint32_t bits = 0; bits < 2000; ++bits) c.Float(FloatOfBits(bits));
    EXPECT_EQ(c.failures, 0);
}

TEST(NumberTextTest, RandomDoubleBitPatternsMatchToChars) {
    Comparison c;
    std::mt19937_64 random(1226);
    for (int i = 0; i < 1000000; ++i) c.Double(DoubleOfBits(random()));
    // Doubles of ordinary magnitudes, where the direct path serves.
    std::uniform_real_distribution<double> exponent(-40.0, 40.0);
    for (int i = 0; i < 1000000; ++i) c.Double((i % 2 ? -1 : 1) * std::pow(10.0, exponent(random)));
    EXPECT_EQ(c.failures, 0);
}

} // namespace
