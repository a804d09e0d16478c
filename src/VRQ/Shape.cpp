/*
 * Keeps each shape's list of the instances that place it in step with the model. After a load the
 * list is filled either by one LoadRebuild pass over the whole model or by the shape's own
 * PostLoad, and both add an id just once. The list holds ids, not pointers, so the instances are
 * looked up in the model again when a shape reports them, loses a parent or gathers what is to be
 * deleted along with it.
 */
#include "Shape.h"

#include <unordered_map>
#include <unordered_set>

#include "FlagStack.h"
#include "Instance.h"
#include "Material.h"
#include "Model.h"

namespace VRQ {

namespace {
void AddOnce(XArray<uint32_t>& ids, uint32_t id) {
    if (ids.Find(id) < 0) ids.PushBack(id);
}
} // namespace

XShape::XShape(XModel* model) : XNode(model) {}

XShape::LoadRebuild::LoadRebuild(XModel& model) : XLoadRebuild(model) {
    // A short list is searched for the pair; a long one (a shape placed many times) gets
    // a set of its ids, so that no pair costs a search of the whole list.
    constexpr uint32_t kSearchedUpTo = 16;
    // A set is made for a shape when its list has reached 16 ids and another instance turns up. It
    // starts from the ids already listed, and each later insert goes to the set and the list
    // together, so the two keep the same contents.
    std::unordered_map<XShape*, std::unordered_set<uint32_t>> longLists;
    for (XInstance* instance : model.Instances()) {
        XShape* shape = NodeCast<XShape>(instance->GetShape());
        if (!shape) continue;
        const auto id = static_cast<uint32_t>(instance->GetId());
        XArray<uint32_t>& ids = shape->m_instanceIds;
        if (ids.Size() < kSearchedUpTo) {
            AddOnce(ids, id);
            continue;
        }
        auto entry = longLists.find(shape);
        if (entry == longLists.end())
            entry = longLists.emplace(shape, std::unordered_set<uint32_t>(ids.begin(), ids.end())).first;
        if (entry->second.insert(id).second) ids.PushBack(id);
    }
}

// The walk is over the model and the list is a mere filter, so an id whose instance the model no
// longer has drops out without a lookup failing.
bool XShape::GetInstances(XArray<XInstance*>& out) const {
    out.Clear();
    if (!GetModel()) return false;
    for (XInstance* instance : GetModel()->Instances())
        if (m_instanceIds.Find(static_cast<uint32_t>(instance->GetId())) >= 0) out.PushBack(instance);
    return !out.Empty();
}

void XShape::PostLoad() {
    if (!GetModel() || LoadRebuild::Covers(GetModel())) return;
    for (XInstance* instance : GetModel()->Instances()) {
        // The id test first: it is cheap, and most instances place other shapes.
        if (instance->GetShapeId() != GetId() || instance->GetShape() != this) continue;
        AddOnce(m_instanceIds, static_cast<uint32_t>(instance->GetId()));
    }
}

bool XShape::NodeDeath(uint32_t dyingId) {
    XModel* model = GetModel();
    for (uint32_t i = 0; model && i < m_instanceIds.Size(); ++i) {
        // Copied, because the deletion below may shift the list and leave another id at this
        // index.
        uint32_t id = m_instanceIds[i];
        XInstance* instance = model->FindInstance(static_cast<int>(id));
        XBase* parent = instance ? instance->GetParent() : nullptr;
        if (!parent || parent->GetId() != dyingId) continue;
        model->DeleteInstance(static_cast<int>(id));
        // DeleteInstance may already have dropped the id from this list.
        int64_t at = m_instanceIds.Find(id);
        if (at >= 0) m_instanceIds.Erase(static_cast<uint32_t>(at));
        // The walk stops here because the list has just changed under it. False means that no
        // instance id is left.
        return !m_instanceIds.Empty();
    }
    return XBase::NodeDeath(dyingId);
}

void XShape::PreDelete(XIdSet& ids) {
    XModel* model = GetModel();
    if (!model) return;
    const FlagStack& flags = model->GetDeleteFlags();
    if (!flags.Test(kDeleteInstanceParents) && !flags.Test(kDeleteUnsharedMaterials)) return;
    XArray<XInstance*> instances;
    GetInstances(instances);
    if (flags.Test(kDeleteInstanceParents)) {
        for (XInstance* instance : instances) {
            XBase* parent = instance->GetParent();
            if (parent && parent->GetApiType() == 86) ids.insert(parent->GetId());
        }
    }
    if (flags.Test(kDeleteUnsharedMaterials)) {
        XArray<XInstance*> users;
        auto examine = [&](XBase* node) {
            XMaterial* material = NodeCast<XMaterial>(node);
            if (!material) return;
            users.Clear();
            material->ListInstances(users);
            // The count is of instances: a material with one user is added, one with two stays.
            if (users.Size() < 2) ids.insert(material->GetId());
        };
        for (XInstance* instance : instances) {
            if (instance->HasMaterialGroups()) {
                for (uint32_t g = 0; g < instance->GetNumMaterialGroups(); ++g) examine(instance->GetMaterial(g));
            } else {
                examine(instance->GetMaterial());
            }
        }
    }
}

} // namespace VRQ
