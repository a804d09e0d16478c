#pragma once
// Shared checks of typed property access.
#include "TestSupport.h"

namespace VRQTest {

// Every typed operation of the accessor, with the given node and id: each
// setter must refuse and each getter must refuse and leave its out alone.
inline void ExpectNoTypedAccess(const VRQ::XPropertyAccessor& accessor, VRQ::XBase* node, int32_t id) {
    VRQ::XBase* other = node;
    VRQ::XArray<VRQ::XBase*> nodes = ArrayOf<VRQ::XBase*>({node});
    VRQ::XMatrix matrix;
    matrix.m[3][0] = 7;
    int32_t integer = -5;
    uint32_t unsignedValue = 9;
    VRQ::XArray<int32_t> integers = ArrayOf<int32_t>({1, 2});
    VRQ::XArray<VRQ::XVector3> vectors = ArrayOf<VRQ::XVector3>({VRQ::XVector3(1, 2, 3)});
    VRQ::XArray<float> floats = ArrayOf<float>({0.5f});
    std::string text = "kept";
    VRQ::XColour colour(0.1f, 0.2f, 0.3f, 0.4f);
    float number = 2.5f;
    bool flag = true;
    VRQ::XVector3 vector(4, 5, 6);
    VRQ::XQuaternion rotation(0, 1, 0, 0);

    EXPECT_FALSE(accessor.SetProperty(node, id, nodes));
    EXPECT_FALSE(accessor.SetProperty(node, id, other));
    EXPECT_FALSE(accessor.SetProperty(node, id, matrix));
    EXPECT_FALSE(accessor.SetProperty(node, id, integer));
    EXPECT_FALSE(accessor.SetProperty(node, id, unsignedValue));
    EXPECT_FALSE(accessor.SetProperty(node, id, integers));
    EXPECT_FALSE(accessor.SetProperty(node, id, vectors));
    EXPECT_FALSE(accessor.SetProperty(node, id, floats));
    EXPECT_FALSE(accessor.SetProperty(node, id, text));
    EXPECT_FALSE(accessor.SetProperty(node, id, colour));
    EXPECT_FALSE(accessor.SetProperty(node, id, number));
    EXPECT_FALSE(accessor.SetProperty(node, id, flag));
    EXPECT_FALSE(accessor.SetProperty(node, id, vector));
    EXPECT_FALSE(accessor.SetProperty(node, id, rotation));

    EXPECT_FALSE(accessor.GetProperty(node, id, nodes));
    EXPECT_FALSE(accessor.GetProperty(node, id, other));
    EXPECT_FALSE(accessor.GetProperty(node, id, matrix));
    EXPECT_FALSE(accessor.GetProperty(node, id, integer));
    EXPECT_FALSE(accessor.GetProperty(node, id, unsignedValue));
    EXPECT_FALSE(accessor.GetProperty(node, id, vectors));
    EXPECT_FALSE(accessor.GetProperty(node, id, integers));
    EXPECT_FALSE(accessor.GetProperty(node, id, floats));
    EXPECT_FALSE(accessor.GetProperty(node, id, text));
    EXPECT_FALSE(accessor.GetProperty(node, id, colour));
    EXPECT_FALSE(accessor.GetProperty(node, id, number));
    EXPECT_FALSE(accessor.GetProperty(node, id, flag));
    EXPECT_FALSE(accessor.GetProperty(node, id, vector));
    EXPECT_FALSE(accessor.GetProperty(node, id, rotation));

    EXPECT_EQ(1u, nodes.Size());
    EXPECT_EQ(node, nodes[0]);
    EXPECT_EQ(node, other);
    EXPECT_EQ(7, matrix.m[3][0]);
    EXPECT_EQ(-5, integer);
    EXPECT_EQ(9u, unsignedValue);
    EXPECT_EQ(2u, integers.Size());
    EXPECT_EQ(1u, vectors.Size());
    EXPECT_TRUE(vectors[0] == VRQ::XVector3(1, 2, 3));
    EXPECT_EQ(1u, floats.Size());
    EXPECT_EQ("kept", text);
    EXPECT_TRUE(colour == VRQ::XColour(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(2.5f, number);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(vector == VRQ::XVector3(4, 5, 6));
    EXPECT_TRUE(rotation == VRQ::XQuaternion(0, 1, 0, 0));
}


} // namespace VRQTest
