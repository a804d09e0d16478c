// TEXTURE_2D chunks: image indices that follow the side file's records, the placement's
// values or the fixed ones, and the version and filtering blocks.
#include <gtest/gtest.h>

#include "ChunkWriter.h"
#include "ExportFixture.h"
#include "ExporterCore.h"
#include "NodeRegistry.h"
#include "TransformFixture.h"

namespace {

class Texture2DWriterTest : public CoreTest {
protected:
    // Layered textures are registered in the same category as file textures, which lets a test mix
    // both kinds in one pass.
    int Texture(const std::string& name, const std::string& type = "file") {
        mel("createNode " + type + " -n " + name + ";");
        return core->Registry().RegisterImageTexture(Node(name));
    }
    std::string Pass(bool expected = true) {
        const std::string path = Path("pass.txt");
        {
            // The writer must be gone before the file is read back, hence the inner block.
            VRQ::ChunkWriter writer(path);
            EXPECT_EQ(writer.WriteTexture2DChunks(), expected);
        }
        return ReadFile(path);
    }
};

// The lines of a texture without a placement node: wrapping on, repeat 1 and everything else 0.
// The tests put them between the image line and the end of the chunk or the filter lines.
const char kFixedValues[] =
    "\ttranslate_frame 0 0\n\trotate_frame 0\n\tmirror_u 0\n\tmirror_v 0\n\tstagger 0\n\twrap_u 1\n\twrap_v 1\n"
    "\trepeat_uv 1 1\n\toffset_uv 0 0\n\trotate_uv 0\n\tnoise_uv 0 0\n";

TEST_F(Texture2DWriterTest, FileTexturesAreNumberedInNameOrderPastLayeredOnes) {
    UseOptions("-vrq_version=3;-texture_filtering=0");
    // texB is created first, so the creation order differs from the name order texA, texAm, texB.
    const int b = Texture("texB");
    const int layered = Texture("texAm", "layeredTexture");
    const int a = Texture("texA");
    // The layered texture sits between the two files without using up an index: texB is image 1
    // and not 2. Counting it would point texB at a record the side file does not have.
    EXPECT_EQ(Pass(), "TEXTURE_2D texA\n{\n\tid " + std::to_string(a) + "\n\timage 0\n" + kFixedValues +
                          "}\nLAYERED_TEXTURE texAm\n{\n\tid " + std::to_string(layered) +
                          "\n\tinputs 0\n}\nTEXTURE_2D texB\n{\n\tid " + std::to_string(b) + "\n\timage 1\n" +
                          kFixedValues + "}\n");
}

TEST_F(Texture2DWriterTest, ASharedPlacementNamesBothChunksAndGivesItsValues) {
    UseOptions("-vrq_version=3;-texture_filtering=0");
    const int a = Texture("texA");
    const int b = Texture("texB");
    // In each u and v pair the two values differ, for instance repeat 2 and 3, so a writer that
    // swapped them would fail.
    mel("createNode place2dTexture -n place; connectAttr place.outUV texA.uvCoord; connectAttr place.outUV texB.uvCoord;"
        "setAttr place.tfu 0.5; setAttr place.rf 30; setAttr place.mu 1; setAttr place.s 1; setAttr place.wv 0;"
        "setAttr place.reu 2; setAttr place.rev 3; setAttr place.ofv 0.25; setAttr place.r 45; setAttr place.nu 0.1;");
    const std::string values =
        "\ttranslate_frame 0.5 0\n\trotate_frame 30\n\tmirror_u 1\n\tmirror_v 0\n\tstagger 1\n\twrap_u 1\n\twrap_v 0\n"
        "\trepeat_uv 2 3\n\toffset_uv 0 0.25\n\trotate_uv 45\n\tnoise_uv 0.1 0\n";
    // Both chunks carry the placement's name, so only the id and the image index tell the two
    // textures apart.
    EXPECT_EQ(Pass(), "TEXTURE_2D place\n{\n\tid " + std::to_string(a) + "\n\timage 0\n" + values +
                          "}\nTEXTURE_2D place\n{\n\tid " + std::to_string(b) + "\n\timage 1\n" + values + "}\n");
}

TEST_F(Texture2DWriterTest, LaterVersionsAddTheFilterLinesAndFilteringTheAttributeBlock) {
    const int a = Texture("texA");
    mel("setAttr -type \"string\" texA.ftn \"/maps/a.png\"; setAttr texA.ft 0; setAttr texA.fe 7;");
    // The head ends without the closing brace, so the same text serves both with and without the
    // attribute block after it.
    const std::string head = "TEXTURE_2D texA\n{\n\tid " + std::to_string(a) + "\n\timage 0\n" + kFixedValues +
                             "\tfile_texture_name \"/maps/a.png\"\n\tfilter_type 0\n\tfilter_amount 0.707\n"
                             "\tpre_filter 0\n\tpre_filter_radius 2\n";
    UseOptions("-vrq_version=4;-texture_filtering=0");
    EXPECT_EQ(Pass(), head + "}\n");
    UseOptions("-vrq_version=4;-texture_filtering=1");
    // The block repeats the path and the filter, but in its own form: filter 0 is the number 0 in
    // the head and the word "none" here. The frame extension 7 appears only in the block.
    EXPECT_EQ(Pass(), head +
                          "\tEXTRA_ATTRIBUTES\n\t{\n\t\tdisable_file_load bool 0\n"
                          "\t\tfile_texture_name string \"/maps/a.png\"\n\t\tuse_frame_extension bool 0\n"
                          "\t\tframe_extension int 7\n\t\tframe_offset int 0\n\t\tuse_hardware_cycling bool 0\n"
                          "\t\tstart_cycle_extension int 1\n\t\tend_cycle_extension int 1\n\t\tby_cycle_increment int 1\n"
                          "\t\tfilter_type string \"none\"\n\t\tfilter_width float 0.707\n\t\tpre_filter float 0\n"
                          "\t\tpre_filter_radius float 2\n\t}\n}\n");
    for (const auto& [value, word] : {std::pair{1, "mipmap"}, {5, "gaussian"}}) {
        mel("setAttr texA.ft " + std::to_string(value) + ";");
        // Two tabs and the quoted word match only the line in the attribute block, since the
        // head's line has one tab and a number.
        EXPECT_NE(Pass().find(std::string("\t\tfilter_type string \"") + word + "\"\n"), std::string::npos) << value;
    }
}

TEST_F(Texture2DWriterTest, AnEmptyCategoryWritesNothing) {
    // Having no textures counts as success, because Pass expects true here by default.
    EXPECT_EQ(Pass(), "");
}

} // namespace
