#pragma once
// XParticleShape: the particle system (type "particleShape", id 40, chunk
// keyword "PARTICLE"), a geometry. It lists the fields acting on it, which is
// the one stored link between particle shapes, fields and emitters; after a
// load, fields list their particle shapes and particle shapes their emitters.
#include "Geometry.h"

namespace VRQ {

enum XLifespanType : uint32_t { kLiveForever = 0, kLifespanConstant = 1, kLifespanRandom = 2 };

enum XParticleType : uint32_t {
    kParticlePoint = 0,
    kParticlePointSprites = 1,
    kParticleStreak = 2,
    kParticleSphere = 3,
    kParticleMultiPoint = 4,
    kParticleMultiStreak = 5,
    kParticleSprites = 6,
    kParticleNumeric = 7,
};

class XParticleShape : public XNode<XGeometry, 40> {
public:
    explicit XParticleShape(XModel* model);

    bool GetDepthSort() const { return m_depthSort; }
    void SetDepthSort(bool v) { m_depthSort = v; }
    uint32_t GetLifespanType() const { return m_lifespanType; }
    void SetLifespanType(uint32_t code) { m_lifespanType = code; }
    float GetLifespan() const { return m_lifespan; }
    void SetLifespan(float v) { m_lifespan = v; }
    float GetLifespanRandom() const { return m_lifespanRandom; }
    void SetLifespanRandom(float v) { m_lifespanRandom = v; }
    uint32_t GetParticleType() const { return m_particleType; }
    void SetParticleType(uint32_t code) { m_particleType = code; }
    uint32_t GetMaterialId() const { return m_material; }
    // Binary files of the version written carry no material.
    const char* LostInBinary() const override { return m_material ? "its material" : nullptr; }
    void SetMaterialId(uint32_t id) { m_material = id; }

    const XArray<uint32_t>& FieldIds() const { return m_fields; }
    const XArray<uint32_t>& EmitterIds() const { return m_emitters; }
    // The listed nodes of the model in list order; ids naming no node are skipped.
    void GetEmitters(XArray<XBase*>& out) const;
    void GetFields(XArray<XBase*>& out) const;
    // The ids of the given nodes of this model, in order; others are skipped.
    void SetEmitters(const XArray<XBase*>& nodes);
    void SetFields(const XArray<XBase*>& nodes);

    bool NodeDeath(uint32_t dyingId) override;
    void DoCopy(XBase* source) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;
    // The shape's instances, then every emitter naming this shape, in the
    // order of the emitters' names.
    void PostLoad() override;

    // For the end of a load: fills the fields' shape lists and the particle
    // shapes' emitter lists of a model in one pass over its nodes; while it
    // lives, PostLoad of fields and particle shapes leaves those lists alone.
    class LoadRebuild : public XLoadRebuild<LoadRebuild> {
    public:
        explicit LoadRebuild(XModel& model);
    };

private:
    bool m_depthSort = false;
    float m_lifespan = 1;
    float m_lifespanRandom = 0;
    uint32_t m_lifespanType = kLiveForever;
    uint32_t m_particleType = kParticlePoint;
    XArray<uint32_t> m_emitters;
    XArray<uint32_t> m_fields;
    uint32_t m_material = 0;
};

} // namespace VRQ
