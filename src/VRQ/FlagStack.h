#pragma once
// A flag word that steers how a document saves, copies or deletes nodes.
#include <cstdint>

namespace VRQ {

class FlagStack {
public:
    explicit FlagStack(uint32_t initial = 0) : m_word(initial) {}
    void Set(uint32_t bits) { m_word |= bits; }
    void Clear(uint32_t bits) { m_word &= ~bits; }
    // True when any of the bits is set.
    bool Test(uint32_t bits) const { return (m_word & bits) != 0; }
    uint32_t Word() const { return m_word; }

private:
    uint32_t m_word;
};

// Save flags: which groups of nodes and optional blocks go into a file.
enum XSaveFlag : uint32_t {
    kSaveBones = 1,
    kSaveShapes = 2,
    kSaveMaterials = 4,
    kSaveTextures = 8,
    kSaveDeformers = 32,
    kSaveExtraAttributes = 64,
    kSaveAnimCycles = 128,
    kSaveAscii = 256,
};

// Copy flags: what a clone takes from its source.
enum XCopyFlag : uint32_t {
    kCopyDeformers = 1,
    kCopyChildren = 2,
    kCopyInstances = 4,
    kCopyInstanceIds = 8,
    kCopyLinkToParent = 16,
    kCopyParticleRefs = 32,
};

// Delete flags: which nodes go along with a deleted node.
enum XDeleteFlag : uint32_t {
    kDeleteInstanceShapes = 2,
    kDeleteUnsharedMaterials = 4,
    kDeleteTextureInputs = 8,
    kDeleteSoleDeformers = 16,
    kDeleteParticleFields = 32,
    kDeleteOwnedNodes = 64,
    kDeleteChildBones = 128,
    kDeleteInputConnections = 256,
    kDeleteOutputConnections = 512,
    kDeleteInstanceParents = 1024,
};

} // namespace VRQ
