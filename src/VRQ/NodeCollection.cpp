/*
 * Keeps an ordered list of node ids and resolves them through the model only when asked, so an id
 * that finds no node is skipped.
 */
#include "NodeCollection.h"

#include "Model.h"

namespace VRQ {

XNodeCollection::XNodeCollection(XModel* model) : XNode(model) {}

void XNodeCollection::GetItems(XArray<XBase*>& out) const {
    out.Clear();
    for (uint32_t id : m_items)
        if (XBase* node = GetModel() ? GetModel()->FindNode(id) : nullptr) out.PushBack(node);
}

void XNodeCollection::SetItems(const XArray<XBase*>& nodes) {
    m_items.Clear();
    // The list built so far serves as the duplicate check, so a repeated node keeps its first
    // position.
    for (XBase* node : nodes)
        if (node && m_items.Find(node->GetId()) < 0 && IsInModel(node)) m_items.PushBack(node->GetId());
}

// Drops the dying id before the base class handles the death.
bool XNodeCollection::NodeDeath(uint32_t dyingId) {
    int64_t at = m_items.Find(dyingId);
    if (at >= 0) m_items.Erase(static_cast<uint32_t>(at));
    return XBase::NodeDeath(dyingId);
}

bool XNodeCollection::DescribeFields(XFields& f) {
    return XBase::DescribeFields(f) && f.ArrayLine("num_items", m_items, XTextLayout::kLines);
}

} // namespace VRQ
