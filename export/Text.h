#pragma once
// Text building without fixed-size buffers.
#include <string>

namespace VRQ {

// printf-style formatting into a string of whatever length the result needs.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text as a MEL string literal, quotes included, so that no character of it can
// end the literal or change the command around it.
std::string MelStringLiteral(const std::string& text);

// A name as one token of chunk text: each blank (and any other white space, which would
// split the token as well) becomes "_".
std::string UnderscoreName(const std::string& name);

} // namespace VRQ
