/*
 * Keeps a particle shape's links to fields and emitters as node ids and moves its settings through
 * text and binary. The field ids are stored with the shape, while the emitter list is derived
 * after a load from the shape id each emitter holds. That derivation happens either in one
 * LoadRebuild pass over the whole model or, without one, in each shape's PostLoad. Ids are turned
 * into nodes through the model on request, so a shape holds no node pointers that could go stale.
 */
#include "ParticleShape.h"

#include "Emitter.h"
#include "Field.h"
#include "FlagStack.h"
#include "Logger.h"
#include "Model.h"
#include "ReferenceKinds.h"

namespace VRQ {

namespace {

const XWord kLifespanWords[] = {
    {"LIVE_FOREVER", kLiveForever}, {"CONSTANT", kLifespanConstant}, {"RANDOM", kLifespanRandom}};
// POINT and POINTS share one value, so text with either word reads as kParticlePoint.
const XWord kParticleWords[] = {{"POINT", kParticlePoint},          {"POINTS", kParticlePoint},
                                {"POINT_SPRITES", kParticlePointSprites}, {"STREAK", kParticleStreak},
                                {"SPHERE", kParticleSphere},        {"MULTI_POINT", kParticleMultiPoint},
                                {"MULTI_STREAK", kParticleMultiStreak}, {"SPRITES", kParticleSprites},
                                {"NUMERIC", kParticleNumeric}};

// Without a model no id can be looked up, and the result is an empty list.
void NodesOf(const XModel* model, const XArray<uint32_t>& ids, XArray<XBase*>& out) {
    out.Clear();
    for (uint32_t id : ids)
        if (XBase* node = model ? model->FindNode(id) : nullptr) out.PushBack(node);
}

// A node of another model is left out because its id would later be looked up in this one, where
// it could name something else.
void IdsOf(const XBase& owner, const XArray<XBase*>& nodes, XArray<uint32_t>& ids) {
    ids.Clear();
    for (XBase* node : nodes)
        if (owner.IsInModel(node)) ids.PushBack(node->GetId());
}

void EraseFirst(XArray<uint32_t>& ids, uint32_t id) {
    int64_t at = ids.Find(id);
    if (at >= 0) ids.Erase(static_cast<uint32_t>(at));
}

} // namespace

XParticleShape::XParticleShape(XModel* model) : XNode(model) {}

XParticleShape::LoadRebuild::LoadRebuild(XModel& model) : XLoadRebuild(model) {
    // Name order: each field meets its shapes, and each shape its emitters, in
    // the order of their names.
    XArray<XBase*> nodes;
    model.ListNodesOfKinds(nodes, {XParticleShape::kTypeId, XEmitter::kTypeId});
    for (XBase* node : nodes) {
        if (XParticleShape* shape = NodeCast<XParticleShape>(node)) {
            // The link is stored on the shape, so the field learns of it here; an id that names no
            // field is passed over.
            for (uint32_t id : shape->m_fields)
                if (XField* field = NodeCast<XField>(model.FindNode(id))) field->AddShape(shape);
        } else if (XEmitter* emitter = NodeCast<XEmitter>(node)) {
            // Here the link is stored on the emitter, and the shape's list gets the reverse entry.
            if (XParticleShape* target = NodeCast<XParticleShape>(model.FindNode(emitter->GetShapeId())))
                target->m_emitters.PushBack(emitter->GetId());
        }
    }
}

void XParticleShape::GetEmitters(XArray<XBase*>& out) const { NodesOf(GetModel(), m_emitters, out); }
void XParticleShape::GetFields(XArray<XBase*>& out) const { NodesOf(GetModel(), m_fields, out); }
void XParticleShape::SetEmitters(const XArray<XBase*>& nodes) { IdsOf(*this, nodes, m_emitters); }
void XParticleShape::SetFields(const XArray<XBase*>& nodes) { IdsOf(*this, nodes, m_fields); }

void XParticleShape::PostLoad() {
    XGeometry::PostLoad();
    XModel* model = GetModel();
    // The loop below appends, so running it while a LoadRebuild covers this model would list each
    // emitter twice.
    if (!model || LoadRebuild::Covers(model)) return;
    XArray<XBase*> emitters;
    model->ListNodes(emitters, XEmitter::kTypeId);
    for (XBase* node : emitters)
        if (static_cast<XEmitter*>(node)->GetShapeId() == GetId()) m_emitters.PushBack(node->GetId());
}

// Drops the dying id from both lists before the base handles it, so that neither list goes on
// naming a node that is gone.
bool XParticleShape::NodeDeath(uint32_t dyingId) {
    EraseFirst(m_emitters, dyingId);
    EraseFirst(m_fields, dyingId);
    return XGeometry::NodeDeath(dyingId);
}

void XParticleShape::DoCopy(XBase* source) {
    XParticleShape* from = NodeCast<XParticleShape>(source);
    if (!from || !IsCopySource(source)) return;
    XModel* model = GetModel();
    const bool ownFields = model && model->GetCopyFlags().Test(kCopyParticleRefs);
    // The copy gets fields of its own; ids that name no field are dropped.
    XArray<uint32_t> fields;
    // The clones' ids are gathered in a local list, because the base copy comes next and m_fields
    // must receive them after it.
    if (ownFields) {
        XModel* sourceModel = from->GetModel();
        for (uint32_t id : from->m_fields) {
            XBase* field = sourceModel ? NodeCast<XField>(sourceModel->FindNode(id)) : nullptr;
            if (XBase* clone = field ? field->Clone() : nullptr) fields.PushBack(clone->GetId());
        }
    }
    XGeometry::DoCopy(source);
    // Without the copy flag this step is skipped and m_fields stays as the base copy left it.
    if (ownFields) m_fields = fields;
    // Binary files of the version written carry no material: the copy takes it still.
    m_material = from->m_material;
}

bool XParticleShape::DescribeFields(XFields& f) {
    if (!XGeometry::DescribeFields(f) || !f.ArrayLine("fields", m_fields, XTextLayout::kLines)) return false;
    // Files before version 4 end after the field list, and the remaining members keep the values
    // they have.
    if (!f.Since(4)) return true;
    std::string unknown;
    if (!f.Line("depth_sort", m_depthSort) || !f.WordLine("lifespan_type", m_lifespanType, kLifespanWords, unknown))
        return false;
    if (!unknown.empty()) {
        GetLogger()->Logf(kLogWarning,
                          "Unknown lifespan type when loading XParticleShape \"%s\". Defaulting to kLiveForever",
                          GetName());
        // An unknown word does not fail the load; the shape goes on with a valid type and a
        // warning.
        m_lifespanType = kLiveForever;
    }
    if (!f.Line("lifespan", m_lifespan) || !f.Line("lifespan_random", m_lifespanRandom) ||
        !f.WordLine("particle_type", m_particleType, kParticleWords, unknown))
        return false;
    if (!unknown.empty()) {
        GetLogger()->Logf(kLogWarning, "Unknown particle type when loading XParticleShape \"%s\". Defaulting to kPoint",
                          GetName());
        m_particleType = kParticlePoint;
    }
    // Binary files carry the material from version 5 on; the library writes version 4.
    if (f.IsBinary() && !(f.IsReading() && f.Version() >= 5)) return true;
    // Reached by text in both directions and by binary reading from version 5 on; a binary body of
    // version 4 has already returned above.
    return f.Line(XKey("material").Indent("\t "), m_material);
}

// Checks the stored field ids; emitter ids are not checked here, as loading fills that list from
// the emitters themselves.
void XParticleShape::CheckReferenceKinds(const XReferenceKinds& check) const {
    XGeometry::CheckReferenceKinds(check);
    check.ExpectEach(*this, "field", m_fields, XField::kTypeId);
}

} // namespace VRQ
