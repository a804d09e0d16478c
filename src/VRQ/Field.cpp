/*
 * Transfers a field's strength, fall-off and volume settings and keeps the shapes it acts on as
 * node ids, looked up in the model on demand. DescribeFields leaves the shape ids out, so PostLoad
 * gathers them from the particle shapes' own lists and needs those lists to be loaded already.
 */
#include "Field.h"

#include "Logger.h"
#include "Model.h"
#include "ParticleShape.h"

namespace VRQ {

namespace {

const XWord kVolumeWords[] = {{"NONE", kFieldVolumeNone},         {"CUBE", kFieldVolumeCube},
                              {"CYLINDER", kFieldVolumeCylinder}, {"CONE", kFieldVolumeCone},
                              {"SPHERE", kFieldVolumeSphere},     {"TORUS", kFieldVolumeTorus}};

// Volume lines stand apart from the lines before them.
XKey VolumeKey(const char* key, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    // Default arguments are evaluated at the call, so the key carries the file and line of the
    // caller and not of this helper.
    return XKey(key, file, line).Indent("\n\t");
}

} // namespace

XField::XField(XModel* model) : XNode(model) {}

void XField::SetSweepAngle(float radians) {
    // A sweep of 7 is stored as 6.2831855 and one of -1 as 0.
    m_volumeSweep = radians > kFullSweep ? kFullSweep : radians < 0 ? 0 : radians;
}

XGeometry* XField::GetShape(uint32_t index) const {
    if (index >= m_shapes.Size() || !GetModel()) return nullptr;
    return NodeCast<XGeometry>(GetModel()->FindNode(m_shapes[index]));
}

bool XField::AddShape(XBase* node) {
    if (!NodeCast<XGeometry>(node)) return false;
    return m_shapes.PushBack(node->GetId());
}

bool XField::RemoveShape(uint32_t index) {
    if (index >= m_shapes.Size()) return false;
    m_shapes.Erase(index);
    return true;
}

bool XField::NodeDeath(uint32_t dyingId) {
    int64_t at = m_shapes.Find(dyingId);
    if (at >= 0) m_shapes.Erase(static_cast<uint32_t>(at));
    if (m_shapes.Empty()) return false;
    return XBone::NodeDeath(dyingId);
}

void XField::PostLoad() {
    XModel* model = GetModel();
    // The loop below appends without looking for ids already present, so a second run would list
    // each shape again.
    if (!model || XParticleShape::LoadRebuild::Covers(model)) return;
    XArray<XBase*> shapes;
    // Only nodes of the particle shape type are asked for, which is what the static_cast below
    // relies on.
    model->ListNodes(shapes, XParticleShape::kTypeId);
    for (XBase* node : shapes)
        for (uint32_t id : static_cast<XParticleShape*>(node)->FieldIds())
            if (id == GetId()) m_shapes.PushBack(node->GetId());
}

bool XField::DescribeFields(XFields& f) {
    if (!XBone::DescribeFields(f)) return false;
    if (!(f.Line("magnitude", m_magnitude) && f.Line("attenuation", m_attenuation) &&
          f.Line("max_distance", m_maxDistance) && f.Line("use_max_distance", m_useMaxDistance) &&
          f.Line("per_vertex", m_perVertex)))
        return false;
    // A record without the volume lines ends here with success, and the volume settings keep the
    // values they hold.
    if (!f.Since(4)) return true;
    std::string unknown;
    if (!f.WordLine(VolumeKey("volume_shape"), m_volumeType, kVolumeWords, unknown)) return false;
    // An unknown shape word is no failure: the type stays as it was and the remaining lines are
    // still transferred.
    if (!unknown.empty()) GetLogger()->Logf(kLogWarning, "Unknown volume type for XField - \"%s\"", unknown.c_str());
    return f.Line(VolumeKey("volume_exclusion"), m_volumeExclusion) &&
           f.Line(VolumeKey("volume_offset"), m_volumeOffset) && f.Line(VolumeKey("volume_sweep"), m_volumeSweep) &&
           f.Line(VolumeKey("inner_radius"), m_innerRadius);
}

} // namespace VRQ
