// Typed access of the dynamics fields and the emitter: which ids each value
// type reaches on each kind, every own row set and read back, the shapes list,
// the emitter's object and transform set together and its two range checks.
#include "TestSupport.h"
#include "TypedRowCheck.h"

using namespace VRQ;
using VRQTest::ArrayOf;
using VRQTest::VectorOf;

namespace {

using FieldAccessors = VRQTest::TypedAccessTest;

// The getter of one value type, by the property type code that names it.
bool Reaches(XBase* node, int32_t type, int32_t id) {
    const XPropertyAccessor& accessor = node->GetPropertyAccessor();
    switch (type) {
    case kPropertyBool: {
        bool v = false;
        return accessor.GetProperty(node, id, v);
    }
    case kPropertyFloat: {
        float v = 0;
        return accessor.GetProperty(node, id, v);
    }
    case kPropertyUnsigned: {
        uint32_t v = 0;
        return accessor.GetProperty(node, id, v);
    }
    case kPropertyVector3: {
        XVector3 v;
        return accessor.GetProperty(node, id, v);
    }
    case kPropertyColour: {
        XColour v;
        return accessor.GetProperty(node, id, v);
    }
    case kPropertyNode: {
        XBase* v = nullptr;
        return accessor.GetProperty(node, id, v);
    }
    case kPropertyNodeList: {
        XArray<XBase*> v;
        return accessor.GetProperty(node, id, v);
    }
    default: ADD_FAILURE() << "no getter for type " << type; return false;
    }
}

TEST_F(FieldAccessors, EachKindReachesItsOwnIdsAndThoseItsChainPassesOn) {
    const struct Case {
        int typeId;
        int32_t type;
        int32_t id;
        bool reached;
    } cases[] = {
        // The field's floats and lists answer for its own ids only.
        {105, kPropertyFloat, 56, true},     // magnitude, through the field's accessor
        {105, kPropertyFloat, 38, false},    // min_translateX_limit
        {107, kPropertyNodeList, 61, true},  // shapes
        {107, kPropertyNodeList, 15, false}, // children
        // Its bools, unsigneds and vectors go on to the bone.
        {105, kPropertyVector3, 3, true},   // translate
        {105, kPropertyVector3, 63, true},  // volume_offset
        {105, kPropertyBool, 20, true},     // has_min_translateX_limit
        {108, kPropertyUnsigned, 19, true}, // rotate_order
        {108, kPropertyUnsigned, 66, true}, // volume_type
        // The volume axis and vortex vectors pass over the field.
        {112, kPropertyVector3, 63, false},
        {112, kPropertyVector3, 3, true},
        {112, kPropertyVector3, 75, true}, // turbulence_offset
        {113, kPropertyVector3, 63, false},
        {113, kPropertyVector3, 2, true}, // scale
        {113, kPropertyFloat, 64, true},  // section_radius
        {112, kPropertyBool, 62, true},   // volume_exclusion
        // A kind's ids are its own: the air's 67 is no drag's vector.
        {106, kPropertyFloat, 67, false},
        {106, kPropertyVector3, 67, true},
        // Emitter: its floats, unsigneds and references end at its own ids.
        {101, kPropertyFloat, 38, false},
        {101, kPropertyFloat, 79, true},     // luminance_offset
        {101, kPropertyUnsigned, 19, false}, // rotate_order
        {101, kPropertyNode, 16, false},     // parent
        {101, kPropertyColour, 61, true},
        {101, kPropertyColour, 7, false},
        {101, kPropertyVector3, 2, true},   // scale
        {101, kPropertyVector3, 66, true},  // volume_offset
        {101, kPropertyBool, 4, true},      // visible: the bone's bools stay
        {101, kPropertyNodeList, 15, true}, // children: the bone's lists stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.typeId << " id " << c.id);
        EXPECT_EQ(c.reached, Reaches(Make(c.typeId), c.type, c.id));
    }
}

// The field's rows are checked on an air field, every kind's on its own node.
TEST_F(FieldAccessors, EveryOwnRowSetsAndReadsBack) {
    VRQTest::RowNodes nodes(model);
    const VRQTest::StoredRowsCase kinds[] = {
        {105, kAirProperties},        {106, kDragProperties},      {107, kGravityProperties},
        {108, kNewtonProperties},     {109, kRadialProperties},    {110, kTurbulenceProperties},
        {111, kUniformProperties},    {112, kVolumeAxisProperties}, {113, kVortexProperties},
    };
    VRQTest::ExpectStoredRows(model, kinds, nodes);
    // The sweep angle is kept within a turn: it reads back what is inside.
    XBase* air = Make(105, "air");
    VRQTest::ExpectOwnRows(air, kFieldProperties, 9, nodes);
    VRQTest::ExpectOwnRows(air, kFieldProperties + 10, 1, nodes);
    VRQTest::ExpectSetAndReadBack(air, 65, 1.5f);
    // The object emitted from is a geometry, its transform a bone.
    nodes.Give(0, {Make(28), Make(86)});
    VRQTest::ExpectOwnRows(Make(101, "emitter"), kEmitterProperties, nodes);
}

TEST_F(FieldAccessors, ShapesAreReplacedByTheGeometryOfTheList) {
    auto* field = NodeCast<XField>(Make(110));
    XBase* old = Make(40);
    XBase* particles = Make(40);
    XBase* mesh = Make(28);
    ASSERT_TRUE(field->AddShape(old));
    ASSERT_TRUE(field->AddShape(old));
    const XPropertyAccessor& accessor = field->GetPropertyAccessor();
    EXPECT_TRUE(accessor.SetProperty(field, 61, ArrayOf<XBase*>({particles, nullptr, Make(86), mesh})));
    EXPECT_EQ(std::vector<XBase*>({particles, mesh}), std::vector<XBase*>({field->GetShape(0), field->GetShape(1)}));
    EXPECT_EQ(2u, field->GetNumShapes());

    XArray<XBase*> out = ArrayOf<XBase*>({old, old, old});
    EXPECT_TRUE(accessor.GetProperty(field, 61, out));
    EXPECT_EQ(std::vector<XBase*>({particles, mesh}), VectorOf(out));

    EXPECT_TRUE(accessor.SetProperty(field, 61, XArray<XBase*>()));
    EXPECT_EQ(0u, field->GetNumShapes());
}

TEST_F(FieldAccessors, SweepAngleKeepsTheClassRange) {
    XBase* field = Make(111);
    const XPropertyAccessor& accessor = field->GetPropertyAccessor();
    float sweep = 0;
    EXPECT_TRUE(accessor.SetProperty(field, 65, 9.0f));
    EXPECT_TRUE(accessor.GetProperty(field, 65, sweep));
    EXPECT_EQ(kFullSweep, sweep);
}

TEST_F(FieldAccessors, EmitterObjectAndTransformKeepEachOther) {
    auto* emitter = NodeCast<XEmitter>(Make(101));
    XBase* mesh = Make(28);
    XBase* place = Make(86);
    XBase* bone = Make(86);
    ASSERT_NE(nullptr, model.CreateInstance(place, mesh));
    const XPropertyAccessor& accessor = emitter->GetPropertyAccessor();

    // The object alone: its transform comes from the object's instance.
    EXPECT_TRUE(accessor.SetProperty(emitter, 63, mesh));
    EXPECT_EQ(mesh, emitter->GetEmitterObject());
    EXPECT_EQ(place, emitter->GetEmitterTransform());
    EXPECT_TRUE(accessor.SetProperty(emitter, 64, bone));
    EXPECT_EQ(mesh, emitter->GetEmitterObject());
    EXPECT_EQ(bone, emitter->GetEmitterTransform());

    // A transform that is no bone goes on as null, which the class takes as
    // missing; an object that is no geometry goes on as null, clearing both.
    EXPECT_TRUE(accessor.SetProperty(emitter, 64, mesh));
    EXPECT_EQ(mesh, emitter->GetEmitterObject());
    EXPECT_EQ(place, emitter->GetEmitterTransform());
    EXPECT_TRUE(accessor.SetProperty(emitter, 63, bone));
    XBase* out = mesh;
    EXPECT_TRUE(accessor.GetProperty(emitter, 63, out));
    EXPECT_EQ(nullptr, out);
    out = mesh;
    EXPECT_TRUE(accessor.GetProperty(emitter, 64, out));
    EXPECT_EQ(nullptr, out);

    // A node of another model: the class refuses, the setter still answers true.
    XModel other;
    EXPECT_TRUE(accessor.SetProperty(emitter, 63, mesh));
    EXPECT_TRUE(accessor.SetProperty(emitter, 63, other.CreateNode(28)));
    EXPECT_EQ(mesh, emitter->GetEmitterObject());
}

TEST_F(FieldAccessors, EmitterTypeAndVolumeShapeKeepTheirRanges) {
    auto* emitter = NodeCast<XEmitter>(Make(101));
    const XPropertyAccessor& accessor = emitter->GetPropertyAccessor();
    const struct Case {
        int32_t id;
        uint32_t value;
        bool taken;
    } cases[] = {
        {62, 3u, true}, {62, 4u, false}, {62, 0xFFFFFFFFu, false}, {65, 6u, true}, {65, 7u, false}, {65, 0u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " = " << c.value);
        uint32_t before = 99;
        ASSERT_TRUE(accessor.GetProperty(emitter, c.id, before));
        EXPECT_EQ(c.taken, accessor.SetProperty(emitter, c.id, c.value));
        uint32_t after = 99;
        EXPECT_TRUE(accessor.GetProperty(emitter, c.id, after));
        EXPECT_EQ(c.taken ? c.value : before, after);
    }
}

TEST_F(FieldAccessors, OtherNodesAndIdsOutsideTheTablesReachNothing) {
    XBase* mesh = Make(28);
    for (int typeId : {105, 106, 107, 108, 109, 110, 111, 112, 113, 101}) {
        SCOPED_TRACE(typeId);
        VRQTest::ExpectNothingBeyondTheClass(Make(typeId), mesh, 3, 61);
    }
}

} // namespace
