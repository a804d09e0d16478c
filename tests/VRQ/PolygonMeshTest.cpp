// Polygon meshes: index and vertex sets in both file forms, usage words,
// quoted names, copying by merge, and input that claims more than it holds.
#include "TestSupport.h"

#include <cstring>

using namespace VRQ;
using VRQTest::BinaryBytes;
using VRQTest::LibraryTest;
using VRQTest::ReadFile;
using VRQTest::WriteFile;

namespace {
using VRQTest::kHeader;
// Four points, so the indices 0 to 3 in the fixture name real corners of a square.
const std::string kGeometry =
    "\tpoints 4\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\t\t0 1 0\n\tdeformer_queue 0\n\tintermediate_object 0\n";

// The count and size are written as given and not checked against lines. This lets the tests claim
// more floats than the set holds.
std::string VertexSet(const std::string& name, const std::string& usage, const std::string& indexSet,
                      const std::string& lines, int count, int size) {
    return "\tVERTEX_SET \"" + name + "\"\n\t{\n\t\tnum_elements " + std::to_string(count) + "\n\t\telement_size " +
           std::to_string(size) + "\n\t\tusage " + usage + "\n\t\tindex_set \"" + indexSet + "\"\n\t\telements\n" +
           lines + "\t}\n";
}

// A triangle and a quad with two index sets and a vertex set of every usage.
std::string FullMesh() {
    // The polygons have 3 + 4 = 7 corners, so each index set holds 7 indices, written as one line
    // per polygon. Vertex sets follow their own element counts instead: "uv map" has 3 elements of
    // 2 floats. The trailing blanks belong to the written form and must stay, because the output
    // is compared with this text character by character.
    return kHeader + "POLYGON_MESH pm\n{\n\tid 1\n" + kGeometry +
           "\tpoint_index_set \"points\"\n\tPOLY_COUNTS 2\n\t{\n\t\t3\n\t\t4\n\t}\n\tnum_index_sets 2\n"
           "\tINDEX_SET \"points\"\n\t{\n\t\t0 1 2 \n\t\t0 1 2 3 \n\t}\n"
           "\tINDEX_SET \"uv map\"\n\t{\n\t\t0 1 2 \n\t\t2 1 0 -1 \n\t}\n"
           "\tnum_vertex_sets 9\n" +
           VertexSet("normals", "kNormal", "points", "\t\t\t0 0 1 \n", 1, 3) +
           VertexSet("uv map", "kTexCoord", "uv map", "\t\t\t0 0 \n\t\t\t1 0 \n\t\t\t1 1 \n", 3, 2) +
           VertexSet("plain", "kNone", "points", "", 0, 0) +
           VertexSet("positions", "kVertex", "points", "\t\t\t0.5 0.25 -1 \n", 1, 3) +
           VertexSet("fog", "kFogCoord", "points", "\t\t\t0.125 \n\t\t\t1e+10 \n", 2, 1) +
           VertexSet("colours", "kColour", "points", "\t\t\t1 0 0 1 \n", 1, 4) +
           VertexSet("bitangents", "kBiNormal", "points", "\t\t\t0 1 0 \n", 1, 3) +
           VertexSet("tangents", "kTangent", "points", "\t\t\t1 0 0 \n", 1, 3) +
           VertexSet("frames", "kTBN", "points", "\t\t\t1 0 0 0 1 0 0 0 1 \n", 1, 9) + "}\n";
}

std::string Body(const std::string& sets) {
    // One triangle and no points: an index set placed after it needs exactly 3 indices. The
    // indices need not refer to existing points, since the reader does not compare them with the
    // point count.
    return "\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n\tpoint_index_set \"points\"\n"
           "\tPOLY_COUNTS 1\n\t{\n\t\t3\n\t}\n" + sets;
}

// A body here starts at the points line; the id line of a full chunk is not part of it.
bool ReadBody(XBase* node, const std::string& body) {
    XTextIn in(body);
    return node->ReadChunk(in);
}

std::string TextOf(XBase* node) {
    XTextOut out;
    node->WriteChunk(out);
    return out.Take();
}
} // namespace

class PolygonMeshTest : public LibraryTest {};

TEST_F(PolygonMeshTest, FixtureRoundTripsThroughBothFormsWithMatchingSizes) {
    const std::string text = FullMesh();
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    EXPECT_EQ(VRQTest::AsciiOf(model), text);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    XModel fromBinary;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("pm.vrq"), fromBinary), 0) << log.All();
    EXPECT_EQ(VRQTest::AsciiOf(fromBinary), text);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(fromBinary));

    auto* mesh = NodeCast<XPolygonMesh>(fromBinary.FindNode("pm"));
    ASSERT_NE(mesh, nullptr);
    // The file stores the point set by name, so the pointer has to be found again after the index
    // sets are read.
    ASSERT_NE(mesh->GetPointIndexSet(), nullptr);
    EXPECT_EQ(mesh->GetPointIndexSet()->Name(), "points");
    EXPECT_TRUE(mesh->HasVertexSet("uv map"));
    // Set names are compared with case, so "UV map" is a different name.
    EXPECT_FALSE(mesh->HasVertexSet("UV map"));
    ASSERT_EQ(mesh->GetVertexSets().Size(), 9u);
    EXPECT_EQ(mesh->GetVertexSets()[8]->GetUsage(), uint32_t(XVertexSetUsage::kTBN));
    // Index 6 is the last corner of the quad, after 3 corners of the triangle and 3 of its own. It
    // is -1, which shows that negative indices survive the binary form as signed values.
    EXPECT_EQ(mesh->GetIndexSets()[1]->Indices()[6], -1);
}

TEST_F(PolygonMeshTest, TextDetailsOfNamesUsagesAndIndexLayout) {
    XModel model;
    auto* mesh = NodeCast<XPolygonMesh>(model.CreateNode(166));
    // Indices may be spread over any lines; exactly the corner total is read.
    std::string body = "\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n\tpoint_index_set \"none\"\n"
                       "\tPOLY_COUNTS 2\n\t{\n\t\t3\n\t\t3\n\t}\n\tnum_index_sets 1\n"
                       "\tINDEX_SET \"with  two blanks\"\n\t{\n\t\t0\n1 2 3 4\n\t\t5\n\t}\n\tnum_vertex_sets 2\n" +
                       VertexSet("a", "kBiTangent", "x", "", 0, 1) + VertexSet("b", "kBinormal", "x", "", 0, 1);
    ASSERT_TRUE(ReadBody(mesh, body)) << log.All();
    EXPECT_EQ(mesh->GetCornerTotal(), 6u);
    // No index set is called "none", so there is nothing to point to. The read still succeeds and
    // the name is kept, which the written text further down shows.
    EXPECT_EQ(mesh->GetPointIndexSet(), nullptr);
    ASSERT_EQ(mesh->GetIndexSets().Size(), 1u);
    EXPECT_EQ(mesh->GetIndexSets()[0]->Name(), "with  two blanks");
    // "kBiTangent" is read as another word for the same usage and is written back as kBiNormal.
    EXPECT_EQ(mesh->GetVertexSets()[0]->GetUsage(), uint32_t(XVertexSetUsage::kBiNormal));
    // "kBinormal" differs from the known word by the case of one letter. It counts as unknown and
    // gives kNone without failing the read.
    EXPECT_EQ(mesh->GetVertexSets()[1]->GetUsage(), uint32_t(XVertexSetUsage::kNone));
    std::string written = TextOf(mesh);
    EXPECT_NE(written.find("\tpoint_index_set \"none\"\n"), std::string::npos);
    // The indices were spread unevenly over three lines; the writer groups them by polygon. Both
    // blanks inside the quoted name must be kept.
    EXPECT_NE(written.find("\tINDEX_SET \"with  two blanks\"\n\t{\n\t\t0 1 2 \n\t\t3 4 5 \n\t}\n"), std::string::npos);
    EXPECT_NE(written.find("\t\tusage kBiNormal\n"), std::string::npos);
    EXPECT_NE(written.find("\t\tusage kNone\n"), std::string::npos);
}

TEST_F(PolygonMeshTest, ShortSetsAreWrittenWithZerosNeverPastTheirData) {
    XModel model;
    auto* mesh = NodeCast<XPolygonMesh>(model.CreateNode(166));
    mesh->GetPolyCounts().PushBack(3);
    // Two indices for a triangle's three corners, so the writer has to supply the third.
    auto* indices = new XIndexSet(mesh, "points", 2);
    indices->Indices()[0] = 1;
    indices->Indices()[1] = 2;
    mesh->GetIndexSets().PushBack(indices);
    mesh->SetPointIndexSet(indices);
    auto* set = new XVertexSet(mesh, "n", 2, 2);
    // Clearing first makes the three floats all come from Resize with the value 7. Two elements of
    // two floats would need 4, so one is missing.
    set->Elements().Clear();
    set->Elements().Resize(3, 7.0f);
    mesh->GetVertexSets().PushBack(set);
    std::string written = TextOf(mesh);
    // The two real indices are followed by a 0 for the missing corner, which keeps the line as
    // long as the polygon.
    EXPECT_NE(written.find("\t{\n\t\t1 2 0 \n\t}\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\t\telements\n\t\t\t7 7 \n\t\t\t7 0 \n"), std::string::npos) << written;
}

TEST_F(PolygonMeshTest, MalformedTextFailsWithItsMessage) {
    struct Case {
        const char* name;
        std::string body;
        const char* message; // null: the failure has no message of its own
        // How many sets the mesh still holds after the failure. A wrong keyword or brace before an
        // index set leaves it out, while a fault in the contents leaves the set attached, as with
        // "index set short", where one remains.
        uint32_t indexSets, vertexSets;
    };
    const std::string oneSet = "\tnum_index_sets 1\n\tINDEX_SET \"points\"\n\t{\n\t\t0 1 2 \n\t}\n";
    // Several cases aim at 32-bit arithmetic. 65536 times 65536 is 4294967296, which would wrap to
    // 0 and look like an empty set. Two polygons of 4000000000 corners make 8000000000, which
    // would wrap to 3705032704. A single such polygon still fits and fails later, when its indices
    // run out. In "index set too long" three indices are read for the triangle, so the fourth
    // stands where the brace should be.
    const Case cases[] = {
        {"polygon of two corners",
         "\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n\tpoint_index_set \"p\"\n\tPOLY_COUNTS 2\n\t{\n\t\t3\n"
         "\t\t2\n\t}\n" + oneSet,
         "Poly count data contains a poly with less than 3 sides!", 0, 0},
        {"index set keyword", Body("\tnum_index_sets 1\n\tINDEX_SETS \"points\"\n\t{\n\t\t0 1 2 \n\t}\n"),
         "Expected INDEX_SET got index_sets [PolygonMesh:", 0, 0},
        {"index set brace", Body("\tnum_index_sets 1\n\tINDEX_SET \"points\"\n\t(\n\t\t0 1 2 \n\t}\n"),
         "Expected { got ( [PolygonMesh:", 0, 0},
        {"index set too long", Body("\tnum_index_sets 1\n\tINDEX_SET \"points\"\n\t{\n\t\t0 1 2 3\n\t}\n"),
         "Expected } got 3 [PolygonMesh:", 1, 0},
        {"index set short", Body("\tnum_index_sets 1\n\tINDEX_SET \"points\"\n\t{\n\t\t0 1\n\t}\n"), nullptr, 1, 0},
        {"vertex set key", Body(oneSet + "\tnum_vertex_sets 1\n\tVERTEX_SET \"v\"\n\t{\n\t\tnum_elems 1\n"),
         "Expected num_elements got num_elems [PolygonMesh:", 1, 1},
        {"vertex set too large",
         Body(oneSet + "\tnum_vertex_sets 1\n" + VertexSet("v", "kNone", "points", "", 65536, 65536)),
         "Vertex set \"v\" of 65536 elements of 65536 floats is too large", 1, 1},
        {"vertex set claims more floats than there are",
         Body(oneSet + "\tnum_vertex_sets 1\n" + VertexSet("v", "kNone", "points", "\t\t\t1 2 \n", 100000000, 4)),
         nullptr, 1, 1},
        {"huge polygon count", "\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n\tpoint_index_set \"p\"\n"
                               "\tPOLY_COUNTS 4000000000\n\t{\n\t\t3\n\t}\n",
         nullptr, 0, 0},
        {"corner total past 32 bits",
         "\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n\tpoint_index_set \"p\"\n\tPOLY_COUNTS 2\n\t{\n"
         "\t\t4000000000\n\t\t4000000000\n\t}\n",
         "Poly count data holds more than 4294967295 polygon corners", 0, 0},
        {"huge corner total, few indices",
         "\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n\tpoint_index_set \"p\"\n\tPOLY_COUNTS 1\n\t{\n"
         "\t\t4000000000\n\t}\n\tnum_index_sets 1\n\tINDEX_SET \"p\"\n\t{\n\t\t0 1 2\n\t}\n",
         nullptr, 1, 0},
        {"huge set counts", Body("\tnum_index_sets 4000000000\n"), "Expected INDEX_SET got  [PolygonMesh:", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that an earlier case's message cannot be mistaken for this
        // one's.
        log.messages.clear();
        XModel model;
        auto* mesh = NodeCast<XPolygonMesh>(model.CreateNode(166));
        EXPECT_FALSE(ReadBody(mesh, c.body));
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
        }
        // These counts matter as much as the failure: what stays attached must be complete enough
        // for the size and write calls that follow.
        EXPECT_EQ(mesh->GetIndexSets().Size(), c.indexSets);
        EXPECT_EQ(mesh->GetVertexSets().Size(), c.vertexSets);
        // What was kept can be written and sized.
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
    }
}

TEST_F(PolygonMeshTest, CopyMergesIndexSetsByNameAndAddsVertexSets) {
    XModel model;
    auto* source = NodeCast<XPolygonMesh>(model.CreateNode(166));
    ASSERT_TRUE(ReadBody(source, Body("\tnum_index_sets 2\n\tINDEX_SET \"points\"\n\t{\n\t\t0 1 2\n\t}\n"
                                      "\tINDEX_SET \"normals\"\n\t{\n\t\t5 5 5\n\t}\n\tnum_vertex_sets 1\n" +
                                      VertexSet("normals", "kNormal", "normals", "\t\t\t0 0 1 \n", 1, 3))))
        << log.All();
    auto* target = NodeCast<XPolygonMesh>(model.CreateNode(166));
    // The target has the same two index sets in the opposite order, so a merge by position would
    // put the indices under the wrong names.
    ASSERT_TRUE(ReadBody(target, Body("\tnum_index_sets 2\n\tINDEX_SET \"normals\"\n\t{\n\t\t7 7 7\n\t}\n"
                                      "\tINDEX_SET \"points\"\n\t{\n\t\t9 9 9\n\t}\n\tnum_vertex_sets 1\n" +
                                      VertexSet("normals", "kNormal", "normals", "\t\t\t1 0 0 \n", 1, 3))))
        << log.All();
    target->DoCopy(source);
    // Matching names are overwritten in place, so the count stays at 2 and the target keeps its
    // own order: "normals" first, now with 5s, then "points" with 0 1 2.
    ASSERT_EQ(target->GetIndexSets().Size(), 2u);
    EXPECT_EQ(target->GetIndexSets()[0]->Name(), "normals");
    EXPECT_EQ(target->GetIndexSets()[0]->Indices()[0], 5);
    EXPECT_EQ(target->GetIndexSets()[1]->Indices()[2], 2);
    // Vertex sets are added even when the name already exists. The copied one comes second: its
    // last float is 1, from "0 0 1", where the target's own set has 0.
    ASSERT_EQ(target->GetVertexSets().Size(), 2u);
    EXPECT_EQ(target->GetVertexSets()[1]->Name(), "normals");
    EXPECT_EQ(target->GetVertexSets()[1]->Elements()[2], 1.0f);
    // The pointer must lead to the target's own set. One taken from the source would depend on
    // another node's lifetime.
    EXPECT_EQ(target->GetPointIndexSet(), target->GetIndexSets()[1]);

    // A clone has the source's body.
    XBase* clone = source->Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(TextOf(clone), TextOf(source));
}

// Sets that disagree with the polygons: the binary reader refuses the body, and a save of such a
// mesh built in code fails in both forms naming the mesh, leaving the target as it was.
TEST_F(PolygonMeshTest, SetsThatDisagreeWithThePolygonsAreRefusedOnReadAndOnSave) {
    struct Case {
        const char* name;
        uint32_t corners;
        uint32_t indices;
        uint32_t floats;
        const char* message;
    };
    // Each case breaks one rule and keeps the others. The vertex set needs 3 times 2 = 6 floats,
    // so 5 is short. In the last case the 2 indices agree with the 2 corners, which leaves the
    // polygon itself as the fault.
    const Case cases[] = {
        {"short index set", 3, 2, 6, "XPolygonMesh::DoData : index set \"points\" holds 2 indices for 3 polygon corners"},
        {"long index set", 3, 4, 6, "XPolygonMesh::DoData : index set \"points\" holds 4 indices for 3 polygon corners"},
        {"short vertex set", 3, 3, 5, "XPolygonMesh::DoData : vertex set \"uv\" holds 5 floats for 3 elements of 2"},
        {"two-corner polygon", 2, 2, 6, "XPolygonMesh \"node1\" holds a polygon of 2 corners"},
    };
    const std::string target = TempPath("kept.vrq");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.messages.clear();
        XModel model;
        auto* mesh = NodeCast<XPolygonMesh>(model.CreateNode(166));
        mesh->GetPolyCounts().PushBack(c.corners);
        mesh->GetIndexSets().PushBack(new XIndexSet(mesh, "points", c.indices));
        // The arguments after the name are the floats per element and then the number of elements,
        // here 2 and 3.
        auto* set = new XVertexSet(mesh, "uv", 2, 3);
        set->Elements().Resize(c.floats);
        mesh->GetVertexSets().PushBack(set);
        // Sizes are taken from what the sets really hold, so they match the bytes even for a mesh
        // that no reader accepts.
        EXPECT_TRUE(VRQTest::SizesMatchBytes(model));
        XPolygonMesh read(&model);
        EXPECT_FALSE(VRQTest::ReadBinaryBody(read, VRQTest::BinaryBodyOf(*mesh)));
        EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
        for (bool ascii : {false, true}) {
            // The binary read above has already logged the same message. Without clearing, the
            // save check could pass on that old entry.
            log.messages.clear();
            // Written again before each save, so that each form is tested against a target with
            // known content. A save that opened the file before checking the mesh would lose
            // "earlier".
            VRQTest::WriteFile(target, "earlier");
            if (ascii) model.GetSaveFlags().Set(kSaveAscii);
            else model.GetSaveFlags().Clear(kSaveAscii);
            EXPECT_NE(model.Save(target), 0);
            EXPECT_EQ(VRQTest::ReadFile(target), "earlier");
            EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
            EXPECT_TRUE(log.Has(kLogError, "The POLYGON_MESH chunk \"node1\" (id 1) cannot be saved")) << log.All();
        }
    }
}

TEST_F(PolygonMeshTest, BinarySetCountsTheInputCannotHoldAreRefused) {
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, FullMesh()), 0) << log.All();
    XBase* mesh = model.FindNode("pm");
    std::string path = TempPath("pm.bin");
    {
        XFileIO io(path.c_str(), false);
        ASSERT_TRUE(mesh->DoData(io));
    }
    // Base part 2 + 2 + 4, geometry 4 + 48 + 4 + 1, point set name 2 + 6, poly counts 4 + 8: the index set count.
    std::string bytes = ReadFile(path);
    // This gives offset 85. The 48 is 4 points of 3 floats, the 6 is the length of "points" after
    // a 2-byte length, and the last 8 is two polygon counts of 4 bytes. A change to FullMesh or to
    // the binary layout moves this offset.
    const size_t at = 8 + 57 + 8 + 12;
    uint32_t count = 0;
    std::memcpy(&count, &bytes[at], 4);
    // Reading the 2 that FullMesh wrote proves that the offset is right before the bytes there are
    // overwritten.
    ASSERT_EQ(count, 2u);
    count = 50000000;
    std::memcpy(&bytes[at], &count, 4);
    WriteFile(path, bytes);
    XFileIO io(path.c_str(), true);
    XPolygonMesh fresh(&model);
    EXPECT_FALSE(fresh.DoData(io));
    // The count is refused before any set is created, so the mesh is left without partly read
    // ones.
    EXPECT_EQ(fresh.GetIndexSets().Size(), 0u);
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write 50000000 elements got")) << log.All();
}

TEST_F(PolygonMeshTest, TruncatedBinaryAndTextFailCleanly) {
    const std::string text = FullMesh();
    XModel model;
    ASSERT_EQ(VRQTest::ReadText(model, text), 0) << log.All();
    std::string bytes = BinaryBytes(model, TempPath("whole.vrq"));
    ASSERT_FALSE(bytes.empty());
    std::string path = TempPath("cut.vrq");
    // A step of 5 samples cuts throughout the file without a load for each byte.
    for (size_t keep = 26; keep < bytes.size(); keep += 5) {
        WriteFile(path, bytes.substr(0, keep));
        XModel cut;
        cut.Load(path);
        // Load's result is not looked at. The rule tested is that a mesh whose chunk was cut is
        // not left in the model, unlike a direct ReadChunk, which keeps the sets read so far.
        EXPECT_EQ(cut.FindNode("pm"), nullptr);
    }
    // The bound stops before cuts that lose just the final brace and newline, or just the newline.
    // The last of these would leave a whole mesh, and the check below would not hold.
    for (size_t keep = kHeader.size(); keep + 2 < text.size(); keep += 5) {
        XModel cut;
        VRQTest::ReadText(cut, text.substr(0, keep));
        EXPECT_EQ(cut.FindNode("pm"), nullptr);
    }
}
