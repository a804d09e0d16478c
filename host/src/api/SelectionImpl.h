#pragma once
#include <set>
#include <vector>

#include "../core/Core.h"
#include "MSelectionList.h"

struct MSelectionList::Impl {
    std::vector<vrqhost::SelectionItem> items;  // read freely; change through the members below

    MStatus add(vrqhost::SelectionItem item) {
        if (keys_.insert(vrqhost::selectionKey(item)).second) items.push_back(std::move(item));
        return MStatus::kSuccess;
    }
    void clear() {
        items.clear();
        keys_.clear();
    }
    void removeAt(size_t index) {
        keys_.erase(vrqhost::selectionKey(items[index]));
        items.erase(items.begin() + static_cast<long>(index));
    }

private:
    std::set<std::vector<const vrqhost::Node*>> keys_;  // the items already held, for a check without a scan
};
