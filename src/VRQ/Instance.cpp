/*
 * Ties a shape to a bone and records how it is shaded, holding the nodes as ids and looking them
 * up in the document at each call. Shading comes from one material id or from a list of owned
 * groups, each with its own material and faces; the getters and the save code choose between the
 * two. GetDataSize, DoData and Write share the SavesMaterials test, so the stored size and both
 * file forms follow the document's save flags. DoData carries neither the bone id nor the uv sets,
 * and Write puts out the uv sets but not the bone id.
 */
#include "Instance.h"

#include <algorithm>

#include "Base.h"
#include "FileIO.h"
#include "Mesh.h"
#include "PolygonMesh.h"
#include "Model.h"
#include "TextStream.h"

namespace VRQ {

// Only stores the ids, with 0 for a null node; unlike the constructor below it does not join the
// document's list.
XInstance::XInstance(XModel* model, XBase* shape, XBase* bone)
    : m_model(model), m_shapeId(shape ? shape->GetId() : 0), m_boneId(bone ? bone->GetId() : 0) {}

XInstance::XInstance(XModel* model) : m_model(model) {
    if (m_model) m_model->AddInstance(this);
}

XInstance::~XInstance() {
    for (XMaterialGroup* group : m_groups) delete group;
    for (XUvSetBinding* binding : m_uvSets) delete binding;
}

// HasFn(25) filters by kind, so an id that now names another kind of node gives null rather than a
// wrong shape.
XBase* XInstance::GetShape() const {
    if (!m_shapeId || !m_model) return nullptr;
    XBase* node = m_model->FindNode(m_shapeId);
    return node ? node->HasFn(25) : nullptr;
}

XBase* XInstance::GetParent() const {
    XBase* node = m_model ? m_model->FindNode(m_boneId) : nullptr;
    return node ? node->HasFn(86) : nullptr;
}

XBase* XInstance::Material(uint32_t id) const {
    if (!id || !m_model) return nullptr;
    XBase* node = m_model->FindNode(id);
    return node ? node->HasFn(7) : nullptr;
}

// Once there are groups, group 0 stands for the whole instance and m_material is not consulted.
XBase* XInstance::GetMaterial() const { return Material(m_groups.Empty() ? m_material : m_groups[0]->material); }

XBase* XInstance::GetMaterial(uint32_t group) const {
    return Material(group < m_groups.Size() ? m_groups[group]->material : m_material);
}

bool XInstance::SetMaterial(XBase* material) {
    if (!material) m_material = 0;
    else if (!m_groups.Empty()) m_groups[0]->material = material->GetId();
    else m_material = material->GetId();
    return true;
}

// Grows the list up to the index: with no groups, index 2 makes three, and groups 0 and 1 start
// with material 0 and no faces.
bool XInstance::SetMaterial(XBase* material, uint32_t group) {
    if (!material && group < m_groups.Size()) {
        m_groups[group]->material = 0;
        return true;
    }
    while (m_groups.Size() <= group) m_groups.PushBack(new XMaterialGroup);
    m_groups[group]->material = material ? material->GetId() : 0;
    return true;
}

// Keeps a face in one group at a time by taking it out of the others. With group 0 holding {1, 2,
// 3}, giving {5, 3} to group 1 leaves {1, 2} in group 0 and {3, 5} in group 1.
bool XInstance::SetGroupFaces(uint32_t group, const XArray<uint32_t>& faces) {
    if (group >= m_groups.Size()) return false;
    XArray<uint32_t>& own = m_groups[group]->faces;
    // The caller may pass the group's own list, reached through GetGroup; it then only needs
    // sorting.
    if (&own != &faces) own = faces;
    std::sort(own.begin(), own.end());
    for (uint32_t face : own) {
        for (uint32_t g = 0; g < m_groups.Size(); ++g) {
            if (g == group) continue;
            int64_t at = m_groups[g]->faces.Find(face);
            if (at >= 0) m_groups[g]->faces.Erase(static_cast<uint32_t>(at));
        }
    }
    return true;
}

// Accepts only a set name that the shape itself has, and a node of this document. A node has one
// binding, so a second call for it replaces the name.
bool XInstance::SetUvSet(XBase* node, const char* uvSet) {
    XBase* shape = GetShape();
    bool known = false;
    if (XMesh* mesh = NodeCast<XMesh>(shape)) known = uvSet && mesh->HasUvSet(uvSet);
    if (XPolygonMesh* poly = NodeCast<XPolygonMesh>(shape)) known = known || (uvSet && poly->HasVertexSet(uvSet));
    if (!node || !known || !m_model || !m_model->IsInModel(node)) return false;
    for (XUvSetBinding* binding : m_uvSets) {
        if (binding->node == node->GetId()) {
            binding->uvSet = uvSet;
            return true;
        }
    }
    XUvSetBinding* binding = new XUvSetBinding;
    binding->node = node->GetId();
    binding->uvSet = uvSet;
    m_uvSets.PushBack(binding);
    return true;
}

bool XInstance::SavesMaterials() const { return m_model && m_model->GetSaveFlags().Test(kSaveMaterials); }

// Must count groups under the same condition as DoData writes them. A 4-letter name without groups
// gives 15; saved groups of 3 and 5 faces add 8 + 12 and 8 + 20, giving 63. The sum is 64-bit so
// that large face lists do not wrap while adding.
uint32_t XInstance::GetDataSize() const {
    uint64_t size = m_name.size() + 11;
    if (!m_groups.Empty() && SavesMaterials())
        for (const XMaterialGroup* group : m_groups) size += 8 + 4ull * group->faces.Size();
    return static_cast<uint32_t>(size);
}

// The flag after the shape id tells a reader what follows: 0 means one material id, anything else
// a group count and the groups.
bool XInstance::DoData(XFileIO& io) {
    if (!io.DoData(m_name)) return false;
    if (io.IsReading()) CleanWord(m_name);
    if (!io.DoData(&m_shapeId)) return false;
    if (io.IsReading()) {
        uint8_t hasGroups = 0;
        if (!io.DoData(&hasGroups)) return false;
        if (!hasGroups) return io.DoData(&m_material) != 0;
        uint32_t count = 0;
        // Each group holds at least its material id and face count.
        if (!io.TransferCount(0, count, 8)) return false;
        for (uint32_t i = 0; i < count; ++i) {
            XMaterialGroup* group = new XMaterialGroup;
            // Listed before its fields are read, so the destructor frees it even when the read
            // fails halfway.
            m_groups.PushBack(group);
            if (!io.DoData(&group->material) || !io.DoData(group->faces)) return false;
        }
        return true;
    }
    bool saves = SavesMaterials();
    uint8_t hasGroups = saves && !m_groups.Empty() ? 1 : 0;
    if (!io.DoData(&hasGroups)) return false;
    if (!hasGroups) {
        // The id is written as 0 when materials are not saved, because the reader expects the
        // field whenever the flag is 0.
        uint32_t material = saves ? m_material : 0;
        return io.DoData(&material) != 0;
    }
    uint32_t count = 0;
    if (!io.TransferCount(m_groups.Size(), count, 8)) return false;
    for (XMaterialGroup* group : m_groups)
        if (!io.DoData(&group->material) || !io.DoData(group->faces)) return false;
    return true;
}

XTextOut& XInstance::Write(XTextOut& out) const {
    out << "\t\tINSTANCE " << m_name << " {\n";
    out << "\t\t\tobject_id " << m_shapeId << '\n';
    out << "\t\t\tnum_uv_sets " << m_uvSets.Size() << '\n';
    for (const XUvSetBinding* binding : m_uvSets) out << "\t\t\t\t" << binding->node << ' ' << binding->uvSet << '\n';
    if (SavesMaterials()) {
        // A nonzero single material takes the place of the groups here, while DoData puts the
        // groups first.
        if (m_material) {
            out << "\t\t\tmaterial " << m_material << '\n';
        } else {
            for (const XMaterialGroup* group : m_groups) {
                out << "\t\t\tMATERIAL_GROUP {\n";
                out << "\t\t\t\tmaterial_id " << group->material << '\n';
                out << "\t\t\t\tnum_face_indices " << group->faces.Size() << "\n\t\t\t\t\t";
                for (uint32_t face : group->faces) out << face << ' ';
                out << "\n\t\t\t}\n";
            }
        }
    }
    out << "\t\t}\n";
    return out;
}

} // namespace VRQ
