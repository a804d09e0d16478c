#pragma once
// XSpecular: type "specular", id 169, abstract. The Lambert material with a
// specular channel and a shininess value; the base of the highlight materials.
#include "Lambert.h"

namespace VRQ {

class XSpecular : public XNode<XLambert, 169> {
public:
    explicit XSpecular(XModel* model);
    bool DescribeFields(XFields& f) override;

    void GetSpecular(XColour& colour) const { colour = m_specular.GetColour(); }
    void SetSpecular(const XColour& colour) { m_specular.SetColour(colour); }
    float GetShininess() const { return m_shininess; }
    void SetShininess(float value) { m_shininess = value; }

protected:
    // The old channels of the specular family; mismatches name the concrete class's file.
    bool DescribeOldSpecular(XFields& f, const char* file);

    // Stored in files by the Phong only; 0 until something sets it.
    float m_shininess = 0;

private:
    XShadingInput m_specular;
};

} // namespace VRQ
