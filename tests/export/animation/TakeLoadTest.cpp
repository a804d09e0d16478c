// Exported takes read back by the format library, in both file forms: the nodes, their
// attributes by name, and the streams' values at the keys.
#include "TakeFixture.h"

#include <algorithm>

#include "VRQ/AnimStream.h"
#include "VRQ/AnimationTake.h"
#include "VRQ/FCurveStream.h"

namespace {

using VRQ::XAnimationTake;

// Joins the values with single spaces; an empty array gives an empty string. "%g" keeps six
// significant digits, so a stored two thirds prints as 0.666667 and the expected lines don't
// depend on the last bits of a float.
std::string Numbers(const VRQ::XArray<float>& values) {
    std::string out;
    for (float v : values) out += (out.empty() ? "" : " ") + VRQ::Format("%g", v);
    return out;
}

// Tries the stream kinds one after another. The leading word keeps a pose apart from a sampled
// stream that holds the same numbers, and a stream of another kind, or a null one, shows up as "?"
// in the compared text.
std::string StreamText(VRQ::XAnimStream* stream) {
    if (auto* pose = dynamic_cast<VRQ::XPoseKey*>(stream)) return "pose " + Numbers(pose->Value());
    if (auto* sampled = dynamic_cast<VRQ::XSampledKeys*>(stream)) return "sampled " + Numbers(sampled->Keys());
    if (auto* curves = dynamic_cast<VRQ::XFCurveStream*>(stream)) {
        std::string out = "curves";
        // The raw key floats are printed after the key count, six to a key: frame, value, then two
        // pairs. Two keys therefore give twelve numbers, as the expected lines show.
        for (const VRQ::XFCurve* c : curves->Curves())
            out += VRQ::Format(" [c%d i%d %u keys: ", c->component, c->index, c->keyCount) + Numbers(c->keys) + "]";
        return out;
    }
    return "?";
}

// One line per animated node and attribute: the node's name, then each attribute's name,
// elements per sample and streams.
std::vector<std::string> Describe(VRQ::XModel& model, const char* takeName) {
    std::vector<std::string> out;
    auto* take = dynamic_cast<XAnimationTake*>(model.FindNode(takeName));
    // The cast gives null both for a missing node and for one of another type. A gtest ASSERT
    // needs a function returning void, so the failure is handed back as a line that no expected
    // list contains.
    if (!take) return {"no take"};
    out.push_back(VRQ::Format("take %g-%g fps %g samples %d", take->GetStartTime(), take->GetEndTime(),
                              take->GetFps(), take->GetSamples()));
    for (const VRQ::XAnimNode* node : take->Nodes()) {
        // The take refers to its nodes by id, so the name has to be looked up in the model. An id
        // that leads nowhere prints "?" and breaks the comparison instead of crashing the test.
        VRQ::XBase* animated = model.FindNode(node->GetNodeId());
        // The attribute count is printed beside the name, so the container's own size is compared
        // as well as the attribute lines that follow it.
        out.push_back((animated ? animated->Name() : std::string("?")) + " " +
                      std::to_string(node->Attributes().Size()));
        for (const VRQ::XAnimAttr* attr : node->Attributes()) {
            std::string line = "  " + attr->Name() + " " + std::to_string(attr->GetElementsPerSample());
            for (VRQ::XAnimStream* stream : attr->Streams()) line += " | " + StreamText(stream);
            out.push_back(line);
        }
    }
    return out;
}

// Compares the full description of the loaded take with a fixed list, so an extra, missing or
// reordered node, attribute or stream fails as surely as a wrong value. The take is looked up as
// "walk_cycle", the scene's file name with its blank replaced.
TEST_F(TakeTest, AnExportedTakeLoadsAndConvertsWithItsNodesAttributesAndValues) {
    mel("file -rename \"/scenes/walk cycle.ma\"; createNode transform -n box;"
        "setKeyframe -at tx -t 1 -v 0 box; setKeyframe -at tx -t 3 -v 2 box;"
        "pointLight -n bulb; setKeyframe -at intensity -t 1 -v 1 bulbShape; setKeyframe -at intensity -t 3 -v 3 bulbShape;"
        "setAttr bulbShape.color 1 0.5 0.25;");
    // The box moves from 0 at frame 1 to 2 at frame 3, so its samples are the triples 0 0 0, 1 0 0
    // and 2 0 0. Its curve drives x alone, hence c0, while the scalar intensity has c-1. In each
    // pair after a key's value, 0.666667 is a third of the two frames between the keys, and 16 is
    // that width times one unit a frame times 24 fps. Attributes without keys get a pose.
    const std::vector<std::string> expected = {
        "take 1-3 fps 24 samples 3",
        "box 4",
        "  translate 3 | sampled 0 0 0 1 0 0 2 0 0 | curves [c0 i-1 2 keys: 1 0 0.666667 16 0.666667 16 3 2 0.666667 16 "
        "0.666667 16]",
        "  rotation 4 | pose 0 0 0 1",
        "  scale 3 | pose 1 1 1",
        "  visible 1 | pose 1",
        "bulb 4",
        "  translate 3 | pose 0 0 0",
        "  rotation 4 | pose 0 0 0 1",
        "  scale 3 | pose 1 1 1",
        "  visible 1 | pose 1",
        "bulbShape 8",
        "  intensity 1 | sampled 1 2 3 | curves [c-1 i-1 2 keys: 1 1 0.666667 16 0.666667 16 3 3 0.666667 16 "
        "0.666667 16]",
        "  colour 4 | pose 1 0.5 0.25 1",
        "  shadow_colour 4 | pose 0 0 0 1",
        "  shadow_radius 1 | pose 0",
        "  decay_rate 1 | pose 0",
        "  depth_map_filter_size 1 | pose 1",
        "  depth_map_resolution 1 | pose 512",
        "  depth_map_bias 1 | pose 0.001",
    };
    // With -timeline=0 the range comes from -start and -end, here frames 1 to 3. Option value 3 is
    // what gives the transform a curve stream beside its samples; with the default it gets samples
    // alone.
    ExportAndLoad("-vrq_new_anims=1;-timeline=0;-start=1;-end=3;-animTakeOptions=3;",
                  [&](VRQ::XModel& model) { EXPECT_EQ(Describe(model, "walk_cycle"), expected); });
}

} // namespace

namespace {

// Nodes whose bindings the library cannot hold: a look-at constraint and a field written
// as bones, an emitter, and a blend shape whose chunk the export leaves out.
const char* const kRigScene =
    "file -rename \"/scenes/rig.ma\";"
    "createNode transform -n t1; createNode transform -n follower;"
    "createNode lookAt -n la -p follower; connectAttr t1.parentMatrix[0] la.target[0].targetParentMatrix;"
    "setKeyframe -at tx -t 1 -v 0 t1; setKeyframe -at tx -t 3 -v 2 t1;"
    "setKeyframe -t 1 -v 1 la.target[0].targetWeight; setKeyframe -t 3 -v 0.5 la.target[0].targetWeight;"
    "createNode transform -n fx; createNode gravityField -n g -p fx;"
    "setKeyframe -at magnitude -t 1 -v 1 g; setKeyframe -at magnitude -t 3 -v 5 g;"
    "createNode emitter -n e -p fx; createNode particle -n dustShape; connectAttr e.output[0] dustShape.newParticles[0];"
    "setKeyframe -at maxDistance -t 1 -v 1 e; setKeyframe -at maxDistance -t 3 -v 2 e;"
    "createNode transform -n arm; createNode mesh -n armShape -p arm;"
    "setAttr armShape.cp[0] 0 0 0; setAttr armShape.cp[1] 1 0 0; setAttr armShape.cp[2] 0 1 0;"
    "setAttr armShape.polyFaceCounts -type Int32Array 1 3; setAttr armShape.polyConnects -type Int32Array 3 0 1 2;"
    "createNode blendShape -n blend1; connectAttr blend1.outputGeometry[0] armShape.inGeometry;"
    "setKeyframe -t 1 -v 0 blend1.weight[0]; setKeyframe -t 3 -v 1 blend1.weight[0];";

// Checks the same export twice: the ASCII text must lack the attributes, and the loaded model must
// have no node or attribute that fails to resolve. Exporting with particles switched on then shows
// that the emitter's distance depends on how the emitter is written.
TEST_F(TakeTest, BindingsTheLibraryCannotHoldAreLeftOutAndTheCountsFollow) {
    mel(kRigScene);
    // Switching particles off stops the emitter from being written as one, and switching meshes
    // off drops the blend shape's chunk. Without these two options the attributes searched for
    // below could rightly appear.
    const std::string options = "-vrq_new_anims=1;-timeline=0;-start=1;-end=3;-animTakeOptions=3;-particles=0;-mesh=0;";
    const std::string take = Take(options);
    EXPECT_EQ(take.find("ATTR weights"), std::string::npos) << take;
    EXPECT_EQ(take.find("ATTR magnitude"), std::string::npos) << "a field written as a bone";
    EXPECT_EQ(take.find("ATTR max_distance"), std::string::npos);
    ExportAndLoad(options, [&](VRQ::XModel& model) {
        const std::vector<std::string> lines = Describe(model, "rig");
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("weights"), std::string::npos) << line;
            EXPECT_EQ(line.find("blend1"), std::string::npos) << line;
        }
        // A missing take still gives Describe one line to return, so this cast is what proves that
        // the take was loaded.
        auto* take = dynamic_cast<XAnimationTake*>(model.FindNode("rig"));
        ASSERT_NE(take, nullptr);
        for (const VRQ::XAnimNode* node : take->Nodes()) {
            // Each id in the take must lead to a loaded node, and each attribute must carry a
            // property id other than 0. A name match alone would not show that the attribute is
            // tied to a property.
            EXPECT_NE(model.FindNode(node->GetNodeId()), nullptr);
            for (const VRQ::XAnimAttr* attr : node->Attributes()) EXPECT_NE(attr->GetPropertyId(), 0u) << attr->Name();
        }
    });
    // With particles exported the emitter is an emitter chunk and keeps its distance.
    const std::string withParticles = "-vrq_new_anims=1;-timeline=0;-start=1;-end=3;-animTakeOptions=3;-mesh=0;";
    EXPECT_NE(Take(withParticles).find("ATTR max_distance"), std::string::npos);
    ExportAndLoad(withParticles, [&](VRQ::XModel& model) {
        const std::vector<std::string> lines = Describe(model, "rig");
        // The distance is keyed 1 at frame 1 and 2 at frame 3, so frame 2 samples as 1.5. The
        // slope is half a unit a frame, which makes the second number of each pair 0.666667 * 0.5
        // * 24 = 8.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "  max_distance 1 | sampled 1 1.5 2 | curves [c-1 i-1 2 keys: 1 1 "
                                                        "0.666667 8 0.666667 8 3 2 0.666667 8 0.666667 8]"),
                  lines.end());
    });
}

// A weight array gets its pose, one line per element, beside the curves of its elements.
TEST_F(TakeTest, AnArrayWithACurveHasAPoseAndACurveStream) {
    // Uses the rig scene without -mesh=0, so the blend shape has a chunk and its weights can be
    // written. The weight runs from 0 to 1 and still gets a pose, not samples: the motion is
    // carried by the curve.
    mel(kRigScene);
    const std::string take = Take("-timeline=0;-start=1;-end=3;");
    const size_t weights = take.find("\t\tATTR weights\n");
    // Has to stop the test here, because substr throws when it is given npos as its start.
    ASSERT_NE(weights, std::string::npos) << take;
    // Cuts the text from the attribute up to its curve stream. The two announced streams are the
    // pose shown here and that curve stream; the pose holds 0, the weight's value at the first
    // frame.
    EXPECT_EQ(take.substr(weights, take.find("\t\t\tFCURVE_STREAM", weights) - weights),
              "\t\tATTR weights\n\t\t{\n\t\t\tnum_streams 2\n\t\t\telements_per_sample 1\n"
              "\t\t\tPOSE_KEY\n\t\t\t{\n\t\t\t\t[0] 0\n\t\t\t}\n");
    EXPECT_NE(take.find("\t\t\t\tnum_fcurves 1\n", weights), std::string::npos);
    // For an array the element number goes into index, and component stays -1 because an element
    // is a single number. The box's translate curve is the reverse, with component 0 and index -1.
    EXPECT_NE(take.find("\t\t\t\t\tcomponent -1\n\t\t\t\t\tindex 0\n", weights), std::string::npos);
}

} // namespace

namespace {

// The take's id is that of the name "untitled", so a node of that name shares it; the
// library gives the take an id of its own and the node keeps its animation.
TEST_F(TakeTest, ANodeNamedUntitledKeepsItsAnimationBesideTheTake) {
    // The scene is not renamed, so the take itself is called "untitled" as well. Take and
    // transform then compete for one name and one id in the same file.
    mel("createNode transform -n untitled; setKeyframe -at tx -t 1 -v 0 untitled; setKeyframe -at tx -t 3 -v 2 untitled;");
    ExportAndLoad("-vrq_new_anims=1;-timeline=0;-start=1;-end=3;", [&](VRQ::XModel& model) {
        XAnimationTake* take = nullptr;
        // Looks for the take by type, since a lookup by name could just as well return the
        // transform.
        for (const auto& entry : model.Nodes())
            if (auto* found = dynamic_cast<XAnimationTake*>(entry.second)) take = found;
        ASSERT_NE(take, nullptr);
        ASSERT_EQ(take->Nodes().Size(), 1u);
        // Follows the id stored in the animation back to its node. Had the shared id been left
        // pointing at the take, this lookup would return the take, which the check against it
        // below rules out.
        VRQ::XBase* animated = model.FindNode(take->Nodes()[0]->GetNodeId());
        ASSERT_NE(animated, nullptr);
        EXPECT_NE(animated, take);
        EXPECT_EQ(animated->Name(), "untitled");
    });
}

} // namespace
