#pragma once
// Numbers as text in the form the ASCII files use: six significant digits, as
// std::to_chars(general, 6) writes them, byte for byte.
#include <cstddef>

namespace VRQ {

// Longest text a value can give (sign, digits, point, exponent), with room to spare.
constexpr size_t kGeneral6Room = 32;

// Writes v at out and returns the end. A direct path serves the values it can round
// with certainty; the others (near-ties, far exponents, infinities, NaNs) go to to_chars.
char* WriteGeneral6(char* out, double v);

} // namespace VRQ
