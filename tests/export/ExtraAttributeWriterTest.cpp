// EXTRA_ATTRIBUTES and CONNECTIONS blocks: what the writer writes for each type and
// what the format library reads back from it.
#include <sstream>

#include <MFnDependencyNode.h>

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "VRQ/ExtraAttributes.h"
#include "VRQ/VRQ.h"
#include "converters/ExtraAttributeWriter.h"

namespace {

// One attribute of each of the 26 types: its name, how the host makes it, its type.
struct AttributeRow {
    const char* name;
    const char* add;  // addAttr flags, or "compound float" / "compound long" for four children
    const char* type;
};

// AddAttributes looks only at the start of the flags, so -m has to stand first. The host's type
// and the format's can differ: f3 is made of doubles, a colour is a float3 flagged -uac, and vs is
// one string array value rather than a multi.
const AttributeRow kAttributes[] = {
    {"b", "-at bool", "bool"},
    {"i", "-at long", "int"},
    {"i2", "-at long2", "int2"},
    {"i3", "-at long3", "int3"},
    {"i4", "compound long", "int4"},
    {"f", "-at float", "float"},
    {"f2", "-at float2", "float2"},
    {"f3", "-at double3", "float3"},
    {"f4", "compound float", "float4"},
    {"s", "-dt \"string\"", "string"},
    {"c", "-at float3 -uac", "colour"},
    {"m", "-dt \"matrix\"", "matrix"},
    {"ping", "-at message", "message"},
    {"vb", "-m -at bool", "vector<bool>"},
    {"vi", "-m -at long", "vector<int>"},
    {"vi2", "-m -at long2", "vector<int2>"},
    {"vi3", "-m -at long3", "vector<int3>"},
    {"vi4", "-m compound long", "vector<int4>"},
    {"vf", "-m -at float", "vector<float>"},
    {"vf2", "-m -at float2", "vector<float2>"},
    {"vf3", "-m -at float3", "vector<float3>"},
    {"vf4", "-m compound float", "vector<float4>"},
    {"vs", "-dt \"stringArray\"", "vector<string>"},
    {"vc", "-m -at float3 -uac", "vector<colour>"},
    {"vm", "-m -dt \"matrix\"", "vector<matrix>"},
    {"vmsg", "-m -at message", "vector<message>"},
};

// Builds the addAttr commands for all rows on one node without running them. The row vi4, "-m
// compound long", loses its first 3 characters and counts as a multi, then loses 9 more, which
// leaves "long"; the result is a multi compound vi4 followed by its long children vi4A to vi4D.
std::string AddAttributes(const std::string& node) {
    std::string mel;
    for (const AttributeRow& row : kAttributes) {
        std::string add = row.add;
        const bool multi = add.rfind("-m ", 0) == 0;
        if (multi) add = add.substr(3);
        if (add.rfind("compound ", 0) == 0) {
            const std::string child = add.substr(9);
            mel += std::string("addAttr -ln ") + row.name + (multi ? " -m" : "") + " -at compound -nc 4 " + node + ";";
            for (const char* suffix : {"A", "B", "C", "D"})
                mel += std::string("addAttr -ln ") + row.name + suffix + " -at " + child + " -p " + row.name + " " + node + ";";
        } else {
            mel += std::string("addAttr -ln ") + row.name + (multi ? " -m " : " ") + add + " " + node + ";";
        }
    }
    return mel;
}

// What is left unset reads as 0: i4 has only A and D and comes out as 6 0 0 9. The 123456789 in
// vf[1] does not reach the file, as BuildScene connects src.vf[0] to that element and a 0 is
// written.
const char* const kValues =
    "setAttr n.b 1; setAttr n.i -7; setAttr n.i2 1 2; setAttr n.i3 3 4 5; setAttr n.i4A 6; setAttr n.i4D 9;"
    "setAttr n.f2 0.5 1.5; setAttr n.f3 1 2 3.25; setAttr n.f4A 0.125; setAttr n.f4D 1e-07;"
    "setAttr -type \"string\" n.s \"tab\\there \\\"quoted\\\" back\\\\slash\"; setAttr n.c 0.1 0.2 0.3;"
    "setAttr -type \"matrix\" n.m 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16;"
    "setAttr n.vb[0] 1; setAttr n.vb[1] 0; setAttr n.vi[0] 11; setAttr n.vi2[0] 1 2; setAttr n.vi3[0] 1 2 3;"
    "setAttr n.vi4[0].vi4B 5; setAttr n.vf[0] 0.5; setAttr n.vf[1] 123456789; setAttr n.vf2[0] 1 2;"
    "setAttr n.vf3[0] 4 5 6; setAttr n.vf3[1] 7 8 9; setAttr n.vf4[0].vf4C 2;"
    "setAttr -type \"stringArray\" n.vs 2 \"one\" \"two words\"; setAttr n.vc[0] 1 0.5 0;"
    "setAttr -type \"matrix\" n.vm[0] 1 0 0 0 0 1 0 0 0 0 1 0 10 20 30 1;";

class ExtraAttributeWriterTest : public CoreTest {
protected:
    // Three network nodes with every type: n holds the values, src feeds it, dst takes
    // from it; all three are exported as custom nodes that declare every attribute.
    void BuildScene() {
        mel("createNode network -n src; createNode network -n n; createNode network -n dst;");
        for (const char* node : {"src", "n", "dst"}) mel(AddAttributes(node));
        mel(kValues);
        // These give n both inputs and outputs, on single plugs and on list elements. Element 0 of
        // n.vmsg is a source and element 1 a destination, which is why the list is written with 2
        // elements.
        mel("connectAttr src.f n.f; connectAttr n.i dst.i; connectAttr n.i dst.f; connectAttr n.ping dst.ping;"
            "connectAttr src.msg n.vmsg[1]; connectAttr n.vmsg[0] dst.vmsg[3]; connectAttr n.vc[0] dst.c;"
            "connectAttr n.s dst.s; connectAttr src.vf[0] n.vf[1];");
        // The Lua table names a format type for each attribute, as in b='bool', and gives the
        // network nodes' chunks the header ALL_TYPES.
        std::string table = "NewNode{_type='network', _header='ALL_TYPES'";
        for (const AttributeRow& row : kAttributes) table += std::string(", ") + row.name + "='" + row.type + "'";
        Script(table + "}");
        core->Registry().CollectScene();
    }

    std::string Export(const std::string& name) {
        const std::string path = Path(name);
        // An EXPECT, since a fatal ASSERT returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(core->ExportFile(path));
        return ReadFile(path);
    }

    // Cuts one chunk out of the file, from its header line to the first brace that stands alone at
    // the start of a line. Braces of inner blocks are indented by tabs and do not match. The 3
    // keeps that ending in the result; a missing header gives an empty string.
    static std::string ChunkOf(const std::string& text, const std::string& start) {
        const size_t at = text.find(start);
        if (at == std::string::npos) return {};
        return text.substr(at, text.find("\n}\n", at) + 3 - at);
    }
};

TEST_F(ExtraAttributeWriterTest, EveryTypeLoadsInTheLibraryWithItsValueAndConnections) {
    BuildScene();
    const std::string text = Export("all.vrq");
    // The line break after the name ends the match there, so a node whose name merely begins with
    // n is not taken.
    const std::string chunk = ChunkOf(text, "ALL_TYPES n\n");
    const int src = core->Registry().IdOfName("src");
    const int dst = core->Registry().IdOfName("dst");
    // Attributes follow the interpreter's traversal of the table; each is one line or block.
    for (const char* line :
         {"\t\tb bool 1\n", "\t\ti int -7\n", "\t\ti2 int2 1 2\n", "\t\ti3 int3 3 4 5\n", "\t\ti4 int4 6 0 0 9\n",
          "\t\tf3 float3 1 2 3.25\n", "\t\tf4 float4 0.125 0 0 1e-07\n",
          "\t\ts string \"tab\\there \\\"quoted\\\" back\\\\slash\"\n",
          "\t\tm matrix 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n", "\t\tping message \n",
          "\t\tvb vector<bool> 2\n\t\t{\n\t\t\t1\n\t\t\t0\n\t\t}\n",
          "\t\tvf vector<float> 2\n\t\t{\n\t\t\t0.5\n\t\t\t0\n\t\t}\n",
          "\t\tvi4 vector<int4> 1\n\t\t{\n\t\t\t0 5 0 0\n\t\t}\n",
          "\t\tvs vector<string> 2\n\t\t{\n\t\t\t\"one\"\n\t\t\t\"two words\"\n\t\t}\n",
          "\t\tvm vector<matrix> 1\n\t\t{\n\t\t\t1 0 0 0 0 1 0 0 0 0 1 0 10 20 30 1\n\t\t}\n",
          "\t\tvmsg vector<message> 2\n"})
        EXPECT_NE(chunk.find(line), std::string::npos) << line << chunk;
    // The fed float, with its source; the int feeding two plugs of dst.
    EXPECT_NE(chunk.find("\t\tATTR f 0\n\t\t{\n\t\t\tinput " + std::to_string(src) + " f\n\t\t\toutput 0\n\t\t}\n"),
              std::string::npos)
        << chunk;
    // Input 0 with no plug name stands for no source. After output comes the number of fed plugs,
    // then one line for each with the node's id and the plug's name.
    EXPECT_NE(chunk.find("\t\tATTR i 0\n\t\t{\n\t\t\tinput 0 \n\t\t\toutput 2\n\t\t\t\t" + std::to_string(dst) +
                         " i\n\t\t\t\t" + std::to_string(dst) + " f\n\t\t}\n"),
              std::string::npos)
        << chunk;
    // Strings never record connections.
    EXPECT_EQ(chunk.find("ATTR s "), std::string::npos) << chunk;

    // The model lives between InitSdk and ReleaseSdk; its own braces destroy it before the library
    // is released.
    VRQ::InitSdk();
    {
        VRQ::XModel model;
        ASSERT_EQ(model.Load(Path("all.vrq")), VRQ::kFileOk);
        VRQ::XBase* n = model.FindNode("n");
        ASSERT_NE(n, nullptr);
        ASSERT_NE(n->GetExtraAttributes(), nullptr);
        for (const AttributeRow& row : kAttributes) {
            const VRQ::XExtraAttribute* a = n->FindExtraAttribute(row.name);
            ASSERT_NE(a, nullptr) << row.name;
            EXPECT_EQ(a->GetType(), VRQ::ExtraAttributeTypeOfWord(row.type)) << row.name;
        }
        EXPECT_EQ(*n->FindExtraAttribute("i")->Value<VRQ::kAttrInt>(), -7);
        EXPECT_FLOAT_EQ(n->FindExtraAttribute("f3")->Value<VRQ::kAttrFloat3>()->z, 3.25f);
        EXPECT_EQ(*n->FindExtraAttribute("s")->Value<VRQ::kAttrString>(), "tab\there \"quoted\" back\\slash");
        // The 16 numbers fill the matrix row by row: m[3][0] is number 3 * 4 + 0 + 1, which is 13
        // in the values 1 to 16. In vm the fourth row is 10 20 30 1, so m[3][2] is 30.
        EXPECT_FLOAT_EQ(n->FindExtraAttribute("m")->Value<VRQ::kAttrMatrix>()->m[3][0], 13.0f);
        EXPECT_EQ(n->FindExtraAttribute("vs")->Value<VRQ::kAttrVectorString>()->Size(), 2u);
        EXPECT_EQ((*n->FindExtraAttribute("vs")->Value<VRQ::kAttrVectorString>())[1], "two words");
        EXPECT_FLOAT_EQ((*n->FindExtraAttribute("vm")->Value<VRQ::kAttrVectorMatrix>())[0].m[3][2], 30.0f);
        // Messages carry no value, so a list of them is checked by its number of elements.
        EXPECT_EQ(n->FindExtraAttribute("vmsg")->Value<VRQ::kAttrVectorMessage>()->count, 2u);

        const VRQ::XExtraAttribute* f = n->FindExtraAttribute("f");
        // The first index is the element, 0 for a single attribute; outputs take a second one for
        // the fed plug. So GetOutputName(0, 1) on i names the second of dst.i and dst.f.
        ASSERT_TRUE(f->HasInput(0));
        EXPECT_EQ(f->GetInputNode(&model, 0), model.FindNode("src"));
        EXPECT_EQ(f->GetInputName(0), "f");
        const VRQ::XExtraAttribute* i = n->FindExtraAttribute("i");
        EXPECT_FALSE(i->HasInput(0));
        ASSERT_EQ(i->GetNumOutputs(0), 2u);
        EXPECT_EQ(i->GetOutputNode(&model, 0, 1), model.FindNode("dst"));
        EXPECT_EQ(i->GetOutputName(0, 1), "f");
        const VRQ::XExtraAttribute* vmsg = n->FindExtraAttribute("vmsg");
        EXPECT_EQ(vmsg->GetInputNode(&model, 1), model.FindNode("src"));
        // Plug names keep their element index: vmsg[0] of n feeds element 3 of dst, and vf[1] is
        // fed by element 0 of src.
        EXPECT_EQ(vmsg->GetOutputName(0, 0), "vmsg[3]");
        EXPECT_EQ(n->FindExtraAttribute("vf")->GetInputName(1), "vf[0]");

        EXPECT_EQ(*n->FindExtraAttribute("b")->Value<VRQ::kAttrBool>(), 1);
        EXPECT_FLOAT_EQ(n->FindExtraAttribute("f4")->Value<VRQ::kAttrFloat4>()->v[3], 1e-07f);
        EXPECT_EQ((*n->FindExtraAttribute("vb")->Value<VRQ::kAttrVectorBool>())[1], 0);
        EXPECT_FLOAT_EQ((*n->FindExtraAttribute("vf3")->Value<VRQ::kAttrVectorFloat3>())[1].y, 8.0f);
        EXPECT_FLOAT_EQ((*n->FindExtraAttribute("vc")->Value<VRQ::kAttrVectorColour>())[0].g, 0.5f);
        EXPECT_EQ((*n->FindExtraAttribute("vi4")->Value<VRQ::kAttrVectorInt4>())[0].v[1], 5);
        EXPECT_EQ(n->FindExtraAttribute("vc")->GetOutputNode(&model, 0, 0), model.FindNode("dst"));
        EXPECT_EQ(n->FindExtraAttribute("ping")->GetOutputName(0, 0), "ping");
    }
    VRQ::ReleaseSdk();
}

TEST_F(ExtraAttributeWriterTest, DynamicAttributesComeFirstAndOnlyUnderTheOption) {
    mel("createNode transform -n t; createNode locator -n tShape -p t; addAttr -ln weight -at double tShape;"
        "setAttr tShape.weight 2.5; addAttr -ln label -dt \"string\" tShape; setAttr -type \"string\" tShape.label \"x\";");
    core->Registry().CollectScene();
    // With neither a descriptor nor the option, weight and label stay out of the file.
    EXPECT_EQ(ChunkOf(Export("off.vrq"), "LOCATOR tShape\n"), "LOCATOR tShape\n{\n\tid 2\n}\n");
    UseOptions(std::string(VRQ::kDefaultOptionString) + "-dynamic_attrs=1;");
    const std::string expected = "LOCATOR tShape\n{\n\tid 2\n\tEXTRA_ATTRIBUTES\n\t{\n\t\tweight float 2.5\n"
                                 "\t\tlabel string \"x\"\n\t}\n}\n";
    EXPECT_EQ(ChunkOf(Export("on.vrq"), "LOCATOR tShape\n"), expected);
    // With a descriptor the dynamic attributes come first, a declared one again after them.
    Script("ExtendedNode{_type='locator', weight='float'}");
    EXPECT_EQ(ChunkOf(Export("both.vrq"), "LOCATOR tShape\n"),
              "LOCATOR tShape\n{\n\tid 2\n\tEXTRA_ATTRIBUTES\n\t{\n\t\tweight float 2.5\n\t\tlabel string \"x\"\n"
              "\t\tweight float 2.5\n\t}\n}\n");
    // A descriptor without attributes writes no block at all.
    VRQ::ReleaseCustomNodeTypes();
    // The descriptor from the last script has just been dropped; InitLua readies the interpreter
    // for the next one.
    VRQ::InitLua();
    Script("ExtendedNode{_type='locator'}");
    // UseOptions has not been called again, so -dynamic_attrs=1 was the last setting: the empty
    // descriptor keeps out even the dynamic attributes weight and label.
    EXPECT_EQ(ChunkOf(Export("none.vrq"), "LOCATOR tShape\n"), "LOCATOR tShape\n{\n\tid 2\n}\n");
}

TEST_F(ExtraAttributeWriterTest, DynamicAttributesOfEveryKindLoadUnderTheOption) {
    BuildScene();
    // BuildScene's descriptor goes, so the 26 attributes of tShape can reach the file only through
    // the option.
    VRQ::ReleaseCustomNodeTypes();
    VRQ::InitLua();
    mel("createNode transform -n t; createNode locator -n tShape -p t;" + AddAttributes("tShape"));
    // Host types with no namesake in the format: angle and distance become float, enum and short
    // become int.
    mel("addAttr -ln angle -at doubleAngle tShape; addAttr -ln span -at doubleLinear tShape;"
        "addAttr -ln mode -at enum -en \"a:b\" tShape; addAttr -ln small -at short tShape;"
        "addAttr -ln samples -dt doubleArray tShape; addAttr -ln counts -dt Int32Array tShape;"
        "addAttr -ln pair -at compound -nc 2 tShape; addAttr -ln pairA -at float -p pair tShape;"
        "addAttr -ln pairB -at float -p pair tShape;");
    UseOptions(std::string(VRQ::kDefaultOptionString) + "-dynamic_attrs=1;");
    // Collected again, because tShape was made after BuildScene had collected the scene.
    core->Registry().CollectScene();
    const std::string chunk = ChunkOf(Export("dynamic.vrq"), "LOCATOR tShape\n");
    // The blank after the type ends the word, so that a float2 line cannot pass for a float one; a
    // message line has that blank too.
    for (const AttributeRow& row : kAttributes)
        EXPECT_NE(chunk.find(std::string("\t\t") + row.name + " " + row.type + " "), std::string::npos) << row.name << chunk;
    for (const char* line : {"\t\tangle float 0\n", "\t\tspan float 0\n", "\t\tmode int 0\n", "\t\tsmall int 0\n"})
        EXPECT_NE(chunk.find(line), std::string::npos) << line << chunk;
    // A compound of two numbers has no type in the format. Number arrays classify as
    // vector types but hold no elements to read, so they are left out whole, shown.
    for (const char* absent : {"pair", "samples", "counts"}) EXPECT_EQ(chunk.find(absent), std::string::npos) << absent;
    // One error each for samples and counts; pair adds none. The search for pair also rules out
    // its children pairA and pairB.
    EXPECT_EQ(Errors().size(), 2u);
    VRQ::InitSdk();
    {
        VRQ::XModel model;
        EXPECT_EQ(model.Load(Path("dynamic.vrq")), VRQ::kFileOk);
        VRQ::XBase* shape = model.FindNode("tShape");
        ASSERT_NE(shape, nullptr);
        EXPECT_NE(shape->FindExtraAttribute("vmsg"), nullptr);
        EXPECT_NE(shape->FindExtraAttribute("angle"), nullptr);
    }
    VRQ::ReleaseSdk();
}

TEST_F(ExtraAttributeWriterTest, AFailingAttributeIsLeftOutAndTheBlockStaysReadable) {
    // f and loose exist, but not as the script declares them: f is a single float declared as
    // float3, loose a list of floats declared as a list of matrices. names is not declared at all
    // and so stays out.
    mel("createNode network -n n; addAttr -ln f -at float n; setAttr n.f 4; addAttr -ln names -m -dt \"matrix\" n;"
        "addAttr -ln loose -at float -m n; setAttr n.loose[0] 1; addAttr -ln solid -dt \"matrix\" n;");
    // A connection on an attribute that fails: the expected chunk has no ATTR f, so a failed
    // attribute must leave no connection record either.
    mel("createNode network -n other; addAttr -ln f -at float other; connectAttr n.f other.f;");
    // Missing, childless, a matrix list element without matrix data, a string list of
    // the wrong data type, then one that works.
    Script("NewNode{_type='network', _header='N', missing='int', f='float3', loose='vector<matrix>', "
           "solid='vector<string>', f2='float'} ");
    // f2 matches its declaration, so its value and its connection have to be written in spite of
    // the failures around it.
    mel("addAttr -ln f2 -at float n; addAttr -ln f2 -at float other; setAttr n.f2 8; connectAttr n.f2 other.f2;");
    core->Registry().CollectScene();
    // Cleared here so that the count of 7 below covers the export alone.
    vrqhost::clearMessages();
    const std::string chunk = ChunkOf(Export("failing.vrq"), "N n\n");
    const int other = core->Registry().IdOfName("other");
    EXPECT_EQ(chunk, "N n\n{\n\tid " + std::to_string(core->Registry().IdOfName("n")) +
                         "\n\tEXTRA_ATTRIBUTES\n\t{\n\t\tf2 float 8\n\t}\n\tCONNECTIONS\n\t{\n\t\tATTR f2 0\n\t\t{\n"
                         "\t\t\tinput 0 \n\t\t\toutput 1\n\t\t\t\t" + std::to_string(other) + " f2\n\t\t}\n\t}\n}\n");
    // Three failures were shown for n and four for other, which has only f and f2; the
    // string list of another data type is left out silently.
    EXPECT_EQ(Errors().size(), 7u);
    VRQ::InitSdk();
    {
        VRQ::XModel model;
        EXPECT_EQ(model.Load(Path("failing.vrq")), VRQ::kFileOk);
        ASSERT_NE(model.FindNode("n"), nullptr);
        EXPECT_NE(model.FindNode("n")->FindExtraAttribute("f2"), nullptr);
    }
    VRQ::ReleaseSdk();
}

TEST_F(ExtraAttributeWriterTest, OnlyExportedNodesAppearInConnections) {
    mel("createNode network -n n; createNode network -n hidden; createNode network -n shown;"
        "addAttr -ln f -at float n; addAttr -ln f -at float hidden; addAttr -ln f -at float shown;"
        "addAttr -ln g -at float n; connectAttr hidden.f n.f; connectAttr n.g hidden.f;");
    Script("NewNode{_type='network', _header='N', f='float', g='float'}");
    // Only n gets an id, which is what makes a node count as exported here. CollectScene is left
    // out, as it would take in hidden too.
    core->Registry().AssignId("n");
    VRQ::ConnectionRecords records;
    std::ostringstream out;
    // Both directions are tried: f is fed by hidden, and g feeds it.
    for (const char* name : {"f", "g"})
        EXPECT_TRUE(VRQ::WriteExtraAttribute({name, VRQ::kTypeFloat}, Node("n"), out, records));
    // With the other end left out, neither plug has an input or output to record, while both
    // values are still written.
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(out.str(), "\t\tf float 0\n\t\tg float 0\n");
}

TEST_F(ExtraAttributeWriterTest, HostAttributesClassifyIntoTheFormatsTypes) {
    mel("createNode network -n n;" + AddAttributes("n"));
    // The last row, message, is an attribute the host gives each node itself; the others come from
    // AddAttributes. Compounds of four numbers classify as int4 or float4, and vs gives a list
    // type although it is no multi.
    const struct {
        const char* attribute;
        VRQ::AttrType type;
    } cases[] = {{"b", VRQ::kTypeBool},          {"i2", VRQ::kTypeInt2},       {"i4", VRQ::kTypeInt4},
                 {"f3", VRQ::kTypeFloat3},       {"f4", VRQ::kTypeFloat4},     {"c", VRQ::kTypeColour},
                 {"m", VRQ::kTypeMatrix},        {"s", VRQ::kTypeString},      {"ping", VRQ::kTypeMessage},
                 {"vi4", VRQ::VectorOf(VRQ::kTypeInt4)}, {"vc", VRQ::VectorOf(VRQ::kTypeColour)},
                 {"vs", VRQ::VectorOf(VRQ::kTypeString)}, {"vm", VRQ::VectorOf(VRQ::kTypeMatrix)},
                 {"vmsg", VRQ::kTypeVectorMessage}, {"message", VRQ::kTypeMessage}};
    MFnDependencyNode fn(Node("n"));
    for (const auto& c : cases) EXPECT_EQ(VRQ::ClassifyAttribute(Node("n"), fn.attribute(c.attribute)), c.type) << c.attribute;
}

} // namespace
