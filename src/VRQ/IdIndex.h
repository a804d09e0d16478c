#pragma once
// Nodes (or instances) by id. The ids a model hands out run 1, 2, 3, ... and a saved
// file keeps them, so most ids index a table directly: no allocation per entry, and
// entries made one after another sit side by side. Ids far beyond the entry count (a
// file may carry any 32-bit id) go to a hash map, so that no id makes the table larger
// than a small multiple of the number of entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VRQ {

template <class T>
class XIdIndex {
public:
    T* Find(uint32_t id) const {
        if (id < m_dense.size() && m_dense[id]) return m_dense[id];
        if (m_sparse.empty()) return nullptr;
        auto it = m_sparse.find(id);
        return it == m_sparse.end() ? nullptr : it->second;
    }

    // Enters the entry unless its id is taken; returns the one under the id and whether it was entered.
    std::pair<T*, bool> Insert(uint32_t id, T* entry) {
        // An id entered in the map while beyond the table is found there when the table grows past it.
        if (T* existing = Find(id)) return {existing, false};
        ++m_count;
        if (id >= m_dense.size() && id < std::max(kDenseFloor, 2 * m_count))
            m_dense.resize(std::max(size_t{id} + 1, 2 * m_dense.size()), nullptr);
        if (id < m_dense.size())
            m_dense[id] = entry;
        else
            m_sparse.emplace(id, entry);
        return {entry, true};
    }

    // Removes the entry of the id; false when there is none.
    bool Erase(uint32_t id) {
        if (id < m_dense.size() && m_dense[id])
            m_dense[id] = nullptr;
        else if (m_sparse.erase(id) == 0)
            return false;
        --m_count;
        return true;
    }

    void Clear() {
        m_dense.clear();
        m_sparse.clear();
        m_count = 0;
    }

    size_t Size() const { return m_count; }

private:
    // Ids below this, or below twice the entry count, go to the table.
    static constexpr size_t kDenseFloor = 1024;
    std::vector<T*> m_dense;  // by id, null where nothing has the id
    std::unordered_map<uint32_t, T*> m_sparse;
    size_t m_count = 0;
};

} // namespace VRQ
