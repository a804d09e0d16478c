#include <gtest/gtest.h>

#include <vector>

#include "VRQ/IdIndex.h"

using VRQ::XIdIndex;

namespace {

struct Entry {
    int tag = 0;
};

// Ids in file order: runs, gaps, far ids beyond any table, and ids seen again.
TEST(IdIndexTest, FindsEveryIdWhereverItIsKept) {
    std::vector<Entry> entries(12);
    const uint32_t kIds[] = {5000, 1, 2, 3, 0xFFFFFFFFu, 0, 700, 4096, 2000000000u, 4, 6, 7};
    XIdIndex<Entry> index;
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_TRUE(index.Insert(kIds[i], &entries[i]).second);
    // Thousands more, so that the table grows past the ids first kept beside it.
    std::vector<Entry> more(6000);
    for (uint32_t i = 0; i < more.size(); ++i) index.Insert(10000 + i, &more[i]);
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(index.Find(kIds[i]), &entries[i]) << kIds[i];
    EXPECT_EQ(index.Find(15999), &more.back());
    for (uint32_t absent : {8u, 4095u, 16000u, 0xFFFFFFFEu}) EXPECT_EQ(index.Find(absent), nullptr) << absent;
    EXPECT_EQ(index.Size(), entries.size() + more.size());
}

TEST(IdIndexTest, TheFirstEntryOfAnIdStays) {
    Entry first, second;
    for (uint32_t id : {3u, 0xFFFFFFF0u}) {
        XIdIndex<Entry> index;
        index.Insert(id, &first);
        // The table grows past a far id entered before it.
        std::vector<Entry> filler(5000);
        for (uint32_t i = 0; i < filler.size(); ++i) index.Insert(100 + i, &filler[i]);
        const auto again = index.Insert(id, &second);
        EXPECT_FALSE(again.second);
        EXPECT_EQ(again.first, &first);
        EXPECT_EQ(index.Find(id), &first);
    }
}

TEST(IdIndexTest, ErasedIdsAreFreeAgain) {
    Entry a, b, c;
    XIdIndex<Entry> index;
    index.Insert(1, &a);
    index.Insert(3000000000u, &b);
    EXPECT_TRUE(index.Erase(1));
    EXPECT_TRUE(index.Erase(3000000000u));
    EXPECT_FALSE(index.Erase(1));
    EXPECT_FALSE(index.Erase(2));
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find(1), nullptr);
    EXPECT_TRUE(index.Insert(1, &c).second);
    EXPECT_EQ(index.Find(1), &c);
    index.Clear();
    EXPECT_EQ(index.Find(1), nullptr);
    EXPECT_EQ(index.Size(), 0u);
}

} // namespace
