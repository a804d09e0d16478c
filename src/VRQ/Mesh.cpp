/*
 * Reads, writes, sizes and copies a polygon mesh whose faces are flattened into runs. m_faceStarts
 * cuts m_corners into faces, and a corner's uvStart and uvCount cut its piece out of m_uvIndices,
 * so the three arrays have to grow and be cleared together. DescribeFields lets the geometry
 * handle its own fields first, then takes the text, size or binary path by the form. Reads rebuild
 * the arrays in file order, and BinarySize has to add up the same bytes that DoBinary transfers.
 */
#include "Mesh.h"

#include <cstring>

#include "Logger.h"
#include "MeshVertexColours.h"
#include "Model.h"

namespace VRQ {

namespace {
constexpr uint32_t kMax16 = 0xFFFF;

bool Refuse16(const char* what, uint64_t count) {
    GetLogger()->Logf(kLogError, "XMesh::DoData : %llu %s do not fit the 16-bit count of the binary form",
                      static_cast<unsigned long long>(count), what);
    return false;
}
} // namespace

// An opening double quote selects the quoted form, which fails if the input ends before the
// closing quote. Any other token loses its first and last character unseen: 'map1' in single
// quotes has 6 characters, and the 4 from offset 1 are kept. A token of one character gives an
// empty name.
bool ReadMeshSetName(XTextIn& in, std::string& name) {
    name.clear();
    in.SkipSpace();
    if (in.Peek() == '"') {
        in.Get();
        for (int c = in.Get(); c != '"'; c = in.Get()) {
            if (c < 0) return false;
            name.push_back(static_cast<char>(c));
        }
        return true;
    }
    std::string token;
    if (!in.ReadWord(token)) return false;
    if (token.size() >= 2) name.assign(token, 1, token.size() - 2);
    // The writer quotes the name: a double quote left inside it would end it early.
    CleanQuoted(name);
    return true;
}

XMesh::XMesh(XModel* model) : XNode(model) {}

bool XMesh::HasUvSet(const char* name) const {
    for (const std::string& set : m_uvSetNames)
        if (set == name) return true;
    return false;
}

// The mesh keeps no link to its colours. They hold its id, so the model's nodes are searched and
// each colour node resolves that id through GetMesh.
XMeshVertexColours* XMesh::GetVertexColours() const {
    if (!GetModel()) return nullptr;
    for (const auto& entry : GetModel()->Nodes()) {
        XMeshVertexColours* colours = NodeCast<XMeshVertexColours>(entry.second);
        if (colours && colours->GetMesh() == this) return colours;
    }
    return nullptr;
}

// Names and coordinates are parallel arrays, so a set has to enter both. Corners added earlier
// keep their uvCount, and CanBeSaved then refuses the text form until the faces are rebuilt with
// one more index.
void XMesh::AddUvSet(const std::string& name, const XArray<XFloat2>& coords) {
    m_uvSetNames.PushBack(name);
    m_uvCoords.PushBack(coords);
}

void XMesh::GetFace(uint32_t face, XArray<XFaceVertex>& corners) const {
    corners.Clear();
    for (uint32_t i = m_faceStarts[face]; i < FaceEnd(face); ++i) {
        const Corner& c = m_corners[i];
        XFaceVertex corner;
        corner.vertex = c.vertex;
        corner.normal = c.normal;
        corner.uvs.Resize(c.uvCount);
        if (c.uvCount) std::memcpy(corner.uvs.Data(), m_uvIndices.Data() + c.uvStart, 4ull * c.uvCount);
        corners.PushBack(corner);
    }
}

bool XMesh::AddFace(const XArray<XFaceVertex>& corners) {
    // The start goes in before the corners: FaceEnd takes the last face's end from
    // m_corners.Size(), so the face grows as corners arrive. After faces of 3 and 4 corners the
    // starts are 0 and 3, and the second face covers corners 3 to 6.
    if (!m_faceStarts.PushBack(m_corners.Size())) return false;
    for (const XFaceVertex& corner : corners) {
        // uvStart is taken before the loop below appends this corner's indices; taken later it
        // would point past them.
        Corner c{corner.vertex, corner.normal, m_uvIndices.Size(), corner.uvs.Size()};
        for (int32_t uv : corner.uvs)
            if (!m_uvIndices.PushBack(uv)) return false;
        if (!m_corners.PushBack(c)) return false;
    }
    return true;
}

void XMesh::ClearFaces() {
    m_faceStarts.Clear();
    m_corners.Clear();
    m_uvIndices.Clear();
}

bool XMesh::DescribeFields(XFields& f) {
    if (!XGeometry::DescribeFields(f)) return false;
    switch (f.GetForm()) {
    case XFields::kTextWrite:
        return WriteText(*f.TextOut());
    case XFields::kTextRead:
        return ReadText(f);
    case XFields::kSize:
        static_cast<XSizeFields&>(f).Add(BinarySize());
        return true;
    default:
        return DoBinary(*f.Binary());
    }
}

bool XMesh::CanBeSaved(bool asText) const {
    if (!asText) return true;
    // A text corner line carries no uv count, and ReadFaceText takes one index per uv set. With 2
    // sets, a corner holding 1 index would make the reader take the next line's vertex as its
    // second uv. The binary record stores uvCount, so it has no such limit.
    for (uint32_t face = 0; face < GetNumFaces(); ++face)
        for (uint32_t i = m_faceStarts[face]; i < FaceEnd(face); ++i) {
            if (m_corners[i].uvCount == GetNumUvSets()) continue;
            GetLogger()->Logf(kLogError, "XMesh \"%s\": a corner of face %u holds %u uv indices for %u uv sets",
                              GetName(), face, m_corners[i].uvCount, GetNumUvSets());
            return false;
        }
    return true;
}

// ---- text ----

bool XMesh::WriteText(XTextOut& out) {
    out << "\tnormal_count " << m_normals.Size() << "\n\tnum_uv_sets " << GetNumUvSets() << "\n\tface_count "
        << GetNumFaces() << '\n';
    if (!m_normals.Empty()) {
        out << "\tnormals\n";
        for (const XVector3& n : m_normals) out << "\t\t" << n << '\n';
    }
    for (uint32_t s = 0; s < GetNumUvSets(); ++s) {
        out << "\ttex_coords \"" << m_uvSetNames[s] << "\" " << m_uvCoords[s].Size() << '\n';
        for (const XFloat2& uv : m_uvCoords[s]) out << "\t\t" << uv.v[0] << ' ' << uv.v[1] << '\n';
    }
    for (uint32_t face = 0; face < GetNumFaces(); ++face) {
        out << "\tFACE " << GetNumCorners(face) << '\n';
        for (uint32_t i = m_faceStarts[face]; i < FaceEnd(face); ++i) {
            const Corner& c = m_corners[i];
            out << "\t\t" << c.vertex << ' ' << c.normal;
            for (uint32_t u = 0; u < c.uvCount; ++u) out << ' ' << m_uvIndices[c.uvStart + u];
            out << '\n';
        }
    }
    return out.Good();
}

bool XMesh::ReadText(XFields& f) {
    XTextIn& in = *f.TextIn();
    uint32_t normals = 0, uvSets = 0, faces = 0;
    if (!f.Line("normal_count", normals) || !f.Line("num_uv_sets", uvSets) || !f.Line("face_count", faces))
        return false;
    // The lists are emptied once the three counts have been read, so a bad header leaves the old
    // normals, uv sets and faces in place.
    m_normals.Clear();
    m_uvCoords.Clear();
    m_uvSetNames.Clear();
    ClearFaces();
    // Every list grows with what the text delivers, never ahead from its count.
    if (normals == 0) {
        // The exporter writes the "normals" line even with no normals after it; no other
        // word that may follow here begins with an n.
        in.SkipSpace();
        // Setting bit 0x20 folds N to n, so either case leads to the keyword check.
        if ((in.Peek() | 0x20) == 'n' && !f.Key("normals")) return false;
    } else {
        if (!f.Key("normals")) return false;
        ReserveForText(m_normals, normals, in, 6);
        for (uint32_t i = 0; i < normals; ++i) {
            XVector3 n;
            if (!in.Read(n) || !m_normals.PushBack(n)) return false;
        }
    }
    for (uint32_t s = 0; s < uvSets; ++s) {
        std::string name;
        uint32_t count = 0;
        if (!f.Key("tex_coords") || !ReadMeshSetName(in, name) || !in.Read(count)) return false;
        if (!m_uvSetNames.PushBack(name) || !m_uvCoords.PushBack(XArray<XFloat2>())) return false;
        // Filled in place through the reference, which stays valid because m_uvCoords does not
        // grow until the next set.
        XArray<XFloat2>& coords = m_uvCoords.Back();
        ReserveForText(coords, count, in, 4);
        for (uint32_t i = 0; i < count; ++i) {
            XFloat2 uv;
            if (!in.Read(uv.v[0]) || !in.Read(uv.v[1]) || !coords.PushBack(uv)) return false;
        }
    }
    ReserveForText(m_faceStarts, faces, in, 16);
    for (uint32_t face = 0; face < faces; ++face)
        if (!f.Key("face") || !ReadFaceText(f, uvSets)) return false;
    // Faces past the count would be skipped with the chunk's other unknown words: say so.
    std::string next(in.PeekWord());
    LowerCase(next);
    if (next == "face")
        GetLogger()->Logf(kLogWarning, "XMesh \"%s\" holds more FACE blocks than its face_count %u; they are skipped",
                          GetName(), faces);
    return in.Good();
}

// Exactly the corner lines the record announces; a face of fewer than three
// corners is then padded with empty corners, as text faces hold at least three.
bool XMesh::ReadFaceText(XFields& f, uint32_t uvSets) {
    XTextIn& in = *f.TextIn();
    uint32_t count = 0;
    if (!in.Read(count) || !m_faceStarts.PushBack(m_corners.Size())) return false;
    ReserveForText(m_corners, count, in, 4);
    for (uint32_t i = 0; i < count; ++i) {
        Corner c{0, 0, m_uvIndices.Size(), uvSets};
        if (!in.Read(c.vertex) || !in.Read(c.normal)) return false;
        for (uint32_t u = 0; u < uvSets; ++u) {
            int32_t uv = 0;
            if (!in.Read(uv) || !m_uvIndices.PushBack(uv)) return false;
        }
        if (!m_corners.PushBack(c)) return false;
    }
    // The loop starts at count: a face of 1 corner gains two, a face of 3 or more none. Each
    // padding corner gets uvSets index slots of its own, which keeps its uvCount equal to the
    // number of uv sets, as CanBeSaved demands for text.
    for (uint32_t i = count; i < 3; ++i) {
        Corner c{0, 0, m_uvIndices.Size(), uvSets};
        if (!m_uvIndices.Resize(m_uvIndices.Size() + uvSets) || !m_corners.PushBack(c)) return false;
    }
    return true;
}

// ---- binary ----

bool XMesh::DoBinary(XFileIO& io) {
    bool reading = io.IsReading();
    if (!reading) {
        // The uv set, face and corner counts have 16 bits in the file.
        if (GetNumUvSets() > kMax16) return Refuse16("uv sets", GetNumUvSets());
        // These tests come before the mesh's first transfer because the later casts to uint16_t
        // drop the high bits: 65537 faces would be written as 1.
        if (GetNumFaces() > kMax16) return Refuse16("faces", GetNumFaces());
        for (uint32_t face = 0; face < GetNumFaces(); ++face)
            if (GetNumCorners(face) > kMax16) return Refuse16("corners of one face", GetNumCorners(face));
    }
    if (!io.DoData(m_normals)) return false;
    // A read overwrites this with the file's count. The name list that follows brings a count of
    // its own, which is why the two are compared below.
    uint16_t uvSets = static_cast<uint16_t>(GetNumUvSets());
    if (!io.DoData(&uvSets) || !io.DoData(m_uvSetNames)) return false;
    if (io.IsReading())
        for (std::string& name : m_uvSetNames) CleanQuoted(name);
    if (reading) {
        if (m_uvSetNames.Size() != uvSets) {
            GetLogger()->Logf(kLogError, "XMesh::DoData : %u uv set names for %u uv sets", m_uvSetNames.Size(),
                              static_cast<uint32_t>(uvSets));
            return false;
        }
        m_uvCoords.Clear();
        if (!m_uvCoords.Resize(uvSets)) return false;
    }
    for (XArray<XFloat2>& coords : m_uvCoords)
        if (!io.DoData(coords)) return false;
    return reading ? ReadFaces(io) : WriteFaces(io);
}

// The layout is a 16-bit face count, then per face a 16-bit corner count and per corner three
// 32-bit numbers followed by its uv indices. ReadFaces has to take them in the same order. The
// casts lose nothing because DoBinary has checked the counts.
bool XMesh::WriteFaces(XFileIO& io) {
    // Faces go out in large blocks rather than a transfer per corner field.
    std::string block;
    auto put = [&block](const void* p, size_t n) { block.append(static_cast<const char*>(p), n); };
    uint16_t faces = static_cast<uint16_t>(GetNumFaces());
    put(&faces, 2);
    for (uint32_t face = 0; face < GetNumFaces(); ++face) {
        uint16_t corners = static_cast<uint16_t>(GetNumCorners(face));
        put(&corners, 2);
        for (uint32_t i = m_faceStarts[face]; i < FaceEnd(face); ++i) {
            const Corner& c = m_corners[i];
            uint32_t record[3] = {c.vertex, c.normal, c.uvCount};
            put(record, 12);
            if (c.uvCount) put(m_uvIndices.Data() + c.uvStart, 4ull * c.uvCount);
        }
        // The test runs between faces, so a block may pass 65536 bytes by part of a face. A
        // triangle with 1 uv set takes 2 + 3 * 16 = 50 bytes; with the 2 bytes of the face count,
        // the first block goes out after 1311 such faces, at 65552 bytes.
        if (block.size() >= (1u << 16)) {
            if (!io.TransferBytes(&block[0], block.size())) return false;
            block.clear();
        }
    }
    return block.empty() || io.TransferBytes(&block[0], block.size());
}

bool XMesh::ReadFaces(XFileIO& io) {
    ClearFaces();
    uint16_t faces = 0;
    if (!io.DoData(&faces) || !io.Holds(faces, 2) || !m_faceStarts.Reserve(faces)) return false;
    for (uint32_t face = 0; face < faces; ++face) {
        uint16_t corners = 0;
        if (!io.DoData(&corners) || !io.Holds(corners, 12)) return false;
        m_faceStarts.PushBack(m_corners.Size());
        if (!m_corners.Reserve(m_corners.Size() + corners)) return false;
        for (uint32_t i = 0; i < corners; ++i) {
            uint32_t record[3];
            // record[2] is a 32-bit uv count straight from the file. It is checked at 4 bytes per
            // index before m_uvIndices grows, so that a damaged count does not ask for gigabytes.
            if (!io.DoData(record, 3) || !io.Holds(record[2], 4)) return false;
            Corner c{record[0], record[1], m_uvIndices.Size(), record[2]};
            if (c.uvCount) {
                if (!m_uvIndices.Resize(c.uvStart + c.uvCount)) return XFileIO::Short(c.uvCount, 0) != 0;
                if (!io.DoData(m_uvIndices.Data() + c.uvStart, c.uvCount)) return false;
            }
            // Entered after its indices have been read, so a failed read leaves no corner in the
            // list that refers to undelivered indices.
            m_corners.PushBack(c);
        }
    }
    return true;
}

// Has to match DoBinary term by term. One normal, one set "map1" of 3 coordinates and one triangle
// with a uv per corner give 24 + 6 + 28 + 38 + 12 = 108 bytes.
uint64_t XMesh::BinarySize() const {
    uint64_t size = 4 + 12ull * m_normals.Size() + 4 + 2 + 2;
    for (const std::string& name : m_uvSetNames) size += 2 + name.size();
    for (const XArray<XFloat2>& coords : m_uvCoords) size += 4 + 8ull * coords.Size();
    size += 2ull * GetNumFaces() + 12ull * m_corners.Size();
    for (const Corner& c : m_corners) size += 4ull * c.uvCount;
    return size;
}

// ---- copy ----

void XMesh::DoCopy(XBase* source) {
    // The colours are a node of their own, so they are cloned and the clone is pointed at this
    // mesh. SetMesh stores the id and not the pointer, so this mesh needs its id by then. A source
    // without colours skips the step.
    XMesh* from = NodeCast<XMesh>(source);
    if (!from || !IsCopySource(source)) return;
    // The colours go with the mesh whatever the copy flags say.
    if (XMeshVertexColours* colours = from->GetVertexColours())
        if (XMeshVertexColours* copy = NodeCast<XMeshVertexColours>(colours->Clone())) copy->SetMesh(this);
    XGeometry::DoCopy(source);
}

} // namespace VRQ
