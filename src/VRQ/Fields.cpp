/*
 * Moves field values between memory and a binary or text stream, or adds up their binary size,
 * behind one interface. The shared helpers branch on the form and hand the rest to the virtual
 * Key, Value and Array calls of the active subclass. A false result means the transfer failed, and
 * stops a Line at that value.
 */
#include "Fields.h"

#include "Model.h"

namespace VRQ {

const char* XWords::WordOf(uint32_t code) const {
    for (size_t i = 0; i < m_count; ++i)
        if (m_words[i].code == code) return m_words[i].word;
    // Entry 0 exists because the constructor takes an array, which cannot be empty.
    return m_words[0].word;
}

bool XWords::CodeOf(const std::string& word, uint32_t& code) const {
    for (size_t i = 0; i < m_count; ++i) {
        if (word == m_words[i].word) {
            code = m_words[i].code;
            return true;
        }
    }
    return false;
}

bool XFields::WordLine(const XKey& key, uint32_t& code, const XWords& words, std::string& unknown) {
    unknown.clear();
    // Binary carries the raw code, so one outside the table passes with unknown left empty.
    if (IsBinary()) return Value(code);
    std::string word = IsWriting() ? words.WordOf(code) : std::string();
    if (!Line(key, word)) return false;
    if (IsReading() && !words.CodeOf(word, code)) unknown = word;
    return true;
}

bool XFields::MatrixRows(const XKey& key, XMatrix& m) {
    XTextOut* out = TextOut();
    // Only text writing needs the row layout; the other forms take the matrix as one value.
    if (!out) return Line(key, m);
    if (!Key(key)) return false;
    *out << '\n';
    for (const auto& row : m.m) *out << "\t\t" << row[0] << ' ' << row[1] << ' ' << row[2] << ' ' << row[3] << '\n';
    return out->Good();
}

bool XFields::FloatRun(float* data, uint32_t n) {
    if (n == 0 || IsText()) return false;
    if (m_form == kSize) {
        // The 64-bit factor keeps large runs from wrapping: 0x40000000 floats add 4294967296
        // bytes, not 0.
        static_cast<XSizeFields*>(this)->Add(4ull * n);
        return true;
    }
    return Binary()->DoData(data, n) == n;
}

int XFields::Version() const { return m_model && !m_copy ? m_model->GetFileVersion() : kVrqVersion; }

bool XBinaryFields::Value(bool& v) {
    uint8_t byte = v ? 1 : 0;
    if (!m_io.DoData(&byte)) return false;
    v = byte != 0;
    return true;
}

bool XSizeFields::Array(XArray<std::string>& a, XTextLayout) {
    Add(4);
    // Two length bytes precede each string, so "ab" and "" make 4 + 4 + 2 = 10 bytes.
    for (const std::string& s : a) Add(2 + s.size());
    return true;
}

bool XTextReadFields::Key(const XKey& key) {
    std::string word;
    if (CheckKeyword(key.name, m_in, word)) return true;
    return ReportExpected(key.name, word, key.file, key.line);
}

bool XTextReadFields::Value(uint8_t& v) {
    uint32_t number = 0;
    // Reading into 32 bits lets 256 be rejected instead of wrapping to 0; v then keeps its old
    // value.
    if (!m_in.Read(number) || number > 0xFF) return false;
    v = static_cast<uint8_t>(number);
    return true;
}

bool XBinaryFields::Value(std::string& v) {
    if (!m_io.DoData(v)) return false;
    if (m_io.IsReading() && !IsCopy()) CleanWord(v);
    return true;
}

bool XBinaryFields::Value(XQuoted v) {
    if (!m_io.DoData(v.text)) return false;
    if (m_io.IsReading() && !IsCopy()) CleanQuoted(v.text);
    return true;
}

bool XBinaryFields::Array(XArray<std::string>& a, XTextLayout) {
    if (!m_io.DoData(a)) return false;
    if (m_io.IsReading() && !IsCopy())
        for (std::string& word : a) CleanWord(word);
    return true;
}

bool XTextReadFields::Value(XQuoted v) {
    // The old text is lost even if the read fails.
    v.text.clear();
    return ReadQuotedString(m_in, v.text);
}

} // namespace VRQ
