#pragma once
// Property tables and accessors of the shapes (geometry, cameras, volumes,
// collision shapes) and of the node collections; the lights, shapes too, have
// theirs in LightAccessors.h.
#include "PropertyTableAccessor.h"
#include "BaseLattice.h"
#include "Bone.h"
#include "Camera.h"
#include "CollisionBox.h"
#include "CollisionCapsule.h"
#include "CollisionCone.h"
#include "CollisionCylinder.h"
#include "CollisionMesh.h"
#include "CollisionObject.h"
#include "CollisionSphere.h"
#include "Deformer.h"
#include "Emitter.h"
#include "FFD.h"
#include "Field.h"
#include "Geometry.h"
#include "Lattice.h"
#include "NodeCollection.h"
#include "NurbsCurve.h"
#include "NurbsSurface.h"
#include "ObjectSet.h"
#include "ParametricCurve.h"
#include "ParametricSurface.h"
#include "ParticleShape.h"
#include "Shape.h"
#include "VolumeBox.h"
#include "VolumeCone.h"
#include "VolumeCylinder.h"
#include "VolumeObject.h"
#include "VolumeSphere.h"

namespace VRQ {

class XShapeAccessor : public XTableAccessor<XPropertyAccessor, XShape, kNoProperties> {};
inline const XShapeAccessor kShapeAccessor{};

inline constexpr PropertyDescriptor kGeometryProperties[] = {
    {kPropertyVector3Array, "points", 1, kPropertyAnimatable | kPropertyList, 0},
    {kPropertyNodeList, "deformer_queue", 2, kPropertyList, XDeformer::kTypeId},
    {kPropertyBool, "intermediate_object", 3, kPropertyNoFlags, 0},
};
class XGeometryAccessor : public XTableAccessor<XShapeAccessor, XGeometry, kGeometryProperties> {};
inline const XGeometryAccessor kGeometryAccessor{};

// "ffd" and "base_lattice" carry the ids of two divisions: by id the divisions
// are found, the links by name only. The count is 8; ids 7 and 8 name nothing.
inline constexpr PropertyDescriptor kLatticeProperties[] = {
    {kPropertyUnsigned, "divisions_s", 4, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "divisions_t", 5, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "divisions_u", 6, kPropertyNoFlags, 0},
    {kPropertyNode, "ffd", 5, kPropertyComputed, XFFD::kTypeId},
    {kPropertyNode, "base_lattice", 6, kPropertyComputed, XBaseLattice::kTypeId},
};
class XLatticeAccessor : public XTableAccessor<XGeometryAccessor, XLattice, kLatticeProperties> {};
inline const XLatticeAccessor kLatticeAccessor{};

inline constexpr PropertyDescriptor kParametricSurfaceProperties[] = {
    {kPropertyUnsigned, "type_u", 4, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "type_v", 5, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "num_cvs_u", 6, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "num_cvs_v", 7, kPropertyNoFlags, 0},
};
class XParametricSurfaceAccessor
    : public XTableAccessor<XGeometryAccessor, XParametricSurface, kParametricSurfaceProperties> {};
inline const XParametricSurfaceAccessor kParametricSurfaceAccessor{};

inline constexpr PropertyDescriptor kNurbsSurfaceProperties[] = {
    {kPropertyUnsigned, "degree_u", 8, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "degree_v", 9, kPropertyNoFlags, 0},
    {kPropertyFloatArray, "knots_u", 10, kPropertyList, 0},
    {kPropertyFloatArray, "knots_v", 11, kPropertyList, 0},
};
class XNurbsSurfaceAccessor
    : public XTableAccessor<XParametricSurfaceAccessor, XNurbsSurface, kNurbsSurfaceProperties> {};
inline const XNurbsSurfaceAccessor kNurbsSurfaceAccessor{};

inline constexpr PropertyDescriptor kParametricCurveProperties[] = {
    {kPropertyUnsigned, "curve_type", 4, kPropertyNoFlags, 0},
};
class XParametricCurveAccessor
    : public XTableAccessor<XGeometryAccessor, XParametricCurve, kParametricCurveProperties> {};
inline const XParametricCurveAccessor kParametricCurveAccessor{};

inline constexpr PropertyDescriptor kNurbsCurveProperties[] = {
    {kPropertyUnsigned, "degree", 5, kPropertyNoFlags, 0},
    {kPropertyFloatArray, "knots", 6, kPropertyNoFlags, 0},
};
class XNurbsCurveAccessor : public XTableAccessor<XParametricCurveAccessor, XNurbsCurve, kNurbsCurveProperties> {};
inline const XNurbsCurveAccessor kNurbsCurveAccessor{};

inline constexpr PropertyDescriptor kParticleShapeProperties[] = {
    {kPropertyNodeList, "emitters", 4, kPropertyList, XEmitter::kTypeId},
    {kPropertyNodeList, "fields", 5, kPropertyList, XField::kTypeId},
    {kPropertyBool, "depth_sort", 6, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "lifespan_type", 7, kPropertyNoFlags, 0},
    {kPropertyFloat, "lifespan", 8, kPropertyNoFlags, 0},
    {kPropertyFloat, "lifespan_random", 9, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "particle_type", 10, kPropertyNoFlags, 0},
};
class XParticleShapeAccessor
    : public XTableAccessor<XGeometryAccessor, XParticleShape, kParticleShapeProperties> {};
inline const XParticleShapeAccessor kParticleShapeAccessor{};

inline constexpr PropertyDescriptor kBaseLatticeProperties[] = {
    {kPropertyFloat, "x_size", 1, kPropertyNoFlags, 0},
    {kPropertyFloat, "y_size", 2, kPropertyNoFlags, 0},
    {kPropertyFloat, "z_size", 3, kPropertyNoFlags, 0},
};
class XBaseLatticeAccessor : public XTableAccessor<XShapeAccessor, XBaseLattice, kBaseLatticeProperties> {};
inline const XBaseLatticeAccessor kBaseLatticeAccessor{};

inline constexpr PropertyDescriptor kCameraProperties[] = {
    {kPropertyFloat, "aspect", 1, kPropertyAnimatable, 0},
    {kPropertyFloat, "near", 2, kPropertyAnimatable, 0},
    {kPropertyFloat, "far", 3, kPropertyAnimatable, 0},
    {kPropertyFloat, "horiz_aspect", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "vert_aspect", 5, kPropertyAnimatable, 0},
};
class XCameraAccessor : public XTableAccessor<XShapeAccessor, XCamera, kCameraProperties> {};
inline const XCameraAccessor kCameraAccessor{};

class XVolumeObjectAccessor : public XTableAccessor<XShapeAccessor, XVolumeObject, kNoProperties> {};
inline const XVolumeObjectAccessor kVolumeObjectAccessor{};

inline constexpr PropertyDescriptor kVolumeBoxProperties[] = {
    {kPropertyFloat, "x_size", 1, kPropertyAnimatable, 0},
    {kPropertyFloat, "y_size", 2, kPropertyAnimatable, 0},
    {kPropertyFloat, "z_size", 3, kPropertyAnimatable, 0},
};
class XVolumeBoxAccessor : public XTableAccessor<XVolumeObjectAccessor, XVolumeBox, kVolumeBoxProperties> {};
inline const XVolumeBoxAccessor kVolumeBoxAccessor{};

inline constexpr PropertyDescriptor kVolumeConeProperties[] = {
    {kPropertyFloat, "angle", 1, kPropertyAnimatable, 0},
    {kPropertyFloat, "cap", 2, kPropertyAnimatable, 0},
};
class XVolumeConeAccessor : public XTableAccessor<XVolumeObjectAccessor, XVolumeCone, kVolumeConeProperties> {};
inline const XVolumeConeAccessor kVolumeConeAccessor{};

inline constexpr PropertyDescriptor kVolumeCylinderProperties[] = {
    {kPropertyFloat, "radius", 1, kPropertyAnimatable, 0},
    {kPropertyFloat, "height", 2, kPropertyAnimatable, 0},
};
class XVolumeCylinderAccessor
    : public XTableAccessor<XVolumeObjectAccessor, XVolumeCylinder, kVolumeCylinderProperties> {};
inline const XVolumeCylinderAccessor kVolumeCylinderAccessor{};

inline constexpr PropertyDescriptor kVolumeSphereProperties[] = {
    {kPropertyFloat, "radius", 1, kPropertyAnimatable, 0},
};
class XVolumeSphereAccessor
    : public XTableAccessor<XVolumeObjectAccessor, XVolumeSphere, kVolumeSphereProperties> {};
inline const XVolumeSphereAccessor kVolumeSphereAccessor{};

inline constexpr PropertyDescriptor kCollisionObjectProperties[] = {
    {kPropertyFloat, "gravity_scale", 1, kPropertyNoFlags, 0},
    {kPropertyFloat, "mass", 2, kPropertyNoFlags, 0},
};
class XCollisionObjectAccessor
    : public XTableAccessor<XShapeAccessor, XCollisionObject, kCollisionObjectProperties> {};
inline const XCollisionObjectAccessor kCollisionObjectAccessor{};

inline constexpr PropertyDescriptor kCollisionBoxProperties[] = {
    {kPropertyFloat, "x_size", 3, kPropertyNoFlags, 0},
    {kPropertyFloat, "y_size", 4, kPropertyNoFlags, 0},
    {kPropertyFloat, "z_size", 5, kPropertyNoFlags, 0},
};
class XCollisionBoxAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionBox, kCollisionBoxProperties> {};
inline const XCollisionBoxAccessor kCollisionBoxAccessor{};

inline constexpr PropertyDescriptor kCollisionCapsuleProperties[] = {
    {kPropertyFloat, "length", 3, kPropertyNoFlags, 0},
    {kPropertyFloat, "radius", 4, kPropertyNoFlags, 0},
};
class XCollisionCapsuleAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionCapsule, kCollisionCapsuleProperties> {};
inline const XCollisionCapsuleAccessor kCollisionCapsuleAccessor{};

inline constexpr PropertyDescriptor kCollisionConeProperties[] = {
    {kPropertyFloat, "angle", 3, kPropertyNoFlags, 0},
    {kPropertyFloat, "cap", 4, kPropertyNoFlags, 0},
};
class XCollisionConeAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionCone, kCollisionConeProperties> {};
inline const XCollisionConeAccessor kCollisionConeAccessor{};

inline constexpr PropertyDescriptor kCollisionCylinderProperties[] = {
    {kPropertyFloat, "length", 3, kPropertyNoFlags, 0},
    {kPropertyFloat, "radius", 4, kPropertyNoFlags, 0},
};
class XCollisionCylinderAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionCylinder, kCollisionCylinderProperties> {};
inline const XCollisionCylinderAccessor kCollisionCylinderAccessor{};

inline constexpr PropertyDescriptor kCollisionMeshProperties[] = {
    {kPropertyVector3Array, "points", 3, kPropertyList, 0},
    {kPropertyIntArray, "indices", 4, kPropertyList, 0},
};
class XCollisionMeshAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionMesh, kCollisionMeshProperties> {};
inline const XCollisionMeshAccessor kCollisionMeshAccessor{};

inline constexpr PropertyDescriptor kCollisionSphereProperties[] = {
    {kPropertyFloat, "radius", 3, kPropertyNoFlags, 0},
};
class XCollisionSphereAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionSphere, kCollisionSphereProperties> {};
inline const XCollisionSphereAccessor kCollisionSphereAccessor{};

inline constexpr PropertyDescriptor kNodeCollectionProperties[] = {
    {kPropertyNodeList, "items", 1, kPropertyList, XBone::kTypeId},
};
class XNodeCollectionAccessor
    : public XTableAccessor<XPropertyAccessor, XNodeCollection, kNodeCollectionProperties> {};
inline const XNodeCollectionAccessor kNodeCollectionAccessor{};

inline constexpr PropertyDescriptor kObjectSetProperties[] = {
    {kPropertyString, "annotation", 2, kPropertyNoFlags, 0},
};
class XObjectSetAccessor : public XTableAccessor<XNodeCollectionAccessor, XObjectSet, kObjectSetProperties> {};
inline const XObjectSetAccessor kObjectSetAccessor{};

} // namespace VRQ
