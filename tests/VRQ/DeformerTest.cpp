/*
 * Checks deformer and volume nodes as they pass between memory, text and binary. A test typically
 * makes or reads a node in an XModel, takes its text body or bytes through the VRQTest helpers,
 * and compares them with a literal or with what a second model gives after loading them. Bodies
 * are compared character by character, so tabs, trailing blanks and field order in the literals
 * are part of the format under test. Bad input is judged by the status of the read and by the log
 * that the fixture collects.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
using VRQTest::kHeader;
using VRQTest::kHeader3;
// The two lines that open a new deformer's body. An empty list is written with a blank after its
// count, "affected 0 ", while a filled one ends at its last id, as in "affected 1 2"; without that
// blank the comparisons fail.
const std::string kDeformerLines = "\taffected 0 \n\tenvelope_weight 1\n";

// Gives the text that a save is expected to write for the node. The body must end in a line end,
// since the closing brace follows it directly.
std::string Chunk(XBase& node, const std::string& body) {
    return node.ChunkKeyword() + " " + node.Name() + "\n{\n\tid " + std::to_string(node.GetId()) + "\n" + body + "}\n";
}
} // namespace

class DeformerTest : public LibraryTest {};

// Every deformer and volume kind as constructed: its body, its bytes after its
// base part, its type answers, and both forms giving the same text back.
TEST_F(DeformerTest, NewNodesWriteTheirDefaultBodiesAndRoundTrip) {
    struct Case {
        int type;
        int base; // 114 deformer, 122 non-linear, 44 volume
        const char* body;
        uint32_t ownBytes; // after the base class's binary part
    };
    // The byte counts follow from the fields, mostly four bytes each: type 123 has a handle and
    // three floats, 4 + 3 * 4 = 16, and type 131 has ten numbers, counting the three of its start
    // position, 40. Type 120 comes to 37, so its fields are not all four bytes wide.
    const Case cases[] = {
        {119, 114, "\tnum_influences 0\n\t\t\n\tnum_points 0\n\tweights\n", 8},
        {116, 114, "\tnum_shapes 0\n", 4},
        {117, 114, "\tjoint_id 0\n\t\tnum_weights 0\n", 12},
        {121, 114, "\tjoint_id 0\n\t\tnum_weights 0\n", 12},
        {123, 122, "\thandle 0\n\tlow_bound -1\n\thigh_bound 1\n\tcurvature 0\n", 16},
        {124, 122,
         "\thandle 0\n\tlow_bound -1\n\thigh_bound 1\n\tstart_flare_x 1\n\tstart_flare_z 1\n\tend_flare_x 1\n"
         "\tend_flare_z 1\n\tcurve 0\n",
         32},
        {125, 122,
         "\thandle 0\n\tlow_bound -1\n\thigh_bound 1\n\tamplitude 0\n\twavelength 2\n\tdropoff 0\n\toffset 0\n", 28},
        {126, 122,
         "\thandle 0\n\tlow_bound -1\n\thigh_bound 1\n\tstart_smoothness 0\n\tend_smoothness 0\n\tmax_expand_pos 0.5\n"
         "\texpand 1\n\tfactor 0\n",
         32},
        {127, 122, "\thandle 0\n\tlow_bound -1\n\thigh_bound 1\n\tstart_angle 0\n\tend_angle 0\n", 20},
        {128, 122,
         "\thandle 0\n\tmax_radius 1\n\tmin_radius 0\n\tamplitude 0\n\twavelength 1\n\tdropoff 0\n"
         "\tdropoff_position 0\n\toffset 0\n",
         32},
        {118, 114, "\tbase 0\n\tdeformed 0\n", 8},
        {129, 114, "\tcrossing_effect 0\n\tlocal_intensity 0\n\trotation 0\n\tnum_wires 0\n\n", 16},
        {130, 114,
         "\tdropoff 4\n\tsmoothness 0\n\tweight_threshold 0\n\tmax_distance 0\n\tinfluence_type 2\n"
         "\tnurbs_samples 10\n\tdriver_geometry 0\n",
         28},
        {131, 114,
         "\tmode 0\n\tinside_mode 0\n\tmaximum_displacement 0\n\tdropoff_type 0\n\tdropoff_distance 0\n"
         "\tstart_position 0 0 0\n\tsculpt_object 0\n\tstart_object 0\n",
         40},
        {120, 114,
         "\tenable 0\n\tignore_transform 0\n\tforce_along_normal 1\n\tforce_on_tangent 1\n\tmotion_multiplier 1\n"
         "\tstiffness 0.5\n\tdamping 0.5\n\tjiggle_weight 1\n\tdirection_bias 0\n\tpoint_indices 0\n",
         37},
        {46, 44, "\tx_size 1\n\ty_size 1\n\tz_size 1\n", 12},
        {47, 44, "\tangle 0.785398\n\tcap 1\n", 8},
        {164, 44, "\tradius 1\n\theight 1\n", 8},
        {45, 44, "\tradius 1\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        XModel model;
        XBase* node = model.CreateNode(c.type);
        ASSERT_NE(node, nullptr);
        // Volumes derive from the shape and not from the deformer, so their bodies have no
        // affected list and no envelope weight.
        std::string body = (c.base == 44 ? "" : kDeformerLines) + c.body;
        EXPECT_EQ(VRQTest::BodyOf(*node), body);
        // The base part: the deformer's (XBase + 8 bytes for an empty list) or the shape's.
        uint32_t baseSize = 0;
        // The non-linear kinds are measured from the deformer part too, so the handle they share
        // counts among their own bytes. The name is part of the size, hence the bare object under
        // the node's own name.
        if (c.base == 44)
            VRQTest::BareBodyOf<XShape>(model, node->Name(), &baseSize);
        else
            VRQTest::BareBodyOf<XDeformer>(model, node->Name(), &baseSize);
        EXPECT_EQ(node->GetDataSize(), baseSize + c.ownBytes);
        // HasFn answers with the node itself for its own type, for a base and for 0, and with null
        // for a type it does not derive from, such as 26 below.
        for (int id : {0, c.type, c.base}) EXPECT_EQ(node->HasFn(id), node) << id;
        EXPECT_EQ(node->HasFn(c.base == 44 ? 25 : 114), node);
        EXPECT_EQ(node->HasFn(26), nullptr);

        std::string chunk = Chunk(*node, body);
        XModel text, back;
        EXPECT_TRUE(VRQTest::RoundTripsInBothForms(text, kHeader + chunk, chunk, TempPath("d.vrq"), back))
            << log.All();
    }
    XModel model;
    EXPECT_EQ(model.CreateNode(127)->HasFn(123), nullptr); // a twist is no bend
    EXPECT_EQ(model.CreateNode(114), nullptr);             // the bases are abstract
    EXPECT_EQ(model.CreateNode(122), nullptr);
    EXPECT_EQ(model.CreateNode(44), nullptr);
}

// Bodies that hold values in every field go through both forms unchanged.
TEST_F(DeformerTest, BodiesWithValuesRoundTripInBothForms) {
    // In the order a save writes them: shapes first, then the deformers by type name.
    const std::string chunks =
        "VOLUME_CYLINDER cyl\n{\n\tid 22\n\tradius 0.5\n\theight 4\n}\n"
        "BLEND_SHAPE blend\n{\n\tid 11\n\taffected 1 2\n\tenvelope_weight 1\n\tnum_shapes 2\n"
        "\tsmile 3 0.25\n\t\tpoints 2\n\t\t1 2 3\n\t\t-4 5.5 6\n\tfrown 0 1\n\t\tpoints 0\n}\n"
        "CLUSTER cluster\n{\n\tid 12\n\taffected 1 2\n\tenvelope_weight 1\n\tjoint_id 5\n\t\tnum_weights 2\n"
        "\t\t\t17 0.5\n\t\t\t3 1\n}\n"
        "FFD ffd\n{\n\tid 15\n\taffected 1 2\n\tenvelope_weight 1\n\tbase 7\n\tdeformed 8\n}\n"
        "JOINT_CLUSTER jc\n{\n\tid 13\n\taffected 2 2 3\n\tenvelope_weight 0\n\tjoint_id 6\n\t\tnum_weights 0\n}\n"
        "JIGGLE_DEFORMER jiggle\n{\n\tid 21\n\taffected 1 2\n\tenvelope_weight 1\n\tenable 1\n\tignore_transform 1\n"
        "\tforce_along_normal 0.1\n\tforce_on_tangent 0.2\n\tmotion_multiplier 0.3\n\tstiffness 0.4\n\tdamping 0.6\n"
        "\tjiggle_weight 0.7\n\tdirection_bias -0.5\n\tpoint_indices 3 3 8 21\n}\n"
        "SCULPT_DEFORMER sculpt\n{\n\tid 18\n\taffected 1 2\n\tenvelope_weight 1\n\tmode 1\n\tinside_mode 2\n"
        "\tmaximum_displacement 0.5\n\tdropoff_type 1\n\tdropoff_distance 3\n\tstart_position 1 2 3\n"
        "\tsculpt_object 19\n\tstart_object 20\n}\n"
        "SKIN skin\n{\n\tid 10\n\taffected 1 2\n\tenvelope_weight 0.5\n\tnum_influences 2\n\t\t4 9 \n"
        "\tnum_points 3\n\tweights\n\t\t2\t 0 0.25 1 0.75\n\t\t0\t\n\t\t1\t 1 1\n}\n"
        "NONLINEAR_WAVE wave\n{\n\tid 14\n\taffected 1 2\n\tenvelope_weight 1\n\thandle 5\n\tmax_radius 3\n"
        "\tmin_radius 0.5\n\tamplitude 0.1\n\twavelength 2\n\tdropoff 0.2\n\tdropoff_position 0.3\n\toffset 0.4\n}\n"
        "WIRE_DEFORMER wire\n{\n\tid 16\n\taffected 1 2\n\tenvelope_weight 1\n\tcrossing_effect 0.5\n"
        "\tlocal_intensity 0.25\n\trotation 1\n\tnum_wires 3\n\t\t3 7 0.5 1\n\t\t4 8 1 2\n\t\t0 9 2 3\n\n}\n"
        "WRAP_DEFORMER wrap\n{\n\tid 17\n\taffected 1 2\n\tenvelope_weight 1\n\tdropoff 3\n\tsmoothness 1\n"
        "\tweight_threshold 0.1\n\tmax_distance 2\n\tinfluence_type 1\n\tnurbs_samples 12\n\tdriver_geometry 3\n}\n";
    // The same string is the input and the expected output, so it must match the writer's layout.
    // In the skin, a point line is a count and then that many index and weight pairs: 2, 0 0.25, 1
    // 0.75 gives influence 0 the weight 0.25 and influence 1 the weight 0.75, and a lone 0 is a
    // point without weights. The wave's values all differ, so two swapped fields would show.
    XModel model, back;
    EXPECT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("v.vrq"), back))
        << log.All();
}

// A version 3 deformer goes from its affected list straight to the fields of its kind, and the
// weight has its constructed value of 1. The same body under the current header must fail, because
// there the reader insists on the weight line.
TEST_F(DeformerTest, VersionThreeBodiesHaveNoEnvelopeWeight) {
    XModel model;
    // The keyword stands in capitals here and is still accepted, while the save below writes it in
    // lower case.
    ASSERT_EQ(VRQTest::ReadText(model, kHeader3 + "FFD f\n{\n\tid 1\n\tAFFECTED 1 7\n\tbase 2\n\tdeformed 3\n}\n"), 0)
        << log.All();
    auto* ffd = NodeCast<XFFD>(model.FindNode("f"));
    ASSERT_NE(ffd, nullptr);
    EXPECT_EQ(ffd->GetEnvelopeWeight(), 1);
    EXPECT_EQ(ffd->AffectedIds()[0], 7u);
    EXPECT_EQ(ffd->GetBaseLatticeId(), 2u);
    // Saved again, the file is of version 4 and holds the weight.
    EXPECT_NE(VRQTest::ChunksOf(model).find("\taffected 1 7\n\tenvelope_weight 1\n\tbase 2\n"), std::string::npos);

    XModel current;
    EXPECT_EQ(VRQTest::ReadText(current, kHeader + "FFD f\n{\n\tid 1\n\taffected 1 7\n\tbase 2\n\tdeformed 3\n}\n"), 4);
    EXPECT_TRUE(log.Has(kLogError, "Expected envelope_weight got base [Deformer:")) << log.All();
}

TEST_F(DeformerTest, BadBaseLinesFailWithTheirMessage) {
    struct Case {
        const char* body;
        const char* error;
    };
    // In turn: a wrong keyword, a word where the count belongs, and a count of four billion with
    // no ids behind it. The last body closes its brace early, so the lines added after it fall
    // outside the chunk. A null error means that just the status is checked.
    const Case cases[] = {
        {"\taffect 0 \n\tenvelope_weight 1\n", "Expected affected got affect [Deformer:"},
        {"\taffected two\n\tenvelope_weight 1\n", nullptr},
        {"\taffected 4000000000\n}\n", nullptr}, // fails without room for the count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The cases share one log, so a message left by one could satisfy the check of the next.
        log.messages.clear();
        XModel model;
        EXPECT_EQ(VRQTest::ReadText(model, kHeader + "FFD f\n{\n\tid 1\n" + c.body + "\tbase 0\n\tdeformed 0\n}\n"), 4);
        if (c.error) {
            EXPECT_TRUE(log.Has(kLogError, c.error)) << log.All();
        }
    }
}

TEST_F(DeformerTest, AffectedListKeepsGeometriesOnceAndDropsTheDying) {
    XModel model;
    XBase* a = model.CreateNode(28);
    XBase* b = model.CreateNode(28);
    XBase* camera = model.CreateNode(43);
    XBase* bone = model.CreateNode(86);
    auto* deformer = NodeCast<XDeformer>(model.CreateNode(118));
    // Nodes of type 28 are accepted once. A repeat, the nodes of types 43 and 86 and a null are
    // answered with false and leave the list as it was.
    EXPECT_TRUE(deformer->AddAffected(a));
    EXPECT_FALSE(deformer->AddAffected(a));
    EXPECT_FALSE(deformer->AddAffected(camera));
    EXPECT_FALSE(deformer->AddAffected(bone));
    EXPECT_FALSE(deformer->AddAffected(nullptr));
    EXPECT_TRUE(deformer->AddAffected(b));
    EXPECT_EQ(deformer->GetNumAffected(), 2u);
    EXPECT_EQ(deformer->GetAffected(1), b);
    // An index equal to the count is already outside: reading gives null, and removing answers
    // false without touching the list.
    EXPECT_EQ(deformer->GetAffected(2), nullptr);
    EXPECT_FALSE(deformer->RemoveAffected(2));
    EXPECT_EQ(deformer->GetNumAffected(), 2u);

    // NodeDeath takes the id of the dying node and drops it from the list. Its answer does not say
    // whether something was removed: the death of a leaves b and gives true, while the death of b
    // empties the list and gives false.
    EXPECT_TRUE(deformer->NodeDeath(a->GetId()));
    EXPECT_EQ(deformer->GetAffected(0), b);
    EXPECT_FALSE(deformer->NodeDeath(b->GetId()));
    EXPECT_EQ(deformer->GetNumAffected(), 0u);
    EXPECT_FALSE(deformer->NodeDeath(camera->GetId())); // an empty list answers false for anyone

    // Ids from a file are taken as they come: twice stays twice, one death removes one.
    ASSERT_TRUE(VRQTest::ReadBody(*deformer, "\taffected 3 5 5 99\n\tenvelope_weight 1\n\tbase 0\n\tdeformed 0\n"));
    // The list holds three ids, but 99 leads to no node here, so the lookup gives null while the
    // id itself stays in the list.
    EXPECT_EQ(deformer->GetAffected(2), nullptr);
    EXPECT_TRUE(deformer->NodeDeath(5));
    EXPECT_EQ(VRQTest::VectorOf(deformer->AffectedIds()), (std::vector<uint32_t>{5, 99}));
    EXPECT_TRUE(deformer->RemoveAffected(0));
    EXPECT_EQ(VRQTest::VectorOf(deformer->AffectedIds()), std::vector<uint32_t>{99});
}

TEST_F(DeformerTest, ThreeAffectedIdsTakeTwentyBytes) {
    XModel model;
    auto* deformer = NodeCast<XDeformer>(model.CreateNode(116));
    uint32_t bare = 0;
    VRQTest::BareBodyOf<XBase>(model, deformer->Name(), &bare);
    ASSERT_TRUE(VRQTest::ReadBody(*deformer, "\taffected 3 1 2 3\n\tenvelope_weight 0.5\n\tnum_shapes 0\n"));
    // The deformer part is a four-byte count, three ids of four bytes and a four-byte weight: 4 +
    // 12 + 4 = 20. The further 4 is the shape count. With no ids the same sum gives the 8 bytes of
    // a new deformer.
    EXPECT_EQ(deformer->GetDataSize(), bare + 20 + 4);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

// Cuts the bytes of three nodes with filled lists at each length short of the whole, from 0 on,
// and expects a refusal with a message, whether the cut falls in the base part, in a count or
// inside an element.
TEST_F(DeformerTest, TruncatedBinaryBodiesFail) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kHeader +
                                           "SKIN s\n{\n\tid 1\n\taffected 1 2\n\tenvelope_weight 1\n\tnum_influences 1"
                                           "\n\t\t4 \n\tnum_points 2\n\tweights\n\t\t1\t 0 1\n\t\t2\t 0 0.5 0 0.5\n}\n"
                                           "BLEND_SHAPE b\n{\n\tid 3\n\taffected 0 \n\tenvelope_weight 1\n"
                                           "\tnum_shapes 1\n\tt 2 1\n\t\tpoints 1\n\t\t1 2 3\n}\n"
                                           "WIRE_DEFORMER w\n{\n\tid 4\n\taffected 0 \n\tenvelope_weight 1\n"
                                           "\tcrossing_effect 0\n\tlocal_intensity 0\n\trotation 0\n\tnum_wires 1\n"
                                           "\t\t1 2 3 4\n}\n"),
              0)
        << log.All();
    for (const char* name : {"s", "b", "w"}) {
        SCOPED_TRACE(name);
        XBase* node = model.FindNode(std::string(name));
        std::string bytes = VRQTest::BinaryBodyOf(*node);
        ASSERT_FALSE(bytes.empty());
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            log.messages.clear();
            // A fresh node for each cut, so that nothing left by an earlier partial read can
            // affect the next one.
            XBase* fresh = model.CreateNode(node->GetApiType());
            EXPECT_FALSE(VRQTest::ReadBinaryBody(*fresh, bytes.substr(0, cut))) << cut;
            EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write")) << cut << log.All();
        }
    }
}

TEST_F(DeformerTest, CloneCopiesEveryKindsFields) {
    const std::string chunks =
        "NONLINEAR_SINE sine\n{\n\tid 1\n\taffected 1 9\n\tenvelope_weight 0.5\n\thandle 5\n\tlow_bound -2\n"
        "\thigh_bound 3\n\tamplitude 0.1\n\twavelength 4\n\tdropoff 0.2\n\toffset 0.3\n}\n"
        "SKIN skin\n{\n\tid 2\n\taffected 1 9\n\tenvelope_weight 1\n\tnum_influences 1\n\t\t4 \n\tnum_points 1\n"
        "\tweights\n\t\t1\t 0 1\n}\n"
        "WIRE_DEFORMER wire\n{\n\tid 3\n\taffected 0 \n\tenvelope_weight 1\n\tcrossing_effect 0.5\n"
        "\tlocal_intensity 0.25\n\trotation 1\n\tnum_wires 1\n\t\t3 7 0.5 1\n\n}\n"
        "VOLUME_BOX box\n{\n\tid 4\n\tx_size 2\n\ty_size 3\n\tz_size 4\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kHeader + chunks), 0) << log.All();
    for (const char* name : {"sine", "skin", "wire", "box"}) {
        SCOPED_TRACE(name);
        XBase* source = model.FindNode(std::string(name));
        XBase* copy = source->Clone();
        ASSERT_NE(copy, nullptr);
        // The body text leaves out name and id, so a copy with others can be compared with its
        // source as a whole.
        std::string body = VRQTest::BodyOf(*source);
        EXPECT_EQ(VRQTest::BodyOf(*copy), body);
        // Skin and wire hold lists; a copy that empties its target before it reads the source
        // would lose them here.
        copy->DoCopy(copy); // a copy from itself keeps everything
        EXPECT_EQ(VRQTest::BodyOf(*copy), body);
    }
}

// The deformer chunks as the exporter writes them: value lines with two blanks
// after a one-element count, point lines without a tab, "1.0" envelopes,
// differing indentation. They load and convert to binary.
TEST_F(DeformerTest, ExportedChunksLoadAndConvert) {
    // The second point of the skin is a bare 0 without the usual tab, and the joint cluster has
    // num_weights one tab less deep than a save writes it, so the reader must go by words and not
    // by layout.
    const std::string text =
        kHeader +
        "SKIN skinCluster1\n{\n\tid 5\n\taffected 1  2\n\tenvelope_weight 1\n\tnum_influences 2\n\t\t3 0 \n"
        "\tnum_points 3\n\tweights\n\t\t2\t 0 0.7001 1 0.2999\n\t\t0\n\t\t0\t\n}\n"
        "CLUSTER cluster1\n{\n\tid 6\n\taffected 1  2\n\tenvelope_weight 1\n\tjoint_id 3\n\t\tnum_weights 2\n"
        "\t\t\t0 1\n\t\t\t4 0.5\n}\n"
        "JOINT_CLUSTER jointCluster1\n{\n\tid 7\n\taffected 1  2\n\tenvelope_weight 1\n\tjoint_id 3\n"
        "\tnum_weights 1\n\t\t\t2 0.25\n}\n"
        "BLEND_SHAPE blendShape1\n{\n\tid 8\n\taffected 1  2\n\tenvelope_weight 1\n\tnum_shapes 1\n"
        "\ttarget1 4 0.5\n\t\tpoints 2\n\t\t\t0 1 2\n\t\t\t3 4 5\n}\n"
        "WIRE_DEFORMER wire1\n{\n\tid 9\n\taffected 0 \n\tenvelope_weight 1\n\tcrossing_effect 0\n"
        "\tlocal_intensity 1\n\trotation 1\n\tnum_wires 1\n\t\t11 10 1 1\n}\n"
        "NONLINEAR_BEND bendHandleShape1\n{\n\tid 12\n\taffected 1  2\n\tenvelope_weight 1.0\n\thandle 13\n"
        "\tlow_bound -1\n\thigh_bound 1\n\tcurvature 0.5\n}\n"
        "SCULPT_DEFORMER sculpt1\n{\n\tid 14\n\taffected 1  2\n\tenvelope_weight 1\n\tmode 0\n\tinside_mode 1\n"
        "\tmaximum_displacement 0.1\n\tdropoff_type 1\n\tdropoff_distance 1\n\tstart_position 0 0 0\n"
        "\tsculpt_object 15\n\tstart_object 16\n}\n"
        "JIGGLE_DEFORMER jiggle1\n{\n\tid 17\n\taffected 1  2\n\tenvelope_weight 1\n\tenable 1\n"
        "\tignore_transform 0\n\tforce_along_normal 1\n\tforce_on_tangent 1\n\tmotion_multiplier 1\n"
        "\tstiffness 0.5\n\tdamping 0.5\n\tjiggle_weight 1\n\tdirection_bias 0\n\tpoint_indices 0\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    auto* skin = NodeCast<XSkinCluster>(model.FindNode(5u));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetNumPoints(), 3u);
    // The bare 0 line is a point with no weights and not a missing one, so it still counts among
    // the three.
    EXPECT_TRUE(skin->Points()[1].Empty());
    EXPECT_EQ(NodeCast<XBlendShape>(model.FindNode(8u))->Targets()[0].points[1], XVector3(3, 4, 5));
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("e.vrq"), back), 0) << log.All();
    // Compared with a save of the loaded model and not with the text above, because a save writes
    // its own layout, such as one blank after the count where the text has two.
    EXPECT_EQ(VRQTest::ChunksOf(back), VRQTest::ChunksOf(model));
    EXPECT_TRUE(VRQTest::SizesMatchBytes(back));
}
