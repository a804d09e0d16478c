/*
 * Checks how an XModel keeps its nodes: the ids and names it gives them, how it finds and lists
 * them, and what cloning, renaming, clearing and deleting do to that record. CreateNode gives a
 * node its id and name in one step, while a node from CreateNodeOfType stays outside the model
 * until the test sets its id and passes it to EnterNode, as a reader would. Ids count upwards and
 * names take the lowest free number, so many expected values depend on the exact order of calls.
 * Where the rules are hard to spell out, the tests compare with a second model, a std::multimap or
 * a filtered list.
 */
#include <algorithm>
#include <map>
#include <vector>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

class ModelTest : public LibraryTest {};

TEST_F(ModelTest, CreatedNodesGetIdsAndFreeDefaultNames) {
    XModel model;
    XBase* a = model.CreateNode(49);
    XBase* b = model.CreateNode(49);
    XBase* c = model.CreateNode(49);
    EXPECT_EQ(a->GetId(), 1u);
    EXPECT_EQ(c->GetId(), 3u);
    EXPECT_EQ(b->Name(), "node2");
    model.SetNodeName(a, "renamed");
    XBase* d = model.CreateNode(49);
    EXPECT_EQ(d->GetId(), 4u);
    // Ids and names are numbered separately. The id goes on to 4, while the name falls back to
    // "node1", which the renaming had freed.
    EXPECT_EQ(d->Name(), "node1");
    EXPECT_EQ(model.FindNode("renamed"), a);
    EXPECT_EQ(model.FindNode(3u), c);
}

TEST_F(ModelTest, RenamingMakesNamesUnique) {
    XModel model;
    XBase* a = model.CreateNode(49);
    XBase* b = model.CreateNode(49);
    XBase* c = model.CreateNode(49);
    // The blank and the tab both become underscores before the name is checked for being taken, so
    // the later clashes are between cleaned names.
    EXPECT_EQ(model.SetNodeName(a, "my name\there"), "my_name_here");
    EXPECT_EQ(model.SetNodeName(b, "my name\there"), "my_name_here1");
    EXPECT_EQ(model.SetNodeName(c, "my name\there"), "my_name_here2");
    // The node's own current name counts as taken. Asking for it again therefore moves the node on
    // to the first free number, which is 3 because b and c hold 1 and 2.
    EXPECT_EQ(model.SetNodeName(a, "my_name_here"), "my_name_here3");
    EXPECT_EQ(model.SetNodeName(nullptr, "x"), "");
}

TEST_F(ModelTest, NumbersGivenUpAreHandedOutAgainLowestFirst) {
    XModel model;
    XBase* nodes[6];
    for (XBase*& n : nodes) n = model.CreateNode(49);
    for (int i = 0; i < 4; ++i) model.SetNodeName(nodes[i], "part");  // part, part1, part2, part3
    EXPECT_EQ(model.SetNodeName(nodes[1], "other"), "other");
    // The plain "part" is still in use and 1 has just been given up, so 1 is handed out. The next
    // request finds 1 to 3 in use and gets 4.
    EXPECT_EQ(model.SetNodeName(nodes[4], "part"), "part1");
    EXPECT_EQ(model.SetNodeName(nodes[5], "part"), "part4");
    // A name is a base and a number in more than one way: part12 is part1 and 2, and part and 12.
    XBase* more[3];
    for (XBase*& n : more) n = model.CreateNode(49);
    // Here "part1" is itself the base, and it is taken, so the number is added to it: "part1" and
    // 1 make "part11".
    EXPECT_EQ(model.SetNodeName(more[0], "part1"), "part11");
    EXPECT_EQ(model.SetNodeName(more[1], "part1"), "part12");
    EXPECT_EQ(model.SetNodeName(more[1], "gone"), "gone");
    // Giving up "part12" has to free number 2 for the base "part1", not just number 12 for the
    // base "part".
    EXPECT_EQ(model.SetNodeName(more[2], "part1"), "part12");
}

TEST_F(ModelTest, ClonesOfOneNodeAreNamedWithoutASearchEach) {
    XModel model;
    XBase* original = model.CreateNode(49);
    model.SetNodeName(original, "thing");
    XBase* last = nullptr;
    // If each clone tried the numbers from 1 again, the 20000 clones would need about 200 million
    // tries in total. The original keeps "thing", so the last clone ends at 20000.
    for (int i = 0; i < 20000; ++i) last = original->Clone();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Name(), "thing20000");
    EXPECT_EQ(model.FindNode(std::string("thing777"))->GetApiType(), 49);
}

// A node created under a name gets the names CreateNode then SetNodeName would give,
// and leaves the same names free, even where the wanted name is a default one.
TEST_F(ModelTest, NamedCreationNamesAsCreateThenRename) {
    // The list repeats "node" and "thing" so that they clash with names given earlier in the loop,
    // and "a b" needs cleaning first.
    const char* const kWanted[] = {"node", "node1", "node2", "node3", "node", "thing", "a b", "node31", "thing"};
    // Type 133 is kept in AnimCycles and type 49 among the ordinary nodes, so both kinds of
    // storage are covered.
    for (int type : {49, 133}) {
        XModel renamed, named;
        for (XModel* model : {&renamed, &named}) {
            model->SetNodeName(model->CreateNode(49), "node");
            model->CreateNode(49);  // node2
        }
        for (const char* wanted : kWanted) {
            XBase* a = renamed.CreateNode(type);
            const std::string given = renamed.SetNodeName(a, wanted);
            XBase* b = named.CreateNamedNode(type, wanted);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Name(), given) << wanted;
            EXPECT_EQ(b->GetId(), a->GetId());
            // One more default node in each model shows that both ways left the same default name
            // free. It also keeps the ids of the two models in step for the next round.
            EXPECT_EQ(named.CreateNode(49)->Name(), renamed.CreateNode(49)->Name()) << wanted;
        }
        EXPECT_EQ(named.Nodes().size(), renamed.Nodes().size());
        EXPECT_EQ(named.AnimCycles().Size(), renamed.AnimCycles().Size());
    }
}

// The name index takes names in any order, runs in name order fast, and keeps nodes of
// one name in the order they took it: the order a save writes.
TEST_F(ModelTest, NodesOfEveryNameKeepTheOrderTheyTookIt) {
    const char* const kNames[] = {"a", "b", "b", "c", "a", "d", "d", "b", "e", "a", "f", "c", "c", "g"};
    XModel model;
    // A multimap sorts by name and keeps entries of equal name in the order they were inserted,
    // which is exactly the order expected of the model.
    std::multimap<std::string, XBase*> expected;
    uint32_t id = 1;
    for (const char* name : kNames) {
        XBase* node = CreateNodeOfType(49, &model);
        node->SetId(id++);
        model.EnterNode(node, name);
        expected.emplace(name, node);
    }
    // Renames and default names in between; renaming the first "c" to "bz" frees the very
    // entry where the new name goes.
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"d", "b"}, {"c", "bz"}, {"g", "a"}}) {
        XBase* renamed = model.FindNode(std::string(from));
        // The entry is found by its node, because erasing by name would remove the other nodes
        // that share it.
        expected.erase(
            std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.second == renamed; }));
        // The entry goes in under the name SetNodeName returns, since a wanted name such as "b" is
        // taken and comes back with a number.
        expected.emplace(model.SetNodeName(renamed, to), renamed);
    }
    // Twelve are enough to reach two digits: "node10" sorts before "node2", so the later names
    // belong between earlier ones and not at the end.
    for (int i = 0; i < 12; ++i) {
        XBase* node = model.CreateNode(49);
        expected.emplace(node->Name(), node);
    }
    std::vector<XBase*> got, want;
    for (const auto& entry : model.Nodes()) got.push_back(entry.second);
    for (const auto& entry : expected) want.push_back(entry.second);
    EXPECT_EQ(got, want);
}

// Nodes of some kinds in name order, as ListNodes gives them kind by kind merged, whatever
// order the nodes came in: names read out of order, one name twice, renames, default names.
TEST_F(ModelTest, NodesOfSomeKindsComeInNameOrder) {
    XModel model;
    const std::pair<const char*, int> kRead[] = {{"m", 86}, {"b", 49}, {"z", 43}, {"b", 86}, {"a", 49}, {"b", 49}};
    uint32_t id = 1;
    for (const auto& [name, type] : kRead) {
        XBase* node = CreateNodeOfType(type, &model);
        node->SetId(id++);
        model.EnterNode(node, name);
    }
    // The ids 1 to 6 were set by hand, so the model is told to go on from the largest before it
    // creates nodes itself.
    model.ContinueAfterLargestId();
    model.SetNodeName(model.CreateNode(49), "c");
    model.CreateNode(86);
    model.SetNodeName(model.FindNode(std::string("m")), "aa");
    XArray<XBase*> got, all;
    model.ListNodesOfKinds(got, {86, 49});
    model.ListNodes(all, 0);
    std::vector<XBase*> want;
    for (XBase* node : all)
        if (node->HasFn(86) || node->HasFn(49)) want.push_back(node);
    EXPECT_EQ(std::vector<XBase*>(got.begin(), got.end()), want);
    // Six nodes are read and two created. Leaving out "z" of type 43 makes 7, which also guards
    // against two empty lists passing as equal.
    EXPECT_EQ(want.size(), 7u);
}

TEST_F(ModelTest, AbstractTypesAreRefusedWithoutUsingAnId) {
    XModel model;
    EXPECT_EQ(model.CreateNode(25), nullptr);
    EXPECT_TRUE(log.Has(kLogError, "Could not create type shape."));
    EXPECT_EQ(model.CreateNode(49)->GetId(), 1u);
}

TEST_F(ModelTest, AnimationCyclesLiveInTheirOwnList) {
    XModel model;
    XBase* cycle = model.CreateNode(133);
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(model.AnimCycles().Size(), 1u);
    XArray<XBase*> all;
    // Type 0 asks for nodes of every type, yet the cycle is not among them, and the result is
    // false when nothing is listed. IsInModel still has to know the cycle.
    EXPECT_FALSE(model.ListNodes(all, 0));
    EXPECT_TRUE(model.IsInModel(cycle));
}

// Membership: by id, by name when the id is another's, and never for a node of another
// model that has the same id and name, or one made for this model but never entered.
TEST_F(ModelTest, OnlyEnteredNodesAreInTheModel) {
    XModel model, other;
    XBase* here = model.CreateNode(49);
    XBase* twin = other.CreateNode(49);
    ASSERT_EQ(twin->GetId(), here->GetId());
    ASSERT_EQ(twin->Name(), here->Name());
    XBase* loose = CreateNodeOfType(49, &model);
    loose->SetId(here->GetId());
    XBase* sameId = CreateNodeOfType(49, &model);
    sameId->SetId(here->GetId());
    model.EnterNode(sameId, "second");
    EXPECT_TRUE(model.IsInModel(here));
    EXPECT_TRUE(model.IsInModel(sameId));
    EXPECT_FALSE(model.IsInModel(twin));
    EXPECT_FALSE(model.IsInModel(loose));
    EXPECT_FALSE(model.IsInModel(nullptr));
    // This node was never entered, so the test has to delete it itself.
    delete loose;
}

TEST_F(ModelTest, ListNodesByTypeAndExactType) {
    XModel model;
    model.CreateNode(86);
    model.CreateNode(87);
    model.CreateNode(92);
    model.CreateNode(43);
    XArray<XBase*> out;
    model.ListNodes(out, 86);
    // Types 87 and 92 also count as 86, which gives 3; the exact search leaves 1. The falling
    // count also shows that ListNodes replaces the array's contents.
    EXPECT_EQ(out.Size(), 3u);
    model.ListNodes(out, 86, true);
    EXPECT_EQ(out.Size(), 1u);
    model.ListNodes(out, 0);
    EXPECT_EQ(out.Size(), 4u);
}

TEST_F(ModelTest, ClearStartsAgain) {
    XModel model;
    model.CreateNode(49);
    model.CreateNode(49);
    model.Clear();
    XBase* node = model.CreateNode(49);
    EXPECT_EQ(node->GetId(), 1u);
    EXPECT_EQ(node->Name(), "node1");
}

TEST_F(ModelTest, FlagSetsStartWithTheirWords) {
    XModel model;
    for (uint32_t bit = 1; bit <= 256; bit <<= 1) EXPECT_TRUE(model.GetSaveFlags().Test(bit)) << bit;
    EXPECT_FALSE(model.GetSaveFlags().Test(512));
    EXPECT_FALSE(model.GetCopyFlags().Test(128));
    EXPECT_TRUE(model.GetDeleteFlags().Test(0x80000000u));
    // Bit 512 is off and bit 1 is on, so Test answers true as soon as one of the bits asked for is
    // set.
    EXPECT_TRUE(model.GetSaveFlags().Test(512 | 1));
}

TEST_F(ModelTest, SanitiseNameRemovesQuotesAndSlashes) {
    std::string name = "a \"b/c\\d\"";
    SanitiseName(name);
    EXPECT_EQ(name, "a_bcd");
}

TEST_F(ModelTest, CloneOfAnUnregisteredTypeIsNull) {
    XModel model;
    XBase* node = model.CreateNode(49);
    // Clone needs the registered types to make its new node. Once they are released it must return
    // null and leave the model with its one node.
    ReleaseSdk();
    EXPECT_EQ(node->Clone(), nullptr);
    EXPECT_EQ(model.Nodes().size(), 1u);
}

TEST_F(ModelTest, ListenersAreToldOnceEvenWhenTheyDetach) {
    struct Listener : XNodeListener {
        XBase* node = nullptr;
        int told = 0;
        void OnNodeDestroyed() override {
            ++told;
            // The first listener removes itself while the node is still going through its
            // listeners. If that shifted the list under the loop, the second one would be skipped.
            if (node) node->RemoveListener(this);
        }
    };
    XModel model;
    XBase* node = CreateNodeOfType(49, &model);
    Listener first, second;
    first.node = node;
    node->AddListener(&first);
    node->AddListener(&second);
    delete node;
    EXPECT_EQ(first.told, 1);
    EXPECT_EQ(second.told, 1);
}

TEST_F(ModelTest, BaseBinarySizeIsNameAndIdAndHeader) {
    XModel model;
    XBase* node = CreateNodeOfType(18, &model);
    // The node has no name yet, so 2 bytes of name length and 4 of id leave 8 for the header.
    EXPECT_EQ(node->GetDataSize(), 14u);
    delete node;
}

TEST_F(ModelTest, BinaryNamesAreCleaned) {
    XModel model;
    XBase* node = model.CreateNode(18);
    // SetName on the node stores the text as it is, unlike SetNodeName on the model, so the
    // uncleaned name reaches the save.
    node->SetName("a b/\\\"c");
    std::string path = TempPath("names.vrq");
    model.GetSaveFlags().Clear(kSaveAscii);
    ASSERT_EQ(model.Save(path), 0);
    EXPECT_EQ(node->Name(), "a_bc");
    // The file keeps the raw name although the node's own name is clean after saving. That is why
    // the load below has to clean it again.
    EXPECT_NE(VRQTest::ReadFile(path).find("a b/\\\"c"), std::string::npos);
    XModel loaded;
    ASSERT_EQ(loaded.Load(path), 0);
    EXPECT_NE(loaded.FindNode("a_bc"), nullptr);
}

TEST_F(ModelTest, DefaultNamesFreedByRenamingAreHandedOutAgain) {
    XModel model;
    XBase* first = model.CreateNode(49);
    model.CreateNode(49);
    model.CreateNode(49);
    model.SetNodeName(first, "kept");
    EXPECT_EQ(model.CreateNode(49)->Name(), "node1");
    EXPECT_EQ(model.CreateNode(49)->Name(), "node4");
    // A name entered by a reader is taken too.
    XBase* read = CreateNodeOfType(49, &model);
    // The id 100 is far from the number in the name, which shows that the next default name
    // depends on the names in use and not on ids.
    read->SetId(100);
    model.EnterNode(read, "node5");
    EXPECT_EQ(model.CreateNode(49)->Name(), "node6");
}

TEST_F(ModelTest, InstancesAreFoundByIdAfterDeletion) {
    XModel model;
    XBase* bone = model.CreateNode(86);
    XBase* a = model.CreateNode(49);
    XBase* b = model.CreateNode(49);
    XInstance* first = model.CreateInstance(bone, a);
    XInstance* second = model.CreateInstance(bone, b);
    // Asking again for the same bone and node returns the existing instance and makes no third
    // one.
    EXPECT_EQ(model.CreateInstance(bone, a), first);
    EXPECT_EQ(model.FindInstance(2), second);
    EXPECT_TRUE(model.DeleteInstance(1));
    EXPECT_EQ(model.FindInstance(1), nullptr);
    // Instance ids are not positions in a list: with instance 1 gone, the second is still found
    // under 2.
    EXPECT_EQ(model.FindInstance(2), second);
    EXPECT_FALSE(model.DeleteInstance(1));
}
