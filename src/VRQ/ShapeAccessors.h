/*
 * Ties property names and numeric ids to the get and set methods of the node classes. A descriptor
 * table gives each property's type, name, id and flags, typed row lists bind the same ids to
 * member functions, and an accessor class joins both to the accessor of its base kind. A request
 * is matched by value type and id against the class's own rows and otherwise goes on to the base
 * accessor, unless the list is marked XToNowhere. Ids therefore run on from base to derived, and a
 * property's descriptor and row must carry the same id.
 */
#pragma once
// Property tables and accessors of the shapes (geometry, cameras, volumes,
// collision shapes) and of the node collections; the lights, shapes too, have
// theirs in LightAccessors.h.
#include "PropertyTableAccessor.h"
#include "TypedAccess.h"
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

// The common base of the shape accessors. It adds no properties, so the kinds placed directly on
// it (geometry, base lattice, camera, collision object) number theirs from 1.
class XShapeAccessor : public XTableAccessor<XPropertyAccessor, XShape, kNoProperties> {};
// An inline variable, like the other accessor objects here, so every source file that includes
// this header shares one object rather than getting its own copy.
inline const XShapeAccessor kShapeAccessor{};

// The last column is the node type that a node property accepts, and 0 where the value is no node.
// Ids 1 to 3 are taken for every kind built on geometry, which is why those start at 4: a new
// geometry property with id 4 would meet divisions_s, type_u, curve_type and emitters.
inline constexpr PropertyDescriptor kGeometryProperties[] = {
    {kPropertyVector3Array, "points", 1, kPropertyAnimatable | kPropertyList, 0},
    {kPropertyNodeList, "deformer_queue", 2, kPropertyList, XDeformer::kTypeId},
    {kPropertyBool, "intermediate_object", 3, kPropertyNoFlags, 0},
};
// Meshes, polygon meshes and the parametric kinds are served as geometry.
inline constexpr XTypedRow<XGeometry, XArray<XVector3>> kGeometryVectorArrays[] = {
    {1, &SetBy<&XGeometry::SetPoints>,
     &GetBy<static_cast<const XArray<XVector3>& (XGeometry::*)() const>(&XGeometry::GetPoints)>},
};
// The deformer queue does not use the straight pair that serves the emitter and field lists of
// particle shapes further down: it is set through a filter, and its getter collects the nodes into
// the list it hands out.
inline constexpr XTypedRow<XGeometry, XArray<XBase*>> kGeometryNodeLists[] = {
    {2, &SetFiltered<&XGeometry::SetDeformerQueue>, &GetCollected<&XGeometry::GetDeformerQueue>},
};
// Kinds built on geometry inherit this row, except the particle shape, which closes its bool
// operations to it.
inline constexpr XTypedRow<XGeometry, bool> kGeometryBools[] = {
    {3, &SetBy<&XGeometry::SetIntermediateObject>, &GetBy<&XGeometry::GetIntermediateObject>},
};
// One XServes stands for each value type, so a property of a new type needs its own row list and
// its own XServes here. A descriptor alone makes the name known but gives it nothing to call.
class XGeometryAccessor
    : public XTableAccessor<XShapeAccessor, XGeometry, kGeometryProperties, XServes<kGeometryVectorArrays>,
                            XServes<kGeometryNodeLists>, XServes<kGeometryBools>> {};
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
// The unsigned operations serve the divisions, set together: a set keeps
// the other two. The node-reference getter serves the links, which are not set.
inline constexpr XTypedRow<XLattice, uint32_t> kLatticeUnsigneds[] = {
    {4, &SetPart<&XLattice::SetDivisions, 0, &XLattice::GetDivisions>,
     &GetPart<&XLattice::SetDivisions, 0, &XLattice::GetDivisions>},
    {5, &SetPart<&XLattice::SetDivisions, 1, &XLattice::GetDivisions>,
     &GetPart<&XLattice::SetDivisions, 1, &XLattice::GetDivisions>},
    {6, &SetPart<&XLattice::SetDivisions, 2, &XLattice::GetDivisions>,
     &GetPart<&XLattice::SetDivisions, 2, &XLattice::GetDivisions>},
};
// The null setters go with the kPropertyComputed flag of the two links. Ids 5 and 6 also stand for
// divisions_t and divisions_u, and the value type of the call keeps them apart: a node read of 5
// gives the FFD, an unsigned read of 5 the second division.
inline constexpr XTypedRow<XLattice, XBase*> kLatticeNodes[] = {
    {5, nullptr, &GetBy<&XLattice::GetFfd>},
    {6, nullptr, &GetBy<&XLattice::GetBaseLattice>},
};
// The property count of 8 is the three of the geometry plus the five descriptors above. Because
// two ids are used twice, the highest id in use is 6, so count and highest id must not be taken
// for the same number here.
class XLatticeAccessor
    : public XTableAccessor<XGeometryAccessor, XLattice, kLatticeProperties, XServes<kLatticeUnsigneds>,
                            XServes<kLatticeNodes>> {};
inline const XLatticeAccessor kLatticeAccessor{};

// Continues the geometry's 1 to 3 and ends at 7, so the NURBS surface goes on at 8.
inline constexpr PropertyDescriptor kParametricSurfaceProperties[] = {
    {kPropertyUnsigned, "type_u", 4, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "type_v", 5, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "num_cvs_u", 6, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "num_cvs_v", 7, kPropertyNoFlags, 0},
};
// Each value is set by itself, and no row puts an upper bound on it. Any limit on a type or a CV
// count is the business of the surface's own setters.
inline constexpr XTypedRow<XParametricSurface, uint32_t> kParametricSurfaceUnsigneds[] = {
    {4, &SetBy<&XParametricSurface::SetTypeU>, &GetBy<&XParametricSurface::GetTypeU>},
    {5, &SetBy<&XParametricSurface::SetTypeV>, &GetBy<&XParametricSurface::GetTypeV>},
    {6, &SetBy<&XParametricSurface::SetNumCvsU>, &GetBy<&XParametricSurface::GetNumCvsU>},
    {7, &SetBy<&XParametricSurface::SetNumCvsV>, &GetBy<&XParametricSurface::GetNumCvsV>},
};
class XParametricSurfaceAccessor
    : public XTableAccessor<XGeometryAccessor, XParametricSurface, kParametricSurfaceProperties,
                            XServes<kParametricSurfaceUnsigneds>> {};
inline const XParametricSurfaceAccessor kParametricSurfaceAccessor{};

// The degrees and the knots are separate properties of different value types, so changing a
// surface's degree together with its knots takes several calls, and the surface passes through the
// states between them.
inline constexpr PropertyDescriptor kNurbsSurfaceProperties[] = {
    {kPropertyUnsigned, "degree_u", 8, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "degree_v", 9, kPropertyNoFlags, 0},
    {kPropertyFloatArray, "knots_u", 10, kPropertyList, 0},
    {kPropertyFloatArray, "knots_v", 11, kPropertyList, 0},
};
inline constexpr XTypedRow<XNurbsSurface, uint32_t> kNurbsSurfaceUnsigneds[] = {
    {8, &SetBy<&XNurbsSurface::SetDegreeU>, &GetBy<&XNurbsSurface::GetDegreeU>},
    {9, &SetBy<&XNurbsSurface::SetDegreeV>, &GetBy<&XNurbsSurface::GetDegreeV>},
};
inline constexpr XTypedRow<XNurbsSurface, XArray<float>> kNurbsSurfaceFloatArrays[] = {
    {10, &SetBy<&XNurbsSurface::SetKnotsU>, &GetBy<&XNurbsSurface::GetKnotsU>},
    {11, &SetBy<&XNurbsSurface::SetKnotsV>, &GetBy<&XNurbsSurface::GetKnotsV>},
};
// Three accessors deep below the shape. Id 10 is answered by the rows above, id 6 (num_cvs_u) by
// the parametric surface and id 2 (deformer_queue) by the geometry.
class XNurbsSurfaceAccessor
    : public XTableAccessor<XParametricSurfaceAccessor, XNurbsSurface, kNurbsSurfaceProperties,
                            XServes<kNurbsSurfaceUnsigneds>, XServes<kNurbsSurfaceFloatArrays>> {};
inline const XNurbsSurfaceAccessor kNurbsSurfaceAccessor{};

// Id 4 is type_u on a surface and curve_type here. The two do not clash, because curve and surface
// are separate branches below the geometry, but an id means nothing without the kind of node it
// belongs to.
inline constexpr PropertyDescriptor kParametricCurveProperties[] = {
    {kPropertyUnsigned, "curve_type", 4, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XParametricCurve, uint32_t> kParametricCurveUnsigneds[] = {
    {4, &SetBy<&XParametricCurve::SetCurveType>, &GetBy<&XParametricCurve::GetCurveType>},
};
class XParametricCurveAccessor
    : public XTableAccessor<XGeometryAccessor, XParametricCurve, kParametricCurveProperties,
                            XServes<kParametricCurveUnsigneds>> {};
inline const XParametricCurveAccessor kParametricCurveAccessor{};

// Ids 5 and 6 follow curve_type. On a surface the same numbers are type_v and num_cvs_u, so a
// curve's ids cannot be used on a surface even where the names look alike.
inline constexpr PropertyDescriptor kNurbsCurveProperties[] = {
    {kPropertyUnsigned, "degree", 5, kPropertyNoFlags, 0},
    {kPropertyFloatArray, "knots", 6, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XNurbsCurve, uint32_t> kNurbsCurveUnsigneds[] = {
    {5, &SetBy<&XNurbsCurve::SetDegree>, &GetBy<&XNurbsCurve::GetDegree>},
};
inline constexpr XTypedRow<XNurbsCurve, XArray<float>> kNurbsCurveFloatArrays[] = {
    {6, &SetBy<&XNurbsCurve::SetKnots>, &GetBy<&XNurbsCurve::GetKnots>},
};
// The row lists name XNurbsCurve itself, so its degree and knots are out of reach through the
// parametric curve accessor, while curve_type and the geometry's properties are served here as
// well.
class XNurbsCurveAccessor
    : public XTableAccessor<XParametricCurveAccessor, XNurbsCurve, kNurbsCurveProperties,
                            XServes<kNurbsCurveUnsigneds>, XServes<kNurbsCurveFloatArrays>> {};
inline const XNurbsCurveAccessor kNurbsCurveAccessor{};

// Seven properties of five value types. They are numbered in one run from 4 to 10, and each type's
// row list picks out its own ids, so the numbers within one list may have gaps.
inline constexpr PropertyDescriptor kParticleShapeProperties[] = {
    {kPropertyNodeList, "emitters", 4, kPropertyList, XEmitter::kTypeId},
    {kPropertyNodeList, "fields", 5, kPropertyList, XField::kTypeId},
    {kPropertyBool, "depth_sort", 6, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "lifespan_type", 7, kPropertyNoFlags, 0},
    {kPropertyFloat, "lifespan", 8, kPropertyNoFlags, 0},
    {kPropertyFloat, "lifespan_random", 9, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "particle_type", 10, kPropertyNoFlags, 0},
};
// The emitter and field lists pass straight through; other node-list ids are
// the geometry's. The bool operations serve depth_sort only.
inline constexpr XTypedRow<XParticleShape, XArray<XBase*>> kParticleShapeNodeLists[] = {
    {4, &SetBy<&XParticleShape::SetEmitters>, &GetThrough<&XParticleShape::GetEmitters>},
    {5, &SetBy<&XParticleShape::SetFields>, &GetThrough<&XParticleShape::GetFields>},
};
// The second argument of SetAtMost is the highest value allowed: 0 to 2 for the lifespan type and
// 0 to 7 for the particle type. A further kind added to XParticleShape needs its limit raised here
// too, or it cannot be set by property.
inline constexpr XTypedRow<XParticleShape, uint32_t> kParticleShapeUnsigneds[] = {
    {7, &SetAtMost<&XParticleShape::SetLifespanType, 2>, &GetBy<&XParticleShape::GetLifespanType>},
    {10, &SetAtMost<&XParticleShape::SetParticleType, 7>, &GetBy<&XParticleShape::GetParticleType>},
};
// Neither float has a bound here, and setting one leaves the lifespan type as it is, since that is
// a property of its own.
inline constexpr XTypedRow<XParticleShape, float> kParticleShapeFloats[] = {
    {8, &SetBy<&XParticleShape::SetLifespan>, &GetBy<&XParticleShape::GetLifespan>},
    {9, &SetBy<&XParticleShape::SetLifespanRandom>, &GetBy<&XParticleShape::GetLifespanRandom>},
};
inline constexpr XTypedRow<XParticleShape, bool> kParticleShapeBools[] = {
    {6, &SetBy<&XParticleShape::SetDepthSort>, &GetBy<&XParticleShape::GetDepthSort>},
};
// XToNowhere ends the search for bools in this class. Id 6 is found, but id 3
// (intermediate_object) is not handed on to the geometry as it is for lattices, surfaces and
// curves. The other three lists lack the mark, so node-list id 2 still reaches the deformer queue.
class XParticleShapeAccessor
    : public XTableAccessor<XGeometryAccessor, XParticleShape, kParticleShapeProperties,
                            XServes<kParticleShapeNodeLists>, XServes<kParticleShapeUnsigneds>,
                            XServes<kParticleShapeFloats>, XServes<kParticleShapeBools, XToNowhere>> {};
inline const XParticleShapeAccessor kParticleShapeAccessor{};

// The base lattice is a plain shape and no geometry, so its ids start at 1 and it has neither
// points nor a deformer queue. Names and ids match those of the volume box, but these sizes are
// not animatable.
inline constexpr PropertyDescriptor kBaseLatticeProperties[] = {
    {kPropertyFloat, "x_size", 1, kPropertyNoFlags, 0},
    {kPropertyFloat, "y_size", 2, kPropertyNoFlags, 0},
    {kPropertyFloat, "z_size", 3, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XBaseLattice, float> kBaseLatticeFloats[] = {
    {1, &SetBy<&XBaseLattice::SetXSize>, &GetBy<&XBaseLattice::GetXSize>},
    {2, &SetBy<&XBaseLattice::SetYSize>, &GetBy<&XBaseLattice::GetYSize>},
    {3, &SetBy<&XBaseLattice::SetZSize>, &GetBy<&XBaseLattice::GetZSize>},
};
class XBaseLatticeAccessor
    : public XTableAccessor<XShapeAccessor, XBaseLattice, kBaseLatticeProperties, XServes<kBaseLatticeFloats>> {};
inline const XBaseLatticeAccessor kBaseLatticeAccessor{};

// All five values carry the animatable flag, which the descriptors of lattices, surfaces and
// curves leave out.
inline constexpr PropertyDescriptor kCameraProperties[] = {
    {kPropertyFloat, "aspect", 1, kPropertyAnimatable, 0},
    {kPropertyFloat, "near", 2, kPropertyAnimatable, 0},
    {kPropertyFloat, "far", 3, kPropertyAnimatable, 0},
    {kPropertyFloat, "horiz_aspect", 4, kPropertyAnimatable, 0},
    {kPropertyFloat, "vert_aspect", 5, kPropertyAnimatable, 0},
};
// Near and far are set one at a time and not compared here, so a caller that moves both may pass
// through a state where near lies beyond far.
inline constexpr XTypedRow<XCamera, float> kCameraFloats[] = {
    {1, &SetBy<&XCamera::SetAspect>, &GetBy<&XCamera::GetAspect>},
    {2, &SetBy<&XCamera::SetNear>, &GetBy<&XCamera::GetNear>},
    {3, &SetBy<&XCamera::SetFar>, &GetBy<&XCamera::GetFar>},
    {4, &SetBy<&XCamera::SetHorizAspect>, &GetBy<&XCamera::GetHorizAspect>},
    {5, &SetBy<&XCamera::SetVertAspect>, &GetBy<&XCamera::GetVertAspect>},
};
class XCameraAccessor
    : public XTableAccessor<XShapeAccessor, XCamera, kCameraProperties, XServes<kCameraFloats>> {};
inline const XCameraAccessor kCameraAccessor{};

// Adds no properties, but gives the volume kinds a common base. Their ids start at 1, and a
// property given to this class would have to share the numbers they already use.
class XVolumeObjectAccessor : public XTableAccessor<XShapeAccessor, XVolumeObject, kNoProperties> {};
inline const XVolumeObjectAccessor kVolumeObjectAccessor{};

// The volume kinds number their properties independently: id 1 is x_size here, angle on a cone and
// radius on a cylinder or sphere.
inline constexpr PropertyDescriptor kVolumeBoxProperties[] = {
    {kPropertyFloat, "x_size", 1, kPropertyAnimatable, 0},
    {kPropertyFloat, "y_size", 2, kPropertyAnimatable, 0},
    {kPropertyFloat, "z_size", 3, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XVolumeBox, float> kVolumeBoxFloats[] = {
    {1, &SetBy<&XVolumeBox::SetXSize>, &GetBy<&XVolumeBox::GetXSize>},
    {2, &SetBy<&XVolumeBox::SetYSize>, &GetBy<&XVolumeBox::GetYSize>},
    {3, &SetBy<&XVolumeBox::SetZSize>, &GetBy<&XVolumeBox::GetZSize>},
};
class XVolumeBoxAccessor
    : public XTableAccessor<XVolumeObjectAccessor, XVolumeBox, kVolumeBoxProperties, XServes<kVolumeBoxFloats>> {};
inline const XVolumeBoxAccessor kVolumeBoxAccessor{};

// The collision cone has the same two names, but under ids 3 and 4 and without the animatable
// flag.
inline constexpr PropertyDescriptor kVolumeConeProperties[] = {
    {kPropertyFloat, "angle", 1, kPropertyAnimatable, 0},
    {kPropertyFloat, "cap", 2, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XVolumeCone, float> kVolumeConeFloats[] = {
    {1, &SetBy<&XVolumeCone::SetAngle>, &GetBy<&XVolumeCone::GetAngle>},
    {2, &SetBy<&XVolumeCone::SetCap>, &GetBy<&XVolumeCone::GetCap>},
};
class XVolumeConeAccessor
    : public XTableAccessor<XVolumeObjectAccessor, XVolumeCone, kVolumeConeProperties, XServes<kVolumeConeFloats>> {};
inline const XVolumeConeAccessor kVolumeConeAccessor{};

// Radius comes first here. The collision cylinder puts its length first and calls it length, not
// height, so neither names nor order carry over from one to the other.
inline constexpr PropertyDescriptor kVolumeCylinderProperties[] = {
    {kPropertyFloat, "radius", 1, kPropertyAnimatable, 0},
    {kPropertyFloat, "height", 2, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XVolumeCylinder, float> kVolumeCylinderFloats[] = {
    {1, &SetBy<&XVolumeCylinder::SetRadius>, &GetBy<&XVolumeCylinder::GetRadius>},
    {2, &SetBy<&XVolumeCylinder::SetHeight>, &GetBy<&XVolumeCylinder::GetHeight>},
};
class XVolumeCylinderAccessor
    : public XTableAccessor<XVolumeObjectAccessor, XVolumeCylinder, kVolumeCylinderProperties,
                            XServes<kVolumeCylinderFloats>> {};
inline const XVolumeCylinderAccessor kVolumeCylinderAccessor{};

inline constexpr PropertyDescriptor kVolumeSphereProperties[] = {
    {kPropertyFloat, "radius", 1, kPropertyAnimatable, 0},
};
inline constexpr XTypedRow<XVolumeSphere, float> kVolumeSphereFloats[] = {
    {1, &SetBy<&XVolumeSphere::SetRadius>, &GetBy<&XVolumeSphere::GetRadius>},
};
class XVolumeSphereAccessor
    : public XTableAccessor<XVolumeObjectAccessor, XVolumeSphere, kVolumeSphereProperties,
                            XServes<kVolumeSphereFloats>> {};
inline const XVolumeSphereAccessor kVolumeSphereAccessor{};

// Every collision kind inherits these two, so their own properties start at 3. A third common
// property would need an id that none of them uses.
inline constexpr PropertyDescriptor kCollisionObjectProperties[] = {
    {kPropertyFloat, "gravity_scale", 1, kPropertyNoFlags, 0},
    {kPropertyFloat, "mass", 2, kPropertyNoFlags, 0},
};
// Written for XCollisionObject, so the one pair of rows serves the box, capsule, cone, cylinder,
// mesh and sphere through their base accessor.
inline constexpr XTypedRow<XCollisionObject, float> kCollisionObjectFloats[] = {
    {1, &SetBy<&XCollisionObject::SetGravityScale>, &GetBy<&XCollisionObject::GetGravityScale>},
    {2, &SetBy<&XCollisionObject::SetMass>, &GetBy<&XCollisionObject::GetMass>},
};
class XCollisionObjectAccessor
    : public XTableAccessor<XShapeAccessor, XCollisionObject, kCollisionObjectProperties,
                            XServes<kCollisionObjectFloats>> {};
inline const XCollisionObjectAccessor kCollisionObjectAccessor{};

// The sizes sit two higher than on the volume box because gravity_scale and mass come first:
// x_size is 3 here and 1 there. Code that handles both kinds should go by name.
inline constexpr PropertyDescriptor kCollisionBoxProperties[] = {
    {kPropertyFloat, "x_size", 3, kPropertyNoFlags, 0},
    {kPropertyFloat, "y_size", 4, kPropertyNoFlags, 0},
    {kPropertyFloat, "z_size", 5, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XCollisionBox, float> kCollisionBoxFloats[] = {
    {3, &SetBy<&XCollisionBox::SetXSize>, &GetBy<&XCollisionBox::GetXSize>},
    {4, &SetBy<&XCollisionBox::SetYSize>, &GetBy<&XCollisionBox::GetYSize>},
    {5, &SetBy<&XCollisionBox::SetZSize>, &GetBy<&XCollisionBox::GetZSize>},
};
class XCollisionBoxAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionBox, kCollisionBoxProperties,
                            XServes<kCollisionBoxFloats>> {};
inline const XCollisionBoxAccessor kCollisionBoxAccessor{};

// The capsule and the cylinder have equal tables, yet each needs its own rows, because a row holds
// member functions of one node class.
inline constexpr PropertyDescriptor kCollisionCapsuleProperties[] = {
    {kPropertyFloat, "length", 3, kPropertyNoFlags, 0},
    {kPropertyFloat, "radius", 4, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XCollisionCapsule, float> kCollisionCapsuleFloats[] = {
    {3, &SetBy<&XCollisionCapsule::SetLength>, &GetBy<&XCollisionCapsule::GetLength>},
    {4, &SetBy<&XCollisionCapsule::SetRadius>, &GetBy<&XCollisionCapsule::GetRadius>},
};
class XCollisionCapsuleAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionCapsule, kCollisionCapsuleProperties,
                            XServes<kCollisionCapsuleFloats>> {};
inline const XCollisionCapsuleAccessor kCollisionCapsuleAccessor{};

// Ids 1 and 2 on a cone are gravity_scale and mass. Using the volume cone's numbers here would set
// those in place of angle and cap.
inline constexpr PropertyDescriptor kCollisionConeProperties[] = {
    {kPropertyFloat, "angle", 3, kPropertyNoFlags, 0},
    {kPropertyFloat, "cap", 4, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XCollisionCone, float> kCollisionConeFloats[] = {
    {3, &SetBy<&XCollisionCone::SetAngle>, &GetBy<&XCollisionCone::GetAngle>},
    {4, &SetBy<&XCollisionCone::SetCap>, &GetBy<&XCollisionCone::GetCap>},
};
class XCollisionConeAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionCone, kCollisionConeProperties,
                            XServes<kCollisionConeFloats>> {};
inline const XCollisionConeAccessor kCollisionConeAccessor{};

inline constexpr PropertyDescriptor kCollisionCylinderProperties[] = {
    {kPropertyFloat, "length", 3, kPropertyNoFlags, 0},
    {kPropertyFloat, "radius", 4, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XCollisionCylinder, float> kCollisionCylinderFloats[] = {
    {3, &SetBy<&XCollisionCylinder::SetLength>, &GetBy<&XCollisionCylinder::GetLength>},
    {4, &SetBy<&XCollisionCylinder::SetRadius>, &GetBy<&XCollisionCylinder::GetRadius>},
};
class XCollisionCylinderAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionCylinder, kCollisionCylinderProperties,
                            XServes<kCollisionCylinderFloats>> {};
inline const XCollisionCylinderAccessor kCollisionCylinderAccessor{};

// A collision mesh is no geometry: its points have id 3 where a geometry's have id 1, and they are
// not animatable. The indices are offered as signed integers, so 0 to 2147483647 is the range that
// reads the same in both forms.
inline constexpr PropertyDescriptor kCollisionMeshProperties[] = {
    {kPropertyVector3Array, "points", 3, kPropertyList, 0},
    {kPropertyIntArray, "indices", 4, kPropertyList, 0},
};
// GetPoints is named without a cast here. The geometry's row needs one to pick the const overload,
// as a bare name would not tell which is meant.
inline constexpr XTypedRow<XCollisionMesh, XArray<XVector3>> kCollisionMeshVectorArrays[] = {
    {3, &SetBy<&XCollisionMesh::SetPoints>, &GetBy<&XCollisionMesh::GetPoints>},
};
// The mesh keeps its indices unsigned.
inline constexpr XTypedRow<XCollisionMesh, XArray<int32_t>> kCollisionMeshIntArrays[] = {
    {4, &SetConverted<&XCollisionMesh::SetIndices>, &GetConverted<&XCollisionMesh::GetIndices>},
};
class XCollisionMeshAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionMesh, kCollisionMeshProperties,
                            XServes<kCollisionMeshVectorArrays>, XServes<kCollisionMeshIntArrays>> {};
inline const XCollisionMeshAccessor kCollisionMeshAccessor{};

// The radius is 3 here and 1 on the volume sphere, again because the two common collision
// properties come first.
inline constexpr PropertyDescriptor kCollisionSphereProperties[] = {
    {kPropertyFloat, "radius", 3, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XCollisionSphere, float> kCollisionSphereFloats[] = {
    {3, &SetBy<&XCollisionSphere::SetRadius>, &GetBy<&XCollisionSphere::GetRadius>},
};
class XCollisionSphereAccessor
    : public XTableAccessor<XCollisionObjectAccessor, XCollisionSphere, kCollisionSphereProperties,
                            XServes<kCollisionSphereFloats>> {};
inline const XCollisionSphereAccessor kCollisionSphereAccessor{};

// Just bones are named as the type of the items, so a collection groups placed nodes and not the
// shapes under them.
inline constexpr PropertyDescriptor kNodeCollectionProperties[] = {
    {kPropertyNodeList, "items", 1, kPropertyList, XBone::kTypeId},
};
// Display and render layers are served as collections; the items pass
// straight through.
inline constexpr XTypedRow<XNodeCollection, XArray<XBase*>> kNodeCollectionNodeLists[] = {
    {1, &SetBy<&XNodeCollection::SetItems>, &GetThrough<&XNodeCollection::GetItems>},
};
// Built on XPropertyAccessor directly, since a collection is no shape. That makes id 1 free for
// the items, and kinds derived from it go on at 2.
class XNodeCollectionAccessor
    : public XTableAccessor<XPropertyAccessor, XNodeCollection, kNodeCollectionProperties,
                            XServes<kNodeCollectionNodeLists>> {};
inline const XNodeCollectionAccessor kNodeCollectionAccessor{};

inline constexpr PropertyDescriptor kObjectSetProperties[] = {
    {kPropertyString, "annotation", 2, kPropertyNoFlags, 0},
};
inline constexpr XTypedRow<XObjectSet, std::string> kObjectSetStrings[] = {
    {2, &SetBy<&XObjectSet::SetAnnotation>, &GetBy<&XObjectSet::GetAnnotation>},
};
// The items of an object set are served by the collection accessor under id 1. The annotation is
// the one property that needs the set's own class.
class XObjectSetAccessor
    : public XTableAccessor<XNodeCollectionAccessor, XObjectSet, kObjectSetProperties, XServes<kObjectSetStrings>> {};
inline const XObjectSetAccessor kObjectSetAccessor{};

} // namespace VRQ
