// The export of a deep hierarchy: the host's DAG queries (world matrices, boxes, path counts,
// the paths themselves) do the same work per node at any depth, and each path name is built
// about once, so an export grows with the nodes and the names it writes, not their square.
#include <vrqhost/Host.h>

#include "ExportFixture.h"
#include "ExporterCore.h"

namespace {

// What an export of a chain made, per node of the chain.
struct ChainWork {
    double queries = 0;  // local matrices, boxes and path counts
    double links = 0;    // nodes put into paths
    // Characters of path names built, over those of the chain's full path names.
    double charsPerName = 0;
};

class DeepHierarchyTest : public ExportTest {
protected:
    // A chain of `depth` transforms, a locator at its end and a key on the top one, exported.
    ChainWork WorkOf(int depth) {
        vrqhost::resetScene();
        mel("string $p = `createNode transform -n d0`;"
            "for ($i = 1; $i < " + std::to_string(depth) + "; $i++) { $p = `createNode transform -n (\"d\" + $i) -p $p`; }"
            "createNode locator -p $p; setKeyframe -t 1 -v 0 d0.tx; setKeyframe -t 5 -v 2 d0.tx;");
        const vrqhost::DagWork before = vrqhost::dagWork();
        {
            VRQ::ExporterCore core;
            EXPECT_TRUE(core.ExportAll(Path("chain" + std::to_string(depth) + ".vrq")));
        }
        const vrqhost::DagWork after = vrqhost::dagWork();
        // |d0|d1|..|di for every transform, and the locator's below the last.
        double fullChars = 0, pathLength = 0;
        for (int i = 0; i < depth; ++i) fullChars += pathLength += 1 + std::to_string(i).size() + 1;
        fullChars += pathLength + std::string("|locatorShape1").size();
        ChainWork w;
        w.queries = static_cast<double>((after.localMatrices - before.localMatrices) + (after.boxes - before.boxes) +
                                        (after.pathSteps - before.pathSteps)) / depth;
        w.links = static_cast<double>(after.pathLinks - before.pathLinks) / depth;
        w.charsPerName = static_cast<double>(after.pathChars - before.pathChars) / fullChars;
        EXPECT_GT(w.queries, 0.0);
        EXPECT_GT(w.links, 0.0);
        return w;
    }
};

TEST_F(DeepHierarchyTest, TheExportsWorkPerNodeDoesNotGrowWithTheDepth) {
    const ChainWork shallow = WorkOf(100);
    const ChainWork deep = WorkOf(2000);
    EXPECT_LE(deep.queries, 1.5 * shallow.queries) << "DAG queries per node: " << shallow.queries << " at depth 100, "
                                                   << deep.queries << " at depth 2000";
    EXPECT_LE(deep.links, 1.5 * shallow.links) << "path links per node: " << shallow.links << " at depth 100, "
                                               << deep.links << " at depth 2000";
    // A full name is as long as its node is deep; building each about once (short partial
    // names besides) keeps the characters linear in what the names hold.
    EXPECT_LE(deep.charsPerName, 1.5) << "characters built per character of the full names: " << deep.charsPerName;
    EXPECT_LE(shallow.charsPerName, 1.5) << "at depth 100: " << shallow.charsPerName;
}

}  // namespace
