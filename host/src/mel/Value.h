#pragma once
// MEL values: int, float, string and arrays of each.
#include <cstdint>
#include <string>
#include <vector>

namespace vrqhost {
namespace mel {

struct Value {
    enum Type { Void, Int, Float, String, IntArray, FloatArray, StringArray };
    Type type = Void;
    long long i = 0;
    double f = 0.0;
    std::string s;
    std::vector<long long> ia;
    std::vector<double> fa;
    std::vector<std::string> sa;

    static Value ofInt(long long v) { Value r; r.type = Int; r.i = v; return r; }
    static Value ofFloat(double v) { Value r; r.type = Float; r.f = v; return r; }
    static Value ofString(std::string v) { Value r; r.type = String; r.s = std::move(v); return r; }
    static Value ofStrings(std::vector<std::string> v) { Value r; r.type = StringArray; r.sa = std::move(v); return r; }
    static Value ofInts(std::vector<long long> v) { Value r; r.type = IntArray; r.ia = std::move(v); return r; }
    static Value ofFloats(std::vector<double> v) { Value r; r.type = FloatArray; r.fa = std::move(v); return r; }

    bool isArray() const { return type == IntArray || type == FloatArray || type == StringArray; }
    size_t size() const {
        switch (type) {
            case IntArray: return ia.size();
            case FloatArray: return fa.size();
            case StringArray: return sa.size();
            default: return 0;
        }
    }
    long long asInt() const;
    double asFloat() const;
    std::string asString() const;
    // Elements as text, a scalar giving one element.
    std::vector<std::string> asStrings() const;
    bool truthy() const;
    // Converts to a declared type (scalar or array of the same element kind).
    Value convertTo(Type t) const;
    Value element(size_t index) const;
};

std::string formatFloat(double v);
Value::Type elementType(Value::Type arrayType);
Value::Type arrayType(Value::Type elementType);

}  // namespace mel
}  // namespace vrqhost
