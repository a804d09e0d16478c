// Data functions of script-declared deformers, the custom shader pass and the node
// handlers the passes consult.
#include <MTypeId.h>

#include "ChunkWriter.h"
#include "ExportFixture.h"
#include "ExporterCore.h"
#include "VRQ/VRQ.h"
#include "converters/CustomNodeTypes.h"
#include "converters/NodeHandlers.h"

using VRQ::ChunkWriter;

namespace {

// Fixture for passes that depend on script declarations and on the global handler list. Nodes come
// from MEL, declarations from Script, and the output of a single pass is captured through a
// temporary file.
class CustomNodePassesTest : public CoreTest {
protected:
    template <typename Pass>
    std::string Written(Pass pass) {
        // All captures share this path, so a second call replaces the first text. Keep the
        // returned string if two results have to be compared.
        const std::string path = Path("pass.txt");
        {
            // The inner block destroys the writer before the file is read; reading while it is
            // still open could miss buffered output.
            ChunkWriter writer(path);
            EXPECT_TRUE(pass(writer));
        }
        return ReadFile(path);
    }
    std::string Deformers() {
        return Written([&](ChunkWriter& w) { return core->WriteDeformers(w); });
    }
    // A new scene (keeping MEL procedures unless asked) and no declarations.
    void Restart(bool forgetMel) {
        // Declarations have to go together with the scene. When two match one type the first wins,
        // so a leftover geometryFilter declaration would keep its old data function and hide the
        // one from the next pass of a loop. Clearing the registry drops the ids of the old nodes.
        vrqhost::resetScene(forgetMel);
        VRQ::ReleaseCustomNodeTypes();
        VRQ::InitLua();
        core->Registry().Clear();
    }
    // A deformer feeding one mesh, declared with the given data function.
    void DeformerScene(const std::string& dataFunction, const std::string& name = "custom1") {
        mel("createNode mesh -n bodyShape; createNode geometryFilter -n " + name + "; connectAttr " + name +
            ".outputGeometry[0] bodyShape.inGeometry;"
            "global proc string squishBody(string $type, string $node) {"
            " return \"\\tpower 3\\n\\ttype \" + $type + \"\\n\\tnode \" + $node + \"\\n\"; }");
        // Quoting the function text keeps spaces, semicolons and backquotes inside one script
        // string, so that odd names reach the exporter unchanged.
        Script("NewNode{_type='geometryFilter', _header='SQUISH', _base='deformer', _data_func=" +
               VRQ::MelStringLiteral(dataFunction) + "}");
        // Registering the mesh is enough, since the deformer is picked up through the mesh's
        // history. That is why tests can expect an id for it without registering it.
        core->Registry().RegisterObject(Node("bodyShape"));
    }
};

TEST_F(CustomNodePassesTest, TheDataFunctionsResultIsTheChunkBody) {
    DeformerScene("squishBody");
    const std::string body = std::to_string(core->Registry().IdOfNode(Node("bodyShape")));
    // The id list ends with a space and a line break, then the text returned by squishBody follows
    // unchanged. Called with "geometryFilter" and "custom1", it yields the power, type and node
    // lines.
    EXPECT_EQ(Deformers(), "SQUISH custom1\n{\n\tid 2\n\taffects 1\n" + body +
                               " \n\tpower 3\n\ttype geometryFilter\n\tnode custom1\n}\n");
    // The exported chunk loads, with its body, and the file converts to binary.
    UseOptions(std::string(VRQ::kDefaultOptionString) + "-ascii=0;");
    const std::string path = Path("deformer.vrq");
    ASSERT_TRUE(core->ExportFile(path));
    VRQ::InitSdk();
    {
        // The model lives in its own block so that it is destroyed before ReleaseSdk runs.
        VRQ::XModel model;
        EXPECT_EQ(model.Load(path), VRQ::kFileOk);
    }
    VRQ::ReleaseSdk();
}

TEST_F(CustomNodePassesTest, NamesAndTypesGoIntoTheCommandAsText) {
    // The colon of the namespace must reach the procedure as part of a string argument, which the
    // node line it returns makes visible.
    DeformerScene("squishBody", "rig:custom1");
    const std::string text = Deformers();
    EXPECT_NE(text.find("\tnode rig:custom1\n"), std::string::npos) << text;
}

TEST_F(CustomNodePassesTest, ADataFunctionThatIsNoProcedureNameRunsNothing) {
    // None of these is a plain procedure name: a second statement, a space, a leading digit and
    // backquotes. The missing "power" line shows that squishBody did not run, and the null node
    // shows that the createNode part did not run either.
    for (const char* function : {"squishBody; createNode network -n injected", "squish body", "1squish", "`ls`"}) {
        Restart(true);
        DeformerScene(function);
        const std::string text = Deformers();
        EXPECT_EQ(text.find("power"), std::string::npos) << function;
        EXPECT_TRUE(Node("injected").isNull()) << function;
    }
}

TEST_F(CustomNodePassesTest, FailingOrEmptyDataFunctionsWriteNothing) {
    mel("global proc string emptyBody(string $type, string $node) { return \"\"; }"
        "global proc string lineBody(string $type, string $node) { return \"raw\"; }");
    for (const char* function : {"noSuchProcedure", "emptyBody", ""}) {
        // Passing false keeps the MEL procedures, because emptyBody and lineBody are defined once
        // before the loop.
        Restart(false);
        DeformerScene(function);
        const std::string text = Deformers();
        // The last four characters are the space and line break that end the id list, then the
        // closing brace and its line break. Any text from the data function would stand between
        // them.
        EXPECT_EQ(text.substr(text.size() - 4), " \n}\n") << function << text;
    }
    // A result without a final line break runs into the next line of the chunk.
    Restart(false);
    DeformerScene("lineBody");
    const std::string text = Deformers();
    EXPECT_EQ(text.substr(text.size() - 7), " \nraw}\n") << text;
}

TEST_F(CustomNodePassesTest, CustomShadersAreWrittenOnlyUnderTheShaderOption) {
    mel("createNode network -n glow1; addAttr -ln level -at float glow1; setAttr glow1.level 2;"
        "createNode network -n other;");
    Script("NewNode{_type='network', _header='GLOW', _base='shader', level='float'}");
    // Registration order decides the ids, so glow1 gets 1 and other gets 2 in the expected text.
    core->Registry().RegisterDependencyNode(Node("glow1"));
    core->Registry().RegisterDependencyNode(Node("other"));  // lacks the attribute: it is shown and left out
    EXPECT_EQ(Written([&](ChunkWriter& w) { return w.WriteCustomShaders(); }),
              "GLOW glow1\n{\n\tid 1\n\tEXTRA_ATTRIBUTES\n\t{\n\t\tlevel float 2\n\t}\n}\n"
              "GLOW other\n{\n\tid 2\n\tEXTRA_ATTRIBUTES\n\t{\n\t}\n}\n");
    const std::string on = Path("on.vrq");
    // The same scene is exported twice, and the second run differs by -shaders=0 alone, so the
    // missing chunk can be put down to that option.
    ASSERT_TRUE(core->ExportFile(on));
    EXPECT_NE(ReadFile(on).find("GLOW glow1\n"), std::string::npos);
    UseOptions(std::string(VRQ::kDefaultOptionString) + "-shaders=0;");
    const std::string off = Path("off.vrq");
    ASSERT_TRUE(core->ExportFile(off));
    EXPECT_EQ(ReadFile(off).find("GLOW glow1\n"), std::string::npos);
}

TEST_F(CustomNodePassesTest, OnlyShaderDeclarationsGetACustomShaderChunk) {
    mel("createNode network -n n1;");
    // The base is what counts here: the node is registered and its type declared with a header,
    // but 'material' is not 'shader', so the pass leaves it out.
    Script("NewNode{_type='network', _header='NOTE', _base='material'}");
    core->Registry().RegisterDependencyNode(Node("n1"));
    EXPECT_EQ(Written([&](ChunkWriter& w) { return w.WriteCustomShaders(); }), "");
}

// A handler for one plug-in type that writes a marker line.
class MarkerHandler : public VRQ::NodeHandler {
public:
    MarkerHandler(unsigned id, int kind) : id(id), kind(kind) {}
    MTypeId TypeId() const override { return MTypeId(id); }
    // The node is ignored and a fixed line written, so the output shows whether the handler was
    // asked.
    bool Export(ChunkWriter& writer, const MObject&) override {
        writer << "HANDLED\n";
        return result;
    }
    int Kind() const override { return kind; }
    // The fields are public so that a test can alter the handler while it is in the list, as
    // happens with the kind below.
    unsigned id;
    int kind;
    bool result = true;
};

TEST_F(CustomNodePassesTest, WithNoHandlerEveryHandlerTestIsFalse) {
    mel("createNode network -n n1; createNode mesh -n m1;");
    // The list is global to the process, so a handler left behind by another test would change the
    // results below.
    ASSERT_TRUE(VRQ::NodeHandlers.empty());
    for (const char* name : {"n1", "m1"}) {
        for (int kind = 0; kind < 4; ++kind) EXPECT_FALSE(VRQ::IsHandlerKind(Node(name), kind)) << name << kind;
        // ExportByHandler returns false when no handler takes the node; the negation turns that
        // into the true that Written expects from a pass.
        EXPECT_EQ(Written([&](ChunkWriter& w) { return !VRQ::ExportByHandler(w, Node(name)); }), "") << name;
    }
    EXPECT_EQ(VRQ::FindNodeHandler(MTypeId(MFn::kDependencyNode)), nullptr);
    EXPECT_FALSE(VRQ::IsHandlerKind(MObject(), 0));
}

TEST_F(CustomNodePassesTest, TheCustomNodePassAsksHandlersBeforeDeclarations) {
    // Node types stay registered for the process.
    static const bool registered =
        static_cast<bool>(vrqhost::registerNodeType("markedNode", MTypeId(0x7101), MFn::kDependencyNode));
    ASSERT_TRUE(registered);
    mel("createNode markedNode -n m1; createNode network -n n1;");
    Script("NewNode{_type='markedNode', _header='MARKED'} NewNode{_type='network', _header='NOTE'}");
    MarkerHandler handler(0x7101, VRQ::NodeHandler::kDependencyNode);
    // The list holds a pointer to a local object, so it has to be cleared before the test returns.
    // Use EXPECT rather than ASSERT in between, since a failed ASSERT would leave early and keep a
    // dangling pointer.
    VRQ::NodeHandlers.push_back(&handler);
    const auto pass = [&](ChunkWriter& w) { return core->WriteCustomNodes(w); };
    // The marker stands in place of the whole MARKED chunk, while n1 has no handler and falls back
    // to its declaration. Its id is 0 because nothing was registered.
    EXPECT_EQ(Written(pass), "HANDLED\nNOTE n1\n{\n\tid 0\n}\n");
    EXPECT_TRUE(VRQ::IsHandlerKind(Node("m1"), VRQ::NodeHandler::kDependencyNode));
    EXPECT_FALSE(VRQ::IsHandlerKind(Node("m1"), VRQ::NodeHandler::kDeformer));
    // With another kind the handler no longer belongs to this pass, so m1 is written from its
    // declaration like n1.
    handler.kind = VRQ::NodeHandler::kShape;
    EXPECT_EQ(Written(pass), "MARKED m1\n{\n\tid 0\n}\nNOTE n1\n{\n\tid 0\n}\n");
    VRQ::NodeHandlers.clear();
}

} // namespace
