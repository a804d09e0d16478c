/*
 * Checks XArray growth, resizing, release, copying and alignment through its public calls. Each
 * test builds its own arrays, so no state passes between tests. Element types with different
 * defaults and copy costs show where storage is rebuilt.
 */
#include "TestSupport.h"

using namespace VRQ;

TEST(ArrayTest, GrowsByHalfItsCapacity) {
    XArray<uint32_t> a;
    EXPECT_EQ(a.Size(), 0u);
    EXPECT_EQ(a.Capacity(), 0u);
    EXPECT_EQ(a.Data(), nullptr);
    std::vector<uint32_t> capacities;
    for (uint32_t i = 0; i < 10; ++i) {
        a.PushBack(i);
        // Records a capacity only when it changes, so the list holds the growth steps. Half of 1
        // rounds down to 0, so growth adds at least one; 4 goes to 6, 6 to 9, and 9 adds 4 to
        // reach 13.
        if (capacities.empty() || capacities.back() != a.Capacity()) capacities.push_back(a.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 3, 4, 6, 9, 13}));
    EXPECT_EQ(a.Size(), 10u);
    for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(a[i], i);
}

TEST(ArrayTest, ResizeKeepsCapacityAndReinitialisesRegainedElements) {
    XArray<XMatrix> m;
    m.Resize(4);
    m[2].m[0][0] = 9;
    m.Resize(1);
    EXPECT_EQ(m.Capacity(), 4u);
    m.Resize(4);
    EXPECT_EQ(m[2], XMatrix());
    XArray<XQuaternion> q;
    q.Resize(2);
    EXPECT_EQ(q[1], XQuaternion(0, 0, 0, 1));
    XArray<std::string> s;
    s.Resize(3, "x");
    s.Resize(1);
    s.Resize(2);
    EXPECT_EQ(s[0], "x");
    EXPECT_EQ(s[1], "");
}

TEST(ArrayTest, ReserveZeroReleasesStorage) {
    XArray<float> a;
    a.Resize(5);
    a.Reserve(0);
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_EQ(a.Size(), 0u);
}

TEST(ArrayTest, CopyTakesExactlyTheSourceSize) {
    XArray<int32_t> a;
    a.Reserve(10);
    for (int i = 0; i < 3; ++i) a.PushBack(i);
    XArray<int32_t> b(a);
    EXPECT_EQ(b.Capacity(), 3u);
    EXPECT_EQ(b[2], 2);
}

TEST(ArrayTest, VectorGrowthClearsTheSpareSlotButCopiesKeepIt) {
    XArray<XVector3> v;
    v.Resize(1);
    v[0] = XVector3(1, 2, 3);
    v[0].w = 7;
    XArray<XVector3> copy(v);
    EXPECT_EQ(copy[0].w, 7);
    v.Reserve(10);
    EXPECT_EQ(v[0].w, 0);
    EXPECT_EQ(v[0], XVector3(1, 2, 3));
}

TEST(ArrayTest, PushBackOfItsOwnElementIsSafe) {
    XArray<std::string> s;
    s.PushBack("first");
    // The argument refers into the array's own storage, so a growth during the call must keep the
    // string until it is copied.
    for (int i = 0; i < 20; ++i) s.PushBack(s[0]);
    EXPECT_EQ(s[20], "first");
}

TEST(ArrayTest, StorageIsSixteenByteAligned) {
    XArray<XVector3> v;
    v.Resize(3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(v.Data()) % 16, 0u);
}
