#pragma once
// Whole exports of animated scenes: the text of the animation chunk an export writes, and
// the library's view of the file in both forms.
#include <string>

#include "WriterFixture.h"

class TakeTest : public WriterTest {
protected:
    // Exports the whole scene as ASCII under the default options and `extra` (in a core
    // of its own) and returns the file's text.
    std::string Export(const std::string& extra) {
        core.reset();
        const std::string path = Path("take.vrq");
        UseOptions(std::string(VRQ::kDefaultOptionString) + "-ascii=1;" + extra);
        {
            VRQ::ExporterCore exporter;
            EXPECT_TRUE(exporter.ExportAll(path)) << (Errors().empty() ? "" : Errors().back());
            untitledId = exporter.Registry().IdOfName("untitled");
        }
        core = std::make_unique<VRQ::ExporterCore>();
        return ReadFile(path);
    }
    // From the chunk's keyword to the end of its closing line; empty when there is none.
    static std::string Chunk(const std::string& text, const std::string& keyword) {
        const size_t start = text.find(keyword + " \"");
        if (start == std::string::npos) return "";
        const size_t end = text.find("\n}\n", start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end + 3 - start);
    }
    std::string Take(const std::string& extra) { return Chunk(Export("-vrq_new_anims=1;" + extra), "ANIMATION_TAKE"); }
    std::string Cycle(const std::string& extra) { return Chunk(Export("-vrq_new_anims=0;" + extra), "ANIM_CYCLE"); }

    int untitledId = 0;  // the data id the last export gave "untitled"
};
