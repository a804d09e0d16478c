// Typed access of the materials, the 2D texture placement and the textures:
// every own row set and read back, the chain up to the material, the links
// that pass on a node of the right kind only, and the layered shader's
// per-layer lists.
#include "TestSupport.h"
#include "TypedRowCheck.h"

using namespace VRQ;
using VRQTest::ArrayOf;
using VRQTest::ExpectNoTypedAccess;
using VRQTest::VectorOf;

namespace {

class ShadingAccessors : public VRQTest::TypedAccessTest {
protected:
    XLayeredShader* LayeredShaderWith(uint32_t layers) {
        auto* shader = NodeCast<XLayeredShader>(Make(14));
        shader->SetNumLayers(layers);
        return shader;
    }
};

TEST_F(ShadingAccessors, EveryOwnRowSetsAndReadsBack) {
    VRQTest::RowNodes nodes(model);
    nodes.Use(XMaterial::kTypeId, XLambert::kTypeId);
    nodes.Use(XEnvMap::kTypeId, XCubeMap::kTypeId);
    // The abstract classes' rows on a node of a kind below them.
    const VRQTest::StoredRowsCase kinds[] = {
        {13, kSurfaceShaderProperties}, {10, kLambertProperties}, {11, kSpecularProperties},
        {8, kAnisotropicProperties},    {9, kBlinnProperties},    {12, kPhongEProperties},
        {89, kTexPlacement2DProperties}, {5, kEnvMapProperties},  {5, kCubeMapProperties},
        {6, kSphereMapProperties},
    };
    VRQTest::ExpectStoredRows(model, kinds, nodes);
    // The hardware shader and the bump map's placement name no kind in their rows.
    nodes.Give(0, {Make(18), Make(89)});
    VRQTest::ExpectOwnRows(Make(16, "background"), kMaterialProperties, nodes);
    VRQTest::ExpectOwnRows(Make(3, "bump"), kBumpMapProperties, nodes);
    // One layer, which the unsigned row makes two, as the lists then hold.
    VRQTest::ExpectOwnRows(LayeredShaderWith(1), kLayeredShaderProperties, nodes);
}

TEST_F(ShadingAccessors, DerivedClassesReachTheirAncestorsRows) {
    const struct Case {
        int typeId; // served by an ancestor's accessor or reaching up to it
        int32_t id;
    } floats[] = {{11, 9}, {9, 9}, {12, 9}, {8, 9}}, colours[] = {{11, 2}, {11, 8}, {8, 3}, {15, 3}, {16, 2}, {14, 2}};
    for (const Case& c : floats) {
        SCOPED_TRACE(testing::Message() << "type " << c.typeId << " id " << c.id);
        XBase* node = Make(c.typeId);
        EXPECT_TRUE(node->GetPropertyAccessor().SetProperty(node, c.id, 7.5f));
        float out = 0;
        EXPECT_TRUE(node->GetPropertyAccessor().GetProperty(node, c.id, out));
        EXPECT_EQ(7.5f, out);
    }
    for (const Case& c : colours) {
        SCOPED_TRACE(testing::Message() << "type " << c.typeId << " id " << c.id);
        XBase* node = Make(c.typeId);
        const XColour colour(0.5f, 0.25f, 0.125f, 1);
        EXPECT_TRUE(node->GetPropertyAccessor().SetProperty(node, c.id, colour));
        XColour out;
        EXPECT_TRUE(node->GetPropertyAccessor().GetProperty(node, c.id, out));
        EXPECT_TRUE(colour == out);
    }
    // The cube and sphere maps reach the environment map's placement.
    for (int typeId : {5, 6}) {
        XBase* map = Make(typeId);
        XBase* placement = Make(90);
        EXPECT_TRUE(map->GetPropertyAccessor().SetProperty(map, 1, placement));
        XBase* out = nullptr;
        EXPECT_TRUE(map->GetPropertyAccessor().GetProperty(map, 1, out));
        EXPECT_EQ(placement, out);
    }
}

TEST_F(ShadingAccessors, LinksOfAKindPassOnNullForAnotherKind) {
    const struct Case {
        int typeId;
        int32_t id;
        int rightKind, wrongKind;
    } cases[] = {
        {10, 6, 3, 5}, {10, 7, 6, 3},  {9, 6, 3, 89}, // the bump and environment maps of a lambert and a blinn
        {5, 3, 89, 3}, {5, 4, 89, 90}, {5, 5, 89, 3}, {5, 6, 89, 3}, {5, 7, 89, 3}, {5, 8, 89, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.typeId << " id " << c.id);
        XBase* node = Make(c.typeId);
        const XPropertyAccessor& accessor = node->GetPropertyAccessor();
        XBase* right = Make(c.rightKind);
        XBase* out = nullptr;
        EXPECT_TRUE(accessor.SetProperty(node, c.id, right));
        EXPECT_TRUE(accessor.GetProperty(node, c.id, out));
        EXPECT_EQ(right, out);
        EXPECT_TRUE(accessor.SetProperty(node, c.id, Make(c.wrongKind)));
        EXPECT_TRUE(accessor.GetProperty(node, c.id, out));
        EXPECT_EQ(nullptr, out);
        EXPECT_TRUE(accessor.SetProperty(node, c.id, right));
        EXPECT_TRUE(accessor.SetProperty(node, c.id, static_cast<XBase*>(nullptr)));
        EXPECT_TRUE(accessor.GetProperty(node, c.id, out));
        EXPECT_EQ(nullptr, out);
    }
}

TEST_F(ShadingAccessors, LayerListsChangeTheirOwnSlotOfEachLayer) {
    XLayeredShader* shader = LayeredShaderWith(2);
    XBase* glow[] = {Make(10), Make(9)};
    XBase* transparency[] = {Make(10), Make(10)};
    ASSERT_TRUE(shader->SetLayer(0, Make(10), transparency[0], glow[0]));
    ASSERT_TRUE(shader->SetLayer(1, Make(10), transparency[1], glow[1]));
    const XPropertyAccessor& accessor = shader->GetPropertyAccessor();

    const XArray<XBase*> colours = ArrayOf<XBase*>({Make(11), Make(13)});
    EXPECT_TRUE(accessor.SetProperty(shader, 6, colours));
    XArray<XBase*> out = ArrayOf<XBase*>({glow[0], glow[0], glow[0]});
    EXPECT_TRUE(accessor.GetProperty(shader, 6, out));
    EXPECT_EQ(VectorOf(colours), VectorOf(out));
    EXPECT_TRUE(accessor.GetProperty(shader, 4, out));
    EXPECT_EQ(std::vector<XBase*>(std::begin(glow), std::end(glow)), VectorOf(out));
    EXPECT_TRUE(accessor.GetProperty(shader, 5, out));
    EXPECT_EQ(std::vector<XBase*>(std::begin(transparency), std::end(transparency)), VectorOf(out));

    // One node per layer or nothing changes; a node that is no material clears its slot.
    for (int32_t id : {4, 5, 6}) EXPECT_FALSE(accessor.SetProperty(shader, id, ArrayOf<XBase*>({glow[0]}))) << id;
    EXPECT_FALSE(accessor.SetProperty(shader, 4, ArrayOf<XBase*>({glow[1], glow[0], glow[1]})));
    EXPECT_TRUE(accessor.GetProperty(shader, 4, out));
    EXPECT_EQ(std::vector<XBase*>(std::begin(glow), std::end(glow)), VectorOf(out));
    EXPECT_TRUE(accessor.SetProperty(shader, 4, ArrayOf<XBase*>({Make(89), nullptr})));
    EXPECT_TRUE(accessor.GetProperty(shader, 4, out));
    EXPECT_EQ(std::vector<XBase*>({nullptr, nullptr}), VectorOf(out));
    EXPECT_TRUE(accessor.GetProperty(shader, 6, out));
    EXPECT_EQ(VectorOf(colours), VectorOf(out));
}

TEST_F(ShadingAccessors, PlacementNameTravelsAsAString) {
    XBase* placement = Make(89);
    const XPropertyAccessor& accessor = placement->GetPropertyAccessor();
    EXPECT_TRUE(accessor.SetProperty(placement, 11, std::string("maps/brick wall.png")));
    std::string out = "old";
    EXPECT_TRUE(accessor.GetProperty(placement, 11, out));
    EXPECT_EQ("maps/brick wall.png", out);
    EXPECT_FALSE(accessor.SetProperty(placement, 11, 1.5f));
    float number = 4;
    EXPECT_FALSE(accessor.GetProperty(placement, 11, number));
    EXPECT_EQ(4, number);
    EXPECT_TRUE(accessor.SetProperty(placement, 8, 0.5f));
    EXPECT_EQ(0.5f, NodeCast<XTexPlacement2D>(placement)->GetRotateUV());
}

TEST_F(ShadingAccessors, OtherNodesAndIdsOutsideTheTablesReachNothing) {
    XBase* bone = Make(86);
    for (int typeId : {13, 15, 16, 10, 11, 8, 9, 12, 14, 89, 2, 170, 3, 5, 6}) {
        SCOPED_TRACE(typeId);
        VRQTest::ExpectNothingBeyondTheClass(Make(typeId), bone, 1, 2);
    }
    // The plain and layered textures have no typed access at all.
    for (int typeId : {2, 170}) {
        XBase* texture = Make(typeId);
        for (int32_t id = 1; id <= 3; ++id) ExpectNoTypedAccess(texture->GetPropertyAccessor(), texture, id);
    }
}

} // namespace
