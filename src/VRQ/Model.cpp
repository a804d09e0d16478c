#include "Model.h"

#include <algorithm>

#include "Base.h"
#include "Bone.h"
#include "Info.h"
#include "InheritedNode.h"
#include "Instance.h"
#include "Lattice.h"
#include "Logger.h"
#include "NewNode.h"
#include "ParticleShape.h"
#include "Shape.h"
#include "TextureData.h"
#include "TypeRegistry.h"

namespace VRQ {

void SanitiseName(std::string& name) {
    size_t out = 0;
    for (char c : name) {
        if (c == '"' || c == '/' || c == '\\') continue;
        unsigned char u = static_cast<unsigned char>(c);
        name[out++] = u <= ' ' || u == 0x7F ? '_' : c;
    }
    name.resize(out);
}

XModel::XModel() = default;

XModel::~XModel() { Clear(); }

void XModel::Clear() {
    for (XInstance* instance : m_instances) delete instance;
    // In the order they came: memory order, where the name order would jump about.
    for (XBase* node : m_nodesInOrder) delete node;
    m_nodesInOrder.clear();
    for (XTextureData* record : m_textures) delete record;
    for (XBase* cycle : m_animCycles) delete cycle;
    for (XInheritedNode* definition : m_inheritedNodes) delete definition;
    for (auto& entry : m_newNodes) delete entry.second;
    m_instances.Clear();
    m_instancesById.Clear();
    m_defaultNameHint = 1;
    m_nameNumberHints.clear();
    m_textures.Clear();
    m_sideFile.clear();
    m_nodesByName.clear();
    m_lastNamed = m_nodesByName.end();
    m_animCycles.Clear();
    m_inheritedNodes.Clear();
    m_nodesById.Clear();
    m_newNodes.clear();
    delete m_info;
    m_info = nullptr;
    m_lastInstanceId = 0;
    m_lastNodeId = 0;
}

void XModel::SetInfo(XInfo* info) {
    if (info == m_info) return;
    delete m_info;
    m_info = info;
}

XBase* XModel::CreateRegisteredNode(int typeId) { return CreateNodeOfType(typeId, this); }

XBase* XModel::CreateNodeOfId(int typeId) {
    if (XBase* node = CreateRegisteredNode(typeId)) return node;
    if (typeId < kTypeInheritedNodeBase) return nullptr;
    uint32_t index = static_cast<uint32_t>(typeId) & 0xFFF;
    if (index >= m_inheritedNodes.Size()) return nullptr;
    XInheritedNode* definition = m_inheritedNodes[index];
    // The definition creates registered types only, so this never recurses.
    XBase* node = definition->CreateNode(this);
    if (node) node->SetInheritedType(definition);
    return node;
}

XBase* XModel::CreateNode(int typeId) { return CreateNode(typeId, nullptr); }

XBase* XModel::CreateNamedNode(int typeId, const std::string& name) { return CreateNode(typeId, &name); }

XBase* XModel::CreateNode(int typeId, const std::string* wanted) {
    XBase* node = CreateRegisteredNode(typeId);
    if (!node) {
        GetLogger()->Logf(kLogError,
                          "Could not create type %s. This is either because the type is abstract, or invalid...",
                          TypeNameOfType(typeId).c_str());
        return nullptr;
    }
    node->SetId(++m_lastNodeId);
    if (node->HasFn(133)) {
        m_animCycles.PushBack(node);
        if (wanted) node->SetName(NameFor(*wanted, nullptr, nullptr));
        return node;
    }
    NameMap::iterator place;  // where the name goes in the index
    std::string given;
    if (!wanted) {
        uint32_t number = 0;
        given = LowestFreeDefaultName(number, place);
        m_defaultNameHint = number + 1;
    } else if (wanted->compare(0, 4, "node") == 0) {
        // As if the node had taken its default name first and then been renamed: that
        // name counts as taken while the wanted one is numbered, and is free after.
        // Only a wanted name that begins as a default name can meet it.
        uint32_t number = 0;
        const std::string name = LowestFreeDefaultName(number, place);
        given = NameFor(*wanted, &name, &place);
        FreeNumberedName(name);
    } else {
        given = NameFor(*wanted, nullptr, &place);
    }
    node->SetName(given);
    m_lastNamed = m_nodesByName.emplace_hint(place, std::move(given), node);
    m_nodesInOrder.push_back(node);
    m_nodesById.Insert(node->GetId(), node);
    return node;
}

std::string XModel::LowestFreeDefaultName(uint32_t& number, NameMap::iterator& place) {
    for (number = m_defaultNameHint;; ++number) {
        std::string name = "node" + std::to_string(number);
        bool taken = false;
        place = PlaceOf(name, taken);
        if (!taken) return name;
    }
}

XModel::NameMap::iterator XModel::PlaceOf(const std::string& name, bool& taken) {
    // Names asked for in order (a file's, numbered ones) go right after the
    // entry last made: two comparisons then stand for a descent of the index.
    if (m_lastNamed != m_nodesByName.end() && m_lastNamed->first < name) {
        auto next = std::next(m_lastNamed);
        if (next == m_nodesByName.end() || name < next->first) {
            taken = false;
            return next;
        }
    }
    auto it = m_nodesByName.lower_bound(name);
    taken = it != m_nodesByName.end() && it->first == name;
    return it;
}

void XModel::IndexName(const std::string& name, XBase* node) {
    // A name no node has goes where its search ended; another node of a name goes after those
    // that have it already, as emplace puts it.
    bool taken = false;
    const auto place = PlaceOf(name, taken);
    m_lastNamed = taken ? m_nodesByName.emplace(name, node) : m_nodesByName.emplace_hint(place, name, node);
}

void XModel::EnterNode(XBase* node, const std::string& name) {
    node->SetName(name);
    IndexName(name, node);
    m_nodesInOrder.push_back(node);
    auto entered = m_nodesById.Insert(node->GetId(), node);
    // The id map keeps the first node of an id; references to it cannot reach the second.
    if (!entered.second && node->GetId() != 0)
        GetLogger()->Logf(kLogWarning, "Node \"%s\" has the id %u of node \"%s\", the one that id refers to",
                          name.c_str(), node->GetId(), entered.first->GetName());
}

// A default name that no node carries any more may be handed out again.
void XModel::FreeDefaultName(const std::string& name) {
    if (name.size() < 5 || name.compare(0, 4, "node") != 0 || name[4] == '0') return;
    uint32_t c = 0;
    for (size_t i = 4; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || c > 100000000u) return;
        c = c * 10 + static_cast<uint32_t>(name[i] - '0');
    }
    if (c < m_defaultNameHint && m_nodesByName.find(name) == m_nodesByName.end()) m_defaultNameHint = c;
}

// A name given up may be a base and a number that SetNodeName hands out again: each split
// of its trailing digits lowers that base's hint.
void XModel::FreeNumberedName(const std::string& name) {
    if (m_nameNumberHints.empty()) return;
    uint64_t number = 0, scale = 1;
    for (size_t end = name.size(); end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9'; --end) {
        number += scale * static_cast<uint64_t>(name[end - 1] - '0');
        scale *= 10;
        if (number > UINT32_MAX || scale > 10000000000ull) return;
        if (name[end - 1] == '0' || number == 0) continue; // never written with a leading zero
        auto hint = m_nameNumberHints.find(name.substr(0, end - 1));
        if (hint != m_nameNumberHints.end() && number < hint->second) hint->second = static_cast<uint32_t>(number);
    }
}

std::string XModel::NameFor(const std::string& name, const std::string* alsoTaken, NameMap::iterator* place) {
    std::string base = name;
    for (char& c : base)
        if (c == ' ' || c == '\t') c = '_';
    // The search that finds a name free also finds its place in the index.
    auto taken = [&](const std::string& candidate) {
        bool inIndex = false;
        auto it = PlaceOf(candidate, inIndex);
        if (inIndex || (alsoTaken && candidate == *alsoTaken)) return true;
        if (place) *place = it;
        return false;
    };
    if (!taken(base)) return base;
    // The lowest free number after the base; the hint skips those known to be taken.
    uint32_t& hint = m_nameNumberHints[base];
    uint32_t i = hint ? hint : 1;
    while (taken(base + std::to_string(i))) ++i;
    hint = i;
    return base + std::to_string(i);
}

std::string XModel::SetNodeName(XBase* node, const std::string& name) {
    if (!node) return std::string();
    NameMap::iterator place;
    std::string candidate = NameFor(name, nullptr, &place);
    std::string oldName = node->Name();
    node->SetName(candidate);
    if (node->GetApiType() != 133) {
        // A node stands under its own name, so its entry is among those of the old name.
        auto range = m_nodesByName.equal_range(oldName);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == node) {
                auto next = m_nodesByName.erase(it);
                if (place == it) place = next;
                m_lastNamed = m_nodesByName.emplace_hint(place, candidate, node);
                FreeDefaultName(oldName);
                FreeNumberedName(oldName);
                break;
            }
        }
    }
    return candidate;
}

XBase* XModel::FindNode(uint32_t id) const {
    return m_nodesById.Find(id);
}

XBase* XModel::FindNode(const std::string& name) const {
    auto it = m_nodesByName.find(name);
    return it == m_nodesByName.end() ? nullptr : it->second;
}

bool XModel::ListNodes(XArray<XBase*>& out, int typeId, bool exact) const {
    out.Clear();
    for (const auto& entry : m_nodesByName) {
        XBase* node = entry.second;
        if (exact ? node->GetApiType() == typeId : node->HasFn(typeId) != nullptr) out.PushBack(node);
    }
    return out.Size() > 0;
}

void XModel::ListNodesOfKinds(XArray<XBase*>& out, std::initializer_list<int> typeIds) const {
    out.Clear();
    for (XBase* node : m_nodesInOrder)
        for (int typeId : typeIds)
            if (node->HasFn(typeId)) {
                out.PushBack(node);
                break;
            }
    // Nodes of one name stand in the index in the order they came, as a stable sort keeps them.
    std::stable_sort(out.begin(), out.end(), [](const XBase* a, const XBase* b) { return a->Name() < b->Name(); });
}

bool XModel::RootBones(XArray<XBase*>& out) const {
    for (const auto& entry : m_nodesByName) {
        XBone* bone = NodeCast<XBone>(entry.second);
        if (bone && !bone->GetParent()) out.PushBack(bone);
    }
    return out.Size() > 0;
}

bool XModel::IsInModel(XBase* node) const {
    if (!node) return false;
    if (FindNode(node->GetId()) == node) return true;
    // A node stands under its own name; a name cleaned in place (a binary write
    // does that) leaves it under the old key, so look further before saying no.
    auto range = m_nodesByName.equal_range(node->Name());
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == node) return true;
    // Nodes are made for one model: one of another model (the usual "no") needs no search.
    if (node->GetModel() != this) return false;
    for (const auto& entry : m_nodesByName)
        if (entry.second == node) return true;
    if (node->HasFn(133)) return m_animCycles.Find(node) >= 0;
    return false;
}

XInstance* XModel::CreateInstance(XBase* boneNode, XBase* shapeNode) {
    XBone* bone = NodeCast<XBone>(boneNode);
    XShape* shape = NodeCast<XShape>(shapeNode);
    if (!bone || !shape) return nullptr;
    for (uint32_t id : bone->InstanceIds()) {
        XInstance* existing = FindInstance(static_cast<int>(id));
        if (existing && existing->GetShapeId() == shape->GetId()) return existing;
    }
    XInstance* instance = new XInstance(this, shape, bone);
    instance->SetId(++m_lastInstanceId);
    instance->SetName(shape->Name());
    m_instances.PushBack(instance);
    IndexInstance(instance);
    bone->InstanceIds().PushBack(static_cast<uint32_t>(instance->GetId()));
    shape->InstanceIds().PushBack(static_cast<uint32_t>(instance->GetId()));
    return instance;
}

void XModel::AddInstance(XInstance* instance) {
    // A record without an id (the binary bone reader's) takes the next one.
    if (instance->GetId() <= 0) instance->SetId(m_lastInstanceId + 1);
    m_instances.PushBack(instance);
    IndexInstance(instance);
    if (instance->GetId() > m_lastInstanceId) m_lastInstanceId = instance->GetId();
}

void XModel::IndexInstance(XInstance* instance) {
    // Ids are positive once entered (AddInstance and CreateInstance give them).
    m_instancesById.Insert(static_cast<uint32_t>(instance->GetId()), instance);
}

XInstance* XModel::FindInstance(int id) const {
    return id > 0 ? m_instancesById.Find(static_cast<uint32_t>(id)) : nullptr;
}

bool XModel::GetInstances(XArray<XInstance*>& out) const {
    out = m_instances;
    return true;
}

bool XModel::DeleteInstance(int id) {
    for (uint32_t i = 0; i < m_instances.Size(); ++i) {
        XInstance* instance = m_instances[i];
        if (instance->GetId() != id) continue;
        if (XBone* bone = NodeCast<XBone>(instance->GetParent())) bone->RemoveInstance(static_cast<uint32_t>(id));
        delete instance;
        m_instances.Erase(i);
        // A later instance of the same id (only a file can hold one) becomes the one found.
        m_instancesById.Erase(static_cast<uint32_t>(id));
        for (uint32_t j = i; j < m_instances.Size(); ++j)
            if (m_instances[j]->GetId() == id) {
                IndexInstance(m_instances[j]);
                break;
            }
        return true;
    }
    return false;
}

bool XModel::AddNewNode(XNewNode* definition) {
    return m_newNodes.emplace(definition->GetHeader(), definition).second;
}

XNewNode* XModel::FindNewNode(const std::string& header) const {
    auto it = m_newNodes.find(header);
    return it == m_newNodes.end() ? nullptr : it->second;
}

XInheritedNode* XModel::FindInheritedNode(const std::string& header) const {
    for (XInheritedNode* definition : m_inheritedNodes)
        if (definition->GetHeader() == header) return definition;
    return nullptr;
}

void XModel::NodesToSave(XArray<XBase*>& out) const {
    out.Clear();
    XArray<XBase*> group;
    auto add = [&](int typeId, bool exact) {
        ListNodes(group, typeId, exact);
        for (XBase* node : group) out.PushBack(node);
    };
    if (m_saveFlags.Test(kSaveTextures)) {
        add(89, true);
        add(2, false);
    }
    if (m_saveFlags.Test(kSaveMaterials)) add(7, false);
    if (m_saveFlags.Test(kSaveShapes)) add(25, false);
    if (m_saveFlags.Test(kSaveBones)) add(86, false);
    if (m_saveFlags.Test(kSaveDeformers)) add(114, false);
    static const int kGrouped[] = {26, 25, 7, 2, 89, 86, 114, 165};
    for (const auto& entry : m_nodesByName) {
        bool grouped = false;
        for (int type : kGrouped) grouped = grouped || entry.second->HasFn(type);
        if (!grouped) out.PushBack(entry.second);
    }
    // Takes come last: a take's attributes are resolved on the nodes it animates, which must be read first.
    add(165, true);
}

bool XModel::CanSave(const XArray<XBase*>& nodes, bool asText) const {
    auto refuse = [](const XBase* node) {
        GetLogger()->Logf(kLogError, "The %s chunk \"%s\" (id %u) cannot be saved as it is", node->ChunkKeyword().c_str(),
                          node->GetName(), node->GetId());
        return false;
    };
    for (const XBase* node : nodes)
        if (!node->CanBeSaved(asText)) return refuse(node);
    if (m_saveFlags.Test(kSaveAnimCycles))
        for (const XBase* cycle : m_animCycles)
            if (!cycle->CanBeSaved(asText)) return refuse(cycle);
    return true;
}

void XModel::ContinueAfterLargestId() {
    uint32_t largest = 0;
    for (const XBase* node : m_nodesInOrder)
        if (node->GetId() > largest) largest = node->GetId();
    m_lastNodeId = largest;
    // Id 0 means "no node" to every reference, and a save cannot write a node
    // without an id: a node read with 0 takes the next free one.
    if (!m_nodesById.Erase(0)) return;
    for (const auto& entry : m_nodesByName) {
        XBase* node = entry.second;
        if (node->GetId() != 0) continue;
        node->SetId(++m_lastNodeId);
        m_nodesById.Insert(node->GetId(), node);
        GetLogger()->Logf(kLogWarning, "Node \"%s\" was read with the id 0 and is given the id %u", node->GetName(),
                          node->GetId());
    }
}

// The passes after a load walk the nodes in the order they came, not the name index:
// for a file that is memory order, and no pass depends on the order of its nodes.
void XModel::FinishLoad() {
    ReportReferencesOfTheWrongKind();
    XMatrix identity;
    for (size_t i = 0; i < m_nodesInOrder.size(); ++i) {
        XBone* bone = NodeCast<XBone>(m_nodesInOrder[i]);
        if (bone && !bone->GetParent()) bone->EvaluateWorldMatrices(identity, true);
    }
    {
        XShape::LoadRebuild instanceLists(*this);
        XParticleShape::LoadRebuild particleLinks(*this);
        XLattice::LoadRebuild ffdLinks(*this);
        for (size_t i = 0; i < m_nodesInOrder.size(); ++i) m_nodesInOrder[i]->PostLoad();
    }
    UpdateBoneMatrices();
}

void XModel::UpdateBoneMatrices() {
    XArray<XBase*> bones;
    for (XBase* node : m_nodesInOrder)
        if (node->HasFn(86)) bones.PushBack(node);
    for (XBase* node : bones) static_cast<XBone*>(node)->ResetToBindPose();
    XMatrix identity;
    for (XBase* node : bones) {
        XBone* bone = static_cast<XBone*>(node);
        if (!bone->GetParent()) bone->EvaluateWorldMatrices(identity, true);
    }
    for (XBase* node : bones) static_cast<XBone*>(node)->StoreBindPoseMatrices();
}

} // namespace VRQ
