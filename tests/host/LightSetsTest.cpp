// Light function sets attach by kind; ramps read their entries from array plugs.
#include "HostFixture.h"
#include "MFnAmbientLight.h"
#include "MFnNonExtendedLight.h"
#include "MFnSpotLight.h"
#include "MFnVolumeLight.h"

namespace {

TEST_F(HostTest, LightKindSetsAttachOnlyToTheirKinds) {
    // Names each node after its type with Shape added, for example spotLightShape. The loops below
    // rebuild the same names to find them.
    for (const char* type : {"light", "ambientLight", "areaLight", "directionalLight", "pointLight", "spotLight",
                             "volumeLight"})
        mel(std::string("createNode ") + type + " -n " + type + "Shape;");
    for (const char* type : {"areaLight", "directionalLight", "pointLight", "spotLight", "volumeLight"}) {
        MStatus status;
        MFnNonExtendedLight light(node(std::string(type) + "Shape"), &status);
        EXPECT_TRUE(status) << type;
    }
    // These two kinds lie outside the non-extended group, so attaching must fail although both
    // nodes are lights.
    for (const char* type : {"light", "ambientLight"}) {
        MStatus status;
        MFnNonExtendedLight light(node(std::string(type) + "Shape"), &status);
        EXPECT_FALSE(status) << type;
    }
    MStatus status;
    MFnAmbientLight ambient(node("pointLightShape"), &status);
    EXPECT_FALSE(status);
    // The plain light type has the base kind itself, so the general MFnLight attaches where the
    // narrower set was refused.
    EXPECT_EQ(node("lightShape").apiType(), MFn::kLight);
    MFnLight plain(node("lightShape"), &status);
    EXPECT_TRUE(status);
}

TEST_F(HostTest, SpotLightRegionsAndDoorsAreChecked) {
    mel("createNode spotLight -n spot; setAttr spot.endDistance3 12; setAttr spot.bottomBarnDoor 90;");
    MFnSpotLight spot(node("spot"));
    // The attribute suffix counts from 1 and the enum from 0, so endDistance3 is read through
    // kThird.
    EXPECT_FLOAT_EQ(spot.endDistance(MFnSpotLight::kThird), 12.0f);
    // setAttr takes the angle in degrees and the function set returns radians, so 90 comes back as
    // about 1.5707963.
    EXPECT_NEAR(spot.barnDoorAngle(MFnSpotLight::kBottom), 1.5707963, 1e-6);
    MStatus status;
    // The value 3 is one past kThird and the -1 used below lies before the first door. Both ends
    // of the range are covered, and the error arrives through the status.
    spot.startDistance(static_cast<MFnSpotLight::MDecayRegion>(3), &status);
    EXPECT_FALSE(status);
    spot.barnDoorAngle(static_cast<MFnSpotLight::MBarnDoor>(-1), &status);
    EXPECT_FALSE(status);
}

TEST_F(HostTest, RampsGiveTheirEntriesAndRefuseTheOtherValueKind) {
    mel("createNode volumeLight -n glow; setAttr glow.colorRamp[2].colorRamp_Position 0.5;"
        "setAttr glow.colorRamp[2].colorRamp_Color 0 1 0; setAttr glow.colorRamp[2].colorRamp_Interp 3;");
    MFnVolumeLight light(node("glow"));
    MStatus status;
    MRampAttribute colours = light.colorRamp(&status);
    ASSERT_TRUE(status);
    EXPECT_TRUE(colours.isColorRamp());
    MIntArray indices, interps;
    MFloatArray positions, values;
    MColorArray entries;
    colours.getEntries(indices, positions, entries, interps, &status);
    ASSERT_TRUE(status);
    // Only element 2 was set. The result is one entry whose index is 2, so indices holds logical
    // plug indices and not positions in the list.
    ASSERT_EQ(indices.length(), 1u);
    EXPECT_EQ(indices[0], 2);
    EXPECT_FLOAT_EQ(positions[0], 0.5f);
    // The ramp entry stores three colour components, so the alpha of 1 is filled in when the
    // MColor is made.
    EXPECT_EQ(entries[0], MColor(0, 1, 0, 1));
    EXPECT_EQ(interps[0], 3);
    // Passing a float array selects the overload for curve ramps, which must fail on a colour
    // ramp.
    colours.getEntries(indices, positions, values, interps, &status);
    EXPECT_FALSE(status);
    EXPECT_TRUE(light.penumbraRamp().isCurveRamp());
    MRampAttribute notARamp(light.findPlug("intensity"), &status);
    EXPECT_FALSE(status);
    // The failed constructor leaves an object that can still be called, but its queries have to
    // report failure too.
    notARamp.isColorRamp(&status);
    EXPECT_FALSE(status);
}

} // namespace
