/*
 * Holds a mesh as a corner count per polygon plus named index and vertex sets, and moves it
 * through text, binary and copies. DescribeFields handles the geometry's fields first and then
 * picks WriteText, ReadText or DoBinary. An index set has one index per polygon corner, so the
 * counts must be known before the sets can be read or checked. Vertex sets refer to their index
 * set by name. The mesh owns the sets in its two lists, and m_pointIndexSet is a second pointer to
 * one of the index sets. Text is checked while it is read, binary data at the end by
 * MatchesItsPolygons.
 */
#include "PolygonMesh.h"

#include "Logger.h"

namespace VRQ {

namespace {
// The words of the usages, by value.
const char* const kUsages[] = {"kNone", "kVertex", "kFogCoord", "kTexCoord", "kColour",
                               "kNormal", "kBiNormal", "kTangent", "kTBN"};
// Taken from the table, so a word added there is known to both UsageWord and ReadUsage. A word's
// position is the usage value itself, which is why the order must stay.
constexpr uint32_t kUsageCount = sizeof kUsages / sizeof kUsages[0];

// The table covers 0 to 8; a value beyond it, such as 9, is written as kNone instead of reading
// past the array.
const char* UsageWord(uint32_t usage) { return usage < kUsageCount ? kUsages[usage] : kUsages[0]; }

// The usage a word names; other words leave the usage as it was.
void ReadUsage(const std::string& word, uint32_t& usage) {
    for (uint32_t i = 0; i < kUsageCount; ++i)
        if (word == kUsages[i]) usage = i;
    // kBiTangent is a second word for the binormal usage. It is not in the table, so UsageWord
    // does not write it.
    if (word == "kBiTangent") usage = static_cast<uint32_t>(XVertexSetUsage::kBiNormal);
}

// Appends a set the mesh then owns.
template <class T>
T* AddOwned(XArray<T*>& sets, T* set) {
    // A set that could not be appended would have no owner, so it is deleted here and the caller
    // gets null.
    if (sets.PushBack(set)) return set;
    delete set;
    return nullptr;
}

// Elements of 0 floats cost a file nothing, yet a writer spends a line on
// each: a set of them with a count is refused.
bool HasEmptyElements(const XVertexSet& set) {
    // A set of 0 elements passes whatever its element size, since a writer has no lines to spend
    // on it.
    if (set.GetElementSize() != 0 || set.GetNumElements() == 0) return false;
    GetLogger()->Logf(kLogError, "Vertex set \"%s\" has %u elements of 0 floats", set.Name().c_str(),
                      set.GetNumElements());
    return true;
}

// Adds in 64 bits, so that a total above 4294967295 shows as too large instead of wrapping to a
// small number.
uint64_t CornerSum(const XArray<uint32_t>& polyCounts) {
    uint64_t sum = 0;
    for (uint32_t count : polyCounts) sum += count;
    return sum;
}
} // namespace

XIndexSet::XIndexSet(XPolygonMesh* owner, const std::string& name, uint32_t length) : m_owner(owner), m_name(name) {
    m_indices.Resize(length);
}

XIndexSet::XIndexSet(XPolygonMesh* owner, uint32_t length) : m_owner(owner) { m_indices.Resize(length); }

XVertexSet::XVertexSet(XPolygonMesh* owner) : m_owner(owner) {}

XVertexSet::XVertexSet(XPolygonMesh* owner, const std::string& name, uint32_t elementSize, uint32_t numElements)
    : m_owner(owner), m_name(name), m_elementSize(elementSize), m_numElements(numElements) {
    // The product is formed in 64 bits: 65536 elements of 65536 floats give 4294967296, one more
    // than a 32-bit size can hold, and no storage is made for them.
    uint64_t floats = static_cast<uint64_t>(elementSize) * numElements;
    if (floats <= UINT32_MAX) m_elements.Resize(static_cast<uint32_t>(floats));
}

XPolygonMesh::XPolygonMesh(XModel* model) : XNode(model) {}

XPolygonMesh::~XPolygonMesh() {
    // The point index set is one of the sets in this list, so it is not deleted on its own, which
    // would free it twice.
    for (XIndexSet* set : m_indexSets) delete set;
    for (XVertexSet* set : m_vertexSets) delete set;
    m_pointIndexSet = nullptr;
}

bool XPolygonMesh::HasVertexSet(const char* name) const {
    for (const XVertexSet* set : m_vertexSets)
        if (set->Name() == name) return true;
    return false;
}

// When several sets share a name the first in the list is returned; null when there is none.
XIndexSet* XPolygonMesh::FindIndexSet(const std::string& name) const {
    for (XIndexSet* set : m_indexSets)
        if (set->Name() == name) return set;
    return nullptr;
}

bool XPolygonMesh::DescribeFields(XFields& f) {
    if (!XGeometry::DescribeFields(f)) return false;
    switch (f.GetForm()) {
    case XFields::kTextWrite:
        return WriteText(*f.TextOut());
    case XFields::kTextRead:
        return ReadText(f);
    default:
        return DoBinary(f);
    }
}

// ---- text ----

bool XPolygonMesh::WriteText(XTextOut& out) {
    // The word none is written when the mesh has no point index set. A reader links a set to it
    // only if one bears that name.
    out << "\tpoint_index_set \"" << (m_pointIndexSet ? m_pointIndexSet->Name() : std::string("none")) << "\"\n";
    out << "\tPOLY_COUNTS " << m_polyCounts.Size() << "\n\t{\n";
    for (uint32_t count : m_polyCounts) out << "\t\t" << count << '\n';
    out << "\t}\n\tnum_index_sets " << m_indexSets.Size() << '\n';
    for (const XIndexSet* set : m_indexSets) {
        out << "\tINDEX_SET \"" << set->Name() << "\"\n\t{\n";
        const XArray<int32_t>& indices = set->Indices();
        // Runs on across the polygons while the lines follow them: with counts 3 and 4 the first
        // line takes positions 0 to 2 and the second 3 to 6.
        uint64_t at = 0;
        for (uint32_t count : m_polyCounts) {
            out << "\t\t";
            // Positions beyond the end of a short set are written as 0.
            for (uint32_t i = 0; i < count; ++i, ++at) out << (at < indices.Size() ? indices[at] : 0) << ' ';
            out << '\n';
        }
        out << "\t}\n";
    }
    out << "\tnum_vertex_sets " << m_vertexSets.Size() << '\n';
    for (const XVertexSet* set : m_vertexSets) {
        out << "\tVERTEX_SET \"" << set->Name() << "\"\n\t{\n\t\tnum_elements " << set->GetNumElements()
            << "\n\t\telement_size " << set->GetElementSize() << "\n\t\tusage " << UsageWord(set->GetUsage())
            << "\n\t\tindex_set \"" << set->IndexSetName() << "\"\n\t\telements\n";
        const XArray<float>& elements = set->Elements();
        uint64_t at = 0;
        for (uint32_t e = 0; e < set->GetNumElements(); ++e) {
            out << "\t\t\t";
            // Never past the stored floats: a set short of its sizes is padded with 0.
            for (uint32_t i = 0; i < set->GetElementSize(); ++i, ++at)
                out << (at < elements.Size() ? elements[at] : 0.0f) << ' ';
            out << '\n';
        }
        out << "\t}\n";
    }
    return out.Good();
}

bool XPolygonMesh::ReadText(XFields& f) {
    XTextIn& in = *f.TextIn();
    std::string pointSetName;
    uint32_t polygons = 0;
    // Only the name of the point set is known at this point; ReadIndexSetText makes the link when
    // a set of that name comes up.
    if (!f.Line("point_index_set", XQuoted{pointSetName}) || !f.Line("POLY_COUNTS", polygons)) return false;
    // Starts from 0 for each read, as it sums the counts below and then tells ReadIndexSetText how
    // many indices to expect.
    m_cornerTotal = 0;
    if (!f.Key("{")) return false;
    m_polyCounts.Clear();
    ReserveForText(m_polyCounts, polygons, in);
    for (uint32_t i = 0; i < polygons; ++i) {
        uint32_t count = 0;
        if (!in.Read(count)) return false;
        if (count < 3) {
            GetLogger()->Log(kLogError, "Poly count data contains a poly with less than 3 sides!");
            return false;
        }
        // Compares with the room left, because the sum itself could wrap: at a total of 4294967290
        // a count of 5 still fits and 6 is refused.
        if (count > UINT32_MAX - m_cornerTotal) {
            GetLogger()->Log(kLogError, "Poly count data holds more than 4294967295 polygon corners");
            return false;
        }
        m_cornerTotal += count;
        if (!m_polyCounts.PushBack(count)) return false;
    }
    uint32_t indexSets = 0;
    if (!f.Key("}") || !f.Line("num_index_sets", indexSets)) return false;
    // The index sets can be read only now that m_cornerTotal is complete.
    for (uint32_t i = 0; i < indexSets; ++i)
        if (!ReadIndexSetText(f, pointSetName)) return false;
    uint32_t vertexSets = 0;
    if (!f.Line("num_vertex_sets", vertexSets)) return false;
    for (uint32_t i = 0; i < vertexSets; ++i)
        if (!ReadVertexSetText(f)) return false;
    return in.Good();
}

// A set whose keyword, name or opening brace fails is dropped; one that fails
// later stays.
bool XPolygonMesh::ReadIndexSetText(XFields& f, const std::string& pointSetName) {
    XTextIn& in = *f.TextIn();
    std::string name;
    if (!f.Key("INDEX_SET") || !f.Value(XQuoted{name}) || !f.Key("{")) return false;
    XIndexSet* set = AddOwned(m_indexSets, new XIndexSet(this, name, 0));
    if (!set) return false;
    if (name == pointSetName) m_pointIndexSet = set;
    // One index per corner, whatever the line breaks; storage grows with the text.
    XArray<int32_t>& indices = set->Indices();
    // An index set has no count of its own in text; polygon counts of 3 and 4 call for exactly 7
    // indices before the closing brace.
    ReserveForText(indices, m_cornerTotal, in);
    for (uint32_t i = 0; i < m_cornerTotal; ++i) {
        int32_t index = 0;
        if (!in.Read(index) || !indices.PushBack(index)) return false;
    }
    return f.Key("}");
}

bool XPolygonMesh::ReadVertexSetText(XFields& f) {
    XTextIn& in = *f.TextIn();
    // The set joins the mesh before its fields are read, so one that fails halfway stays in the
    // list and is freed with the mesh.
    XVertexSet* set = AddOwned(m_vertexSets, new XVertexSet(this));
    if (!set) return false;
    std::string usage;
    if (!f.Key("VERTEX_SET") || !f.Value(XQuoted{set->m_name}) || !f.Key("{") ||
        !f.Line("num_elements", set->m_numElements) || !f.Line("element_size", set->m_elementSize) ||
        !f.Line("usage", usage))
        return false;
    ReadUsage(usage, set->m_usage);
    if (HasEmptyElements(*set)) return false;
    if (!f.Line("index_set", XQuoted{set->m_indexSetName}) || !f.Key("elements")) return false;
    // Widened before multiplying so that the limit check sees the true product; 4 elements of 3
    // floats make 12 values to read, however the lines are broken.
    uint64_t floats = static_cast<uint64_t>(set->m_numElements) * set->m_elementSize;
    if (floats > UINT32_MAX) {
        GetLogger()->Logf(kLogError, "Vertex set \"%s\" of %u elements of %u floats is too large", set->m_name.c_str(),
                          set->m_numElements, set->m_elementSize);
        return false;
    }
    ReserveForText(set->m_elements, floats, in);
    for (uint64_t i = 0; i < floats; ++i) {
        float value = 0;
        if (!in.Read(value) || !set->m_elements.PushBack(value)) return false;
    }
    return f.Key("}");
}

// ---- binary ----

bool XPolygonMesh::DoBinary(XFields& f) {
    // The locals hold the present values for writing and are overwritten on reading, which lets
    // the same calls serve both directions.
    std::string pointSetName = m_pointIndexSet ? m_pointIndexSet->Name() : std::string();
    uint32_t indexSets = m_indexSets.Size();
    if (!f.Value(XQuoted{pointSetName}) || !f.Array(m_polyCounts, XTextLayout::kInline) || !f.Value(indexSets)) return false;
    uint32_t firstIndexSet = 0;
    // When reading, the count comes from the file, so it is checked against the data before sets
    // are created for it.
    if (f.GetForm() == XFields::kBinaryRead) {
        // Every index set holds at least its name's length and its count.
        if (!f.Binary()->Holds(indexSets, 6)) return false;
        // Sets the mesh already had are left alone: with 2 present and 3 read, the loop below
        // fills positions 2 to 4. When writing, the start stays 0 and covers the whole list.
        firstIndexSet = m_indexSets.Size();
        for (uint32_t i = 0; i < indexSets; ++i)
            if (!AddOwned(m_indexSets, new XIndexSet(this, 0))) return false;
    }
    for (uint32_t i = firstIndexSet; i < m_indexSets.Size(); ++i) {
        XIndexSet* set = m_indexSets[i];
        if (!f.Value(XQuoted{set->Name()}) || !f.Array(set->Indices(), XTextLayout::kInline)) return false;
    }
    uint32_t vertexSets = m_vertexSets.Size();
    if (!f.Value(vertexSets)) return false;
    uint32_t firstVertexSet = 0;
    if (f.GetForm() == XFields::kBinaryRead) {
        // Every vertex set holds at least two name lengths, three numbers and a count.
        if (!f.Binary()->Holds(vertexSets, 20)) return false;
        firstVertexSet = m_vertexSets.Size();
        for (uint32_t i = 0; i < vertexSets; ++i)
            if (!AddOwned(m_vertexSets, new XVertexSet(this))) return false;
    }
    for (uint32_t i = firstVertexSet; i < m_vertexSets.Size(); ++i) {
        XVertexSet* set = m_vertexSets[i];
        // The order of these calls is the binary layout of a vertex set, so changing it would
        // break existing files.
        if (!f.Value(XQuoted{set->m_name}) || !f.Value(set->m_numElements) || !f.Value(set->m_elementSize) ||
            !f.Value(set->m_usage) || !f.Value(XQuoted{set->m_indexSetName}) ||
            !f.Array(set->m_elements, XTextLayout::kInline))
            return false;
    }
    // Linking and checking concern sets that were just read, so the other binary forms end here.
    if (f.GetForm() != XFields::kBinaryRead) return true;

    // The name stands before the sets in the data, so the link has to wait until they are filled.
    // If no set bears the name, the pointer keeps its value.
    if (XIndexSet* set = FindIndexSet(pointSetName)) m_pointIndexSet = set;
    // Sets that disagree with the polygons they describe are refused: the text
    // form could not hold them, and writing them would run past their data.
    return MatchesItsPolygons(firstIndexSet, firstVertexSet);
}

// Compares only the sets from the two given positions on, those just read, with the polygon
// counts. The first mismatch is logged and ends the check.
bool XPolygonMesh::MatchesItsPolygons(uint32_t firstIndexSet, uint32_t firstVertexSet) const {
    for (uint32_t count : m_polyCounts)
        if (count < 3) {
            GetLogger()->Logf(kLogError, "XPolygonMesh \"%s\" holds a polygon of %u corners", GetName(), count);
            return false;
        }
    // The same limits as in ReadText: at least 3 corners a polygon and at most 4294967295 in all.
    uint64_t corners = CornerSum(m_polyCounts);
    if (corners > UINT32_MAX) {
        GetLogger()->Logf(kLogError, "XPolygonMesh \"%s\" holds %llu polygon corners", GetName(),
                          static_cast<unsigned long long>(corners));
        return false;
    }
    for (uint32_t i = firstIndexSet; i < m_indexSets.Size(); ++i) {
        if (m_indexSets[i]->Indices().Size() == corners) continue;
        GetLogger()->Logf(kLogError,
                          "XPolygonMesh::DoData : index set \"%s\" holds %u indices for %llu polygon corners "
                          "(mesh \"%s\")",
                          m_indexSets[i]->Name().c_str(), m_indexSets[i]->Indices().Size(),
                          static_cast<unsigned long long>(corners), GetName());
        return false;
    }
    for (uint32_t i = firstVertexSet; i < m_vertexSets.Size(); ++i) {
        const XVertexSet* set = m_vertexSets[i];
        if (HasEmptyElements(*set)) return false;
        // In 32 bits the product for 65536 elements of 65536 floats would wrap to 0 and match an
        // empty array; in 64 bits the set is refused.
        if (set->m_elements.Size() == static_cast<uint64_t>(set->m_numElements) * set->m_elementSize) continue;
        GetLogger()->Logf(kLogError,
                          "XPolygonMesh::DoData : vertex set \"%s\" holds %u floats for %u elements of %u (mesh "
                          "\"%s\")",
                          set->m_name.c_str(), set->m_elements.Size(), set->m_numElements, set->m_elementSize,
                          GetName());
        return false;
    }
    return true;
}

// ---- copy ----

void XPolygonMesh::DoCopy(XBase* source) {
    XPolygonMesh* from = NodeCast<XPolygonMesh>(source);
    // A source of another type gives null from the cast and leaves this mesh unchanged.
    if (!from || !IsCopySource(source)) return;
    XGeometry::DoCopy(source);
    // Index sets merge by name; vertex sets are added beside those there are.
    uint32_t indexSets = from->m_indexSets.Size();
    for (uint32_t i = 0; i < indexSets; ++i) {
        XIndexSet* set = from->m_indexSets[i];
        XIndexSet* target = FindIndexSet(set->Name());
        if (!target) {
            // The new set starts empty because the line after the lookup assigns the indices, for
            // new and existing sets alike.
            target = AddOwned(m_indexSets, new XIndexSet(this, set->Name(), 0));
            if (!target) return;
        }
        if (target != set) target->Indices() = set->Indices();
    }
    // The size is taken once before the loop. Should source and target be the same mesh, the list
    // grows while it is walked, and asking for the size each round would never end.
    uint32_t vertexSets = from->m_vertexSets.Size();
    for (uint32_t i = 0; i < vertexSets; ++i) {
        const XVertexSet* set = from->m_vertexSets[i];
        // Each mesh deletes its own sets, so the copy needs a new object with this mesh as owner;
        // sharing the source's pointer would free it twice.
        XVertexSet* copy = AddOwned(m_vertexSets, new XVertexSet(this));
        if (!copy) return;
        copy->m_name = set->m_name;
        copy->m_elementSize = set->m_elementSize;
        copy->m_numElements = set->m_numElements;
        copy->m_usage = set->m_usage;
        copy->m_elements = set->m_elements;
        copy->m_indexSetName = set->m_indexSetName;
    }
    // The source's pointer leads to a set the source owns, so its counterpart here is found by
    // name, after the index sets have been merged.
    m_pointIndexSet = from->m_pointIndexSet ? FindIndexSet(from->m_pointIndexSet->Name()) : nullptr;
    if (from != this) m_polyCounts = from->m_polyCounts;
}

} // namespace VRQ
