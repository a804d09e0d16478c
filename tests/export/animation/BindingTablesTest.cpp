// The binding tables on stand-in nodes: the exact binding list of each node kind, with
// the plugs of every track, through the registry's own registration.
#include "AnimationFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps the order of the parts, which matters because whole lists are compared line by line.
Lines Join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Builds the plug part of a vector or rotation row: Vec("translate") gives "x=translateX
// y=translateY z=translateZ". The suffix supplies one character per component, so it has to be at
// least three characters long.
std::string Vec(const std::string& attr, const char* sfx = "XYZ") {
    std::string out;
    // The separator is wrapped in std::string so that the additions join text; a bare literal plus
    // a char would be pointer arithmetic.
    for (int i = 0; i < 3; ++i) out += std::string(i ? " " : "") + "xyz"[i] + "=" + attr + sfx[i];
    return out;
}
// A colour bound over a compound: "r", "g" and "b" over its children, of any suffix.
std::string Rgb(const std::string& attr, const char* sfx = "RGB") {
    std::string out;
    // The labels are r, g and b whatever the suffix is, as they follow the kind of the binding and
    // not the names of the attribute's children.
    for (int i = 0; i < 3; ++i) out += std::string(i ? " " : "") + "rgb"[i] + "=" + attr + sfx[i];
    return out;
}
// For a colour row over an attribute with X, Y and Z children: Rgb3("tangentUCamera") gives
// "r=tangentUCameraX g=tangentUCameraY b=tangentUCameraZ".
std::string Rgb3(const std::string& attr) { return Rgb(attr, "XYZ"); }

// The leading digit of a row is the value kind: 0 bool, 1 double, 2 colour, 3 vector, 4 rotation,
// 5 double array, 6 vector array. The number after the name is the flags: 1 sampled keys, 2 curve
// stream, 3 both. They are a parameter here because the transform rows follow -animTakeOptions,
// while the blinn case with the same option shows material rows keeping their 3.
Lines TransformRows(int flags) {
    const std::string f = " " + std::to_string(flags) + " ";
    return {"3 translate" + f + Vec("translate"), "4 rotation" + f + Vec("rotate"), "3 scale" + f + Vec("scale"),
            "0 visible" + f + "visibility"};
}
// Shared by the three field nodes in the table, after the transform rows and before the rows of
// the field's own. They carry flag 1, not 3.
const Lines kFieldRows = {"1 magnitude 1 magnitude", "1 attenuation 1 attenuation", "1 max_distance 1 maxDistance",
                          "0 use_max_distance 1 useMaxDistance", "0 per_vertex 1 applyPerVertex"};
// Follows kLightRows for the directional, point, spot and volume lights. The ambient light binds
// none of these.
const Lines kShadowRows = {"1 shadow_radius 3 lightRadius", "1 decay_rate 3 decayRate",
                           "1 depth_map_filter_size 3 dmapFilterSize", "1 depth_map_resolution 3 dmapResolution",
                           "1 depth_map_bias 3 dmapBias"};
// Each light in the table starts with these three rows; for the ambient light they are the whole
// list.
const Lines kLightRows = {"1 intensity 3 intensity", "2 colour 3 " + Rgb("color"),
                          "2 shadow_colour 3 " + Rgb("shadowColor")};
// The blinn, phong, phongE and anisotropic lists begin with these rows, and for lambert they are
// the whole list. surfaceShader binds none of them, so its list is empty.
const Lines kLambertRows = {"2 ambient 3 " + Rgb("ambientColor"), "2 diffuse 3 " + Rgb("color"),
                            "2 emission 3 " + Rgb("incandescence"), "2 transparency 3 " + Rgb("transparency")};

// A constraint whose first target's weight is driven by a plug of the constraint, whose
// second target's weight is driven by nothing, and whose third target has no input: the
// constraint writer lists two targets.
const char* const kConstraintTargets =
    "createNode transform -n tgtA; createNode transform -n tgtB;"
    "addAttr -ln tgtAW0 -at double %1;"
    "connectAttr tgtA.worldMatrix[0] %1.target[0].targetParentMatrix;"
    "connectAttr %1.tgtAW0 %1.target[0].targetWeight;"
    "connectAttr tgtB.worldMatrix[0] %1.target[1].targetParentMatrix;"
    "setAttr %1.target[1].targetWeight 0.5; setAttr %1.target[2].targetWeight 1;";

// Replaces each %1 with the node name, searching from the start again after every replacement, so
// with "pc" the text "%1.tgtAW0" becomes "pc.tgtAW0". The name must not contain %1 itself, or the
// loop would never end.
std::string WithName(std::string text, const std::string& name) {
    for (size_t at; (at = text.find("%1")) != std::string::npos;) text.replace(at, 2, name);
    return text;
}

// Selects both the registration call and the registry list that is read back. Constraints,
// emitters and fields go with the transforms; lights, cameras, volumes and locators with the
// shapes.
enum class Category { Transform, Shape, Material, Deformer };

// One case of the table: a scene to build, the node to register and the full list of lines its
// record must give. An empty expected list means a record without bindings, which differs from
// {"no record"}, where registration left no record for the node.
struct TableCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* label;
    // MEL that runs before registration. It has to create the node and also the connections its
    // rows depend on, such as those of a constraint's targets.
    std::string scene;
    // Must match a name given with -n in the scene. For the bend, sine and similar deformers that
    // is the handle node.
    std::string node;
    Category category;
    // Written as "-name=value;" and appended to the defaults. An empty string tests the defaults
    // as they are.
    std::string options;
    // Kept in binding order, so moving a row within a table fails the test just as a changed plug
    // or flag does.
    Lines expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TableCase. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* out) { *out << c.label; }

// Adds the parameter interface alone, since AnimationTest already brings the test base class and
// TestWithParam would bring in a second one.
class BindingTableTest : public AnimationTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(BindingTableTest, BindsTheRowsOfTheNodeKind) {
    const TableCase& c = GetParam();
    // The constraint rows and the transform flags depend on the options, so these must be in force
    // before the node is registered below.
    UseDefaultOptionsWith(c.options);
    mel(c.scene);
    Lines actual;
    // Each helper registers the node and reads the same category back, so the case's category has
    // to suit its node.
    switch (c.category) {
        case Category::Transform: actual = TransformBindings(c.node); break;
        case Category::Shape: actual = ShapeBindings(c.node); break;
        case Category::Material: actual = MaterialBindings(c.node); break;
        case Category::Deformer: actual = DeformerBindings(c.node); break;
    }
    EXPECT_EQ(actual, c.expected);
    // Checked for each case, also for those with "-" in their rows: a double without a host
    // attribute has to bind without a message.
    EXPECT_EQ(Errors(), Lines{});
}

// What kConstraintTargets has to give. Element 0 shows tgtAW0, the plug that drives the first
// target's weight. Element 1 shows the target's own weight plug, as nothing drives it. The third
// target has no input and gives no element. The parent constraint case takes the first row alone,
// without the offset.
const Lines kWeightsAndOffset = {"5 weights 1 {[0]=tgtAW0 [1]=target[1].targetWeight}", "3 offset 1 " + Vec("offset")};

// Cases that differ only in options show what an option decides. -animTakeOptions of 2 or 3
// becomes the transform flags, while 0 and 7 give 1, as the defaults do. With -constraints=0 the
// point constraint keeps its transform rows and loses its own. An emitter gets a record when its
// output feeds a particle node, but not when it is unconnected or only linked to another node by
// message. A "-" marks a double with a null plug, and {} in the wire rows a bound array without
// elements. The lambda at the end names each test after its label.
INSTANTIATE_TEST_SUITE_P(
    Nodes, BindingTableTest,
    ::testing::Values(
        TableCase{"transform", "createNode transform -n grp", "grp", Category::Transform, "", TransformRows(1)},
        TableCase{"joint", "createNode joint -n j1", "j1", Category::Transform, "", TransformRows(1)},
        TableCase{"pointConstraintOff", WithName(std::string("createNode pointConstraint -n pc;") + kConstraintTargets, "pc"),
                  "pc", Category::Transform, "-constraints=0;", TransformRows(1)},
        TableCase{"pointConstraintOn", WithName(std::string("createNode pointConstraint -n pc;") + kConstraintTargets, "pc"),
                  "pc", Category::Transform, "-constraints=1;", Join({TransformRows(1), kWeightsAndOffset})},
        TableCase{"poleVectorConstraint",
                  WithName(std::string("createNode poleVectorConstraint -n pv;") + kConstraintTargets, "pv"), "pv",
                  Category::Transform, "-constraints=1;", Join({TransformRows(1), kWeightsAndOffset})},
        TableCase{"parentConstraintHasNoOffset",
                  WithName(std::string("createNode parentConstraint -n pa;") + kConstraintTargets, "pa"), "pa",
                  Category::Transform, "-constraints=1;", Join({TransformRows(1), {kWeightsAndOffset[0]}})},
        TableCase{"emitterFeedingParticles",
                  "createNode emitter -n em; createNode particle -n pShape;"
                  "connectAttr em.output[0] pShape.newParticles[0];",
                  "em", Category::Transform, "",
                  Join({TransformRows(1),
                        {"1 max_distance 1 maxDistance", "1 min_distance 1 minDistance", "3 direction 1 " + Vec("direction"),
                         "1 spread 1 spread", "2 particle_colour 1 " + Rgb("particleColor")}})},
        TableCase{"emitterWithoutParticles", "createNode emitter -n em", "em", Category::Transform, "", {"no record"}},
        TableCase{"emitterFeedingAnotherNode",
                  "createNode emitter -n em; createNode transform -n other; addAttr -ln feed -at message other;"
                  "connectAttr em.message other.feed;",
                  "em", Category::Transform, "", {"no record"}},
        TableCase{"airField", "createNode airField -n air", "air", Category::Transform, "",
                  Join({TransformRows(1), kFieldRows,
                        {"3 direction 1 " + Vec("direction"), "1 speed 1 speed", "1 inherit_velocity 1 inheritVelocity",
                         "0 component_only 1 componentOnly", "1 spread 1 spread", "0 enable_spread 1 enableSpread",
                         "0 inherit_rotation 1 inheritRotation"}})},
        TableCase{"turbulenceField", "createNode turbulenceField -n turb", "turb", Category::Transform, "",
                  Join({TransformRows(1), kFieldRows, {"1 frequency 1 frequency", "3 phase 1 " + Vec("phase")}})},
        TableCase{"volumeAxisField", "createNode volumeAxisField -n vax", "vax", Category::Transform, "",
                  Join({TransformRows(1), kFieldRows,
                        {"3 direction 1 " + Vec("direction"), "1 directional_speed 1 directionalSpeed",
                         "0 invert_attenuation 1 invertAttenuation", "1 speed_along_axis 1 alongAxis",
                         "1 speed_around_axis 1 aroundAxis", "1 speed_away_from_axis 1 awayFromAxis",
                         "1 speed_away_from_center 1 awayFromCenter",
                         "3 turbulence_frequency 1 " + Vec("turbulenceFrequency"),
                         "3 turbulence_offset 1 " + Vec("turbulenceOffset"), "1 turbulence 1 turbulence",
                         "1 turbulence_speed 1 turbulenceSpeed", "1 detail_turbulence 1 detailTurbulence"}})},
        TableCase{"takeOptions2", "createNode transform -n grp", "grp", Category::Transform, "-animTakeOptions=2;",
                  TransformRows(2)},
        TableCase{"takeOptions3", "createNode transform -n grp", "grp", Category::Transform, "-animTakeOptions=3;",
                  TransformRows(3)},
        TableCase{"takeOptions7", "createNode transform -n grp", "grp", Category::Transform, "-animTakeOptions=7;",
                  TransformRows(1)},
        TableCase{"takeOptions0", "createNode transform -n grp", "grp", Category::Transform, "-animTakeOptions=0;",
                  TransformRows(1)},
        TableCase{"otherTablesKeepTheirFlags", "createNode blinn -n mat", "mat", Category::Material,
                  "-animTakeOptions=2;",
                  Join({kLambertRows,
                        {"2 specular 3 " + Rgb("specularColor"), "1 eccentricity 3 eccentricity",
                         "1 specular_roll_off 3 specularRollOff"}})},
        TableCase{"ambientLight", "createNode ambientLight -n amb", "amb", Category::Shape, "", kLightRows},
        TableCase{"directionalLight", "createNode directionalLight -n sun", "sun", Category::Shape, "",
                  Join({kLightRows, kShadowRows, {"1 shadow_angle 3 lightAngle"}})},
        TableCase{"pointLight", "createNode pointLight -n bulb", "bulb", Category::Shape, "",
                  Join({kLightRows, kShadowRows})},
        TableCase{"spotLight", "createNode spotLight -n spot", "spot", Category::Shape, "",
                  Join({kLightRows, kShadowRows,
                        {"1 cone_angle 3 coneAngle", "1 penumbra_angle 3 penumbraAngle", "1 drop_off 3 dropOff",
                         "1 left_barn_door_angle 3 leftBarnDoor", "1 right_barn_door_angle 3 rightBarnDoor",
                         "1 top_barn_door_angle 3 topBarnDoor", "1 bottom_barn_door_angle 3 bottomBarnDoor"}})},
        TableCase{"volumeLight", "createNode volumeLight -n vol", "vol", Category::Shape, "",
                  Join({kLightRows, kShadowRows, {"1 arc 3 arc", "1 cone_end_radius 3 coneEndRadius"}})},
        TableCase{"camera", "createNode camera -n cam", "cam", Category::Shape, "",
                  {"1 aspect 3 -", "1 near 3 -", "1 far 3 -", "1 horiz_aspect 3 -", "1 vert_aspect 3 -"}},
        TableCase{"volumeSphere", "createNode volumeSphere -n vs", "vs", Category::Shape, "", {"1 radius 3 radius"}},
        TableCase{"boxVolume", "createNode boxVolume -n bv", "bv", Category::Shape, "",
                  {"1 x_size 3 sizeX", "1 y_size 3 sizeY", "1 z_size 3 sizeZ"}},
        TableCase{"coneVolume", "createNode coneVolume -n cv", "cv", Category::Shape, "",
                  {"1 angle 3 coneAngle", "1 cap 3 coneCap"}},
        TableCase{"locatorHasNoRows", "createNode locator -n loc", "loc", Category::Shape, "", {}},
        TableCase{"blinn", "createNode blinn -n mat", "mat", Category::Material, "",
                  Join({kLambertRows,
                        {"2 specular 3 " + Rgb("specularColor"), "1 eccentricity 3 eccentricity",
                         "1 specular_roll_off 3 specularRollOff"}})},
        // The Phong's shininess has no plug: the sampler fills it from the function set.
        TableCase{"phong", "createNode phong -n mat", "mat", Category::Material, "",
                  Join({kLambertRows, {"2 specular 3 " + Rgb("specularColor"), "1 shininess 3 -"}})},
        TableCase{"phongE", "createNode phongE -n mat", "mat", Category::Material, "",
                  Join({kLambertRows, {"2 specular 3 " + Rgb("specularColor"), "1 highlight_size 3 highlightSize",
                                       "1 roughness 3 roughness"}})},
        TableCase{"anisotropic", "createNode anisotropic -n mat", "mat", Category::Material, "",
                  Join({kLambertRows,
                        {"2 specular 3 " + Rgb("specularColor"), "2 tangentu 3 " + Rgb3("tangentUCamera"),
                         "2 tangentv 3 " + Rgb3("tangentVCamera"), "1 correlation_x 3 spreadX",
                         "1 correlation_y 3 spreadY", "1 roughness 3 roughness", "1 rotate_angle 3 angle",
                         "1 refractive_index 3 fresnelRefractiveIndex"}})},
        TableCase{"lambert", "createNode lambert -n mat", "mat", Category::Material, "", kLambertRows},
        TableCase{"surfaceShader", "createNode surfaceShader -n mat", "mat", Category::Material, "", {}},
        TableCase{"blendShape", "createNode blendShape -n bs; setAttr bs.weight[0] 0.25; setAttr bs.weight[1] 1;",
                  "bs", Category::Deformer, "", {"5 weights 3 {[0]=weight[0] [1]=weight[1]}"}},
        TableCase{"jiggle", "createNode jiggle -n jg", "jg", Category::Deformer, "",
                  {"1 motion_multiplier 3 motionMultiplier", "1 force_along_normal 3 forceAlongNormal",
                   "1 force_on_tangent 3 forceOnTangent", "1 stiffness 3 stiffness", "1 damping 3 damping",
                   "1 jiggle_weight 3 jiggleWeight", "1 direction_bias 3 directionBias"}},
        TableCase{"bend", "createNode bendHandle -n bendShape", "bendShape", Category::Deformer, "",
                  {"1 low_bound 3 lowBound", "1 high_bound 3 highBound", "1 curvature 3 curvature"}},
        TableCase{"flare", "createNode flareHandle -n flareShape", "flareShape", Category::Deformer, "",
                  {"1 low_bound 3 lowBound", "1 high_bound 3 highBound", "1 start_flare_x 3 startFlareX",
                   "1 start_flare_z 3 startFlareZ", "1 end_flare_x 3 endFlareX", "1 end_flare_z 3 endFlareZ",
                   "1 curve 3 curve"}},
        TableCase{"sine", "createNode sineHandle -n sineShape", "sineShape", Category::Deformer, "",
                  {"1 low_bound 3 lowBound", "1 high_bound 3 highBound", "1 amplitude 3 amplitude",
                   "1 wavelength 3 wavelength", "1 dropoff 3 dropoff", "1 offset 3 offset"}},
        TableCase{"squash", "createNode squashHandle -n squashShape", "squashShape", Category::Deformer, "",
                  {"1 low_bound 3 lowBound", "1 high_bound 3 highBound", "1 start_smoothness 3 startSmoothness",
                   "1 end_smoothness 3 endSmoothness", "1 expand 3 expand", "1 factor 3 factor"}},
        TableCase{"twist", "createNode twistHandle -n twistShape", "twistShape", Category::Deformer, "",
                  {"1 low_bound 3 lowBound", "1 high_bound 3 highBound", "1 start_angle 3 startAngle",
                   "1 end_angle 3 endAngle"}},
        TableCase{"wave", "createNode waveHandle -n waveShape", "waveShape", Category::Deformer, "",
                  {"1 min_radius 3 minRadius", "1 max_radius 3 maxRadius", "1 amplitude 3 amplitude",
                   "1 wavelength 3 wavelength", "1 dropoff 3 dropoff", "1 dropoff_position 3 dropoffPosition",
                   "1 offset 3 offset"}},
        TableCase{"wire", "createNode wire -n wr", "wr", Category::Deformer, "",
                  {"5 wire_scale 3 {}", "5 wire_dropoff_distance 3 {}", "1 local_intensity 3 localIntensity",
                   "1 rotation 3 rotation"}},
        TableCase{"wrap", "createNode wrap -n wp", "wp", Category::Deformer, "",
                  {"1 dropoff 3 dropoff", "1 smoothness 3 smoothness", "1 weight_threshold 3 weightThreshold",
                   "1 max_distance 3 maxDistance"}},
        TableCase{"sculpt", "createNode sculpt -n sc", "sc", Category::Deformer, "",
                  {"1 max_displacement 3 maximumDisplacement", "3 start_position 3 " + Vec("startPosition"),
                   "1 dropoff_distance 3 dropoffDistance", "1 max_distance 3 -"}},
        TableCase{"skinClusterHasNoRows", "createNode skinCluster -n skin", "skin", Category::Deformer, "", {}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.label); });

// Points: only the elements that take part in a connection are bound, each labelled with
// its own logical index, with curve streams only.
TEST_F(AnimationTest, PointsBindTheirConnectedElementsAsVectors) {
    // Element 0 of the mesh is set but not keyed, so nothing is connected to it and it is left out
    // below. Keying one child, pntx of element 3 or pnty of element 12, is enough to bind all
    // three children of that element.
    mel("createNode transform -n geo; createNode mesh -n meshShape -p geo;"
        "setAttr meshShape.pnts[0].pntx 1; setKeyframe -t 1 -v 0 meshShape.pnts[3].pntx;"
        "setKeyframe -t 1 -v 0 meshShape.pnts[12].pnty;"
        "createNode nurbsSurface -n surfShape -p geo; setKeyframe -t 1 -v 2 surfShape.controlPoints[1].controlPointsZ;"
        "createNode lattice -n latShape -p geo; setKeyframe -t 1 -v 2 latShape.controlPoints[5].controlPointsX;");
    // The whole array is one binding and so one line, with the elements side by side in the
    // braces. The 2 after the name is the curve stream flag.
    EXPECT_EQ(ShapeBindings("meshShape"), Lines{"6 points 2 {[3].x=pnts[3].pntx [3].y=pnts[3].pnty [3].z=pnts[3].pntz "
                                                "[12].x=pnts[12].pntx [12].y=pnts[12].pnty [12].z=pnts[12].pntz}"});
    // The children here are called controlPointsX to controlPointsZ instead of pntx to pntz, yet
    // the labels are the same .x, .y and .z.
    EXPECT_EQ(ShapeBindings("surfShape"),
              Lines{"6 points 2 {[1].x=controlPoints[1].controlPointsX [1].y=controlPoints[1].controlPointsY "
                    "[1].z=controlPoints[1].controlPointsZ}"});
    // ShapeBindings picks its record by node, so the two shapes registered earlier in this test do
    // not get in the way.
    EXPECT_EQ(ShapeBindings("latShape"),
              Lines{"6 points 2 {[5].x=controlPoints[5].controlPointsX [5].y=controlPoints[5].controlPointsY "
                    "[5].z=controlPoints[5].controlPointsZ}"});
}

TEST_F(AnimationTest, ATurbulencePhaseReadsItsThreeAttributes) {
    mel("createNode turbulenceField -n turb");
    // Called for the registration it does; the lines it returns are not needed.
    TransformBindings("turb");
    // Taken as a copy, because the list that Transforms returns is gone at the end of this
    // statement and a reference into it would dangle. front() is enough, as this test registers a
    // single transform.
    const VRQ::AnimatedNode record = Transforms().front();
    const auto& phase = record.Vectors().at("phase");
    // Plugs and paths are parallel arrays, so index 0 is the x component in both and index 2 is z.
    EXPECT_EQ(PlugText(phase.plugs[0]), "phaseX");
    EXPECT_EQ(phase.paths[2], "z");
}

TEST_F(AnimationTest, EachNodeIsBoundOncePerCategory) {
    mel("createNode transform -n grp; createNode blinn -n mat");
    // Registers each node twice on purpose. The second call has to notice the existing record, or
    // the list sizes below would be 2.
    Registry().RegisterTransform(Node("grp"));
    Registry().RegisterTransform(Node("grp"));
    Registry().RegisterMaterial(Node("mat"));
    Registry().RegisterMaterial(Node("mat"));
    // Transforms and materials are counted in separate lists, so a repeat in either category shows
    // up on its own.
    EXPECT_EQ(Transforms().size(), 1u);
    EXPECT_EQ(Materials().size(), 1u);
}

} // namespace
