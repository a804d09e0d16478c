#include "AnimCycle.h"

#include "Logger.h"

namespace VRQ {

XAnimCycle::XAnimCycle(XModel* model) : XNode(model) {}

bool XAnimCycle::WriteChunk(XTextOut& out) {
    out << "ANIM_CYCLE \"" << Name() << "\"\n{\n" << m_body << "}\n";
    return out.Good();
}

bool XAnimCycle::ReadChunk(XTextIn& in) {
    std::string word;
    if (!CheckKeyword("num_bones", in, word)) return ReportExpected("num_bones", word, __FILE__, __LINE__);
    // Keep the body line by line from its first key, counting braces to the end.
    m_body = "\tnum_bones";
    std::string line;
    int depth = 1;
    bool first = true;
    while (in.ReadLine(line)) {
        for (char c : line) {
            if (c == '{') ++depth;
            else if (c == '}') --depth;
        }
        if (depth <= 0) return true;
        m_body += line;
        m_body += '\n';
        if (first) first = false;
    }
    return false;
}

uint32_t XAnimCycle::GetDataSize() { return 8; }

bool XAnimCycle::DoData(XFileIO&) {
    GetLogger()->Log(kLogError, "animation cycles cannot be stored in binary form yet");
    return false;
}

} // namespace VRQ
