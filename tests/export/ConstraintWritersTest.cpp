/*
 * Builds small constraint scenes with MEL commands, collects them for export, and compares the
 * chunk that WriteConstraint produces with the expected text. A table holds the setup and expected
 * keys for ten constraint kinds, and Build turns a row into a scene with a follower, the
 * constraint "c" below it and a first target. The order is fixed: scene first, then Collect, which
 * registers nodes under ids, then Written, because targets and the constrained node appear in the
 * chunk as ids. The last test goes through an exported file instead and reads offset, targets and
 * weights back from the loaded model.
 */
#include <string>

#include "VRQ/PointConstraint.h"
#include "WriterFixture.h"

namespace {

// One row drives both sides of a comparison: setup changes the node and keys is the text that
// change must produce. With factor 2 an offset of 0.5 0.25 1 is expected as 1 0.5 2, while
// distance_between 4, twist 0.75 and the pivot_space matrix keep the values that were set. A new
// value in setup therefore needs its counterpart in keys.
struct ConstraintCase {
    const char* type;
    const char* keyword;
    // Selects the mesh connection in Build, and also the form of the name under which the target's
    // id is looked up.
    bool geometryTarget;
    const char* setup;  // MEL for the kind's own attributes, on the node "c"
    const char* keys;   // the lines after the targets under -scaling_factor 2
};

// Angles are set in radians, so every value below is the one the host holds.
const ConstraintCase kKinds[] = {
    {"aimConstraint", "AIM_CONSTRAINT", false, "setAttr c.aimVector 1 2 3; setAttr c.upVector 0 1 0;"
                                               "setAttr c.offset 0.5 0.25 1;",
     "\taim_vector 1 2 3\n\tup_vector 0 1 0\n\toffset 1 0.5 2\n"},
    {"lookAt", "LOOK_AT_CONSTRAINT", false,
     "setAttr c.aimVector 1 2 3; setAttr c.upVector 0 1 0; setAttr c.offset 0.5 0.25 1;"
     "setAttr c.distanceBetween 4; setAttr c.twist 0.75;",
     "\taim_vector 1 2 3\n\tup_vector 0 1 0\n\toffset 1 0.5 2\n\tdistance_between 4\n\ttwist 0.75\n"},
    {"geometryConstraint", "GEOMETRY_CONSTRAINT", true, "", ""},
    {"normalConstraint", "NORMAL_CONSTRAINT", true, "setAttr c.aimVector 1 2 3; setAttr c.upVector 0 1 0;",
     "\taim_vector 1 2 3\n\tup_vector 0 1 0\n"},
    {"orientConstraint", "ORIENT_CONSTRAINT", false, "setAttr c.offset 0.5 0.25 1;", "\toffset 1 0.5 2\n"},
    {"pointConstraint", "POINT_CONSTRAINT", false, "setAttr c.offset 0.5 0.25 1;", "\toffset 1 0.5 2\n"},
    {"parentConstraint", "PARENT_CONSTRAINT", false, "", ""},
    {"poleVectorConstraint", "POLE_VECTOR_CONSTRAINT", false,
     "setAttr c.offset 0.5 0.25 1; setAttr c.pivotSpace -type matrix 1 0 0 0 0 2 0 0 0 0 3 0 4 5 6 1;",
     "\toffset 1 0.5 2\n\tpivot_space\n\t\t1 0 0 0\n\t\t0 2 0 0\n\t\t0 0 3 0\n\t\t4 5 6 1\n"},
    {"scaleConstraint", "SCALE_CONSTRAINT", false, "setAttr c.offset 0.5 0.25 1;", "\toffset 1 0.5 2\n"},
    {"tangentConstraint", "TANGENT_CONSTRAINT", true, "setAttr c.aimVector 1 2 3; setAttr c.upVector 0 1 0;",
     "\taim_vector 1 2 3\n\tup_vector 0 1 0\n"},
};

class ConstraintWriterTest : public WriterTest {
protected:
    // A constraint "c" under "follower" that drives it, with its first target fed by a
    // node named locator1 (a transform, or a mesh for the kinds that follow surfaces).
    void Build(const ConstraintCase& kind) {
        // The follower has to exist before the constraint is created, since "c" is parented under
        // it, and "ground" is there to hold the mesh of the surface kinds.
        mel("currentUnit -angle rad; createNode transform -n follower; createNode transform -n ground;");
        mel(std::string("createNode ") + kind.type + " -n c -p follower;" +
            "connectAttr follower.parentMatrix[0] c.constraintParentInverseMatrix;");
        // Either branch connects target[0] and names the source locator1, so the expected alias is
        // locator1W0 for all kinds. Only the connected attribute differs: targetGeometry for
        // surfaces, targetParentMatrix for transforms.
        if (kind.geometryTarget)
            mel("createNode mesh -n locator1 -p ground; connectAttr locator1.outGeometry c.target[0].targetGeometry;");
        else
            mel("createNode transform -n locator1; connectAttr locator1.parentMatrix[0] c.target[0].targetParentMatrix;");
        // The weight 0.5 differs from the 1 that an unset weight is written as, so a writer that
        // ignored the attribute would be noticed. The row's own commands come last because they
        // address "c".
        mel(std::string("setAttr c.target[0].targetWeight 0.5;") + kind.setup);
    }
};

TEST_F(ConstraintWriterTest, EveryKindWritesItsTargetsAndKeysInOrder) {
    for (const char* version : {"3", "4"}) {
        for (const ConstraintCase& kind : kKinds) {
            SCOPED_TRACE(std::string(kind.type) + " version " + version);
            core.reset();  // one exporter core at a time
            // Build uses the same node names on each pass, so the previous scene has to go before
            // "c", "follower" and "locator1" can be created again.
            vrqhost::resetScene();
            core = std::make_unique<VRQ::ExporterCore>();
            Build(kind);
            Collect(std::string("-scaling_factor=2;-vrq_version=") + version);
            const std::string text =
                Written([&](VRQ::ChunkWriter& w) { return w.WriteConstraint(Node("c"), R()); });
            // A transform target is looked up by its path with a leading bar, a mesh target by its
            // plain name. The alias in the chunk has no bar in either case.
            const std::string target = kind.geometryTarget ? "locator1" : "|locator1";
            // Without this check an unregistered target would put 0 into the expected text as
            // well, and a chunk that refers to nothing could still match.
            ASSERT_NE(R().IdOfName(target.c_str()), 0);
            EXPECT_EQ(text, Header(kind.keyword, "c", Id("c")) + Body("c") + "\taffected " + IdText("follower") +
                                "\n\tnum_targets 1\n\t\t" + std::to_string(R().IdOfName(target.c_str())) +
                                " locator1W0 0.5\n" + kind.keys + "}\n");
        }
    }
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(Warnings().empty());
}

// The index relies on the row order of kKinds: pointConstraint is the sixth row. Inserting or
// moving a row above it makes the tests below build another kind, so adjust the index along with
// the table.
const ConstraintCase& kPoint = kKinds[5];

TEST_F(ConstraintWriterTest, AnUnconnectedTargetEndsTheListAndSparseTargetsAreAllRead) {
    Build(kPoint);
    // On "c", element 1 gets a weight but no connection, while element 2 is connected. The list is
    // expected to stop at element 1, which leaves one target although locator3 is wired up behind
    // the gap.
    mel("createNode transform -n locator2; createNode transform -n locator3;"
        "setAttr c.target[1].targetWeight 0.25;"
        "connectAttr locator3.parentMatrix[0] c.target[2].targetParentMatrix;"
        // Elements 0 and 2 only.
        "createNode pointConstraint -n sparse -p follower;"
        "connectAttr locator2.parentMatrix[0] sparse.target[0].targetParentMatrix;"
        "connectAttr locator3.parentMatrix[0] sparse.target[2].targetParentMatrix;"
        "setAttr sparse.target[2].targetWeight 0.125;"
        "connectAttr follower.parentMatrix[0] sparse.constraintParentInverseMatrix;");
    Collect("");
    const std::string gap = Written([&](VRQ::ChunkWriter& w) { return w.WriteConstraint(Node("c"), R()); });
    // Ending the search text with the offset key proves that no second target line follows the
    // first.
    EXPECT_NE(gap.find("	num_targets 1\n\t\t" + IdText("locator1") + " locator1W0 0.5\n\toffset "),
              std::string::npos)
        << gap;
    // Each element of a sparse array is read; the alias counts elements as they stand.
    const std::string sparse = Written([&](VRQ::ChunkWriter& w) { return w.WriteConstraint(Node("sparse"), R()); });
    // locator3 sits at element 2 but is the second element present, so its alias ends in W1 and
    // not W2. Its weight 0.125 still comes from element 2, and locator2 shows the unset weight of
    // 1.
    EXPECT_NE(sparse.find("\tnum_targets 2\n\t\t" + IdText("locator2") + " locator2W0 1\n\t\t" +
                          IdText("locator3") + " locator3W1 0.125\n\toffset "),
              std::string::npos)
        << sparse;
}

TEST_F(ConstraintWriterTest, AliasesKeepLongNamesWhole) {
    // At 300 characters the name would not fit a 256-byte buffer, so an alias cut to such a size
    // would lose its W1 ending and the search would fail.
    const std::string name(300, 'n');
    Build(kPoint);
    mel("createNode transform -n " + name + "; connectAttr " + name + ".parentMatrix[0] c.target[1].targetParentMatrix;");
    Collect("");
    const std::string text = Written([&](VRQ::ChunkWriter& w) { return w.WriteConstraint(Node("c"), R()); });
    EXPECT_NE(text.find("\t\t" + std::to_string(R().IdOfName(("|" + name).c_str())) + " " + name + "W1 1\n"),
              std::string::npos);
}

TEST_F(ConstraintWriterTest, NoTargetsWritesACountOfNone) {
    // Build always connects a target, so the scene is made by hand here. The expected offset 1 1 1
    // is what the scale constraint holds when nothing sets it.
    mel("createNode transform -n follower; createNode scaleConstraint -n c -p follower;"
        "connectAttr follower.parentMatrix[0] c.constraintParentInverseMatrix;");
    Collect("");
    const std::string text = Written([&](VRQ::ChunkWriter& w) { return w.WriteConstraint(Node("c"), R()); });
    EXPECT_EQ(text, Header("SCALE_CONSTRAINT", "c", Id("c")) + Body("c") + "\taffected " + IdText("follower") +
                        "\n\tnum_targets 0\n\toffset 1 1 1\n}\n");
}

TEST_F(ConstraintWriterTest, AnUndrivenConstraintIsWrittenAfterAWarning) {
    Build(kPoint);
    // The node lies under follower, yet nothing feeds its constraintParentInverseMatrix. The
    // expected "affected 0" shows that the constrained node is found through that connection and
    // not through the parent in the hierarchy.
    mel("createNode pointConstraint -n loose -p follower;"
        "connectAttr locator1.parentMatrix[0] loose.target[0].targetParentMatrix;");
    Collect("");
    const std::string text = Written([&](VRQ::ChunkWriter& w) { return w.WriteConstraint(Node("loose"), R()); });
    EXPECT_NE(text.find("\taffected 0\n\tnum_targets 1\n\t\t" + IdText("locator1") + " locator1W0 1\n"),
              std::string::npos)
        << text;
    // The chunk must still be closed properly, as the warning does not cut the output short.
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0],
              "the constraint node \"loose\" does not affect any transforms. You might want to take a closer look "
              "at it!\n\tTo inspect the node, run the following mel command and take a look in the hypergraph\n\n"
              "\t\tselect -r \"loose\"\n\n");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ConstraintWriterTest, AnUnexportedConstrainedNodeHasIdZeroWithoutAWarning) {
    Build(kPoint);
    // The -f flag replaces the connection that Build made from follower. "c" is now driven by a
    // node that the selective export does not register, which differs from having no connection:
    // both cases write "affected 0", but only the missing connection warns.
    mel("createNode transform -n driven; connectAttr -f driven.parentMatrix[0] c.constraintParentInverseMatrix;");
    Collect("-selective=1");
    ASSERT_EQ(Id("driven"), 0);
    const std::string text = Written([&](VRQ::ChunkWriter& w) { return w.WriteConstraint(Node("c"), R()); });
    EXPECT_NE(text.find("\taffected 0\n\tnum_targets 1\n"), std::string::npos) << text;
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ConstraintWriterTest, AKindWithoutAWriterIsLeftOutWithAWarning) {
    mel("createNode constraint -n plain; createNode transform -n t;");
    Collect("");
    for (const char* name : {"plain", "t"}) {
        // Clearing per pass keeps the count at one; otherwise the warning for "plain" would still
        // be there when "t" is checked.
        vrqhost::clearMessages();
        EXPECT_EQ(Written([&](VRQ::ChunkWriter& w) { return w.WriteConstraint(Node(name), R()); }), "");
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find(std::string("\"") + name + "\""), std::string::npos) << Warnings()[0];
        // The first letter tells the two names apart, "plain" from "t", and picks the type text
        // that the warning has to contain.
        EXPECT_NE(Warnings()[0].find(name[0] == 'p' ? "constraint (904)" : "transform (110)"), std::string::npos)
            << Warnings()[0];
    }
}

TEST_F(ConstraintWriterTest, ExportedConstraintsLoadWithTheirTargetsAndOffsets) {
    Build(kPoint);
    mel("createNode transform -n locator2; connectAttr locator2.parentMatrix[0] c.target[1].targetParentMatrix;"
        "setAttr c.target[1].targetWeight 0.25;");
    ExportAndLoad("-scaling_factor=2", [](VRQ::XModel& model) {
        auto* c = Find<VRQ::XPointConstraint>(model, "c");
        ASSERT_NE(c, nullptr);
        // Exact float comparison works here because 1, 0.5 and 2 have exact binary forms, both in
        // the text and after the scaling by 2.
        EXPECT_EQ(c->GetOffset().x, 1.0f);
        EXPECT_EQ(c->GetOffset().y, 0.5f);
        EXPECT_EQ(c->GetOffset().z, 2.0f);
        ASSERT_EQ(c->GetNumTargets(), 2u);
        // Comparing with the nodes found by name shows that the ids in the file were resolved to
        // the objects of the loaded model.
        EXPECT_EQ(c->GetTarget(0), model.FindNode("locator1"));
        EXPECT_EQ(c->GetTarget(1), model.FindNode("locator2"));
        ASSERT_EQ(c->GetWeights().Size(), 2u);
        EXPECT_EQ(c->GetWeights()[1], 0.25f);
        EXPECT_EQ(c->GetConstrained(), model.FindNode("follower"));
    });
    EXPECT_TRUE(Errors().empty());
}

} // namespace
