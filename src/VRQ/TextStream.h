#pragma once
// Text streams of the ASCII form. The reader works on text held in memory and
// parses numbers in place; the writer formats numbers as a default standard
// stream does (decimal integers, floats in general notation with six significant
// digits), independent of the process locale.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "NumberRead.h"
#include "NumberText.h"
#include "Types.h"

namespace VRQ {

class XTextIn {
public:
    XTextIn() = default;
    explicit XTextIn(std::string text) : m_owned(std::move(text)), m_text(m_owned), m_total(m_owned.size()) {}
    // Reads a file piece by piece; size is the file's length (a bound for counts).
    XTextIn(FILE* file, uint64_t size, size_t piece = 1 << 20) : m_file(file), m_piece(piece ? piece : 1), m_total(size) {
        Refill(0);
    }
    // Reads text the caller keeps alive.
    static XTextIn View(std::string_view text) {
        XTextIn in;
        in.m_text = text;
        in.m_total = text.size();
        return in;
    }
    XTextIn(const XTextIn&) = delete;
    XTextIn& operator=(const XTextIn&) = delete;
    XTextIn(XTextIn&& other) noexcept { *this = std::move(other); }
    XTextIn& operator=(XTextIn&& other) noexcept;

    // The next white-space separated word; fails at the end of the input.
    bool ReadWord(std::string& word);
    bool Read(float& v) { return ReadNumber(v); }
    bool Read(double& v) { return ReadNumber(v); }
    bool Read(int32_t& v) { return ReadNumber(v); }
    bool Read(uint32_t& v) { return ReadNumber(v); }
    bool Read(int64_t& v) { return ReadNumber(v); }
    bool Read(uint64_t& v) { return ReadNumber(v); }
    bool Read(int16_t& v) { return ReadNumber(v); }
    bool Read(uint16_t& v) { return ReadNumber(v); }
    bool Read(bool& v);
    bool Read(std::string& word) { return ReadWord(word); }
    bool Read(XVector3& v) { return Read(v.x) && Read(v.y) && Read(v.z) && ((v.w = 0), true); }
    bool Read(XColour& c) { return Read(c.r) && Read(c.g) && Read(c.b) && Read(c.a); }
    bool Read(XQuaternion& q) { return Read(q.x) && Read(q.y) && Read(q.z) && Read(q.w); }
    bool Read(XMatrix& m);

    // The next white-space separated word without reading it (empty at the end
    // of the input); valid until the next read.
    std::string_view PeekWord();
    // One character, or -1 (and the stream fails) at the end.
    int Get();
    int Peek();
    void SkipSpace();
    // The rest of the current line, without its line end.
    bool ReadLine(std::string& line);

    bool Good() const { return !m_fail; }
    bool Fail() const { return m_fail; }
    void SetFail() { m_fail = true; }
    // Only white space is left.
    bool AtEnd();
    uint64_t Position() const { return m_dropped + m_pos; }
    uint64_t Size() const { return m_total; }
    // Bytes not yet read: an upper bound for any count the input can still deliver.
    uint64_t Left() const { return m_total > Position() ? m_total - Position() : 0; }
    // Characters looked at while finding where a word or a line ends and kept when the
    // buffer is refilled: a long word or line should cost about its length once.
    uint64_t Examined() const { return m_examined; }

    static bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

private:
    // Appends the next piece of the file, dropping what lies before keepFrom.
    bool Refill(size_t keepFrom);
    // Makes sure the word at the reading position lies whole in the buffer.
    void EnsureToken() {
        if (m_file && m_text.size() - m_pos < kLongestNumber) EnsureTokenSlow();
    }
    void EnsureTokenSlow();

    template <class T>
    bool ReadNumber(T& v) {
        if (m_fail) return false;
        // Most numbers stand after one blank, whole in the buffer.
        while (m_pos < m_text.size() && IsSpace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
        if (m_pos >= m_text.size()) SkipSpace();
        EnsureToken();
        const char* first = m_text.data() + m_pos;
        const char* last = m_text.data() + m_text.size();
        // A standard stream takes a leading plus sign; from_chars does not.
        if (last - first > 1 && *first == '+' && first[1] != '-' && first[1] != '+') ++first;
        T value{};
        const char* end = ReadNumberDirect(first, last, value);
        if (!end) {
            auto r = std::from_chars(first, last, value);
            if (r.ec != std::errc() || r.ptr == first) {
                m_fail = true;
                return false;
            }
            end = r.ptr;
        }
        v = value;
        m_pos = static_cast<size_t>(end - m_text.data());
        return true;
    }

    static constexpr size_t kLongestNumber = 64;
    std::string m_owned;
    std::string_view m_text;
    size_t m_pos = 0;
    bool m_fail = false;
    FILE* m_file = nullptr;  // more text to come while set
    size_t m_piece = 1 << 20;
    uint64_t m_dropped = 0;  // bytes read and dropped before the buffer
    uint64_t m_total = 0;
    uint64_t m_examined = 0;
};

// Text output into memory, optionally drained into a file as it grows.
class XTextOut {
public:
    XTextOut() = default;
    explicit XTextOut(FILE* sink) : m_sink(sink) {}
    ~XTextOut() { Flush(); }
    XTextOut(const XTextOut&) = delete;
    XTextOut& operator=(const XTextOut&) = delete;

    XTextOut& operator<<(const char* s) { if (s) m_buffer.append(s); return Drain(); }
    XTextOut& operator<<(const std::string& s) { m_buffer.append(s); return Drain(); }
    XTextOut& operator<<(std::string_view s) { m_buffer.append(s.data(), s.size()); return Drain(); }
    XTextOut& operator<<(char c) { m_buffer.push_back(c); return Drain(); }
    XTextOut& operator<<(int32_t v) { return Integer(v); }
    XTextOut& operator<<(uint32_t v) { return Integer(v); }
    XTextOut& operator<<(int64_t v) { return Integer(v); }
    XTextOut& operator<<(uint64_t v) { return Integer(v); }
    XTextOut& operator<<(int16_t v) { return Integer(static_cast<int32_t>(v)); }
    XTextOut& operator<<(uint16_t v) { return Integer(static_cast<uint32_t>(v)); }
    XTextOut& operator<<(bool v) { return Integer(static_cast<int32_t>(v)); }
    XTextOut& operator<<(float v) { return Real(v); }
    XTextOut& operator<<(double v) { return Real(v); }
    XTextOut& operator<<(const XVector3& v) { return *this << v.x << ' ' << v.y << ' ' << v.z; }
    XTextOut& operator<<(const XColour& c) { return *this << c.r << ' ' << c.g << ' ' << c.b << ' ' << c.a; }
    XTextOut& operator<<(const XQuaternion& q) { return *this << q.x << ' ' << q.y << ' ' << q.z << ' ' << q.w; }
    XTextOut& operator<<(const XMatrix& m);

    bool Good() const { return !m_fail; }
    void SetFail() { m_fail = true; }
    // Writes what is buffered to the sink; false after a failed write.
    bool Flush();
    // The text written so far (everything, when there is no sink).
    const std::string& Text() const { return m_buffer; }
    std::string Take() { std::string s; s.swap(m_buffer); return s; }

private:
    template <class T>
    XTextOut& Integer(T v) {
        char digits[24];
        auto r = std::to_chars(digits, digits + sizeof digits, v);
        m_buffer.append(digits, static_cast<size_t>(r.ptr - digits));
        return Drain();
    }
    template <class T>
    XTextOut& Real(T v) {
        // A float widens exactly, so its text is that of the same double.
        char digits[kGeneral6Room];
        m_buffer.append(digits, static_cast<size_t>(WriteGeneral6(digits, static_cast<double>(v)) - digits));
        return Drain();
    }
    XTextOut& Drain() {
        if (m_sink && m_buffer.size() >= kDrainSize) Flush();
        return *this;
    }

    static constexpr size_t kDrainSize = 1 << 20;
    std::string m_buffer;
    FILE* m_sink = nullptr;
    bool m_fail = false;
};

// Room for count more elements, but never more than the text left can deliver
// when each element takes at least minChars characters: a count read from a file
// sizes nothing its text has not brought.
template <class T>
void ReserveForText(XArray<T>& a, uint64_t count, const XTextIn& in, uint64_t minChars = 2) {
    uint64_t bound = in.Left() / (minChars ? minChars : 1) + 1;
    a.Reserve(a.Size() + static_cast<uint32_t>(count < bound ? count : bound));
}

// Reads the next word into word, lower-cased, and compares it with the expected
// keyword ignoring case.
bool CheckKeyword(const char* expected, XTextIn& in, std::string& word);
// A double-quoted value (may hold blanks and line ends) or a bare word.
bool ReadQuotedString(XTextIn& in, std::string& target);
XTextIn& ReadVector3(XTextIn& in, XVector3& v);
XTextOut& WriteVector3(XTextOut& out, const XVector3& v);
// Four numbers separated by single blanks: colours and quaternions.
XTextIn& ReadVector4(XTextIn& in, XColour& v);
XTextIn& ReadVector4(XTextIn& in, XQuaternion& v);
XTextOut& WriteVector4(XTextOut& out, const XColour& v);
XTextOut& WriteVector4(XTextOut& out, const XQuaternion& v);
// Text read from a binary file, made fit for the text form: a word loses its
// white space and control characters (each becomes '_') and is never empty
// ("_"); a quoted value loses its double quotes. What a text reader could have
// read is left as it is.
void CleanWord(std::string& word);
void CleanQuoted(std::string& text);
// Lower-cases the basic Latin letters of text in place.
void LowerCase(std::string& text);
// "Expected %s got %s [%s:%d]" at error level; the file is shown without folder or extension.
bool ReportExpected(const char* expected, const std::string& got, const char* file, int line);

} // namespace VRQ
