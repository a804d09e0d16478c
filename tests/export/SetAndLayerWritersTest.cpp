/*
 * Checks the chunks written for object sets, display layers and render layers, then a full export
 * and reload. A chunk test builds a scene with MEL, calls Collect() so that nodes get their ids,
 * and runs one pass of the ChunkWriter. The expected text is built from the same ids, so the order
 * matters: a node created after Collect() has none.
 */
#include <string>

#include "VRQ/DisplayLayer.h"
#include "VRQ/ObjectSet.h"
#include "VRQ/RenderLayer.h"
#include "WriterFixture.h"

namespace {

using PassWriter = bool (VRQ::ChunkWriter::*)();

// Transforms a and b with meshes aShape, bShape and cShape; set1 holds a twice (as an
// instance and as a node) and b.
const char* const kScene =
    "createNode transform -n a; createNode mesh -n aShape -p a; createNode transform -n b;"
    "createNode mesh -n bShape -p b; createNode transform -n c; createNode mesh -n cShape -p c;"
    "createNode objectSet -n set1; connectAttr a.instObjGroups[0] set1.dagSetMembers[0];"
    "connectAttr b.instObjGroups[0] set1.dagSetMembers[1]; connectAttr a.message set1.dnSetMembers[0];";

class SetAndLayerWriterTest : public WriterTest {
protected:
    std::string Pass(PassWriter pass, bool expected = true) {
        return Written([&](VRQ::ChunkWriter& w) { return (w.*pass)(); }, expected);
    }
    // The layer tests expect Line() for transforms and NameLine() for shapes, because the two
    // kinds are registered under different names.
    std::string Line(const char* node) { return "\t\t" + IdText(node) + "\n"; }
    std::string NameLine(const char* name) { return "\t\t" + std::to_string(R().IdOfName(name)) + "\n"; }
};

TEST_F(SetAndLayerWriterTest, ASetListsEveryMembershipByFullPathAndItsAnnotation) {
    mel(kScene);
    Collect("");
    // An id of 0 means not found. The bare name of a transform is no key, so the member ids below
    // must come from the full path.
    ASSERT_EQ(R().IdOfName("a"), 0);
    const std::string header = Header("OBJECT_SET", "set1", R().IdOfName("set1"));
    // The members read a, b, a: dagSetMembers come first, then dnSetMembers, and the repeated node
    // is not merged. The annotation line is written even when it is empty.
    EXPECT_EQ(Pass(&VRQ::ChunkWriter::WriteObjectSets),
              header + "\tnum_items 3\n" + Line("a") + Line("b") + Line("a") + "\tannotation \"\"\n}\n");
    // No second Collect() is needed, as the annotation is read when the pass runs.
    mel("setAttr set1.annotation -type \"string\" \"arms\";");
    EXPECT_EQ(Pass(&VRQ::ChunkWriter::WriteObjectSets),
              header + "\tnum_items 3\n" + Line("a") + Line("b") + Line("a") + "\tannotation \"arms\"\n}\n");
}

TEST_F(SetAndLayerWriterTest, SetsWithoutExportedMembersOrWithoutAnIdAreLeftOut) {
    mel(std::string(kScene) + "createNode objectSet -n empty; createNode transform -n hidden;"
                              "createNode objectSet -n ofHidden; connectAttr hidden.message ofHidden.dnSetMembers[0];");
    Collect("-selective=1");
    // late has no id, although its member aShape has one. The two asserts below confirm this, so
    // the set's own missing id is what keeps it out of the text.
    mel("createNode objectSet -n late; connectAttr aShape.instObjGroups[0] late.dagSetMembers[0];");
    ASSERT_NE(Id("aShape"), 0);
    ASSERT_EQ(R().IdOfName("late"), 0);
    const std::string text = Pass(&VRQ::ChunkWriter::WriteObjectSets);
    EXPECT_EQ(text.find("OBJECT_SET empty"), std::string::npos);
    EXPECT_EQ(text.find("OBJECT_SET ofHidden"), std::string::npos);
    EXPECT_EQ(text.find("OBJECT_SET late"), std::string::npos);
}

// Members are listed in the order of their connections: aShape, bShape, a, cShape for layer1.
// defaultLayer, defaultRenderLayer and globalRender each have a mesh connected, so a lack of
// connections is not why they are missing. cShape in layer1 and its parent c in layer2 are listed
// independently.
TEST_F(SetAndLayerWriterTest, LayersFindTheirExportedMembersAndNeverWriteTheDefaultLayers) {
    mel(std::string(kScene) + "createNode displayLayer -n layer1; connectAttr layer1.drawInfo aShape.drawOverride;"
                              "connectAttr layer1.drawInfo bShape.drawOverride; connectAttr layer1.drawInfo a.drawOverride;"
                              "connectAttr layer1.drawInfo cShape.drawOverride;"
                              "createNode transform -n d; createNode mesh -n dShape -p d;"
                              "createNode displayLayer -n defaultLayer; connectAttr defaultLayer.drawInfo dShape.drawOverride;"
                              "createNode displayLayer -n layer2; connectAttr layer2.drawInfo c.drawOverride;"
                              "createNode renderLayer -n pass1; connectAttr pass1.renderInfo cShape.renderLayerInfo[0];"
                              "createNode renderLayer -n defaultRenderLayer;"
                              "connectAttr defaultRenderLayer.renderInfo aShape.renderLayerInfo[0];"
                              "createNode renderLayer -n globalRender;"
                              "connectAttr globalRender.renderInfo bShape.renderLayerInfo[0];");
    Collect("");
    // Transforms are found by their full paths, shapes by their partial ones.
    EXPECT_EQ(Pass(&VRQ::ChunkWriter::WriteDisplayLayers),
              Header("DISPLAY_LAYER", "layer1", R().IdOfName("layer1")) + "\tnum_items 4\n" + NameLine("aShape") +
                  NameLine("bShape") + Line("a") + NameLine("cShape") + "}\n" +
                  Header("DISPLAY_LAYER", "layer2", R().IdOfName("layer2")) + "\tnum_items 1\n" + Line("c") + "}\n");
    EXPECT_EQ(Pass(&VRQ::ChunkWriter::WriteRenderLayers),
              Header("RENDER_LAYER", "pass1", R().IdOfName("pass1")) + "\tnum_items 1\n" + NameLine("cShape") + "}\n");
    EXPECT_TRUE(Warnings().empty());
}

// Without connections not even a header is written. The expected warning ends with its own
// newline.
TEST_F(SetAndLayerWriterTest, ARenderLayerWithoutConnectionsIsLeftOutWithAWarning) {
    mel("createNode renderLayer -n lonely;");
    Collect("");
    EXPECT_EQ(Pass(&VRQ::ChunkWriter::WriteRenderLayers), "");
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Unable to get any connections to lonely\n"});
}

TEST_F(SetAndLayerWriterTest, ExportedSetsAndLayersLoadWithTheirMembers) {
    // Locators and transforms, whose chunks the exporter writes, as the layers' members.
    mel(std::string(kScene) + "setAttr set1.annotation -type \"string\" \"arms\";"
                              "createNode locator -n aMark -p a; createNode locator -n bMark -p b;"
                              "createNode displayLayer -n layer1; connectAttr layer1.drawInfo aMark.drawOverride;"
                              "connectAttr layer1.drawInfo c.drawOverride;"
                              "createNode renderLayer -n pass1; connectAttr pass1.renderInfo bMark.renderLayerInfo[0];"
                              "connectAttr pass1.renderInfo b.renderLayerInfo[0];");
    ExportAndLoad("", [](VRQ::XModel& model) {
        auto* set = Find<VRQ::XObjectSet>(model, "set1");
        auto* layer = Find<VRQ::XDisplayLayer>(model, "layer1");
        auto* pass = Find<VRQ::XRenderLayer>(model, "pass1");
        // The lines below dereference all three pointers, so a missing node has to stop the check
        // here.
        ASSERT_TRUE(set && layer && pass);
        EXPECT_EQ(set->GetAnnotation(), "arms");
        VRQ::XArray<VRQ::XBase*> items;
        set->GetItems(items);
        ASSERT_EQ(items.Size(), 3u);
        // Comparing pointers shows that the ids in the file were resolved to the loaded nodes
        // themselves. Node a appears at both 0 and 2, so the double membership survives the
        // reload.
        EXPECT_EQ(items[0], model.FindNode("a"));
        EXPECT_EQ(items[2], model.FindNode("a"));
        // The array is reused, and GetItems() replaces its contents: three entries become two.
        layer->GetItems(items);
        ASSERT_EQ(items.Size(), 2u);
        EXPECT_EQ(items[0], model.FindNode("aMark"));
        EXPECT_EQ(items[1], model.FindNode("c"));
        pass->GetItems(items);
        ASSERT_EQ(items.Size(), 2u);
        EXPECT_EQ(items[0], model.FindNode("bMark"));
        EXPECT_EQ(items[1], model.FindNode("b"));
    });
    // The streamed message is evaluated only on failure, when the list has a first entry.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

} // namespace
