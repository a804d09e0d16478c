/*
 * Keeps an emitter's links to its particle shape, source geometry and transform as node ids and
 * looks the nodes up on request, so a getter can yield null even for a set id. One chain of field
 * calls describes the persistent form: the XBone fields, the emitter's own, then the volume and
 * particle groups where Since(4) holds. The order of these calls is the order of the binary form,
 * so a field moved or inserted shifts what comes after it. Copying and node deaths treat the
 * particle shape apart from the rest.
 */
#include "Emitter.h"

#include "FlagStack.h"
#include "Geometry.h"
#include "Instance.h"
#include "Logger.h"
#include "Model.h"
#include "ParticleShape.h"
#include "ReferenceKinds.h"

namespace VRQ {

namespace {

const XWord kTypeWords[] = {
    {"OMNI", kEmitOmni}, {"DIRECTIONAL", kEmitDirectional}, {"GEOMETRY", kEmitGeometry}, {"VOLUME", kEmitVolume}};
const XWord kVolumeWords[] = {{"CUBE", kEmitterCube},   {"SPHERE", kEmitterSphere}, {"CYLINDER", kEmitterCylinder},
                              {"CONE", kEmitterCone},   {"TORUS", kEmitterTorus},   {"DISC", kEmitterDisc},
                              {"GRID", kEmitterGrid}};

} // namespace

XEmitter::XEmitter(XModel* model) : XNode(model) {}

// Id 0 means unset and is not looked up; NodeCast gives null when the id belongs to a node of
// another kind.
XGeometry* XEmitter::GetEmitterObject() const {
    return m_object && GetModel() ? NodeCast<XGeometry>(GetModel()->FindNode(m_object)) : nullptr;
}

XBone* XEmitter::GetEmitterTransform() const {
    return m_transform && GetModel() ? NodeCast<XBone>(GetModel()->FindNode(m_transform)) : nullptr;
}

// The transform is stored only beside an object: clearing the object clears both, and a transform
// passed with a null object is ignored.
bool XEmitter::SetEmitterObjectAndTransform(XBase* object, XBase* transform) {
    if (!object) {
        m_object = m_transform = 0;
        return true;
    }
    // Both nodes are tested before either id is stored, so a refused call leaves the old pair as
    // it was.
    if (!IsInModel(object) || (transform && !IsInModel(transform))) return false;
    m_object = object->GetId();
    m_transform = transform && m_object ? transform->GetId() : 0;
    if (m_object == 0 || m_transform != 0) return true;
    // No transform given: the one placing the object's first instance, so that
    // the object alone can be set while no transform is known yet.
    XArray<XInstance*> instances;
    XShape* shape = NodeCast<XShape>(object);
    // GetInstances fills the list, so it has to run before instances[0] is read. An object that is
    // no shape, has no instance, or whose parent is no XBone ends with transform 0, and the call
    // still succeeds.
    XBone* parent = shape && shape->GetInstances(instances) ? NodeCast<XBone>(instances[0]->GetParent()) : nullptr;
    m_transform = parent ? parent->GetId() : 0;
    return true;
}

// The particle shape is tested first, so its death is answered here and does not reach XBone.
bool XEmitter::NodeDeath(uint32_t dyingId) {
    if (dyingId == m_shape) return false;
    return XBone::NodeDeath(dyingId);
}

void XEmitter::DoCopy(XBase* source) {
    XEmitter* from = NodeCast<XEmitter>(source);
    if (!from || !IsCopySource(source)) return;
    // The copy emits into the source's particle shape, or into a clone of it;
    // an id that names no particle shape is not taken.
    uint32_t shape = m_shape;
    XModel* sourceModel = from->GetModel();
    XBase* particles = sourceModel ? sourceModel->FindNode(from->m_shape) : nullptr;
    if (particles && particles->HasFn(40)) {
        // Cloning depends on the copy flags of the receiving model, not the source's. Without the
        // flag, or when the clone fails, the copy shares the source's shape id.
        XBase* clone = GetModel() && GetModel()->GetCopyFlags().Test(kCopyParticleRefs) ? particles->Clone() : nullptr;
        shape = clone ? clone->GetId() : from->m_shape;
    }
    // The shape id is worked out before the base copy and stored after it, so the choice above
    // stands whatever the base copy does to m_shape.
    XBone::DoCopy(source);
    m_shape = shape;
}

bool XEmitter::DescribeFields(XFields& f) {
    if (!XBone::DescribeFields(f)) return false;
    if (!(f.Line("shape", m_shape) && f.Line("rate", m_rate) && f.Line("max_distance", m_maxDistance) &&
          f.Line("min_distance", m_minDistance) && f.Line("direction", m_direction) && f.Line("spread", m_spread)))
        return false;
    // Text carries red, green and blue; binary the alpha too.
    bool colour = f.IsText() ? f.Line("particle_colour", m_colour.r, m_colour.g, m_colour.b) : f.Value(m_colour);
    if (!colour) return false;
    // Where Since(4) does not hold, the call succeeds and the volume and particle members keep
    // their values.
    return !f.Since(4) || (DescribeVolume(f) && DescribeParticles(f));
}

bool XEmitter::DescribeVolume(XFields& f) {
    std::string unknown;
    if (!f.WordLine("emitter_type", m_emitterType, kTypeWords, unknown)) return false;
    if (!unknown.empty()) {
        GetLogger()->Logf(kLogWarning, "Unknown emitter type, \"%s\" when reading chunk \"%s\"", unknown.c_str(),
                          GetName());
        // An unknown word is not an error: it is logged, the default takes its place and the
        // remaining fields are still handled.
        m_emitterType = kEmitOmni;
    }
    if (!(f.Line("emitter_object", m_object) && f.Line("emitter_transform", m_transform))) return false;
    if (!f.WordLine("volume_shape", m_volumeShape, kVolumeWords, unknown)) return false;
    if (!unknown.empty()) {
        GetLogger()->Logf(kLogWarning, "Unknown volume type, \"%s\" when reading chunk \"%s\"", unknown.c_str(),
                          GetName());
        m_volumeShape = kEmitterCube;
    }
    // In binary m_spare sits between the sweep and the inner radius; leaving it out would shift
    // the fields behind it.
    return f.Line("volume_offset", m_volumeOffset) && f.Line("volume_sweep", m_volumeSweep) &&
           (f.IsText() || f.Value(m_spare)) && f.Line("inner_radius", m_innerRadius);
}

// Text lists speed, size and mass; binary the same pairs the other way round.
bool XEmitter::DescribeParticles(XFields& f) {
    struct Pair {
        const char* key;
        const char* randomKey;
        // A reference to the member itself, so the loop below works on the emitter's values and
        // not on copies.
        Ranged& values;
    };
    const Pair pairs[] = {{"speed", "speed_random", m_speed}, {"size", "size_random", m_size},
                          {"mass", "mass_random", m_mass}};
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 text takes entries 0, 1, 2 and binary 2, 1, 0, that is mass, size,
        // speed. Within a pair the value precedes its random range in both forms.
        const Pair& p = pairs[f.IsText() ? i : 2 - i];
        if (!f.Line(p.key, p.values.value) || !f.Line(p.randomKey, p.values.random)) return false;
    }
    return f.Line("alpha", m_alpha.value) && f.Line("alpha_random", m_alpha.random) &&
           f.Line("hue_offset", m_hueOffset) && f.Line("saturation_offset", m_saturationOffset) &&
           f.Line("luminance_offset", m_luminanceOffset);
}

void XEmitter::CheckReferenceKinds(const XReferenceKinds& check) const {
    XBone::CheckReferenceKinds(check);
    check.Expect(*this, "particle shape", m_shape, XParticleShape::kTypeId);
    check.Expect(*this, "emitter object", m_object, XGeometry::kTypeId);
    check.Expect(*this, "emitter transform", m_transform, XBone::kTypeId);
}

} // namespace VRQ
