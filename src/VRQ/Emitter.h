#pragma once
// XEmitter: the particle emitter (type "emitter", id 101, chunk keyword
// "EMITTER"). A transform that names the particle shape receiving its
// particles, optionally the geometry it emits from and that geometry's
// transform, and holds the emission parameters.
#include "Bone.h"

namespace VRQ {

class XGeometry;

enum XEmitterType : uint32_t { kEmitOmni = 0, kEmitDirectional = 1, kEmitGeometry = 2, kEmitVolume = 3 };

// The emitter's own volume numbering (fields number theirs differently).
enum XEmitterVolume : uint32_t {
    kEmitterCube = 0,
    kEmitterSphere = 1,
    kEmitterCylinder = 2,
    kEmitterCone = 3,
    kEmitterTorus = 4,
    kEmitterDisc = 5,
    kEmitterGrid = 6,
};

class XEmitter : public XNode<XBone, 101> {
public:
    explicit XEmitter(XModel* model);

    uint32_t GetShapeId() const { return m_shape; }
    void SetShapeId(uint32_t id) { m_shape = id; }
    float GetRate() const { return m_rate; }
    void SetRate(float v) { m_rate = v; }
    float GetMaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float v) { m_maxDistance = v; }
    float GetMinDistance() const { return m_minDistance; }
    void SetMinDistance(float v) { m_minDistance = v; }
    const XVector3& GetDirection() const { return m_direction; }
    void SetDirection(const XVector3& v) { m_direction = v; }
    float GetSpread() const { return m_spread; }
    void SetSpread(float v) { m_spread = v; }
    const XColour& GetParticleColour() const { return m_colour; }
    void SetParticleColour(const XColour& c) { m_colour = c; }
    uint32_t GetEmitterType() const { return m_emitterType; }
    void SetEmitterType(uint32_t code) { m_emitterType = code; }
    uint32_t GetVolumeShape() const { return m_volumeShape; }
    void SetVolumeShape(uint32_t code) { m_volumeShape = code; }
    const XVector3& GetVolumeOffset() const { return m_volumeOffset; }
    void SetVolumeOffset(const XVector3& v) { m_volumeOffset = v; }
    float GetVolumeSweep() const { return m_volumeSweep; }
    void SetVolumeSweep(float v) { m_volumeSweep = v; }
    float GetInnerRadius() const { return m_innerRadius; }
    void SetInnerRadius(float v) { m_innerRadius = v; }
    float GetSpeed() const { return m_speed.value; }
    void SetSpeed(float v) { m_speed.value = v; }
    float GetSpeedRandom() const { return m_speed.random; }
    void SetSpeedRandom(float v) { m_speed.random = v; }
    float GetSize() const { return m_size.value; }
    void SetSize(float v) { m_size.value = v; }
    float GetSizeRandom() const { return m_size.random; }
    void SetSizeRandom(float v) { m_size.random = v; }
    float GetMass() const { return m_mass.value; }
    void SetMass(float v) { m_mass.value = v; }
    float GetMassRandom() const { return m_mass.random; }
    void SetMassRandom(float v) { m_mass.random = v; }
    float GetAlpha() const { return m_alpha.value; }
    void SetAlpha(float v) { m_alpha.value = v; }
    float GetAlphaRandom() const { return m_alpha.random; }
    void SetAlphaRandom(float v) { m_alpha.random = v; }
    float GetHueOffset() const { return m_hueOffset; }
    void SetHueOffset(float v) { m_hueOffset = v; }
    float GetSaturationOffset() const { return m_saturationOffset; }
    void SetSaturationOffset(float v) { m_saturationOffset = v; }
    float GetLuminanceOffset() const { return m_luminanceOffset; }
    void SetLuminanceOffset(float v) { m_luminanceOffset = v; }

    // The geometry emitted from and its transform; null when unset or of another kind.
    XGeometry* GetEmitterObject() const;
    XBone* GetEmitterTransform() const;
    uint32_t GetEmitterObjectId() const { return m_object; }
    uint32_t GetEmitterTransformId() const { return m_transform; }
    // Sets both together: a null object clears both; a null transform is taken
    // from the object's first instance. Nodes of another model are refused.
    bool SetEmitterObjectAndTransform(XBase* object, XBase* transform);

    // False when the dying node is the particle shape.
    bool NodeDeath(uint32_t dyingId) override;
    void DoCopy(XBase* source) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

private:
    // A value and its random range.
    struct Ranged {
        float value;
        float random;
    };
    bool DescribeVolume(XFields& f);
    bool DescribeParticles(XFields& f);

    uint32_t m_shape = 0;
    float m_rate = 100;
    float m_maxDistance = 0;
    float m_minDistance = 0;
    XVector3 m_direction{0, 1, 0};
    float m_spread = 0;
    XColour m_colour{0.3f, 0.3f, 0.6f, 1.0f};
    Ranged m_alpha{1, 0};
    float m_hueOffset = 0;
    float m_saturationOffset = 0;
    float m_luminanceOffset = 0;
    uint32_t m_object = 0;
    uint32_t m_transform = 0;
    Ranged m_mass{1, 0};
    Ranged m_size{1, 0};
    Ranged m_speed{1, 0};
    uint32_t m_emitterType = kEmitOmni;
    uint32_t m_volumeShape = kEmitterCube;
    float m_volumeSweep = 6.2831855f;
    // Carried by the binary form and copies only.
    float m_spare = 1;
    float m_innerRadius = 0.5f;
    XVector3 m_volumeOffset;
};

} // namespace VRQ
