#pragma once
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "vrqhost/WorkCounts.h"

namespace vrqhost {

// Items in the order they were added, each once by its key. Taking one out of a long list
// must not move or search all the others: the item leaves a gap, closed with every other
// gap once the gaps make up half the list. A list longer than a few items keeps each key's
// place; a count of the items held up to each place (a Fenwick tree) finds the i-th item
// across the gaps.
template <typename T, typename KeyOf, typename Places>
class OrderedList {
    using Slots = std::vector<std::optional<T>>;

public:
    using Key = typename Places::key_type;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator() = default;
        const_iterator(typename Slots::const_iterator at, typename Slots::const_iterator end) : at_(at), end_(end) { skipGaps(); }
        reference operator*() const { return **at_; }
        pointer operator->() const { return &**at_; }
        const_iterator& operator++() {
            ++at_;
            ++workCounts().listSteps;
            skipGaps();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const const_iterator& o) const { return at_ == o.at_; }
        bool operator!=(const const_iterator& o) const { return at_ != o.at_; }

    private:
        void skipGaps() {
            for (; at_ != end_ && !*at_; ++at_) ++workCounts().listSteps;
        }
        typename Slots::const_iterator at_, end_;
    };

    const_iterator begin() const { return {slots_.begin(), slots_.end()}; }
    const_iterator end() const { return {slots_.end(), slots_.end()}; }
    size_t size() const { return slots_.size() - gaps_; }
    bool empty() const { return size() == 0; }
    const T& operator[](size_t index) const { return *slots_[slotOf(index)]; }
    const T& front() const { return *begin(); }
    bool contains(const Key& key) const { return find(key) != kNone; }

    // Appends the item unless its key is held already.
    bool add(T item) {
        const Key key = KeyOf()(item);
        if (contains(key)) return false;
        slots_.push_back(std::move(item));
        countNewSlot();
        if (slots_.size() == kSearched + 1) placeAll();
        else if (placed()) places_.emplace(key, slots_.size() - 1);
        return true;
    }
    bool remove(const Key& key) {
        const size_t slot = find(key);
        if (slot == kNone) return false;
        slots_[slot].reset();
        ++gaps_;
        for (size_t i = slot + 1; i <= counts_.size(); i += lowestBit(i)) --counts_[i - 1];
        if (placed()) places_.erase(key);
        if (gaps_ * 2 > slots_.size()) closeGaps();
        return true;
    }
    void clear() {
        slots_.clear();
        counts_.clear();
        places_.clear();
        gaps_ = 0;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static constexpr size_t kSearched = 8;  // a list this short is searched, its places not kept
    bool placed() const { return slots_.size() > kSearched; }
    static size_t lowestBit(size_t i) { return i & (~i + 1); }

    size_t find(const Key& key) const {
        if (placed()) {
            auto at = places_.find(key);
            return at == places_.end() ? kNone : at->second;
        }
        for (size_t slot = 0; slot < slots_.size(); ++slot) {
            ++workCounts().listSteps;
            if (slots_[slot] && KeyOf()(*slots_[slot]) == key) return slot;
        }
        return kNone;
    }
    // The slot of the item at `index`: a walk down the tree, taking each part of the list
    // that holds fewer items than are still to be passed.
    size_t slotOf(size_t index) const {
        if (gaps_ == 0) return index;
        size_t passed = 0, left = index + 1, step = 1;
        while (step * 2 <= counts_.size()) step *= 2;
        for (; step > 0; step /= 2)
            if (passed + step <= counts_.size() && counts_[passed + step - 1] < left) {
                passed += step;
                left -= counts_[passed - 1];
            }
        return passed;
    }
    // Entry i (from 1) counts the items in the i & -i slots up to slot i: the new slot's
    // own item and the entries that together cover the slots before it.
    void countNewSlot() {
        const size_t i = slots_.size();
        size_t count = 1;
        for (size_t step = 1; step < lowestBit(i); step *= 2) count += counts_[i - step - 1];
        counts_.push_back(count);
    }
    // Enters every item's place, or moves it where the item now is.
    void placeAll() {
        workCounts().listSteps += slots_.size();
        for (size_t slot = 0; slot < slots_.size(); ++slot)
            if (slots_[slot]) places_[KeyOf()(*slots_[slot])] = slot;
    }
    void closeGaps() {
        workCounts().listSteps += slots_.size();
        Slots kept;
        kept.reserve(size());
        for (auto& item : slots_)
            if (item) kept.push_back(std::move(item));
        slots_ = std::move(kept);
        gaps_ = 0;
        counts_.clear();
        for (size_t i = 1; i <= slots_.size(); ++i) counts_.push_back(lowestBit(i));
        if (placed()) placeAll();
        else places_.clear();
    }

    Slots slots_;
    std::vector<size_t> counts_;
    Places places_;
    size_t gaps_ = 0;
};

}  // namespace vrqhost
