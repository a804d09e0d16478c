/*
 * Builds scene data in the version-3 and version-4 layouts and checks that models survive text and
 * binary form unchanged. Text chunks are composed directly, while an old binary body is cut out of
 * a freshly written new one. The round trip reads text, compares what is written back, goes
 * through a binary file into a second model and compares again, measuring node sizes in both
 * models. The checks return an AssertionResult, so a failing test shows which step or node was at
 * fault.
 */
#include "TestSupport.h"

namespace VRQTest {

std::string TransformChunk(const std::string& keyword, const std::string& name, uint32_t id,
                           const std::string& lines, int version) {
    std::string text = keyword + " " + name + "\n{\n\tid " + std::to_string(id) + "\n" +
                       "\tvisible 1\n\tscale_pivot 0 0 0\n\trotate_pivot 0 0 0\n\tmin_bound 0 0 0\n"
                       "\tmax_bound 0 0 0\n\tscale 1 1 1\n\ttranslate 0 0 0\n\trotation_orient 0 0 0 1\n"
                       "\trotation 0 0 0 1\n\tjoint_orient 0 0 0 1\n\tbind_pose_matrix 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n";
    // Version 4 puts these keys straight after the bind matrix; the nine limit lines are open on
    // both sides.
    if (version >= 4) {
        text += "\trotation_order xyz\n\tinherits_transform 1\n\tshearing 0 0 0\n"
                "\trotate_pivot_translate 0 0 0\n\tscale_pivot_translate 0 0 0\n";
        for (const char* limit : {"translate", "rotate", "scale"})
            for (const char* axis : {"x", "y", "z"}) text += std::string("\t") + limit + "_limit_" + axis + " -INF +INF\n";
    }
    return text + "\tparent 0\n\tchild_joints 0\n\tINSTANCE_LIST\n\t{\n\t}\n" + lines + "}\n";
}

std::string VersionThreeBoneBody(VRQ::XBase& node, size_t ownBytes) {
    // Name and id, then pose, visibility, pivots, bounds, orients and the bind
    // matrix (185 bytes); version 4 put 113 bytes after them.
    const size_t newer = 2 + node.Name().size() + 4 + 185, newerBytes = 113;
    uint32_t boneSize = 0;
    // Called for the size alone; the text it returns is not used.
    BareBodyOf<VRQ::XBone>(*node.GetModel(), node.Name(), &boneSize);
    // GetDataSize counts the 8-byte chunk header, which BinaryBodyOf leaves out.
    const size_t bone = boneSize - 8;
    const std::string bytes = BinaryBodyOf(node);
    // The node must be writable: a failed write gives empty bytes, and the second substr then
    // throws std::out_of_range. An ownBytes beyond the end is clamped.
    return bytes.substr(0, newer) + bytes.substr(newer + newerBytes, bone - newer - newerBytes) +
           bytes.substr(bone, ownBytes);
}

int ReadVersion3Text(VRQ::XModel& model, const std::string& chunks) {
    return ReadText(model, "|VRQ_003A#0000#00000000|\n" + chunks);
}

::testing::AssertionResult SizesMatchBytes(VRQ::XModel& model) {
    for (const auto& entry : model.Nodes()) {
        VRQ::XBase* node = entry.second;
        FILE* file = std::tmpfile();
        if (!file) return ::testing::AssertionFailure() << "no temporary file";
        {
            VRQ::XFileIO io(file, false);
            // Header and body are both written because the reported size covers both.
            if (!node->WriteBinaryHeader(io) || !node->DoData(io)) {
                std::fclose(file);
                return ::testing::AssertionFailure() << "node " << node->Name() << " failed to write";
            }
        }
        std::fflush(file);
        // The file started empty, so the position after the last write is the number of bytes.
        long written = std::ftell(file);
        std::fclose(file);
        uint32_t reported = node->GetDataSize();
        if (written != static_cast<long>(reported))
            return ::testing::AssertionFailure() << "node " << node->Name() << " of type " << node->GetApiType()
                                                 << " reports " << reported << " bytes and writes " << written;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RoundTripsInBothForms(VRQ::XModel& model, const std::string& text,
                                                 const std::string& chunks, const std::string& path,
                                                 VRQ::XModel& back) {
    int read = ReadText(model, text);
    if (read != 0) return ::testing::AssertionFailure() << "reading the text gives " << read;
    std::string written = ChunksOf(model);
    // The comparison is exact, so node order, key order and number format all count.
    if (written != chunks) return ::testing::AssertionFailure() << "the text is written back as\n" << written;
    ::testing::AssertionResult sizes = SizesMatchBytes(model);
    if (!sizes) return sizes;
    int loaded = BinaryRoundTrip(model, path, back);
    if (loaded != 0) return ::testing::AssertionFailure() << "the binary round trip gives " << loaded;
    written = ChunksOf(back);
    if (written != chunks) return ::testing::AssertionFailure() << "after the binary round trip the text is\n" << written;
    return SizesMatchBytes(back);
}

} // namespace VRQTest
