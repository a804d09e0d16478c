#include "SceneSummary.h"

#include <map>
#include <string>

namespace VRQTools {

void PrintSummary(const char* path, VRQ::XModel& model, FILE* out) {
    std::map<std::string, int> kinds;
    for (const auto& entry : model.Nodes()) {
        std::string kind = entry.second->ChunkKeyword();
        ++kinds[kind.empty() ? VRQ::TypeNameOfType(entry.second->GetApiType()) : kind];
    }
    std::fprintf(out, "%s: %zu nodes, %u texture records, %u animation cycles, %zu node type definitions\n", path,
                 model.Nodes().size(), model.TextureRecords().Size(), model.AnimCycles().Size(),
                 model.NewNodes().size() + model.InheritedNodes().Size());
    for (const auto& kind : kinds) std::fprintf(out, "  %-22s %d\n", kind.first.c_str(), kind.second);
}

} // namespace VRQTools
