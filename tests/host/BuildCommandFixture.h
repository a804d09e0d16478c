#pragma once
// Shared by the tests of the building commands: the size of the scene, and a table of
// failing MEL scripts each of which must name its fault and leave the scene as it was.
#include <string>
#include <vector>

#include "HostFixture.h"
#include "MPlugArray.h"

class BuildCommandTest : public HostTest {
protected:
    struct Failing {
        const char* script;
        const char* inMessage;
    };

    // Every node, and every plug that is an end of a connection.
    static std::pair<size_t, size_t> sceneSize() {
        size_t nodes = 0, ends = 0;
        for (MItDependencyNodes it; !it.isDone(); it.next(), ++nodes) {
            MPlugArray plugs;
            MFnDependencyNode(it.item()).getConnections(plugs);
            ends += plugs.length();
        }
        return {nodes, ends};
    }

    void expectEachFailsAndBuildsNothing(const std::vector<Failing>& cases) {
        for (const Failing& c : cases) {
            SCOPED_TRACE(c.script);
            const auto before = sceneSize();
            vrqhost::clearMessages();
            EXPECT_FALSE(MGlobal::executeCommand(MString(c.script)));
            EXPECT_NE(lastError().find(c.inMessage), std::string::npos) << lastError();
            EXPECT_EQ(sceneSize(), before);
        }
    }
};
