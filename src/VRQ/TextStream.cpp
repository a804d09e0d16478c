/*
 * Reads and writes the text form. The reader parses out of m_text, a view of the caller's text or
 * of the buffer m_owned; for a file, Refill slides that buffer forward piece by piece, so offsets
 * and views into it hold only until the next refill. Running out of input or a malformed number
 * sets m_fail, and later reads then fail at once. The writer gathers text in m_buffer, which Flush
 * hands to the sink. The free functions clean, compare and quote words on top of the two streams.
 */
#include "TextStream.h"

#include <cstring>

#include "Logger.h"

namespace VRQ {

XTextIn& XTextIn::operator=(XTextIn&& other) noexcept {
    // A view of the other stream's own string must be re-pointed at m_owned after the move, since
    // a short string's characters lie inside the object itself. A view of the caller's text is
    // kept as it is.
    bool owned = other.m_text.data() == other.m_owned.data();
    m_owned = std::move(other.m_owned);
    m_text = owned ? std::string_view(m_owned) : other.m_text;
    m_pos = other.m_pos;
    m_fail = other.m_fail;
    m_file = other.m_file;
    m_piece = other.m_piece;
    m_dropped = other.m_dropped;
    m_total = other.m_total;
    m_examined = other.m_examined;
    other.m_file = nullptr;
    return *this;
}

// keepFrom must not exceed m_pos, which moves back by the same amount, so Position() stays the
// same. With 12 bytes buffered and both at 10, 2 bytes are kept, m_pos becomes 0 and the next
// piece lands behind them.
bool XTextIn::Refill(size_t keepFrom) {
    if (!m_file) return false;
    m_owned.erase(0, keepFrom);
    m_dropped += keepFrom;
    m_pos -= keepFrom;
    size_t kept = m_owned.size();
    if (keepFrom) m_examined += kept;  // moved to the buffer's front
    m_owned.resize(kept + m_piece);
    size_t got = std::fread(&m_owned[kept], 1, m_piece, m_file);
    m_owned.resize(kept + got);
    m_text = m_owned;
    // Reading nothing, at the end or on an error, ends the file for good; the null pointer also
    // stops EnsureTokenSlow's loop.
    if (got == 0) m_file = nullptr;
    return got > 0;
}

void XTextIn::EnsureTokenSlow() {
    // What was scanned is not scanned again after a refill: a long word costs its length once.
    size_t scanned = 0; // characters after the reading position known to hold no white space
    while (m_file) {
        for (size_t i = m_pos + scanned; i < m_text.size(); ++i)
            if (IsSpace(static_cast<unsigned char>(m_text[i]))) {
                m_examined += i + 1 - (m_pos + scanned);
                return;
            }
        m_examined += m_text.size() - (m_pos + scanned);
        scanned = m_text.size() - m_pos;
        // The refill moves the word to the front, but scanned counts from m_pos and so still marks
        // the same character.
        if (!Refill(m_pos)) return;
    }
}

void XTextIn::SkipSpace() {
    while (true) {
        while (m_pos < m_text.size() && IsSpace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
        if (m_pos < m_text.size() || !Refill(m_pos)) return;
    }
}

bool XTextIn::AtEnd() {
    SkipSpace();
    return m_pos >= m_text.size();
}

bool XTextIn::ReadWord(std::string& word) {
    if (m_fail) return false;
    SkipSpace();
    if (m_pos >= m_text.size()) {
        m_fail = true;
        return false;
    }
    // Must come before start is taken: a refill moves the word and would leave that offset stale.
    EnsureTokenSlow();
    size_t start = m_pos;
    while (m_pos < m_text.size() && !IsSpace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    word.assign(m_text.data() + start, m_pos - start);
    return true;
}

std::string_view XTextIn::PeekWord() {
    if (m_fail) return {};
    SkipSpace();
    EnsureTokenSlow();
    size_t end = m_pos;
    while (end < m_text.size() && !IsSpace(static_cast<unsigned char>(m_text[end]))) ++end;
    return m_text.substr(m_pos, end - m_pos);
}

// As a standard stream reads a bool: the number 0 or 1, anything else fails.
bool XTextIn::Read(bool& v) {
    int32_t number = 0;
    if (!Read(number)) return false;
    if (number != 0 && number != 1) {
        m_fail = true;
        return false;
    }
    v = number != 0;
    return true;
}

bool XTextIn::Read(XMatrix& m) {
    float* f = m.Data();
    for (int i = 0; i < 16; ++i)
        if (!Read(f[i])) return false;
    return true;
}

// Unlike Get, meeting the end here does not fail the stream, so callers can test for it.
int XTextIn::Peek() {
    if (m_pos >= m_text.size() && !Refill(m_pos)) return -1;
    return static_cast<unsigned char>(m_text[m_pos]);
}

int XTextIn::Get() {
    if (m_fail) return -1;
    int c = Peek();
    if (c < 0) {
        m_fail = true;
        return -1;
    }
    ++m_pos;
    return c;
}

bool XTextIn::ReadLine(std::string& line) {
    if (m_fail) return false;
    // Only the end of the input fails; an empty line succeeds and gives an empty string.
    if (Peek() < 0) {
        m_fail = true;
        return false;
    }
    size_t end, scanned = 0;
    while ((end = m_text.find('\n', m_pos + scanned)) == std::string_view::npos) {
        m_examined += m_text.size() - (m_pos + scanned);
        scanned = m_text.size() - m_pos;
        if (!Refill(m_pos)) break;
    }
    if (end != std::string_view::npos) m_examined += end + 1 - (m_pos + scanned);
    // A last line without a line end is still a line.
    if (end == std::string_view::npos) end = m_text.size();
    line.assign(m_text.data() + m_pos, end - m_pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Steps over the line end too: from "ab\r\n" the line is "ab" and m_pos moves on by 4.
    m_pos = end < m_text.size() ? end + 1 : end;
    return true;
}

XTextOut& XTextOut::operator<<(const XMatrix& m) {
    const float* f = m.Data();
    for (int i = 0; i < 16; ++i) {
        if (i) *this << ' ';
        *this << f[i];
    }
    return *this;
}

bool XTextOut::Flush() {
    // Without a sink the text stays in the buffer for Text and Take.
    if (!m_sink || m_buffer.empty()) return !m_fail;
    if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_sink) != m_buffer.size()) m_fail = true;
    // Emptied even after a short write: those bytes are not tried again, and m_fail keeps later
    // calls returning false.
    m_buffer.clear();
    return !m_fail;
}

void CleanWord(std::string& word) {
    for (char& c : word) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed and be
        // replaced as control characters.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || u == ' ') c = '_';
    }
    if (word.empty()) word = "_";
}

void CleanQuoted(std::string& text) {
    size_t out = 0;
    for (char c : text)
        if (c != '"') text[out++] = c;
    text.resize(out);
}

void LowerCase(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

bool CheckKeyword(const char* expected, XTextIn& in, std::string& word) {
    word.clear();
    // The result can be ignored: at the end of the input word stays empty and matches no keyword
    // but an empty one.
    in.ReadWord(word);
    LowerCase(word);
    std::string wanted(expected);
    LowerCase(wanted);
    return word == wanted;
}

// Appends to target without clearing it; when a closing quote is missing it returns false, with
// the characters read so far left in target.
bool ReadQuotedString(XTextIn& in, std::string& target) {
    int c;
    do {
        c = in.Get();
        if (c < 0) return false;
    } while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    if (c == '"') {
        while (true) {
            c = in.Get();
            if (c < 0) return false;
            if (c == '"') return true;
            target.push_back(static_cast<char>(c));
        }
    }
    // A bare word loses any double quote in it: written back in quotes, it would end the value early.
    target.push_back(static_cast<char>(c));
    while (true) {
        c = in.Peek();
        // A bare word may end the input: the value is complete.
        if (c < 0) return true;
        // Takes the blank that ends a bare word as well, so reading goes on behind it.
        in.Get();
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
        if (c != '"') target.push_back(static_cast<char>(c));
    }
}

XTextIn& ReadVector3(XTextIn& in, XVector3& v) {
    in.Read(v);
    return in;
}

XTextOut& WriteVector3(XTextOut& out, const XVector3& v) { return out << v; }

XTextIn& ReadVector4(XTextIn& in, XColour& v) {
    in.Read(v);
    return in;
}

XTextIn& ReadVector4(XTextIn& in, XQuaternion& v) {
    in.Read(v);
    return in;
}

XTextOut& WriteVector4(XTextOut& out, const XColour& v) { return out << v; }
XTextOut& WriteVector4(XTextOut& out, const XQuaternion& v) { return out << v; }

bool ReportExpected(const char* expected, const std::string& got, const char* file, int line) {
    std::string name(file ? file : "");
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    // The folder has to be gone by now, or a dot in its name could cut the text there.
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    GetLogger()->Logf(kLogError, "Expected %s got %s [%s:%d]", expected, got.c_str(), name.c_str(), line);
    return false;
}

} // namespace VRQ
