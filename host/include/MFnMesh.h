#pragma once
// A polygon mesh: its polygons, normals, UV sets, colour sets and the shading groups of
// each instance.
#include <memory>

#include "MColorArray.h"
#include "MFloatArray.h"
#include "MFloatVectorArray.h"
#include "MFnDagNode.h"
#include "MIntArray.h"
#include "MItGeometry.h"
#include "MObjectArray.h"
#include "MStringArray.h"
#include "MVector.h"

namespace vrqhost {
struct MeshData;
}

class MFnMesh : public MFnDagNode {
public:
    MFnMesh() = default;
    explicit MFnMesh(const MObject& node, MStatus* status = nullptr);
    explicit MFnMesh(const MDagPath& path, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kMesh; }
    // Refuses a mesh whose polygons do not describe one (see host/README.md). The mesh
    // is read here, once: later changes show in a function set attached afterwards.
    using MFnDagNode::setObject;
    MStatus setObject(const MObject& object) override;

    int numPolygons(MStatus* status = nullptr) const;
    int numVertices(MStatus* status = nullptr) const;
    // The shading groups of one instance (a DAG path number) and, per polygon, the
    // position of its group in that list, or -1.
    MStatus getConnectedShaders(unsigned int instanceNumber, MObjectArray& shaders, MIntArray& indices) const;
    MStatus getUVSetNames(MStringArray& names) const;
    MStatus getCurrentUVSetName(MString& name) const;
    MStatus getAssociatedUVSetTextures(const MString& uvSetName, MObjectArray& textures) const;
    // A null set name means the current UV set.
    int numUVs(const MString& uvSetName, MStatus* status = nullptr) const;
    int numUVs(MStatus* status = nullptr) const;
    MStatus getUVs(MFloatArray& u, MFloatArray& v, const MString* uvSetName = nullptr) const;
    int numColorSets(MStatus* status = nullptr) const;
    MStatus getColorSetNames(MStringArray& names) const;
    int numColors(const MString& colorSetName, MStatus* status = nullptr) const;
    MStatus getColors(MColorArray& colors, const MString* colorSetName = nullptr) const;
    // One normal per polygon; every corner of a polygon has its polygon's normal.
    int numNormals(MStatus* status = nullptr) const;
    MStatus getNormals(MFloatVectorArray& normals, MSpace::Space space = MSpace::kObject) const;
    MStatus getFaceVertexNormal(int faceIndex, int vertexIndex, MVector& normal,
                                MSpace::Space space = MSpace::kObject) const;
    MStatus getFaceVertexTangent(int faceIndex, int vertexIndex, MVector& tangent,
                                 MSpace::Space space = MSpace::kObject, const MString* uvSetName = nullptr) const;
    MStatus getFaceVertexBinormal(int faceIndex, int vertexIndex, MVector& binormal,
                                  MSpace::Space space = MSpace::kObject, const MString* uvSetName = nullptr) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kMesh; }

private:
    // The polygon's tangent (u direction) and binormal (v direction) in a UV set.
    MStatus faceTangents(int faceIndex, int vertexIndex, const MString* uvSetName, MVector& tangent,
                         MVector& binormal) const;
    std::shared_ptr<const vrqhost::MeshData> data_;
};
