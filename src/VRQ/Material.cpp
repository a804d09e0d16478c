#include "Material.h"

#include "Instance.h"
#include "Model.h"

namespace VRQ {

XMaterial::XMaterial(XModel* model) : XNode(model) {}

bool XMaterial::ListInstances(XArray<XInstance*>& out) const {
    if (!GetModel()) return true;
    for (XInstance* instance : GetModel()->Instances()) {
        if (!instance->HasMaterialGroups()) {
            if (instance->GetMaterialId() == GetId()) out.PushBack(instance);
            continue;
        }
        for (uint32_t g = 0; g < instance->GetNumMaterialGroups(); ++g)
            if (instance->GetGroup(g)->material == GetId()) out.PushBack(instance);
    }
    return true;
}

} // namespace VRQ
