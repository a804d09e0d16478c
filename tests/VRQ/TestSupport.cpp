#include "TestSupport.h"

namespace VRQTest {

::testing::AssertionResult SizesMatchBytes(VRQ::XModel& model) {
    for (const auto& entry : model.Nodes()) {
        VRQ::XBase* node = entry.second;
        FILE* file = std::tmpfile();
        if (!file) return ::testing::AssertionFailure() << "no temporary file";
        {
            VRQ::XFileIO io(file, false);
            if (!node->WriteBinaryHeader(io) || !node->DoData(io)) {
                std::fclose(file);
                return ::testing::AssertionFailure() << "node " << node->Name() << " failed to write";
            }
        }
        std::fflush(file);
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
