// Every node kind copies every field it describes: a node whose described
// fields all hold values other than their defaults is cloned, and the clone
// writes exactly the text and the binary bytes of the original.
#include "TestSupport.h"

#include <functional>
#include <map>
#include <set>

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {

// How far the filling writer strays from the node's values: kinds whose own
// checks refuse counts or arrays that disagree with other fields are filled
// at the next lower level.
enum class Stray { kEverything, kNoIntegers, kValuesOnly };

// A writer that writes other values than the node holds (the node itself is
// left alone): what it writes, read back through the node's own description,
// gives a node whose described fields hold values off their defaults.
class StrayingFields : public XFields {
public:
    StrayingFields(XFields& inner, Stray stray) : XFields(inner.GetForm(), inner.Model()), m_inner(inner), m_stray(stray) {}
    XFileIO* Binary() override { return m_inner.Binary(); }
    XTextOut* TextOut() override { return m_inner.TextOut(); }
    bool Key(const XKey& key) override { return m_inner.Key(key); }
    bool EndLine() override { return m_inner.EndLine(); }
    bool Value(float& v) override { return Pass(v + Next()); }
    bool Value(int32_t& v) override { return Pass(Integers() ? v + 1 : v); }
    bool Value(uint32_t& v) override { return Pass(Integers() ? v + 1 : v); }
    bool Value(uint16_t& v) override { return Pass(static_cast<uint16_t>(Integers() ? v + 1 : v)); }
    bool Value(uint8_t& v) override { return Pass(static_cast<uint8_t>(Integers() ? v ^ 1 : v)); }
    bool Value(bool& v) override { return Pass(!v); }
    bool Value(std::string& v) override { return Pass(v + "w" + std::to_string(m_count++)); }
    bool Value(XQuoted v) override {
        std::string text = v.text + " q" + std::to_string(m_count++);
        return m_inner.Value(XQuoted{text});
    }
    bool Value(XVector3& v) override { return Pass(XVector3(v.x + Next(), v.y + Next(), v.z + Next())); }
    bool Value(XColour& v) override { return Pass(XColour(v.r + Next(), v.g + Next(), v.b + Next(), v.a + Next())); }
    bool Value(XQuaternion& v) override {
        XQuaternion q = v;
        q.x += Next();
        q.w += Next();
        return Pass(q);
    }
    bool Value(XMatrix& v) override {
        XMatrix m = v;
        for (auto& row : m.m)
            for (float& x : row) x += Next();
        return Pass(m);
    }
    bool Array(XArray<uint32_t>& a, XTextLayout l) override { return Grown(a, l, [&] { return m_count++ % 7 + 1u; }); }
    bool Array(XArray<int32_t>& a, XTextLayout l) override { return Grown(a, l, [&] { return int32_t(m_count++ % 7 + 1); }); }
    bool Array(XArray<float>& a, XTextLayout l) override { return Grown(a, l, [&] { return Next(); }); }
    bool Array(XArray<XVector3>& a, XTextLayout l) override {
        return Grown(a, l, [&] { return XVector3(Next(), Next(), Next()); });
    }
    bool Array(XArray<XColour>& a, XTextLayout l) override {
        return Grown(a, l, [&] { return XColour(Next(), Next(), Next(), Next()); });
    }
    bool Array(XArray<XMatrix>& a, XTextLayout l) override {
        return Grown(a, l, [&] {
            XMatrix m;
            m.m[3][0] = Next();
            return m;
        });
    }
    bool Array(XArray<std::string>& a, XTextLayout l) override {
        return Grown(a, l, [&] { return "s" + std::to_string(m_count++); });
    }

private:
    bool Integers() const { return m_stray == Stray::kEverything; }
    float Next() { return 0.25f * static_cast<float>(++m_count % 13 + 1); }
    template <class T>
    bool Pass(T value) {
        return m_inner.Value(value);
    }
    // The elements written off their values, and one element more.
    template <class T, class Make>
    bool Grown(XArray<T>& a, XTextLayout layout, Make make) {
        XArray<T> written;
        for (const T& v : a) written.PushBack(v);
        if (m_stray != Stray::kValuesOnly) written.PushBack(make());
        return m_inner.Array(written, layout);
    }
    XFields& m_inner;
    Stray m_stray;
    uint32_t m_count = 0;
};

// The bytes of the node's described fields alone (no name, id or header).
std::string FieldBytesOf(XBase& node) {
    return VRQTest::BytesWrittenBy([&node](XFileIO& io) {
        XBinaryFields fields(io, node.GetModel());
        return node.DescribeFields(fields);
    });
}

// Bodies with records in their lists, for kinds whose lists the filling
// cannot grow (it keeps their counts and changes the values it reaches).
const std::map<std::string, std::string> kStructures = {
    {"LAYERED_TEXTURE", "inputs 2\n\t\ttexture 1 1 1 1 input 12 mode over\n\t\ttexture 0 0 0 1 input 4 mode in\n"},
    {"MESH_VTX_COLOURS", "\tmesh_id 1\n\tnum_colour_sets 1\n\tcolour_set \"col1\" 2\n\t\t1 0 0 1\n\t\t0 1 0 0.5\n"
                         "\tfaces 2\n\t\t3 0 1 0 \n\t\t4 0 1 1 0 \n"},
    {"POLYGON_MESH",
     "\tpoints 3\n\t\t0 0 0\n\t\t1 0 0\n\t\t1 1 0\n\tdeformer_queue 0\n\tintermediate_object 0\n"
     "\tpoint_index_set \"points\"\n\tPOLY_COUNTS 1\n\t{\n\t\t3\n\t}\n\tnum_index_sets 1\n"
     "\tINDEX_SET \"points\"\n\t{\n\t\t0 1 2 \n\t}\n\tnum_vertex_sets 1\n\tVERTEX_SET \"normals\"\n\t{\n"
     "\t\tnum_elements 1\n\t\telement_size 3\n\t\tusage kNormal\n\t\tindex_set \"points\"\n\t\telements\n"
     "\t\t\t0 0 1 \n\t}\n"},
    {"SKIN", "\taffected 1 9\n\tenvelope_weight 1\n\tnum_influences 1\n\t\t4 \n\tnum_points 1\n\tweights\n\t\t1\t 0 1\n"},
    {"WIRE_DEFORMER", "\taffected 0 \n\tenvelope_weight 1\n\tcrossing_effect 0.5\n\tlocal_intensity 0.25\n"
                      "\trotation 1\n\tnum_wires 1\n\t\t3 7 0.5 1\n\n"},
};

// A node of the kind to fill from: its structure body when it has one.
XBase* StartOf(XModel& model, int type) {
    XBase* node = model.CreateNode(type);
    auto structure = kStructures.find(KeywordOfType(type));
    if (structure != kStructures.end()) {
        EXPECT_TRUE(VRQTest::ReadBody(*node, structure->second)) << structure->first;
    }
    return node;
}

// A node of the kind filled through its text description, or null.
XBase* FilledThroughText(XModel& model, int type, Stray stray) {
    XBase* shape = StartOf(model, type);
    XTextOut out;
    XTextWriteFields plain(out, &model);
    StrayingFields straying(plain, stray);
    bool written = shape->DescribeFields(straying);
    if (!written) return nullptr;
    XBase* node = model.CreateNode(type);
    if (VRQTest::ReadBody(*node, out.Take())) return node;
    return nullptr;
}

// A node of the kind filled through its binary description, or null.
XBase* FilledThroughBinary(XModel& model, int type, Stray stray) {
    XBase* shape = StartOf(model, type);
    std::string bytes = VRQTest::BytesWrittenBy([&](XFileIO& io) {
        XBinaryFields plain(io, &model);
        StrayingFields straying(plain, stray);
        return shape->DescribeFields(straying);
    });
    XBase* node = model.CreateNode(type);
    bool read = !bytes.empty() && VRQTest::ReadBytesWith(bytes, [&](XFileIO& io) {
        io.SetLimit(static_cast<int64_t>(bytes.size()));
        XBinaryFields fields(io, &model);
        return node->DescribeFields(fields);
    });
    if (read) return node;
    return nullptr;
}

// The lines of the original that its copy does not write (as a multiset).
std::string LinesMissed(const std::string& copy, const std::string& original) {
    std::multiset<std::string> written;
    std::istringstream a(copy), b(original);
    std::string line, missed;
    while (std::getline(a, line)) written.insert(line);
    while (std::getline(b, line)) {
        auto at = written.find(line);
        if (at == written.end()) missed += line + "\n";
        else written.erase(at);
    }
    return missed;
}

// Parts a copy re-points by design are emptied in the original: children are
// cloned (or left out), and so are the deformers of a geometry; a field's copy
// acts on no particle shape yet; an emitter keeps only a particle shape.
void EmptyRepointedParts(XModel& model, XBase& node) {
    if (XBone* bone = NodeCast<XBone>(&node)) bone->SetChildren({});
    if (XEmitter* emitter = NodeCast<XEmitter>(&node)) emitter->SetShapeId(model.CreateNode(40)->GetId());
    if (XGeometry* geometry = NodeCast<XGeometry>(&node)) geometry->SetDeformerQueue({});
    if (XField* field = NodeCast<XField>(&node))
        while (field->GetNumShapes()) field->RemoveShape(0);
}

using Filler = std::function<XBase*(XModel&, int, Stray)>;

// The node filled at the highest level the kind accepts; null when none.
XBase* Filled(XModel& model, int type, const Filler& fill) {
    for (Stray stray : {Stray::kEverything, Stray::kNoIntegers, Stray::kValuesOnly})
        if (XBase* node = fill(model, type, stray)) return node;
    return nullptr;
}

} // namespace

class CopyTest : public LibraryTest {};

TEST_F(CopyTest, EveryKindCopiesEveryDescribedField) {
    struct Form {
        const char* name;
        Filler fill;
    };
    const Form forms[] = {{"text", FilledThroughText}, {"binary", FilledThroughBinary}};
    XTypeRegistry* registry = GetTypeRegistry();
    ASSERT_EQ(registry->Count(), 109u);
    uint32_t kinds = 0;
    for (uint32_t i = 0; i < registry->Count(); ++i) {
        XTypeInfo* info = registry->At(i);
        if (info->ChunkKeyword().empty()) continue; // abstract: no node of its own
        ++kinds;
        bool filled = false;
        for (const Form& form : forms) {
            SCOPED_TRACE(info->TypeName() + " filled through " + form.name);
            XModel model;
            // References are copied as they are: no deformer, child or particle part is cloned. The
            // parent id names the first node made, of the same kind: a bone's copy joins that parent.
            model.GetCopyFlags().Clear(kCopyDeformers | kCopyChildren | kCopyParticleRefs);
            XBase* original = Filled(model, info->TypeId(), form.fill);
            if (!original) continue;
            EmptyRepointedParts(model, *original);
            const std::string text = VRQTest::BodyOf(*original);
            const std::string bytes = FieldBytesOf(*original);
            XBase* plain = model.CreateNode(info->TypeId());
            const bool describes = !VRQTest::BodyOf(*plain).empty() || !FieldBytesOf(*plain).empty();
            filled = filled || !describes || text != VRQTest::BodyOf(*plain) || bytes != FieldBytesOf(*plain);
            XBase* copy = original->Clone();
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(LinesMissed(VRQTest::BodyOf(*copy), text), "");
            EXPECT_EQ(FieldBytesOf(*copy), bytes);
        }
        EXPECT_TRUE(filled) << info->TypeName() << ": no form of its description took other values";
    }
    EXPECT_EQ(kinds, 90u);
}
