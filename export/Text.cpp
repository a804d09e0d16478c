/*
 * Builds strings by printf-style formatting, MEL quoting and white-space replacement; the
 * functions share no state.
 */
#include "Text.h"

#include <cstdarg>
#include <cstdio>

namespace VRQ {

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    // The measuring pass uses up args, so the writing pass needs the copy made before it.
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    // A negative size means a formatting error; like a zero length, it gives an empty string.
    if (size > 0) {
        // The extra byte is for the terminator vsnprintf writes; the second resize drops it.
        out.resize(static_cast<size_t>(size) + 1);
        std::vsnprintf(&out[0], out.size(), format, again);
        out.resize(static_cast<size_t>(size));
    }
    va_end(again);
    return out;
}

std::string MelStringLiteral(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    // Runs of plain characters are copied whole; only the ones that need an escape go one by one.
    auto plain = [](char c) { return c != '"' && c != '\\' && c != '\n' && c != '\r' && c != '\t'; };
    // For a"b, the first round copies a, adds the escaped quote and resumes at b; the second
    // copies b and breaks.
    for (size_t at = 0; at < text.size();) {
        size_t run = at;
        while (run < text.size() && plain(text[run])) ++run;
        out.append(text, at, run - at);
        if (run == text.size()) break;
        at = run + 1;
        switch (text[run]) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
        }
    }
    out += '"';
    return out;
}

std::string UnderscoreName(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') c = '_';
    return out;
}

} // namespace VRQ
