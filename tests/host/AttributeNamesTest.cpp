// Every attribute of the nodes the creation commands build answers to its long and its
// short name, and a number set through the short name reads back through the long one.
// The nodes come from the fixture scripts, one node of each type.
#include <set>

#include "HostFixture.h"
#include "MFnAttribute.h"
#include "MFnNumericAttribute.h"
#include "MPlug.h"

namespace {

class AttributeNamesTest : public HostTest {};

TEST_F(AttributeNamesTest, EveryNumberAndStringIsReachedByBothNames) {
    for (const char* script : {"mesh_sets.mel", "nurbs.mel", "animated_transform.mel", "instances.mel", "materials.mel",
                               "deformers.mel", "rig.mel", "dynamics.mel", "lights_camera.mel"}) {
        vrqhost::resetScene();
        ASSERT_TRUE(vrqhost::runScript(std::string(HOST_TEST_DATA) + "/" + script)) << lastError();
        std::set<std::string> typesSeen;
        size_t checked = 0;
        for (MItDependencyNodes it; !it.isDone(); it.next()) {
            MFnDependencyNode fn(it.thisNode());
            if (!typesSeen.insert(fn.typeName().asChar()).second) continue;
            const std::string name = MFnDagNode().setObject(it.thisNode()) ? MFnDagNode(it.thisNode()).partialPathName().asChar()
                                                                             : fn.name().asChar();
            SCOPED_TRACE(std::string(script) + ": " + name);
            for (unsigned i = 0; i < fn.attributeCount(); ++i) {
                // Walk into compounds; arrays are reached at element 0. A plug under a
                // connected compound is driven too.
                std::vector<std::pair<MPlug, bool>> pending{{MPlug(it.thisNode(), fn.attribute(i)), false}};
                while (!pending.empty()) {
                    auto [plug, driven] = pending.back();
                    pending.pop_back();
                    driven = driven || plug.isDestination();
                    if (plug.isArray()) {
                        pending.push_back({plug.elementByLogicalIndex(0), driven});
                        continue;
                    }
                    if (plug.isCompound()) {
                        for (unsigned c = 0; c < plug.numChildren(); ++c) pending.push_back({plug.child(c), driven});
                        continue;
                    }
                    MFnAttribute attr(plug.attribute());
                    SCOPED_TRACE(std::string(attr.name().asChar()) + " / " + attr.shortName().asChar());
                    EXPECT_EQ(fn.attribute(attr.name()), plug.attribute());
                    EXPECT_EQ(fn.attribute(attr.shortName()), plug.attribute());
                    MStatus isNumber;
                    MFnNumericAttribute(plug.attribute(), &isNumber);
                    if (!isNumber || driven) continue;
                    const std::string longPath = plug.partialName(false, true, false, false, true, true).asChar();
                    const std::string shortPath = plug.partialName(false, true, false, false, true, false).asChar();
                    mel("setAttr " + name + "." + shortPath + " 1");
                    EXPECT_EQ(melNumber("getAttr " + name + "." + longPath), 1);
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 20u) << script;
    }
}

}  // namespace
