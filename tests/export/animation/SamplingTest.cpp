// Per-frame sampling over copies of the registry's lists, as a take plays its frames.
#include "AnimationFixture.h"

#include <functional>

#include <MFnCamera.h>
#include <MTime.h>

#include "animation/AnimationWriters.h"
#include "animation/TransformSample.h"

namespace {

using VRQ::AnimatedNode;

// Holds the test's own copies of the records. The samples pile up in these, so the struct has to
// outlive any reference that RecordOf returns into it.
struct Lists {
    std::vector<AnimatedNode> materials, transforms, deformers, shapes;
};

class SamplingTest : public AnimationTest {
protected:
    // Copies the four lists and samples them at each frame, in the take's list order.
    Lists Play(int first, int last) {
        // The copying happens once, before the first frame. A node registered after this call
        // would have no record here, so tests register first and play afterwards.
        Lists l;
        Registry().GetAnimatedMaterials(l.materials);
        Registry().GetAnimatedTransforms(l.transforms);
        Registry().GetAnimatedDeformers(l.deformers);
        Registry().GetAnimatedShapes(l.shapes);
        for (int frame = first; frame <= last; ++frame) {
            // The samplers read the scene at the current time, so the time moves before any list
            // is sampled.
            GoToFrame(frame);
            // Iterating by reference matters: a copy would take its new sample with it at the end
            // of each step.
            for (AnimatedNode& r : l.materials) r.SampleMaterialAnimAttrs();
            for (AnimatedNode& r : l.transforms) r.SampleTransformAnimAttrs();
            for (AnimatedNode& r : l.deformers) r.SampleDeformerAnimAttrs();
            for (AnimatedNode& r : l.shapes) r.SampleShapeAnimAttrs();
        }
        return l;
    }
    // Finds the record by node, not by position, so tests don't depend on the order in which the
    // registry hands out its lists.
    static const AnimatedNode& RecordOf(const std::vector<AnimatedNode>& list, const std::string& node) {
        const MObject wanted = Node(node);
        for (const AnimatedNode& r : list)
            if (r.GetNode() == wanted) return r;
        ADD_FAILURE() << "no record of " << node;
        // A failed search still has to return a reference. The static record stays alive after the
        // call and holds no samples, so the checks that follow fail on their sizes.
        static const AnimatedNode none{MObject()};
        return none;
    }
};

// A track that doesn't exist reads as an empty list, the same as one without samples. Comparisons
// then fail on the size; a test that needs the track to exist has to use at() on the map instead.
std::vector<double> Doubles(const AnimatedNode& r, const std::string& name) {
    auto it = r.Doubles().find(name);
    return it == r.Doubles().end() ? std::vector<double>{} : it->second.samples;
}
std::vector<bool> Bools(const AnimatedNode& r, const std::string& name) {
    auto it = r.Bools().find(name);
    return it == r.Bools().end() ? std::vector<bool>{} : it->second.samples;
}
std::vector<MVector> Vectors(const AnimatedNode& r, const std::string& name) {
    auto it = r.Vectors().find(name);
    return it == r.Vectors().end() ? std::vector<MVector>{} : it->second.samples;
}
// Reduces a vector track to its x part, so that it can be compared with Line like a plain number.
std::vector<double> VectorX(const AnimatedNode& r, const std::string& name) {
    std::vector<double> out;
    for (const MVector& v : Vectors(r, name)) out.push_back(v.x);
    return out;
}
std::vector<double> ColourR(const AnimatedNode& r, const std::string& name) {
    std::vector<double> out;
    auto it = r.Colours().find(name);
    if (it != r.Colours().end())
        for (const MColor& c : it->second.samples) out.push_back(c.r);
    return out;
}
// The index i is the place in the recorded list of elements, which need not be the index in the
// scene. An element past the end gives an empty list.
std::vector<double> Element(const AnimatedNode& r, const std::string& name, unsigned i) {
    auto it = r.DoubleArrays().find(name);
    if (it == r.DoubleArrays().end() || i >= it->second.elements.size()) return {};
    return it->second.elements[i].samples;
}
// As in Element, i counts recorded points: a mesh with a key on pnts[2] alone has that point at 0.
std::vector<double> PointX(const AnimatedNode& r, const std::string& name, unsigned i) {
    std::vector<double> out;
    auto it = r.VectorArrays().find(name);
    if (it != r.VectorArrays().end() && i < it->second.elements.size())
        for (const MVector& v : it->second.elements[i].samples) out.push_back(v.x);
    return out;
}

template <typename Map>
size_t SamplesIn(const Map& map) {
    size_t n = 0;
    for (const auto& entry : map) n += entry.second.samples.size();
    return n;
}
template <typename Map>
size_t ElementSamplesIn(const Map& map) {
    size_t n = 0;
    for (const auto& entry : map)
        for (const auto& element : entry.second.elements) n += element.samples.size();
    return n;
}
// Every sample the record holds, in any track or element.
size_t SampleCount(const AnimatedNode& r) {
    // A new kind of track has to be added to this sum, or the check that the registry's records
    // stay empty would no longer notice it.
    return SamplesIn(r.Bools()) + SamplesIn(r.Doubles()) + SamplesIn(r.Colours()) + SamplesIn(r.Vectors()) +
           SamplesIn(r.Rotations()) + ElementSamplesIn(r.DoubleArrays()) + ElementSamplesIn(r.VectorArrays());
}

void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance = 1e-6) {
    // The sizes must agree before the loop indexes both lists. ASSERT leaves this helper alone, so
    // the calling test goes on to its next channel.
    ASSERT_EQ(actual.size(), expected.size());
    // The frame in the message is i + 1 because the tests here play from frame 1.
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "frame " << i + 1;
}

// A linear key pair at frames 1 and 5 gives a + (b - a) (f - 1) / 4 at frame f.
std::vector<double> Line(double a, double b) {
    // Line(10, 50) gives 10, 20, 30, 40 and 50, one value for each frame from 1 to 5.
    std::vector<double> out;
    for (int f = 1; f <= 5; ++f) out.push_back(a + (b - a) * (f - 1) / 4.0);
    return out;
}
// Produces the MEL for the same two frames that Line assumes, so a channel is keyed and checked
// with the same pair of numbers. Changing the frames here means changing Line as well.
std::string Keys(const std::string& plug, double a, double b) {
    return "setKeyframe -t 1 -v " + std::to_string(a) + " " + plug + "; setKeyframe -t 5 -v " + std::to_string(b) +
           " " + plug + ";";
}

enum class List { Material, Transform, Deformer, Shape };

// One row of the comparison: which list the node's record is in, how to pull one number per frame
// out of that record, and the values its curve gives.
struct Channel {
    const char* label;
    List list;
    std::string node;
    std::function<std::vector<double>(const AnimatedNode&)> samples;
    std::vector<double> expected;
};

TEST_F(SamplingTest, EverySamplerRecordsOneValuePerFrameEqualToItsCurve) {
    // Constraints are switched on for the point constraint pc. Scale removal is off, so grp's
    // keyed scale can be compared with its own curve.
    UseDefaultOptionsWith("-constraints=1;-remove_scale=0;");
    // Each Keys call drives one attribute from frame 1 to frame 5, mostly with a different range
    // for attributes of the same node, so that a mix-up of channels shows in the values.
    mel("createNode transform -n grp;" + Keys("grp.translateX", 10, 50) + Keys("grp.scaleY", 1, 3) +
        "createNode blinn -n bl;" + Keys("bl.eccentricity", 0.1, 0.5) + Keys("bl.colorR", 0, 1) +
        "createNode phong -n ph;" + Keys("ph.cosinePower", 10, 50) +
        "createNode transform -n lightGrp; createNode spotLight -n spot -p lightGrp;" + Keys("spot.intensity", 1, 5) +
        Keys("spot.dropOff", 2, 6) + Keys("spot.shadowColorG", 0, 1) +
        "createNode transform -n camGrp; createNode camera -n cam -p camGrp;" + Keys("cam.nearClipPlane", 1, 5) +
        "createNode blendShape -n bs;" + Keys("bs.weight[0]", 0, 1) +
        "createNode wire -n wr; createNode nurbsCurve -n wireCurve; connectAttr wireCurve.outGeometry wr.deformedWire[0];" +
        Keys("wr.localIntensity", 1, 5) + Keys("wr.wireScale[0]", 2, 6) +
        "createNode emitter -n em; createNode particle -n parts; connectAttr em.output[0] parts.newParticles[0];" +
        Keys("em.maxDistance", 1, 5) + Keys("em.spread", 0, 0.4) + Keys("em.directionX", 1, 2) +
        "createNode airField -n air;" + Keys("air.magnitude", 1, 5) + Keys("air.speed", 2, 10) +
        "createNode turbulenceField -n turb;" + Keys("turb.phaseX", 0, 4) +
        "createNode transform -n geo; createNode mesh -n meshShape -p geo;" + Keys("meshShape.pnts[2].pntx", 0, 8) +
        "createNode lattice -n latShape -p geo;" + Keys("latShape.controlPoints[1].controlPointsX", 1, 3) +
        "createNode pointConstraint -n pc; createNode transform -n tgt;"
        "connectAttr tgt.worldMatrix[0] pc.target[0].targetParentMatrix; addAttr -ln w0 -at double pc;"
        "connectAttr pc.w0 pc.target[0].targetWeight;" + Keys("pc.w0", 0, 1) + Keys("pc.offsetX", 1, 2) +
        "createNode bendHandle -n bendShape;" + Keys("bendShape.curvature", 0, 2) +
        "createNode sculpt -n sc;" + Keys("sc.maximumDisplacement", 1, 2) + Keys("sc.startPositionX", 0, 4));
    // The emitter, the fields and the constraint are registered as transforms, so their own
    // channels are looked for in the transform list further down.
    for (const char* t : {"grp", "em", "air", "turb", "pc"}) Registry().RegisterTransform(Node(t));
    for (const char* m : {"bl", "ph"}) Registry().RegisterMaterial(Node(m));
    for (const char* s : {"spot", "cam", "meshShape", "latShape"}) Registry().RegisterShape(Node(s));
    for (const char* d : {"bs", "wr", "bendShape", "sc"}) Registry().RegisterDeformer(Node(d));
    const Lists lists = Play(1, 5);
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    // Recorded names differ from the attribute names in places: the blinn's color comes back as
    // diffuse and the phong's cosinePower as shininess. The mesh row reads point 0 although
    // pnts[2] was keyed, since the undriven points have no entry.
    const std::vector<Channel> channels = {
        {"translate", List::Transform, "grp", [](auto& r) { return VectorX(r, "translate"); }, Line(10, 50)},
        {"scale", List::Transform, "grp",
         [](auto& r) {
             // The keys are on scaleY, so this row needs the y part and cannot use VectorX.
             std::vector<double> y;
             for (const MVector& v : Vectors(r, "scale")) y.push_back(v.y);
             return y;
         },
         Line(1, 3)},
        {"eccentricity", List::Material, "bl", [](auto& r) { return Doubles(r, "eccentricity"); }, Line(0.1, 0.5)},
        {"diffuse", List::Material, "bl", [](auto& r) { return ColourR(r, "diffuse"); }, Line(0, 1)},
        {"shininess", List::Material, "ph", [](auto& r) { return Doubles(r, "shininess"); }, Line(10, 50)},
        {"intensity", List::Shape, "spot", [](auto& r) { return Doubles(r, "intensity"); }, Line(1, 5)},
        {"drop_off", List::Shape, "spot", [](auto& r) { return Doubles(r, "drop_off"); }, Line(2, 6)},
        {"near", List::Shape, "cam", [](auto& r) { return Doubles(r, "near"); }, Line(1, 5)},
        {"points", List::Shape, "meshShape", [](auto& r) { return PointX(r, "points", 0); }, Line(0, 8)},
        {"latticePoints", List::Shape, "latShape", [](auto& r) { return PointX(r, "points", 0); }, Line(1, 3)},
        {"weights", List::Deformer, "bs", [](auto& r) { return Element(r, "weights", 0); }, Line(0, 1)},
        {"local_intensity", List::Deformer, "wr", [](auto& r) { return Doubles(r, "local_intensity"); }, Line(1, 5)},
        {"wire_scale", List::Deformer, "wr", [](auto& r) { return Element(r, "wire_scale", 0); }, Line(2, 6)},
        {"curvature", List::Deformer, "bendShape", [](auto& r) { return Doubles(r, "curvature"); }, Line(0, 2)},
        {"max_displacement", List::Deformer, "sc", [](auto& r) { return Doubles(r, "max_displacement"); }, Line(1, 2)},
        {"start_position", List::Deformer, "sc", [](auto& r) { return VectorX(r, "start_position"); }, Line(0, 4)},
        {"emitterMax", List::Transform, "em", [](auto& r) { return Doubles(r, "max_distance"); }, Line(1, 5)},
        {"emitterSpread", List::Transform, "em", [](auto& r) { return Doubles(r, "spread"); }, Line(0, 0.4)},
        {"emitterDirection", List::Transform, "em", [](auto& r) { return VectorX(r, "direction"); }, Line(1, 2)},
        {"magnitude", List::Transform, "air", [](auto& r) { return Doubles(r, "magnitude"); }, Line(1, 5)},
        {"speed", List::Transform, "air", [](auto& r) { return Doubles(r, "speed"); }, Line(2, 10)},
        {"phase", List::Transform, "turb", [](auto& r) { return VectorX(r, "phase"); }, Line(0, 4)},
        {"constraintWeight", List::Transform, "pc", [](auto& r) { return Element(r, "weights", 0); }, Line(0, 1)},
        {"offset", List::Transform, "pc", [](auto& r) { return VectorX(r, "offset"); }, Line(1, 2)},
    };
    for (const Channel& c : channels) {
        // The helper reports just a frame number, so the label is what tells which channel failed.
        SCOPED_TRACE(c.label);
        const std::vector<AnimatedNode>& list = c.list == List::Material    ? lists.materials
                                                : c.list == List::Transform ? lists.transforms
                                                : c.list == List::Deformer  ? lists.deformers
                                                                            : lists.shapes;
        ExpectValues(c.samples(RecordOf(list, c.node)), c.expected);
    }
    // Every bound channel got five values, the shadow colour among them.
    EXPECT_EQ(ColourR(RecordOf(lists.shapes, "spot"), "shadow_colour").size(), 5u);
    EXPECT_EQ(Bools(RecordOf(lists.transforms, "grp"), "visible"), std::vector<bool>(5, true));

    // The registry's own records hold no samples.
    std::vector<AnimatedNode> stored;
    // Each getter fills the vector it is given and returns the records to loop over. Sampling ran
    // on the copies made in Play, so a count above zero here would mean that a copy shares its
    // tracks with the registry.
    for (auto get : {&VRQ::NodeRegistry::GetAnimatedMaterials, &VRQ::NodeRegistry::GetAnimatedTransforms,
                     &VRQ::NodeRegistry::GetAnimatedDeformers, &VRQ::NodeRegistry::GetAnimatedShapes})
        for (const AnimatedNode& r : (Registry().*get)(stored)) EXPECT_EQ(SampleCount(r), 0u);
    // Shows that SampleCount does see samples where there are some; otherwise the zeros above
    // would prove nothing.
    EXPECT_GT(SampleCount(RecordOf(lists.transforms, "grp")), 0u);
}

TEST(FrameRate, FollowsTheUiTimeUnit) {
    // The rate is a whole number. Units longer than a second hold less than one per second, so
    // hours and minutes give 0, and a caller that divides by the rate has to allow for that.
    const std::vector<std::pair<MTime::Unit, int>> rates = {
        {MTime::kHours, 0},        {MTime::kMinutes, 0},     {MTime::kSeconds, 1},     {MTime::kMilliseconds, 1000},
        {MTime::kGames, 15},       {MTime::kFilm, 24},       {MTime::kPALFrame, 25},   {MTime::kNTSCFrame, 30},
        {MTime::kShowScan, 48},    {MTime::kPALField, 50},   {MTime::kNTSCField, 60},  {MTime::k2FPS, 2},
        {MTime::k3FPS, 3},         {MTime::k4FPS, 4},        {MTime::k5FPS, 5},        {MTime::k6FPS, 6},
        {MTime::k8FPS, 8},         {MTime::k10FPS, 10},      {MTime::k12FPS, 12},      {MTime::k16FPS, 16},
        {MTime::k20FPS, 20},       {MTime::k40FPS, 40},      {MTime::k75FPS, 75},      {MTime::k80FPS, 80},
        {MTime::k100FPS, 100},     {MTime::k120FPS, 120},    {MTime::k125FPS, 125},    {MTime::k150FPS, 150},
        {MTime::k200FPS, 200},     {MTime::k240FPS, 240},    {MTime::k250FPS, 250},    {MTime::k300FPS, 300},
        {MTime::k375FPS, 375},     {MTime::k400FPS, 400},    {MTime::k500FPS, 500},    {MTime::k600FPS, 600},
        {MTime::k750FPS, 750},     {MTime::k1200FPS, 1200},  {MTime::k1500FPS, 1500},  {MTime::k2000FPS, 2000},
        {MTime::k3000FPS, 3000},   {MTime::k6000FPS, 6000},
    };
    for (const auto& [unit, fps] : rates) {
        // This changes a setting of the whole scene, not of this test alone, so the reset after
        // the loop is needed to bring back film rate.
        ASSERT_TRUE(MTime::setUIUnit(unit)) << unit;
        EXPECT_EQ(VRQ::FramesPerSecond(), fps) << unit;
    }
    vrqhost::resetScene();
    // Checks that the reset restored the unit, 24 frames per second, which the tests that count in
    // frames rely on.
    EXPECT_EQ(VRQ::FramesPerSecond(), 24);
}

struct TransformCase {
    // The label also becomes the name of the test, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* label;
    std::string options;
    std::string scene;
    std::string node;
    MVector translation;
    std::array<double, 3> scale;
};
// GoogleTest finds this by argument type and prints the label for a parameter. It has to stay in
// the same namespace as TransformCase, or the struct would be printed as raw bytes.
void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.label; }

class SampleTransformTest : public AnimationTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(SampleTransformTest, GivesTheLocalStateAsTheOptionsShapeIt) {
    const TransformCase& c = GetParam();
    // The options must be in place before the sample is taken, since they decide how parent scale
    // and export scale enter the result.
    UseDefaultOptionsWith(c.options);
    mel(c.scene);
    VRQ::TransformSample sample;
    ASSERT_TRUE(VRQ::SampleTransform(Node(c.node), sample));
    // None of the scenes in the table rotates anything, so one check serves them all; rotation has
    // its own test below.
    EXPECT_TRUE(sample.rotation.isEquivalent(MQuaternion::identity, 1e-12));
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_NEAR((&sample.translation.x)[i], (&c.translation.x)[i], 1e-12) << i;
        EXPECT_NEAR(sample.scale[i], c.scale[i], 1e-12) << i;
    }
    EXPECT_TRUE(sample.visible);
}

// The child stands at 1 2 3 inside a parent of scale 2, which is 2 4 6 in the world. The cases
// differ in which of the two comes out.
const char* const kScaledParent =
    "createNode transform -n parent; setAttr parent.scale 2 2 2;"
    "createNode transform -n child -p parent; setAttr child.translate 1 2 3;";

// Removing the parent's scale moves it into the child's translation: 1 2 3 becomes 2 4 6 with
// scale 1, and an export scale of 0.5 brings that back to 1 2 3. Compact samples keep the child's
// own 1 2 3. In the last case a child at its parent's origin must give zeros whatever the parent's
// position and scale are.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleTransformTest,
    ::testing::Values(
        TransformCase{"topLevel", "-compact=0;-remove_scale=0;-scaling_factor=1;",
                      "createNode transform -n grp; setAttr grp.translate 1 2 3; setAttr grp.scale 2 2 2;", "grp",
                      MVector(1, 2, 3), {2, 2, 2}},
        TransformCase{"parentScaleRemoved", "-compact=0;-remove_scale=1;-scaling_factor=1;", kScaledParent, "child",
                      MVector(2, 4, 6), {1, 1, 1}},
        TransformCase{"parentScaleRemovedAndHalved", "-compact=0;-remove_scale=1;-scaling_factor=0.5;", kScaledParent,
                      "child", MVector(1, 2, 3), {1, 1, 1}},
        TransformCase{"compactFromMatrices", "-compact=1;-remove_scale=0;-scaling_factor=1;", kScaledParent, "child",
                      MVector(1, 2, 3), {1, 1, 1}},
        TransformCase{"compactAtTheParent", "-compact=1;-remove_scale=0;-scaling_factor=1;",
                      "createNode transform -n parent; setAttr parent.translate 4 5 6; setAttr parent.scale 3 3 3;"
                      "createNode transform -n child -p parent;",
                      "child", MVector(0, 0, 0), {1, 1, 1}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.label); });

TEST_F(SamplingTest, ACompactSampleCarriesTheLocalRotation) {
    UseDefaultOptionsWith("-compact=1;-remove_scale=0;");
    // The parent is rotated too, about another axis. If its 30 degrees leaked into the child's
    // sample, the comparison would fail.
    mel("createNode transform -n parent; setAttr parent.rotateY 30;"
        "createNode transform -n child -p parent; setAttr child.rotateX 90; setAttr child.scale 1 2 1;");
    VRQ::TransformSample sample;
    ASSERT_TRUE(VRQ::SampleTransform(Node("child"), sample));
    // A turn of 90 degrees about x is the quaternion (sin 45, 0, 0, cos 45), and both sine and
    // cosine are the square root of one half.
    const double half = 0.7071067811865476;
    EXPECT_TRUE(sample.rotation.isEquivalent(MQuaternion(half, 0, 0, half), 1e-9));
    EXPECT_NEAR(sample.scale[1], 2.0, 1e-9);
}

TEST_F(SamplingTest, FieldLengthsTakeTheExportScaleAndOtherValuesDoNot) {
    // A factor of 2 makes scaled and unscaled values easy to tell apart.
    UseDefaultOptionsWith("-remove_scale=0;-scaling_factor=2;");
    mel("createNode airField -n air; setAttr air.maxDistance 3; setAttr air.magnitude 5; setAttr air.speed 4;"
        "setAttr air.direction 0 1 0; setAttr air.spread 0.5;"
        "createNode newtonField -n newton; setAttr newton.minDistance 0.25;"
        "createNode dragField -n drag; setAttr drag.direction 1 0 0; setAttr drag.useDirection 1;");
    for (const char* f : {"air", "newton", "drag"}) Registry().RegisterTransform(Node(f));
    const Lists lists = Play(1, 2);
    const AnimatedNode& air = RecordOf(lists.transforms, "air");
    // Distances and speeds are lengths and double: 3 becomes 6, 4 becomes 8, and newton's 0.25
    // becomes 0.5. Magnitude and spread keep the 5 and 0.5 that were set.
    ExpectValues(Doubles(air, "max_distance"), {6, 6});
    ExpectValues(Doubles(air, "magnitude"), {5, 5});
    ExpectValues(Doubles(air, "speed"), {8, 8});
    ExpectValues(Doubles(air, "spread"), {0.5, 0.5});
    // The scene doesn't set attenuation or inherit_velocity, so these are the values the node
    // starts with, and they come through unscaled.
    ExpectValues(Doubles(air, "attenuation"), {0, 0});
    ExpectValues(Doubles(air, "inherit_velocity"), {0.9, 0.9});
    // For these switches the test asks for one value per frame and leaves the value itself open.
    EXPECT_EQ(Bools(air, "use_max_distance").size(), 2u);
    EXPECT_EQ(Bools(air, "per_vertex").size(), 2u);
    EXPECT_EQ(Bools(air, "component_only").size(), 2u);
    EXPECT_EQ(Bools(air, "enable_spread").size(), 2u);
    EXPECT_EQ(Bools(air, "inherit_rotation"), (std::vector<bool>{true, true}));
    // A direction is not a length: it keeps its 1 under an export scale of 2.
    EXPECT_EQ(Vectors(air, "direction").at(1).y, 1.0);
    ExpectValues(Doubles(RecordOf(lists.transforms, "newton"), "min_distance"), {0.5, 0.5});
    const AnimatedNode& drag = RecordOf(lists.transforms, "drag");
    EXPECT_EQ(VectorX(drag, "direction"), (std::vector<double>{1, 1}));
    EXPECT_EQ(Bools(drag, "use_direction"), (std::vector<bool>{true, true}));
    // The translation is scaled too, the transform's scale is not.
    EXPECT_EQ(Vectors(air, "scale").at(0).x, 1.0);
}

TEST_F(SamplingTest, WireChannelsGrowToTheWireCountOnTheFirstFrame) {
    // Three wires are connected, but the scale is set for wire 1 alone and the dropoff for wire 2
    // alone. The channels must follow the number of wires, not the number of elements that have
    // been set.
    mel("createNode wire -n wr;"
        "createNode nurbsCurve -n c0; createNode nurbsCurve -n c1; createNode nurbsCurve -n c2;"
        "connectAttr c0.outGeometry wr.deformedWire[0]; connectAttr c1.outGeometry wr.deformedWire[1];"
        "connectAttr c2.outGeometry wr.deformedWire[2];"
        "setAttr wr.wireScale[1] 2; setAttr wr.wireDropoff[2] 7; setAttr wr.rotation 0.5;");
    Registry().RegisterDeformer(Node("wr"));
    const Lists lists = Play(1, 3);
    const AnimatedNode& wire = RecordOf(lists.deformers, "wr");
    // The count is 3 after three frames, so the elements were added once and did not grow again on
    // later frames.
    EXPECT_EQ(wire.DoubleArrays().at("wire_scale").elements.size(), 3u);
    EXPECT_EQ(wire.DoubleArrays().at("wire_dropoff_distance").elements.size(), 3u);
    // Wire 0 was never given a scale, so its element holds the default of 1. It has three samples
    // like the others, which means it existed from the first frame on.
    EXPECT_EQ(Element(wire, "wire_scale", 0), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(Element(wire, "wire_scale", 1), (std::vector<double>{2, 2, 2}));
    EXPECT_EQ(Element(wire, "wire_dropoff_distance", 2), (std::vector<double>{7, 7, 7}));
    EXPECT_EQ(Doubles(wire, "rotation"), (std::vector<double>{0.5, 0.5, 0.5}));
    EXPECT_EQ(Doubles(wire, "local_intensity").size(), 3u);
}

TEST_F(SamplingTest, ACameraRecordsItsFunctionSetValuesWithoutPlugs) {
    // Nothing on this camera is keyed or connected, and its values still have to be recorded on
    // each frame.
    mel("createNode camera -n cam; setAttr cam.focalLength 50; setAttr cam.nearClipPlane 0.5;"
        "setAttr cam.horizontalFilmAperture 1.2; setAttr cam.verticalFilmAperture 0.8;");
    Registry().RegisterShape(Node("cam"));
    const Lists lists = Play(1, 2);
    const AnimatedNode& cam = RecordOf(lists.shapes, "cam");
    // Apertures are in inches and the focal length in millimetres, hence the 25.4. The formula is
    // 2 * atan(aperture / (2 * focal length)), and twice 50 is the 100 here: about 0.592 and 0.401
    // radians.
    const double hfov = 2 * std::atan(1.2 * 25.4 / 100), vfov = 2 * std::atan(0.8 * 25.4 / 100);
    // The ratio of the apertures, 1.2 / 0.8. In spite of their names, horiz_aspect and vert_aspect
    // below hold angles of view in radians and not ratios.
    ExpectValues(Doubles(cam, "aspect"), {1.5, 1.5}, 1e-12);
    ExpectValues(Doubles(cam, "near"), {0.5, 0.5}, 1e-12);
    ExpectValues(Doubles(cam, "far"), {10000, 10000}, 1e-9);
    ExpectValues(Doubles(cam, "horiz_aspect"), {hfov, hfov}, 1e-12);
    ExpectValues(Doubles(cam, "vert_aspect"), {vfov, vfov}, 1e-12);
    // Compares the formula with the host's own result, so a wrong expectation in this test would
    // not go unnoticed.
    EXPECT_NEAR(MFnCamera(Node("cam")).horizontalFieldOfView(), hfov, 1e-12);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SamplingTest, APoleVectorConstraintRecordsNoOffset) {
    UseDefaultOptionsWith("-constraints=1;");
    // Both constraints have the same offset set. The point constraint is the control: it shows
    // that offsets are recorded under these options, so the empty track of the pole vector comes
    // from its type.
    mel("createNode poleVectorConstraint -n pv; setAttr pv.offset 1 2 3;"
        "createNode pointConstraint -n pc; setAttr pc.offset 1 2 3;");
    Registry().RegisterTransform(Node("pv"));
    Registry().RegisterTransform(Node("pc"));
    const Lists lists = Play(1, 2);
    EXPECT_TRUE(Vectors(RecordOf(lists.transforms, "pv"), "offset").empty());
    EXPECT_EQ(VectorX(RecordOf(lists.transforms, "pc"), "offset"), (std::vector<double>{1, 1}));
}

TEST_F(SamplingTest, PointsWithoutDrivenElementsRecordNothingQuietly) {
    // The point has a value but no key and no connection, so there is nothing to follow from frame
    // to frame.
    mel("createNode transform -n geo; createNode mesh -n meshShape -p geo; setAttr meshShape.pnts[0].pntx 1;");
    Registry().RegisterShape(Node("meshShape"));
    const Lists lists = Play(1, 3);
    // at() requires the points track itself to exist, so a mesh without driven points has a track
    // with no elements, not a missing one.
    EXPECT_TRUE(RecordOf(lists.shapes, "meshShape").VectorArrays().at("points").elements.empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

} // namespace

namespace {

// Keyed transforms, one under another, with locators, and a keyed joint chain.
const char* const kNestedKeys =
    "createNode transform -n top; createNode locator -n topShape -p top;"
    "createNode transform -n inner -p top; createNode locator -n innerShape -p inner;"
    "setKeyframe -t 1 -v 0 -at tx top; setKeyframe -t 40 -v 5 -at tx top; setKeyframe -t 1 -v 0 -at ry inner;"
    "setKeyframe -t 40 -v 90 -at ry inner; setKeyframe -t 20 -v 2 -at sz inner; select -cl;"
    "joint -p 0 0 0 -n hip; joint -p 0 2 0 -n knee; setKeyframe -t 1 -v 0 -at rz knee; setKeyframe -t 40 -v 30 -at rz knee;";
// Keyed transforms at the top of the hierarchy.
const char* const kTopLevelKeys =
    "createNode transform -n a; createNode locator -n aShape -p a; createNode transform -n b;"
    "setKeyframe -t 1 -v 0 -at tx a; setKeyframe -t 40 -v 5 -at tx a; setKeyframe -t 1 -v 0 -at ry b;"
    "setKeyframe -t 40 -v 90 -at ry b; setKeyframe -t 20 -v 2 -at sz b;";

class BoundSamplingTest : public ExportTest {};

// A take or a cycle binds each sampled node once: frames after the first look nothing up
// by name, so twice the frames make no more lookups. (Under -remove_scale the parent's
// world scale is read on every frame, and the host evaluates a parent's matrix from its
// channels by name: the cases that remove scale have no parents but the world.)
TEST_F(BoundSamplingTest, MoreFramesMakeNoMoreNameLookups) {
    struct Case {
        const char* scene;
        const char* options;
    };
    // Both settings of -vrq_new_anims are run for each scene, since the two kinds of output sample
    // their nodes separately.
    const Case cases[] = {{kNestedKeys, "-remove_scale=0;-vrq_new_anims=1;"},
                          {kNestedKeys, "-remove_scale=0;-vrq_new_anims=0;"},
                          {kTopLevelKeys, "-remove_scale=1;-vrq_new_anims=1;"},
                          {kTopLevelKeys, "-remove_scale=1;-vrq_new_anims=0;"}};
    for (const Case& c : cases) {
        // Clears the nodes of the previous case, whose names would otherwise collide with the same
        // scene built again.
        vrqhost::resetScene();
        mel(c.scene);
        // The first export of a process also learns where each node type keeps its limits.
        std::vector<uint64_t> lookups;
        // The first export is a warm-up whose count is not compared. The second and third, over 20
        // and 40 frames, are the pair that has to agree.
        for (int last : {40, 20, 40}) {
            UseOptions(std::string(VRQ::kDefaultOptionString) + c.options + "-start=1;-end=" + std::to_string(last) +
                       ";");
            // The playback range is set to the same frames as the options, so the exported length
            // doesn't depend on which of the two the export follows.
            mel("playbackOptions -min 1 -max " + std::to_string(last) + ";");
            // A new exporter for each run, so that nothing kept by an earlier one can lower the
            // count.
            VRQ::ExporterCore core;
            const uint64_t before = vrqhost::workCounts().nameLookups;
            ASSERT_TRUE(core.ExportAll(Path("keyed.vrq")));
            // The difference covers the whole export, including the lookups made once per node.
            // Those are the same for both lengths and cancel out, so a single lookup per frame
            // would show as 20 extra or more.
            lookups.push_back(vrqhost::workCounts().nameLookups - before);
        }
        EXPECT_EQ(lookups[1], lookups[2]) << c.options << "\n" << c.scene;
    }
}

} // namespace
