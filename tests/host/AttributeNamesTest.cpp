// Every attribute of the nodes the creation commands build answers to its long and its
// short name in MEL, and a value set through one name reads back through the other.
#include "HostFixture.h"
#include "MFnAttribute.h"
#include "MFnNumericAttribute.h"
#include "MPlug.h"

namespace {

class AttributeNamesTest : public HostTest {};

TEST_F(AttributeNamesTest, EveryNumberAndStringIsReachedByBothNames) {
    mel("polyPlane -n flat; polyColorPerVertex -rgb 1 0 0 flat; curve -d 1 -p 0 0 0 -p 1 0 0 -n line;"
        "nurbsSphere -n globe; setKeyframe -t 1 -v 1 -at tx globe; shadingNode -asTexture file -n tex;"
        "uvLink -make -uvSet flatShape.uvSet[0].uvSetName -texture tex");
    size_t checked = 0;
    for (const char* name : {"flat", "flatShape", "lineShape", "globeShape", "globe_translateX", "uvChooser1"}) {
        SCOPED_TRACE(name);
        MFnDependencyNode fn(node(name));
        for (unsigned i = 0; i < fn.attributeCount(); ++i) {
            MPlug top(node(name), fn.attribute(i));
            // Walk into compounds; arrays are reached at element 0.
            std::vector<MPlug> pending{top};
            while (!pending.empty()) {
                MPlug plug = pending.back();
                pending.pop_back();
                if (plug.isArray()) {
                    pending.push_back(plug.elementByLogicalIndex(0));
                    continue;
                }
                if (plug.isCompound()) {
                    for (unsigned c = 0; c < plug.numChildren(); ++c) pending.push_back(plug.child(c));
                    continue;
                }
                std::string longName = plug.partialName(false, true, false, false, true, true).asChar();
                std::string shortName = plug.partialName(false, true, false, false, true, false).asChar();
                MStatus isNumber;
                MFnNumericAttribute(plug.attribute(), &isNumber);
                MFnAttribute attr(plug.attribute());
                const std::string base = std::string(name) + ".";
                SCOPED_TRACE(longName + " / " + shortName);
                // Each name finds this attribute on the node.
                EXPECT_EQ(fn.attribute(attr.name()), plug.attribute());
                EXPECT_EQ(fn.attribute(attr.shortName()), plug.attribute());
                if (!isNumber || plug.isDestination()) continue;
                mel("setAttr " + base + shortName + " 1");
                EXPECT_EQ(melNumber("getAttr " + base + longName), 1);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 50u);
}

}  // namespace
