// Material function sets: each reads the attributes of the attached shader at the current
// time; a missing attribute or an unreadable value is the call's failed status.
#include "AttributeReads.h"
#include "MFnAnisotropyShader.h"
#include "MFnBlinnShader.h"
#include "MFnLambertShader.h"
#include "MFnPhongEShader.h"

namespace {
// Narrows the double to float, which keeps about seven significant digits: 0.1 comes back as
// roughly 0.100000001. Compare results with a tolerance, not for equality with a double.
float number(const MFnDependencyNode& fn, const char* attribute, MStatus* status) {
    return static_cast<float>(vrqhost::attributeNumber(fn, attribute, status));
}
// Reads the compound as one vector and maps x, y, z to red, green, blue: (0.2, 0.5, 1) gives r
// 0.2, g 0.5, b 1. Alpha is left to MColor's constructor.
MColor colour(const MFnDependencyNode& fn, const char* attribute, MStatus* status) {
    const MVector v = vrqhost::attributeVector(fn, attribute, status);
    return MColor(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}
}  // namespace

MFnLambertShader::MFnLambertShader(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }

MFnBlinnShader::MFnBlinnShader(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
// The string must match the node's attribute name: it is looked up at run time, so a misspelling
// still compiles and shows only in the status.
float MFnBlinnShader::eccentricity(MStatus* status) const { return number(*this, "eccentricity", status); }
float MFnBlinnShader::specularRollOff(MStatus* status) const { return number(*this, "specularRollOff", status); }

MFnPhongEShader::MFnPhongEShader(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
float MFnPhongEShader::highlightSize(MStatus* status) const { return number(*this, "highlightSize", status); }
float MFnPhongEShader::roughness(MStatus* status) const { return number(*this, "roughness", status); }

MFnAnisotropyShader::MFnAnisotropyShader(const MObject& node, MStatus* status) { vrqReport(status, setObject(node)); }
// The result is a triple carried in an MColor: its r, g and b are the attribute's x, y and z.
MColor MFnAnisotropyShader::tangentUCamera(MStatus* status) const { return colour(*this, "tangentUCamera", status); }
MColor MFnAnisotropyShader::tangentVCamera(MStatus* status) const { return colour(*this, "tangentVCamera", status); }
// The attribute's name differs from the method's: both correlation calls read the spread
// attributes, X and Y each from its own.
float MFnAnisotropyShader::correlationX(MStatus* status) const { return number(*this, "spreadX", status); }
float MFnAnisotropyShader::correlationY(MStatus* status) const { return number(*this, "spreadY", status); }
float MFnAnisotropyShader::roughness(MStatus* status) const { return number(*this, "roughness", status); }
// Here too the names differ, as the node calls this attribute plain "angle"; renaming the string
// to match the method would break the lookup.
float MFnAnisotropyShader::rotateAngle(MStatus* status) const { return number(*this, "angle", status); }
float MFnAnisotropyShader::refractiveIndex(MStatus* status) const {
    return number(*this, "fresnelRefractiveIndex", status);
}
bool MFnAnisotropyShader::anisotropicReflectivity(MStatus* status) const {
    return vrqhost::attributeFlag(*this, "anisotropicReflectivity", status);
}
