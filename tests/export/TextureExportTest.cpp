// A shaded scene exported whole: the side file's records and the texture chunks load in
// the format library, in the binary form and the text form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "ExportFixture.h"
#include "ExportOptions.h"
#include "ExporterCore.h"
#include "VRQ/LayeredTexture.h"
#include "VRQ/TexPlacement2D.h"
#include "VRQ/TextureData.h"
#include "VRQ/VRQ.h"

namespace {

// The library's warnings of one load.
struct WarningLog : VRQ::XLogger {
    std::vector<std::string> warnings;
    void Output(int level, const std::string& message) override {
        // Messages of other levels are dropped, so the list holds only what the test inspects.
        if (level == VRQ::kLogWarning) warnings.push_back(message);
    }
};

class TextureExportTest : public ExportTest {
protected:
    std::string Image(const std::string& name, int w, int h, uint8_t alpha) {
        // All colour bytes are 100, and the loop below then sets each fourth byte, from index 3
        // on, to the given alpha. The pixels read back can thus be compared with a plain run of
        // 100.
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 100);
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = alpha;
        const std::string path = Path(name);
        EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4), 0);
        return path;
    }
};

TEST_F(TextureExportTest, ExportsLoadWithTheSideFileRecordsAndTheirTextures) {
    // The two alphas lead to different records: 255 throughout is stored as three bytes per pixel,
    // 10 as four.
    const std::string opaque = Image("opaque.png", 8, 4, 255);
    const std::string clear = Image("clear.png", 4, 4, 10);
    // Two file textures reach the colour through the layered texture and a third feeds the bump.
    // Only detailTex has a placement, and the bump's image path names a file that is never made.
    mel("createNode transform -n body; createNode mesh -n bodyShape -p body;"
        "createNode shadingEngine -n skinSG; createNode blinn -n skinMat; createNode layeredTexture -n mix;"
        "createNode file -n colourTex; createNode file -n detailTex; createNode bump -n skinBump;"
        "createNode file -n bumpTex; createNode place2dTexture -n place;"
        "setAttr -type \"string\" colourTex.ftn \"" + opaque + "\"; setAttr -type \"string\" detailTex.ftn \"" + clear +
        "\"; setAttr -type \"string\" bumpTex.ftn \"" + Path("missing.png") + "\";"
        "connectAttr colourTex.outColor mix.cs[0].c; connectAttr detailTex.outColor mix.cs[1].c;"
        "connectAttr mix.outColor skinMat.color; connectAttr place.outUV detailTex.uvCoord;"
        "connectAttr bumpTex.outAlpha skinBump.bumpValue; connectAttr skinBump.outNormal skinMat.normalCamera;"
        "connectAttr skinMat.outColor skinSG.surfaceShader; connectAttr bodyShape.instObjGroups[0] skinSG.dagSetMembers;");
    // Both forms are written to the same path and must pass the same checks after loading.
    for (const char* ascii : {"0", "1"}) {
        SCOPED_TRACE(std::string("-ascii=") + ascii);
        UseOptions(std::string(VRQ::kDefaultOptionString) + "-ascii=" + ascii + ";");
        const std::string path = Path("scene.vrq");
        {
            // The exporter lives only for the export, so it is gone before the library opens the
            // file.
            VRQ::ExporterCore core;
            ASSERT_TRUE(core.ExportAll(path)) << ReadFile(path);
        }
        VRQ::InitSdk();
        {
            // The model's block closes before ReleaseSdk, so the model is destroyed while the
            // library is still initialised.
            VRQ::XModel model;
            WarningLog log;
            VRQ::SetLogger(&log);
            const int loaded = model.Load(path);
            // The logger is a local object, so it is taken out right after the load and before an
            // assertion can leave the function. Otherwise the library would keep a pointer to a
            // dead object.
            VRQ::SetLogger(nullptr);
            ASSERT_EQ(loaded, VRQ::kFileOk) << ReadFile(path);
            // Each TEXTURE_2D names its record by its place in the side file: all match.
            for (const std::string& w : log.warnings) EXPECT_EQ(w.find("texture record"), std::string::npos) << w;
            // Records in name order: bumpTex (unreadable), colourTex, detailTex.
            const auto& records = model.TextureRecords();
            // The size must be certain before the records are indexed below.
            ASSERT_EQ(records.Size(), 3u);
            // An unreadable image still takes its record. Leaving it out would shift the records
            // after it, and the image indices of the chunks would no longer fit.
            EXPECT_TRUE(records[0]->pixels.empty());
            EXPECT_EQ(records[0]->name, "bumpTex");
            EXPECT_EQ(records[1]->name, "colourTex");
            EXPECT_EQ(records[1]->path, opaque);
            EXPECT_EQ(records[1]->width, 8);
            EXPECT_EQ(records[1]->height, 4);
            EXPECT_EQ(records[1]->bytesPerPixel, 3);
            // The alpha byte is gone: 8 * 4 pixels of three bytes make 96 bytes, all 100.
            EXPECT_EQ(records[1]->pixels, std::vector<uint8_t>(8 * 4 * 3, 100));
            EXPECT_EQ(records[2]->bytesPerPixel, 4);
            EXPECT_EQ(records[2]->pixels.size(), 4u * 4 * 4);
            // colourTex has no placement, so its chunk is found under the texture's own name; the
            // chunk of detailTex is found under "place" further down.
            auto* colour = dynamic_cast<VRQ::XTexPlacement2D*>(model.FindNode("colourTex"));
            ASSERT_NE(colour, nullptr);
            EXPECT_EQ(colour->GetFileTextureName(), opaque);
            EXPECT_NE(dynamic_cast<VRQ::XTexPlacement2D*>(model.FindNode("place")), nullptr);
            EXPECT_NE(dynamic_cast<VRQ::XLayeredTexture*>(model.FindNode("mix")), nullptr);
            EXPECT_NE(model.FindNode("skinBump"), nullptr);
        }
        VRQ::ReleaseSdk();
    }
}

} // namespace
