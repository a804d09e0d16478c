#pragma once
// The elements of a point array (a geometry's control points, a mesh's tweaks) as numbers in
// one array, a few per element, instead of a slot per number.
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace vrqhost {

// Elements by number, `width` numbers each. A geometry numbers its points from 0 up, so the
// element numbers up to about twice the count of elements stand in place in one array; numbers
// far past them (a few sparse ones) are kept by number after it, so they cost what they hold.
class PointArray {
public:
    explicit PointArray(std::vector<double> defaults) : defaults_(std::move(defaults)) {}

    size_t width() const { return defaults_.size(); }
    double defaultOf(size_t k) const { return defaults_[k]; }
    size_t size() const { return count_; }
    // The element's numbers; null when there is no such element.
    const double* find(unsigned element) const {
        if (element < present_.size()) return present_[element] ? &dense_[element * width()] : nullptr;
        const auto at = sparse_.find(element);
        return at == sparse_.end() ? nullptr : at->second.data();
    }
    double* find(unsigned element) { return const_cast<double*>(static_cast<const PointArray&>(*this).find(element)); }
    // The element's numbers, made with the defaults when there is none (`made` says so).
    double* make(unsigned element, bool& made) {
        made = false;
        if (double* held = find(element)) return held;
        made = true;
        ++count_;
        if (element >= present_.size() && element >= denseLimit()) {
            sparse_.emplace(element, defaults_);
        } else {
            if (element >= present_.size()) extendDense(element + 1);
            present_[element] = true;
        }
        // Sparse elements the dense numbers now reach move in, each once.
        while (!sparse_.empty() && sparse_.begin()->first < std::max(present_.size(), denseLimit())) {
            const auto first = sparse_.begin();
            if (first->first >= present_.size()) extendDense(first->first + 1);
            present_[first->first] = true;
            std::copy(first->second.begin(), first->second.end(), dense_.begin() + first->first * width());
            sparse_.erase(first);
        }
        return find(element);
    }
    // One past the highest element number; 0 when there are none. The last dense number is
    // always an element, and the sparse ones lie past it.
    unsigned end() const {
        if (!sparse_.empty()) return sparse_.rbegin()->first + 1;
        return static_cast<unsigned>(present_.size());
    }
    // Calls visit(number, numbers) for each element in number order.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (size_t i = 0; i < present_.size(); ++i)
            if (present_[i]) visit(static_cast<unsigned>(i), &dense_[i * width()]);
        for (const auto& [number, values] : sparse_) visit(number, values.data());
    }

private:
    // Numbers below this join the dense ones: they stay at least about half elements.
    size_t denseLimit() const { return 2 * count_ + 16; }
    void extendDense(size_t count) {
        const size_t from = present_.size();
        present_.resize(count, false);
        dense_.resize(count * width());
        for (size_t i = from; i < count; ++i) std::copy(defaults_.begin(), defaults_.end(), dense_.begin() + i * width());
    }

    std::vector<double> defaults_;
    std::vector<double> dense_;  // width numbers for each number below present_.size()
    std::vector<bool> present_;  // which of those numbers are elements
    std::map<unsigned, std::vector<double>> sparse_;  // elements past the dense numbers
    size_t count_ = 0;
};

}  // namespace vrqhost
