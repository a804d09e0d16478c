// The texture side file: its bytes for the image kinds a scene can hold, the sizes it
// reduces to, and the cases that must fail loudly rather than write a file that lies.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <vector>

#include <stb_image_write.h>

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "NodeRegistry.h"
#include "converters/TextureFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each test registers textures, writes the side file and compares its bytes with a record put
// together from the small helpers below. The file is a 16-bit count followed by the records in
// name order.
class TextureFileTest : public CoreTest {
protected:
    // A PNG of w x h pixels, every pixel (r, g, b, alpha), one pixel's alpha optionally changed.
    std::string Image(const std::string& name, int w, int h, uint8_t alpha = 255, int oddAlphaAt = -1) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < rgba.size() / 4; ++i) {
            // Red holds the pixel's index, modulo 256, so a record with pixels out of order or
            // flipped would not match.
            rgba[i * 4] = static_cast<uint8_t>(i);
            rgba[i * 4 + 1] = 20;
            rgba[i * 4 + 2] = 30;
            rgba[i * 4 + 3] = alpha;
        }
        // The argument is a pixel index and not a byte offset; 254 is the smallest step below
        // opaque.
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
    // The low byte comes first, so 258 gives 2, 1. The helper suits values up to 65535, as higher
    // bits are lost.
    static Bytes Le16(unsigned v) { return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)}; }
    static Bytes Cat(std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    // A string is stored as its 16-bit length and then its bytes, without a terminator.
    static Bytes Str(const std::string& s) { return Cat({Le16(static_cast<unsigned>(s.size())), Bytes(s.begin(), s.end())}); }
};

TEST(FloorPowerOfTwoTest, HoldsTheSidesBetweenTwoAnd4096) {
    // Values below 2 are raised to 2 and values above 4096 are held at 4096. The largest 32-bit
    // input covers overflow, since doubling until the input is passed could not end within 32
    // bits.
    const struct { unsigned in, out; } cases[] = {{0, 2},     {1, 2},     {3, 2},      {4, 4},     {7, 4},
                                                  {8, 8},     {480, 256}, {640, 512},  {2047, 1024},
                                                  {4095, 2048}, {4096, 4096}, {8192, 4096}, {0xFFFFFFFFu, 4096}};
    for (const auto& c : cases) EXPECT_EQ(VRQ::FloorPowerOfTwo(c.in), c.out) << c.in;
}

TEST_F(TextureFileTest, AnOpaquePowerOfTwoImageIsWrittenUnchangedAsRgb) {
    const std::string path = Image("a.png", 4, 2);
    const int id = Texture("texA", path);
    // The message about resizing goes to stderr, so an empty capture shows that the image was not
    // resized.
    testing::internal::CaptureStderr();
    const Bytes bytes = Write();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    Bytes pixels;
    for (int i = 0; i < 8; ++i) pixels.insert(pixels.end(), {static_cast<uint8_t>(i), 20, 30});
    // After the count and the id comes one byte with both sides as exponents of two, the width in
    // the low half: 4 x 2 gives 2 and 1, so 0x12. The next byte is 2 for three bytes per pixel and
    // 3 for four.
    EXPECT_EQ(bytes, Cat({Le16(1), Le16(id), {0x12, 2}, Str(path), Str("texA"), pixels}));
}

TEST_F(TextureFileTest, OneAlphaBelowOpaqueKeepsAllFourBytes) {
    // Only the last of the four pixels has alpha 254, so a check that looked at the first pixels
    // alone would store the image as RGB.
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
    // The capture holds one line for two textures, so the 256 x 256 image passed without a
    // warning.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning image not power of 2. Resizing to (512,256)\n");
    // Skips the 2 bytes of the record count and the 2 bytes of the first id.
    const size_t first = 2 + 2;
    ASSERT_GT(bytes.size(), first + 2);
    // 512 x 256 is 2 to the 9th by 2 to the 8th, with the width in the low half.
    EXPECT_EQ(bytes[first], 0x89);
    // The format is still three bytes per pixel, so resizing an opaque image must not bring any
    // alpha below 255.
    EXPECT_EQ(bytes[first + 1], 2);
    // The id takes 2 bytes, and the size and format bytes take 2 more. The pixels count at the
    // reduced size and not at 640 x 480.
    const size_t bigRecord = 2 + 2 + Str(Path("big.png")).size() + Str("big").size() + 512 * 256 * 3;
    const size_t squareRecord = 2 + 2 + Str(Path("square.png")).size() + Str("square").size() + 256 * 256 * 3;
    ASSERT_EQ(bytes.size(), 2 + bigRecord + squareRecord);
    EXPECT_EQ(bytes[2 + bigRecord + 2], 0x88);
}

TEST_F(TextureFileTest, UnreadableImagesKeepTheirPathAndName) {
    const int missing = Texture("gone", Path("nothing.png"));
    const int empty = Texture("noName", "");
    // The size and format bytes are both 0 when there are no pixels. For the second texture the
    // third zero pair is the length of its empty path, after which the name still follows.
    EXPECT_EQ(Write(), Cat({Le16(2), Le16(missing), Le16(0), Str(Path("nothing.png")), Str("gone"), Le16(empty), Le16(0),
                            Le16(0), Str("noName")}));
}

// An image that cannot be used gives a record without pixels and a warning naming the
// texture, the image and why; a pipe is never opened (it could block the export).
TEST_F(TextureFileTest, UnusableImagesAreNamedWithTheReason) {
    WriteFile(Path("text.png"), "no image at all\n");
    // Half of a valid PNG keeps its start, so the image type is recognised and the failure comes
    // from decoding, unlike text.png, whose type is unknown.
    const std::string whole = ReadFile(Image("whole.png", 64, 64, 200));
    WriteFile(Path("cut.png"), whole.substr(0, whole.size() / 2));
    std::filesystem::create_directories(Path("folder.png"));
    // Opening a pipe for reading waits until something opens it for writing, and nothing here
    // does, so a writer that opened it would hang the test.
    ASSERT_EQ(mkfifo(Path("pipe.png").c_str(), 0600), 0);
    // A PNG head whose sides are above what the decoder takes.
    const std::string signature = "\x89PNG\r\n\x1a\n";
    const char ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0x4E, 0x20, 0, 0, 0, 10, 8, 2, 0, 0, 0, 0, 0, 0, 0};
    // The length is given explicitly because the bytes contain zeros, which would end a C string
    // early.
    WriteFile(Path("huge.png"), signature + std::string(ihdr, sizeof ihdr));
    // In name order, the order of the registry's textures and so of the records.
    const struct {
        const char *node, *file, *reason;
    } cases[] = {
        {"cut", "cut.png", "cannot be decoded ("},
        {"folder", "folder.png", "is a folder"},
        {"gone", "nothing.png", "No such file or directory"},
        {"huge", "huge.png", "its sides, 20000 x 10, are above 16384"},
        {"pipe", "pipe.png", "is not a regular file"},
        {"text", "text.png", "is no image the decoder reads (unknown image type)"},
    };
    std::vector<Bytes> records;
    for (const auto& c : cases) {
        const int id = Texture(c.node, Path(c.file));
        // Each record is the id, two zero bytes, the path and the name, so the next one starts
        // right after the name.
        records.push_back(Cat({Le16(id), Le16(0), Str(Path(c.file)), Str(c.node)}));
    }
    Bytes expected = Le16(static_cast<unsigned>(records.size()));
    for (const Bytes& record : records) expected.insert(expected.end(), record.begin(), record.end());
    EXPECT_EQ(Write(), expected);
    const std::vector<std::string> warnings = vrqhost::messages(vrqhost::LogEntry::Warning);
    // The count must match first, since the loop below indexes cases by the position of the
    // warning.
    ASSERT_EQ(warnings.size(), std::size(cases)) << testing::PrintToString(warnings);
    for (size_t i = 0; i < warnings.size(); ++i) {
        const std::string head = std::string("Texture ") + cases[i].node + ": image \"" + Path(cases[i].file) +
                                 "\" cannot be used (" + cases[i].reason;
        // rfind with position 0 tests for a prefix. The expected start stops inside the
        // parentheses because the reason may go on with text from the decoder or the system.
        EXPECT_EQ(warnings[i].rfind(head, 0), 0u) << warnings[i];
        EXPECT_NE(warnings[i].find("); its record has no pixels"), std::string::npos) << warnings[i];
    }
}

// A side above 4096 is scaled down, and the warning says so (not "not power of 2").
TEST_F(TextureFileTest, ImagesLargerThan4096AreScaledDownWithAWarningSayingSo) {
    // The height is already 2, so only the width needs reducing.
    const std::string wide = Image("wide.png", 8192, 2);
    Texture("wide", wide);
    testing::internal::CaptureStderr();
    const Bytes bytes = Write();
    // This case reports through the host's warnings and not through stderr, so only one of the two
    // messages appears.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const std::vector<std::string> warnings = vrqhost::messages(vrqhost::LogEntry::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Texture wide: image \"" + wide + "\" is 8192 x 2, larger than 4096: scaled down to (4096,2)");
    ASSERT_GT(bytes.size(), 5u);
    // The byte follows the count and the id: 4096 is 2 to the 12th, in the low half, and 2 is 2 to
    // the 1st, in the high half.
    EXPECT_EQ(bytes[4], 12 | (1 << 4));
    EXPECT_EQ(bytes.size(), 2 + 2 + 2 + Str(wide).size() + Str("wide").size() + 4096 * 2 * 3);
}

TEST_F(TextureFileTest, LayeredTexturesTakeNoRecordAndAnEmptyCategoryNoFile) {
    EXPECT_TRUE(VRQ::WriteTextureFile(Path("scene.vtq")));
    // With no texture registered the call succeeds and creates nothing. A single layered texture
    // is enough to get a file, though one with a count of 0.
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
    // Uses up 65536 ids so that the texture's id no longer fits the 16-bit field of its record.
    for (int i = 0; i < 65536; ++i) core->Registry().AssignId(("filler" + std::to_string(i)).c_str());
    const int id = Texture("texA", Image("a.png", 2, 2));
    // If the id were still in range, the write would rightly succeed and the check below would
    // prove nothing.
    ASSERT_GT(id, 65535);
    EXPECT_FALSE(VRQ::WriteTextureFile(Path("scene.vtq")));
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("data id"), std::string::npos);
}

} // namespace
