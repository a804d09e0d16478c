/*
 * Extends the specular material with a highlight size and a roughness, both 0 until set or read.
 */
#pragma once
// XPhongE: type "phongE", id 12, chunk keyword "PHONGE".
#include "Specular.h"

namespace VRQ {

class XPhongE : public XNode<XSpecular, 12> {
public:
    explicit XPhongE(XModel* model);
    bool DescribeFields(XFields& f) override;

    float GetHighlightSize() const { return m_highlightSize; }
    void SetHighlightSize(float value) { m_highlightSize = value; }
    float GetRoughness() const { return m_roughness; }
    void SetRoughness(float value) { m_roughness = value; }

protected:
    // The body sits in the class, so __FILE__ gives this header's path and not that of the source
    // file.
    bool DescribeOldChannels(XFields& f) override { return DescribeOldSpecular(f, __FILE__); }

private:
    float m_highlightSize = 0;
    float m_roughness = 0;
};

} // namespace VRQ
