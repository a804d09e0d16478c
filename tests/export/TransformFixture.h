#pragma once
// The rig of tests/data/export/transform_rig.mel, collected by an exporter core, and the
// transform pass written to a file of its own.
#include <string>

#include "ChunkWriter.h"
#include "ExportFixture.h"
#include "ExporterCore.h"

class TransformFixture : public CoreTest {
protected:
    // The rig, with more MEL run before it is collected.
    void LoadRig(const std::string& more = std::string()) {
        ASSERT_TRUE(vrqhost::runScript(std::string(EXPORT_TEST_DATA) + "/transform_rig.mel"));
        if (!more.empty()) mel(more);
        core->Registry().CollectScene();
    }
    // The pass's text at top-level depth; expected is the pass's result.
    std::string Pass(bool expected = true) {
        const std::string path = Path("pass.txt");
        {
            VRQ::ChunkWriter writer(path);
            EXPECT_EQ(writer.WriteTransforms(core->Registry()), expected);
        }
        return ReadFile(path);
    }
    int Id(const char* name) { return core->Registry().IdOfName(name); }
};

// The chunk that begins with that keyword-and-name line, up to its closing brace; empty
// when there is none.
inline std::string ChunkOf(const std::string& text, const std::string& header) {
    const size_t start = text.rfind(header + "\n{\n", 0) == 0 ? 0 : text.find("\n" + header + "\n{\n");
    if (start == std::string::npos) return std::string();
    const size_t begin = text[start] == '\n' ? start + 1 : start;
    const size_t end = text.find("\n}\n", begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end + 3 - begin);
}
