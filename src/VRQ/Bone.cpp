/*
 * Turns a bone's pose, pivots and shear into a local matrix, carries it down the hierarchy as
 * world matrices, and takes the bone through text, binary, copying and deletion. Parent, children
 * and instances are held as ids and looked up in the model when needed, so no pointer to a deleted
 * node is kept. The link between parent and child is stored on both sides, and AddChild and
 * SetChildren write both. Ids come from files and may form cycles, so the walks over the hierarchy
 * remember which bones they have reached.
 */
#include "Bone.h"

#include <charconv>
#include <cstring>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "FlagStack.h"
#include "Instance.h"
#include "Logger.h"
#include "Matrix.h"
#include "Model.h"
#include "ReferenceKinds.h"

namespace VRQ {

namespace {

// The position in this table is the value of m_rotationOrder. ReadText works out the same numbers
// from the first two letters, so a change here needs the same change there.
const char* const kOrderWords[] = {"xyz", "xzy", "yxz", "yzx", "zxy", "zyx"};

// Text limit lines name translate, rotate and scale in that order, minimum
// first; binary files list the same pairs. Entries are limit indexes.
const uint32_t kLimitFileOrder[kNumLimits] = {13, 12, 15, 14, 17, 16, 7, 6, 9, 8, 11, 10, 1, 0, 3, 2, 5, 4};
// Key i belongs to entries 2 * i (minimum) and 2 * i + 1 (maximum) of kLimitFileOrder. For
// example, rotate_limit_x is key 3, so it uses entries 6 and 7, which name limit 7 as the minimum
// and limit 6 as the maximum.
const char* const kLimitKeys[9] = {"translate_limit_x", "translate_limit_y", "translate_limit_z",
                                   "rotate_limit_x",    "rotate_limit_y",    "rotate_limit_z",
                                   "scale_limit_x",     "scale_limit_y",     "scale_limit_z"};

// Limits are stored as bit patterns so that the two no-limit marks can be compared as integers.
// The memcpy reinterprets the bits without breaking the aliasing rules.
float FloatOfBits(uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

uint32_t BitsOfFloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

std::string LimitWord(uint32_t bits) {
    // The marks are tested before the conversion to a number. ReadText turns the same two words
    // back into the marks, so an open limit survives a save and a load.
    if (bits == kNoUpperLimit) return "+INF";
    if (bits == kNoLowerLimit) return "-INF";
    XTextOut out;
    out << FloatOfBits(bits);
    return out.Take();
}

// A decimal number at the start of the token (sign, digits, point, exponent;
// no words such as INF or NAN); anything else gives the no-limit pattern.
uint32_t ParseLimit(const std::string& token, uint32_t noLimit) {
    const char* p = token.c_str();
    size_t i = 0, n = token.size();
    if (i < n && (p[i] == '+' || p[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') ++i, ++digits;
    if (i < n && p[i] == '.') {
        ++i;
        while (i < n && p[i] >= '0' && p[i] <= '9') ++i, ++digits;
    }
    // Tokens such as "-", "." or "INF" reach this line without a digit and count as no limit.
    if (digits == 0) return noLimit;
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        // The exponent is taken only when a digit follows: "2e5" is read whole, while "2e+" ends
        // after the 2.
        size_t e = i + 1;
        if (e < n && (p[e] == '+' || p[e] == '-')) ++e;
        if (e < n && p[e] >= '0' && p[e] <= '9') {
            while (e < n && p[e] >= '0' && p[e] <= '9') ++e;
            i = e;
        }
    }
    // from_chars accepts a leading minus but no plus, so a plus is stepped over.
    const char* first = p[0] == '+' ? p + 1 : p;
    float value = 0;
    auto r = std::from_chars(first, p + i, value);
    // Out of range: the nearest representable magnitude.
    if (r.ec == std::errc::result_out_of_range) value = (p[0] == '-' ? -1.0f : 1.0f) * 3.40282347e38f;
    return BitsOfFloat(value);
}

// Evaluation passes tell a bone already reached in this walk of the hierarchy.
uint32_t g_evaluationPass = 0;

} // namespace

// A finished pose counts as 3 parts, so 2 poses give 6. DescribeBinary takes a result of 0 as
// failure. Rotation, translation and scale must keep this order, which is the order in the file.
uint32_t TransferPoses(XFileIO& io, XBonePose* poses, uint32_t n) {
    uint32_t parts = 0;
    for (uint32_t i = 0; i < n; ++i) {
        XBonePose& pose = poses[i];
        if (io.DoData(&pose.rotation) != 1 || io.DoData(&pose.translate, 1) != 1 || io.DoData(&pose.scale, 1) != 1)
            return XFileIO::Short(n, parts);
        parts += 3;
    }
    return parts;
}

XBone::XBone(XModel* model) : XNode(model) {
    // Even indexes are upper limits and odd ones lower limits, so a new bone is open in both
    // directions on all of its axes.
    for (uint32_t i = 0; i < kNumLimits; ++i) m_limits[i] = i % 2 ? kNoLowerLimit : kNoUpperLimit;
}

// ---- limits ----

bool XBone::HasLimit(uint32_t index) const {
    if (index >= kNumLimits) return true;
    return m_limits[index] != kNoUpperLimit && m_limits[index] != kNoLowerLimit;
}

float XBone::GetLimit(uint32_t index) const { return index < kNumLimits ? FloatOfBits(m_limits[index]) : 0.0f; }

void XBone::SetLimit(uint32_t index, float value) {
    if (index < kNumLimits) m_limits[index] = BitsOfFloat(value);
}

// ---- hierarchy ----

XBone* XBone::GetParent() const {
    // A parent id of 0 means that the bone has no parent. An id that belongs to something other
    // than a bone gives null as well.
    return m_parentId && GetModel() ? NodeCast<XBone>(GetModel()->FindNode(m_parentId)) : nullptr;
}

bool XBone::GetChildren(XArray<XBone*>& out) const {
    out.Clear();
    for (uint32_t id : m_childIds) {
        XBase* node = GetModel() ? GetModel()->FindNode(id) : nullptr;
        if (node) out.PushBack(NodeCast<XBone>(node));
    }
    return !out.Empty();
}

bool XBone::IsDescendant(XBase* node) const {
    if (!node || !IsInModel(node)) return false;
    const XBone* bone = NodeCast<XBone>(node);
    if (!bone) return false;
    // Up the parent chain, so the cost is the node's depth. Parent ids come from files: a
    // cycle must not make the walk endless.
    std::unordered_set<uint32_t> seen;
    for (const XBone* up = bone->GetParent(); up && seen.insert(up->GetId()).second; up = up->GetParent())
        if (up == this) return true;
    return false;
}

bool XBone::AddChild(XBone* child) {
    if (!child || child == this || !IsInModel(child)) return false;
    if (IsDescendant(child)) {
        GetLogger()->Logf(kLogError,
                          "Cannot add \"%s\" as a child, since it is already a child of \"%s\" or one of it's children....",
                          child->GetName(), GetName());
        return false;
    }
    // A child that stands above this bone would close a loop in the hierarchy.
    if (child->IsDescendant(this)) {
        GetLogger()->Logf(kLogError,
                          "Cannot add \"%s\" as a child, since it is a parent of this node \"%s\" or one of it's children....",
                          child->GetName(), GetName());
        return false;
    }
    // Both sides of the link change together: GetParent and IsDescendant follow m_parentId, while
    // evaluation and copying follow m_childIds.
    m_childIds.PushBack(child->GetId());
    child->m_parentId = GetId();
    return true;
}

bool XBone::SetChildren(const XArray<XBone*>& children) {
    // The ids are gathered in a separate list first, so one unsuitable entry returns false before
    // a link has changed.
    XArray<uint32_t> ids;
    for (XBone* child : children) {
        // A bone below itself would close a cycle.
        if (!child || child == this || !IsInModel(child) || IsDescendant(child)) return false;
        ids.PushBack(child->GetId());
    }
    m_childIds = ids;
    for (XBone* child : children) child->m_parentId = GetId();
    return true;
}

// ---- instances ----

bool XBone::GetInstances(XArray<XInstance*>& out) const {
    out.Clear();
    // Ids whose instance is no longer in the model are left out, so the result can be shorter than
    // m_instanceIds.
    for (uint32_t id : m_instanceIds)
        if (XInstance* instance = GetModel() ? GetModel()->FindInstance(static_cast<int>(id)) : nullptr)
            out.PushBack(instance);
    return !out.Empty();
}

bool XBone::RemoveInstance(uint32_t instanceId) {
    int64_t at = m_instanceIds.Find(instanceId);
    if (at < 0) return false;
    m_instanceIds.Erase(static_cast<uint32_t>(at));
    return true;
}

// ---- matrices ----

void XBone::Then(XMatrix& m, const XMatrix& f) {
    // The matrix m is both an input and the result, so the product is formed from a copy. The step
    // f acts after what m already does.
    XMatrix copy = m;
    MultiplyAffineMatrix(m, f, copy);
}

// This helper and the two after it start from a default XMatrix and rely on it being the identity.
XMatrix XBone::Translation(const XVector3& t) {
    XMatrix m;
    PreTranslateMatrix(m, t);
    return m;
}

XMatrix XBone::Scaling(const XVector3& s) {
    XMatrix m;
    PreScaleMatrix(m, s);
    return m;
}

XMatrix XBone::Rotation(const XQuaternion& q) {
    XMatrix m;
    QuaternionToMatrix(q, m);
    return m;
}

XMatrix XBone::LocalMatrix() const {
    XVector3 minusScalePivot(-m_scalePivot.x, -m_scalePivot.y, -m_scalePivot.z);
    XVector3 minusRotatePivot(-m_rotatePivot.x, -m_rotatePivot.y, -m_rotatePivot.z);
    XMatrix shear;
    shear.m[1][0] = m_shearing.x;
    shear.m[2][0] = m_shearing.y;
    shear.m[2][1] = m_shearing.z;
    // Steps are appended in the order in which they act on a point. With a scale pivot of x = 1, a
    // scale of 2 and nothing else set, x = 3 moves to 2, doubles to 4 and moves back to 5, while
    // the pivot itself stays at 1. The rotation is a quaternion, so m_rotationOrder plays no part.
    XMatrix local = Translation(minusScalePivot);
    Then(local, Scaling(m_current.scale));
    Then(local, shear);
    Then(local, Translation(m_scalePivot));
    Then(local, Translation(m_scalePivotTranslate));
    Then(local, Translation(minusRotatePivot));
    // The orientation acts before the pose's rotation. Rotations do not commute, so swapping the
    // two lines would turn the bone differently.
    Then(local, Rotation(m_rotationOrient));
    Then(local, Rotation(m_current.rotation));
    Then(local, Translation(m_rotatePivot));
    Then(local, Translation(m_rotatePivotTranslate));
    Then(local, Translation(m_current.translate));
    return local;
}

void XBone::EvaluateOwn(const XMatrix& parentWorld) {
    XBoneMatrices& m = m_currentMatrices;
    m.local = LocalMatrix();
    if (m_inheritsTransform) {
        m.world = XMatrix();
        // The local matrix acts first and the parent's world after it. A bone that does not
        // inherit takes its local matrix as its world and ignores the parent.
        MultiplyAffineMatrix(m.world, parentWorld, m.local);
    } else {
        m.world = m.local;
    }
    // Small scales (centimetres to metres) are common and must invert exactly;
    // only a singular world gives no inverse, and then not a stale one.
    if (!InvertTransformMatrix(m.inverse, m.world)) m.inverse = XMatrix();
    // This has to follow the inversion and its fallback, because it transposes whatever inverse
    // was settled on.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m.inverseTranspose.m[i][j] = m.inverse.m[j][i];
}

void XBone::EvaluateWorldMatrices(const XMatrix& parentWorld, bool recurse) {
    EvaluateOwn(parentWorld);
    if (!recurse || !GetModel()) return;
    // Depth first in child order, without recursion (hierarchies may be deep),
    // reaching each bone once per walk (child lists may hold cycles).
    if (++g_evaluationPass == 0) ++g_evaluationPass;
    // A bone whose mark equals this number has been reached in this walk. The counter skips 0 when
    // it overflows. It is shared by all bones in the program, so walks must run one at a time.
    const uint32_t pass = g_evaluationPass;
    m_evaluationPass = pass;
    // Each entry holds a bone and the position of its next child. With children 5 and 8, and 6
    // below 5, the bones are evaluated in the order 5, 6, 8.
    std::vector<std::pair<XBone*, uint32_t>> pending{{this, 0}};
    while (!pending.empty()) {
        XBone* bone = pending.back().first;
        uint32_t next = pending.back().second;
        if (next >= bone->m_childIds.Size()) {
            pending.pop_back();
            continue;
        }
        // The position is advanced before the child is pushed, as the push may move the vector's
        // storage, and so that the walk resumes at the next child.
        pending.back().second = next + 1;
        XBone* child = NodeCast<XBone>(GetModel()->FindNode(bone->m_childIds[next]));
        if (!child || child->m_evaluationPass == pass) continue;
        child->m_evaluationPass = pass;
        // A bone is pushed only after its own evaluation, so the world matrix handed down here is
        // already the new one.
        child->EvaluateOwn(bone->m_currentMatrices.world);
        pending.emplace_back(child, 0);
    }
}

// ---- deleting and copying ----

bool XBone::NodeDeath(uint32_t dyingId) {
    XArray<XInstance*> instances;
    GetInstances(instances);
    for (XInstance* instance : instances) {
        XBase* shape = instance->GetShape();
        if (shape && shape->GetId() == dyingId) {
            GetModel()->DeleteInstance(instance->GetId());
            break;
        }
        if (instance->HasMaterialGroups()) {
            for (uint32_t g = 0; g < instance->GetNumMaterialGroups(); ++g) {
                if (instance->GetGroup(g)->material == dyingId) {
                    instance->SetMaterial(nullptr, g);
                    break;
                }
            }
        } else if (instance->GetMaterialId() == dyingId) {
            instance->SetMaterial(nullptr);
        }
    }
    // The dying node can be a child or the parent of this bone; either way its id is removed, so
    // that neither link points to a node that is gone.
    int64_t at = m_childIds.Find(dyingId);
    if (at >= 0) m_childIds.Erase(static_cast<uint32_t>(at));
    if (m_parentId == dyingId) m_parentId = 0;
    return XBase::NodeDeath(dyingId);
}

void XBone::PreDelete(XIdSet& ids) {
    if (!GetModel()) return;
    const FlagStack& flags = GetModel()->GetDeleteFlags();
    // Only direct children are added here, not the bones below them. Shapes are added by id as
    // well, and a shape used by two instances goes into the set once.
    if (flags.Test(kDeleteChildBones))
        for (uint32_t id : m_childIds) ids.insert(id);
    if (flags.Test(kDeleteInstanceShapes)) {
        XArray<XInstance*> instances;
        GetInstances(instances);
        for (XInstance* instance : instances)
            if (XBase* shape = instance->GetShape()) ids.insert(shape->GetId());
    }
}

void XBone::DoCopy(XBase* source) {
    XBone* from = NodeCast<XBone>(source);
    if (!from || !IsCopySource(source)) return;
    // The hierarchy is the copy's own: it joins the source's parent and takes
    // clones of the children only as the copy flags say.
    XArray<uint32_t> children = m_childIds;
    XBase::DoCopy(source);
    // The base copy carries the source's child ids over, so the list saved before it is put back.
    // Without this, two bones would claim the same children.
    m_childIds = children;
    // The current pose and both matrix sets (so that the inverses belong to the
    // copied world): state of the moment that no file carries.
    m_current = from->m_current;
    m_bindMatrices = from->m_bindMatrices;
    m_currentMatrices = from->m_currentMatrices;

    XModel* model = GetModel();
    // The base copy has also brought the source's parent id. It must be cleared before AddChild
    // below, which would otherwise find this bone already under that parent and refuse it.
    m_parentId = 0;
    if (!model) return;
    FlagStack& flags = model->GetCopyFlags();
    XBone* sourceParent = from->GetParent();
    if (sourceParent && flags.Test(kCopyLinkToParent)) sourceParent->AddChild(this);
    if (flags.Test(kCopyChildren)) CopyChildren(from);
    // Here the copy shares the source's instances by id and no new instance is made; both flags
    // have to be set for that.
    if (flags.Test(kCopyInstances) && flags.Test(kCopyInstanceIds)) m_instanceIds = from->m_instanceIds;
}

// Clones the source's subtree below this copy, depth first in child order.
// The walk is iterative and clones each source bone once, so deep or cyclic
// child lists from files end.
void XBone::CopyChildren(XBone* source) {
    XModel* model = GetModel();
    FlagStack& flags = model->GetCopyFlags();
    const bool linked = flags.Test(kCopyLinkToParent);
    // Clone() below copies under these same flags. Left set, they would make each clone copy its
    // own subtree again and hang itself under the parent of its source.
    flags.Clear(kCopyLinkToParent | kCopyChildren);
    // Sources cloned so far, and the copies made: a copy linked under a source's
    // parent can turn up in a child list of a cyclic file and is never cloned again.
    std::set<uint32_t> cloned{source->GetId(), GetId()};
    struct Step {
        XBone* source;
        XBone* copy;
        uint32_t next;
    };
    std::vector<Step> pending{{source, this, 0}};
    while (!pending.empty()) {
        // This reference into the vector is good only until the push_back at the end of the loop,
        // so what is needed later is copied out of it first.
        Step& step = pending.back();
        if (step.next >= step.source->m_childIds.Size()) {
            pending.pop_back();
            continue;
        }
        uint32_t id = step.source->m_childIds[step.next++];
        XBone* parentCopy = step.copy;
        // Only real bones are cloned.
        XBone* child = NodeCast<XBone>(model->FindNode(id));
        if (!child || !cloned.insert(id).second) continue;
        XBone* clone = NodeCast<XBone>(child->Clone());
        if (!clone) continue;
        cloned.insert(clone->GetId());
        parentCopy->AddChild(clone);
        pending.push_back({child, clone, 0});
    }
    // DoCopy calls this only while kCopyChildren is set, so that flag can be set again without a
    // test; the link flag returns only if it was set before.
    flags.Set(kCopyChildren);
    if (linked) flags.Set(kCopyLinkToParent);
}

// ---- file forms ----

bool XBone::DescribeFields(XFields& f) {
    return XBase::DescribeFields(f) && (f.IsText() ? DescribeText(f) : DescribeBinary(f));
}

bool XBone::DescribeBinary(XFields& f) {
    // Both branches pass rotation, translation and scale in the same order; the second one serves
    // the forms that have no stream, such as sizing.
    if (XFileIO* io = f.Binary()) {
        if (!TransferPoses(*io, &m_bind, 1)) return false;
    } else if (!(f.Value(m_bind.rotation) && f.Value(m_bind.translate) && f.Value(m_bind.scale))) {
        return false;
    }
    if (!(f.Value(m_visible) && f.Value(m_scalePivot) && f.Value(m_rotatePivot) && f.Value(m_minBound) &&
          f.Value(m_maxBound) && f.Value(m_rotationOrient) && f.Value(m_jointOrient) && f.Value(m_bindMatrices.local)))
        return false;
    // Data older than version 4 holds none of these fields, so on reading the bone keeps the
    // values it has, including its open limits.
    if (f.Since(4)) {
        if (!(f.Value(m_rotationOrder) && f.Value(m_inheritsTransform) && f.Value(m_shearing) &&
              f.Value(m_scalePivotTranslate) && f.Value(m_rotatePivotTranslate)))
            return false;
        for (uint32_t index : kLimitFileOrder)
            if (!f.Value(m_limits[index])) return false;
    }
    return f.Value(m_parentId) && f.Array(m_childIds, XTextLayout::kInline) && TransferInstances(f);
}

bool XBone::TransferInstances(XFields& f) {
    XModel* model = GetModel();
    const bool saves = model && model->GetSaveFlags().Test(kSaveShapes);
    XArray<XInstance*> instances;
    // Instances belong to the model: a copy of the bone takes their ids, not records of them.
    if (f.IsWriting() && saves && !f.IsCopy()) GetInstances(instances);
    if (f.GetForm() == XFields::kSize) {
        // The 4 bytes are the count that is written even for an empty list: two instances of 30
        // and 50 bytes give 84. The sum has to match what the writing branch puts out.
        uint64_t bytes = 4;
        for (XInstance* instance : instances) bytes += instance->GetDataSize();
        static_cast<XSizeFields&>(f).Add(bytes);
        return true;
    }
    XFileIO& io = *f.Binary();
    uint32_t count = 0;
    // Every record holds at least a name length, a shape id, a flag and a number.
    if (!io.TransferCount(instances.Size(), count, 11)) return false;
    if (io.IsWriting()) {
        for (XInstance* instance : instances)
            if (!instance->DoData(io)) return false;
        return true;
    }
    // Instances live in a model, so without one only an empty list can be read.
    if (!model) return count == 0;
    for (uint32_t i = 0; i < count; ++i) {
        XInstance* instance = new XInstance(model);
        instance->SetParentId(GetId());
        // The id is recorded before the body is read, so that DoData finds the half-read instance
        // among m_instanceIds and deletes it when the read fails.
        m_instanceIds.PushBack(static_cast<uint32_t>(instance->GetId()));
        if (!instance->DoData(io)) return false;
    }
    return true;
}

bool XBone::DoData(XFileIO& io) {
    if (XBase::DoData(io)) return true;
    // The loader drops a node that fails to read; the instances it made go with it.
    if (io.IsReading() && GetModel()) {
        for (uint32_t id : m_instanceIds) GetModel()->DeleteInstance(static_cast<int>(id));
        m_instanceIds.Clear();
    }
    return false;
}

bool XBone::DescribeText(XFields& f) { return f.IsReading() ? ReadText(f) : WriteText(f); }

bool XBone::WriteText(XFields& f) {
    XTextOut& out = *f.TextOut();
    auto tabbed = [](XKey key) { return key.Separator("\t"); };
    bool ok = f.Line(tabbed("visible"), m_visible) && f.Line(tabbed("scale_pivot"), m_scalePivot) &&
              f.Line(tabbed("rotate_pivot"), m_rotatePivot) && f.Line(tabbed("min_bound"), m_minBound) &&
              f.Line(tabbed("max_bound"), m_maxBound) && f.Line(tabbed("scale"), m_bind.scale) &&
              f.Line(tabbed("translate"), m_bind.translate) && f.Line(tabbed("rotation_orient"), m_rotationOrient) &&
              f.Line(tabbed("rotation"), m_bind.rotation) && f.Line(tabbed("joint_orient"), m_jointOrient);
    if (!ok || !f.MatrixRows("bind_pose_matrix", m_bindMatrices.local)) return false;
    // Orders without a word are written as the default so the file stays readable.
    std::string order = m_rotationOrder < 6 ? kOrderWords[m_rotationOrder] : kOrderWords[0];
    ok = f.Line("rotation_order", order) && f.Line("inherits_transform", m_inheritsTransform) &&
         f.Line("shearing", m_shearing) && f.Line(tabbed("rotate_pivot_translate"), m_rotatePivotTranslate) &&
         f.Line(tabbed("scale_pivot_translate"), m_scalePivotTranslate);
    // Each turn writes one axis, minimum before maximum, and the loop stops at the first line that
    // fails.
    for (uint32_t i = 0; ok && i < 9; ++i) {
        std::string low = LimitWord(m_limits[kLimitFileOrder[2 * i]]);
        std::string high = LimitWord(m_limits[kLimitFileOrder[2 * i + 1]]);
        ok = f.Line(kLimitKeys[i], low, high);
    }
    if (!ok || !f.Line("parent", m_parentId)) return false;
    out << "\tchild_joints " << m_childIds.Size() << '\n';
    // An empty list writes only its count of 0 and no line of ids.
    if (!m_childIds.Empty()) {
        out << "\t\t";
        for (uint32_t id : m_childIds) out << id << ' ';
        out << '\n';
    }
    // The block and its braces are written even when no instance is, because ReadInstanceList
    // insists on them.
    out << "\tINSTANCE_LIST\n\t{\n";
    if (GetModel() && GetModel()->GetSaveFlags().Test(kSaveShapes)) {
        XArray<XInstance*> instances;
        GetInstances(instances);
        for (XInstance* instance : instances) instance->Write(out);
    }
    out << "\t}\n";
    return out.Good();
}

bool XBone::ReadText(XFields& f) {
    XTextIn& in = *f.TextIn();
    bool ok = f.Line("visible", m_visible) && f.Line("scale_pivot", m_scalePivot) &&
              f.Line("rotate_pivot", m_rotatePivot) && f.Line("min_bound", m_minBound) &&
              f.Line("max_bound", m_maxBound) && f.Line("scale", m_bind.scale) &&
              f.Line("translate", m_bind.translate) && f.Line("rotation_orient", m_rotationOrient) &&
              f.Line("rotation", m_bind.rotation);
    if (!ok) return false;
    // The text holds only the bind pose, so the bone starts out in it. The copy has to wait until
    // scale, translation and rotation are all read.
    m_current = m_bind;
    if (!f.Line("joint_orient", m_jointOrient) || !f.MatrixRows("bind_pose_matrix", m_bindMatrices.local)) return false;
    if (f.Since(4)) {
        std::string order;
        if (!f.Line("rotation_order", order)) return false;
        // An exporter writes the line without a word for an order it has no word for:
        // what follows is then already the next key, and the order is the default.
        std::string key = order;
        LowerCase(key);
        const bool wordless = key == "inherits_transform";
        // Setting the bit 0x20 turns an ASCII capital into its small letter, so "YZX" is read like
        // "yzx" and gives order 3. A first letter other than x, y or z leaves the order as it was.
        char first = order.empty() ? 0 : static_cast<char>(order[0] | 0x20);
        char second = order.size() < 2 ? 0 : static_cast<char>(order[1] | 0x20);
        if (wordless) m_rotationOrder = 0;
        else if (first == 'x') m_rotationOrder = second == 'y' ? 0 : 1;
        else if (first == 'y') m_rotationOrder = second == 'x' ? 2 : 3;
        else if (first == 'z') m_rotationOrder = second == 'y' ? 5 : 4;
        // When the order had no word, the key of this line is already used up, so only its value
        // and the end of the line are left to read.
        ok = (wordless ? f.Value(m_inheritsTransform) && f.EndLine() : f.Line("inherits_transform", m_inheritsTransform)) &&
             f.Line("shearing", m_shearing) &&
             f.Line("rotate_pivot_translate", m_rotatePivotTranslate) &&
             f.Line("scale_pivot_translate", m_scalePivotTranslate);
        for (uint32_t i = 0; ok && i < 9; ++i) {
            std::string low, high;
            ok = f.Line(kLimitKeys[i], low, high);
            // A word that is not a number also ends as an open limit, through ParseLimit. The
            // lower and upper bounds need different marks, so each call passes its own.
            m_limits[kLimitFileOrder[2 * i]] = low == "-INF" ? kNoLowerLimit : ParseLimit(low, kNoLowerLimit);
            m_limits[kLimitFileOrder[2 * i + 1]] = high == "+INF" ? kNoUpperLimit : ParseLimit(high, kNoUpperLimit);
        }
        if (!ok) return false;
    }
    uint32_t count = 0;
    if (!f.Line("parent", m_parentId) || !f.Key("child_joints") || !in.Read(count)) return false;
    m_childIds.Clear();
    // The count comes from the file and is not used to reserve memory; one that is too large fails
    // when the text runs out.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        if (!in.Read(id) || !m_childIds.PushBack(id)) return false;
    }
    return ReadInstanceList(f);
}

namespace {

bool UnexpectedInInstanceList() {
    GetLogger()->Log(kLogError, "Unexpected error when reading instance list");
    return false;
}

// Skips to the brace that closes a block whose opening brace was read.
bool SkipBlock(XTextIn& in) {
    std::string word;
    for (int depth = 1; depth > 0;) {
        if (!in.ReadWord(word)) return false;
        if (word == "{") ++depth;
        else if (word == "}") --depth;
    }
    return true;
}

} // namespace

bool XBone::ReadInstanceList(XFields& f) {
    XTextIn& in = *f.TextIn();
    XModel* model = GetModel();
    if (!model || !f.Key("instance_list") || !f.Key("{")) return false;
    std::string word;
    // Starts at 1 for the brace just read. The list ends, and the function returns, at the brace
    // that brings this back to 0.
    int depth = 1;
    while (true) {
        if (!in.ReadWord(word)) return false;
        if (word == "}") {
            if (--depth == 0) return in.Good();
            continue;
        }
        if (word == "{") {
            ++depth;
            continue;
        }
        if (word != "INSTANCE") return UnexpectedInInstanceList();

        std::string name, brace;
        uint32_t shapeId = 0;
        if (!in.ReadWord(name) || !in.ReadWord(brace) || !f.Line("object_id", shapeId)) return false;
        // The bindings stand in the text before it is known whether the instance can be made, so
        // they are collected here and applied once it exists.
        std::vector<std::pair<uint32_t, std::string>> uvSets;
        if (f.Since(4)) {
            uint32_t sets = 0;
            if (!f.Line("num_uv_sets", sets)) return false;
            for (uint32_t i = 0; i < sets; ++i) {
                std::pair<uint32_t, std::string> binding;
                if (!in.Read(binding.first) || !in.ReadWord(binding.second)) return false;
                uvSets.push_back(std::move(binding));
            }
        }
        XBase* shape = model->FindNode(shapeId);
        if (!shape || !shape->HasFn(25)) {
            // Only this instance is dropped; the ones after it are read.
            GetLogger()->Logf(kLogWarning, shape ? "Shape ID %d : name %s is not a shape." : "Shape ID %d : name %s not found.",
                              static_cast<int>(shapeId), name.c_str());
            // The instance's opening brace has been read into brace, so the skip begins one level
            // deep, as SkipBlock expects.
            if (!SkipBlock(in)) return false;
            continue;
        }
        XInstance* instance = model->CreateInstance(this, shape);
        if (!instance) return false;
        for (const auto& binding : uvSets) {
            XBase* node = model->FindNode(binding.first);
            // A binding whose node is missing or of another kind is passed over, and the instance
            // is kept.
            if (node && node->HasFn(2)) instance->SetUvSet(node, binding.second.c_str());
        }
        instance->SetName(name);
        while (true) {
            if (!in.ReadWord(word)) return false;
            if (word == "}") break;
            if (word == "material") {
                uint32_t id = 0;
                if (!in.Read(id)) return false;
                XBase* material = model->FindNode(id);
                // A material that is not in the model leaves the instance without it, while a node
                // that exists but is no material fails the whole read.
                if (!material) continue;
                if (!material->HasFn(7) || !instance->SetMaterial(material)) return false;
            } else if (word == "MATERIAL_GROUP") {
                uint32_t id = 0, faces = 0;
                if (!f.Key("{") || !f.Line("material_id", id) || !f.Line("num_face_indices", faces)) return false;
                XArray<uint32_t> list;
                for (uint32_t i = 0; i < faces; ++i) {
                    uint32_t face = 0;
                    if (!in.Read(face) || !list.PushBack(face)) return false;
                }
                if (!f.Key("}")) return false;
                XBase* material = model->FindNode(id);
                // Here a missing or unsuitable material becomes null and the group is still made,
                // so that its face list is not lost.
                if (material && !material->HasFn(7)) material = nullptr;
                // The present number of groups is the index of the next one: the first group gets
                // 0, the second 1. SetMaterial comes before SetGroupFaces because the group does
                // not exist until then.
                uint32_t group = instance->GetNumMaterialGroups();
                instance->SetMaterial(material, group);
                instance->SetGroupFaces(group, list);
            } else {
                return UnexpectedInInstanceList();
            }
        }
    }
}

void XBone::CheckReferenceKinds(const XReferenceKinds& check) const {
    // Parent and children are both expected to be bones, since the walks over the hierarchy pass
    // over ids of other kinds.
    check.Expect(*this, "parent", m_parentId, kTypeId);
    check.ExpectEach(*this, "child", m_childIds, kTypeId);
}

} // namespace VRQ
