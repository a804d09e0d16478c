// After a load: references the document itself walks (bone parents and children,
// instance shapes) that name a node of another kind. Every use passes such a
// reference over as if it named nothing; the load says which one it was, so a
// damaged file (two nodes under one id, a changed id) does not lose a link unseen.
#include "Base.h"
#include "Bone.h"
#include "Instance.h"
#include "Logger.h"
#include "Model.h"
#include "TypeRegistry.h"

namespace VRQ {

namespace {
constexpr int kBoneType = 86;
constexpr int kShapeType = 25;

void CheckKind(const XModel& model, const std::string& from, const char* role, uint32_t id, int typeId,
               const char* wanted) {
    XBase* node = id ? model.FindNode(id) : nullptr;
    if (!node || node->HasFn(typeId)) return;
    GetLogger()->Logf(kLogWarning, "\"%s\": its %s %u names \"%s\", a %s, not a %s; the reference is passed over",
                      from.c_str(), role, id, node->GetName(), node->ChunkKeyword().c_str(), wanted);
}
} // namespace

void XModel::ReportReferencesOfTheWrongKind() const {
    XArray<XBase*> bones;
    ListNodes(bones, kBoneType, false);
    for (XBase* node : bones) {
        const XBone* bone = static_cast<const XBone*>(node);
        CheckKind(*this, bone->Name(), "parent", bone->GetParentId(), kBoneType, "bone");
        for (uint32_t child : bone->ChildIds()) CheckKind(*this, bone->Name(), "child", child, kBoneType, "bone");
    }
    for (const XInstance* instance : m_instances)
        CheckKind(*this, "instance " + instance->GetName(), "shape", instance->GetShapeId(), kShapeType, "shape");
}

} // namespace VRQ
