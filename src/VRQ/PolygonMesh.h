#pragma once
// XPolygonMesh: type "polygonMesh", id 166, chunk keyword "POLYGON_MESH". A
// polygon mesh in the indexed form: polygon sizes, named index sets with one
// index per polygon corner, and named vertex sets of per-vertex data of any
// width, each naming the index set that addresses it.
#include <string>

#include "Geometry.h"

namespace VRQ {

class XPolygonMesh;

// What a vertex set's data is; files store the number.
enum class XVertexSetUsage : uint32_t {
    kNone = 0,
    kVertex = 1,
    kFogCoord = 2,
    kTexCoord = 3,
    kColour = 4,
    kNormal = 5,
    kBiNormal = 6,
    kTangent = 7,
    kTBN = 8,
};

// One index per polygon corner, in polygon order. A set is made with its length and then
// already holds that many indices, all 0: set them through Indices()[i]. Pushing the
// indices onto a new set leaves the zeros in front, and the save writes those.
class XIndexSet {
public:
    XIndexSet(XPolygonMesh* owner, const std::string& name, uint32_t length);
    XIndexSet(XPolygonMesh* owner, uint32_t length);

    XPolygonMesh* GetOwner() const { return m_owner; }
    std::string& Name() { return m_name; }
    const std::string& Name() const { return m_name; }
    XArray<int32_t>& Indices() { return m_indices; }
    const XArray<int32_t>& Indices() const { return m_indices; }

private:
    XPolygonMesh* m_owner;
    std::string m_name;
    XArray<int32_t> m_indices;
};

class XVertexSet {
public:
    explicit XVertexSet(XPolygonMesh* owner);
    XVertexSet(XPolygonMesh* owner, const std::string& name, uint32_t elementSize, uint32_t numElements);

    XPolygonMesh* GetOwner() const { return m_owner; }
    std::string& Name() { return m_name; }
    const std::string& Name() const { return m_name; }
    std::string& IndexSetName() { return m_indexSetName; }
    const std::string& IndexSetName() const { return m_indexSetName; }
    // num_elements * element_size floats, element after element.
    XArray<float>& Elements() { return m_elements; }
    const XArray<float>& Elements() const { return m_elements; }
    uint32_t GetUsage() const { return m_usage; }
    void SetUsage(uint32_t usage) { m_usage = usage; }
    uint32_t GetElementSize() const { return m_elementSize; }
    uint32_t GetNumElements() const { return m_numElements; }

private:
    friend class XPolygonMesh;
    XPolygonMesh* m_owner;
    std::string m_name;
    std::string m_indexSetName;
    XArray<float> m_elements;
    uint32_t m_usage = 0; // an XVertexSetUsage, or any number a binary file held
    uint32_t m_elementSize = 0;
    uint32_t m_numElements = 0;
};

class XPolygonMesh : public XNode<XGeometry, 166> {
public:
    explicit XPolygonMesh(XModel* model);
    ~XPolygonMesh() override;
    bool DescribeFields(XFields& f) override;
    void DoCopy(XBase* source) override;
    // The description copies the geometry part; the sets merge into those the copy has.
    bool DescribeCopiedFields(XFields& f) override { return XGeometry::DescribeFields(f); }

    // True when a vertex set has exactly this name.
    bool HasVertexSet(const char* name) const;

    XArray<uint32_t>& GetPolyCounts() { return m_polyCounts; }
    uint32_t GetCornerTotal() const { return m_cornerTotal; }
    // The sets are owned by the mesh; sets added here are deleted with it.
    XArray<XIndexSet*>& GetIndexSets() { return m_indexSets; }
    XArray<XVertexSet*>& GetVertexSets() { return m_vertexSets; }
    XIndexSet* FindIndexSet(const std::string& name) const;
    XIndexSet* GetPointIndexSet() const { return m_pointIndexSet; }
    // Null, or one of the mesh's own index sets.
    void SetPointIndexSet(XIndexSet* set) { m_pointIndexSet = set; }

    // The polygons have three corners or more, each index set one index per corner and each vertex
    // set its elements' floats: what both readers demand.
    bool CanBeSaved(bool) const override { return MatchesItsPolygons(0, 0); }

private:
    // As CanBeSaved, for the sets from the given places on (those a binary read made); logs a fault.
    bool MatchesItsPolygons(uint32_t firstIndexSet, uint32_t firstVertexSet) const;
    bool WriteText(XTextOut& out);
    bool ReadText(XFields& f);
    bool ReadIndexSetText(XFields& f, const std::string& pointSetName);
    bool ReadVertexSetText(XFields& f);
    bool DoBinary(XFields& f);

    XArray<uint32_t> m_polyCounts;
    uint32_t m_cornerTotal = 0;
    XArray<XVertexSet*> m_vertexSets;
    XArray<XIndexSet*> m_indexSets;
    XIndexSet* m_pointIndexSet = nullptr;
};

} // namespace VRQ
