// The fuzz seeds are whole, current scene files: each loads without a message
// and saves back to its own bytes, and the seeds of every kind are what the
// library writes today. When node bodies change, refresh those with
// VRQ_REFRESH_SEEDS=1 in the environment (the test then rewrites them).
#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;
using VRQTest::ReadFile;

namespace {
const std::string kCorpus = VRQ_FUZZ_CORPUS;

// One node of every concrete node kind (animation cycles aside), in type id order.
void FillWithEveryKind(XModel& model) {
    for (int type = 0; type < kTypeInheritedDefinition; ++type)
        if (type != 133 && type != kTypeInfoChunk && !KeywordOfType(type).empty()) model.CreateNode(type);
}

// Compares a seed with what the library writes; refreshes it when asked to.
void ExpectSeed(const std::string& leaf, const std::string& bytes) {
    const std::string path = kCorpus + "/" + leaf;
    if (std::getenv("VRQ_REFRESH_SEEDS")) VRQTest::WriteFile(path, bytes);
    EXPECT_EQ(ReadFile(path), bytes) << leaf << " is stale: run this test with VRQ_REFRESH_SEEDS=1";
}
} // namespace

class FuzzSeedTest : public LibraryTest {};

TEST_F(FuzzSeedTest, EverySeedLoadsWithoutAMessageAndSavesBackToItsBytes) {
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpus)) {
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        ++seeds;
        log.messages.clear();
        XModel model;
        ASSERT_EQ(model.Load(path), 0) << log.All();
        EXPECT_FALSE(log.Has(kLogWarning, "")) << log.All();
        EXPECT_FALSE(log.Has(kLogError, "")) << log.All();
        const std::string bytes = ReadFile(path);
        if (bytes[8] == 'A') {
            model.GetSaveFlags().Set(kSaveAscii);
            EXPECT_EQ(VRQTest::WithoutWriterLines(VRQTest::AsciiOf(model)),
                      VRQTest::WithoutWriterLines(bytes));
        } else {
            EXPECT_EQ(VRQTest::BinaryBytes(model, TempPath("seed.vrq")), bytes);
        }
    }
    EXPECT_GE(seeds, 2u);
}

TEST_F(FuzzSeedTest, SeedsOfEveryKindAreWhatTheLibraryWrites) {
    XModel model;
    FillWithEveryKind(model);
    ASSERT_GT(model.Nodes().size(), 80u);
    ExpectSeed("every_kind_ascii.vrq", VRQTest::AsciiOf(model));
    ExpectSeed("every_kind_binary.vrq", VRQTest::BinaryBytes(model, TempPath("every.vrq")));
}
