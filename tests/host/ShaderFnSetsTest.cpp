// Material function sets, and colour plugs read as numeric data.
#include "HostFixture.h"
#include "MFnAnisotropyShader.h"
#include "MFnBlinnShader.h"
#include "MFnLambertShader.h"
#include "MFnNumericData.h"
#include "MFnPhongEShader.h"
#include "MFnPhongShader.h"
#include "MFnStringData.h"
#include "MTypeId.h"

namespace {

// Builds small shading networks with mel and checks how the shader function sets and plugs read
// them. attaches turns the status of a function set's constructor into a bool, so the first test
// can ask which kinds of node a set accepts. The later tests read values back three ways: through
// the sets' getters, as numeric data objects pulled from colour plugs, and through the child plugs
// of ramp entries. Scenes are built by name first, and the nodes are then fetched with the
// fixture's node().
template <typename FunctionSet>
bool attaches(const MObject& node) {
    MStatus status;
    FunctionSet fn(node, &status);
    return static_cast<bool>(status);
}

TEST_F(HostTest, ShaderFunctionSetsAttachToTheirKindsOnly) {
    // A function-local static runs the registration once per process, so a repeated run of this
    // test reuses the first result instead of registering the name again.
    static const bool registered =
        static_cast<bool>(vrqhost::registerNodeType("celShader", MTypeId(0x7311), MFn::kLambert));
    // An assert, because the createNode celShader below needs the type to exist.
    ASSERT_TRUE(registered);
    mel("createNode lambert -n l; createNode blinn -n b; createNode phong -n p; createNode phongE -n pe;"
        "createNode anisotropic -n a; createNode surfaceShader -n s; createNode celShader -n cel;");
    // The Lambert set takes the whole family: blinn, phong, phongE, anisotropic, and also
    // celShader, which is a Lambert only through the kind given at its registration. surfaceShader
    // is outside that family.
    for (const char* name : {"l", "b", "p", "pe", "a", "cel"}) EXPECT_TRUE(attaches<MFnLambertShader>(node(name))) << name;
    EXPECT_FALSE(attaches<MFnLambertShader>(node("s")));
    EXPECT_TRUE(attaches<MFnBlinnShader>(node("b")));
    // Kinds that share the Lambert base do not stand in for each other: a phong is no blinn, and a
    // phongE is no phong despite the name.
    EXPECT_FALSE(attaches<MFnBlinnShader>(node("p")));
    EXPECT_TRUE(attaches<MFnPhongShader>(node("p")));
    EXPECT_FALSE(attaches<MFnPhongShader>(node("pe")));
    EXPECT_TRUE(attaches<MFnPhongEShader>(node("pe")));
    EXPECT_FALSE(attaches<MFnPhongEShader>(node("l")));
    EXPECT_TRUE(attaches<MFnAnisotropyShader>(node("a")));
    EXPECT_FALSE(attaches<MFnAnisotropyShader>(node("cel")));
}

TEST_F(HostTest, ShaderGettersReadTheirAttributes) {
    // The fractions are sums of powers of two (0.375 is 1/4 + 1/8), so they survive the trip
    // through text and float unchanged and can be compared with exact equality below.
    mel("createNode blinn -n b; setAttr b.eccentricity 0.125; setAttr b.specularRollOff 0.25;"
        "createNode phong -n p; setAttr p.cosinePower 40; createNode phongE -n pe; setAttr pe.highlightSize 0.375;"
        "setAttr pe.roughness 0.625; createNode anisotropic -n a; setAttr a.tangentUCamera 1 0 0;"
        "setAttr a.tangentVCamera 0 1 0; setAttr a.spreadX 5; setAttr a.spreadY 6; setAttr a.roughness 0.5;"
        "setAttr a.angle 30; setAttr a.fresnelRefractiveIndex 2; setAttr a.anisotropicReflectivity 0;");
    MStatus status;
    const MFnBlinnShader blinn(node("b"));
    EXPECT_EQ(blinn.eccentricity(&status), 0.125f);
    EXPECT_EQ(blinn.specularRollOff(&status), 0.25f);
    EXPECT_EQ(MFnPhongShader(node("p")).cosPower(&status), 40.0f);
    const MFnPhongEShader phongE(node("pe"));
    EXPECT_EQ(phongE.highlightSize(&status), 0.375f);
    EXPECT_EQ(phongE.roughness(&status), 0.625f);
    const MFnAnisotropyShader anisotropy(node("a"));
    // The attribute holds three components; the fourth, alpha, is filled in as 1.
    EXPECT_EQ(anisotropy.tangentUCamera(&status), MColor(1, 0, 0, 1));
    EXPECT_EQ(anisotropy.tangentVCamera(&status), MColor(0, 1, 0, 1));
    // The getter names differ from the attribute names: correlationX reads spreadX, correlationY
    // reads spreadY, and rotateAngle reads angle, giving back 30 just as it was set.
    EXPECT_EQ(anisotropy.correlationX(&status), 5.0f);
    EXPECT_EQ(anisotropy.correlationY(&status), 6.0f);
    EXPECT_EQ(anisotropy.roughness(&status), 0.5f);
    EXPECT_EQ(anisotropy.rotateAngle(&status), 30.0f);
    EXPECT_EQ(anisotropy.refractiveIndex(&status), 2.0f);
    EXPECT_FALSE(anisotropy.anisotropicReflectivity(&status));
    // This is the status of anisotropicReflectivity, the last call to write it. It shows that the
    // false above was read from the attribute and is not the result of a failed read.
    EXPECT_TRUE(status);
    // A set attached to nothing fails its getters.
    EXPECT_EQ(MFnBlinnShader().eccentricity(&status), 0.0f);
    EXPECT_FALSE(status);
}

TEST_F(HostTest, ColourPlugsGiveNumericDataAndFollowTheirConnections) {
    mel("createNode lambert -n l; setAttr l.color 0.25 0.5 0.75; createNode blinn -n b; setAttr b.outColor 1 0 0;"
        "connectAttr b.outColor l.incandescence; createNode layeredShader -n ls; setAttr ls.inputs[3].glowColor 0 0 1;");
    const MFnDependencyNode lambert(node("l"));
    // The three cases are a value set on the plug itself, a value that arrives through a
    // connection (b.outColor gives 1 0 0), and a colour inside an array element. Only inputs[3]
    // was set, so it sits at physical index 0, and its glowColor is child 2.
    struct Case {
        MPlug plug;
        float r, g, b;
    } cases[] = {{lambert.findPlug("color"), 0.25f, 0.5f, 0.75f},
                 {lambert.findPlug("incandescence"), 1, 0, 0},
                 {MFnDependencyNode(node("ls")).findPlug("cs").elementByPhysicalIndex(0).child(2), 0, 0, 1}};
    for (const Case& c : cases) {
        MObject data;
        // getValue hands back an object that wraps the three floats; the function set below is
        // what unpacks it.
        ASSERT_TRUE(c.plug.getValue(data)) << c.plug.name().asChar();
        MStatus status;
        const MFnNumericData numbers(data, &status);
        ASSERT_TRUE(status);
        // No case expects -1, so a component that getData leaves unwritten cannot pass by chance.
        float rgb[3] = {-1, -1, -1};
        ASSERT_TRUE(numbers.getData(rgb[0], rgb[1], rgb[2]));
        EXPECT_EQ(rgb[0], c.r);
        EXPECT_EQ(rgb[1], c.g);
        EXPECT_EQ(rgb[2], c.b);
    }
    // A single number gives no data object, and other data is no numeric data.
    MObject data;
    EXPECT_FALSE(lambert.findPlug("diffuse").getValue(data));
    MFnStringData text;
    MStatus status;
    // The object is valid data but of the string kind, so the attach itself must fail, and getData
    // must then fail too.
    const MFnNumericData numbers(text.create("x"), &status);
    EXPECT_FALSE(status);
    float a, b, c;
    EXPECT_FALSE(numbers.getData(a, b, c));
}

TEST_F(HostTest, RampShaderRampsAreListsOfPositionValueAndInterpolation) {
    // Only color[2] exists, so the entry is found at physical index 0 further down. The colour is
    // set before the position here, yet the children keep the type's own order.
    mel("createNode rampShader -n r; setAttr r.color[2].color_Color 1 0.5 0; setAttr r.color[2].color_Position 0.5;"
        "setAttr r.specularRollOff[0].specularRollOff_FloatValue 0.75;");
    const MFnDependencyNode ramp(node("r"));
    for (const char* name : {"color", "specularColor", "transparency", "incandescence", "environment", "specularRollOff",
                             "reflectivity"}) {
        const MPlug plug = ramp.findPlug(name);
        ASSERT_FALSE(plug.isNull()) << name;
        EXPECT_TRUE(plug.isArray()) << name;
    }
    const MPlug entry = ramp.findPlug("color").elementByPhysicalIndex(0);
    // Child 0 is the position, child 1 the value and child 2 the interpolation, which was not set
    // and so shows its default.
    ASSERT_EQ(entry.numChildren(), 3u);
    EXPECT_EQ(entry.child(0).asFloat(), 0.5f);
    EXPECT_EQ(entry.child(2).asInt(), 1) << "linear by default";
    EXPECT_EQ(ramp.findPlug("specularRollOff").elementByPhysicalIndex(0).child(1).asFloat(), 0.75f);
    // The colour ramp has no colour components of its own.
    MStatus status;
    // A plain colour attribute would offer a red component under this name; here the lookup has to
    // report failure through the status.
    ramp.findPlug("colorR", &status);
    EXPECT_FALSE(status);
}

} // namespace
