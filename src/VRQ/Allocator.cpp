#include "Allocator.h"

#include <cstdlib>
#include <cstring>

namespace VRQ {

namespace {
constexpr uint64_t kAlignment = 16;

XAllocator*& DefaultAllocator() {
    static XAllocator* allocator = nullptr;
    return allocator;
}
XAllocator*& CurrentAllocator() {
    static XAllocator* allocator = nullptr;
    return allocator;
}

// Runs with the library's static initialisers, before any caller can reach it.
[[maybe_unused]] const bool kInstalled = (GetAllocator(), true);
} // namespace

void* XAlignedAllocator::Allocate(uint64_t size) {
    if (size > SIZE_MAX - kAlignment) return nullptr;
    // aligned_alloc wants a multiple of the alignment; a zero request still gets a block.
    uint64_t rounded = (size + kAlignment - 1) / kAlignment * kAlignment;
    if (rounded == 0) rounded = kAlignment;
    return std::aligned_alloc(kAlignment, static_cast<size_t>(rounded));
}

void* XAlignedAllocator::AllocateZeroed(uint64_t size) {
    void* block = Allocate(size);
    if (block) std::memset(block, 0, static_cast<size_t>(size));
    return block;
}

void XAlignedAllocator::Free(void* block) { std::free(block); }

XAllocator* GetAllocator() {
    if (!CurrentAllocator()) {
        if (!DefaultAllocator()) DefaultAllocator() = new XAlignedAllocator;
        CurrentAllocator() = DefaultAllocator();
    }
    return CurrentAllocator();
}

void* AllocateMemory(uint64_t size) { return GetAllocator()->Allocate(size); }
void FreeMemory(void* block) { GetAllocator()->Free(block); }

} // namespace VRQ
