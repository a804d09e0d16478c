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

} // namespace VRQTest
