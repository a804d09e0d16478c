#pragma once
// Stand-in for the host's colour until host/include provides one; the host's own header
// comes first on the include path and replaces this file.
class MColor {
public:
    MColor() = default;
    MColor(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    float r = 0, g = 0, b = 0, a = 1;
};
