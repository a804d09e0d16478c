/*
 * Keeps the named colour sets of one mesh and moves them through text, binary, size and copy. A
 * set holds its faces' colour indices in one run cut up by m_faceStarts, as the mesh does with its
 * corners. The node owns its sets as raw pointers and knows its mesh by id, resolved anew on each
 * GetMesh call. Both read paths make a set through AddColourSet before filling it, so the node
 * already owns a set whose read fails.
 */
#include "MeshVertexColours.h"

#include "Logger.h"
#include "Mesh.h"
#include "Model.h"

namespace VRQ {

// ---- colour sets ----

bool XColourSet::AddFace(const int32_t* indices, uint32_t count) {
    // The start recorded here also ends the face before it, and the last face ends at the size of
    // the run. A count of 0 therefore leaves a valid empty face.
    if (!m_faceStarts.PushBack(m_indices.Size())) return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!m_indices.PushBack(indices[i])) return false;
    return true;
}

bool XColourSet::WriteText(XTextOut& out) const {
    out << m_colours.Size() << '\n';
    for (const XColour& c : m_colours) out << "\t\t" << c << '\n';
    out << "\tfaces " << GetNumFaces() << '\n';
    for (uint32_t face = 0; face < GetNumFaces(); ++face) {
        out << "\t\t" << GetFaceSize(face) << ' ';
        for (uint32_t i = m_faceStarts[face]; i < FaceEnd(face); ++i) out << m_indices[i] << ' ';
        out << '\n';
    }
    return out.Good();
}

// Appends without clearing, so it expects a fresh set, as the node's ReadText provides.
bool XColourSet::ReadText(XTextIn& in) {
    // Lists grow with what the text delivers, never ahead from a count.
    uint32_t colours = 0;
    if (!in.Read(colours)) return false;
    for (uint32_t i = 0; i < colours; ++i) {
        XColour c;
        if (!in.Read(c) || !m_colours.PushBack(c)) return false;
    }
    std::string word;
    if (!CheckKeyword("faces", in, word)) return ReportExpected("faces", word, __FILE__, __LINE__);
    uint32_t faces = 0;
    if (!in.Read(faces)) return false;
    for (uint32_t face = 0; face < faces; ++face) {
        uint32_t count = 0;
        if (!in.Read(count) || !m_faceStarts.PushBack(m_indices.Size())) return false;
        for (uint32_t i = 0; i < count; ++i) {
            int32_t index = 0;
            if (!in.Read(index) || !m_indices.PushBack(index)) return false;
        }
    }
    return true;
}

bool XColourSet::DoData(XFileIO& io) {
    if (!io.DoData(m_name) || !io.DoData(m_colours)) return false;
    if (io.IsReading()) CleanQuoted(m_name);
    uint32_t faces = GetNumFaces();
    if (!io.TransferCount(faces, faces, 4)) return false;
    if (io.IsReading()) {
        m_faceStarts.Clear();
        m_indices.Clear();
        if (!m_faceStarts.Reserve(faces)) return XFileIO::Short(faces, 0) != 0;
    }
    for (uint32_t face = 0; face < faces; ++face) {
        // On a read the size is not known yet and the face will begin at the current end of the
        // run; on a write both come from the stored starts.
        uint32_t count = io.IsReading() ? 0 : GetFaceSize(face);
        uint32_t start = io.IsReading() ? m_indices.Size() : m_faceStarts[face];
        if (!io.TransferCount(count, count, 4)) return false;
        if (io.IsReading()) {
            m_faceStarts.PushBack(start);
            if (!m_indices.Resize(start + count)) return XFileIO::Short(count, 0) != 0;
        }
        if (count && !io.DoData(m_indices.Data() + start, count)) return false;
    }
    return true;
}

// Has to match DoData: a name of 3 letters, 2 colours and 1 triangle give 2 + 3 + 4 + 32 + 4 + 4 +
// 12 = 61 bytes. An empty set without a name takes 10, the figure the node's binary read checks
// its count against.
uint64_t XColourSet::GetDataSize() const {
    return 2 + m_name.size() + 4 + 16ull * m_colours.Size() + 4 + 4ull * GetNumFaces() + 4ull * m_indices.Size();
}

// ---- the node ----

XMeshVertexColours::XMeshVertexColours(XModel* model) : XNode(model) {}

XMeshVertexColours::~XMeshVertexColours() { DeleteSets(); }

void XMeshVertexColours::DeleteSets() {
    for (XColourSet* set : m_sets) delete set;
    m_sets.Clear();
}

XColourSet* XMeshVertexColours::AddColourSet() {
    XColourSet* set = new XColourSet;
    // A set that could not be entered has no owner, so it is deleted here.
    if (!m_sets.PushBack(set)) {
        delete set;
        return nullptr;
    }
    return set;
}

XMesh* XMeshVertexColours::GetMesh() const {
    return GetModel() ? NodeCast<XMesh>(GetModel()->FindNode(m_meshId)) : nullptr;
}

void XMeshVertexColours::SetMesh(XBase* node) { m_meshId = NodeCast<XMesh>(node) ? node->GetId() : 0; }

bool XMeshVertexColours::NodeDeath(uint32_t dyingId) {
    if (dyingId == m_meshId) return false;
    return XBase::NodeDeath(dyingId);
}

bool XMeshVertexColours::DescribeFields(XFields& f) {
    if (!XBase::DescribeFields(f)) return false;
    // Text reads branch off before the two shared lines because ReadText asks for both itself;
    // falling through would ask for them twice.
    if (f.GetForm() == XFields::kTextRead) return ReadText(f);
    uint32_t count = m_sets.Size();
    if (!f.Line("mesh_id", m_meshId) || !f.Line("num_colour_sets", count)) return false;
    switch (f.GetForm()) {
    case XFields::kTextWrite:
        for (XColourSet* set : m_sets) {
            *f.TextOut() << "\tcolour_set \"" << set->Name() << "\" ";
            if (!set->WriteText(*f.TextOut())) return false;
        }
        return true;
    case XFields::kSize:
        for (XColourSet* set : m_sets) static_cast<XSizeFields&>(f).Add(set->GetDataSize());
        return true;
    default: {
        XFileIO& io = *f.Binary();
        uint32_t first = 0;
        if (io.IsReading()) {
            // Every set holds at least its name's length and two counts.
            if (!io.Holds(count, 10)) return false;
            // A binary read appends: with 2 sets present and 3 in the file, first is 2 and the
            // loop below fills sets 2 to 4. On a write first stays 0 and all sets go out.
            first = m_sets.Size();
            for (uint32_t i = 0; i < count; ++i)
                if (!AddColourSet()) return false;
        }
        for (uint32_t i = first; i < m_sets.Size(); ++i)
            if (!m_sets[i]->DoData(io)) return false;
        return true;
    }
    }
}

// Sets are made one at a time as they are read, so a read that fails part-way
// leaves only whole or partly read sets, never empty slots.
bool XMeshVertexColours::ReadText(XFields& f) {
    XTextIn& in = *f.TextIn();
    uint32_t count = 0;
    if (!f.Line("mesh_id", m_meshId) || !f.Line("num_colour_sets", count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        XColourSet* set = AddColourSet();
        // The order follows the text that DescribeFields writes: keyword, quoted name, then the
        // set's own counts and lists.
        if (!set || !f.Key("colour_set") || !ReadMeshSetName(in, set->Name()) || !set->ReadText(in)) return false;
    }
    return in.Good();
}

void XMeshVertexColours::DoCopy(XBase* source) {
    // A read adds its sets beside those there are: the copy's go first.
    if (IsCopySource(source)) DeleteSets();
    XBase::DoCopy(source);
}

} // namespace VRQ
