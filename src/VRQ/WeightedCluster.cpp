/*
 * Stores a driving bone by id with point indices and weights, and moves them through text and
 * binary. DescribeFields handles the deformer part first, then XOwnLayout leads to this class's
 * own methods.
 */
#include "WeightedCluster.h"

#include "Bone.h"
#include "ReferenceKinds.h"

namespace VRQ {

XBone* XWeightedCluster::GetDriver() const { return FindAs<XBone>(m_influence); }

// Only the id is kept, and 0 stands for no driver. A rejected node leaves the earlier driver in
// place.
bool XWeightedCluster::SetDriver(XBase* node) {
    if (!node) {
        m_influence = 0;
        return true;
    }
    if (!NodeCast<XBone>(node) || !IsInModel(node)) return false;
    m_influence = node->GetId();
    return true;
}

bool XWeightedCluster::DescribeFields(XFields& f) {
    return XDeformer::DescribeFields(f) && XOwnLayout::Describe(f, *this);
}

// Each list keeps its own count in binary form.
bool XWeightedCluster::Binary(XFields& f) {
    return f.Value(m_influence) && f.Array(m_indices, XTextLayout::kLines) && f.Array(m_weights, XTextLayout::kLines);
}

// One line per index; an index the setters left without a weight gets 0.
bool XWeightedCluster::WriteText(XTextOut& out) {
    // The index list sets the number of lines, so weights beyond it are not written.
    out << "\tjoint_id " << m_influence << "\n\t\tnum_weights " << m_indices.Size() << '\n';
    for (uint32_t i = 0; i < m_indices.Size(); ++i)
        out << "\t\t\t" << m_indices[i] << ' ' << (i < m_weights.Size() ? m_weights[i] : 0.0f) << '\n';
    return out.Good();
}

bool XWeightedCluster::ReadText(XFields& f) {
    uint32_t count = 0;
    // The keys carry m_source, the source name given by the derived class.
    if (!f.Line(XKey("joint_id", m_source, 0), m_influence) || !f.Line(XKey("num_weights", m_source, 0), count))
        return false;
    XTextIn& in = *f.TextIn();
    m_indices.Clear();
    m_weights.Clear();
    // Both lists grow as the pairs arrive.
    ReserveForText(m_indices, count, in, 4);
    ReserveForText(m_weights, count, in, 4);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = 0;
        float weight = 0;
        // A failed pair ends the read with the earlier pairs still in the lists.
        if (!in.Read(index) || !in.Read(weight) || !m_indices.PushBack(index) || !m_weights.PushBack(weight))
            return false;
    }
    return in.Good();
}

void XWeightedCluster::CheckReferenceKinds(const XReferenceKinds& check) const {
    XDeformer::CheckReferenceKinds(check);
    // Lets the check know that the stored id is meant to name a bone.
    check.Expect(*this, "driver", m_influence, XBone::kTypeId);
}

} // namespace VRQ
