/*
 * Numbers NEW_NODE definitions for binary chunk headers and turns those numbers back into
 * definitions. TagOf serves the writing side and DefinitionOf the reading side; both call Refresh
 * first, so they work from one index over the shared map.
 */
#include "NewNodeTags.h"

#include "Base.h"
#include "NewNode.h"

namespace VRQ {

void NewNodeTags::Refresh() {
    // Definitions are only ever added, so equal sizes mean the index is current.
    if (m_ordered.size() == m_definitions.size()) return;
    m_ordered.clear();
    m_tagOfHeader.clear();
    m_onlyOfType.clear();
    for (const auto& entry : m_definitions) {
        XNewNode* definition = entry.second;
        m_ordered.push_back(definition);
        // The 256th definition and later ones get no entry, so TagOf returns 0 for them.
        if (m_ordered.size() <= 0xFF) m_tagOfHeader.emplace(entry.first, static_cast<uint8_t>(m_ordered.size()));
        auto placed = m_onlyOfType.emplace(XNewNode::TypeIdOfKind(definition->GetKind()), definition);
        // A second definition with the same type id blanks the entry, so an untagged lookup gives
        // null instead of an arbitrary match.
        if (!placed.second) placed.first->second = nullptr;
    }
}

uint8_t NewNodeTags::TagOf(const XBase* node) {
    const char* keyword = node->CustomKeyword();
    if (!keyword || node->GetInheritedType()) return 0;
    Refresh();
    auto it = m_tagOfHeader.find(keyword);
    return it == m_tagOfHeader.end() ? 0 : it->second;
}

XNewNode* NewNodeTags::DefinitionOf(int typeId, uint8_t tag) {
    Refresh();
    if (tag != 0 && tag <= m_ordered.size()) {
        XNewNode* definition = m_ordered[tag - 1u];
        // A tag that points at a definition of another type id is ignored in favour of the
        // untagged lookup.
        if (XNewNode::TypeIdOfKind(definition->GetKind()) == typeId) return definition;
    }
    auto it = m_onlyOfType.find(typeId);
    return it == m_onlyOfType.end() ? nullptr : it->second;
}

bool NewNodeTags::FindsDefinitionOf(const XBase* node, uint8_t tag) {
    const char* keyword = node->CustomKeyword();
    if (!keyword || node->GetInheritedType()) return true;
    auto it = m_definitions.find(keyword);
    return it != m_definitions.end() && DefinitionOf(node->GetApiType(), tag) == it->second;
}

} // namespace VRQ
