#pragma once
// A colour of four floats; alpha is opaque unless given.
class MColor {
public:
    MColor() = default;
    MColor(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const MColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const MColor& o) const { return !(*this == o); }
    float r = 0, g = 0, b = 0, a = 1;
};
