#include "TexPlacement2D.h"

#include "Logger.h"

namespace VRQ {

namespace {
// The name between the next pair of double quotes, on the line of its key.
bool ReadFileTextureName(XTextIn& in, std::string& name) {
    name.clear();
    bool quoted = false;
    while (true) {
        int c = in.Get();
        if (c < 0 || c == '\n') {
            GetLogger()->Log(kLogError, "Found newline in file_texture_name string.");
            return false;
        }
        if (c == '"') {
            if (quoted) return true;
            quoted = true;
        } else if (quoted) {
            name.push_back(static_cast<char>(c));
        }
    }
}
} // namespace

XTexPlacement2D::XTexPlacement2D(XModel* model) : XNode(model) {}

bool XTexPlacement2D::DescribeFields(XFields& f) {
    if (!(XShadingNode::DescribeFields(f) && f.Line("image", m_v.image) &&
          f.Line("translate_frame", m_v.translateFrameU, m_v.translateFrameV) &&
          f.Line("rotate_frame", m_v.rotateFrame) && f.Line("mirror_u", m_v.mirrorU) &&
          f.Line("mirror_v", m_v.mirrorV) && f.Line("stagger", m_v.stagger) && f.Line("wrap_u", m_v.wrapU) &&
          f.Line("wrap_v", m_v.wrapV) && f.Line("repeat_uv", m_v.repeatU, m_v.repeatV) &&
          f.Line("offset_uv", m_v.offsetU, m_v.offsetV) && f.Line("rotate_uv", m_v.rotateUV) &&
          f.Line("noise_uv", m_v.noiseU, m_v.noiseV)))
        return false;
    // Files before version 4 end here; the later fields keep their values.
    if (!f.Since(4)) return true;
    return DescribeFileTextureName(f) && f.Line("filter_type", m_v.filterType) &&
           f.Line("filter_amount", m_v.filterAmount) && f.Line("pre_filter", m_v.preFilter) &&
           f.Line("pre_filter_radius", m_v.preFilterRadius);
}

bool XTexPlacement2D::DescribeFileTextureName(XFields& f) {
    std::string& name = m_v.fileTextureName;
    switch (f.GetForm()) {
    case XFields::kTextRead:
        return f.Key("file_texture_name") && ReadFileTextureName(*f.TextIn(), name);
    case XFields::kBinaryRead:
        return f.Binary()->DoData(name) != 0;
    case XFields::kTextWrite:
        // A quote would end the name early and a line end fails the read: such a
        // name would not read back, so it is not written.
        if (name.find_first_of("\"\n") != std::string::npos) {
            GetLogger()->Logf(kLogError,
                              "TexPlacement2D \"%s\": the file texture name holds a double quote or a line end, "
                              "which the text form cannot carry",
                              GetName());
            return false;
        }
        break;
    default:
        break;
    }
    return f.Line("file_texture_name", XQuoted{name});
}

} // namespace VRQ
