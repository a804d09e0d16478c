/*
 * Looks for references that reach a node of another kind than the one demanded, and logs a warning
 * for each. XModel builds one checker over itself and hands it to its nodes, which call back into
 * Expect with their own roles and ids; instances are checked directly from the model. The checks
 * only report: no reference is cleared here.
 */
#include "Base.h"
#include "Instance.h"
#include "Logger.h"
#include "Model.h"
#include "ReferenceKinds.h"
#include "TypeRegistry.h"

namespace VRQ {

namespace {
// Type id demanded of the node that an instance's shape id names.
constexpr int kShapeType = 25;

// Falls back to the bare number, such as "node of type 25", when the registry or the type is
// absent.
std::string TypeNameOf(int typeId) {
    XTypeRegistry* registry = GetTypeRegistry();
    XTypeInfo* info = registry ? registry->FindTypeById(typeId) : nullptr;
    return info ? info->TypeName() : "node of type " + std::to_string(typeId);
}
} // namespace

void XReferenceKinds::Expect(const std::string& from, const char* role, uint32_t id, int typeId, Use use) const {
    XBase* node = id ? m_model.FindNode(id) : nullptr;
    // An id of 0 or one that finds no node passes silently; only a node that exists and does not
    // answer for the type is reported.
    if (!node || node->HasFn(typeId)) return;
    GetLogger()->Logf(kLogWarning, "\"%s\": its %s %u names \"%s\", a %s, not a %s; the reference is %s", from.c_str(),
                      role, id, node->GetName(), node->ChunkKeyword().c_str(), TypeNameOf(typeId).c_str(),
                      use == kPassedOver ? "passed over" : "kept");
}

void XReferenceKinds::Expect(const XBase& from, const char* role, uint32_t id, int typeId, Use use) const {
    Expect(from.Name(), role, id, typeId, use);
}

void XReferenceKinds::ExpectEach(const XBase& from, const char* role, const XArray<uint32_t>& ids, int typeId,
                                 Use use) const {
    for (uint32_t id : ids) Expect(from.Name(), role, id, typeId, use);
}

void XModel::ReportReferencesOfTheWrongKind() const {
    XReferenceKinds check(*this);
    for (const XBase* node : m_nodesInOrder) node->CheckReferenceKinds(check);
    for (const XInstance* instance : m_instances)
        check.Expect("instance " + instance->GetName(), "shape", instance->GetShapeId(), kShapeType);
}

} // namespace VRQ
