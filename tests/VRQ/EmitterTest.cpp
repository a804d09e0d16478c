// Emitters: text and binary orders, the colour's alpha and the spare float,
// version-3 bodies, words, the object and transform pair, deaths and copies.
#include "TestSupport.h"

#include <cstring>

#include "VRQ/Emitter.h"
#include "VRQ/Instance.h"
#include "VRQ/ParticleShape.h"

using namespace VRQ;
using VRQTest::BodyOf;
using VRQTest::LibraryTest;
using VRQTest::ReadText;
using VRQTest::TransformChunk;
using VRQTest::kHeader;

class EmitterTest : public LibraryTest {};

namespace {

// The body of a new emitter after its bone part, in text order. The colour has three numbers,
// since text does not hold its alpha. Tests use the lines both as expected text and as a pattern
// to alter.
const std::string kDefaultLines =
    "\tshape 0\n\trate 100\n\tmax_distance 0\n\tmin_distance 0\n\tdirection 0 1 0\n\tspread 0\n"
    "\tparticle_colour 0.3 0.3 0.6\n\temitter_type OMNI\n\temitter_object 0\n\temitter_transform 0\n"
    "\tvolume_shape CUBE\n\tvolume_offset 0 0 0\n\tvolume_sweep 6.28319\n\tinner_radius 0.5\n\tspeed 1\n"
    "\tspeed_random 0\n\tsize 1\n\tsize_random 0\n\tmass 1\n\tmass_random 0\n\talpha 1\n\talpha_random 0\n"
    "\thue_offset 0\n\tsaturation_offset 0\n\tluminance_offset 0\n";

// The lines with one word replaced.
std::string With(const std::string& from, const std::string& to) {
    // Works on a copy and replaces the first match. The word must be present: if find fails,
    // replace throws std::out_of_range.
    std::string lines = kDefaultLines;
    lines.replace(lines.find(from), from.size(), to);
    return lines;
}

// Copies the four bytes out, because a float at an arbitrary offset in a string need not be
// aligned. The string must have four bytes from that offset on.
float FloatAt(const std::string& bytes, size_t at) {
    float v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

} // namespace

TEST_F(EmitterTest, NewEmitterWritesItsDefaultsAndSize) {
    XModel model;
    XBase* emitter = model.CreateNode(101);
    ASSERT_NE(emitter, nullptr);
    uint32_t boneSize = 0;
    // This call also fills boneSize, which the next check needs. The bone is measured under the
    // emitter's name, because the name counts in the size.
    EXPECT_EQ(BodyOf(*emitter), VRQTest::BareBodyOf<XBone>(model, emitter->Name(), &boneSize) + kDefaultLines);
    EXPECT_EQ(emitter->GetDataSize(), boneSize + 132);
    EXPECT_EQ(emitter->HasFn(86), emitter);
    EXPECT_EQ(emitter->HasFn(103), nullptr);
}

TEST_F(EmitterTest, BinaryOrderAlphaAndSpareFloat) {
    XModel model;
    auto* emitter = NodeCast<XEmitter>(model.CreateNode(101));
    // Three different values, because text has speed, size, mass and binary has mass, size, speed;
    // equal values would hide a swap.
    emitter->SetMass(2);
    emitter->SetSize(3);
    emitter->SetSpeed(4);
    emitter->SetParticleColour(XColour(0.2f, 0.4f, 0.6f, 0.5f));
    const std::string bytes = VRQTest::BinaryBodyOf(*emitter);
    uint32_t boneSize = 0;
    VRQTest::BareBodyOf<XBone>(model, emitter->Name(), &boneSize);
    // The data size includes the 8-byte chunk header, which the body bytes lack. From here on the
    // offsets are the emitter's: shape, rate and two distances take 16 bytes, direction 12 and
    // spread 4, so the colour starts at 32 and its alpha is at 32 + 12 = 44.
    const size_t own = boneSize - 8;
    ASSERT_EQ(bytes.size(), own + 132);
    EXPECT_EQ(FloatAt(bytes, own + 44), 0.5f);  // the colour's alpha
    EXPECT_EQ(FloatAt(bytes, own + 80), 1.0f);  // the spare float
    EXPECT_EQ(FloatAt(bytes, own + 88), 2.0f);  // mass before size before speed
    EXPECT_EQ(FloatAt(bytes, own + 96), 3.0f);
    EXPECT_EQ(FloatAt(bytes, own + 104), 4.0f);

    std::string spare = bytes;
    const float changed = 7.5f;
    std::memcpy(&spare[own + 80], &changed, 4);
    XEmitter read(&model);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(read, spare)) << log.All();
    EXPECT_EQ(read.GetParticleColour(), XColour(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(read.GetMass(), 2.0f);
    EXPECT_EQ(read.GetSpeed(), 4.0f);
    // The spare float goes on in binary form and in copies; text does not carry it.
    EXPECT_EQ(VRQTest::BinaryBodyOf(read), spare);
    // The offset is counted back from the end, since the copy may have a name of another length
    // and the emitter's 132 bytes come last.
    const std::string copied = VRQTest::BinaryBodyOf(*read.Clone());
    EXPECT_EQ(FloatAt(copied, copied.size() - 132 + 80), changed);
    XEmitter fromText(&model);
    ASSERT_TRUE(VRQTest::ReadBody(fromText, BodyOf(read)));
    const std::string textBytes = VRQTest::BinaryBodyOf(fromText);
    EXPECT_EQ(FloatAt(textBytes, textBytes.size() - 132 + 80), 1.0f);
    EXPECT_EQ(fromText.GetParticleColour(), XColour(0.2f, 0.4f, 0.6f, 1.0f));

    // The cuts start where the bone part ends. One of them leaves exactly 48 bytes, a whole
    // version 3 payload, and must fail too, because this model is not marked as version 3.
    for (size_t cut = own; cut < bytes.size(); ++cut) {
        XEmitter shortRead(&model);
        EXPECT_FALSE(VRQTest::ReadBinaryBody(shortRead, bytes.substr(0, cut))) << cut;
    }
}

TEST_F(EmitterTest, RoundTripsInBothFormsAndVersionThreeLoads) {
    std::string lines = With("emitter_type OMNI", "emitter_type VOLUME");
    // The numbers 17 and 7 are the lengths of the searched words. The first "shape 0" in the lines
    // is the emitter's own shape, which now refers to the particle with id 2.
    lines.replace(lines.find("volume_shape CUBE"), 17, "volume_shape GRID");
    lines.replace(lines.find("shape 0"), 7, "shape 2");
    const std::string text =
        "PARTICLE p\n{\n\tid 2\n\tpoints 0\n\tdeformer_queue 0\n\tintermediate_object 0\n\tfields 0\n"
        "\tdepth_sort 0\n\tlifespan_type LIVE_FOREVER\n\tlifespan 1\n\tlifespan_random 0\n\tparticle_type POINT\n"
        "\t material 0\n}\n" +
        TransformChunk("EMITTER", "e", 1, lines);
    XModel model, back;
    ASSERT_EQ(ReadText(model, kHeader + text), 0) << log.All();
    // The hand-written text is saved once first, and that save is both input and expected output
    // of the round trip. So just the emitter's lines have to match the writer's layout, which the
    // next check verifies.
    const std::string chunks = VRQTest::ChunksOf(model);
    EXPECT_NE(chunks.find(lines), std::string::npos) << chunks;
    ASSERT_TRUE(VRQTest::RoundTripsInBothForms(model, kHeader + chunks, chunks, TempPath("emitter.vrq"), back))
        << log.All();
    auto* emitter = NodeCast<XEmitter>(back.FindNode("e"));
    EXPECT_EQ(emitter->GetEmitterType(), uint32_t(kEmitVolume));
    EXPECT_EQ(emitter->GetVolumeShape(), uint32_t(kEmitterGrid));

    // A version-3 body ends after the colour.
    XModel old;
    const std::string oldLines = "\tshape 0\n\trate 5\n\tmax_distance 1\n\tmin_distance 0\n\tdirection 1 0 0\n"
                                 "\tspread 0.5\n\tparticle_colour 1 0 0\n";
    ASSERT_EQ(VRQTest::ReadVersion3Text(old, TransformChunk("EMITTER", "e", 1, oldLines, 3)), 0) << log.All();
    auto* oldEmitter = NodeCast<XEmitter>(old.FindNode("e"));
    ASSERT_NE(oldEmitter, nullptr);
    EXPECT_EQ(oldEmitter->GetRate(), 5.0f);
    // Fields missing from an old body have their constructed values, here a full turn of 2 pi in
    // radians.
    EXPECT_EQ(oldEmitter->GetVolumeSweep(), 6.2831855f);
    EXPECT_EQ(oldEmitter->GetEmitterType(), uint32_t(kEmitOmni));
    std::string saved = VRQTest::ChunksOf(old);
    EXPECT_NE(saved.find("\tparticle_colour 1 0 0\n\temitter_type OMNI\n"), std::string::npos) << saved;
    XModel oldBack;
    ASSERT_EQ(VRQTest::BinaryRoundTrip(old, TempPath("old.vrq"), oldBack), 0) << log.All();
    EXPECT_EQ(VRQTest::ChunksOf(oldBack), saved);

    // A version-3 binary payload ends after the four colour floats.
    oldEmitter->SetSpeed(9);
    const std::string bytes = VRQTest::VersionThreeBoneBody(*oldEmitter, 48);
    XModel v3;
    // The reader learns from the model's file version that the payload ends early; without this
    // line the same bytes would be too short.
    v3.SetFileVersion(3);
    XEmitter read(&v3);
    ASSERT_TRUE(VRQTest::ReadBinaryBody(read, bytes)) << log.All();
    EXPECT_EQ(read.GetRate(), 5.0f);
    EXPECT_EQ(read.GetParticleColour(), XColour(1, 0, 0, 1));
    EXPECT_EQ(read.GetSpeed(), 1.0f);
    EXPECT_FALSE(VRQTest::ReadBinaryBody(read, bytes.substr(0, bytes.size() - 1)));
}

TEST_F(EmitterTest, WordsOutsideTheTables) {
    XModel model;
    auto* emitter = NodeCast<XEmitter>(model.CreateNode(101));
    model.SetNodeName(emitter, "spray");
    const std::string bone = VRQTest::BareBodyOf<XBone>(model, "spray");
    // Set to another type first, so that OMNI afterwards shows the reader falling back and not
    // merely leaving the old value. Words are matched by case, and an unknown one gives a warning,
    // not a failure.
    emitter->SetEmitterType(kEmitDirectional);
    ASSERT_TRUE(VRQTest::ReadBody(*emitter, bone + With("emitter_type OMNI", "emitter_type omni")));
    EXPECT_EQ(emitter->GetEmitterType(), uint32_t(kEmitOmni));
    EXPECT_TRUE(log.Has(kLogWarning, "Unknown emitter type, \"omni\" when reading chunk \"spray\"")) << log.All();
    emitter->SetVolumeShape(kEmitterDisc);
    ASSERT_TRUE(VRQTest::ReadBody(*emitter, bone + With("volume_shape CUBE", "volume_shape BOX")));
    EXPECT_EQ(emitter->GetVolumeShape(), uint32_t(kEmitterCube));
    EXPECT_TRUE(log.Has(kLogWarning, "Unknown volume type, \"BOX\" when reading chunk \"spray\"")) << log.All();

    // Codes without a word are written as the first word and read back as 0.
    emitter->SetEmitterType(7);
    emitter->SetVolumeShape(9);
    std::string body = BodyOf(*emitter);
    EXPECT_NE(body.find("\temitter_type OMNI\n"), std::string::npos);
    EXPECT_NE(body.find("\tvolume_shape CUBE\n"), std::string::npos);

    log.messages.clear();
    // A wrong keyword, unlike an unknown value word, fails the read: the lines must come in their
    // fixed order.
    EXPECT_FALSE(VRQTest::ReadBody(*emitter, bone + With("\tsize 1\n", "\tmass 1\n")));
    EXPECT_TRUE(log.Has(kLogError, "Expected size got mass [Emitter:")) << log.All();
}

TEST_F(EmitterTest, ObjectAndTransformAreSetTogether) {
    XModel model;
    auto* emitter = NodeCast<XEmitter>(model.CreateNode(101));
    XBase* mesh = model.CreateNode(28);
    XBase* bone = model.CreateNode(86);
    // Places the mesh under the bone; this instance gives the transform later, when just the
    // object is passed.
    ASSERT_NE(model.CreateInstance(bone, mesh), nullptr);
    EXPECT_TRUE(emitter->SetEmitterObjectAndTransform(mesh, bone));
    EXPECT_EQ(emitter->GetEmitterObject(), mesh);
    EXPECT_EQ(emitter->GetEmitterTransform(), bone);
    // A null object clears the pair even with a transform given, and still counts as success.
    EXPECT_TRUE(emitter->SetEmitterObjectAndTransform(nullptr, bone));
    EXPECT_EQ(emitter->GetEmitterObjectId(), 0u);
    EXPECT_EQ(emitter->GetEmitterTransformId(), 0u);
    // Without a transform the object's first instance gives it, so the object
    // can be set on its own; an object placed nowhere keeps no transform.
    EXPECT_TRUE(emitter->SetEmitterObjectAndTransform(mesh, nullptr));
    EXPECT_EQ(emitter->GetEmitterObject(), mesh);
    EXPECT_EQ(emitter->GetEmitterTransform(), bone);
    XBase* loose = model.CreateNode(28);
    EXPECT_TRUE(emitter->SetEmitterObjectAndTransform(loose, nullptr));
    EXPECT_EQ(emitter->GetEmitterObject(), loose);
    EXPECT_EQ(emitter->GetEmitterTransformId(), 0u);
    XModel other;
    // Sets a known pair first, so that the refused call with another model's node can be seen to
    // leave it alone.
    EXPECT_TRUE(emitter->SetEmitterObjectAndTransform(mesh, bone));
    EXPECT_FALSE(emitter->SetEmitterObjectAndTransform(other.CreateNode(28), bone));
    EXPECT_EQ(emitter->GetEmitterObject(), mesh);
}
