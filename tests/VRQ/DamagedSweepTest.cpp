// Every cut and every single-byte change of small scene files of both forms:
// a load that reports success with fewer nodes, attributes, texture records or
// animation cycles than the file holds must say so. Only a cut exactly at the
// end of a chunk cannot be seen (the format has no end marker).
#include <set>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;
using VRQTest::ReadFile;

namespace {
struct Held {
    size_t nodes = 0, attributes = 0, textures = 0, cycles = 0;
    bool Below(const Held& o) const {
        return nodes < o.nodes || attributes < o.attributes || textures < o.textures || cycles < o.cycles;
    }
};

Held HeldBy(const XModel& model) {
    Held held;
    held.nodes = model.Nodes().size();
    held.textures = model.TextureRecords().Size();
    held.cycles = model.AnimCycles().Size();
    for (const auto& entry : model.Nodes())
        if (const XExtraAttributes* attributes = entry.second->GetExtraAttributes())
            held.attributes += attributes->Count();
    return held;
}

uint32_t Le32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// Where a cut leaves only whole chunks: after the header (and texture block),
// and after each chunk, with the white space that follows a text chunk.
std::set<size_t> ChunkEnds(const std::string& bytes) {
    std::set<size_t> ends;
    if (bytes[8] == 'A') {
        size_t line = bytes.find('\n');
        for (size_t at = line; at != std::string::npos; at = bytes.find("\n}", at + 1)) {
            size_t end = at == line ? line : at + 2;
            ends.insert(end);
            while (end < bytes.size() && (bytes[end] == '\n' || bytes[end] == '\r')) ends.insert(++end);
        }
        ends.insert(24);
        return ends;
    }
    // Seeds of binary form hold no texture records: chunks start after the count.
    size_t at = 26;
    ends.insert(at);
    while (at + 8 <= bytes.size()) ends.insert(at += Le32At(bytes, at + 4));
    return ends;
}

class DamagedSweepTest : public LibraryTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Loads bytes; a failure if the load succeeds silently with less than the whole file.
    ::testing::AssertionResult LoadsWholeOrSays(const std::string& bytes, const Held& whole) {
        log.messages.clear();
        XModel model;
        // Read from memory as a load reads the file.
        int result = bytes.size() > 8 && bytes[8] == 'A' ? VRQTest::ReadText(model, bytes)
                                                         : VRQTest::ReadBinary(model, bytes);
        if (result != 0 || !HeldBy(model).Below(whole) || log.Has(kLogWarning, "") || log.Has(kLogError, ""))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "less than the file holds, without a message";
    }
};

TEST_P(DamagedSweepTest, NoDamageLosesDataSilently) {
    const std::string bytes = ReadFile(std::string(VRQ_FUZZ_CORPUS) + "/" + GetParam());
    ASSERT_GT(bytes.size(), 26u);
    XModel original;
    ASSERT_EQ(original.Load(std::string(VRQ_FUZZ_CORPUS) + "/" + GetParam()), 0);
    const Held whole = HeldBy(original);
    const std::set<size_t> ends = ChunkEnds(bytes);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        if (ends.count(cut)) continue;
        EXPECT_TRUE(LoadsWholeOrSays(bytes.substr(0, cut), whole)) << "cut at " << cut;
    }
    const int values[] = {0x00, 0xFF, 0x7F, 0x80};
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        for (int value : values) {
            changed[at] = static_cast<char>(value);
            EXPECT_TRUE(LoadsWholeOrSays(changed, whole)) << "byte " << at << " set to " << value;
        }
        for (int step : {1, -1}) {
            changed[at] = static_cast<char>(bytes[at] + step);
            EXPECT_TRUE(LoadsWholeOrSays(changed, whole)) << "byte " << at << " moved by " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DamagedSweepTest,
                         ::testing::Values("scene_ascii.vrq", "scene_binary.vrq", "lights_ascii.vrq",
                                           "lights_binary.vrq", "polygon_mesh_ascii.vrq", "polygon_mesh_binary.vrq",
                                           "mesh_ascii.vrq", "mesh_binary.vrq"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });
} // namespace
