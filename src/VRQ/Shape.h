#pragma once
// XShape: the base of everything placed under a bone through an instance
// (type "shape", id 25, abstract). It has no fields in either file form; it
// keeps the ids of the instances that place it, rebuilt after every load.
#include "Base.h"
#include "LoadRebuild.h"

namespace VRQ {

class XInstance;

class XShape : public XNode<XBase, 25> {
public:
    explicit XShape(XModel* model);

    // Ids of the instances that place this shape, each at most once.
    XArray<uint32_t>& InstanceIds() { return m_instanceIds; }
    const XArray<uint32_t>& InstanceIds() const { return m_instanceIds; }
    // The model's instances of this shape, in the model's order; true when any.
    bool GetInstances(XArray<XInstance*>& out) const;

    bool NodeDeath(uint32_t dyingId) override;
    void PreDelete(XIdSet& ids) override;
    // Adds the model's instances of this shape that the list lacks.
    void PostLoad() override;

    // For the end of a load: fills the instance lists of all shapes of a model
    // in one pass over its instances; while it lives, the shapes' PostLoad
    // leaves the lists alone (each would scan every instance again).
    class LoadRebuild : public XLoadRebuild<LoadRebuild> {
    public:
        explicit LoadRebuild(XModel& model);
    };

private:
    XArray<uint32_t> m_instanceIds;
};

} // namespace VRQ
