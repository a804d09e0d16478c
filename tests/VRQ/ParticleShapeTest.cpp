// Particle shapes: the field list in both forms, version cut-offs, words, the
// material, the links a load rebuilds to fields and emitters, deaths, copies.
#include "TestSupport.h"

#include "VRQ/Emitter.h"
#include "VRQ/Field.h"
#include "VRQ/ParticleShape.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;
using VRQTest::ReadBody;
using VRQTest::ReadText;
using VRQTest::TransformChunk;
using VRQTest::kHeader;

class ParticleShapeTest : public LibraryTest {};

namespace {

const char* const kGeometryLines = "\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n";
// The first line, "\tfields 0\n", is exactly 10 characters long, and Particle cuts off that many
// to put its own field list there. A change to that line needs the same change in Particle. The
// blank between the tab and "material" is what the writer produces; the reader also takes the key
// without it.
const char* const kDefaultLines =
    "\tfields 0\n\tdepth_sort 0\n\tlifespan_type LIVE_FOREVER\n\tlifespan 1\n\tlifespan_random 0\n"
    "\tparticle_type POINT\n\t material 0\n";

// A particle chunk listing the given fields, with the given lines after them
// (the defaults when empty).
std::string Particle(const std::string& name, uint32_t id, const std::vector<uint32_t>& fields,
                     const std::string& rest = "") {
    // The field count comes from the list itself, so a chunk built here cannot claim more ids than
    // it holds. Tests of wrong counts write their lines by hand.
    std::string lines = "\tfields " + std::to_string(fields.size()) + "\n";
    for (uint32_t field : fields) lines += "\t\t" + std::to_string(field) + "\n";
    // With no rest given, the defaults are used without their leading "\tfields 0\n", since the
    // real list has just been written.
    return "PARTICLE " + name + "\n{\n\tid " + std::to_string(id) + "\n" + kGeometryLines + lines +
           (rest.empty() ? std::string(kDefaultLines).substr(10) : rest) + "}\n";
}

const std::string kDragLines =
    "\tmagnitude 1\n\tattenuation 0\n\tmax_distance 10\n\tuse_max_distance 0\n\tper_vertex 0\n"
    "\tvolume_shape NONE\n\tvolume_exclusion 0\n\tvolume_offset 0 0 0\n\tvolume_sweep 1\n\tinner_radius 0.5\n"
    "\tdirection 0 1 0\n\tuse_direction 0\n";

// The link between an emitter and a particle shape is stored on this side, as the shape id. The
// particle chunk has no line for it, so a load has to work out the shape's emitter list.
std::string Emitter(const std::string& name, uint32_t id, uint32_t shape) {
    return TransformChunk("EMITTER", name, id,
                          "\tshape " + std::to_string(shape) +
                              "\n\trate 1\n\tmax_distance 0\n\tmin_distance 0\n\tdirection 0 1 0\n\tspread 0\n"
                              "\tparticle_colour 1 1 1\n\temitter_type OMNI\n\temitter_object 0\n"
                              "\temitter_transform 0\n\tvolume_shape CUBE\n\tvolume_offset 0 0 0\n\tvolume_sweep 1\n"
                              "\tinner_radius 0.5\n\tspeed 1\n\tspeed_random 0\n\tsize 1\n\tsize_random 0\n\tmass 1\n"
                              "\tmass_random 0\n\talpha 1\n\talpha_random 0\n\thue_offset 0\n\tsaturation_offset 0\n"
                              "\tluminance_offset 0\n");
}

std::vector<uint32_t> IdsOf(const XArray<uint32_t>& ids) { return std::vector<uint32_t>(ids.begin(), ids.end()); }

} // namespace

TEST_F(ParticleShapeTest, NewShapeWritesItsDefaultsAndSize) {
    XModel model;
    XBase* shape = model.CreateNode(40);
    ASSERT_NE(shape, nullptr);
    uint32_t geometrySize = 0;
    std::string geometry = VRQTest::BareBodyOf<XGeometry>(model, shape->Name(), &geometrySize);
    EXPECT_EQ(BodyOf(*shape), geometry + kDefaultLines);
    // The 21 bytes are 4 for the field count and 17 for what follows the ids. The material is not
    // counted, because a model of this version does not write it in binary.
    EXPECT_EQ(shape->GetDataSize(), geometrySize + 21);
    for (int type : {25, 26, 40}) EXPECT_EQ(shape->HasFn(type), shape) << type;
}

TEST_F(ParticleShapeTest, FieldListAndMaterialAcrossForms) {
    XModel model, back;
    // Ids 5 and 9 belong to no node in this model. The load keeps them in the list all the same,
    // and both forms write them back.
    const std::string text = Particle("p", 1, {5, 9}, "\tdepth_sort 1\n\tlifespan_type RANDOM\n\tlifespan 2\n"
                                                      "\tlifespan_random 0.5\n\tparticle_type SPRITES\n\t material 12\n");
    ASSERT_EQ(ReadText(model, kHeader + text), 0) << log.All();
    EXPECT_EQ(VRQTest::ChunksOf(model), text);
    EXPECT_NE(text.find("\tfields 2\n\t\t5\n\t\t9\n"), std::string::npos);
    auto* shape = NodeCast<XParticleShape>(model.FindNode("p"));
    // As a chunk size, GetDataSize is 8 more than the body's bytes. The two listed ids must be
    // counted as well.
    EXPECT_EQ(shape->GetDataSize(), VRQTest::BinaryBodyOf(*shape).size() + 8);
    EXPECT_EQ(shape->GetMaterialId(), 12u);
    EXPECT_TRUE(VRQTest::SizesMatchBytes(model));

    // Binary files of version 4 carry no material.
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("p.vrq"), back), 0) << log.All();
    // The material falls back to its default of 0, while the values around it must survive. This
    // shows that the reader skips just that field and does not lose its place.
    auto* read = NodeCast<XParticleShape>(back.FindNode("p"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetMaterialId(), 0u);
    EXPECT_EQ(IdsOf(read->FieldIds()), (std::vector<uint32_t>{5, 9}));
    EXPECT_EQ(read->GetParticleType(), uint32_t(kParticleSprites));
    EXPECT_EQ(read->GetLifespanRandom(), 0.5f);

    // From version 5 on, it follows the particle type.
    std::string bytes = VRQTest::BinaryBodyOf(*shape);
    const uint32_t material = 12;
    bytes.append(reinterpret_cast<const char*>(&material), 4);
    XModel newer;
    // The version has to be set before the read, because the reader takes it from the model to
    // decide whether a material follows.
    newer.SetFileVersion(5);
    XParticleShape fromNewer(&newer);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(fromNewer, bytes)) << log.All();
    EXPECT_EQ(fromNewer.GetMaterialId(), 12u);
    // Writing obeys the version too: back at 4, the same shape gives a body 4 bytes shorter,
    // although it still holds material 12.
    newer.SetFileVersion(4);
    EXPECT_EQ(VRQTest::BinaryBodyOf(fromNewer).size() + 4, bytes.size());
}

TEST_F(ParticleShapeTest, VersionThreeBodiesEndAfterTheFields) {
    XModel model;
    // This older body has neither geometry lines nor anything after the field ids. The reader must
    // stop there instead of asking for depth_sort.
    ASSERT_EQ(VRQTest::ReadVersion3Text(model, "PARTICLE p\n{\n\tid 1\n\tfields 1\n\t\t4\n}\n"), 0) << log.All();
    auto* shape = NodeCast<XParticleShape>(model.FindNode("p"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(IdsOf(shape->FieldIds()), (std::vector<uint32_t>{4}));
    EXPECT_EQ(shape->GetLifespan(), 1.0f);
    std::string saved = VRQTest::ChunksOf(model);
    // Saving fills in what the old text lacked, so the result is the same chunk that Particle
    // builds with geometry lines and defaults.
    EXPECT_EQ(saved, Particle("p", 1, {4}));
    XModel back;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("old.vrq"), back), 0) << log.All();
    EXPECT_EQ(VRQTest::ChunksOf(back), saved);

    // A version-3 binary payload ends after the field ids too.
    const std::string bytes = VRQTest::BinaryBodyOf(*shape);
    XModel old;
    old.SetFileVersion(3);
    XParticleShape read(&old);
    // The last 17 bytes are what a newer body holds after the ids. Removing them leaves a body
    // that ends where a version 3 reader stops.
    ASSERT_TRUE(VRQTest::ReadBinaryBody(read, bytes.substr(0, bytes.size() - 17))) << log.All();
    EXPECT_EQ(IdsOf(read.FieldIds()), (std::vector<uint32_t>{4}));
}

TEST_F(ParticleShapeTest, WordsCountsAndKeyOrder) {
    XModel model;
    auto* shape = NodeCast<XParticleShape>(model.CreateNode(40));
    // The warnings checked below quote the node's name, so it is set to a known one first.
    model.SetNodeName(shape, "spray");
    const std::string geometry = VRQTest::BareBodyOf<XGeometry>(model, "spray");
    auto body = [&](const std::string& lifespan, const std::string& type) {
        return geometry + "\tfields 0\n\tdepth_sort 0\n\tlifespan_type " + lifespan +
               "\n\tlifespan 1\n\tlifespan_random 0\n\tparticle_type " + type + "\n\tmaterial 3\n";
    };
    // "POINTS" is accepted as another spelling of the point type.
    ASSERT_TRUE(ReadBody(*shape, body("CONSTANT", "POINTS"))) << log.All();
    EXPECT_EQ(shape->GetParticleType(), uint32_t(kParticlePoint));
    EXPECT_EQ(shape->GetLifespanType(), uint32_t(kLifespanConstant));
    EXPECT_EQ(shape->GetMaterialId(), 3u);
    // An unknown word does not fail the read; it gives the default and a warning. "points" counts
    // as unknown although "POINTS" is accepted, so the words are case-sensitive.
    ASSERT_TRUE(ReadBody(*shape, body("FOREVER", "points")));
    EXPECT_EQ(shape->GetLifespanType(), uint32_t(kLiveForever));
    EXPECT_TRUE(log.Has(kLogWarning,
                        "Unknown lifespan type when loading XParticleShape \"spray\". Defaulting to kLiveForever"));
    EXPECT_TRUE(log.Has(kLogWarning, "Unknown particle type when loading XParticleShape \"spray\". Defaulting to kPoint"));
    // The setters take numbers outside the known range. The writer then falls back to the default
    // words, so the saved text can still be read.
    shape->SetParticleType(12);
    shape->SetLifespanType(5);
    std::string written = BodyOf(*shape);
    EXPECT_NE(written.find("\tlifespan_type LIVE_FOREVER\n"), std::string::npos);
    EXPECT_NE(written.find("\tparticle_type POINT\n"), std::string::npos);

    log.messages.clear();
    // Keys are read in a fixed order. The repeated lifespan_type stands where lifespan is
    // expected, and the read fails there.
    EXPECT_FALSE(ReadBody(*shape, geometry + "\tfields 0\n\tdepth_sort 0\n\tlifespan_type RANDOM\n"
                                              "\tlifespan_type RANDOM\n\tlifespan 1\n"));
    EXPECT_TRUE(log.Has(kLogError, "Expected lifespan got lifespan_type [ParticleShape:")) << log.All();

    // A negative field count fails; a count beyond the text ends with the text.
    EXPECT_FALSE(ReadBody(*shape, geometry + "\tfields -1\n"));
    EXPECT_FALSE(ReadBody(*shape, geometry + "\tfields 4000000000\n\t\t1\n"));
    XModel bad;
    // The same fault inside a whole file makes the load return 4, where a good file returns 0.
    EXPECT_EQ(ReadText(bad, kHeader + "PARTICLE p\n{\n\tid 1\n" + kGeometryLines + "\tfields -2\n}\n"), 4);

    // Emptying the list makes the tail of the body exactly 21 bytes: the 4-byte count and the 17
    // bytes after it. The offsets below rely on that.
    shape->SetFields(XArray<XBase*>());
    const std::string bytes = VRQTest::BinaryBodyOf(*shape);
    // Tries each cut from the one that loses the whole count to the one that loses a single byte.
    // No field in the tail may be treated as optional.
    for (size_t cut = bytes.size() - 21; cut < bytes.size(); ++cut) {
        XParticleShape read(&model);
        EXPECT_FALSE(VRQTest::ReadBinaryBody(read, bytes.substr(0, cut))) << cut;
    }
    std::string huge = bytes;
    // On a little-endian machine, offset 3 is the top byte of the field count, so the count
    // becomes 0x10000000, or 268435456. Just 17 bytes follow it, and the read has to fail.
    huge[bytes.size() - 21 + 3] = '\x10';
    XParticleShape read(&model);
    EXPECT_FALSE(VRQTest::ReadBinaryBody(read, huge));
}

TEST_F(ParticleShapeTest, LoadLinksFieldsAndEmittersInNameOrder) {
    // Field 7 is listed by "b" twice and by "a" once; emitters 11 and 10 name "a".
    const std::string text = Particle("b", 2, {7, 8, 7}) + Particle("a", 1, {7}) + Particle("c", 3, {}) +
                             TransformChunk("DRAG_FIELD", "f", 7, kDragLines) +
                             TransformChunk("DRAG_FIELD", "g", 8, kDragLines) + Emitter("z", 10, 1) +
                             Emitter("y", 11, 1) + Emitter("x", 12, 3) + Emitter("w", 13, 99);
    // Both forms must build the same links. For the binary pass the text is loaded first, then
    // saved and loaded again into back.
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        XModel model, back;
        ASSERT_EQ(ReadText(model, kHeader + text), 0) << log.All();
        if (binary) {
            ASSERT_EQ(VRQTest::BinaryRoundTrip(model, TempPath("links.vrq"), back), 0) << log.All();
        }
        XModel& loaded = binary ? back : model;
        auto* f = NodeCast<XField>(loaded.FindNode("f"));
        auto* g = NodeCast<XField>(loaded.FindNode("g"));
        auto* a = NodeCast<XParticleShape>(loaded.FindNode("a"));
        auto* c = NodeCast<XParticleShape>(loaded.FindNode("c"));
        ASSERT_TRUE(f && g && a && c);
        // Shapes are visited by name, so "a" (id 1) comes before "b" (id 2) although "b" stands
        // first in the file. A shape appears once for each time it lists the field, hence 2 twice.
        EXPECT_EQ(IdsOf(f->ShapeIds()), (std::vector<uint32_t>{1, 2, 2}));
        EXPECT_EQ(IdsOf(g->ShapeIds()), (std::vector<uint32_t>{2}));
        // Emitter "y" has id 11 and comes before "z" with id 10: the order is by name, not by id
        // or place in the file. Emitter "w" names shape 99, which does not exist, and the load
        // still succeeds.
        EXPECT_EQ(IdsOf(a->EmitterIds()), (std::vector<uint32_t>{11, 10}));
        EXPECT_EQ(IdsOf(c->EmitterIds()), (std::vector<uint32_t>{12}));
        EXPECT_TRUE(NodeCast<XParticleShape>(loaded.FindNode("b"))->EmitterIds().Empty());

        // Outside a load the same walk appends the same links again.
        f->PostLoad();
        a->PostLoad();
        EXPECT_EQ(IdsOf(f->ShapeIds()), (std::vector<uint32_t>{1, 2, 2, 1, 2, 2}));
        EXPECT_EQ(IdsOf(a->EmitterIds()), (std::vector<uint32_t>{11, 10, 11, 10}));
    }
}

TEST_F(ParticleShapeTest, DeathsListsAndCopies) {
    XModel model;
    auto* shape = NodeCast<XParticleShape>(model.CreateNode(40));
    XBase* field = model.CreateNode(110);
    XBase* emitter = model.CreateNode(101);
    XModel other;
    // Null and the node from the other model are dropped, while the repeated field is kept. Four
    // entries therefore become two equal ids.
    shape->SetFields(VRQTest::ArrayOf<XBase*>({field, nullptr, other.CreateNode(110), field}));
    shape->SetEmitters(VRQTest::ArrayOf<XBase*>({emitter}));
    EXPECT_EQ(IdsOf(shape->FieldIds()), (std::vector<uint32_t>{field->GetId(), field->GetId()}));
    XArray<XBase*> nodes;
    shape->GetEmitters(nodes);
    EXPECT_EQ(nodes.Size(), 1u);
    // One call removes one entry: the field was listed twice and is still listed once afterwards.
    EXPECT_TRUE(shape->NodeDeath(field->GetId()));
    EXPECT_EQ(shape->FieldIds().Size(), 1u);
    EXPECT_TRUE(shape->NodeDeath(emitter->GetId()));
    EXPECT_TRUE(shape->EmitterIds().Empty());

    // Deleting collects nothing for the fields and emitters.
    XIdSet ids;
    shape->PreDelete(ids);
    EXPECT_TRUE(ids.empty());

    shape->SetLifespan(3);
    shape->SetMaterialId(4);
    // The emitter is put among the fields on purpose, to give the clone an id that leads to a node
    // of the wrong kind.
    shape->SetFields(VRQTest::ArrayOf<XBase*>({field, emitter}));
    auto* copy = NodeCast<XParticleShape>(shape->Clone());
    ASSERT_NE(copy, nullptr);
    // With copy flag 32 the copy has a clone of each field; an id naming no field is dropped.
    ASSERT_EQ(copy->FieldIds().Size(), 1u);
    EXPECT_NE(copy->FieldIds()[0], field->GetId());
    // The new id must lead to a real field in the same model, not just differ from the old one.
    EXPECT_EQ(model.FindNode(copy->FieldIds()[0])->GetApiType(), 110);
    EXPECT_EQ(copy->GetLifespan(), 3.0f);
    EXPECT_EQ(copy->GetMaterialId(), 4u);
    // Without the flag the clone shares the source's fields, so the id list is carried over
    // unchanged.
    model.GetCopyFlags().Clear(kCopyParticleRefs);
    auto* shared = NodeCast<XParticleShape>(shape->Clone());
    EXPECT_EQ(IdsOf(shared->FieldIds()), IdsOf(shape->FieldIds()));

    // An emitter's copy clones its particle shape under the same flag.
    auto* source = NodeCast<XEmitter>(emitter);
    source->SetShapeId(shape->GetId());
    // The flag is still clear here, so the cloned emitter points at the same shape. It is set
    // again before the next clone to compare both outcomes.
    EXPECT_EQ(NodeCast<XEmitter>(source->Clone())->GetShapeId(), shape->GetId());
    model.GetCopyFlags().Set(kCopyParticleRefs);
    auto* cloned = NodeCast<XEmitter>(source->Clone());
    EXPECT_NE(cloned->GetShapeId(), shape->GetId());
    EXPECT_NE(NodeCast<XParticleShape>(model.FindNode(cloned->GetShapeId())), nullptr);
    // For its own shape's death the emitter returns false and leaves the id in place. For a node
    // that is not its shape, it returns true.
    EXPECT_FALSE(source->NodeDeath(shape->GetId()));
    EXPECT_EQ(source->GetShapeId(), shape->GetId());
    EXPECT_TRUE(source->NodeDeath(field->GetId()));
}
