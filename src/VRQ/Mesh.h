#pragma once
// XMesh: type "mesh", id 28, chunk keyword "MESH". A polygon mesh in the older
// per-corner form: each face corner names a point, a normal and one texture
// coordinate per uv set, all by index.
#include <string>

#include "Geometry.h"

namespace VRQ {

class XMeshVertexColours;

// One corner of a face.
struct XFaceVertex {
    uint32_t vertex = 0;   // into the points
    uint32_t normal = 0;   // into the normals
    XArray<int32_t> uvs;   // one index per uv set into that set's coordinates
};

class XMesh : public XNode<XGeometry, 28> {
public:
    explicit XMesh(XModel* model);
    bool DescribeFields(XFields& f) override;
    void DoCopy(XBase* source) override;

    // True when a uv set has exactly this name.
    bool HasUvSet(const char* name) const;
    // The first vertex-colour node of the model that colours this mesh, or null.
    XMeshVertexColours* GetVertexColours() const;

    XArray<XVector3>& GetNormals() { return m_normals; }
    uint32_t GetNumUvSets() const { return m_uvSetNames.Size(); }
    const std::string& GetUvSetName(uint32_t set) const { return m_uvSetNames[set]; }
    XArray<XFloat2>& GetUvCoords(uint32_t set) { return m_uvCoords[set]; }
    void AddUvSet(const std::string& name, const XArray<XFloat2>& coords);

    uint32_t GetNumFaces() const { return m_faceStarts.Size(); }
    uint32_t GetNumCorners(uint32_t face) const { return FaceEnd(face) - m_faceStarts[face]; }
    // The corners of a face, with their uv indices.
    void GetFace(uint32_t face, XArray<XFaceVertex>& corners) const;
    bool AddFace(const XArray<XFaceVertex>& corners);
    void ClearFaces();
    // The text form gives every corner one uv index per uv set; a binary corner may hold another number.
    bool CanBeSaved(bool asText) const override;

private:
    // Corners of all faces live in one run, and their uv indices in another,
    // so that large meshes cost a few allocations instead of one per corner.
    struct Corner {
        uint32_t vertex = 0;
        uint32_t normal = 0;
        uint32_t uvStart = 0;
        uint32_t uvCount = 0;
    };
    uint32_t FaceEnd(uint32_t face) const {
        return face + 1 < m_faceStarts.Size() ? m_faceStarts[face + 1] : m_corners.Size();
    }
    bool WriteText(XTextOut& out);
    bool ReadText(XFields& f);
    bool ReadFaceText(XFields& f, uint32_t uvSets);
    bool DoBinary(XFileIO& io);
    bool WriteFaces(XFileIO& io);
    bool ReadFaces(XFileIO& io);
    uint64_t BinarySize() const;

    XArray<XVector3> m_normals;
    XArray<XArray<XFloat2>> m_uvCoords;
    XArray<std::string> m_uvSetNames;
    XArray<uint32_t> m_faceStarts; // first corner of each face
    XArray<Corner> m_corners;
    XArray<int32_t> m_uvIndices;
};

// Reads a set name of the older mesh forms: a token whose first and last
// characters are its quotes. A name that opens with a quote runs to the closing
// quote, so names with blanks that the writers put out read back whole.
bool ReadMeshSetName(XTextIn& in, std::string& name);

} // namespace VRQ
