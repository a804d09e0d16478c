/*
 * Converts MEL values between scalar, text and array forms, reading the member that the type
 * selects. Conversions report no error: text without a leading number, or an array asked for one
 * number, gives zero. convertTo builds on the other methods, while asString and asStrings call
 * each other for the types they do not format themselves.
 */
#include "Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vrqhost {
namespace mel {

// Ten significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3, but the text may not
// restore the exact value.
std::string formatFloat(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    if (v == 0.0) v = 0.0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

Value::Type elementType(Value::Type t) {
    switch (t) {
        case Value::IntArray: return Value::Int;
        case Value::FloatArray: return Value::Float;
        case Value::StringArray: return Value::String;
        default: return t;
    }
}

Value::Type arrayType(Value::Type t) {
    switch (t) {
        case Value::Int: return Value::IntArray;
        case Value::Float: return Value::FloatArray;
        case Value::String: return Value::StringArray;
        default: return t;
    }
}

long long Value::asInt() const {
    switch (type) {
        case Int: return i;
        // Casting NaN, infinity or a value beyond long long is undefined, so these give 0; the
        // bound lies just below 2^63. The cast drops the fraction: -2.7 gives -2.
        case Float: return std::isfinite(f) && std::fabs(f) < 9.2e18 ? static_cast<long long>(f) : 0;
        // Reads leading decimal digits only: "12abc" gives 12 and "1e3" gives 1, though asFloat
        // reads 1000 from the latter.
        case String: return std::strtoll(s.c_str(), nullptr, 10);
        default: return 0;
    }
}

double Value::asFloat() const {
    switch (type) {
        case Int: return static_cast<double>(i);
        case Float: return f;
        case String: return std::strtod(s.c_str(), nullptr);
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (type) {
        case Int: return std::to_string(i);
        case Float: return formatFloat(f);
        case String: return s;
        default: {
            std::string out;
            for (auto& e : asStrings()) out += (out.empty() ? "" : " ") + e;
            return out;
        }
    }
}

std::vector<std::string> Value::asStrings() const {
    std::vector<std::string> out;
    switch (type) {
        case IntArray: for (auto v : ia) out.push_back(std::to_string(v)); break;
        case FloatArray: for (auto v : fa) out.push_back(formatFloat(v)); break;
        case StringArray: out = sa; break;
        // Void must stop here: asString sends it to this method, so the default branch would
        // recurse without end.
        case Void: break;
        default: out.push_back(asString()); break;
    }
    return out;
}

bool Value::truthy() const {
    switch (type) {
        case Int: return i != 0;
        case Float: return f != 0.0;
        case String: return !s.empty();
        // An array is true when it has elements, even a single 0; Void is false.
        default: return size() != 0;
    }
}

Value Value::element(size_t index) const {
    switch (type) {
        // An index past the end reads as zero or empty text and does not grow the array.
        case IntArray: return ofInt(index < ia.size() ? ia[index] : 0);
        case FloatArray: return ofFloat(index < fa.size() ? fa[index] : 0.0);
        case StringArray: return ofString(index < sa.size() ? sa[index] : std::string());
        default: return *this;
    }
}

Value Value::convertTo(Type t) const {
    if (t == type || t == Void) return *this;
    switch (t) {
        case Int: return ofInt(asInt());
        case Float: return ofFloat(asFloat());
        case String: return ofString(asString());
        case IntArray: {
            Value r = ofInts({});
            for (size_t k = 0; k < size(); ++k) r.ia.push_back(element(k).asInt());
            // size() is 0 for a scalar, so the loop adds nothing and the value becomes the one
            // element: "3" gives {3}. Void gives an empty array.
            if (!isArray() && type != Void) r.ia.push_back(asInt());
            return r;
        }
        case FloatArray: {
            Value r = ofFloats({});
            for (size_t k = 0; k < size(); ++k) r.fa.push_back(element(k).asFloat());
            if (!isArray() && type != Void) r.fa.push_back(asFloat());
            return r;
        }
        case StringArray: return ofStrings(asStrings());
        default: return *this;
    }
}

}  // namespace mel
}  // namespace vrqhost
