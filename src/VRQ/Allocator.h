#pragma once
// Storage interface for the library's arrays and fixed-size value blocks.
#include <cstddef>
#include <cstdint>

namespace VRQ {

class XAllocator {
public:
    virtual ~XAllocator() = default;
    virtual void* Allocate(uint64_t size) = 0;
    virtual void* AllocateZeroed(uint64_t size) = 0;
    virtual void Free(void* block) = 0;
};

// 16-byte aligned blocks, so vector, colour and matrix elements suit vector loads.
class XAlignedAllocator final : public XAllocator {
public:
    void* Allocate(uint64_t size) override;
    void* AllocateZeroed(uint64_t size) override;
    void Free(void* block) override;
};

// The current allocator; the aligned default when none is installed.
XAllocator* GetAllocator();
void* AllocateMemory(uint64_t size);
void FreeMemory(void* block);

} // namespace VRQ
