/*
 * Keeps the targets of a blend shape in order and moves them between the model and files.
 * DescribeFields lets the deformer's fields go first and then hands over to XOwnLayout, a friend
 * of the class, for the target list. From version 4 on a target carries an id and a weight beside
 * its name and points; older data has neither, so both stay 0 and GetTarget can fall back on the
 * name. The readers fill m_targets in place and cut off a target that fails half-way.
 */
#include "BlendShape.h"

#include "Geometry.h"
#include "Logger.h"
#include "Model.h"
#include "ReferenceKinds.h"

namespace VRQ {

namespace {
// A name reads back as the same target only when it is one non-empty word.
bool IsOneWord(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (XTextIn::IsSpace(static_cast<unsigned char>(c))) return false;
    return true;
}
} // namespace

XBlendShape::XBlendShape(XModel* model) : XNode(model) {}

XGeometry* XBlendShape::GetTarget(uint32_t index) const {
    if (index >= m_targets.Size() || !GetModel()) return nullptr;
    const XBlendShapeTarget& target = m_targets[index];
    XBase* node = GetModel()->FindNode(target.targetId);
    if (!node) node = GetModel()->FindNode(target.name);
    return NodeCast<XGeometry>(node);
}

float XBlendShape::GetWeight(uint32_t index) const { return index < m_targets.Size() ? m_targets[index].weight : 0; }

void XBlendShape::SetWeight(uint32_t index, float weight) {
    if (index < m_targets.Size()) m_targets[index].weight = weight;
}

XGeometry* XBlendShape::GetBaseShape() const {
    return GetNumAffected() ? FindAs<XGeometry>(AffectedIds()[0]) : nullptr;
}

bool XBlendShape::SetBaseShape(XBase* node) {
    // Both tests come before the list is cleared, so a refused node leaves the present base shape
    // in place.
    if (!NodeCast<XGeometry>(node) || !IsInModel(node)) return false;
    XArray<uint32_t>& affected = AffectedList();
    affected.Clear();
    return affected.PushBack(node->GetId());
}

bool XBlendShape::DescribeFields(XFields& f) {
    return XDeformer::DescribeFields(f) && XOwnLayout::Describe(f, *this);
}

// ---- text ----

bool XBlendShape::WriteText(XTextOut& out) {
    // All names are checked before the first line goes out, so a refusal leaves no half-written
    // target list.
    for (const XBlendShapeTarget& target : m_targets)
        if (!IsOneWord(target.name)) {
            GetLogger()->Logf(kLogError, "XBlendShape::WriteChunk : target name \"%s\" of %s is not one word",
                              target.name.c_str(), GetName());
            return false;
        }
    out << "\tnum_shapes " << m_targets.Size() << '\n';
    for (const XBlendShapeTarget& target : m_targets) {
        out << '\t' << target.name << ' ' << target.targetId << ' ' << target.weight << "\n\t\tpoints "
            << target.points.Size() << '\n';
        for (const XVector3& p : target.points) out << "\t\t" << p << '\n';
    }
    return out.Good();
}

// A target joins the list only once it is read whole, so a failure leaves the
// targets read before it.
bool XBlendShape::ReadText(XFields& f) {
    uint32_t count = 0;
    if (!f.Line("num_shapes", count)) return false;
    m_targets.Clear();
    ReserveForText(m_targets, count, *f.TextIn(), sizeof(XBlendShapeTarget));
    for (uint32_t i = 0; i < count; ++i) {
        if (!m_targets.PushBack(XBlendShapeTarget())) return false;
        if (!ReadTarget(f, m_targets.Back())) {
            // With 5 targets announced and the third one failing, i is 2 and the resize keeps
            // targets 0 and 1.
            m_targets.Resize(i);
            return false;
        }
    }
    return f.TextIn()->Good();
}

bool XBlendShape::ReadTarget(XFields& f, XBlendShapeTarget& target) {
    XTextIn& in = *f.TextIn();
    uint32_t count = 0;
    if (!in.ReadWord(target.name)) return false;
    if (f.Since(4) && (!in.Read(target.targetId) || !in.Read(target.weight))) return false;
    if (!f.Line("points", count)) return false;
    ReserveForText(target.points, count, in, 6);
    for (uint32_t i = 0; i < count; ++i) {
        XVector3 p;
        if (!in.Read(p) || !target.points.PushBack(p)) return false;
    }
    return true;
}

// ---- binary ----

// The target count, then per target its name, id, weight and counted points.
bool XBlendShape::Binary(XFields& f) {
    if (!f.Since(4)) return ReadOldBinary(*f.Binary());
    // One walk serves both directions: writing sends the size of the list through count, reading
    // replaces count with the file's number.
    uint32_t count = m_targets.Size();
    if (!f.Value(count)) return false;
    bool reading = f.IsReading();
    if (reading) {
        // A target takes at least 14 bytes: a 2-byte name length and 4 bytes each for the id, the
        // weight and the point count. The old list is cleared only after this test.
        if (!f.Binary()->Holds(count, 14)) return false;
        m_targets.Clear();
        if (!m_targets.Reserve(count)) return XFileIO::Short(count, 0) != 0;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (reading && !m_targets.PushBack(XBlendShapeTarget())) return false;
        XBlendShapeTarget& t = m_targets[i];
        if (!f.Value(t.name) || !f.Value(t.targetId) || !f.Value(t.weight) || !f.Array(t.points, XTextLayout::kLines)) {
            if (reading) m_targets.Resize(i);
            return false;
        }
    }
    return true;
}

// Version 3: all names first, then the targets' points; a target takes the
// name at its position and no id. Names beyond the targets are dropped.
bool XBlendShape::ReadOldBinary(XFileIO& io) {
    XArray<std::string> names;
    uint32_t count = 0;
    // The names have been read by now, so a target needs only the 4 bytes of its point count at
    // the least.
    if (!io.DoData(names) || !io.DoData(&count) || !io.Holds(count, 4)) return false;
    if (names.Size() < count) {
        GetLogger()->Logf(kLogError, "XBlendShape::DoData : %u target names for %u targets", names.Size(), count);
        return false;
    }
    // Up to here a failure leaves the previous targets untouched; from here on they are gone.
    m_targets.Clear();
    if (!m_targets.Reserve(count)) return XFileIO::Short(count, 0) != 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!m_targets.PushBack(XBlendShapeTarget())) return false;
        XBlendShapeTarget& t = m_targets[i];
        // The swap takes the name without copying it; the names list is thrown away on return.
        t.name.swap(names[i]);
        if (!io.DoData(t.points)) {
            m_targets.Resize(i);
            return false;
        }
    }
    return true;
}

void XBlendShape::CheckReferenceKinds(const XReferenceKinds& check) const {
    XDeformer::CheckReferenceKinds(check);
    // The deformer has checked its own ids; a target id is expected to belong to a geometry, the
    // only kind GetTarget returns.
    for (const XBlendShapeTarget& target : m_targets) check.Expect(*this, "target", target.targetId, XGeometry::kTypeId);
}

} // namespace VRQ
