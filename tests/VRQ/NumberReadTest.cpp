// Numbers read by the direct path must be exactly what std::from_chars reads, value
// (sign of zero included) and end of text; where it is unsure it must decline.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "VRQ/NumberRead.h"
#include "VRQ/NumberText.h"
#include "VRQ/TextStream.h"

using namespace VRQ;

namespace {

template <class T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Counts mismatches and reports the first few, so that one fault does not flood the log.
struct Comparison {
    int failures = 0;
    int direct = 0;
    template <class T>
    void Check(const std::string& text) {
        const char* first = text.data();
        const char* last = first + text.size();
        T expected{}, got{};
        const auto r = std::from_chars(first, last, expected);
        const char* end = ReadNumberDirect(first, last, got);
        if (!end) return;
        ++direct;
        if (r.ec == std::errc() && r.ptr == end && SameBits(expected, got)) return;
        if (++failures <= 10)
            ADD_FAILURE() << "\"" << text << "\": from_chars reads " << expected << " up to " << (r.ptr - first)
                          << (r.ec == std::errc() ? "" : " (an error)") << ", the direct path " << got << " up to "
                          << (end - first);
    }
};

// Texts of every shape the direct path meets or must decline.
const char* const kShapes[] = {
    "0",        "-0",       "0.0",      "-0.0",          "5.",         ".5",         "-.5",       ".",
    "-",        "-.",       "1e",       "1e+",           "1e-",        "1.5e-3x",    "2E5",       "7e+2",
    "1.5.3",    "0x1p3",    "inf",      "-nan",          "e5",         "12345678",   "16777216",  "16777217",
    "16777218", "0.1",      "0.3",      "1e10",          "1e11",       "1e-10",      "1e-11",     "3.4e38",
    "1e-45",    "1e-46",    "00000000000000000001",      "0.0000000001", "123456789012345678901", "9.99999e-05",
    "-1.23457e+06", "4294967295", "4294967296", "-2147483648", "2147483647", "999999999", "1000000000",
    "32767",    "32768",    "-32768",   "65535",         "9999",       "00042",      "-007",      "1e0005"};

TEST(NumberReadTest, EveryShapeReadsAsFromChars) {
    Comparison c;
    for (const char* shape : kShapes) {
        for (const std::string& tail : {std::string(), std::string(" 1"), std::string("\n"), std::string("x")}) {
            const std::string text = shape + tail;
            c.Check<float>(text);
            c.Check<double>(text);
            c.Check<int32_t>(text);
            c.Check<uint32_t>(text);
            c.Check<int16_t>(text);
            c.Check<uint16_t>(text);
            c.Check<int64_t>(text);
            c.Check<uint64_t>(text);
        }
    }
    EXPECT_EQ(c.failures, 0);
    EXPECT_GT(c.direct, 0);
}

TEST(NumberReadTest, WrittenFloatsAndRandomDecimalsReadAsFromChars) {
    Comparison c;
    std::mt19937 random(20261226);
    char text[kGeneral6Room];
    // What the files hold: floats written at six digits, over all magnitudes.
    for (int i = 0; i < 2000000; ++i) {
        uint32_t bits = static_cast<uint32_t>(random());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        const std::string written(text, WriteGeneral6(text, static_cast<double>(f)));
        c.Check<float>(written);
        c.Check<double>(written);
    }
    // Decimals of every digit count and power near the edges of the exact range, ties of
    // the float rounding among them.
    std::uniform_int_distribution<int> length(1, 20), power(-25, 25), digit(0, 9);
    for (int i = 0; i < 2000000; ++i) {
        std::string s = i % 3 ? "" : "-";
        const int digits = length(random), point = length(random) % (digits + 1);
        for (int k = 0; k < digits; ++k) {
            if (k == point) s += '.';
            s += static_cast<char>('0' + digit(random));
        }
        if (i % 2) s += "e" + std::to_string(power(random));
        c.Check<float>(s);
        c.Check<double>(s);
    }
    EXPECT_EQ(c.failures, 0);
    EXPECT_GT(c.direct, 1000000);
}

TEST(NumberReadTest, TheTextReaderReadsWhatFromCharsReadsAcrossPieces) {
    // Numbers cut by the reader's piece boundaries, with a leading plus and white space.
    std::string text;
    std::vector<float> expected;
    std::mt19937 random(7);
    char digits[kGeneral6Room];
    for (int i = 0; i < 5000; ++i) {
        uint32_t bits = static_cast<uint32_t>(random()) & 0xBFFFFFFFu;  // finite magnitudes
        float f;
        std::memcpy(&f, &bits, sizeof f);
        std::string written(digits, WriteGeneral6(digits, static_cast<double>(f)));
        float back = 0;
        std::from_chars(written.data(), written.data() + written.size(), back);
        expected.push_back(back);
        text += (i % 7 == 0 && written[0] != '-' ? "+" : "") + written + (i % 5 ? " " : "\n\t");
    }
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    XTextIn in(file, text.size(), 97);
    for (size_t i = 0; i < expected.size(); ++i) {
        float v = 0;
        ASSERT_TRUE(in.Read(v)) << i;
        ASSERT_TRUE(SameBits(v, expected[i])) << i << ": " << v << " against " << expected[i];
    }
    EXPECT_TRUE(in.AtEnd());
    std::fclose(file);
}

} // namespace
