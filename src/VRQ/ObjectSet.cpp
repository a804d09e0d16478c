#include "ObjectSet.h"

namespace VRQ {

XObjectSet::XObjectSet(XModel* model) : XNode(model) {}

// The annotation is written between double quotes. A quoted text that holds
// blanks continues to the end of its line; a single word reads alone, so
// whatever follows it on the line stays for the chunk.
bool XObjectSet::ReadAnnotation(XFields& f) {
    XTextIn& in = *f.TextIn();
    std::string text;
    if (!f.Key("annotation") || !in.ReadWord(text)) return false;
    if (!text.empty() && text[0] == '"' && (text.size() == 1 || text.back() != '"')) {
        std::string rest;
        in.ReadLine(rest);
        text += rest;
        while (!text.empty() && XTextIn::IsSpace(static_cast<unsigned char>(text.back()))) text.pop_back();
    }
    if (!text.empty() && text[0] == '"') text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
    m_annotation = text;
    return in.Good();
}

bool XObjectSet::DescribeFields(XFields& f) {
    if (!XNodeCollection::DescribeFields(f)) return false;
    if (f.GetForm() == XFields::kTextRead) return ReadAnnotation(f);
    return f.Line("annotation", XQuoted{m_annotation});
}

} // namespace VRQ
