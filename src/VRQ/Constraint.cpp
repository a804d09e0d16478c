/*
 * Keeps a constraint's targets as three parallel lists of ids, names and weights, in which one
 * index means the same target, plus the id of the constrained node. Nodes are held by id and
 * looked up in the model at each request. Edits, node deaths and reading must change the three
 * lists together. The text form goes target by target, the binary form list by list.
 */
#include "Constraint.h"

#include "Logger.h"
#include "Model.h"
#include "ReferenceKinds.h"

namespace VRQ {

namespace {

// A name reads back as itself only as one non-empty token.
bool IsOneToken(const std::string& name) {
    // With id 4, an empty name and weight 0.5 the line would hold two words, and the reader would
    // take 0.5 as the name.
    if (name.empty()) return false;
    for (char c : name)
        if (XTextIn::IsSpace(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

XConstraint::XConstraint(XModel* model) : XNode(model) {}

XBase* XConstraint::GetTarget(uint32_t index) const {
    if (index >= m_targetIds.Size() || !GetModel()) return nullptr;
    return GetModel()->FindNode(m_targetIds[index]);
}

bool XConstraint::SetWeight(uint32_t index, float weight) {
    if (index >= m_weights.Size()) return false;
    m_weights[index] = weight;
    return true;
}

bool XConstraint::SetTargets(const XArray<XBone*>& targets) {
    // The whole input is checked before anything changes, so a refused call leaves the targets as
    // they were.
    for (XBone* target : targets)
        if (!IsInModel(target)) return false;
    // The new lists are built aside because the old ones are still searched for former names and
    // weights. With ids 5 and 7 weighted 1 and 0.5, setting 7 and 9 gives weights 0.5 and 0.
    XArray<uint32_t> ids;
    XArray<std::string> names;
    XArray<float> weights;
    for (XBone* target : targets) {
        int64_t before = m_targetIds.Find(target->GetId());
        ids.PushBack(target->GetId());
        names.PushBack(before >= 0 ? m_targetNames[static_cast<uint32_t>(before)] : target->Name());
        weights.PushBack(before >= 0 ? m_weights[static_cast<uint32_t>(before)] : 0.0f);
    }
    m_targetIds = ids;
    m_targetNames = names;
    m_weights = weights;
    return true;
}

XBase* XConstraint::GetConstrained() const {
    return m_constrained && GetModel() ? GetModel()->FindNode(m_constrained) : nullptr;
}

bool XConstraint::SetConstrained(XBase* node) {
    if (!node) m_constrained = 0;
    else if (node->HasFn(XBone::kTypeId)) m_constrained = node->GetId();
    return true;
}

bool XConstraint::NodeDeath(uint32_t dyingId) {
    // Runs from the end so that an erase does not shift entries still to be visited; an id listed
    // twice is removed twice.
    for (uint32_t i = m_targetIds.Size(); i-- > 0;) {
        if (m_targetIds[i] != dyingId) continue;
        m_targetIds.Erase(i);
        m_targetNames.Erase(i);
        m_weights.Erase(i);
    }
    if (m_constrained == dyingId) m_constrained = 0;
    return XBone::NodeDeath(dyingId);
}

bool XConstraint::DescribeFields(XFields& f) {
    // Reading and writing both run this chain, so its order is the order in the file.
    return XBone::DescribeFields(f) && f.Line("affected", m_constrained) &&
           (f.IsText() ? TargetsText(f) : TargetsBinary(f));
}

// "num_targets N", then one line per target: id, name and weight.
bool XConstraint::TargetsText(XFields& f) {
    // On writing this carries the size out; on reading, Line replaces it with the number in the
    // text.
    uint32_t count = m_targetIds.Size();
    if (!f.Line("num_targets", count)) return false;
    if (XTextOut* out = f.TextOut()) {
        for (uint32_t i = 0; i < count; ++i) {
            if (!IsOneToken(m_targetNames[i])) {
                GetLogger()->Logf(kLogError, "Constraint \"%s\": target name \"%s\" is not one word", GetName(),
                                  m_targetNames[i].c_str());
                // The text would not read back: the write fails as a whole.
                out->SetFail();
                return false;
            }
            *out << "\t\t" << m_targetIds[i] << ' ' << m_targetNames[i] << ' ' << m_weights[i] << '\n';
        }
        return out->Good();
    }
    XTextIn& in = *f.TextIn();
    m_targetIds.Clear();
    m_targetNames.Clear();
    m_weights.Clear();
    // The lists grow with the targets the text holds, not ahead from the count.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        std::string name;
        float weight = 0;
        // Nothing is pushed until all three words are read, so a line cut short leaves the lists
        // equally long.
        if (!in.Read(id) || !in.ReadWord(name) || !in.Read(weight)) return false;
        m_targetIds.PushBack(id);
        m_targetNames.PushBack(name);
        m_weights.PushBack(weight);
    }
    return true;
}

// Ids, weights and names as three counted lists, which must agree.
bool XConstraint::TargetsBinary(XFields& f) {
    if (!f.Array(m_targetIds, XTextLayout::kInline) || !f.Array(m_weights, XTextLayout::kInline) ||
        !f.Array(m_targetNames, XTextLayout::kInline))
        return false;
    // Other methods use one index for all three lists, so unequal lengths fail the transfer.
    if (m_targetIds.Size() == m_weights.Size() && m_targetIds.Size() == m_targetNames.Size()) return true;
    GetLogger()->Logf(kLogError, "Constraint \"%s\" holds %u targets, %u weights and %u names", GetName(),
                      m_targetIds.Size(), m_weights.Size(), m_targetNames.Size());
    return false;
}

// Targets may be of any kind: geometry, normal and tangent constraints aim at shapes.
void XConstraint::CheckReferenceKinds(const XReferenceKinds& check) const {
    XBone::CheckReferenceKinds(check);
    // SetConstrained tests the kind of a node, but an id read by DescribeFields has not passed
    // that test, so it is checked here.
    check.Expect(*this, "constrained node", m_constrained, XBone::kTypeId, XReferenceKinds::kKept);
}

} // namespace VRQ
