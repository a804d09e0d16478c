#pragma once
// XMaterial: type "material", id 7, abstract. Every material names a hardware
// shader and has the main "colour" channel.
#include "ShadingNode.h"

namespace VRQ {

class XInstance;

// Where the channels of a version-3 material body land. Every old body holds
// five colour channels (ambient, colour, specular, incandescence, transparency;
// the old Lambert text has no specular line), then, in binary only, a shininess
// word, then the bump map, environment map and hardware shader ids. A null
// target reads the value and drops it.
struct XOldMaterialLayout {
    enum Channel { kAmbient, kColour, kSpecular, kIncandescence, kTransparency, kChannels };
    XShadingInput* channels[kChannels] = {};
    // Channels whose binary record must carry the old name (one bit per channel).
    unsigned strictNames = 0;
    bool specularInText = true;
    float* shininess = nullptr;
    uint32_t* bumpMap = nullptr;
    uint32_t* envMap = nullptr;
};

// The old layout of the shaders outside the Lambert family: the colour (its
// record named "color"), the transparency when given, the hardware shader.
XOldMaterialLayout OldSurfaceLayout(XShadingInput& colour, XShadingInput* transparency);

class XMaterial : public XNode<XShadingNode, 7> {
public:
    explicit XMaterial(XModel* model);
    bool DescribeFields(XFields& f) override;

    // Appends every instance of the model that uses this material, in the
    // model's order: once for a single material, once per group that uses it.
    bool ListInstances(XArray<XInstance*>& out) const;

    // The hardware shader node, or null when the id names none.
    XBase* GetHardwareShader() const;
    // Takes only a hardware shader node.
    bool SetHardwareShader(XBase* node);
    void GetDiffuse(XColour& colour) const { colour = m_colour.GetColour(); }
    void SetDiffuse(const XColour& colour) { m_colour.SetColour(colour); }

protected:
    // The channels that begin a version-3 body, read by each concrete class
    // into its own places (the material alone reads nothing of it).
    virtual bool DescribeOldChannels(XFields& f) { (void)f; return true; }
    // The old channel sequence read into the given places; mismatches name file.
    bool DescribeOldMaterial(XFields& f, const XOldMaterialLayout& layout, const char* file);
    XShadingInput& Colour() { return m_colour; }

private:
    uint32_t m_hardwareShaderId = 0;
    XShadingInput m_colour;
};

} // namespace VRQ
