#pragma once
// A shape placed under a bone, with the material that shades it (or one
// material per group of faces) and the uv sets its textures use. Instances are
// owned by the document, not nodes; bones and shapes name them by id.
#include <cstdint>
#include <string>

#include "Array.h"

namespace VRQ {

class XModel;
class XBase;
class XFileIO;
class XTextOut;

struct XMaterialGroup {
    uint32_t material = 0;
    XArray<uint32_t> faces; // ascending
};

struct XUvSetBinding {
    uint32_t node = 0; // a texture
    std::string uvSet;
};

class XInstance {
public:
    XInstance(XModel* model, XBase* shape, XBase* bone);
    // A record that takes the document's next instance id and joins its list.
    explicit XInstance(XModel* model);
    virtual ~XInstance();
    XInstance(const XInstance&) = delete;
    XInstance& operator=(const XInstance&) = delete;

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    uint32_t GetShapeId() const { return m_shapeId; }
    uint32_t GetBoneId() const { return m_boneId; }
    void SetParentId(uint32_t boneId) { m_boneId = boneId; }
    // Resolved through the document; null when the id names no such node.
    XBase* GetShape() const;
    XBase* GetParent() const;

    bool HasMaterialGroups() const { return !m_groups.Empty(); }
    uint32_t GetNumMaterialGroups() const { return m_groups.Size(); }
    const XMaterialGroup* GetGroup(uint32_t index) const { return index < m_groups.Size() ? m_groups[index] : nullptr; }
    uint32_t GetMaterialId() const { return m_material; }
    XBase* GetMaterial() const;
    XBase* GetMaterial(uint32_t group) const;
    bool SetMaterial(XBase* material);
    bool SetMaterial(XBase* material, uint32_t group);
    bool SetGroupFaces(uint32_t group, const XArray<uint32_t>& faces);

    const XArray<XUvSetBinding*>& UvSets() const { return m_uvSets; }
    bool SetUvSet(XBase* node, const char* uvSet);

    uint32_t GetDataSize() const;
    bool DoData(XFileIO& io);
    XTextOut& Write(XTextOut& out) const;

private:
    bool SavesMaterials() const;
    XBase* Material(uint32_t id) const;

    uint32_t m_material = 0;
    XArray<XMaterialGroup*> m_groups;
    XModel* m_model;
    int m_id = 0;
    std::string m_name;
    uint32_t m_shapeId = 0;
    uint32_t m_boneId = 0;
    XArray<XUvSetBinding*> m_uvSets;
};

} // namespace VRQ
