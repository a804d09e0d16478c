#pragma once
// The library's dynamic array: contiguous storage from an XAllocator, growth by
// half the capacity (never less than asked), and element kinds that say how a new
// element starts and how it moves when the storage grows.
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "Allocator.h"

namespace VRQ {

// How elements of one kind are made and moved. The default suits every kind whose
// value-initialised state is its documented "new element" (zero, identity, ...).
template <class T>
struct XArrayTraits {
    static void Construct(T* slot) { new (slot) T(); }
    static void ConstructFill(T* slot, const T& fill) { new (slot) T(fill); }
    // Moves one element into raw storage during growth.
    static void Relocate(T* to, T* from) {
        new (to) T(std::move(*from));
        from->~T();
    }
};

template <class T>
class XArray {
public:
    using value_type = T;

    XArray() : m_allocator(GetAllocator()) {}
    XArray(const XArray& source) : m_allocator(source.m_allocator ? source.m_allocator : GetAllocator()) {
        Reserve(source.Size());
        for (uint32_t i = 0; i < source.Size(); ++i) new (m_begin + i) T(source.m_begin[i]);
        m_sizeEnd = m_begin + source.Size();
    }
    XArray(XArray&& other) noexcept
        : m_begin(other.m_begin), m_capacityEnd(other.m_capacityEnd), m_sizeEnd(other.m_sizeEnd),
          m_allocator(other.m_allocator) {
        other.m_begin = other.m_capacityEnd = other.m_sizeEnd = nullptr;
    }
    ~XArray() { Release(); }

    XArray& operator=(const XArray& other) {
        if (this == &other) return *this;
        Resize(0);
        if (other.Size() == 0) return *this;
        Reserve(other.Size());
        for (uint32_t i = 0; i < other.Size(); ++i) new (m_begin + i) T(other.m_begin[i]);
        m_sizeEnd = m_begin + other.Size();
        return *this;
    }
    XArray& operator=(XArray&& other) noexcept {
        if (this == &other) return *this;
        if (m_allocator != other.m_allocator) return *this = static_cast<const XArray&>(other);
        Release();
        m_begin = other.m_begin;
        m_capacityEnd = other.m_capacityEnd;
        m_sizeEnd = other.m_sizeEnd;
        other.m_begin = other.m_capacityEnd = other.m_sizeEnd = nullptr;
        return *this;
    }

    uint32_t Size() const { return m_begin ? static_cast<uint32_t>(m_sizeEnd - m_begin) : 0; }
    uint32_t Capacity() const { return m_begin ? static_cast<uint32_t>(m_capacityEnd - m_begin) : 0; }
    bool Empty() const { return Size() == 0; }
    XAllocator* GetAllocatorOf() const { return m_allocator; }

    T* Data() { return m_begin; }
    const T* Data() const { return m_begin; }
    T& operator[](uint32_t i) { return m_begin[i]; }
    const T& operator[](uint32_t i) const { return m_begin[i]; }
    T* begin() { return m_begin; }
    T* end() { return m_sizeEnd; }
    const T* begin() const { return m_begin; }
    const T* end() const { return m_sizeEnd; }
    T& Back() { return m_sizeEnd[-1]; }

    // Grows the capacity to at least n; Reserve(0) releases the storage. Returns
    // false (array unchanged) when the allocator has no room.
    bool Reserve(uint32_t n) {
        uint32_t capacity = Capacity();
        if (capacity >= n) {
            if (n == 0 && m_begin) Release();
            return true;
        }
        uint64_t grown = static_cast<uint64_t>(capacity) + capacity / 2;
        uint64_t newCapacity = grown > n ? grown : n;
        if (newCapacity > UINT32_MAX) newCapacity = UINT32_MAX;
        T* storage = static_cast<T*>(m_allocator->Allocate(newCapacity * sizeof(T)));
        if (!storage) return false;
        uint32_t size = Size();
        for (uint32_t i = 0; i < size; ++i) XArrayTraits<T>::Relocate(storage + i, m_begin + i);
        if (m_begin) m_allocator->Free(m_begin);
        m_begin = storage;
        m_capacityEnd = storage + newCapacity;
        m_sizeEnd = storage + size;
        return true;
    }

    bool Resize(uint32_t n) {
        uint32_t size = Size();
        if (n == size) return true;
        if (n < size) {
            for (T* p = m_begin + n; p != m_sizeEnd; ++p) p->~T();
            m_sizeEnd = m_begin + n;
            return true;
        }
        if (!Reserve(n)) return false;
        for (uint32_t i = size; i < n; ++i) XArrayTraits<T>::Construct(m_begin + i);
        m_sizeEnd = m_begin + n;
        return true;
    }

    // Grows to n without making the new elements: for trivially copyable kinds
    // that the caller overwrites at once (a file read straight into the storage).
    bool ResizeForOverwrite(uint32_t n) {
        static_assert(std::is_trivially_copyable<T>::value, "elements are not constructed");
        if (n <= Size()) return Resize(n);
        if (!Reserve(n)) return false;
        m_sizeEnd = m_begin + n;
        return true;
    }

    bool Resize(uint32_t n, const T& fill) {
        uint32_t size = Size();
        if (n <= size) return Resize(n);
        T copy(fill); // fill may live in this array
        if (!Reserve(n)) return false;
        for (uint32_t i = size; i < n; ++i) XArrayTraits<T>::ConstructFill(m_begin + i, copy);
        m_sizeEnd = m_begin + n;
        return true;
    }

    bool PushBack(const T& value) {
        uint32_t size = Size();
        if (size + 1 >= Capacity()) {
            T copy(value); // value may live in this array
            if (!Reserve(size + 1)) return false;
            new (m_sizeEnd) T(std::move(copy));
        } else {
            new (m_sizeEnd) T(value);
        }
        ++m_sizeEnd;
        return true;
    }

    // Removes the element at index, keeping the order of the rest.
    void Erase(uint32_t index) {
        uint32_t size = Size();
        if (index >= size) return;
        for (uint32_t i = index; i + 1 < size; ++i) m_begin[i] = std::move(m_begin[i + 1]);
        (m_sizeEnd - 1)->~T();
        --m_sizeEnd;
    }

    void Clear() { Resize(0); }

    // Index of the first element equal to value, or -1.
    int64_t Find(const T& value) const {
        for (uint32_t i = 0; i < Size(); ++i)
            if (m_begin[i] == value) return i;
        return -1;
    }

private:
    void Release() {
        if (!m_begin) return;
        for (T* p = m_begin; p != m_sizeEnd; ++p) p->~T();
        m_allocator->Free(m_begin);
        m_begin = m_capacityEnd = m_sizeEnd = nullptr;
    }

    T* m_begin = nullptr;
    T* m_capacityEnd = nullptr;
    T* m_sizeEnd = nullptr;
    XAllocator* m_allocator;
};

} // namespace VRQ
