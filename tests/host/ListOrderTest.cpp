// Long lists that lose items one at a time: the selection and a parent's children keep the
// order of what is left, and taking one item out costs the same in a long list as in a short.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include "HostFixture.h"
#include "vrqhost/WorkCounts.h"

namespace {

using Names = std::vector<std::string>;

// What a step does to the list a test reads.
enum class Change { Erase, Append };
struct Verb {
    char letter;
    const char* mel;  // '#' stands for the node's name
    Change change;
};

Names namesOf(const MSelectionList& list) {
    Names out;
    for (unsigned i = 0; i < list.length(); ++i) {
        MObject o;
        list.getDependNode(i, o);
        out.push_back(MFnDependencyNode(o).name().asChar());
    }
    return out;
}

Names selectedByApi() {
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    return namesOf(list);
}

Names selectionStrings() {
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    MStringArray strings;
    list.getSelectionStrings(strings);
    Names out;
    for (unsigned i = 0; i < strings.length(); ++i) out.push_back(strings[i].asChar());
    return out;
}

// The children by index, through the function set and through a path to the parent.
Names childrenOf(const MObject& parent) {
    const MFnDagNode fn(parent);
    MDagPath path;
    MDagPath::getAPathTo(parent, path);
    EXPECT_EQ(path.childCount(), fn.childCount());
    Names out;
    for (unsigned i = 0; i < fn.childCount(); ++i) {
        out.push_back(MFnDagNode(fn.child(i)).name().asChar());
        EXPECT_EQ(MFnDagNode(path.child(i)).name().asChar(), out.back()) << "child " << i;
    }
    return out;
}

// Steps of one verb on `count` nodes from `first` on: " d1 d2 d3" for ('d', 1, 3).
std::string stepRun(char letter, int first, int count) {
    std::string out;
    for (int i = first; i < first + count; ++i) out += " " + std::string(1, letter) + std::to_string(i);
    return out;
}

class ListOrderTest : public HostTest {
protected:
    // Runs the steps ("d3", "x-1": a verb and a node number, from the end when negative)
    // on the nodes `prefix`0 .. `prefix`(count-1), and on the expected names.
    void run(const std::vector<Verb>& verbs, const std::string& prefix, int count, const std::string& steps,
             Names& expected) {
        std::istringstream words(steps);
        for (std::string word; words >> word;) {
            auto verb = std::find_if(verbs.begin(), verbs.end(), [&](const Verb& v) { return v.letter == word[0]; });
            ASSERT_NE(verb, verbs.end()) << word;
            int number = std::stoi(word.substr(1));
            if (number < 0) number += count;
            const std::string name = prefix + std::to_string(number);
            std::string command = verb->mel;
            for (size_t at; (at = command.find('#')) != std::string::npos;) command.replace(at, 1, name);
            mel(command);
            auto at = std::find(expected.begin(), expected.end(), name);
            switch (verb->change) {
                case Change::Erase:
                    if (at != expected.end()) expected.erase(at);
                    break;
                case Change::Append:
                    if (at == expected.end()) expected.push_back(name);
                    break;
            }
        }
    }
    static Names numbered(const std::string& prefix, int count) {
        Names out;
        for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
        return out;
    }
    void makeTransforms(const std::string& prefix, int count, const std::string& under, bool select) {
        std::string script;
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i);
            script += "createNode transform -n " + name + under + ";";
            if (select) script += "select -add " + name + ";";
        }
        mel(script);
    }
    struct Case {
        std::string label, steps;
    };
    // The cases for a list of `count` items: the first, the last, one twice (put back between
    // when `out` cannot be done twice), one taken out and put back (it goes to the end), and
    // more than half of them (the gaps are closed).
    static std::vector<Case> cases(char out, char back, int count, bool twiceInARow = true) {
        const std::string o(1, out), b(1, back);
        return {{"first", o + "0"},
                {"last", o + "-1"},
                {"the same twice", o + "2 " + (twiceInARow ? "" : b + "2 ") + o + "2"},
                {"taken out and put back", o + "1 " + b + "1 " + o + "3"},
                {"more than half", stepRun(out, 1, count / 2 + 1) + " " + b + "1 " + o + "-1"},
                {"all, then put back", stepRun(out, 0, count) + " " + b + "3 " + b + "0"}};
    }
};

const std::vector<Verb> kSelectionVerbs = {{'d', "select -d #", Change::Erase},
                                           {'a', "select -add #", Change::Append},
                                           {'x', "delete #", Change::Erase},
                                           {'n', "createNode transform -n #; select -add #", Change::Append}};

TEST_F(ListOrderTest, ItemsDeselectedOrDeletedLeaveTheRestOfTheSelectionInOrder) {
    // Deselected and selected again, or deleted and made again under the same name (another
    // node, selected anew): either goes to the end.
    const struct {
        char out, back;
        bool twiceInARow;
    } ways[] = {{'d', 'a', true}, {'x', 'n', false}};
    for (int count : {5, 40})  // a short selection is searched, a long one keeps its items' places
        for (const auto& way : ways)
            for (const Case& c : cases(way.out, way.back, count, way.twiceInARow)) {
                vrqhost::resetScene();
                makeTransforms("t", count, "", true);
                Names expected = numbered("t", count);
                run(kSelectionVerbs, "t", count, c.steps, expected);
                const std::string label = std::to_string(count) + " " + way.out + ": " + c.label;
                EXPECT_EQ(melStrings("ls -sl"), expected) << label;
                EXPECT_EQ(selectedByApi(), expected) << label;
                EXPECT_EQ(selectionStrings(), expected) << label;
            }
}

TEST_F(ListOrderTest, ItemsRemovedFromASelectionListByPlaceLeaveTheRestInOrder) {
    for (size_t count : {5, 40}) {
        vrqhost::resetScene();
        makeTransforms("t", static_cast<int>(count), "", true);
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        Names expected = numbered("t", static_cast<int>(count));
        // The first, the last and the middle one of the list as it is then, until one is left;
        // halfway a removed item comes back, at the end. Every read goes by place across the gaps.
        bool addedBack = false;
        for (size_t step = 0; expected.size() > 1; ++step) {
            const size_t place = step % 3 == 0 ? 0 : step % 3 == 1 ? expected.size() - 1 : expected.size() / 2;
            ASSERT_TRUE(list.remove(static_cast<unsigned>(place)));
            expected.erase(expected.begin() + static_cast<long>(place));
            if (!addedBack && expected.size() == count / 2) {
                addedBack = true;
                list.add(node("t0"));
                expected.push_back("t0");
            }
            ASSERT_EQ(namesOf(list), expected) << count << " after step " << step;
        }
        EXPECT_FALSE(list.remove(1));
        MGlobal::setActiveSelectionList(list);
        EXPECT_EQ(melStrings("ls -sl"), expected) << count;
    }
}

TEST_F(ListOrderTest, ADeletedParentTakesThePathsThroughItAndLeavesTheRestInOrder) {
    makeTransforms("t", 20, "", true);
    mel("createNode transform -n grp; createNode transform -n inner -p grp; select -add inner grp;"
        "parent -add t5 grp; select -add grp|t5");
    mel("delete grp");
    EXPECT_EQ(melStrings("ls -sl"), numbered("t", 20)) << "t5 itself stays; its path through grp goes";
}

TEST_F(ListOrderTest, ChildrenLeftByDeletionOrReparentingKeepTheirOrder) {
    const std::vector<Verb> moved = {{'o', "parent # other", Change::Erase}, {'b', "parent # grp", Change::Append}};
    // A deleted child is made again under the same name.
    const std::vector<Verb> deleted = {{'x', "delete #", Change::Erase},
                                       {'n', "createNode transform -n # -p grp", Change::Append}};
    for (int count : {5, 40})
        for (const auto& [verbs, twiceInARow] : {std::make_pair(moved, true), std::make_pair(deleted, false)})
            for (const Case& c : cases(verbs[0].letter, verbs[1].letter, count, twiceInARow)) {
                vrqhost::resetScene();
                mel("createNode transform -n grp; createNode transform -n other");
                makeTransforms("c", count, " -p grp", false);
                Names expected = numbered("c", count);
                run(verbs, "c", count, c.steps, expected);
                EXPECT_EQ(childrenOf(node("grp")), expected) << count << " " << verbs[0].mel << ": " << c.label;
            }
}

TEST_F(ListOrderTest, TheWorldsChildrenKeepTheirOrder) {
    const std::vector<Verb> verbs = {{'x', "delete #", Change::Erase},
                                     {'o', "parent # grp", Change::Erase},
                                     {'b', "parent -w #", Change::Append}};
    for (const Case& c : cases('o', 'b', 40)) {
        vrqhost::resetScene();
        makeTransforms("t", 40, "", false);
        mel("createNode transform -n grp");
        const MObject world = MFnDagNode(node("grp")).parent(0);
        Names expected = childrenOf(world);
        run(verbs, "t", 40, c.steps + " x4 x-2", expected);
        EXPECT_EQ(childrenOf(world), expected) << c.label;
    }
}

// List steps per command of running each command once: the items the stand-in's lists pass
// over in searches, walks and moves.
double listStepsEach(const std::vector<std::string>& commands) {
    const uint64_t before = vrqhost::workCounts().listSteps;
    for (const std::string& c : commands) EXPECT_TRUE(MGlobal::executeCommand(MString(c))) << c;
    return static_cast<double>(vrqhost::workCounts().listSteps - before) / static_cast<double>(commands.size());
}

TEST_F(ListOrderTest, TakingOneItemOutOfALongListCostsAsMuchAsOutOfAShortOne) {
#ifdef __SANITIZE_ADDRESS__  // instrumented builds run several times slower: smaller lists
    constexpr int kScale = 10;
#else
    constexpr int kScale = 1;
#endif
    struct ScaleCase {
        const char* label;
        bool selected;        // every transform is selected
        const char* command;  // '#' stands for the transform's name
        int large;
    } scaleCases[] = {{"select -d", true, "select -d #", 20000},
                      {"delete of a selected node", true, "delete #", 20000},
                      {"delete of a top-level node", false, "delete #", 100000},
                      {"parent of a top-level node", false, "parent # grp", 100000}};
    constexpr int kSmall = 2000, kCounted = 1000;
    for (const ScaleCase& c : scaleCases) {
        double each[2] = {};
        for (int size : {kSmall, c.large / kScale}) {
            vrqhost::resetScene();
            mel("createNode transform -n grp");
            makeTransforms("t", size, "", c.selected);
            std::vector<std::string> commands;
            // Items spread over the whole list, so that a search from either end shows.
            for (int i = 0; i < kCounted; ++i) {
                std::string command = c.command;
                command.replace(command.find('#'), 1, "t" + std::to_string(i * (size / kCounted)));
                commands.push_back(command);
            }
            each[size != kSmall] = listStepsEach(commands);
        }
        std::printf("%s: %.1f list steps each at %d, %.1f at %d\n", c.label, each[0], kSmall, each[1], c.large / kScale);
        EXPECT_LE(each[1], 1.5 * each[0] + 8)
            << c.label << ": a list ten or fifty times as long must not cost more steps per item";
    }
}

}  // namespace
