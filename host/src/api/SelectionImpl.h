#pragma once
#include <algorithm>
#include <vector>

#include "../core/Core.h"
#include "MSelectionList.h"

struct MSelectionList::Impl {
    std::vector<vrqhost::SelectionItem> items;
    MStatus add(vrqhost::SelectionItem item) {
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(std::move(item));
        return MStatus::kSuccess;
    }
};
