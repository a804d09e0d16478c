#pragma once
// XMeshVertexColours: type "mv", id 163, chunk keyword "MESH_VTX_COLOURS". The
// colour sets of one mesh of the older per-corner form, named by id.
#include <string>

#include "Base.h"

namespace VRQ {

class XMesh;

// One colour set: a colour list and, per face of the mesh, the colour index of
// each corner. The faces' indices live in one run.
class XColourSet {
public:
    std::string& Name() { return m_name; }
    const std::string& Name() const { return m_name; }
    XArray<XColour>& Colours() { return m_colours; }
    const XArray<XColour>& Colours() const { return m_colours; }
    uint32_t GetNumFaces() const { return m_faceStarts.Size(); }
    uint32_t GetFaceSize(uint32_t face) const { return FaceEnd(face) - m_faceStarts[face]; }
    const int32_t* GetFace(uint32_t face) const { return m_indices.Data() + m_faceStarts[face]; }
    bool AddFace(const int32_t* indices, uint32_t count);
    uint32_t GetNumIndices() const { return m_indices.Size(); }

    // Text lines after the set's name, and their binary form.
    bool WriteText(XTextOut& out) const;
    bool ReadText(XTextIn& in);
    bool DoData(XFileIO& io);
    uint64_t GetDataSize() const;

private:
    uint32_t FaceEnd(uint32_t face) const {
        return face + 1 < m_faceStarts.Size() ? m_faceStarts[face + 1] : m_indices.Size();
    }
    std::string m_name;
    XArray<XColour> m_colours;
    XArray<uint32_t> m_faceStarts;
    XArray<int32_t> m_indices;
};

class XMeshVertexColours : public XNode<XBase, 163> {
public:
    explicit XMeshVertexColours(XModel* model);
    ~XMeshVertexColours() override;
    bool DescribeFields(XFields& f) override;
    void DoCopy(XBase* source) override;
    // Losing its mesh leaves the node without purpose.
    bool NodeDeath(uint32_t dyingId) override;

    uint32_t GetMeshId() const { return m_meshId; }
    // The mesh of mesh_id when that node is a mesh, else null.
    XMesh* GetMesh() const;
    // Points at the node when it is a mesh; else mesh_id becomes 0.
    void SetMesh(XBase* node);

    uint32_t GetNumColourSets() const { return m_sets.Size(); }
    XColourSet& GetColourSet(uint32_t i) { return *m_sets[i]; }
    // A new empty set, owned by the node.
    XColourSet* AddColourSet();

private:
    void DeleteSets();
    bool ReadText(XFields& f);

    uint32_t m_meshId = 0;
    XArray<XColourSet*> m_sets;
};

} // namespace VRQ
