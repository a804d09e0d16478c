#include "Fields.h"

#include "Model.h"

namespace VRQ {

int XFields::Version() const { return m_model ? m_model->GetFileVersion() : 4; }

bool XBinaryFields::Value(bool& v) {
    uint8_t byte = v ? 1 : 0;
    if (!m_io.DoData(&byte)) return false;
    v = byte != 0;
    return true;
}

bool XSizeFields::Array(XArray<std::string>& a, XTextLayout) {
    Add(4);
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
    if (!m_in.Read(number) || number > 0xFF) return false;
    v = static_cast<uint8_t>(number);
    return true;
}

bool XTextReadFields::Value(XQuoted v) {
    v.text.clear();
    return ReadQuotedString(m_in, v.text);
}

} // namespace VRQ
