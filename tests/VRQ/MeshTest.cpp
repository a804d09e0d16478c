// Meshes of the per-corner form and their vertex colours: both file forms,
// short faces, the 16-bit counts of the binary form, copying and hostile input.
#include "TestSupport.h"

#include <cstring>

using namespace VRQ;
using VRQTest::LibraryTest;
using VRQTest::ReadFile;
using VRQTest::WriteFile;
using VRQTest::BinaryBytes;

namespace {
using VRQTest::kHeader;

// Four points of a unit square and the two fields that follow them. It starts with a tab and ends
// with a newline, so a mesh text can put it straight after its id line. The count in "points 4"
// has to agree with the rows below it.
const std::string kGeometry =
    "\tpoints 4\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\tdeformer_queue 0\n\tintermediate_object 0\n";

// A triangle and a quad with one normal and two uv sets, coloured by one set.
const std::string kFullMesh = kHeader + "MESH quad\n{\n\tid 1\n" + kGeometry +
                              "\tnormal_count 1\n\tnum_uv_sets 2\n\tface_count 2\n\tnormals\n\t\t0 0 1\n"
                              "\ttex_coords \"map1\" 3\n\t\t0 0\n\t\t1 0\n\t\t1 1\n"
                              "\ttex_coords \"second set\" 1\n\t\t0.5 0.25\n"
                              "\tFACE 3\n\t\t0 0 0 0\n\t\t1 0 1 0\n\t\t2 0 2 0\n"
                              "\tFACE 4\n\t\t0 0 0 0\n\t\t1 0 1 0\n\t\t2 0 2 0\n\t\t3 0 0 0\n}\n"
                              "MESH_VTX_COLOURS quad_colours\n{\n\tid 2\n\tmesh_id 1\n\tnum_colour_sets 2\n"
                              "\tcolour_set \"col1\" 2\n\t\t1 0 0 1\n\t\t0 1 0 0.5\n\tfaces 2\n\t\t3 0 1 0 \n\t\t4 0 1 1 0 \n"
                              "\tcolour_set \"empty\" 0\n\tfaces 0\n}\n";

// No normals, no uv sets: corner lines hold a vertex and a normal only.
const std::string kBareMesh = kHeader + "MESH bare\n{\n\tid 5\n" + kGeometry +
                              "\tnormal_count 0\n\tnum_uv_sets 0\n\tface_count 1\n\tFACE 3\n\t\t0 0\n\t\t1 0\n\t\t2 0\n}\n"
                              "MESH_VTX_COLOURS nothing\n{\n\tid 6\n\tmesh_id 5\n\tnum_colour_sets 0\n}\n";

// Gives corner i the vertex i, the normal i + 1 and, for uv set u, the index i + u. Because vertex
// and normal differ, a reader that swaps them or slips by one row is noticed: the last of
// Corners(4) has vertex 3 and normal 4, which the short face test checks after its reload from
// text.
XArray<XFaceVertex> Corners(uint32_t count, uint32_t uvSets = 0) {
    XArray<XFaceVertex> corners;
    for (uint32_t i = 0; i < count; ++i) {
        XFaceVertex c;
        c.vertex = i;
        c.normal = i + 1;
        for (uint32_t u = 0; u < uvSets; ++u) c.uvs.PushBack(static_cast<int32_t>(i + u));
        corners.PushBack(c);
    }
    return corners;
}

} // namespace

class MeshTest : public LibraryTest {};

TEST_F(MeshTest, FixturesRoundTripThroughBothFormsWithMatchingSizes) {
    for (const std::string* text : {&kFullMesh, &kBareMesh}) {
        XModel model;
        ASSERT_EQ(VRQTest::ReadText(model, *text), 0) << log.All();
        std::string written = VRQTest::AsciiOf(model);
        // This comparison is exact, so the fixtures must be spelled byte for byte as the writer
        // spells them, including the blank after the last index in a row of a colour set's face. A
        // change to the writer's layout needs the same change in both fixtures.
        EXPECT_EQ(written, *text);
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
        XModel fromBinary;
        ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("mesh.vrq"), fromBinary), 0) << log.All();
        // The binary file carries no text to compare with, so the model read from it is written as
        // text once more. Both sides pass through WithoutWriterLines, which makes this check
        // looser than the exact one above.
        EXPECT_EQ(VRQTest::WithoutWriterLines(VRQTest::AsciiOf(fromBinary)), VRQTest::WithoutWriterLines(written));
        EXPECT_TRUE(VRQTest::SizesMatchBytes(fromBinary));
    }
}

// A corner row holds the vertex, the normal and then one index per uv set. The third row of the
// quad, "2 0 2 0", therefore means vertex 2, normal 0, index 2 into "map1" and index 0 into
// "second set".
TEST_F(MeshTest, TextFieldsLandWhereTheyBelong) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kFullMesh), 0) << log.All();
    auto* mesh = NodeCast<XMesh>(model.FindNode("quad"));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetNumPoints(), 4u);
    ASSERT_EQ(mesh->GetNumUvSets(), 2u);
    // The quoted name with a blank is read whole; comparison is exact.
    EXPECT_EQ(mesh->GetUvSetName(1), "second set");
    EXPECT_TRUE(mesh->HasUvSet("map1"));
    EXPECT_FALSE(mesh->HasUvSet("MAP1"));
    ASSERT_EQ(mesh->GetNumFaces(), 2u);
    XArray<XFaceVertex> corners;
    mesh->GetFace(1, corners);
    ASSERT_EQ(corners.Size(), 4u);
    EXPECT_EQ(corners[3].vertex, 3u);
    ASSERT_EQ(corners[2].uvs.Size(), 2u);
    EXPECT_EQ(corners[2].uvs[0], 2);
    // The link is stored on the colour node, whose mesh_id 1 names the mesh. The mesh has to find
    // that node from its side, and the colour node has to lead back to the same mesh.
    XMeshVertexColours* colours = mesh->GetVertexColours();
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->GetMesh(), mesh);
    ASSERT_EQ(colours->GetNumColourSets(), 2u);
    XColourSet& set = colours->GetColourSet(0);
    EXPECT_EQ(set.Name(), "col1");
    EXPECT_EQ(set.Colours()[1], XColour(0, 1, 0, 0.5f));
    ASSERT_EQ(set.GetNumFaces(), 2u);
    EXPECT_EQ(set.GetFaceSize(1), 4u);
    // The row is "4 0 1 1 0". Its leading 4 is the face size and not an index, so element 2 is the
    // second 1 in the row.
    EXPECT_EQ(set.GetFace(1)[2], 1);
}

TEST_F(MeshTest, ANormalsLineWithoutNormalsIsAccepted) {
    // As exported: the line stands even when the count is 0, with or without faces after it.
    for (const std::string& rest : {std::string("\tface_count 0\n\tnormals\n}\n"),
                                    std::string("\tface_count 1\n\tnormals\n\tFACE 3\n\t\t0 0\n\t\t1 0\n\t\t2 0\n}\n")}) {
        XModel model;
        ASSERT_EQ(VRQTest::ReadText(model, kHeader + "MESH m\n{\n\tid 1\n" + kGeometry +
                                               "\tnormal_count 0\n\tnum_uv_sets 0\n" + rest),
                  0)
            << rest << log.All();
        auto* mesh = NodeCast<XMesh>(model.FindNode("m"));
        ASSERT_NE(mesh, nullptr);
        // The expected count comes from the text itself. The search is case sensitive, so
        // "face_count" does not match "FACE" and the first body yields 0 faces.
        EXPECT_EQ(mesh->GetNumFaces(), rest.find("FACE") == std::string::npos ? 0u : 1u);
    }
    // Another word there is still refused.
    XModel model;
    // "normal" differs from the accepted "normals" by one letter. ReadText returns 0 on success,
    // so any other value counts as the refusal wanted here.
    EXPECT_NE(VRQTest::ReadText(model, kHeader + "MESH m\n{\n\tid 1\n" + kGeometry +
                                           "\tnormal_count 0\n\tnum_uv_sets 0\n\tface_count 0\n\tnormal\n}\n"),
              0);
}

// A reader that took three corner rows for every face would swallow the "FACE 3" line as the third
// corner of the first face and lose its place. The vertices run 1, 2 and then 3, 2, 1, so a
// shifted row would show up in the checks.
TEST_F(MeshTest, ShortFacesReadOnlyTheirOwnCornerLines) {
    // A face of two corners before a triangle: the triangle stays whole.
    std::string text = kHeader + "MESH m\n{\n\tid 1\n" + kGeometry +
                       "\tnormal_count 0\n\tnum_uv_sets 1\n\tface_count 2\n\ttex_coords \"uv\" 1\n\t\t0 0\n"
                       "\tFACE 2\n\t\t1 0 0\n\t\t2 0 0\n\tFACE 3\n\t\t3 0 0\n\t\t2 0 0\n\t\t1 0 0\n}\n";
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    auto* mesh = NodeCast<XMesh>(model.FindNode("m"));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetNumFaces(), 2u);
    // Text faces hold at least three corners: the short one gets an empty corner.
    XArray<XFaceVertex> corners;
    mesh->GetFace(0, corners);
    ASSERT_EQ(corners.Size(), 3u);
    EXPECT_EQ(corners[1].vertex, 2u);
    EXPECT_EQ(corners[2].vertex, 0u);
    // The added corner has vertex 0 but still carries one uv index, as many as the mesh has uv
    // sets, so it has the same shape as the corners that were read.
    EXPECT_EQ(corners[2].uvs.Size(), 1u);
    // GetFace replaces what the array held. If it appended, element 0 would still be vertex 1 from
    // the first face.
    mesh->GetFace(1, corners);
    EXPECT_EQ(corners[0].vertex, 3u);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
}

// The two forms treat short faces differently. Binary returns 1, 2 and 4 corners as they were
// added, while a pass through text fills the short ones up to three. The second half starts from
// the model read from binary, so it covers both steps in a row.
TEST_F(MeshTest, BinaryKeepsFacesOfOneAndTwoCornersAndTheirTextReadsBack) {
    XModel model;
    // Type 28 is a mesh. As the first node of an empty model it is called "node1", the name under
    // which it is looked up after each reload.
    auto* mesh = NodeCast<XMesh>(model.CreateNode(28));
    mesh->AddFace(Corners(1));
    mesh->AddFace(Corners(2));
    mesh->AddFace(Corners(4));
    XModel fromBinary;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("short.vrq"), fromBinary), 0) << log.All();
    auto* read = NodeCast<XMesh>(fromBinary.FindNode("node1"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetNumFaces(), 3u);
    EXPECT_EQ(read->GetNumCorners(0), 1u);
    EXPECT_EQ(read->GetNumCorners(1), 2u);
    EXPECT_EQ(read->GetNumCorners(2), 4u);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(fromBinary));

    XModel fromText;
    ASSERT_EQ(VRQTest::ReadText(fromText, VRQTest::AsciiOf(fromBinary)), 0) << log.All();
    auto* again = NodeCast<XMesh>(fromText.FindNode("node1"));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetNumFaces(), 3u);
    EXPECT_EQ(again->GetNumCorners(1), 3u);
    XArray<XFaceVertex> corners;
    again->GetFace(2, corners);
    // Corner 3 was built with normal 3 + 1 = 4. Finding it here shows that the filled-up faces
    // before it did not shift the rows of the quad.
    EXPECT_EQ(corners[3].normal, 4u);
}

TEST_F(MeshTest, BinaryUvSetNamesMustMatchTheUvSetCount) {
    XModel model;
    auto* mesh = NodeCast<XMesh>(model.CreateNode(28));
    XArray<XFloat2> coords;
    coords.PushBack(XFloat2());
    mesh->AddUvSet("a", coords);
    std::string path = TempPath("uvsets.bin");
    {
        // The same DoData writes when the XFileIO is opened with false and reads when it is opened
        // with true. The inner block ends the writer's life before the file is read back.
        XFileIO io(path.c_str(), false);
        ASSERT_TRUE(mesh->DoData(io));
    }
    // Base part (name, id) 11 bytes, geometry 9, normal count 4: then the 16-bit uv set count.
    std::string bytes = ReadFile(path);
    // The base part is 2 bytes of name length, 5 for "node1" and 4 for the id, so the uv set count
    // starts at 11 + 9 + 4 = 24. Checking for the old value first stops the test if the layout
    // moves, instead of letting it patch some other field.
    ASSERT_EQ(bytes[24], 1);
    bytes[24] = 2;
    WriteFile(path, bytes);
    XFileIO io(path.c_str(), true);
    XMesh fresh(&model);
    // The file now claims 2 uv sets but still holds one name. The read has to compare the two
    // counts and fail, or later code would ask for a name that does not exist.
    EXPECT_FALSE(fresh.DoData(io));
    EXPECT_TRUE(log.Has(kLogError, "XMesh::DoData : 1 uv set names for 2 uv sets")) << log.All();
}

// The largest 16-bit count is 65535. A count of 65536 would wrap to 0 when narrowed, and the file
// would then disagree with its own contents. Each case pushes one count over the limit and leaves
// the others small, so the message shows which check fired.
TEST_F(MeshTest, CountsBeyondSixteenBitsAreRefusedOnSave) {
    struct Case {
        const char* name;
        void (*fill)(XMesh&);
        const char* message;
    };
    const Case cases[] = {
        {"faces", [](XMesh& m) { for (int i = 0; i < 65536; ++i) m.AddFace(Corners(3)); },
         "XMesh::DoData : 65536 faces do not fit the 16-bit count of the binary form"},
        {"corners", [](XMesh& m) { m.AddFace(Corners(65536)); },
         "XMesh::DoData : 65536 corners of one face do not fit the 16-bit count of the binary form"},
        {"uv sets", [](XMesh& m) { for (int i = 0; i < 65536; ++i) m.AddUvSet("s", XArray<XFloat2>()); },
         "XMesh::DoData : 65536 uv sets do not fit the 16-bit count of the binary form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log makes each case answer for the messages it causes itself.
        log.messages.clear();
        XModel model;
        c.fill(*NodeCast<XMesh>(model.CreateNode(28)));
        EXPECT_TRUE(BinaryBytes(model, TempPath("big.vrq")).empty());
        EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
    }
    // 65535 faces still fit.
    XModel model;
    auto* mesh = NodeCast<XMesh>(model.CreateNode(28));
    // This is the other side of the limit: 65535 faces must be saved and come back in full, so a
    // check that is off by one fails here.
    for (int i = 0; i < 65535; ++i) mesh->AddFace(Corners(3));
    XModel fromBinary;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("fits.vrq"), fromBinary), 0) << log.All();
    EXPECT_EQ(NodeCast<XMesh>(fromBinary.FindNode("node1"))->GetNumFaces(), 65535u);
}

// The value 4000000000 still fits in an unsigned 32-bit number, so it passes as a number, but the
// text ends after a row or so. The read has to fail when the rows run out. The last case tests a
// wrong keyword instead of a count.
TEST_F(MeshTest, CountsThatTheInputCannotHoldFailTheRead) {
    struct Case {
        const char* name;
        std::string body;
    };
    // There is no id line and no brace, because ReadChunk is called on the node directly and
    // starts at the body's own fields.
    const std::string start = "\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n";
    const Case cases[] = {
        {"normals", start + "\tnormal_count 4000000000\n\tnum_uv_sets 0\n\tface_count 0\n\tnormals\n\t\t0 0 1\n"},
        {"uv pairs", start + "\tnormal_count 0\n\tnum_uv_sets 1\n\tface_count 0\n\ttex_coords \"a\" 4000000000\n\t\t0 0\n"},
        {"uv sets", start + "\tnormal_count 0\n\tnum_uv_sets 4000000000\n\tface_count 0\n\ttex_coords \"a\" 0\n"},
        {"faces", start + "\tnormal_count 0\n\tnum_uv_sets 0\n\tface_count 4000000000\n\tFACE 3\n\t\t0 0\n\t\t0 0\n\t\t0 0\n"},
        {"corners", start + "\tnormal_count 0\n\tnum_uv_sets 0\n\tface_count 1\n\tFACE 4000000000\n\t\t0 0\n"},
        {"face keyword", start + "\tnormal_count 0\n\tnum_uv_sets 0\n\tface_count 1\n\tFACES 3\n\t\t0 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XModel model;
        XTextIn in(c.body);
        EXPECT_FALSE(model.CreateNode(28)->ReadChunk(in));
    }
    EXPECT_TRUE(log.Has(kLogError, "Expected face got faces [Mesh:")) << log.All();
}

TEST_F(MeshTest, TruncatedBinaryAndTextFailCleanly) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kFullMesh), 0) << log.All();
    std::string bytes = BinaryBytes(model, TempPath("whole.vrq"));
    // With an empty string the loop below would not run once, and the binary half would pass
    // without testing anything.
    ASSERT_FALSE(bytes.empty());
    std::string path = TempPath("cut.vrq");
    // Steps of 3 keep the number of files down and still end at every position within a 4-byte
    // field: 26, 29, 32 and 35 leave remainders 2, 1, 0 and 3. The result of Load is ignored,
    // since what matters is the state the model is left in.
    for (size_t keep = 26; keep < bytes.size(); keep += 3) {
        WriteFile(path, bytes.substr(0, keep));
        XModel cut;
        cut.Load(path);
        // Whatever survives can be written again.
        EXPECT_TRUE(VRQTest::SizesMatchBytes(cut));
    }
    // Starting at the header's length means that each cut falls in the nodes and not in the
    // header. Nothing is compared here; reading and writing just have to finish without a crash.
    for (size_t keep = kHeader.size(); keep < kFullMesh.size(); keep += 3) {
        XModel cut;
        VRQTest::ReadText(cut, kFullMesh.substr(0, keep));
        VRQTest::AsciiOf(cut);
    }
}

TEST_F(MeshTest, CopyingAMeshCopiesItsColoursOntoTheCopy) {
    // Loaded by path, so that new nodes take ids after those read.
    std::string path = TempPath("quad.vrq");
    WriteFile(path, kFullMesh);
    XModel model;
    ASSERT_EQ(model.Load(path), 0) << log.All();
    XBase* mesh = model.FindNode("quad");
    XBase* copy = mesh->Clone();
    ASSERT_NE(copy, nullptr);
    XArray<XBase*> colourNodes;
    // Type 163 is the vertex colour node. Finding two of them shows that cloning the mesh also
    // created a second colour node instead of sharing the first.
    model.ListNodes(colourNodes, 163);
    ASSERT_EQ(colourNodes.Size(), 2u);
    XMeshVertexColours* copied = NodeCast<XMesh>(copy)->GetVertexColours();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetMeshId(), copy->GetId());
    EXPECT_NE(copied, NodeCast<XMesh>(mesh)->GetVertexColours());
    // The copy's body is the original's, apart from the mesh id of its colours.
    XTextOut a, b;
    mesh->WriteChunk(a);
    copy->WriteChunk(b);
    // The texts can be equal although the nodes differ in id, because WriteChunk writes the body
    // without it.
    EXPECT_EQ(a.Text(), b.Text());
    ASSERT_EQ(copied->GetNumColourSets(), 2u);
    EXPECT_EQ(copied->GetColourSet(0).GetFace(1)[3], 0);
}

// ---- vertex colours ----

class MeshVertexColoursTest : public LibraryTest {};

TEST_F(MeshVertexColoursTest, MeshLookupAndNodeDeath) {
    XModel model;
    XBase* mesh = model.CreateNode(28);
    XBase* light = model.CreateNode(80);
    auto* colours = NodeCast<XMeshVertexColours>(model.CreateNode(163));
    // A light is not a mesh, so SetMesh does not take it and the stored id stays 0.
    colours->SetMesh(light);
    EXPECT_EQ(colours->GetMeshId(), 0u);
    colours->SetMesh(mesh);
    EXPECT_EQ(colours->GetMesh(), mesh);
    // NodeDeath answers false for the id of the mesh these colours belong to and true for the id
    // of an unrelated node.
    EXPECT_FALSE(colours->NodeDeath(mesh->GetId()));
    EXPECT_TRUE(colours->NodeDeath(light->GetId()));

    // The light has id 2 in the first model, but the second model holds just node 9. The id is
    // accepted on reading, and GetMesh gives null when it finds no node for it.
    std::string text = kHeader + "MESH_VTX_COLOURS c\n{\n\tid 9\n\tmesh_id " + std::to_string(light->GetId()) +
                       "\n\tnum_colour_sets 0\n}\n";
    XModel other;
    ASSERT_EQ(VRQTest::ReadText(other, text), 0);
    EXPECT_EQ(NodeCast<XMeshVertexColours>(other.FindNode("c"))->GetMesh(), nullptr); // no node of that id
}

// Sets are made one at a time while reading, and the one being read when the failure comes is
// kept. With a count of 5 and text for one set, "a" is complete and a second is begun before the
// text ends, which gives 2. A count of 4000000000 with no set after it gives 1.
TEST_F(MeshVertexColoursTest, AFailedReadKeepsOnlyTheSetsItMade) {
    struct Case {
        const char* name;
        std::string body;
        uint32_t sets;
    };
    const Case cases[] = {
        {"set count beyond the sets there are",
         "\tmesh_id 1\n\tnum_colour_sets 5\n\tcolour_set \"a\" 1\n\t\t1 1 1 1\n\tfaces 1\n\t\t3 0 0 0 \n", 2},
        {"faces keyword missing", "\tmesh_id 1\n\tnum_colour_sets 2\n\tcolour_set \"a\" 1\n\t\t1 1 1 1\n\tfacets 0\n", 1},
        {"huge colour count", "\tmesh_id 1\n\tnum_colour_sets 1\n\tcolour_set \"a\" 4000000000\n\t\t1 1 1 1\n", 1},
        {"huge index count", "\tmesh_id 1\n\tnum_colour_sets 1\n\tcolour_set \"a\" 0\n\tfaces 1\n\t\t4000000000 1\n", 1},
        {"huge set count", "\tmesh_id 1\n\tnum_colour_sets 4000000000\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XModel model;
        auto* colours = NodeCast<XMeshVertexColours>(model.CreateNode(163));
        XTextIn in(c.body);
        EXPECT_FALSE(colours->ReadChunk(in));
        EXPECT_EQ(colours->GetNumColourSets(), c.sets);
        // Every set there is can be written, sized and copied.
        XTextOut out;
        EXPECT_TRUE(colours->WriteChunk(out));
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
        EXPECT_NE(colours->Clone(), nullptr);
    }
    EXPECT_TRUE(log.Has(kLogError, "Expected faces got facets [MeshVertexColours:")) << log.All();
}

TEST_F(MeshVertexColoursTest, BinarySetCountsTheInputCannotHoldAreRefused) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, kFullMesh), 0);
    XBase* colours = model.FindNode("quad_colours");
    std::string path = TempPath("colours.bin");
    {
        XFileIO io(path.c_str(), false);
        ASSERT_TRUE(colours->DoData(io));
    }
    // Base part "quad_colours" is 2 + 12 + 4 bytes, then mesh_id, then the set count.
    std::string bytes = ReadFile(path);
    // This comes to 22, which need not be a multiple of 4. The count is therefore copied in and
    // out with memcpy and not through a cast pointer.
    const size_t at = 18 + 4;
    uint32_t count = 0;
    std::memcpy(&count, &bytes[at], 4);
    ASSERT_EQ(count, 2u);
    count = 100000000;
    std::memcpy(&bytes[at], &count, 4);
    WriteFile(path, bytes);
    XFileIO io(path.c_str(), true);
    XMeshVertexColours fresh(&model);
    EXPECT_FALSE(fresh.DoData(io));
    // Here the count is refused before a set is made, so none is left, unlike the text read, which
    // keeps those it had begun.
    EXPECT_EQ(fresh.GetNumColourSets(), 0u);
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write 100000000 elements got")) << log.All();
}
