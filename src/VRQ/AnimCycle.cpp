/*
 * Reads, writes and measures animation cycles. Text goes word by word through ReadChunk and
 * WriteChunk, with the bones ahead of the curve lists; the binary form goes through DescribeFields
 * and the Transfer methods, with the lists ahead of the bones. A cycle owns its bones and lists,
 * and a list owns its curves, so reading deletes what was held before. Counts found in a file are
 * held against the text or bytes that remain, and FramesAreBacked limits how many frames a save
 * may make up.
 */
#include "AnimCycle.h"

#include <algorithm>

#include "Fields.h"
#include "Logger.h"
#include "Model.h"

namespace VRQ {

namespace {
// Bytes of the fixed words of each binary record: a file claiming more records
// than its bytes can hold is refused before anything is made.
constexpr size_t kBoneBytes = 16;
// These sizes must not exceed the least a record can take, or good files would be refused.
constexpr size_t kListBytes = 10;
constexpr size_t kCurveBytes = 8;
// The shortest text of a curve and of a key, for reserving from text counts.
constexpr uint64_t kCurveTextChars = 40;
// The shortest key, "time 0 value 0 in 0 out 0", has 25 characters, so 24 errs on the low side.
constexpr uint64_t kKeyTextChars = 24;

// Reads the next word and checks it against the key; a mismatch names it and this file.
bool Expect(const char* key, XTextIn& in, int line) {
    std::string word;
    return CheckKeyword(key, in, word) || ReportExpected(key, word, __FILE__, line);
}
// A macro, so that __LINE__ is the line of the failed check and not one inside Expect.
#define EXPECT_KEY(key, in) Expect(key, in, __LINE__)

template <class T>
void DeleteList(XArray<T*>& list) {
    // The list is cleared after its items are deleted, so no dead pointers stay behind and a
    // second call does nothing.
    for (T* item : list) delete item;
    list.Clear();
}
} // namespace

// ---- XBoneAnim ----

bool XBoneAnim::Resize(uint32_t n) {
    // If one array cannot grow, the ones before it already have, so lengths may differ after a
    // false return.
    return scales.Resize(n, XVector3(1, 1, 1)) && translations.Resize(n, XVector3(0, 0, 0)) &&
           rotations.Resize(n, XQuaternion(0, 0, 0, 1));
}

// ---- XAnimCycleKey ----

bool XAnimCycleKey::ReadChunk(XTextIn& text) {
    return EXPECT_KEY("time", text) && text.Read(time) && EXPECT_KEY("value", text) && text.Read(value) &&
           EXPECT_KEY("in", text) && text.Read(in) && EXPECT_KEY("out", text) && text.Read(out);
}

bool XAnimCycleKey::WriteChunk(XTextOut& text) const {
    text << "\t\t\t\ttime " << time << " value " << value << " in " << in << " out " << out << '\n';
    return text.Good();
}

// ---- XAnimCycleCurve ----

bool XAnimCycleCurve::ReadChunk(XTextIn& in) {
    if (!EXPECT_KEY("ANIM_CURVE", in) || !in.ReadWord(name)) return false;
    SanitiseName(name);
    uint32_t count = 0;
    if (!EXPECT_KEY("{", in) || !EXPECT_KEY("attr_name", in) || !in.ReadWord(attributeName) ||
        !EXPECT_KEY("num_keys", in) || !in.Read(count))
        return false;
    // Without this, reading into a curve already in use would append to its old keys.
    keys.Clear();
    ReserveForText(keys, count, in, kKeyTextChars);
    // Keys are added as they are read, so a num_keys larger than the text fails when the words run
    // out.
    for (uint32_t i = 0; i < count; ++i) {
        XAnimCycleKey key;
        if (!key.ReadChunk(in) || !keys.PushBack(key)) return false;
    }
    return EXPECT_KEY("}", in);
}

bool XAnimCycleCurve::WriteChunk(XTextOut& out) {
    out << "\t\tANIM_CURVE " << name << "\n\t\t{\n\t\t\tattr_name " << attributeName << "\n\t\t\tnum_keys "
        << keys.Size() << '\n';
    for (const XAnimCycleKey& key : keys)
        if (!key.WriteChunk(out)) return false;
    out << "\t\t}\n";
    return out.Good();
}

bool XAnimCycleCurve::Transfer(XFields& f) { return f.Value(name) && f.Value(attributeName) && f.Records(keys); }

// ---- XAnimCurveList ----

XAnimCurveList::XAnimCurveList(const XAnimCurveList& source, XModel* model)
    : m_name(source.m_name), m_nodeId(source.m_nodeId), m_model(model) {
    // Each curve is copied, not shared, because both lists delete their own.
    m_curves.Reserve(source.m_curves.Size());
    for (const XAnimCycleCurve* curve : source.m_curves) m_curves.PushBack(new XAnimCycleCurve(*curve));
}

XAnimCurveList::~XAnimCurveList() { DeleteCurves(); }

void XAnimCurveList::DeleteCurves() { DeleteList(m_curves); }

bool XAnimCurveList::ReadChunk(XTextIn& in) {
    uint32_t count = 0;
    if (!EXPECT_KEY("node", in) || !in.Read(m_nodeId) || !EXPECT_KEY("num_curves", in) || !in.Read(count))
        return false;
    DeleteCurves();
    ReserveForText(m_curves, count, in, kCurveTextChars);
    for (uint32_t i = 0; i < count; ++i) {
        XAnimCycleCurve* curve = new XAnimCycleCurve;
        // The curve joins the list before it is read: if its text is bad, the list already owns it
        // and frees it later.
        if (!m_curves.PushBack(curve)) {
            delete curve;
            return false;
        }
        if (!curve->ReadChunk(in)) return false;
    }
    return EXPECT_KEY("}", in);
}

bool XAnimCurveList::WriteChunk(XTextOut& out) {
    out << "\tANIM_CURVE_LIST " << m_name << "\n\t{\n\t\tnode " << m_nodeId << "\n\t\tnum_curves " << m_curves.Size()
        << '\n';
    for (XAnimCycleCurve* curve : m_curves)
        if (!curve->WriteChunk(out)) return false;
    out << "\t}\n";
    return out.Good();
}

bool XAnimCurveList::Transfer(XFields& f) {
    uint32_t count = m_curves.Size();
    if (!f.Value(m_name) || !f.Value(m_nodeId) || !f.Value(count)) return false;
    // When reading, empty curves are made first, so the loop below can serve both directions: it
    // fills them here and writes or measures them otherwise.
    if (f.IsReading()) {
        DeleteCurves();
        if (!f.RoomFor(m_curves, count, kCurveBytes, 0)) return false;
        for (uint32_t i = 0; i < count; ++i) {
            XAnimCycleCurve* curve = new XAnimCycleCurve;
            if (!m_curves.PushBack(curve)) {
                delete curve;
                return false;
            }
        }
    }
    for (XAnimCycleCurve* curve : m_curves)
        if (!curve->Transfer(f)) return false;
    return true;
}

// ---- XAnimCycle ----

XAnimCycle::XAnimCycle(XModel* model) : XNode(model) {}

XAnimCycle::~XAnimCycle() { DeleteAll(); }

void XAnimCycle::DeleteAll() {
    for (auto& entry : m_bones) delete entry.second;
    m_bones.clear();
    DeleteList(m_lists);
}

bool XAnimCycle::AddBone(uint32_t boneId, XBoneAnim* bone) {
    // emplace keeps an existing entry, so the new record is deleted here. After a false return the
    // caller's pointer is dead.
    if (!m_bones.emplace(boneId, bone).second) {
        delete bone;
        return false;
    }
    return true;
}

void XAnimCycle::AddCurveList(XAnimCurveList* list) {
    // Ownership passes in either case: a list that cannot be stored is deleted, so callers must
    // not free it.
    if (!m_lists.PushBack(list)) delete list;
}

bool XAnimCycle::NodeDeath(uint32_t dyingId) {
    auto bone = m_bones.find(dyingId);
    if (bone != m_bones.end()) {
        delete bone->second;
        m_bones.erase(bone);
    }
    for (uint32_t i = 0; i < m_lists.Size(); ++i) {
        // The loop ends right after the erase, so the shifted indexes do not matter.
        if (m_lists[i]->GetNodeId() != dyingId) continue;
        delete m_lists[i];
        m_lists.Erase(i);
        break;
    }
    return XBase::NodeDeath(dyingId);
}

bool XAnimCycle::WriteBone(XTextOut& out, const XBoneAnim& bone) const {
    // A record shorter than num_frames is written with the frames Resize would add.
    XBoneAnim fill;
    fill.Resize(1);
    for (uint32_t i = 0; i < m_numFrames; ++i) {
        // Each array is tested on its own. With num_frames 3 and two rotations, the third line
        // gets the rotation 0 0 0 1 but still uses a third translation if there is one.
        const XQuaternion& r = i < bone.rotations.Size() ? bone.rotations[i] : fill.rotations[0];
        const XVector3& t = i < bone.translations.Size() ? bone.translations[i] : fill.translations[0];
        const XVector3& s = i < bone.scales.Size() ? bone.scales[i] : fill.scales[0];
        out << "\t\t";
        // The text order is rotation, translation, scale, the reverse of TransferBone's. ReadBone
        // must follow this one.
        WriteVector4(out, r) << '\t';
        WriteVector3(out, t) << '\t';
        WriteVector3(out, s) << '\n';
        if (!out.Good()) return false;
    }
    return true;
}

bool XAnimCycle::FramesAreBacked() const {
    uint64_t held = 0, filled = 0;
    for (const auto& entry : m_bones) {
        const XBoneAnim& bone = *entry.second;
        // The longest of the three arrays counts as the frames a bone holds. For num_frames 10,
        // bones of 6 and 4 frames hold 10 and lack 4 + 6 = 10, which passes; bones of 5 and 4 hold
        // 9 and lack 11, which is refused. A cycle without bones passes with 0 and 0.
        uint32_t longest = std::max({bone.scales.Size(), bone.translations.Size(), bone.rotations.Size()});
        held += longest;
        if (longest < m_numFrames) filled += m_numFrames - longest;
    }
    if (filled <= held) return true;
    GetLogger()->Logf(kLogError,
                      "Animation cycle \"%s\" has %u frames, yet its %u bones hold %llu frames: %llu more would "
                      "be made up",
                      GetName(), m_numFrames, static_cast<uint32_t>(m_bones.size()),
                      static_cast<unsigned long long>(held), static_cast<unsigned long long>(filled));
    return false;
}

bool XAnimCycle::WriteChunk(XTextOut& out) {
    out << "ANIM_CYCLE \"" << Name() << "\"\n{\n\tnum_bones " << static_cast<uint32_t>(m_bones.size())
        << "\n\tstart " << m_start << "\n\tend " << m_end << "\n\tnum_frames " << m_numFrames << "\n\tfps " << m_fps
        << '\n';
    // The map is ordered, so bones are written by ascending id. The count above must match the
    // records here, since ReadChunk reads exactly that many.
    for (const auto& entry : m_bones) {
        out << "\tBONE_ANIM " << entry.first << "\n\t{\n";
        if (!WriteBone(out, *entry.second)) return false;
        out << "\t}\n";
    }
    for (XAnimCurveList* list : m_lists)
        if (!list->WriteChunk(out)) return false;
    out << "}\n";
    return out.Good();
}

bool XAnimCycle::ReadBone(XTextIn& in) {
    uint32_t id = 0;
    std::string brace;
    if (!EXPECT_KEY("BONE_ANIM", in) || !in.Read(id) || !in.ReadWord(brace)) return false;
    // Frames are read one by one: storage grows only with what the text holds.
    XBoneAnim* bone = new XBoneAnim;
    // A frame is ten numbers, each at least one digit and a separator, hence 20 characters.
    ReserveForText(bone->rotations, m_numFrames, in, 20);
    ReserveForText(bone->translations, m_numFrames, in, 20);
    ReserveForText(bone->scales, m_numFrames, in, 20);
    for (uint32_t i = 0; i < m_numFrames; ++i) {
        XQuaternion r;
        XVector3 t, s;
        if (!in.Read(r) || !in.Read(t) || !in.Read(s) || !bone->rotations.PushBack(r) ||
            !bone->translations.PushBack(t) || !bone->scales.PushBack(s)) {
            // The cycle does not own the bone until AddBone, so a failed frame must free it here.
            delete bone;
            return false;
        }
    }
    AddBone(id, bone); // a second record for an id is dropped
    return EXPECT_KEY("}", in);
}

bool XAnimCycle::ReadChunk(XTextIn& in) {
    uint32_t bones = 0;
    if (!EXPECT_KEY("num_bones", in) || !in.Read(bones) || !EXPECT_KEY("start", in) || !in.Read(m_start) ||
        !EXPECT_KEY("end", in) || !in.Read(m_end) || !EXPECT_KEY("num_frames", in) || !in.Read(m_numFrames) ||
        !EXPECT_KEY("fps", in) || !in.Read(m_fps))
        return false;
    // The caller has read and set the name before this call; here it is only sanitised.
    std::string name = Name();
    SanitiseName(name);
    SetName(name);
    // Old bones go before new ones are read, or AddBone would keep the old record for a repeated
    // id.
    DeleteAll();
    for (uint32_t i = 0; i < bones; ++i)
        if (!ReadBone(in)) return false;
    // The rest up to the chunk's closing brace: curve lists, anything else skipped.
    int depth = 1;
    // Depth starts at 1 for the cycle's own brace. An unknown block takes it to 2 and back to 1,
    // and the last brace takes it to 0 and ends the loop.
    std::string word;
    while (depth > 0) {
        if (!in.ReadWord(word)) return false;
        if (word[0] == '}') {
            --depth;
        } else if (word[0] == '{') {
            ++depth;
        } else if (word == "ANIM_CURVE_LIST") {
            XAnimCurveList* list = new XAnimCurveList(GetModel());
            std::string listName;
            // ReadChunk consumes the list's closing brace and the opening one is consumed here, so
            // depth stays unchanged.
            bool read = in.ReadWord(listName) && EXPECT_KEY("{", in) && list->ReadChunk(in);
            if (!read) {
                delete list;
                return false;
            }
            list->SetName(listName);
            AddCurveList(list);
        }
    }
    return in.Good();
}

bool XAnimCycle::TransferBone(XFields& f, uint32_t& id, XBoneAnim& bone) {
    // Each array is stored separately, so the three may differ in length from each other and from
    // num_frames.
    return f.Value(id) && f.Array(bone.scales, XTextLayout::kInline) &&
           f.Array(bone.translations, XTextLayout::kInline) && f.Records(bone.rotations);
}

bool XAnimCycle::DescribeFields(XFields& f) {
    // The text layout has its own reader and writer, so a text form is refused before any value
    // moves.
    if (f.IsText()) return false;
    uint32_t lists = m_lists.Size();
    if (!f.Value(m_start) || !f.Value(m_end) || !f.Value(m_numFrames) || !f.Value(m_fps) || !f.Value(lists))
        return false;
    if (f.IsReading()) {
        // The lists are created empty, then filled by the same loop that writes them.
        DeleteAll();
        if (!f.RoomFor(m_lists, lists, kListBytes, 0)) return false;
        for (uint32_t i = 0; i < lists; ++i) AddCurveList(new XAnimCurveList(GetModel()));
    }
    // A list that fails leaves the bones after it unplaced: the body fails.
    for (XAnimCurveList* list : m_lists)
        if (!list->Transfer(f)) return false;
    uint32_t bones = static_cast<uint32_t>(m_bones.size());
    if (!f.Value(bones)) return false;
    if (f.IsWriting()) {
        for (auto& entry : m_bones) {
            // The map's key is const, while TransferBone needs a variable it could also read into.
            uint32_t id = entry.first;
            if (!TransferBone(f, id, *entry.second)) return false;
        }
        return true;
    }
    // Checked before the loop, so an impossible count allocates no bones.
    if (!f.Binary()->Holds(bones, kBoneBytes)) return false;
    for (uint32_t i = 0; i < bones; ++i) {
        uint32_t id = 0;
        XBoneAnim* bone = new XBoneAnim;
        if (!TransferBone(f, id, *bone)) {
            delete bone;
            return false;
        }
        // A repeated id deletes the later record and reading goes on, as in the text form.
        AddBone(id, bone);
    }
    // Tested last, because the sum needs all the bones.
    return FramesAreBacked();
}

} // namespace VRQ
