#pragma once
// XAnimCycle: an animation cycle (type "animCycle", id 133, chunk keyword
// "ANIM_CYCLE"). The document keeps cycles in a list of their own. Until the
// cycle's body is modelled, the text body is kept as it was read.
#include <string>

#include "Base.h"

namespace VRQ {

class XAnimCycle : public XNode<XBase, 133> {
public:
    explicit XAnimCycle(XModel* model);

    // The whole chunk: keyword, quoted name, braces and body; there is no id line.
    bool WriteChunk(XTextOut& out) override;
    // After the keyword, the name and the opening brace: up to the closing brace.
    bool ReadChunk(XTextIn& in) override;
    uint32_t GetDataSize() override;
    bool DoData(XFileIO& io) override;

    const std::string& BodyText() const { return m_body; }

private:
    std::string m_body;
};

} // namespace VRQ
