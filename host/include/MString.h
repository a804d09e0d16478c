/*
 * Wraps one std::string and gives it the host's text interface. Constructors, assignment,
 * appending and comparison with a C string treat a null pointer as empty text. Lengths count
 * bytes, and numbers are turned into decimal text when appended.
 */
#pragma once
// Host text type: a byte string with the conversions plug-ins rely on.
#include <ostream>
#include <string>

#include "MStatus.h"

class MStringArray;

class MString {
public:
    MString() = default;
    MString(const char* s) : s_(s ? s : "") {}
    MString(const std::string& s) : s_(s) {}
    // Zero or negative lengths give empty text; otherwise exactly length bytes are read, so s must
    // hold that many. ("abc", 2) gives "ab".
    MString(const char* s, int length) : s_(s ? std::string(s, length > 0 ? static_cast<size_t>(length) : 0) : "") {}

    // The pointer belongs to this string: it must not be kept after the string is changed or
    // destroyed.
    const char* asChar() const { return s_.c_str(); }
    const char* asUTF8() const { return s_.c_str(); }
    const std::string& str() const { return s_; }
    unsigned int length() const { return static_cast<unsigned int>(s_.size()); }
    // Bytes again, not characters: a two-byte UTF-8 letter counts as 2.
    unsigned int numChars() const { return length(); }

    MString& operator=(const char* s) { s_ = s ? s : ""; return *this; }
    MString& operator+=(const MString& o) { s_ += o.s_; return *this; }
    MString& operator+=(const char* o) { s_ += (o ? o : ""); return *this; }
    // Separate from the int overload so that 'A' appends the letter, while 65 appends "65".
    MString& operator+=(char c) { s_ += c; return *this; }
    MString& operator+=(int v) { s_ += std::to_string(v); return *this; }
    MString& operator+=(unsigned int v) { s_ += std::to_string(v); return *this; }
    MString& operator+=(double v);

    bool operator==(const MString& o) const { return s_ == o.s_; }
    bool operator!=(const MString& o) const { return s_ != o.s_; }
    // A null pointer equals empty text.
    bool operator==(const char* o) const { return s_ == (o ? o : ""); }
    bool operator!=(const char* o) const { return !(*this == o); }
    bool operator<(const MString& o) const { return s_ < o.s_; }

    // Position of the first/last occurrence of c, -1 when absent.
    int index(char c) const;
    int rindex(char c) const;
    int indexW(const MString& sub) const;
    // Characters start..end inclusive; an empty text when the range is outside.
    MString substring(int start, int end) const;
    MStatus split(char delimiter, MStringArray& out) const;
    MString toLowerCase() const;
    MString toUpperCase() const;

    bool isInt() const;
    bool isDouble() const;
    int asInt() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }

private:
    std::string s_;
};

MString operator+(const MString& a, const MString& b);
MString operator+(const MString& a, const char* b);
MString operator+(const char* a, const MString& b);
MString operator+(const MString& a, int b);
MString operator+(const MString& a, double b);
std::ostream& operator<<(std::ostream& os, const MString& s);
