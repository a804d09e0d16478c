#pragma once
// Which transforms give the same sample on every frame, so that a cycle samples them once.
#include <unordered_map>

#include <MObject.h>
#include <MObjectHandle.h>

namespace VRQ {

// Time reaches a plug only through a connection into it, save for the solvers that turn
// joints without one. So a transform that is not a joint and that no connection feeds
// samples alike at every time, as long as the sample reads its own channels only; where it
// reads world matrices, every ancestor must be so too. Anything the walk cannot tell (a
// failed query, a node placed under more than one parent) counts as moving.
class StillTransforms {
public:
    // Reads the export options the sample reads (SampleReadsMatrices).
    bool IsStill(const MObject& transform);

private:
    bool AncestorsStill(const MObject& transform);

    struct HandleHash {
        size_t operator()(const MObjectHandle& handle) const { return handle.hashCode(); }
    };
    // Ancestors already walked: whether each one and everything above it is still.
    std::unordered_map<MObjectHandle, bool, HandleHash> stillFromAbove;
};

} // namespace VRQ
