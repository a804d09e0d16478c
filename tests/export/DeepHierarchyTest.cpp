// The export of a deep hierarchy: the host's DAG queries (world matrices, boxes, path counts)
// do the same work per node at any depth, so an export grows with the nodes, not their square.
#include <vrqhost/Host.h>

#include "ExportFixture.h"
#include "ExporterCore.h"

namespace {

class DeepHierarchyTest : public ExportTest {
protected:
    // A chain of `depth` transforms, a locator at its end and a key on the top one, exported;
    // the DAG work of the export per node of the chain.
    double WorkPerNode(int depth) {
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
        const double work = static_cast<double>((after.localMatrices - before.localMatrices) + (after.boxes - before.boxes) +
                                                (after.pathSteps - before.pathSteps));
        EXPECT_GT(work, 0.0);
        return work / depth;
    }
};

TEST_F(DeepHierarchyTest, TheExportsWorkPerNodeDoesNotGrowWithTheDepth) {
    const double shallow = WorkPerNode(100);
    const double deep = WorkPerNode(2000);
    EXPECT_LE(deep, 1.5 * shallow) << "per node: " << shallow << " at depth 100, " << deep << " at depth 2000";
}

}  // namespace
