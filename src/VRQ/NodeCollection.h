#pragma once
// XNodeCollection: a node that names other nodes by id (type "nodeCollection",
// id 167, abstract); the base of layers and object sets.
#include "Base.h"

namespace VRQ {

class XNodeCollection : public XNode<XBase, 167> {
public:
    explicit XNodeCollection(XModel* model);

    const XArray<uint32_t>& ItemIds() const { return m_items; }
    // The items that resolve to nodes of the model, in order.
    void GetItems(XArray<XBase*>& out) const;
    // Each node once, skipping nulls and nodes of other models.
    void SetItems(const XArray<XBase*>& nodes);

    bool NodeDeath(uint32_t dyingId) override;
    bool DescribeFields(XFields& f) override;

private:
    XArray<uint32_t> m_items;
};

} // namespace VRQ
