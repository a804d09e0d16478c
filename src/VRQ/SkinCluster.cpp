/*
 * Keeps a skin's influence ids and, for every point, a list of weights that refer to influences by
 * position. Because pairs hold positions and not ids, a change to the influence list here, by
 * setting it or by a bone's death, copies the old list first and then renumbers the pairs against
 * it. DescribeFields handles the base class's data before this class's own. The text and binary
 * forms have separate readers and writers, and of these only the text reader rescales weights.
 */
#include "SkinCluster.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "Bone.h"
#include "Geometry.h"
#include "Logger.h"
#include "ReferenceKinds.h"

namespace VRQ {

XSkinCluster::XSkinCluster(XModel* model) : XNode(model) {}

bool XSkinCluster::SetAffected(XBase* node) {
    XGeometry* geometry = NodeCast<XGeometry>(node);
    if (!geometry) return false;
    // Tested before anything is stored, so a repeated geometry changes neither the affected list
    // nor the points.
    if (AffectedIds().Find(geometry->GetId()) >= 0) {
        GetLogger()->Logf(kLogWarning, "XSkinCluster::SetAffected: adding geometry that is already affected");
        return false;
    }
    return AffectedList().PushBack(geometry->GetId()) && m_points.Resize(geometry->GetNumPoints());
}

XGeometry* XSkinCluster::GetAffected() const {
    return GetNumAffected() ? FindAs<XGeometry>(AffectedIds()[0]) : nullptr;
}

void XSkinCluster::SetInfluences(const XArray<XBone*>& bones) {
    // The pairs still hold positions in the old list, so it is copied before the clear;
    // RenumberPairs needs both lists.
    XArray<uint32_t> old(m_influences);
    m_influences.Clear();
    for (XBone* bone : bones)
        if (bone) m_influences.PushBack(bone->GetId());
    RenumberPairs(old);
}

void XSkinCluster::GetInfluences(XArray<XBone*>& out) const {
    out.Clear();
    for (uint32_t id : m_influences)
        if (XBone* bone = FindAs<XBone>(id)) out.PushBack(bone);
}

void XSkinCluster::RenumberPairs(const XArray<uint32_t>& oldInfluences) {
    // emplace keeps the first entry for a key, so an id listed twice maps to its earliest
    // position.
    std::unordered_map<uint32_t, uint32_t> firstPosition;
    for (uint32_t i = 0; i < m_influences.Size(); ++i) firstPosition.emplace(m_influences[i], i);
    XArray<uint32_t> moved;
    moved.Resize(oldInfluences.Size());
    // moved[k] is the new position of old influence k. With old ids 10, 20, 30 and new ids 30, 10
    // it becomes 1, 0, 0: 10 moved to 1, 20 is gone and falls to 0, 30 moved to 0.
    for (uint32_t k = 0; k < oldInfluences.Size(); ++k) {
        auto at = firstPosition.find(oldInfluences[k]);
        moved[k] = at == firstPosition.end() ? 0 : at->second;
    }
    // An index beyond the old list also becomes 0. Weights stay untouched, so several pairs of one
    // point may end up on the same influence.
    for (PointWeights& pairs : m_points)
        for (XSkinWeight& pair : pairs) pair.influence = pair.influence < moved.Size() ? moved[pair.influence] : 0;
}

bool XSkinCluster::NodeDeath(uint32_t dyingId) {
    int64_t at = m_influences.Find(dyingId);
    if (at >= 0) {
        // Copied before the erase, which shifts later influences down. If 20 dies in 10, 20, 30,
        // pairs with index 2 become 1 and those with index 1 become 0.
        XArray<uint32_t> old(m_influences);
        m_influences.Erase(static_cast<uint32_t>(at));
        RenumberPairs(old);
    }
    return XDeformer::NodeDeath(dyingId);
}

bool XSkinCluster::DescribeFields(XFields& f) {
    return XDeformer::DescribeFields(f) && XOwnLayout::Describe(f, *this);
}

// ---- text ----

bool XSkinCluster::WriteText(XTextOut& out) {
    out << "\tnum_influences " << m_influences.Size() << "\n\t\t";
    for (uint32_t id : m_influences) out << id << ' ';
    out << "\n\tnum_points " << m_points.Size() << "\n\tweights\n";
    // One line per point: the pair count, then index before weight, the reverse of the order in
    // memory and in the binary form. ReadText relies on this order.
    for (const PointWeights& pairs : m_points) {
        out << "\t\t" << pairs.Size() << '\t';
        for (const XSkinWeight& pair : pairs) out << ' ' << pair.influence << ' ' << pair.weight;
        out << '\n';
    }
    return out.Good();
}

// Every list grows with what the text delivers, never ahead from its count.
bool XSkinCluster::ReadText(XFields& f) {
    XTextIn& in = *f.TextIn();
    uint32_t influences = 0, points = 0;
    if (!f.Line("num_influences", influences)) return false;
    m_influences.Clear();
    ReserveForText(m_influences, influences, in);
    for (uint32_t i = 0; i < influences; ++i) {
        uint32_t id = 0;
        if (!in.Read(id) || !m_influences.PushBack(id)) return false;
    }
    if (!f.Line("num_points", points) || !f.Key("weights")) return false;
    m_points.Clear();
    // A point list takes more room than its shortest line: room stays within the text's size.
    ReserveForText(m_points, points, in, sizeof(PointWeights));
    for (uint32_t p = 0; p < points; ++p) {
        uint32_t count = 0;
        if (!in.Read(count) || !m_points.PushBack(PointWeights())) return false;
        // This reference holds only until the next PushBack on m_points, which may move the lists;
        // the inner loop grows only the point's own list.
        PointWeights& pairs = m_points.Back();
        // The shortest pair takes four characters: two one-digit numbers, each with a separator.
        ReserveForText(pairs, count, in, 4);
        for (uint32_t i = 0; i < count; ++i) {
            XSkinWeight pair;
            if (!in.Read(pair.influence) || !in.Read(pair.weight) || !pairs.PushBack(pair)) return false;
        }
    }
    NormaliseWeights();
    return true;
}

// A point whose weights add up to less than 0.99999 or more than 1.00001 is
// scaled by 1/sum. Points without pairs, and sums (0, infinite, not a number)
// that no finite factor brings to 1, are left as they are.
void XSkinCluster::NormaliseWeights() {
    const float low = 0.99999f, high = 1.00001f;
    for (PointWeights& pairs : m_points) {
        float sum = 0;
        for (const XSkinWeight& pair : pairs) sum += pair.weight;
        // The negated test is also true for a sum that is not a number, since both comparisons are
        // then false. Weights 0.5 and 0.3 sum to 0.8, so they go on and are scaled by 1.25 to
        // 0.625 and 0.375.
        if (!(sum < low || sum > high) || !std::isfinite(sum)) continue;
        float scale = 1.0f / sum;
        // Catches a sum of 0 and one so small that its reciprocal overflows.
        if (!std::isfinite(scale)) continue;
        for (XSkinWeight& pair : pairs) pair.weight *= scale;
    }
}

// ---- binary ----
// After the influences: the point count, every point's pair count, then every
// point's pairs in point order. The pairs of consecutive points lie side by
// side in the file, so they move in blocks of many points, never pair by pair.

namespace {
constexpr uint32_t kBlockPairs = 1u << 16;
} // namespace

bool XSkinCluster::Binary(XFields& f) {
    if (f.GetForm() == XFields::kSize) {
        // Must match what WriteBinary emits. Two influences and two points with 3 and 1 pairs give
        // 12 + 4 + 28 + 12 = 56 bytes.
        static_cast<XSizeFields&>(f).Add(4 + 4ull * m_influences.Size() + PairsBinarySize());
        return true;
    }
    return f.IsReading() ? ReadBinary(*f.Binary()) : WriteBinary(*f.Binary());
}

uint64_t XSkinCluster::PairsBinarySize() const {
    uint64_t size = 4;
    for (const PointWeights& pairs : m_points) size += 4 + 8ull * pairs.Size();
    return size;
}

bool XSkinCluster::WriteBinary(XFileIO& io) {
    uint32_t points = m_points.Size();
    if (!io.DoData(m_influences) || !io.DoData(&points)) return false;
    XArray<uint32_t> counts;
    if (!counts.ResizeForOverwrite(points)) return false;
    for (uint32_t p = 0; p < points; ++p) counts[p] = m_points[p].Size();
    if (points && !io.DoData(counts.Data(), points)) return false;
    XArray<XSkinWeight> block;
    for (const PointWeights& pairs : m_points) {
        // A point of more pairs than a block goes out on its own.
        if (block.Size() + pairs.Size() > kBlockPairs && !block.Empty()) {
            // Flushing before the next point is added keeps point order, also ahead of a point too
            // large for the block. With 65000 pairs waiting and 1000 to come, the 65000 go out
            // first.
            if (!io.DoData(block.Data(), block.Size())) return false;
            block.Clear();
        }
        if (pairs.Size() > kBlockPairs) {
            if (!io.DoData(const_cast<XSkinWeight*>(pairs.Data()), pairs.Size())) return false;
            continue;
        }
        uint32_t at = block.Size();
        if (!block.ResizeForOverwrite(at + pairs.Size())) return false;
        if (!pairs.Empty()) std::memcpy(block.Data() + at, pairs.Data(), sizeof(XSkinWeight) * pairs.Size());
    }
    return block.Empty() || io.DoData(block.Data(), block.Size());
}

bool XSkinCluster::ReadBinary(XFileIO& io) {
    uint32_t points = 0;
    if (!io.DoData(m_influences) || !io.DoData(&points) || !io.Holds(points, 4)) return false;
    XArray<uint32_t> counts;
    if (!counts.ResizeForOverwrite(points)) return XFileIO::Short(points, 0) != 0;
    if (points && !io.DoData(counts.Data(), points)) return false;
    // 64 bits wide, because the sum of many 32-bit counts could wrap and slip past the size check
    // below.
    uint64_t left = 0;
    for (uint32_t count : counts) left += count;
    // Every pair the counts announce must be there before any list is sized.
    if (!io.Holds(left, sizeof(XSkinWeight))) return false;
    m_points.Clear();
    if (!m_points.Resize(points)) return XFileIO::Short(points, 0) != 0;
    XArray<XSkinWeight> block;
    uint32_t used = 0;
    for (uint32_t p = 0; p < points; ++p) {
        PointWeights& list = m_points[p];
        if (!counts[p]) continue;
        if (!list.ResizeForOverwrite(counts[p])) return XFileIO::Short(counts[p], 0) != 0;
        for (uint32_t done = 0; done < counts[p];) {
            // Also true at the start, when both are 0, so the first block loads here. Read blocks
            // need not match the written ones, as the file holds no block boundaries.
            if (used == block.Size()) {
                uint32_t n = left < kBlockPairs ? static_cast<uint32_t>(left) : kBlockPairs;
                if (!block.ResizeForOverwrite(n) || !io.DoData(block.Data(), n)) return false;
                left -= n;
                used = 0;
            }
            // A point may span blocks. With counts 65000 and 1000 the first block holds 65536
            // pairs; point 1 takes the remaining 536, then 464 from the next block.
            uint32_t take = counts[p] - done < block.Size() - used ? counts[p] - done : block.Size() - used;
            std::memcpy(list.Data() + done, block.Data() + used, sizeof(XSkinWeight) * take);
            done += take;
            used += take;
        }
    }
    return true;
}

void XSkinCluster::CheckReferenceKinds(const XReferenceKinds& check) const {
    XDeformer::CheckReferenceKinds(check);
    check.ExpectEach(*this, "influence", m_influences, XBone::kTypeId);
}

} // namespace VRQ
