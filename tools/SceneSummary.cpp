/*
 * Writes a plain-text report of a loaded scene to a stream the caller has opened. PrintSummary
 * tallies the model's nodes by kind and prints the totals and the tally, then passes the same
 * model and stream on for the takes, the animation cycles and the texture records. Takes are found
 * among the model's ordinary nodes, while cycles and texture records come from lists of their own.
 */
#include "SceneSummary.h"

#include <map>
#include <string>

#include "VRQ/AnimCycle.h"
#include "VRQ/AnimStream.h"
#include "VRQ/AnimationTake.h"
#include "VRQ/TextureData.h"

namespace VRQTools {

namespace {

// Whether any of a track's streams changes over time (sampled keys or a curve), not a pose.
bool Moves(const VRQ::XAnimAttr& track) {
    // One stream of another kind is enough, so a track with a pose and a curve stream moves. A
    // track with no streams falls through to false and counts as still.
    for (const VRQ::XAnimStream* stream : track.Streams())
        if (stream->GetKind() != VRQ::kAnimPoseKey) return true;
    return false;
}

// Each take with its range and its track count, then one line per track that moves: the
// animated node, the attribute and its streams' kinds. Tracks that hold a pose are counted.
void PrintTakes(const VRQ::XModel& model, FILE* out) {
    // Indexed by the number GetKind() returns, so the order here has to follow the values of the
    // stream kinds.
    static const char* const kStreamKinds[] = {"pose", "sampled", "curve"};
    for (const auto& entry : model.Nodes()) {
        // The node table mixes types; the cast gives null for whatever is not a take.
        auto* take = dynamic_cast<const VRQ::XAnimationTake*>(entry.second);
        if (!take) continue;
        size_t tracks = 0, moving = 0;
        for (const VRQ::XAnimNode* node : take->Nodes())
            for (const VRQ::XAnimAttr* attr : node->Attributes()) {
                ++tracks;
                moving += Moves(*attr) ? 1 : 0;
            }
        std::fprintf(out, "  take \"%s\": time %g to %g at %g fps, %zu tracks on %u nodes, %zu moving:\n", take->GetName(),
                     take->GetStartTime(), take->GetEndTime(), take->GetFps(), tracks, take->Nodes().Size(), moving);
        // A second pass over the same tracks, because the heading above them already needs the
        // finished counts.
        for (const VRQ::XAnimNode* node : take->Nodes())
            for (const VRQ::XAnimAttr* attr : node->Attributes()) {
                if (!Moves(*attr)) continue;
                const VRQ::XBase* target = attr->GetNode();
                std::string kinds;
                for (const VRQ::XAnimStream* stream : attr->Streams()) {
                    const uint32_t kind = stream->GetKind();
                    // The bound check keeps an unlisted kind from reading past the table. Kinds 0
                    // and 1 on one track give "pose, sampled".
                    kinds += (kinds.empty() ? "" : ", ") + std::string(kind < 3 ? kStreamKinds[kind] : "other");
                }
                std::fprintf(out, "    %s.%s (%s)\n", target ? target->GetName() : "?", attr->Name().c_str(), kinds.c_str());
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
        // A node with an empty chunk keyword is tallied under its type name instead. A new key
        // starts at 0, so its first node makes it 1.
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
