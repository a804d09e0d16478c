#pragma once
// A polygon mesh: its polygons, its UV sets and the shading groups of each instance.
#include "MFnDagNode.h"
#include "MIntArray.h"
#include "MObjectArray.h"
#include "MStringArray.h"

class MFnMesh : public MFnDagNode {
public:
    MFnMesh() = default;
    explicit MFnMesh(const MObject& node, MStatus* status = nullptr);
    explicit MFnMesh(const MDagPath& path, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kMesh; }

    int numPolygons(MStatus* status = nullptr) const;
    // The shading groups of one instance (a DAG path number) and, per polygon, the
    // position of its group in that list, or -1.
    MStatus getConnectedShaders(unsigned int instanceNumber, MObjectArray& shaders, MIntArray& indices) const;
    MStatus getUVSetNames(MStringArray& names) const;
    MStatus getAssociatedUVSetTextures(const MString& uvSetName, MObjectArray& textures) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kMesh; }
};
