// The built-in node types, in registration order. Type ids are part of the binary
// file format: a chunk header carries them.
#include "TypeTable.h"

#include "AimConstraint.h"
#include "Air.h"
#include "AmbientLight.h"
#include "AnimCycle.h"
#include "AnimationTake.h"
#include "Anisotropic.h"
#include "AreaLight.h"
#include "Base.h"
#include "BaseLattice.h"
#include "BezierCurve.h"
#include "BezierPatch.h"
#include "BlendShape.h"
#include "Blinn.h"
#include "Bone.h"
#include "BumpMap.h"
#include "Camera.h"
#include "Cluster.h"
#include "CollisionBox.h"
#include "CollisionCapsule.h"
#include "CollisionCone.h"
#include "CollisionCylinder.h"
#include "CollisionMesh.h"
#include "CollisionObject.h"
#include "CollisionSphere.h"
#include "Constraint.h"
#include "CubeMap.h"
#include "Deformer.h"
#include "DirectionalLight.h"
#include "DisplayLayer.h"
#include "Drag.h"
#include "Emitter.h"
#include "EnvMap.h"
#include "ExtendedLight.h"
#include "FFD.h"
#include "Field.h"
#include "Geometry.h"
#include "GeometryConstraint.h"
#include "Gravity.h"
#include "HermiteCurve.h"
#include "HermitePatch.h"
#include "HwShader.h"
#include "IkChain.h"
#include "JiggleDeformer.h"
#include "Joint.h"
#include "JointCluster.h"
#include "Lambert.h"
#include "Lattice.h"
#include "LayeredShader.h"
#include "LayeredTexture.h"
#include "Light.h"
#include "Locator.h"
#include "LookAtConstraint.h"
#include "Material.h"
#include "Mesh.h"
#include "MeshVertexColours.h"
#include "Newton.h"
#include "NodeCollection.h"
#include "NonLinearBend.h"
#include "NonLinearDeformer.h"
#include "NonLinearFlare.h"
#include "NonLinearSine.h"
#include "NonLinearSquash.h"
#include "NonLinearTwist.h"
#include "NonLinearWave.h"
#include "NormalConstraint.h"
#include "NurbsCurve.h"
#include "NurbsSurface.h"
#include "ObjectSet.h"
#include "OrientConstraint.h"
#include "ParametricBase.h"
#include "ParametricCurve.h"
#include "ParametricSurface.h"
#include "ParentConstraint.h"
#include "ParticleShape.h"
#include "Phong.h"
#include "PhongE.h"
#include "PointConstraint.h"
#include "PointLight.h"
#include "PoleVectorConstraint.h"
#include "PolygonMesh.h"
#include "Radial.h"
#include "RampShader.h"
#include "RenderLayer.h"
#include "ScaleConstraint.h"
#include "SculptDeformer.h"
#include "ShadingNode.h"
#include "Shape.h"
#include "SkinCluster.h"
#include "Specular.h"
#include "SphereMap.h"
#include "SpotLight.h"
#include "SurfaceShader.h"
#include "TangentConstraint.h"
#include "TexPlacement2D.h"
#include "TexPlacement3D.h"
#include "Texture.h"
#include "Turbulence.h"
#include "Uniform.h"
#include "UseBackgroundShader.h"
#include "VolumeAxis.h"
#include "VolumeBox.h"
#include "VolumeCone.h"
#include "VolumeCylinder.h"
#include "VolumeLight.h"
#include "VolumeObject.h"
#include "VolumeSphere.h"
#include "Vortex.h"
#include "WireDeformer.h"
#include "WrapDeformer.h"

namespace VRQ {

namespace {
// Gives the creators one signature, so that constructors of unrelated node classes fit the same
// function pointer in a table row; a constructor's own address cannot be taken. T needs a
// constructor callable with an XModel* and an accessible conversion from T* to XBase*, which is
// why the full class definition has to be included above. A class with pure virtual methods left
// would not compile here, and its row takes nullptr instead. For id 110, XTableTypeInfo::Create
// calls Make<XTurbulence>(model), which runs new XTurbulence(model) and returns the node as an
// XBase*. Each call makes a new node.
template <class T>
XBase* Make(XModel* model) { return new T(model); }
} // namespace

// InitSdk walks the rows from the top, and ids and names must be unique: a later row that repeats
// either is refused and its type stays unregistered. Ids are neither sorted nor tied to a row's
// position, since lookups go through maps, so a new row may stand anywhere but must not renumber
// an existing one, or chunks already written would resolve to another type. Keep new ids clear of
// 162 and 173, which the registry functions use for special answers. Name and keyword are
// independent keys: id 119 is "skinCluster" by name and "SKIN" by keyword. Rows with nullptr can
// be looked up but create nothing.
const XBuiltinType kBuiltinTypes[] = {
    {0, "base", "", nullptr},
    {91, "constraint", "", nullptr},
    {103, "field", "", nullptr},
    {114, "deformer", "", nullptr},
    {122, "nonLinear", "", nullptr},
    {168, "shadingNode", "", nullptr},
    {7, "material", "", nullptr},
    {25, "shape", "", nullptr},
    {52, "collisionObject", "", nullptr},
    {26, "geometry", "", nullptr},
    {30, "parametricBase", "", nullptr},
    {31, "parametricCurve", "", nullptr},
    {36, "parametricSurface", "", nullptr},
    {76, "light", "", nullptr},
    {78, "extendedLight", "", nullptr},
    {44, "volumeObject", "", nullptr},
    {2, "texture", "TEXTURE", Make<XTexture>},
    {4, "envMap", "", nullptr},
    {167, "nodeCollection", "", nullptr},
    {92, "aimConstraint", "AIM_CONSTRAINT", Make<XAimConstraint>},
    {77, "ambientLight", "AMBIENT_LIGHT", Make<XAmbientLight>},
    {8, "anisotropic", "ANISOTROPIC", Make<XAnisotropic>},
    {133, "animCycle", "ANIM_CYCLE", Make<XAnimCycle>},
    {165, "animationTake", "ANIMATION_TAKE", Make<XAnimationTake>},
    {105, "air", "AIR_FIELD", Make<XAir>},
    {79, "areaLight", "AREA_LIGHT", Make<XAreaLight>},
    {48, "baseLattice", "BASE_LATTICE", Make<XBaseLattice>},
    {86, "bone", "BONE", Make<XBone>},
    {32, "bezierCurve", "BEZIER_CURVE", Make<XBezierCurve>},
    {37, "bezierPatch", "BEZIER_PATCH", Make<XBezierPatch>},
    {9, "blinn", "BLINN", Make<XBlinn>},
    {116, "blendShape", "BLEND_SHAPE", Make<XBlendShape>},
    {3, "bumpMap", "BUMP_MAP", Make<XBumpMap>},
    {43, "camera", "CAMERA", Make<XCamera>},
    {117, "cluster", "CLUSTER", Make<XCluster>},
    {53, "collisionBox", "COLLISION_BOX", Make<XCollisionBox>},
    {55, "collisionCone", "COLLISION_CONE", Make<XCollisionCone>},
    {54, "collisionCapsule", "COLLISION_CAPSULE", Make<XCollisionCapsule>},
    {56, "collisionCylinder", "COLLISION_CYLINDER", Make<XCollisionCylinder>},
    {57, "collisionMesh", "COLLISION_MESH", Make<XCollisionMesh>},
    {59, "collisionSphere", "COLLISION_SPHERE", Make<XCollisionSphere>},
    {5, "cubeMap", "CUBE_MAP", Make<XCubeMap>},
    {81, "directionalLight", "DIRECTIONAL_LIGHT", Make<XDirectionalLight>},
    {20, "displayLayer", "DISPLAY_LAYER", Make<XDisplayLayer>},
    {106, "drag", "DRAG_FIELD", Make<XDrag>},
    {101, "emitter", "EMITTER", Make<XEmitter>},
    {118, "ffd", "FFD", Make<XFFD>},
    {93, "geometryConstraint", "GEOMETRY_CONSTRAINT", Make<XGeometryConstraint>},
    {107, "gravity", "GRAVITY_FIELD", Make<XGravity>},
    {33, "hermiteCurve", "HERMITE_CURVE", Make<XHermiteCurve>},
    {38, "hermitePatch", "HERMITE_PATCH", Make<XHermitePatch>},
    {18, "hwShader", "HW_SHADER", Make<XHwShader>},
    {23, "ikChain", "IK_CHAIN", Make<XIkChain>},
    {87, "joint", "JOINT", Make<XJoint>},
    {120, "jiggleDeformer", "JIGGLE_DEFORMER", Make<XJiggleDeformer>},
    {121, "jointCluster", "JOINT_CLUSTER", Make<XJointCluster>},
    {10, "lambert", "LAMBERT", Make<XLambert>},
    {27, "lattice", "LATTICE", Make<XLattice>},
    {14, "layeredShader", "LAYERED_SHADER", Make<XLayeredShader>},
    {170, "layeredTexture", "LAYERED_TEXTURE", Make<XLayeredTexture>},
    {49, "locator", "LOCATOR", Make<XLocator>},
    {171, "lookAt", "LOOK_AT_CONSTRAINT", Make<XLookAtConstraint>},
    {28, "mesh", "MESH", Make<XMesh>},
    {163, "mv", "MESH_VTX_COLOURS", Make<XMeshVertexColours>},
    {108, "newton", "NEWTON_FIELD", Make<XNewton>},
    {123, "nonLinearBend", "NONLINEAR_BEND", Make<XNonLinearBend>},
    {124, "nonLinearFlare", "NONLINEAR_FLARE", Make<XNonLinearFlare>},
    {125, "nonLinearSine", "NONLINEAR_SINE", Make<XNonLinearSine>},
    {126, "nonLinearSquash", "NONLINEAR_SQUASH", Make<XNonLinearSquash>},
    {127, "nonLinearTwist", "NONLINEAR_TWIST", Make<XNonLinearTwist>},
    {128, "nonLinearWave", "NONLINEAR_WAVE", Make<XNonLinearWave>},
    {94, "normalConstraint", "NORMAL_CONSTRAINT", Make<XNormalConstraint>},
    {34, "nurbsCurve", "NURBS_CURVE", Make<XNurbsCurve>},
    {39, "nurbsSurface", "NURBS_SURFACE", Make<XNurbsSurface>},
    {22, "objectSet", "OBJECT_SET", Make<XObjectSet>},
    {95, "orientConstraint", "ORIENT_CONSTRAINT", Make<XOrientConstraint>},
    {96, "parentConstraint", "PARENT_CONSTRAINT", Make<XParentConstraint>},
    {40, "particleShape", "PARTICLE", Make<XParticleShape>},
    {11, "phong", "PHONG", Make<XPhong>},
    {12, "phongE", "PHONGE", Make<XPhongE>},
    {97, "pointConstraint", "POINT_CONSTRAINT", Make<XPointConstraint>},
    {80, "pointLight", "POINT_LIGHT", Make<XPointLight>},
    {172, "poleVectorConstraint", "POLE_VECTOR_CONSTRAINT", Make<XPoleVectorConstraint>},
    {166, "polygonMesh", "POLYGON_MESH", Make<XPolygonMesh>},
    {15, "rampShader", "RAMP_SHADER", Make<XRampShader>},
    {109, "radial", "RADIAL_FIELD", Make<XRadial>},
    {21, "renderLayer", "RENDER_LAYER", Make<XRenderLayer>},
    {98, "scaleConstraint", "SCALE_CONSTRAINT", Make<XScaleConstraint>},
    {131, "sculptDeformer", "SCULPT_DEFORMER", Make<XSculptDeformer>},
    {119, "skinCluster", "SKIN", Make<XSkinCluster>},
    {169, "specular", "", nullptr},
    {6, "sphereMap", "SPHERE_MAP", Make<XSphereMap>},
    {82, "spotLight", "SPOT_LIGHT", Make<XSpotLight>},
    {13, "surfaceShader", "SURFACE_SHADER", Make<XSurfaceShader>},
    {99, "tangentConstraint", "TANGENT_CONSTRAINT", Make<XTangentConstraint>},
    {89, "texturePlacement2D", "TEXTURE_2D", Make<XTexPlacement2D>},
    {90, "texturePlacement3D", "TEXTURE_PLACEMENT_3D", Make<XTexPlacement3D>},
    {110, "turbulence", "TURBULENCE_FIELD", Make<XTurbulence>},
    {111, "uniformField", "UNIFORM_FIELD", Make<XUniform>},
    {16, "useBackground", "USE_BACKGROUND", Make<XUseBackgroundShader>},
    {112, "volumeAxis", "VOLUME_AXIS_FIELD", Make<XVolumeAxis>},
    {46, "volumeBox", "VOLUME_BOX", Make<XVolumeBox>},
    {47, "volumeCone", "VOLUME_CONE", Make<XVolumeCone>},
    {164, "volumeCylinder", "VOLUME_CYLINDER", Make<XVolumeCylinder>},
    {45, "volumeSphere", "VOLUME_SPHERE", Make<XVolumeSphere>},
    {83, "volumeLight", "VOLUME_LIGHT", Make<XVolumeLight>},
    {113, "vortex", "VORTEX_FIELD", Make<XVortex>},
    {129, "wireDeformer", "WIRE_DEFORMER", Make<XWireDeformer>},
    {130, "wrapDeformer", "WRAP_DEFORMER", Make<XWrapDeformer>},
};

// Computed here because the header declares the array without a bound, so sizeof cannot be applied
// to it in other source files; they need this constant to know where the rows end. Bytes of the
// whole array divided by bytes of one row give the row count: three rows of 32 bytes would give 96
// / 32 = 3. Adding or removing a row therefore needs no change here, and InitSdk's loop follows by
// itself. Namespace-scope constants are private to their source file by default; the extern
// declarations in the included header are what make this one and the table visible to the
// registry.
const size_t kBuiltinTypeCount = sizeof kBuiltinTypes / sizeof kBuiltinTypes[0];

} // namespace VRQ
