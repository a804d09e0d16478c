/*
 * Checks how a model's texture records are written to a block on disk and read back. Tests hand
 * records to an XModel, write them with WriteTextureBlock and load the file into a second model,
 * so what is compared has passed through the file. Other cases give the loader cut, oversized,
 * missing or unreadable files, and the writer counts and ids beyond 16 bits. Both answer with a
 * result code, checked along with the log.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

TEST(TextureDataTest, Log2OfPowersOfTwo) {
    // Powers from 2 to 32768 give their exponent, while 0, 1, numbers with several bits set and
    // 65536 give 0. A result of 0 alone therefore does not tell a size of 1 from an unusable one.
    const std::pair<uint32_t, int> cases[] = {{2, 1},  {256, 8}, {4096, 12}, {32768, 15}, {0, 0},
                                              {1, 0},  {3, 0},   {48, 0},    {65535, 0},  {65536, 0}};
    for (const auto& c : cases) EXPECT_EQ(Log2OfPowerOfTwo(c.first), c.second) << c.first;
}

class TextureBlockTest : public LibraryTest {
protected:
    XTextureData* Record(int id, int w, int h, int bpp) {
        XTextureData* t = new XTextureData;
        t->id = id;
        t->name = "tex" + std::to_string(id);
        t->path = "C:/maps/a b.png";
        t->width = w;
        t->height = h;
        t->bytesPerPixel = bpp;
        t->pixels.resize(static_cast<size_t>(w) * h * bpp);
        for (size_t i = 0; i < t->pixels.size(); ++i) t->pixels[i] = static_cast<uint8_t>(i * 7);
        return t;
    }
};

TEST_F(TextureBlockTest, RecordLayoutAndRoundTrip) {
    XModel model;
    model.AddTextureRecord(Record(3, 256, 128, 4));
    model.AddTextureRecord(Record(4, 8, 8, 1)); // one byte per pixel carries no pixels
    std::string path = TempPath("scene.vtq");
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_EQ(model.WriteTextureBlock(file), 0);
    std::fclose(file);
    std::string bytes = VRQTest::ReadFile(path);
    // Two count bytes and two id bytes come first. In the size byte the low nibble is 8 for width
    // 256 = 2^8 and the high nibble 7 for height 128 = 2^7; the next byte is 3 for four bytes per
    // pixel.
    EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 0x78);
    EXPECT_EQ(static_cast<uint8_t>(bytes[5]), 3);
    // A record is a 4-byte head, two strings with 2-byte lengths (15 characters of path, 4 of
    // name) and the pixels, 256 * 128 * 4 = 131072 bytes for the first.
    EXPECT_EQ(bytes.size(), 2u + (4 + 2 + 15 + 2 + 4 + 131072) + (4 + 2 + 15 + 2 + 4));

    XModel loaded;
    ASSERT_EQ(loaded.LoadTextureFile(path), 0);
    ASSERT_EQ(loaded.TextureRecords().Size(), 2u);
    XTextureData* t = loaded.TextureRecords()[0];
    EXPECT_EQ(t->width, 256);
    EXPECT_EQ(t->height, 128);
    EXPECT_EQ(t->pixels, model.TextureRecords()[0]->pixels);
    EXPECT_EQ(t->path, "C:/maps/a b.png");
    EXPECT_EQ(loaded.TextureRecords()[1]->bytesPerPixel, 1);
    EXPECT_TRUE(loaded.TextureRecords()[1]->pixels.empty());
}

TEST_F(TextureBlockTest, TruncatedRecordIsAReadErrorAndKeepsTheRecordsBefore) {
    XModel model;
    model.AddTextureRecord(Record(1, 4, 4, 3));
    model.AddTextureRecord(Record(2, 4, 4, 3));
    std::string path = TempPath("short.vtq");
    FILE* file = std::fopen(path.c_str(), "wb");
    model.WriteTextureBlock(file);
    std::fclose(file);
    std::string bytes = VRQTest::ReadFile(path);
    // Each record takes 4 + 17 + 6 + 48 = 75 bytes, so the second starts at 2 + 75 = 77, the
    // offset in the log line. The cut falls inside it, and the first record stays loaded although
    // the call fails.
    VRQTest::WriteFile(path, bytes.substr(0, bytes.size() - 5));
    XModel loaded;
    EXPECT_EQ(loaded.LoadTextureFile(path), 4);
    EXPECT_EQ(loaded.TextureRecords().Size(), 1u);
    EXPECT_TRUE(log.Has(kLogError, "texture record 2 of 2 at offset 77 is damaged")) << log.All();
}

// The pixels would need 32768 * 32768 * 4 = 2^32 bytes, which is 0 in 32 bits, so the size must be
// computed in a wider type to be found larger than the file.
TEST_F(TextureBlockTest, HugePixelSizesAreCheckedNotAllocatedAndFail) {
    // A 32768 x 32768 RGBA head followed by no pixels.
    std::string bytes = std::string("\1\0", 2) + std::string("\1\0\xff\x03\0\0\0\0", 8);
    std::string path = TempPath("huge.vtq");
    VRQTest::WriteFile(path, bytes);
    XModel loaded;
    EXPECT_EQ(loaded.LoadTextureFile(path), 4);
    EXPECT_EQ(loaded.TextureRecords().Size(), 0u);
}

TEST_F(TextureBlockTest, SideFileIsFoundBesideTheScene) {
    XModel model;
    model.AddTextureRecord(Record(5, 2, 2, 3));
    std::string scene = TempPath("scene.vrq");
    // This gives scene.vtq in the scene's own folder. The texture_file line below names another
    // folder and file name, so the record loaded must come from the side file named after the
    // scene.
    std::string side = scene.substr(0, scene.size() - 3) + "vtq";
    FILE* file = std::fopen(side.c_str(), "wb");
    model.WriteTextureBlock(file);
    std::fclose(file);
    std::string text = "|VRQ_004A#0000#00000000|\nINFO info\n{\n\tuser u\n\thost h\n\ttexture_file \"D:/elsewhere/x.vtq\"\n"
                       "\tformat_version VRQ_004A\n\tsend_bug_reports_to a\n\tapplication a\n\toriginal_file o\n"
                       "\tdate 1/1/2000\n\ttime 1.1:1\n}\n";
    VRQTest::WriteFile(scene, text);
    XModel loaded;
    ASSERT_EQ(loaded.Load(scene), 0) << log.All();
    EXPECT_EQ(loaded.TextureRecords().Size(), 1u);
    std::remove(side.c_str());
}

TEST_F(TextureBlockTest, MissingSideFileGivesThreeQuietly) {
    XModel model;
    // An absent file and an empty path both give 3 with nothing logged; a path that exists but
    // cannot be read as a file gives 4 and a warning, as the next test shows.
    EXPECT_EQ(model.LoadTextureFile(TempPath("none.vtq")), 3);
    EXPECT_EQ(model.LoadTextureFile(""), 3);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(TextureBlockTest, SideFileThatIsNoReadableFileGivesFourWithItsWarning) {
    XModel model;
    std::string folder = ::testing::TempDir() + "side_folder.vtq";
    ::mkdir(folder.c_str(), 0700);
    EXPECT_EQ(model.LoadTextureFile(folder), 4);
    EXPECT_TRUE(log.Has(kLogWarning, "texture file not found \"" + folder + "\"")) << log.All();
    ::rmdir(folder.c_str());
}

// The block's record count has 16 bits: a model with more records is refused
// before anything is written, rather than saved with a count that wraps.
TEST_F(TextureBlockTest, MoreRecordsThanTheCountHoldsAreRefused) {
    // 65536 is 0x10000, whose low 16 bits are 0, so a wrapped count would announce a block without
    // records.
    for (uint32_t records : {65535u, 65536u}) {
        XModel model;
        for (uint32_t i = 0; i < records; ++i) model.AddTextureRecord(new XTextureData);
        std::string path = TempPath("many" + std::to_string(records) + ".vtq");
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        int result = model.WriteTextureBlock(file);
        std::fclose(file);
        std::string bytes = VRQTest::ReadFile(path);
        if (records == 65535u) {
            EXPECT_EQ(result, kFileOk);
            ASSERT_GE(bytes.size(), 2u);
            EXPECT_EQ(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8, 65535);
            continue;
        }
        EXPECT_EQ(result, kFileWriteError);
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(log.Has(kLogError, "A file holds at most 65535 texture records; the model has 65536")) << log.All();
    }
}

// Record ids have 16 bits as well: an id outside them is refused before
// anything is written instead of wrapping onto another texture's id.
TEST_F(TextureBlockTest, IdsOutsideSixteenBitsAreRefused) {
    struct Case { int32_t id; bool written; };
    // Cut to 16 bits, 65536 would become 0 and -1 would become 65535, the very ids that the first
    // two cases accept.
    for (Case c : {Case{0, true}, Case{65535, true}, Case{65536, false}, Case{-1, false}}) {
        XModel model;
        XTextureData* record = new XTextureData;
        record->id = c.id;
        record->name = "wide";
        model.AddTextureRecord(record);
        std::string path = TempPath("id" + std::to_string(c.id) + ".vtq");
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        int result = model.WriteTextureBlock(file);
        std::fclose(file);
        std::string bytes = VRQTest::ReadFile(path);
        EXPECT_EQ(result, c.written ? kFileOk : kFileWriteError) << c.id;
        EXPECT_EQ(bytes.empty(), !c.written) << c.id;
        if (!c.written) {
            EXPECT_TRUE(log.Has(kLogError, "Texture record \"wide\" has id " + std::to_string(c.id) +
                                               "; a file holds ids 0 to 65535")) << log.All();
        }
    }
}
