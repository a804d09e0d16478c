// Shape and geometry bases: instance lists, deleting and copying through
// instances and deformers, and the geometry's part of both file forms.
#include "TestSupport.h"

#include "VRQ/Deformer.h"
#include "VRQ/Geometry.h"
#include "VRQ/Instance.h"
#include "VRQ/Material.h"
#include "VRQ/Shape.h"

using namespace VRQ;
using VRQTest::LibraryTest;

using VRQTest::BodyOf;
using VRQTest::ReadBody;

namespace {

// The binary body written by one node and read back by another; its size in bytes.
bool BinaryCopy(XBase& from, XBase& to, long* bytes = nullptr) {
    // The size is stored before the read is tried, so a caller gets it even when reading fails. An
    // empty body counts as a failure and is never handed to the reader.
    std::string body = VRQTest::BinaryBodyOf(from);
    if (bytes) *bytes = static_cast<long>(body.size());
    return !body.empty() && VRQTest::ReadBinaryBody(to, body);
}

} // namespace

class ShapeGeometryTest : public LibraryTest {};

TEST_F(ShapeGeometryTest, GeometryTextAndBinaryBodies) {
    XModel model;
    XGeometry geometry(&model);
    // The one-letter name counts in the size checked below, though neither name nor id appears in
    // the text body.
    geometry.SetName("g");
    geometry.SetId(5);
    XArray<XVector3> points;
    points.PushBack(XVector3(1, 2.5f, -3));
    // Text carries six significant digits, so 123456789 is written as 1.23457e+08, while the
    // binary form has to return the exact float.
    points.PushBack(XVector3(0.1f, 1e-7f, 123456789));
    geometry.SetPoints(points);
    EXPECT_EQ(BodyOf(geometry),
              "\tpoints 2\n\t\t1 2.5 -3\n\t\t0.1 1e-07 1.23457e+08\n\tdeformer_queue 0\n\tintermediate_object 0\n");
    // Base part (2 + name + 4 id) plus 4 + 24 + 4 + 1, plus the chunk header.
    EXPECT_EQ(geometry.GetDataSize(), 8u + 2 + 1 + 4 + 33);

    geometry.SetIntermediateObject(true);
    XGeometry back(&model);
    long bytes = 0;
    ASSERT_TRUE(BinaryCopy(geometry, back, &bytes));
    // The binary body is 40 bytes and has no chunk header, while GetDataSize includes the header's
    // 8 and gives 48.
    EXPECT_EQ(bytes + 8, static_cast<long>(geometry.GetDataSize()));
    ASSERT_EQ(back.GetNumPoints(), 2u);
    EXPECT_EQ(back.GetPoints()[1], points[1]);
    // A point is stored as three floats, 12 bytes, so w is not in the file and comes back as 0.
    EXPECT_EQ(back.GetPoints()[1].w, 0.0f);
    EXPECT_TRUE(back.GetIntermediateObject());

    XGeometry text(&model);
    // The two texts are compared instead of the points, because the text form has already rounded
    // the coordinates.
    ASSERT_TRUE(ReadBody(text, BodyOf(geometry)));
    EXPECT_EQ(BodyOf(text), BodyOf(geometry));
}

TEST_F(ShapeGeometryTest, QueueIsWrittenOnlyWithTheDeformerSaveFlag) {
    XModel model;
    XBase* a = model.CreateNode(117);
    XBase* b = model.CreateNode(119);
    ASSERT_TRUE(a && b);
    XGeometry geometry(&model);
    XArray<XDeformer*> queue;
    queue.PushBack(NodeCast<XDeformer>(a));
    queue.PushBack(NodeCast<XDeformer>(b));
    // A deformer may stand in the queue more than once. The model numbers its nodes from 1, so the
    // queue is written as 1 2 1.
    queue.PushBack(NodeCast<XDeformer>(a));
    geometry.SetDeformerQueue(queue);
    uint32_t withQueue = geometry.GetDataSize();
    EXPECT_NE(BodyOf(geometry).find("\tdeformer_queue 3 1 2 1\n"), std::string::npos);

    model.GetSaveFlags().Clear(kSaveDeformers);
    // Three ids of 4 bytes drop out, 12 in all. The count stays in the file as 0, so a reader
    // still finds the field.
    EXPECT_EQ(geometry.GetDataSize(), withQueue - 12);
    EXPECT_NE(BodyOf(geometry).find("\tdeformer_queue 0\n"), std::string::npos);
    XGeometry back(&model);
    long bytes = 0;
    ASSERT_TRUE(BinaryCopy(geometry, back, &bytes));
    EXPECT_EQ(bytes + 8, static_cast<long>(geometry.GetDataSize()));
    EXPECT_TRUE(back.DeformerQueueIds().Empty());

    // Deleting a queued deformer drops its first occurrence only.
    model.GetSaveFlags().Set(kSaveDeformers);
    // Removing the first 1 from 1 2 1 leaves 2 1, so the deformer is still queued after its own
    // death was announced once.
    EXPECT_TRUE(geometry.NodeDeath(a->GetId()));
    XArray<XDeformer*> left;
    ASSERT_TRUE(geometry.GetDeformerQueue(left));
    ASSERT_EQ(left.Size(), 2u);
    EXPECT_EQ(left[0], b);
    EXPECT_EQ(left[1], a);
}

TEST_F(ShapeGeometryTest, TextReadingByVersionAndFaults) {
    struct Case {
        const char* name;
        int version;
        int type; // 26 geometry, 40 particle shape
        const char* text;
        bool ok;
        uint32_t points;
        const char* message;
    };
    // A null message means that only the result and the number of points are checked. In the
    // failing cases no points may be left behind, even where a count was read before the fault.
    const Case cases[] = {
        {"upper-case keys", 4, 26, "POINTS 1 1 2 3 DEFORMER_QUEUE 0 INTERMEDIATE_OBJECT 1", true, 1, nullptr},
        {"version 3 has no flag", 3, 26, "points 1 1 2 3 deformer_queue 0", true, 1, nullptr},
        {"version-3 particles have no points", 3, 40, "fields 0", true, 0, nullptr},
        {"version-4 particles have points", 4, 40,
         "points 1 1 2 3 deformer_queue 0 intermediate_object 0 fields 0 depth_sort 0 lifespan_type LIVE_FOREVER "
         "lifespan 1 lifespan_random 0 particle_type POINT material 0",
         true, 1, nullptr},
        {"missing key", 4, 26, "points 0 queue 0", false, 0, "Expected deformer_queue got queue [Geometry:"},
        {"count beyond the text", 4, 26, "points 2000000000 1 2 3", false, 0, "UnExpected file-IO error"},
        {"short point", 4, 26, "points 1 1 2", false, 0, "UnExpected file-IO error"},
        {"negative queue count", 4, 26, "points 0 deformer_queue -1 intermediate_object 0", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message logged by an earlier case could satisfy the check of a later
        // one.
        log.messages.clear();
        XModel model;
        // The reader takes the version from the model, so it has to be set before the body is
        // read. It decides which keys are expected: version 3 ends after the queue, version 4 goes
        // on to intermediate_object.
        model.SetFileVersion(c.version);
        XGeometry plain(&model);
        XGeometry* geometry = c.type == 26 ? &plain : NodeCast<XGeometry>(model.CreateNode(c.type));
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(ReadBody(*geometry, c.text), c.ok);
        EXPECT_EQ(geometry->GetNumPoints(), c.points);
        if (c.message) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
        }
    }
}

TEST_F(ShapeGeometryTest, ZeroPointCountKeepsThePointsThereAre) {
    XModel model;
    XGeometry geometry(&model);
    ASSERT_TRUE(ReadBody(geometry, "points 1 7 8 9 deformer_queue 0 intermediate_object 0"));
    // A count of zero or below is no error and does not empty the array: the point 7 8 9 survives
    // both this read and the one with -4.
    ASSERT_TRUE(ReadBody(geometry, "points 0 deformer_queue 0 intermediate_object 0"));
    ASSERT_EQ(geometry.GetNumPoints(), 1u);
    EXPECT_EQ(geometry.GetPoints()[0], XVector3(7, 8, 9));
    ASSERT_TRUE(ReadBody(geometry, "points -4 deformer_queue 0 intermediate_object 0"));
    EXPECT_EQ(geometry.GetNumPoints(), 1u);
}

TEST_F(ShapeGeometryTest, BinaryCountsAreCheckedAgainstTheChunk) {
    XModel model;
    XGeometry geometry(&model);
    geometry.SetName("g");
    // name, id, then a points count no chunk of this size can hold
    const char bytes[] = {1, 0, 'g', 5, 0, 0, 0, '\xff', '\xff', '\xff', 0x7f, 0, 0, 0, 0};
    // The count's bytes, low byte first, give 2147483647, but only four bytes follow. The read
    // must fail on the count and leave the array empty.
    EXPECT_FALSE(VRQTest::ReadBinaryBody(geometry, std::string(bytes, sizeof bytes)));
    EXPECT_EQ(geometry.GetNumPoints(), 0u);
}

TEST_F(ShapeGeometryTest, CopyClonesQueuedDeformersWithTheCopyFlag) {
    XModel model;
    XGeometry* source = NodeCast<XGeometry>(model.CreateNode(28));
    XDeformer* deformer = NodeCast<XDeformer>(model.CreateNode(117));
    ASSERT_TRUE(source && deformer);
    XArray<XDeformer*> queue;
    queue.PushBack(deformer);
    source->SetDeformerQueue(queue);
    // The source has to be in the affected list before cloning, because the checks below expect it
    // at index 0 of the cloned deformer's list and the copy at index 1.
    deformer->AddAffected(source);
    source->GetPoints().PushBack(XVector3(1, 2, 3));
    source->SetIntermediateObject(true);

    XGeometry* copy = NodeCast<XGeometry>(source->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNumPoints(), 1u);
    EXPECT_TRUE(copy->GetIntermediateObject());
    XArray<XDeformer*> cloned;
    ASSERT_TRUE(copy->GetDeformerQueue(cloned));
    ASSERT_EQ(cloned.Size(), 1u);
    // The copy gets a deformer of its own, so changing one geometry's deformer leaves the other's
    // alone.
    EXPECT_NE(cloned[0], deformer);
    // The clone starts with its source's affected list; the copy joins it.
    EXPECT_EQ(cloned[0]->AffectedIds().Find(source->GetId()), 0);
    EXPECT_EQ(cloned[0]->AffectedIds().Find(copy->GetId()), 1);

    model.GetCopyFlags().Clear(kCopyDeformers);
    // With the flag off the copy's queue is empty; it does not fall back on sharing the source's
    // deformer.
    XGeometry* plain = NodeCast<XGeometry>(source->Clone());
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->DeformerQueueIds().Empty());
}

TEST_F(ShapeGeometryTest, DeformerAffectedListAndSoleDeformersGoAlong) {
    XModel model;
    XGeometry* a = NodeCast<XGeometry>(model.CreateNode(28));
    XGeometry* b = NodeCast<XGeometry>(model.CreateNode(28));
    XDeformer* shared = NodeCast<XDeformer>(model.CreateNode(117));
    XDeformer* sole = NodeCast<XDeformer>(model.CreateNode(117));
    XBase* notGeometry = model.CreateNode(49);
    EXPECT_TRUE(shared->AddAffected(a));
    // The result tells whether the list grew: a geometry already listed, a node that is no
    // geometry and null are all refused.
    EXPECT_FALSE(shared->AddAffected(a));
    EXPECT_FALSE(shared->AddAffected(notGeometry));
    EXPECT_FALSE(shared->AddAffected(nullptr));
    EXPECT_TRUE(shared->AddAffected(b));
    EXPECT_TRUE(sole->AddAffected(a));
    XArray<XDeformer*> queue;
    queue.PushBack(shared);
    queue.PushBack(sole);
    a->SetDeformerQueue(queue);

    XIdSet ids;
    // This relies on kDeleteSoleDeformers being on in a new model. One deformer affects only this
    // geometry and goes along; the other also affects the second geometry and has to stay.
    a->PreDelete(ids);
    EXPECT_EQ(ids, XIdSet{sole->GetId()});
    model.GetDeleteFlags().Clear(kDeleteSoleDeformers);
    ids.clear();
    a->PreDelete(ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(ShapeGeometryTest, ShapeInstancesInModelOrderAndRebuiltAfterLoad) {
    XModel model;
    XBase* bone1 = model.CreateNode(86);
    XBase* bone2 = model.CreateNode(86);
    XShape* shape = NodeCast<XShape>(model.CreateNode(49));
    XInstance* first = model.CreateInstance(bone1, shape);
    XInstance* second = model.CreateInstance(bone2, shape);
    ASSERT_TRUE(first && second);
    // Asking for a pair of parent and shape that already exists returns the existing instance
    // instead of a second one.
    EXPECT_EQ(model.CreateInstance(bone1, shape), first);

    // The list's order does not matter; the model's does.
    shape->InstanceIds().Clear();
    shape->InstanceIds().PushBack(2);
    shape->InstanceIds().PushBack(1);
    XArray<XInstance*> instances;
    ASSERT_TRUE(shape->GetInstances(instances));
    ASSERT_EQ(instances.Size(), 2u);
    EXPECT_EQ(instances[0], first);
    EXPECT_EQ(instances[1], second);

    shape->InstanceIds().Clear();
    // PostLoad fills the emptied list from the model's instances. The second call shows that
    // repeating it adds no duplicates.
    shape->PostLoad();
    shape->PostLoad();
    ASSERT_EQ(shape->InstanceIds().Size(), 2u);
    EXPECT_EQ(shape->InstanceIds()[0], 1u);
    EXPECT_EQ(shape->InstanceIds()[1], 2u);

    // The parent bone of one instance dies: that instance goes, the other stays.
    EXPECT_TRUE(shape->NodeDeath(bone1->GetId()));
    // The instance is removed from the model as well as from the shape's list, so pointers to it
    // must not be used after this.
    EXPECT_EQ(model.FindInstance(1), nullptr);
    EXPECT_EQ(model.FindInstance(2), second);
    ASSERT_EQ(shape->InstanceIds().Size(), 1u);
    EXPECT_EQ(shape->InstanceIds()[0], 2u);
    // This bone is the parent of the last instance, and here the result is false, where the
    // earlier call with an instance remaining gave true.
    EXPECT_FALSE(shape->NodeDeath(bone2->GetId()));
}

TEST_F(ShapeGeometryTest, ShapePreDeleteCollectsPlainBonesAndUnsharedMaterials) {
    XModel model;
    XBase* bone = model.CreateNode(86);
    XBase* joint = model.CreateNode(87);
    XBase* other = model.CreateNode(86);
    XShape* shape = NodeCast<XShape>(model.CreateNode(49));
    XShape* otherShape = NodeCast<XShape>(model.CreateNode(49));
    XBase* own = model.CreateNode(10);
    XBase* shared = model.CreateNode(10);
    XBase* twice = model.CreateNode(10);
    XInstance* underBone = model.CreateInstance(bone, shape);
    XInstance* underJoint = model.CreateInstance(joint, shape);
    XInstance* elsewhere = model.CreateInstance(other, otherShape);
    underBone->SetMaterial(own);
    // This material is also used by an instance of the other shape, which must keep it from being
    // collected.
    underJoint->SetMaterial(shared, 0);
    underJoint->SetMaterial(twice, 1);
    // Two slots of one instance hold the same material. That counts as two uses, so it is not
    // collected even though no other shape has it.
    underJoint->SetMaterial(twice, 2);
    elsewhere->SetMaterial(shared);

    model.GetDeleteFlags().Clear(0xffffffffu);
    // With this flag alone only the bone of kind 86 is collected. The joint of kind 87 is a parent
    // of the shape too but stays, and no materials are added.
    model.GetDeleteFlags().Set(kDeleteInstanceParents);
    XIdSet ids;
    shape->PreDelete(ids);
    EXPECT_EQ(ids, XIdSet{bone->GetId()});

    model.GetDeleteFlags().Clear(0xffffffffu);
    model.GetDeleteFlags().Set(kDeleteUnsharedMaterials);
    ids.clear();
    shape->PreDelete(ids);
    EXPECT_EQ(ids, XIdSet{own->GetId()});

    XArray<XInstance*> users;
    ASSERT_TRUE(NodeCast<XMaterial>(twice)->ListInstances(users));
    // The list has one entry per slot, not per instance: the same instance appears twice.
    EXPECT_EQ(users.Size(), 2u);
}

TEST_F(ShapeGeometryTest, DeformerBaseBody) {
    XModel model;
    XDeformer deformer(&model);
    XBase* mesh = model.CreateNode(28);
    ASSERT_TRUE(deformer.AddAffected(mesh));
    XTextOut out;
    ASSERT_TRUE(deformer.WriteChunk(out));
    // The first 1 is the count, the second the mesh's id, as it is the first node created in this
    // model.
    EXPECT_EQ(out.Take(), "\taffected 1 1\n\tenvelope_weight 1\n");
    XDeformer back(&model);
    // Ids 4 and 5 belong to no node in this model; reading keeps them as they are and counts both.
    XTextIn in(std::string("AFFECTED 2 4 5 ENVELOPE_WEIGHT 0.5"));
    ASSERT_TRUE(back.ReadChunk(in));
    EXPECT_EQ(back.GetNumAffected(), 2u);
    EXPECT_EQ(back.GetEnvelopeWeight(), 0.5f);
    // Version-3 files have no envelope weight.
    model.SetFileVersion(3);
    XDeformer old(&model);
    XTextIn oldIn(std::string("affected 0"));
    ASSERT_TRUE(old.ReadChunk(oldIn));
    // With no weight in the text the deformer keeps the 1 it was constructed with.
    EXPECT_EQ(old.GetEnvelopeWeight(), 1.0f);
}
