#pragma once
// XField: the base of the dynamics fields (type "field", id 103, abstract). A
// field is a transform with a strength, a fall-off and an optional volume that
// limits where it acts. The particle shapes it acts on are not stored with the
// field: each particle shape lists its fields, and a load rebuilds the field's
// side from those lists.
#include "Bone.h"

namespace VRQ {

class XGeometry;

// Volume shape codes of a field.
enum XFieldVolume : uint32_t {
    kFieldVolumeNone = 0,
    kFieldVolumeCube = 1,
    kFieldVolumeCylinder = 2,
    kFieldVolumeCone = 3,
    kFieldVolumeSphere = 4,
    kFieldVolumeTorus = 5,
};

constexpr float kFullSweep = 6.2831855f;

class XField : public XNode<XBone, 103> {
public:
    explicit XField(XModel* model);

    float GetMagnitude() const { return m_magnitude; }
    void SetMagnitude(float v) { m_magnitude = v; }
    float GetAttenuation() const { return m_attenuation; }
    void SetAttenuation(float v) { m_attenuation = v; }
    float GetMaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float v) { m_maxDistance = v; }
    bool GetUseMaxDistance() const { return m_useMaxDistance; }
    void SetUseMaxDistance(bool v) { m_useMaxDistance = v; }
    bool GetPerVertex() const { return m_perVertex; }
    void SetPerVertex(bool v) { m_perVertex = v; }
    uint32_t GetVolumeType() const { return m_volumeType; }
    void SetVolumeType(uint32_t code) { m_volumeType = code; }
    bool GetVolumeExclusion() const { return m_volumeExclusion; }
    void SetVolumeExclusion(bool v) { m_volumeExclusion = v; }
    const XVector3& GetVolumeOffset() const { return m_volumeOffset; }
    void SetVolumeOffset(const XVector3& v) { m_volumeOffset = v; }
    float GetSectionRadius() const { return m_innerRadius; }
    void SetSectionRadius(float v) { m_innerRadius = v; }
    float GetSweepAngle() const { return m_volumeSweep; }
    // Kept between 0 and a full turn.
    void SetSweepAngle(float radians);

    // The particle shapes (any geometry) the field acts on; duplicates allowed.
    uint32_t GetNumShapes() const { return m_shapes.Size(); }
    const XArray<uint32_t>& ShapeIds() const { return m_shapes; }
    XGeometry* GetShape(uint32_t index) const;
    bool AddShape(XBase* node);
    bool RemoveShape(uint32_t index);

    // False once the last shape is gone.
    bool NodeDeath(uint32_t dyingId) override;
    bool DescribeFields(XFields& f) override;
    // Appends every particle shape of the model that lists this field, once per
    // listing, in the order of the shapes' names.
    void PostLoad() override;

private:
    float m_magnitude = 1;
    float m_attenuation = 0;
    float m_maxDistance = 10;
    bool m_useMaxDistance = false;
    bool m_perVertex = false;
    XArray<uint32_t> m_shapes;
    uint32_t m_volumeType = kFieldVolumeNone;
    float m_volumeSweep = kFullSweep;
    float m_innerRadius = 0.5f;
    XVector3 m_volumeOffset;
    bool m_volumeExclusion = false;
};

} // namespace VRQ
