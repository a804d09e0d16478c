// The dynamics, light and camera commands build what the host would: particles, emitters
// and fields with their defaults and connections, light shapes and cameras under their
// transforms.
#include <cmath>

#include "HostFixture.h"
#include "MPlugArray.h"
#include "MFnCamera.h"
#include "MFnField.h"
#include "MItGeometry.h"

namespace {

// Runs the MEL commands for particles, emitters, fields, lights and cameras in a test scene, then
// reads the resulting nodes back through plugs, function sets and getAttr. The connection checks
// go through sourcesOf, which turns incoming connections into plug names, so one comparison covers
// which nodes are joined, at which output index and in what order. Names such as gravityField1 are
// spelled out in the checks, so an extra node of the same kind made earlier in a test would shift
// the numbers they rely on.
class DynamicsCommandsTest : public HostTest {
protected:
    // What feeds the plug, or each element of an array plug in turn.
    static std::vector<std::string> sourcesOf(const std::string& nodeName, const std::string& attr) {
        // An element with nothing feeding it adds no entry, so a position in the result is not an
        // element index. A plug that is not an array goes through the loop once as itself.
        std::vector<std::string> out;
        const MPlug p = plug(nodeName, attr);
        const unsigned count = p.isArray() ? p.numElements() : 1;
        for (unsigned i = 0; i < count; ++i) {
            MPlugArray sources;
            (p.isArray() ? p.elementByPhysicalIndex(i) : p).connectedTo(sources, true, false);
            for (unsigned k = 0; k < sources.length(); ++k) out.push_back(sources[k].name().asChar());
        }
        return out;
    }
};

TEST_F(DynamicsCommandsTest, ParticlesHoldTheirPositionsAndEmittersAndFieldsFeedThem) {
    // The unit has to be metres while the particles are made and centimetres again before the
    // emitter is placed. The second point's z of 3 m then reads as 300, while the emitter's -pos 0
    // 2 0 stays 2.
    mel("currentUnit -linear m;");
    EXPECT_EQ(melStrings("particle -p 0 0 0 -p 1 2 3"), (std::vector<std::string>{"particle1", "particleShape1"}));
    mel("currentUnit -linear cm;");
    MItGeometry points(node("particleShape1"));
    ASSERT_EQ(points.count(), 2);
    points.next();
    EXPECT_DOUBLE_EQ(points.position().z, 300) << "positions in the UI unit";
    EXPECT_EQ(sourcesOf("initialParticleSE", "dagSetMembers"), std::vector<std::string>{"particleShape1.instObjGroups[0]"});

    // The air command is given particle1 and connects itself, so wind takes the first inputForce
    // element. gravity is made without an object and joins only through connectDynamic, whose
    // second call repeats the same pair.
    mel("emitter -n spout -r 50 -pos 0 2 0; gravity; air -n wind particle1;"
        "connectDynamic -f gravityField1 -em spout particle1; connectDynamic -f gravityField1 particle1;");
    EXPECT_EQ(sourcesOf("particleShape1", "inputForce"),
              (std::vector<std::string>{"wind.outputForce[0]", "gravityField1.outputForce[0]"}))
        << "a pair connected again stays as it was";
    EXPECT_EQ(sourcesOf("particleShape1", "newParticles"), std::vector<std::string>{"spout.output[0]"});
    EXPECT_DOUBLE_EQ(melNumber("getAttr spout.rate"), 50);
    EXPECT_DOUBLE_EQ(melNumber("getAttr spout.ty"), 2);
}

TEST_F(DynamicsCommandsTest, OneFieldFeedsEachParticleObjectFromItsNextOutput) {
    // The first three connects take outputs 0, 1 and 2. The fourth repeats pa, which must keep its
    // single connection from output 0 and not gain one from output 3.
    mel("gravity -n fall; particle -n pa; particle -n pb; particle -n pc;"
        "connectDynamic -f fall pa; connectDynamic -f fall pb; connectDynamic -f fall pc; connectDynamic -f fall pa;");
    EXPECT_EQ(sourcesOf("paShape", "inputForce"), std::vector<std::string>{"fall.outputForce[0]"});
    EXPECT_EQ(sourcesOf("pbShape", "inputForce"), std::vector<std::string>{"fall.outputForce[1]"});
    EXPECT_EQ(sourcesOf("pcShape", "inputForce"), std::vector<std::string>{"fall.outputForce[2]"});
    // Deleting pc frees output 2 while pa and pb still hold 0 and 1, so pd gets 2 again and not 3.
    mel("delete pc; particle -n pd; connectDynamic -f fall pd;");
    EXPECT_EQ(sourcesOf("pdShape", "inputForce"), std::vector<std::string>{"fall.outputForce[2]"}) << "the freed top output";
}

TEST_F(DynamicsCommandsTest, AnObjectEmitsThroughAGeometryConnector) {
    // The emitter is parented under the object that emits. The shape's geometry reaches it through
    // the connector: floorShape feeds geoConnector1, which feeds the emitter's ownerPosData.
    mel("polyPlane -n floor; emitter -type surface floor;");
    EXPECT_EQ(std::string(MFnDagNode(node("emitter1")).fullPathName().asChar()), "|floor|emitter1");
    EXPECT_EQ(plug("emitter1", "emitterType").asInt(), 2);
    EXPECT_EQ(sourcesOf("geoConnector1", "localGeometry"), std::vector<std::string>{"floorShape.outGeometry"});
    EXPECT_EQ(sourcesOf("emitter1", "ownerPosData"), std::vector<std::string>{"geoConnector1.ownerPositions"});
}

TEST_F(DynamicsCommandsTest, EachFieldCommandMakesItsKindWithTheCommandsDefaults) {
    // Each command carries one flag that is not its magnitude, so the magnitude read back is the
    // command's default while the flag's own attribute shows that the flag arrived.
    struct Case {
        const char* command;
        MFn::Type kind;
        double magnitude;
        const char* setting;  // one of the kind's own settings after its flag
        double value;
    } cases[] = {
        {"air -s 7", MFn::kAirField, 4, "speed", 7},
        {"drag -ud 1", MFn::kDragField, 0.05, "useDirection", 1},
        {"gravity -dz 2", MFn::kGravityField, 9.8, "directionZ", 2},
        {"newton -mnd 0.5", MFn::kNewtonField, 5, "minDistance", 0.5},
        {"radial -typ 1", MFn::kRadialField, 5, "radialType", 1},
        {"turbulence -f 3", MFn::kTurbulenceField, 5, "frequency", 3},
        {"uniform -dy 1", MFn::kUniformField, 1, "directionY", 1},
        {"vortex -az 1", MFn::kVortexField, 5, "axisZ", 1},
        {"volumeAxis -afc 2", MFn::kVolumeAxisField, 5, "awayFromCenter", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The command's first result is the field's name, which every check below uses. The scene
        // is not reset between cases, so the fields pile up and each keeps the number 1 of its own
        // kind.
        const std::string field = melStrings(std::string(c.command) + " -pos 1 2 3").at(0);
        EXPECT_EQ(node(field).apiType(), c.kind);
        EXPECT_NEAR(MFnField(node(field)).magnitude(), c.magnitude, 1e-12);
        EXPECT_DOUBLE_EQ(melNumber("getAttr " + field + "." + c.setting), c.value);
        EXPECT_DOUBLE_EQ(melNumber("getAttr " + field + ".tz"), 3);
    }
    // The table gave gravity only -dz and uniform only -dy, so these two components still hold
    // their defaults: down for gravity, along x for uniform.
    EXPECT_DOUBLE_EQ(melNumber("getAttr gravityField1.directionY"), -1);
    EXPECT_DOUBLE_EQ(melNumber("getAttr uniformField1.directionX"), 1);
    mel("air -m 2 -att 0.5 -mxd 20 -n wind;");
    EXPECT_DOUBLE_EQ(MFnField(node("wind")).attenuation(), 0.5);
    EXPECT_DOUBLE_EQ(MFnField(node("wind")).maxDistance(), 20);
}

TEST_F(DynamicsCommandsTest, LightsAndCamerasComeUnderTheirTransforms) {
    // The command answers with the transform's name, while the light itself is the shape below it:
    // areaLight1 holds areaLightShape1, and a given name such as glow yields glowShape.
    EXPECT_EQ(melString("shadingNode -asLight areaLight"), "areaLight1");
    EXPECT_EQ(node("areaLightShape1").apiType(), MFn::kAreaLight);
    EXPECT_EQ(melString("shadingNode -asLight volumeLight -n glow"), "glow");
    EXPECT_EQ(node("glowShape").apiType(), MFn::kVolumeLight);
    EXPECT_EQ(melStrings("camera -fl 50 -hfa 2 -vfa 1 -p 0 5 10 -rot -20 0 0"),
              (std::vector<std::string>{"camera1", "cameraShape1"}));
    MFnCamera camera(node("cameraShape1"));
    EXPECT_DOUBLE_EQ(melNumber("getAttr cameraShape1.focalLength"), 50);
    // The ratio comes from the two apertures, 2 across by 1 high.
    EXPECT_DOUBLE_EQ(camera.aspectRatio(), 2);
    EXPECT_DOUBLE_EQ(melNumber("getAttr camera1.ty"), 5);
    EXPECT_NEAR(melNumber("getAttr camera1.rx"), -20, 1e-9);
    mel("camera -n top -o true;");
    EXPECT_TRUE(MFnCamera(node("topShape")).isOrtho());
}

}  // namespace
