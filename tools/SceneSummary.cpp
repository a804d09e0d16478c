#include "SceneSummary.h"

#include <map>
#include <string>

#include "VRQ/AnimCycle.h"
#include "VRQ/AnimationTake.h"
#include "VRQ/TextureData.h"

namespace VRQTools {

namespace {

// Each take with its range and one line per track: the animated node, the attribute and
// how many key streams drive it.
void PrintTakes(const VRQ::XModel& model, FILE* out) {
    for (const auto& entry : model.Nodes()) {
        auto* take = dynamic_cast<const VRQ::XAnimationTake*>(entry.second);
        if (!take) continue;
        size_t tracks = 0;
        for (const VRQ::XAnimNode* node : take->Nodes()) tracks += node->Attributes().Size();
        std::fprintf(out, "  take \"%s\": %g to %g s at %g fps, %zu tracks\n", take->GetName(), take->GetStartTime(),
                     take->GetEndTime(), take->GetFps(), tracks);
        for (const VRQ::XAnimNode* node : take->Nodes())
            for (const VRQ::XAnimAttr* attr : node->Attributes()) {
                const VRQ::XBase* target = attr->GetNode();
                std::fprintf(out, "    %s.%s (%u streams)\n", target ? target->GetName() : "?", attr->Name().c_str(),
                             attr->Streams().Size());
            }
    }
    for (const VRQ::XBase* base : model.AnimCycles()) {
        auto* cycle = dynamic_cast<const VRQ::XAnimCycle*>(base);
        if (!cycle) continue;
        std::fprintf(out, "  cycle \"%s\": frames %g to %g, %zu bones, %u curve lists\n", cycle->GetName(), cycle->GetStartFrame(),
                     cycle->GetEndFrame(), cycle->Bones().size(), cycle->CurveLists().Size());
    }
}

void PrintTextureRecords(const VRQ::XModel& model, FILE* out) {
    for (const VRQ::XTextureData* record : model.TextureRecords())
        std::fprintf(out, "  texture record %d \"%s\": %dx%d, %d bytes a pixel, from %s\n", record->id, record->name.c_str(),
                     record->width, record->height, record->bytesPerPixel, record->path.c_str());
}

} // namespace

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
    PrintTakes(model, out);
    PrintTextureRecords(model, out);
}

} // namespace VRQTools
