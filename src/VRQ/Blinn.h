#pragma once
// XBlinn: type "blinn", id 9, chunk keyword "BLINN". Its shininess follows
// from the eccentricity whenever a file is read or written.
#include "Specular.h"

namespace VRQ {

class XBlinn : public XNode<XSpecular, 9> {
public:
    explicit XBlinn(XModel* model);
    bool DescribeFields(XFields& f) override;

    float GetEccentricity() const { return m_eccentricity; }
    void SetEccentricity(float value) { m_eccentricity = value; }
    float GetSpecularRollOff() const { return m_specularRollOff; }
    void SetSpecularRollOff(float value) { m_specularRollOff = value; }

protected:
    bool DescribeOldChannels(XFields& f) override { return DescribeOldSpecular(f, __FILE__); }

private:
    float m_eccentricity = 0;
    float m_specularRollOff = 0;
};

} // namespace VRQ
