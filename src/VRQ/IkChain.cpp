/*
 * Refers to bones by id, with 0 for none, and looks them up in the model at each getter call, so
 * no bone pointer is kept. The setters check nodes before storing their ids, and NodeDeath drops
 * the ids of nodes that go away. DescribeFields passes the same members through XFields for every
 * file form.
 */
#include "IkChain.h"

#include "Bone.h"
#include "Model.h"

namespace VRQ {

XIkChain::XIkChain(XModel* model) : XNode(model) {}

XBone* XIkChain::BoneOf(uint32_t id) const {
    return id && GetModel() ? NodeCast<XBone>(GetModel()->FindNode(id)) : nullptr;
}

bool XIkChain::StoreBone(XBase* node, uint32_t& id) {
    if (!node) {
        id = 0;
        return true;
    }
    // A refused node leaves the stored id unchanged.
    if (!IsInModel(node) || !NodeCast<XBone>(node)) return false;
    id = node->GetId();
    return true;
}

XBone* XIkChain::GetHandle() const { return BoneOf(m_handle); }
bool XIkChain::SetHandle(XBase* node) { return StoreBone(node, m_handle); }
XBone* XIkChain::GetPoleConstraint() const { return BoneOf(m_poleConstraint); }
bool XIkChain::SetPoleConstraint(XBase* node) { return StoreBone(node, m_poleConstraint); }

void XIkChain::GetChain(XArray<XBone*>& out) const {
    out.Clear();
    // Unresolved ids stay as null entries, so positions match those in ChainIds.
    for (uint32_t id : m_chain) out.PushBack(BoneOf(id));
}

bool XIkChain::SetChain(const XArray<XBone*>& joints) {
    for (uint32_t i = 0; i < joints.Size(); ++i) {
        if (!IsInModel(joints[i])) return false;
        if (i > 0 && joints[i]->GetParent() != joints[i - 1]) return false;
    }
    // The ids are gathered only after every joint has passed, so a refusal keeps the old chain. An
    // empty array passes and clears it.
    XArray<uint32_t> ids;
    for (XBone* joint : joints) ids.PushBack(joint->GetId());
    m_chain = ids;
    return true;
}

bool XIkChain::NodeDeath(uint32_t dyingId) {
    int64_t at = m_chain.Find(dyingId);
    // Erasing a middle joint closes the gap, so the neighbours left need not be parent and child
    // as SetChain demands.
    if (at >= 0) m_chain.Erase(static_cast<uint32_t>(at));
    if (m_poleConstraint == dyingId) m_poleConstraint = 0;
    if (m_handle == dyingId) m_handle = 0;
    XBase::NodeDeath(dyingId);
    return true;
}

// Text: the solver values share one line, the pole constraint and the chain
// count the next, then the joint ids on a line of their own.
bool XIkChain::DescribeFields(XFields& f) {
    // The order of this && chain is the order in the file, and the first failure ends it.
    return XBase::DescribeFields(f) && f.Line("handle", m_handle) && f.Line("priority", m_priority) &&
           f.Line("max_iterations", m_maxIterations) && f.Key("weight") && f.Value(m_weight) &&
           f.Key("poweight") && f.Value(m_poWeight) && f.Key("tolerance") && f.Value(m_tolerance) &&
           f.Key("stickiness") && f.Value(m_stickiness) && f.Key("pole_vector") && f.Value(m_poleVector) &&
           f.EndLine() && f.Key("pole_constraint") && f.Value(m_poleConstraint) && DescribeChain(f);
}

bool XIkChain::DescribeChain(XFields& f) {
    XTextOut* out = f.TextOut();
    // Without a text output stream, the general array form does the work.
    if (!out) return f.Key("chain") && f.Array(m_chain, XTextLayout::kInline);
    *out << "\tchain " << m_chain.Size() << "\n\t\t";
    for (uint32_t id : m_chain) *out << id << ' ';
    *out << '\n';
    return out->Good();
}

} // namespace VRQ
