#pragma once
// A shape placed under a bone.
#include <cstdint>
#include <string>

namespace VRQ {

class XModel;
class XBase;

class XInstance {
public:
    XInstance(XModel* model, XBase* shape, XBase* bone);
    virtual ~XInstance() = default;

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    uint32_t GetShapeId() const { return m_shapeId; }
    uint32_t GetBoneId() const { return m_boneId; }
    // Resolved through the document; null when the id names no such node.
    XBase* GetShape() const;
    XBase* GetParent() const;

private:
    XModel* m_model;
    int m_id = 0;
    std::string m_name;
    uint32_t m_shapeId = 0;
    uint32_t m_boneId = 0;
};

} // namespace VRQ
