// The texture side file: its bytes for the image kinds a scene can hold, the sizes it
// reduces to, and the cases that must fail loudly rather than write a file that lies.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include <stb_image_write.h>

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "NodeRegistry.h"
#include "converters/TextureFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

class TextureFileTest : public CoreTest {
protected:
    // A PNG of w x h pixels, every pixel (r, g, b, alpha), one pixel's alpha optionally changed.
    std::string Image(const std::string& name, int w, int h, uint8_t alpha = 255, int oddAlphaAt = -1) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < rgba.size() / 4; ++i) {
            rgba[i * 4] = static_cast<uint8_t>(i);
            rgba[i * 4 + 1] = 20;
            rgba[i * 4 + 2] = 30;
            rgba[i * 4 + 3] = alpha;
        }
        if (oddAlphaAt >= 0) rgba[static_cast<size_t>(oddAlphaAt) * 4 + 3] = 254;
        const std::string path = Path(name);
        EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4), 0);
        return path;
    }
    // A file texture reading that path, registered as an image texture.
    int Texture(const std::string& name, const std::string& path) {
        mel("createNode file -n " + name + "; setAttr -type \"string\" " + name + ".ftn \"" + path + "\";");
        return core->Registry().RegisterImageTexture(Node(name));
    }
    Bytes Write(bool expected = true) {
        EXPECT_EQ(VRQ::WriteTextureFile(Path("scene.vtq")), expected);
        const std::string text = ReadFile(Path("scene.vtq"));
        return Bytes(text.begin(), text.end());
    }
    static Bytes Le16(unsigned v) { return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)}; }
    static Bytes Cat(std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    static Bytes Str(const std::string& s) { return Cat({Le16(static_cast<unsigned>(s.size())), Bytes(s.begin(), s.end())}); }
};

TEST(FloorPowerOfTwoTest, HoldsTheSidesBetweenTwoAnd4096) {
    const struct { unsigned in, out; } cases[] = {{0, 2},     {1, 2},     {3, 2},      {4, 4},     {7, 4},
                                                  {8, 8},     {480, 256}, {640, 512},  {2047, 1024},
                                                  {4095, 2048}, {4096, 4096}, {8192, 4096}, {0xFFFFFFFFu, 4096}};
    for (const auto& c : cases) EXPECT_EQ(VRQ::FloorPowerOfTwo(c.in), c.out) << c.in;
}

TEST_F(TextureFileTest, AnOpaquePowerOfTwoImageIsWrittenUnchangedAsRgb) {
    const std::string path = Image("a.png", 4, 2);
    const int id = Texture("texA", path);
    testing::internal::CaptureStderr();
    const Bytes bytes = Write();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    Bytes pixels;
    for (int i = 0; i < 8; ++i) pixels.insert(pixels.end(), {static_cast<uint8_t>(i), 20, 30});
    EXPECT_EQ(bytes, Cat({Le16(1), Le16(id), {0x12, 2}, Str(path), Str("texA"), pixels}));
}

TEST_F(TextureFileTest, OneAlphaBelowOpaqueKeepsAllFourBytes) {
    const std::string path = Image("a.png", 2, 2, 255, 3);
    const int id = Texture("texA", path);
    Bytes pixels;
    for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), {static_cast<uint8_t>(i), 20, 30, uint8_t(i == 3 ? 254 : 255)});
    EXPECT_EQ(Write(), Cat({Le16(1), Le16(id), {0x11, 3}, Str(path), Str("texA"), pixels}));
}

TEST_F(TextureFileTest, OtherSidesAreReducedWithAWarningAndStayOpaque) {
    Texture("big", Image("big.png", 640, 480));
    Texture("square", Image("square.png", 256, 256));
    testing::internal::CaptureStderr();
    const Bytes bytes = Write();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning image not power of 2. Resizing to (512,256)\n");
    const size_t first = 2 + 2;
    ASSERT_GT(bytes.size(), first + 2);
    EXPECT_EQ(bytes[first], 0x89);
    EXPECT_EQ(bytes[first + 1], 2);
    const size_t bigRecord = 2 + 2 + Str(Path("big.png")).size() + Str("big").size() + 512 * 256 * 3;
    const size_t squareRecord = 2 + 2 + Str(Path("square.png")).size() + Str("square").size() + 256 * 256 * 3;
    ASSERT_EQ(bytes.size(), 2 + bigRecord + squareRecord);
    EXPECT_EQ(bytes[2 + bigRecord + 2], 0x88);
}

TEST_F(TextureFileTest, UnreadableImagesKeepTheirPathAndName) {
    const int missing = Texture("gone", Path("nothing.png"));
    const int empty = Texture("noName", "");
    EXPECT_EQ(Write(), Cat({Le16(2), Le16(missing), Le16(0), Str(Path("nothing.png")), Str("gone"), Le16(empty), Le16(0),
                            Le16(0), Str("noName")}));
}

TEST_F(TextureFileTest, LayeredTexturesTakeNoRecordAndAnEmptyCategoryNoFile) {
    EXPECT_TRUE(VRQ::WriteTextureFile(Path("scene.vtq")));
    EXPECT_FALSE(std::filesystem::exists(Path("scene.vtq")));
    mel("createNode layeredTexture -n layers;");
    core->Registry().RegisterImageTexture(Node("layers"));
    EXPECT_EQ(Write(), Le16(0));
}

TEST_F(TextureFileTest, FieldsThatCannotHoldTheirValueFail) {
    // A side file that cannot be made is no success: the chunks would name no file.
    Texture("texA", Image("a.png", 2, 2));
    EXPECT_FALSE(VRQ::WriteTextureFile(Path("no/such/folder/scene.vtq")));
    // A path longer than its 16-bit length field.
    mel("setAttr -type \"string\" texA.ftn \"" + std::string(70000, 'p') + "\";");
    EXPECT_FALSE(VRQ::WriteTextureFile(Path("scene.vtq")));
    EXPECT_FALSE(Errors().empty());
}

TEST_F(TextureFileTest, ADataIdPastSixteenBitsFails) {
    for (int i = 0; i < 65536; ++i) core->Registry().AssignId(("filler" + std::to_string(i)).c_str());
    const int id = Texture("texA", Image("a.png", 2, 2));
    ASSERT_GT(id, 65535);
    EXPECT_FALSE(VRQ::WriteTextureFile(Path("scene.vtq")));
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("data id"), std::string::npos);
}

} // namespace
