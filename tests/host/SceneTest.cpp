// Names, the DAG, instancing, path names and namespaces.
#include "HostFixture.h"
#include "MDagPathArray.h"

namespace {

// Gives one name for each placement of the node, in the order of its instances. With full set the
// names start at the world, otherwise they are the shortest that are unique.
std::vector<std::string> pathsOf(const MObject& o, bool full) {
    MDagPathArray paths;
    MDagPath::getAllPathsTo(o, paths);
    std::vector<std::string> out;
    for (unsigned i = 0; i < paths.length(); ++i)
        out.push_back((full ? paths[i].fullPathName() : paths[i].partialPathName()).asChar());
    return out;
}

// Shows the two scopes for names: nodes outside the DAG need one that is unique in the scene, DAG
// nodes one that is unique below their parent.
TEST_F(HostTest, NamesAreMadeUniqueWhereTheyWouldClash) {
    EXPECT_EQ(melString("createNode transform"), "transform1");
    EXPECT_EQ(melString("createNode transform"), "transform2");
    EXPECT_EQ(melString("createNode lambert -n mat"), "mat");
    EXPECT_EQ(melString("createNode lambert -n mat"), "mat1");
    // DAG nodes only clash with their siblings.
    mel("createNode transform -n g1; createNode transform -n g2;");
    // The answer is the shortest unique path at the time of creation.
    EXPECT_EQ(melString("createNode transform -n arm -p g1"), "arm");
    // g2 has no child called arm yet, so the name is kept. There are now two of them in the scene,
    // so the answer needs the parent to tell them apart.
    EXPECT_EQ(melString("createNode transform -n arm -p g2"), "g2|arm");
    // This one clashes with its sibling and is numbered. No other arm1 exists, so the short name
    // is enough for the answer.
    EXPECT_EQ(melString("createNode transform -n arm -p g2"), "arm1");
}

TEST_F(HostTest, FreedNumbersAreGivenAgainLowestFirst) {
    mel("createNode transform; createNode transform; createNode transform;");
    // Renaming away frees a number; the next unnamed node takes it.
    MFnDependencyNode(node("transform2")).setName("other");
    // With transform2 renamed, 1 and 3 are in use. The gap at 2 is filled first, and the next node
    // goes on after 3.
    EXPECT_EQ(melString("createNode transform"), "transform2");
    EXPECT_EQ(melString("createNode transform"), "transform4");
    // A node renamed to a clashing name may keep its own number.
    MFnDependencyNode three(node("transform3"));
    // transform1, transform2 and transform4 belong to others. The node's own name counts as free
    // for itself, so the lowest number left is the 3 it has.
    EXPECT_EQ(std::string(three.setName("transform1").asChar()), "transform3");
    // Moving a node from under a parent frees its number there only.
    mel("createNode transform -n g1; createNode transform -n g2;"
        "createNode transform -n arm -p g1; createNode transform -n arm -p g1; createNode transform -n arm -p g1;");
    // g1 held arm, arm1 and arm2; after the move it has a gap at 1, and g2 has arm1 as its one
    // child.
    mel("parent g1|arm1 g2");
    // The gap is filled under g1. The answer comes with the parent because g2 has an arm1 too.
    EXPECT_EQ(melString("createNode transform -n arm -p g1"), "g1|arm1");
    EXPECT_EQ(melString("createNode transform -n arm -p g2"), "g2|arm");
    // The number at the end of a clashing name is counted on and not added to: arm1 becomes arm2
    // and not arm11.
    EXPECT_EQ(melString("createNode transform -n arm1 -p g2"), "g2|arm2");
    // Names outside the DAG clash with every DAG node, and the other way round.
    mel("createNode lambert -n box; createNode transform -n cup -p g1;");
    EXPECT_EQ(melString("createNode transform -n box -p g1"), "box1");
    // The cup is below g1 and not at the top, and a material must still avoid its name.
    EXPECT_EQ(melString("createNode lambert -n cup"), "cup1");
}

TEST_F(HostTest, ManyUnnamedAndSameNamedNodesStayQuick) {
    // Each name is found through an index; a scan per candidate number would take minutes here.
    mel("for ($i = 0; $i < 20000; $i++) { $t = `createNode transform`; createNode transform -n leaf -p $t; }");
    // The loop used the numbers 1 to 20000.
    EXPECT_EQ(melString("createNode transform"), "transform20001");
    // The name leaf is in use 20000 times, but with no number, so the first candidate is free.
    EXPECT_EQ(melString("createNode lambert -n leaf"), "leaf1");
    std::vector<std::string> paths = pathsOf(node("transform777|leaf"), false);
    EXPECT_EQ(paths, (std::vector<std::string>{"transform777|leaf"}));
    EXPECT_TRUE(node("leaf").isNull());  // ambiguous short name
    mel("select `ls -type transform`");
    MSelectionList sel;
    MGlobal::getActiveSelectionList(sel);
    // The sum is 20000 parents, 20000 leaves and the one unnamed transform made after the loop.
    // The material is no transform and is left out.
    EXPECT_EQ(sel.length(), 40001u);
}

// A shape cannot stand directly below the world. The name asked for goes to the shape, and the
// transform made for it gets a default one.
TEST_F(HostTest, ShapesWithoutParentGetATransform) {
    mel("createNode mesh -n body");
    MFnDagNode shape(node("body"));
    ASSERT_EQ(shape.parentCount(), 1u);
    EXPECT_EQ(shape.parent(0).apiType(), MFn::kTransform);
    EXPECT_EQ(std::string(shape.fullPathName().asChar()), "|transform1|body");
}

// Follows one mesh under two parents through the calls that count or name placements.
TEST_F(HostTest, InstancedShapeHasOnePathPerParentWithShortestUniquePartialNames) {
    mel("createNode transform -n grpA; createNode transform -n grpB;"
        "createNode mesh -n pCubeShape1 -p grpA; parent -add pCubeShape1 grpB;");
    MObject shape = node("pCubeShape1");
    EXPECT_EQ(pathsOf(shape, true), (std::vector<std::string>{"|grpA|pCubeShape1", "|grpB|pCubeShape1"}));
    // The node's name is unique, but it stands for two placements, so each partial path needs its
    // parent as well.
    EXPECT_EQ(pathsOf(shape, false), (std::vector<std::string>{"grpA|pCubeShape1", "grpB|pCubeShape1"}));
    MFnDagNode fn(shape);
    EXPECT_EQ(fn.parentCount(), 2u);
    EXPECT_EQ(fn.instanceCount(true), 2u);
    // Attached to the object and not to a path, the function set answers for the first placement.
    EXPECT_EQ(std::string(fn.partialPathName().asChar()), "grpA|pCubeShape1");
    // An instanced shape counts as a child of the second parent just as it does of the first.
    EXPECT_EQ(MFnDagNode(node("grpB")).childCount(), 1u);
    // A path given at attachment is the one the function set answers for.
    MDagPathArray paths;
    fn.getAllPaths(paths);
    MFnDagNode second(paths[1]);
    EXPECT_EQ(std::string(second.fullPathName().asChar()), "|grpB|pCubeShape1");
    // The instance number agrees with the position in the list from getAllPaths, counted from 0.
    EXPECT_EQ(paths[1].instanceNumber(), 1u);
}

// Compares a path built node by node with one looked up, then changes a copy, and last deletes a
// node in the middle.
TEST_F(HostTest, PathsExtendedPoppedAndCopiedKeepTheirOwnNodes) {
    mel("createNode transform -n a; createNode transform -n b -p a; createNode transform -n c -p b; setAttr b.tx 2;");
    MDagPath pushed, found;
    // The path starts at a and is extended one child at a time, so push is given b before c, each
    // being a child of the node the path then ends at.
    ASSERT_TRUE(MDagPath::getAPathTo(node("a"), pushed));
    ASSERT_TRUE(pushed.push(node("b")));
    ASSERT_TRUE(pushed.push(node("c")));
    ASSERT_TRUE(MDagPath::getAPathTo(node("c"), found));
    EXPECT_EQ(pushed, found) << "made apart, the same nodes";
    EXPECT_EQ(pushed.length(), 3u);
    MDagPath above = pushed;
    ASSERT_TRUE(above.pop());
    EXPECT_NE(above, pushed);
    EXPECT_EQ(std::string(above.fullPathName().asChar()), "|a|b");
    EXPECT_EQ(std::string(pushed.fullPathName().asChar()), "|a|b|c") << "popping a copy leaves the path it came from";
    EXPECT_EQ(std::string(pushed.partialPathName().asChar()), "c");
    // The exclusive matrix leaves out the last node, so for a, b, c it is what a and b give
    // together, the inclusive matrix of the shorter path. Its x move of 2 comes from b.
    EXPECT_TRUE(pushed.exclusiveMatrix().isEquivalent(above.inclusiveMatrix(), 1e-12));
    EXPECT_DOUBLE_EQ(pushed.exclusiveMatrix()(3, 0), 2.0);
    // The path has two nodes left, so three cannot be popped. The refused call must not have taken
    // any off, as the length shows.
    EXPECT_FALSE(above.pop(3)) << "past the world";
    EXPECT_EQ(above.length(), 2u);
    // A node going makes every path through it invalid, however the path was made.
    mel("delete b");
    // b is in the middle of the first two paths and at the end of the third, and all three have to
    // notice that it is gone.
    EXPECT_FALSE(pushed.isValid());
    EXPECT_FALSE(found.isValid());
    EXPECT_FALSE(above.isValid());
}

// Two branches with the same names, a over mid over leaf and b over mid over leaf, make short
// names ambiguous at two levels.
TEST_F(HostTest, PartialPathsGrowOnlyAsFarAsNeeded) {
    mel("createNode transform -n a; createNode transform -n b; createNode transform -n mid -p a;"
        "createNode transform -n mid -p b; createNode transform -n leaf -p a|mid; createNode transform -n leaf -p b|mid;"
        "createNode transform -n solo -p a|mid;");
    // Both leaf and mid|leaf fit two nodes, so the name has to go up to a before it is unique.
    EXPECT_EQ(pathsOf(node("a|mid|leaf"), false), (std::vector<std::string>{"a|mid|leaf"}));
    // solo has the same ambiguous parent, but its own name occurs once, so no parent is put before
    // it.
    EXPECT_EQ(pathsOf(node("solo"), false), (std::vector<std::string>{"solo"}));
    EXPECT_EQ(pathsOf(node("b|mid"), false), (std::vector<std::string>{"b|mid"}));
    EXPECT_EQ(pathsOf(node("b|mid|leaf"), true), (std::vector<std::string>{"|b|mid|leaf"}));
    // Ambiguous short names do not resolve; paths do.
    EXPECT_TRUE(node("leaf").isNull());
    EXPECT_FALSE(node("|b|mid|leaf").isNull());
}

TEST_F(HostTest, ReparentingMovesAndRefusesCycles) {
    mel("createNode transform -n a; createNode transform -n b -p a;");
    // b is a child of a, so putting a under b would close a loop.
    EXPECT_FALSE(MGlobal::executeCommand("parent a b"));
    EXPECT_NE(lastError().find("below itself"), std::string::npos);
    mel("parent -w b");
    // With -w the node goes below the world, and its path is its name alone.
    EXPECT_EQ(pathsOf(node("b"), true), (std::vector<std::string>{"|b"}));
    mel("parent b a");
    EXPECT_EQ(pathsOf(node("b"), true), (std::vector<std::string>{"|a|b"}));
    // Moving b out and back must not leave a second entry for it among a's children.
    EXPECT_EQ(MFnDagNode(node("a")).childCount(), 1u);
    // An instance may not clash with a child the new parent already has.
    mel("createNode transform -n c; createNode transform -n b -p c; createNode transform -n d; createNode mesh -n s -p d;"
        "createNode transform -n s -p c;");
    // c already has a transform called s. An instance is the same node and shares its name, so it
    // cannot be numbered for one parent, and the command is refused.
    EXPECT_FALSE(MGlobal::executeCommand("parent -add d|s c"));
    EXPECT_NE(lastError().find("already has a child named s"), std::string::npos);
    EXPECT_FALSE(MGlobal::executeCommand("parent -add a|b a")) << "already a child there";
}

TEST_F(HostTest, ExtendToShapeNeedsExactlyOneVisibleShape) {
    // Three transforms: one with a single shape, one with two, and one whose second shape is made
    // intermediate by its io attribute and so must not count.
    mel("createNode transform -n one; createNode mesh -n s1 -p one;"
        "createNode transform -n two; createNode mesh -n s2 -p two; createNode mesh -n s3 -p two;"
        "createNode transform -n withOrig; createNode mesh -n s4 -p withOrig; createNode mesh -n s4Orig -p withOrig;"
        "setAttr s4Orig.io 1;");
    struct Case {
        const char* transform;
        bool ok;
        const char* shape;
    } cases[] = {{"one", true, "|one|s1"}, {"two", false, ""}, {"withOrig", true, "|withOrig|s4"}};
    for (auto& c : cases) {
        MDagPath p;
        MDagPath::getAPathTo(node(c.transform), p);
        MStatus s = p.extendToShape();
        // The path is compared for the successful cases alone; for two, the failed status is what
        // is checked.
        EXPECT_EQ(bool(s), c.ok) << c.transform;
        if (c.ok) {
            EXPECT_EQ(std::string(p.fullPathName().asChar()), c.shape);
        }
    }
}

TEST_F(HostTest, NamespacesAreNamePrefixes) {
    mel("createNode joint -n rig:arm:hand; createNode joint -n plain;");
    // The namespace is everything up to the last colon, so nested ones stay together.
    EXPECT_EQ(std::string(MFnDependencyNode(node("rig:arm:hand")).parentNamespace().asChar()), "rig:arm");
    EXPECT_EQ(std::string(MFnDependencyNode(node("plain")).parentNamespace().asChar()), "");
    // The * also runs across a colon: rig:* finds a node that is two namespaces deep.
    EXPECT_EQ(melStrings("ls \"rig:*\""), (std::vector<std::string>{"rig:arm:hand"}));
}

// Each command must fail for the reason in its row, so a part of the message is compared and not
// just the status.
TEST_F(HostTest, BadNamesAndTypesFailWithAMessage) {
    struct Case {
        const char* command;
        const char* message;
    } cases[] = {
        {"createNode noSuchType", "Unknown node type"},
        {"createNode transform -n \"a b\"", "Invalid node name"},
        {"createNode lambert -p nowhere", "No object matches name"},
        {"createNode mesh -n m; createNode transform -n t -p m", "only be placed under a transform"},
    };
    for (auto& c : cases) {
        // Clears what the row before it logged, so that lastError can tell of this command alone.
        vrqhost::clearMessages();
        EXPECT_FALSE(MGlobal::executeCommand(c.command)) << c.command;
        EXPECT_NE(lastError().find(c.message), std::string::npos) << c.command << " -> " << lastError();
    }
}

// A selection is a list of placements in the order they were picked, and each command here changes
// the list that the one before it left.
TEST_F(HostTest, SelectionKeepsOrderAndPaths) {
    mel("createNode transform -n grpA; createNode transform -n grpB; createNode mesh -n shp -p grpA;"
        "parent -add shp grpB; select -r grpB|shp grpA;");
    MSelectionList sel;
    MGlobal::getActiveSelectionList(sel);
    ASSERT_EQ(sel.length(), 2u);
    MDagPath p;
    ASSERT_TRUE(sel.getDagPath(0, p));
    // The shape was picked by its second path, and the selection must not fall back to the first
    // one.
    EXPECT_EQ(std::string(p.fullPathName().asChar()), "|grpB|shp");
    EXPECT_EQ(melStrings("ls -sl"), (std::vector<std::string>{"grpB|shp", "grpA"}));
    mel("select -add grpA; select -d grpB|shp");
    // grpA was already selected, so adding it again made no second entry, and taking the shape off
    // leaves it alone in the list.
    EXPECT_EQ(melStrings("ls -sl"), (std::vector<std::string>{"grpA"}));
    mel("select -cl");
    EXPECT_TRUE(melStrings("ls -sl").empty());
    EXPECT_FALSE(MGlobal::executeCommand("select -r missing"));
    mel("select -r grpA; select -tgl grpB grpA");
    // The toggle works on each name by itself: grpB was off and comes on, grpA was on and goes
    // off.
    EXPECT_EQ(melStrings("ls -sl"), (std::vector<std::string>{"grpB"}));
    // A deleted node leaves the selection, and so does every path through it.
    mel("select -add grpB|shp grpA|shp grpA; delete grpB; select -add grpA");
    // grpB and the path through it are gone, which leaves the shape under grpA and then grpA.
    // Adding grpA again does not move it, and the shape, now on one path, is listed by its short
    // name.
    EXPECT_EQ(melStrings("ls -sl"), (std::vector<std::string>{"shp", "grpA"}));
    mel("createNode transform -n other; delete other; select -d shp; select -add shp");
    // Taken off and added again, the shape goes to the end of the list.
    EXPECT_EQ(melStrings("ls -sl"), (std::vector<std::string>{"grpA", "shp"}));
}

TEST_F(HostTest, LsOfExactNamesAndPathsListsInCreationOrder) {
    // The second "leaf" was made first and renamed into the name later; the grpA / grpB
    // shape is one node on two paths.
    mel("createNode transform -n a; createNode transform -n b; createNode transform -n x -p a;"
        "createNode transform -n leaf -p b; rename a|x leaf; createNode mesh -n shp -p a; parent -add a|shp b;");
    // A node is listed once and by its first path, so asking for b|shp answers a|shp. A bar in
    // front ties the pattern to the world, where there is no leaf, and a pattern with an empty
    // part matches nothing.
    const struct {
        const char* pattern;
        std::vector<std::string> listed;
    } cases[] = {
        {"leaf", {"a|leaf", "b|leaf"}},
        {"lea?", {"a|leaf", "b|leaf"}},
        {"b|leaf", {"b|leaf"}},
        {"|a|leaf", {"a|leaf"}},
        {"shp", {"a|shp"}},
        {"b|shp", {"a|shp"}},
        {"|b|shp", {"a|shp"}},
        {"a|b", {}},
        {"|leaf", {}},
        {"a||leaf", {}},
        {"leaf|", {}},
        {"|", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(melStrings(std::string("ls \"") + c.pattern + "\""), c.listed) << c.pattern;
}

// One node of each sort is enough to show which kinds a type filter lets in.
TEST_F(HostTest, LsFiltersByTypeIncludingDerivedKinds) {
    mel("createNode transform -n t; createNode joint -n j; createNode mesh -n m -p t; createNode blinn -n b;");
    EXPECT_EQ(melStrings("ls -type joint"), (std::vector<std::string>{"j"}));
    // A joint is a kind of transform and is listed with them; asking for joint above does not work
    // the other way and leaves t out.
    EXPECT_EQ(melStrings("ls -type transform"), (std::vector<std::string>{"t", "j"}));
    // The scene's blinn is found because that kind derives from lambert.
    EXPECT_EQ(melStrings("ls -type lambert"), (std::vector<std::string>{"b"}));
    EXPECT_EQ(melStrings("ls -l -type mesh"), (std::vector<std::string>{"|t|m"}));
    // The blinn is not in the DAG and drops out, and the rest stay in creation order, not sorted
    // by parent.
    EXPECT_EQ(melStrings("ls -dag"), (std::vector<std::string>{"t", "j", "m"}));
    // An unknown type is an error and not an empty list, so a misspelt filter does not pass
    // unnoticed.
    EXPECT_FALSE(MGlobal::executeCommand("ls -type bogus"));
}

}  // namespace
