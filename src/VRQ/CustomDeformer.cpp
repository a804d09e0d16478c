#include "CustomNode.h"

#include <cctype>

#include "ExtraAttributes.h"
#include "Fields.h"

namespace VRQ {

namespace {

const char kExtraAttributesWord[] = "EXTRA_ATTRIBUTES";

bool EqualsIgnoringCase(const std::string& word, const char* expected) {
    size_t i = 0;
    for (; expected[i]; ++i)
        if (i >= word.size() || std::tolower(static_cast<unsigned char>(word[i])) != expected[i]) return false;
    return i == word.size();
}

// Whether the text read so far ends with the EXTRA_ATTRIBUTES word standing alone.
bool EndsWithBlockWord(const std::string& text, int next) {
    const size_t length = sizeof(kExtraAttributesWord) - 1;
    if (text.size() < length || text.compare(text.size() - length, length, kExtraAttributesWord) != 0) return false;
    const bool startsWord = text.size() == length || XTextIn::IsSpace(static_cast<unsigned char>(text[text.size() - length - 1]));
    return startsWord && (next < 0 || XTextIn::IsSpace(next));
}

// The lines of a body: without the rest of the line the deformer part ended on and
// without the indentation of the line that follows the body, so that writing it back
// and reading it again gives the same text.
std::string BodyLines(const std::string& text) {
    size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r')) ++begin;
    if (begin < text.size() && text[begin] == '\n') ++begin;
    size_t end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    const std::string lines = text.substr(begin, end - begin);
    for (char c : lines)
        if (!XTextIn::IsSpace(static_cast<unsigned char>(c))) return lines;
    return {};
}

void SkipLineEnd(XTextIn& in) {
    for (int c = in.Peek(); c == ' ' || c == '\t' || c == '\r'; c = in.Peek()) in.Get();
    if (in.Peek() == '\n') in.Get();
}

} // namespace

bool XCustomDeformer::ReadChunk(XTextIn& in) {
    std::string word;
    if (!in.ReadWord(word)) return false;
    const bool libraryForm = EqualsIgnoringCase(word, "affected");
    if (!libraryForm && !EqualsIgnoringCase(word, "affects")) return ReportExpected("affected", word, "CustomDeformer", __LINE__);
    XTextReadFields fields(in, GetModel());
    XArray<uint32_t> ids;
    if (!fields.Array(ids, XTextLayout::kInline)) return false;
    SetAffectedIds(ids);
    // The exported form puts the ids on a line of their own, empty when there are none.
    if (!libraryForm && ids.Size() == 0) SkipLineEnd(in);
    if (libraryForm && fields.Since(4)) {
        float weight = 1;
        if (!fields.Line("envelope_weight", weight)) return false;
        SetEnvelopeWeight(weight);
    }
    return ReadBody(in) && in.Good();
}

bool XCustomDeformer::ReadBody(XTextIn& in) {
    std::string text;
    int depth = 1;
    for (int c = in.Peek(); c >= 0; c = in.Peek()) {
        if (c == '}' && depth == 1) break;
        in.Get();
        if (c == '{') ++depth;
        if (c == '}') --depth;
        text += static_cast<char>(c);
        if (depth == 1 && c == kExtraAttributesWord[sizeof(kExtraAttributesWord) - 2] && EndsWithBlockWord(text, in.Peek())) {
            text.resize(text.size() - (sizeof(kExtraAttributesWord) - 1));
            Body() = BodyLines(text);
            XExtraAttributes* attributes = new XExtraAttributes;
            SetExtraAttributes(attributes);
            return attributes->Read(in, Name());
        }
    }
    Body() = BodyLines(text);
    return in.Good();
}

} // namespace VRQ
