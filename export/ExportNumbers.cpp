/*
 * Gives streams the export's number format by swapping the number output facet of the classic
 * locale. Each overload looks at the stream's format state and either writes the digits itself or
 * passes the value to the standard facet, so manipulators such as hex or setw still work.
 */
#include "ExportNumbers.h"

#include <charconv>

#include "VRQ/NumberText.h"

namespace VRQ {

namespace {

class ExportNumberPut : public std::num_put<char> {
protected:
    // A float arrives here as well, since operator<< widens it to double; in the same way an int
    // reaches the long overload.
    iter_type do_put(iter_type out, std::ios_base& stream, char fill, double v) const override {
        if (!DefaultFloat(stream)) return std::num_put<char>::do_put(out, stream, fill, v);
        char text[kGeneral6Room];
        return Copy(out, text, WriteGeneral6(text, v));
    }
    iter_type do_put(iter_type out, std::ios_base& stream, char fill, long v) const override {
        return DefaultInteger(stream) ? Integer(out, v) : std::num_put<char>::do_put(out, stream, fill, v);
    }
    iter_type do_put(iter_type out, std::ios_base& stream, char fill, unsigned long v) const override {
        return DefaultInteger(stream) ? Integer(out, v) : std::num_put<char>::do_put(out, stream, fill, v);
    }
    iter_type do_put(iter_type out, std::ios_base& stream, char fill, long long v) const override {
        return DefaultInteger(stream) ? Integer(out, v) : std::num_put<char>::do_put(out, stream, fill, v);
    }
    iter_type do_put(iter_type out, std::ios_base& stream, char fill, unsigned long long v) const override {
        return DefaultInteger(stream) ? Integer(out, v) : std::num_put<char>::do_put(out, stream, fill, v);
    }

private:
    static bool DefaultInteger(const std::ios_base& stream) {
        // No base flag at all also means decimal, hence the test for 0. Hex, octal, a plus sign or
        // a width go to the standard facet.
        const auto format = stream.flags() & (std::ios_base::basefield | std::ios_base::showpos | std::ios_base::showbase);
        return stream.width() == 0 && (format == std::ios_base::dec || format == 0);
    }
    static bool DefaultFloat(const std::ios_base& stream) {
        const auto format =
            stream.flags() & (std::ios_base::floatfield | std::ios_base::showpos | std::ios_base::showpoint |
                              std::ios_base::uppercase);
        // An empty floatfield is the general notation, and 6 is a stream's initial precision;
        // std::fixed or setprecision(3) fails this test.
        return stream.width() == 0 && stream.precision() == 6 && format == 0;
    }
    template <class T>
    static iter_type Integer(iter_type out, T v) {
        // The longest 64-bit values, -9223372036854775808 and 18446744073709551615, take 20
        // characters, so to_chars cannot run out of room and its error code needs no check.
        char text[24];
        return Copy(out, text, std::to_chars(text, text + sizeof text, v).ptr);
    }
    static iter_type Copy(iter_type out, const char* first, const char* last) {
        for (; first != last; ++first) *out++ = *first;
        return out;
    }
};

} // namespace

const std::locale& ExportNumberLocale() {
    // The locale owns the facet and deletes it, so there is no delete here. The static is built
    // once, at the first call.
    static const std::locale locale(std::locale::classic(), new ExportNumberPut);
    return locale;
}

void UseExportNumbers(std::ios& stream) {
    stream.imbue(ExportNumberLocale());
}

} // namespace VRQ
