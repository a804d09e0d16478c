// Property tables: every class with an accessor of its own and every class
// that shares one, the numbering rules computed from the accessors, and the
// lookups that callers rely on (shadowed names, shared ids, sibling ids).
#include "TestSupport.h"

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <vector>

using namespace VRQ;

namespace {

// One looked-up row: what the lookups by id answer for one id.
struct Row {
    // The id that was asked for, carried along for messages and for working out the range of own
    // ids; the accessor does not supply it.
    int32_t id = 0;
    // Empty when the id names nothing, which is also how the tests recognise the lattice's
    // nameless ids.
    std::string name;
    // The numeric value of a kProperty constant, 0 for an id that names nothing.
    int32_t type = 0;
    // Compared as one whole number, so a single changed flag fails the row.
    int32_t flags = 0;
    // The type id of the nodes a property refers to. In the cases below it is non-zero only for
    // types 9 and 14, and a type 9 row may still hold 0, as XBumpMap's "placement" does.
    int32_t nodeType = 0;
};

// Own means the class has an accessor object distinct from its parent's, even if it adds no rows,
// as with XShape. Shares means it returns the very object named by the parent field.
enum Accessor { Own, Shares };

// What one class must answer. The parent field is itself a key into the case table, so it has to
// name another row there or be empty.
struct AccessorCase {
    const char* node;
    // A plain function pointer, filled with an instance of Make, so that the table can create a
    // node of any listed class from its row alone.
    std::unique_ptr<XBase> (*make)(XModel*);
    // Decides how the rest of the row is read: it changes the meaning of the parent field and
    // whether first and last are used.
    Accessor accessor;
    // Own: the reflection parent, "" for a root. Shares: the class whose
    // accessor this one answers with, "" for the base accessor.
    const char* parent;
    // The total including inherited properties, not the number of own rows: XAimConstraint has 61,
    // which is the 58 of XConstraint plus 3 of its own.
    int32_t count;
    // Its id must be the parent's count plus one. It stays a default Row where a class adds no
    // rows, as for XTexture.
    Row first; // the first own id, for Own
    // Equal to first when the class adds exactly one property, as with XJoint's id 56.
    Row last;  // the last own id (the count), for Own
};

// Gives all classes one signature, so their makers fit the same function pointer. T must derive
// from XBase and be constructible from a model pointer.
template <class T>
std::unique_ptr<XBase> Make(XModel* model) {
    // The pointer to T converts to a pointer to XBase on return, so callers work with the class
    // through the base interface only.
    return std::make_unique<T>(model);
}

// Rows read as id, name, type, flags and node type. Ids depend on the parent: XConstraint adds 3
// to the bone's 55 and owns 56 to 58, so XAimConstraint starts at 59. One more row in XBone would
// move the first own id of its descendants along with their counts. Row order does not matter for
// finding parents, since they are looked up by name, but each name should appear once because the
// first match wins. The totals tested further down also depend on this table.
const AccessorCase kCases[] = {
    // Transforms, constraints, IK chains and animation cycles
    {"XBone", Make<XBone>, Own, "", 55, {1, "rotation", 10, 1, 0},
     {55, "max_rotateZ_limit", 2, 0, 0}},
    {"XJoint", Make<XJoint>, Own, "XBone", 56, {56, "segment_scale_compensate", 1, 0, 0},
     {56, "segment_scale_compensate", 1, 0, 0}},
    {"XConstraint", Make<XConstraint>, Own, "XBone", 58, {56, "weights", 11, 1, 0},
     {58, "constrained", 9, 0, 86}},
    {"XAimConstraint", Make<XAimConstraint>, Own, "XConstraint", 61, {59, "offset", 5, 1, 0},
     {61, "up_vector", 5, 0, 0}},
    {"XLookAtConstraint", Make<XLookAtConstraint>, Own, "XAimConstraint", 63, {62, "distance_between", 2, 1, 0},
     {63, "twist", 2, 1, 0}},
    {"XNormalConstraint", Make<XNormalConstraint>, Own, "XConstraint", 60, {59, "aim_vector", 5, 0, 0},
     {60, "up_vector", 5, 0, 0}},
    {"XOrientConstraint", Make<XOrientConstraint>, Own, "XConstraint", 59, {59, "offset", 5, 1, 0},
     {59, "offset", 5, 1, 0}},
    {"XPointConstraint", Make<XPointConstraint>, Own, "XConstraint", 59, {59, "offset", 5, 1, 0},
     {59, "offset", 5, 1, 0}},
    {"XPoleVectorConstraint", Make<XPoleVectorConstraint>, Own, "XPointConstraint", 60, {60, "pivot_space", 6, 0, 0},
     {60, "pivot_space", 6, 0, 0}},
    {"XScaleConstraint", Make<XScaleConstraint>, Own, "XConstraint", 59, {59, "offset", 5, 1, 0},
     {59, "offset", 5, 1, 0}},
    {"XTangentConstraint", Make<XTangentConstraint>, Own, "XConstraint", 60, {59, "aim_vector", 5, 0, 0},
     {60, "up_vector", 5, 0, 0}},
    {"XIkChain", Make<XIkChain>, Own, "", 10, {1, "chain", 14, 4, 86},
     {10, "pole_constraint", 9, 0, 86}},
    {"XAnimCycle", Make<XAnimCycle>, Own, "", 4, {1, "start_frame", 2, 0, 0},
     {4, "num_frames", 4, 0, 0}},
    // Fields and emitters
    {"XField", Make<XField>, Own, "XBone", 66, {56, "magnitude", 2, 1, 0},
     {66, "volume_type", 4, 0, 0}},
    {"XAir", Make<XAir>, Own, "XField", 73, {67, "speed", 2, 1, 0},
     {73, "inherit_velocity", 2, 1, 0}},
    {"XDrag", Make<XDrag>, Own, "XField", 68, {67, "direction", 5, 1, 0},
     {68, "use_direction", 1, 1, 0}},
    {"XGravity", Make<XGravity>, Own, "XField", 67, {67, "direction", 5, 1, 0},
     {67, "direction", 5, 1, 0}},
    {"XNewton", Make<XNewton>, Own, "XField", 67, {67, "min_distance", 2, 1, 0},
     {67, "min_distance", 2, 1, 0}},
    {"XRadial", Make<XRadial>, Own, "XField", 67, {67, "radial_type", 2, 1, 0},
     {67, "radial_type", 2, 1, 0}},
    {"XTurbulence", Make<XTurbulence>, Own, "XField", 68, {67, "frequency", 2, 1, 0},
     {68, "phase", 5, 1, 0}},
    {"XUniform", Make<XUniform>, Own, "XField", 67, {67, "direction", 5, 1, 0},
     {67, "direction", 5, 1, 0}},
    {"XVolumeAxis", Make<XVolumeAxis>, Own, "XField", 78, {67, "direction", 5, 1, 0},
     {78, "detail_turbulence", 2, 1, 0}},
    {"XVortex", Make<XVortex>, Own, "XField", 67, {67, "axis", 5, 1, 0},
     {67, "axis", 5, 1, 0}},
    {"XEmitter", Make<XEmitter>, Own, "XBone", 79, {56, "rate", 2, 0, 0},
     {79, "luminance_offset", 2, 1, 0}},
    // Deformers
    {"XDeformer", Make<XDeformer>, Own, "", 2, {1, "affected", 14, 0, 26},
     {2, "envelope_weight", 2, 1, 0}},
    {"XBlendShape", Make<XBlendShape>, Own, "XDeformer", 5, {3, "weights", 11, 1, 0},
     {5, "base_shape", 9, 0, 0}},
    {"XCluster", Make<XCluster>, Own, "XDeformer", 5, {3, "weights", 11, 4, 0},
     {5, "influence", 9, 0, 86}},
    {"XFFD", Make<XFFD>, Own, "XDeformer", 4, {3, "base_lattice", 9, 0, 48},
     {4, "deform_lattice", 9, 0, 27}},
    {"XJiggleDeformer", Make<XJiggleDeformer>, Own, "XDeformer", 12, {3, "motion_multiplier", 2, 1, 0},
     {12, "enable", 1, 0, 0}},
    {"XJointCluster", Make<XJointCluster>, Own, "XDeformer", 5, {3, "weights", 11, 0, 0},
     {5, "influence_joint", 9, 0, 86}},
    {"XNonLinearDeformer", Make<XNonLinearDeformer>, Own, "XDeformer", 3, {3, "handle", 9, 0, 86},
     {3, "handle", 9, 0, 86}},
    {"XNonLinearBend", Make<XNonLinearBend>, Own, "XNonLinearDeformer", 6, {4, "low_bound", 2, 1, 0},
     {6, "curvature", 2, 1, 0}},
    {"XNonLinearFlare", Make<XNonLinearFlare>, Own, "XNonLinearDeformer", 10, {4, "low_bound", 2, 1, 0},
     {10, "curve", 2, 1, 0}},
    {"XNonLinearSine", Make<XNonLinearSine>, Own, "XNonLinearDeformer", 9, {4, "low_bound", 2, 1, 0},
     {9, "offset", 2, 1, 0}},
    {"XNonLinearSquash", Make<XNonLinearSquash>, Own, "XNonLinearDeformer", 10, {4, "low_bound", 2, 1, 0},
     {10, "max_expand_position", 2, 1, 0}},
    {"XNonLinearTwist", Make<XNonLinearTwist>, Own, "XNonLinearDeformer", 7, {4, "low_bound", 2, 1, 0},
     {7, "end_angle", 2, 1, 0}},
    {"XNonLinearWave", Make<XNonLinearWave>, Own, "XNonLinearDeformer", 10, {4, "min_radius", 2, 1, 0},
     {10, "offset", 2, 1, 0}},
    {"XSkinCluster", Make<XSkinCluster>, Own, "XDeformer", 7, {3, "influences", 14, 0, 86},
     {7, "joint_indices", 13, 0, 0}},
    {"XSculptDeformer", Make<XSculptDeformer>, Own, "XDeformer", 10, {3, "max_displacement", 2, 1, 0},
     {10, "start_object", 9, 0, 25}},
    {"XWireDeformer", Make<XWireDeformer>, Own, "XDeformer", 9, {3, "wire_scale", 11, 1, 0},
     {9, "base_wires", 14, 4, 0}},
    {"XWrapDeformer", Make<XWrapDeformer>, Own, "XDeformer", 9, {3, "dropoff", 2, 1, 0},
     {9, "driver_geometry", 9, 0, 26}},
    // Materials, shading nodes and textures
    {"XMaterial", Make<XMaterial>, Own, "", 2, {1, "hardwareShader", 9, 0, 0},
     {2, "diffuse", 7, 1, 0}},
    {"XSurfaceShader", Make<XSurfaceShader>, Own, "XMaterial", 3, {3, "transparency", 7, 1, 0},
     {3, "transparency", 7, 1, 0}},
    {"XLambert", Make<XLambert>, Own, "XMaterial", 7, {3, "ambient", 7, 1, 0},
     {7, "env_map", 9, 0, 4}},
    {"XSpecular", Make<XSpecular>, Own, "XLambert", 9, {8, "specular", 7, 1, 0},
     {9, "shininess", 2, 1, 0}},
    {"XAnisotropic", Make<XAnisotropic>, Own, "XSpecular", 16, {10, "tangentu", 7, 1, 0},
     {16, "refractive_index", 2, 1, 0}},
    {"XBlinn", Make<XBlinn>, Own, "XSpecular", 11, {10, "eccentricity", 2, 1, 0},
     {11, "specular_roll_off", 2, 1, 0}},
    {"XPhongE", Make<XPhongE>, Own, "XSpecular", 11, {10, "highlight_size", 2, 1, 0},
     {11, "roughness", 2, 1, 0}},
    {"XLayeredShader", Make<XLayeredShader>, Own, "XMaterial", 7, {3, "num_layers", 4, 0, 0},
     {7, "is_texture", 1, 0, 0}},
    {"XTexPlacement2D", Make<XTexPlacement2D>, Own, "", 20, {1, "translate_frame_u", 2, 1, 0},
     {20, "is_wrapped_v", 1, 0, 0}},
    {"XTexture", Make<XTexture>, Own, "", 0, {}, {}},
    {"XBumpMap", Make<XBumpMap>, Own, "XTexture", 2, {1, "bump_depth", 2, 1, 0},
     {2, "placement", 9, 0, 0}},
    {"XEnvMap", Make<XEnvMap>, Own, "XTexture", 1, {1, "placement", 9, 0, 90},
     {1, "placement", 9, 0, 90}},
    {"XCubeMap", Make<XCubeMap>, Own, "XEnvMap", 8, {2, "dynamic", 1, 0, 0},
     {8, "back", 9, 0, 89}},
    {"XSphereMap", Make<XSphereMap>, Own, "XEnvMap", 2, {2, "image", 9, 0, 89},
     {2, "image", 9, 0, 89}},
    // Shapes, geometry, cameras, volumes, collision shapes and collections
    {"XShape", Make<XShape>, Own, "", 0, {}, {}},
    {"XGeometry", Make<XGeometry>, Own, "XShape", 3, {1, "points", 12, 5, 0},
     {3, "intermediate_object", 1, 0, 0}},
    {"XLattice", Make<XLattice>, Own, "XGeometry", 8, {4, "divisions_s", 4, 0, 0},
     {8, "", 0, 0, 0}},
    {"XParametricSurface", Make<XParametricSurface>, Own, "XGeometry", 7, {4, "type_u", 4, 0, 0},
     {7, "num_cvs_v", 4, 0, 0}},
    {"XNurbsSurface", Make<XNurbsSurface>, Own, "XParametricSurface", 11, {8, "degree_u", 4, 0, 0},
     {11, "knots_v", 11, 4, 0}},
    {"XParametricCurve", Make<XParametricCurve>, Own, "XGeometry", 4, {4, "curve_type", 4, 0, 0},
     {4, "curve_type", 4, 0, 0}},
    {"XNurbsCurve", Make<XNurbsCurve>, Own, "XParametricCurve", 6, {5, "degree", 4, 0, 0},
     {6, "knots", 11, 0, 0}},
    {"XParticleShape", Make<XParticleShape>, Own, "XGeometry", 10, {4, "emitters", 14, 4, 101},
     {10, "particle_type", 4, 0, 0}},
    {"XBaseLattice", Make<XBaseLattice>, Own, "XShape", 3, {1, "x_size", 2, 0, 0},
     {3, "z_size", 2, 0, 0}},
    {"XCamera", Make<XCamera>, Own, "XShape", 5, {1, "aspect", 2, 1, 0},
     {5, "vert_aspect", 2, 1, 0}},
    {"XVolumeObject", Make<XVolumeObject>, Own, "XShape", 0, {}, {}},
    {"XVolumeBox", Make<XVolumeBox>, Own, "XVolumeObject", 3, {1, "x_size", 2, 1, 0},
     {3, "z_size", 2, 1, 0}},
    {"XVolumeCone", Make<XVolumeCone>, Own, "XVolumeObject", 2, {1, "angle", 2, 1, 0},
     {2, "cap", 2, 1, 0}},
    {"XVolumeCylinder", Make<XVolumeCylinder>, Own, "XVolumeObject", 2, {1, "radius", 2, 1, 0},
     {2, "height", 2, 1, 0}},
    {"XVolumeSphere", Make<XVolumeSphere>, Own, "XVolumeObject", 1, {1, "radius", 2, 1, 0},
     {1, "radius", 2, 1, 0}},
    {"XCollisionObject", Make<XCollisionObject>, Own, "XShape", 2, {1, "gravity_scale", 2, 0, 0},
     {2, "mass", 2, 0, 0}},
    {"XCollisionBox", Make<XCollisionBox>, Own, "XCollisionObject", 5, {3, "x_size", 2, 0, 0},
     {5, "z_size", 2, 0, 0}},
    {"XCollisionCapsule", Make<XCollisionCapsule>, Own, "XCollisionObject", 4, {3, "length", 2, 0, 0},
     {4, "radius", 2, 0, 0}},
    {"XCollisionCone", Make<XCollisionCone>, Own, "XCollisionObject", 4, {3, "angle", 2, 0, 0},
     {4, "cap", 2, 0, 0}},
    {"XCollisionCylinder", Make<XCollisionCylinder>, Own, "XCollisionObject", 4, {3, "length", 2, 0, 0},
     {4, "radius", 2, 0, 0}},
    {"XCollisionMesh", Make<XCollisionMesh>, Own, "XCollisionObject", 4, {3, "points", 12, 4, 0},
     {4, "indices", 13, 4, 0}},
    {"XCollisionSphere", Make<XCollisionSphere>, Own, "XCollisionObject", 3, {3, "radius", 2, 0, 0},
     {3, "radius", 2, 0, 0}},
    {"XNodeCollection", Make<XNodeCollection>, Own, "", 1, {1, "items", 14, 4, 86},
     {1, "items", 14, 4, 86}},
    {"XObjectSet", Make<XObjectSet>, Own, "XNodeCollection", 2, {2, "annotation", 8, 0, 0},
     {2, "annotation", 8, 0, 0}},
    // Lights
    {"XLight", Make<XLight>, Own, "XShape", 6, {1, "intensity", 2, 1, 0},
     {6, "emit_specular", 1, 0, 0}},
    {"XAmbientLight", Make<XAmbientLight>, Own, "XLight", 9, {7, "ambient_shade", 2, 1, 0},
     {9, "casts_soft_shadows", 1, 0, 0}},
    {"XExtendedLight", Make<XExtendedLight>, Own, "XLight", 13, {7, "shadow_radius", 2, 1, 0},
     {13, "casts_soft_shadows", 1, 0, 0}},
    {"XDirectionalLight", Make<XDirectionalLight>, Own, "XExtendedLight", 14, {14, "shadow_angle", 2, 1, 0},
     {14, "shadow_angle", 2, 1, 0}},
    {"XSpotLight", Make<XSpotLight>, Own, "XExtendedLight", 28, {14, "cone_angle", 2, 1, 0},
     {28, "third_decay_region_end", 2, 0, 0}},
    {"XVolumeLight", Make<XVolumeLight>, Own, "XExtendedLight", 15, {14, "arc", 2, 1, 0},
     {15, "cone_end_radius", 2, 1, 0}},

    // Classes that answer with an ancestor's accessor
    {"XTexPlacement3D", Make<XTexPlacement3D>, Shares, "XBone", 55, {}, {}},
    {"XGeometryConstraint", Make<XGeometryConstraint>, Shares, "XConstraint", 58, {}, {}},
    {"XParentConstraint", Make<XParentConstraint>, Shares, "XConstraint", 58, {}, {}},
    {"XUseBackgroundShader", Make<XUseBackgroundShader>, Shares, "XMaterial", 2, {}, {}},
    {"XRampShader", Make<XRampShader>, Shares, "XSurfaceShader", 3, {}, {}},
    {"XPhong", Make<XPhong>, Shares, "XSpecular", 9, {}, {}},
    {"XLayeredTexture", Make<XLayeredTexture>, Shares, "XTexture", 0, {}, {}},
    {"XLocator", Make<XLocator>, Shares, "XShape", 0, {}, {}},
    {"XMesh", Make<XMesh>, Shares, "XGeometry", 3, {}, {}},
    {"XPolygonMesh", Make<XPolygonMesh>, Shares, "XGeometry", 3, {}, {}},
    {"XParametricBase", Make<XParametricBase>, Shares, "XGeometry", 3, {}, {}},
    {"XBezierPatch", Make<XBezierPatch>, Shares, "XParametricSurface", 7, {}, {}},
    {"XHermitePatch", Make<XHermitePatch>, Shares, "XParametricSurface", 7, {}, {}},
    {"XBezierCurve", Make<XBezierCurve>, Shares, "XParametricCurve", 4, {}, {}},
    {"XHermiteCurve", Make<XHermiteCurve>, Shares, "XParametricCurve", 4, {}, {}},
    {"XDisplayLayer", Make<XDisplayLayer>, Shares, "XNodeCollection", 1, {}, {}},
    {"XRenderLayer", Make<XRenderLayer>, Shares, "XNodeCollection", 1, {}, {}},
    {"XAreaLight", Make<XAreaLight>, Shares, "XExtendedLight", 13, {}, {}},
    {"XPointLight", Make<XPointLight>, Shares, "XExtendedLight", 13, {}, {}},
    // Classes that answer with the base accessor
    {"XBase", Make<XBase>, Shares, "", 0, {}, {}},
    {"XShadingNode", Make<XShadingNode>, Shares, "", 0, {}, {}},
    {"XHwShader", Make<XHwShader>, Shares, "", 0, {}, {}},
    {"XMeshVertexColours", Make<XMeshVertexColours>, Shares, "", 0, {}, {}},
    {"XAnimationTake", Make<XAnimationTake>, Shares, "", 0, {}, {}},
};

// A linear scan that compares text, not pointers, since the std::string operand selects its own
// comparison. The result points into the constant table, so it needs no release and stays valid.
const AccessorCase* FindCase(const std::string& node) {
    for (const AccessorCase& c : kCases)
        if (node == c.node) return &c;
    // Null tells callers that the name is not in the table; AccessorOf and the lookup test each
    // turn that into a failure.
    return nullptr;
}

// Collects the four answers by id so they can be compared as a unit. The name-to-id direction is
// not part of a Row and is tested separately.
Row Lookup(const XPropertyAccessor& accessor, int32_t id) {
    return {id, accessor.GetPropertyName(id), accessor.GetPropertyType(id), accessor.GetPropertyFlags(id),
            accessor.GetPropertyNodeType(id)};
}

// Compares the answers but not the ids, so the caller must have looked up the same id on both
// sides. The checks are non-fatal: one call reports all the fields that differ.
void ExpectRow(const Row& expected, const Row& actual) {
    EXPECT_EQ(expected.name, actual.name) << "id " << expected.id;
    EXPECT_EQ(expected.type, actual.type) << "id " << expected.id;
    EXPECT_EQ(expected.flags, actual.flags) << "id " << expected.id;
    EXPECT_EQ(expected.nodeType, actual.nodeType) << "id " << expected.id;
}

// One node of every class in the table, made once; and its accessor.
class PropertyTables : public ::testing::Test {
protected:
    // Creates the node on first use and keeps it in m_nodes, so later calls for the same class
    // reuse it. The empty name stands for the base accessor, which lets roots and sharing classes
    // without an ancestor be written as "" in the table.
    const XPropertyAccessor& AccessorOf(const std::string& node) {
        if (node.empty()) return BasePropertyAccessor();
        auto found = m_nodes.find(node);
        // A name that was not in the table is cached too, so its failure is reported once per test
        // and not at each use.
        if (found == m_nodes.end()) {
            const AccessorCase* c = FindCase(node);
            // Non-fatal on purpose of the return type: a function returning a reference cannot use
            // the fatal assertions, which return void. Execution goes on to the fallback below.
            if (!c) ADD_FAILURE() << "no case for " << node;
            // An unknown name gets a plain XBase node, so there is still an object to dereference.
            // The test has already failed at that point, and the node only keeps it from crashing.
            found = m_nodes.emplace(node, c ? c->make(&m_model) : std::make_unique<XBase>(&m_model)).first;
        }
        // The node stays owned by the map until the fixture is destroyed, so an accessor obtained
        // here can be held while further nodes are added; growing a std::map does not move its
        // elements.
        return found->second->GetPropertyAccessor();
    }
    // The accessor of the class the lookups of a case defer to.
    const XPropertyAccessor& ParentOf(const AccessorCase& c) { return AccessorOf(c.parent); }

    // check(case, its accessor, its parent's) for every class of the table,
    // or only for those with an accessor of their own.
    template <class Check>
    void ForEachClass(Check check, bool ownOnly = false) {
        // Classes are visited in table order, which decides the order of results that a check
        // collects.
        for (const AccessorCase& c : kCases) {
            // Leaves out classes that return an ancestor's object, so totals do not count the same
            // accessor under several names.
            if (ownOnly && c.accessor != Own) continue;
            // Adds the class name to any failure raised within the check, which is why the checks
            // themselves print only ids or property names.
            SCOPED_TRACE(c.node);
            // A fatal assertion inside the check returns from the check alone. The loop goes on,
            // so one broken class does not hide the results for those after it.
            check(c, AccessorOf(c.node), ParentOf(c));
        }
    }
    // For checks that add up or list own rows. With sharing classes included, XPhong would be
    // visited as well as XSpecular although both return one accessor.
    template <class Check>
    void ForEachOwnAccessor(Check check) { ForEachClass(check, true); }

    // Declared before m_nodes because members are destroyed in reverse order: the nodes, which
    // were constructed with this model, go first and the model last.
    XModel m_model;
    // Keyed by class name. Google Test builds a new fixture for each test, so the cache starts
    // empty each time and no node carries over.
    std::map<std::string, std::unique_ptr<XBase>> m_nodes;
};

} // namespace

// Each class has the count of its table, its own rows from its parent's count
// on, and its accessor: its own, or the one it shares.
TEST_F(PropertyTables, EveryClassHasItsCountAndItsOwnRows) {
    // Three kinds of class pass through here: sharers stop after the identity check, classes with
    // an empty own table stop after the count, and the rest have their first and last own rows
    // compared.
    ForEachClass([](const AccessorCase& c, const XPropertyAccessor& accessor, const XPropertyAccessor& parent) {
        // Checked before the split, so it holds for sharing classes too: XMesh must report the 3
        // properties of XGeometry.
        EXPECT_EQ(c.count, accessor.GetNumProperties());
        // Identity is compared, not equal answers, so a separate accessor with the same contents
        // would fail. There are no own rows to look at afterwards.
        if (c.accessor == Shares) {
            EXPECT_EQ(&parent, &accessor);
            return;
        }
        // A root's parent is the base accessor, so for XBone this and the next check ask the same
        // thing. For XJoint they differ: it must be neither the bone's accessor nor the base one.
        EXPECT_NE(&parent, &accessor);
        EXPECT_NE(&BasePropertyAccessor(), &accessor);
        // XTexture, XShape and XVolumeObject have their own accessor but add no rows. Their first
        // and last are default Rows with id 0, which the range checks below would reject.
        if (c.count == parent.GetNumProperties()) return;
        // Ties the table to the numbering rule before any row is read: XBlinn follows XSpecular's
        // 9, so its first id must be 10. Being fatal, it avoids comparing rows at an id that is
        // already wrong.
        ASSERT_EQ(parent.GetNumProperties() + 1, c.first.id);
        // The last id equals the total because ids start at 1 and leave no gap: XBlinn's 9
        // inherited and 2 own rows end at 11.
        ASSERT_EQ(c.count, c.last.id);
        // Only the two ends of the own range are compared with literal values; rows between them
        // are covered by the rule-based tests and by the selected lookups further down.
        ExpectRow(c.first, Lookup(accessor, c.first.id));
        ExpectRow(c.last, Lookup(accessor, c.last.id));
    });
}

// Fixed totals catch a class or row added or dropped without its expectations being updated. 82 is
// the 85 accessors less the three whose own table is empty.
TEST_F(PropertyTables, ThereAre85AccessorsAnd383OwnRowsIn82Tables) {
    // A set of addresses, so two classes marked Own that returned the same object would count once
    // and make the total fall short.
    std::set<const XPropertyAccessor*> accessors;
    int32_t rows = 0, tables = 0;
    ForEachOwnAccessor([&](const AccessorCase&, const XPropertyAccessor& accessor, const XPropertyAccessor& parent) {
        accessors.insert(&accessor);
        // Subtracting the parent's total leaves the rows the class adds itself: 79 - 55 = 24 for
        // XEmitter, and 55 - 0 = 55 for XBone, whose parent is the base accessor.
        int32_t own = accessor.GetNumProperties() - parent.GetNumProperties();
        rows += own;
        // A table counts only if it holds at least one row, so an accessor that merely passes on
        // its parent's answers is left out.
        tables += own > 0 ? 1 : 0;
    });
    EXPECT_EQ(85u, accessors.size());
    EXPECT_EQ(383, rows);
    EXPECT_EQ(82, tables);
}

// Ids 1 to the parent's count are the parent's properties; the own ids follow
// consecutively, unknown to the parent.
TEST_F(PropertyTables, OwnIdsRunOnFromTheParentsCount) {
    // Walks the whole range in two parts, split at the parent's count. For XAir that is ids 1 to
    // 66 compared with XField, then 67 to 73 as its own.
    ForEachOwnAccessor([](const AccessorCase& c, const XPropertyAccessor& accessor, const XPropertyAccessor& parent) {
        int32_t inherited = parent.GetNumProperties();
        for (int32_t id = 1; id <= inherited; ++id) {
            // The parent's answers serve as the expectation, so no inherited row has to be
            // repeated in the case table. Since the parent is checked against its own parent in
            // turn, agreement reaches back to the root.
            Row expected = Lookup(parent, id);
            // An inherited id must have a name. This holds because no listed class names XLattice
            // as its parent, the one class with nameless ids inside its range.
            EXPECT_FALSE(expected.name.empty()) << "id " << id;
            ExpectRow(expected, Lookup(accessor, id));
        }
        // Converted to std::string so that the text is compared; comparing the two character
        // pointers would not be reliable.
        bool lattice = std::string(c.node) == "XLattice";
        for (int32_t id = inherited + 1; id <= c.count; ++id) {
            // The own range must be new to the parent: XField answers nothing for 67, although
            // XAir, XDrag and its other subclasses give that id a meaning.
            EXPECT_EQ("", parent.GetPropertyName(id)) << "id " << id;
            // The lattice's last two ids name nothing: its links reuse ids 5 and 6.
            EXPECT_EQ(lattice && id > 6, accessor.GetPropertyName(id).empty()) << "id " << id;
        }
    });
}

// Makes a round trip from id to name and back. Inherited ids are included, because that is where
// an own property with the same name would shadow an earlier one.
TEST_F(PropertyTables, LookupsByIdAndByNameAgree) {
    ForEachClass([](const AccessorCase& c, const XPropertyAccessor& accessor, const XPropertyAccessor&) {
        std::string node = c.node;
        // The upper bound is the accessor's own count, so the number of ids tried follows the
        // accessor; whether that count is right is checked in the test of counts.
        for (int32_t id = 1; id <= accessor.GetNumProperties(); ++id) {
            // The skin cluster's own "affected" shadows the deformer's; the
            // lattice's links share ids 5 and 6 and ids 7 and 8 name nothing.
            bool known = (node == "XSkinCluster" && id == 1) || (node == "XLattice" && id >= 5);
            // These ids cannot all make the round trip. On the skin cluster, id 1 gives
            // "affected", but that name gives 4; on the lattice, id 7 gives an empty name, which
            // gives 0.
            if (known) continue;
            std::string name = accessor.GetPropertyName(id);
            EXPECT_EQ(id, accessor.GetPropertyId(name)) << name;
        }
    });
}

// The rule runs one way. A property of another type must have node type 0, but a node property may
// have 0 as well, as XBlendShape's "base_shape" does.
TEST_F(PropertyTables, OnlyNodeReferencesAndListsNameANodeType) {
    ForEachClass([](const AccessorCase&, const XPropertyAccessor& accessor, const XPropertyAccessor&) {
        for (int32_t id = 1; id <= accessor.GetNumProperties(); ++id) {
            int32_t type = accessor.GetPropertyType(id);
            // The lattice's id 8 has type 0 and therefore also passes through here, where a node
            // type left on a nameless id would show up.
            if (type != kPropertyNode && type != kPropertyNodeList) {
                EXPECT_EQ(0, accessor.GetPropertyNodeType(id)) << "id " << id;
            }
            // Relies on the property constants from kPropertyBool to kPropertyNodeList being
            // consecutive. kPropertyNone is let through separately for ids that are within the
            // count but name nothing.
            EXPECT_TRUE(type == kPropertyNone || (type >= kPropertyBool && type <= kPropertyNodeList)) << "id " << id;
        }
    });
}

// Outside is relative to the class: 56 names nothing on XBone, although XJoint, one step down,
// uses it.
TEST_F(PropertyTables, IdsAndNamesOutsideTheTableNameNothing) {
    ForEachClass([](const AccessorCase& c, const XPropertyAccessor& accessor, const XPropertyAccessor&) {
        // 0 and count + 1 sit just beyond the two ends of the range. The extreme values matter
        // because an accessor that subtracts from an id before checking it would overflow on
        // INT_MIN.
        for (int32_t id : {0, -1, c.count + 1, INT_MIN, INT_MAX}) {
            // An unknown id must give an empty name and three zeros, so callers cannot mistake a
            // leftover type or flag for a property.
            ExpectRow(Row{id, "", 0, 0, 0}, Lookup(accessor, id));
        }
        // This includes the lattice, where ids 7 and 8 do answer with an empty name: the name
        // lookup must still give 0 and not find one of them.
        EXPECT_EQ(0, accessor.GetPropertyId(""));
    });
}

// The node-side lookups answer what the node's accessor answers.
TEST_F(PropertyTables, NodeWrappersAgreeWithTheAccessor) {
    // The node's methods take unsigned ids while the accessor takes signed ones, so this also
    // tests the conversion between the two, at the edges of the range and far beyond them.
    ForEachClass([this](const AccessorCase& c, const XPropertyAccessor& accessor, const XPropertyAccessor&) {
        // A fresh node, not the cached one. The identity check that follows thereby shows that two
        // nodes of a class return the same accessor object.
        std::unique_ptr<XBase> node = c.make(&m_model);
        // Fatal, because comparing the node's answers with those of a different accessor would
        // only repeat this one failure for each id.
        ASSERT_EQ(&accessor, &node->GetPropertyAccessor());
        // Goes one step past the edges on both sides, so unknown ids are compared as well as known
        // ones.
        for (int32_t id = -1; id <= c.count + 1; ++id) {
            // The conversion is modular: -1 becomes 4294967295, and the node must treat that as
            // the unknown id -1.
            uint32_t nodeId = static_cast<uint32_t>(id);
            std::string name = accessor.GetPropertyName(id);
            EXPECT_EQ(name, node->GetPropertyName(nodeId)) << "id " << id;
            EXPECT_EQ(accessor.GetPropertyType(id), node->GetPropertyType(nodeId)) << "id " << id;
            // Both sides look up the name just read, so shadowing needs no exception here:
            // "affected" from the skin cluster's id 1 gives 4 on each. An id that names nothing
            // yields the empty name, and both must answer 0.
            EXPECT_EQ(static_cast<uint32_t>(accessor.GetPropertyId(name)), node->GetPropertyId(name)) << name;
        }
        // The low 31 bits of this id are 1. A node that dropped the top bit would answer with its
        // first property, for a bone "rotation", where an empty name is due.
        EXPECT_EQ("", node->GetPropertyName(0x80000001u));
        // As a signed id this is -1, so it must have no type.
        EXPECT_EQ(0, node->GetPropertyType(UINT32_MAX));
    });
}

namespace {

// Picks the accessor method that Answer calls. Failure messages print it as a number counted from
// 0, so "op 2" means Id.
enum Op { Name, Type, Id, Flags, NodeType };

// One lookup asked of each of several classes, and its answer (a name, or a
// number as text).
struct LookupCase {
    // Each class listed must give the same answer, which keeps a statement about a whole family in
    // one row.
    std::vector<std::string> nodes;
    // Determines which of the two inputs below is used: the name for Id, the id for the other
    // four.
    Op op;
    // Left at 0 when the lookup goes by name.
    int32_t id;
    // Left empty when the lookup goes by id. It is a std::string so that it can hold a zero byte.
    std::string name;
    // Numbers are kept as decimal text, so names and numbers share one field and one comparison.
    // An unknown property is "" for a name lookup and "0" for the others.
    std::string expected;
};

// An empty expected name states that the id must name nothing on these classes, as for id 64 on
// XLookAtConstraint, whose ids end at 63.
LookupCase NameOf(std::vector<std::string> nodes, int32_t id, const char* expected) {
    return {std::move(nodes), Name, id, "", expected};
}
// Takes the name as std::string, not as a character pointer, so that the nine-byte "rotation" with
// its trailing zero byte arrives whole. An expected 0 means the name is unknown.
LookupCase IdOf(std::vector<std::string> nodes, std::string name, int32_t expected) {
    return {std::move(nodes), Id, 0, std::move(name), std::to_string(expected)};
}
// The number is turned into text with std::to_string, as in Answer; formatting it differently on
// one side would make equal values compare as unequal.
LookupCase TypeOf(std::vector<std::string> nodes, int32_t id, int32_t expected) {
    return {std::move(nodes), Type, id, "", std::to_string(expected)};
}
// The expected value covers all the flag bits at once: 5 for the points of XGeometry must match
// exactly, not merely contain the bits.
LookupCase FlagsOf(std::vector<std::string> nodes, int32_t id, int32_t expected) {
    return {std::move(nodes), Flags, id, "", std::to_string(expected)};
}
// Expecting 0 states either that the property is not a node reference or that it is one that names
// no node type.
LookupCase NodeTypeOf(std::vector<std::string> nodes, int32_t id, int32_t expected) {
    return {std::move(nodes), NodeType, id, "", std::to_string(expected)};
}

// Performs the lookup a case describes and returns it in the same text form the builders used for
// the expectation.
std::string Answer(const XPropertyAccessor& accessor, const LookupCase& c) {
    // A new Op needs a case here as well as a builder; without one it would fall through to the
    // result after the switch.
    switch (c.op) {
    case Name: return accessor.GetPropertyName(c.id);
    case Type: return std::to_string(accessor.GetPropertyType(c.id));
    case Id: return std::to_string(accessor.GetPropertyId(c.name));
    case Flags: return std::to_string(accessor.GetPropertyFlags(c.id));
    case NodeType: return std::to_string(accessor.GetPropertyNodeType(c.id));
    }
    // Reached only for a value outside the five operations. No row expects this text, so such a
    // case fails instead of passing by chance.
    return "?";
}

// Includes XGeometryConstraint and XParentConstraint, which share XConstraint's accessor. These
// lists must be defined before kLookups, whose initialiser copies them: objects in one source file
// are initialised in order of definition.
const std::vector<std::string> kConstraints = {"XConstraint", "XAimConstraint", "XLookAtConstraint",
    "XNormalConstraint", "XOrientConstraint", "XPointConstraint", "XPoleVectorConstraint", "XScaleConstraint",
    "XTangentConstraint", "XGeometryConstraint", "XParentConstraint"};
// Leaves out XField itself, since ids from 67 on mean something only in its subclasses. Rows about
// the ids they share add it through Plus.
const std::vector<std::string> kFieldKinds = {"XAir", "XDrag", "XGravity", "XNewton", "XRadial", "XTurbulence",
    "XUniform", "XVolumeAxis", "XVortex"};
// Leaves out XNonLinearDeformer, which is added where a row concerns the shared "handle". The list
// cannot serve for id 4, because XNonLinearWave has "min_radius" there and the other five have
// "low_bound".
const std::vector<std::string> kNonLinear = {"XNonLinearBend", "XNonLinearFlare", "XNonLinearSine",
    "XNonLinearSquash", "XNonLinearTwist", "XNonLinearWave"};
// XSkinCluster is missing because the rows using this list expect "affected" to give 1, while on
// the skin cluster it gives 4. A new deformer belongs here unless it also redefines that name.
const std::vector<std::string> kDeformersButSkin = {"XDeformer", "XBlendShape", "XCluster", "XFFD",
    "XJiggleDeformer", "XJointCluster", "XNonLinearDeformer", "XNonLinearBend", "XNonLinearFlare", "XNonLinearSine",
    "XNonLinearSquash", "XNonLinearTwist", "XNonLinearWave", "XSculptDeformer", "XWireDeformer", "XWrapDeformer"};
// Mixes classes with their own accessor and sharers, so it suits only names that answer alike
// across the family, such as "colour", which is 2 throughout.
const std::vector<std::string> kLights = {"XLight", "XAmbientLight", "XExtendedLight", "XDirectionalLight",
    "XSpotLight", "XVolumeLight", "XAreaLight", "XPointLight"};

// Takes the first list by value, so it extends a copy and the shared lists stay unchanged.
// Duplicates are kept and would merely be tested twice.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The same name can have different ids in sibling branches. XAmbientLight follows XLight's 6
// properties directly and has "casts_soft_shadows" at 9, while the classes under XExtendedLight
// have it at 13, because that table runs from 7 to 13. XSpotLight inherits the 13 and starts its
// own rows at 14. Likewise "transparency" is 3 under XSurfaceShader but 5 under XLambert.
// Inserting a row into a parent table therefore changes expectations here for its descendants.
const LookupCase kLookups[] = {
    // Names match exactly: case, blanks and bytes after the name count.
    IdOf({"XBone"}, "rotation", 1),
    IdOf({"XBone"}, "Rotation", 0),
    IdOf({"XBone"}, "rotation ", 0),
    IdOf({"XBone"}, std::string("rotation\0", 9), 0),
    NameOf({"XBone"}, 55, "max_rotateZ_limit"),
    NodeTypeOf({"XBone"}, 15, 86),
    NodeTypeOf({"XBone"}, 16, 86),
    NodeTypeOf({"XBone"}, 1, 0),
    FlagsOf({"XBone"}, 9, 2),
    FlagsOf({"XBone"}, 20, 2),
    NameOf({"XJoint"}, 56, "segment_scale_compensate"),
    NameOf({"XJoint", "XTexPlacement3D", "XField", "XEmitter", "XAir"}, 1, "rotation"),

    // Transforms, constraints, IK chains and animation cycles
    NameOf({"XLookAtConstraint"}, 60, "aim_vector"),
    NameOf({"XLookAtConstraint"}, 64, ""),
    NameOf({"XAimConstraint", "XOrientConstraint", "XPointConstraint", "XScaleConstraint", "XPoleVectorConstraint"},
           59, "offset"),
    NameOf({"XNormalConstraint", "XTangentConstraint"}, 59, "aim_vector"),
    NameOf({"XPoleVectorConstraint"}, 60, "pivot_space"),
    NodeTypeOf(kConstraints, 57, 86),
    NodeTypeOf(kConstraints, 58, 86),
    NodeTypeOf(kConstraints, 56, 0),
    NodeTypeOf({"XIkChain"}, 1, 86),
    NodeTypeOf({"XIkChain"}, 2, 86),
    NodeTypeOf({"XIkChain"}, 10, 86),
    IdOf({"XIkChain"}, "poweight", 6),
    IdOf({"XAnimCycle"}, "num_frames", 4),
    TypeOf({"XAnimCycle"}, 4, 4),
    IdOf({"XAnimCycle"}, "start_time", 0),

    // Fields and emitters: siblings reuse ids for other properties.
    NameOf({"XAir"}, 67, "speed"),
    NameOf({"XDrag", "XGravity", "XUniform", "XVolumeAxis"}, 67, "direction"),
    NameOf({"XNewton"}, 67, "min_distance"),
    NameOf({"XRadial"}, 67, "radial_type"),
    NameOf({"XTurbulence"}, 67, "frequency"),
    NameOf({"XVortex"}, 67, "axis"),
    NameOf({"XField"}, 67, ""),
    NameOf({"XEmitter"}, 56, "rate"),
    NameOf(Plus({"XField"}, kFieldKinds), 56, "magnitude"),
    IdOf(Plus({"XField"}, kFieldKinds), "max_distance", 58),
    IdOf({"XEmitter"}, "max_distance", 57),
    IdOf({"XField"}, "section_radius", 64),
    TypeOf(Plus({"XField"}, kFieldKinds), 63, 5),
    TypeOf(Plus({"XField"}, kFieldKinds), 66, 4),
    NodeTypeOf(Plus({"XField"}, kFieldKinds), 61, 40),
    NodeTypeOf({"XEmitter"}, 63, 0),

    // Deformers
    NameOf({"XBlendShape", "XCluster", "XJointCluster"}, 3, "weights"),
    NameOf({"XFFD"}, 3, "base_lattice"),
    NameOf({"XJiggleDeformer"}, 3, "motion_multiplier"),
    NameOf(Plus({"XNonLinearDeformer"}, kNonLinear), 3, "handle"),
    NameOf({"XSkinCluster"}, 3, "influences"),
    NameOf({"XSculptDeformer"}, 3, "max_displacement"),
    NameOf({"XWireDeformer"}, 3, "wire_scale"),
    NameOf({"XWrapDeformer"}, 3, "dropoff"),
    // The skin cluster's own "affected" comes first by name; id 1 stays the deformer's.
    IdOf({"XSkinCluster"}, "affected", 4),
    TypeOf({"XSkinCluster"}, 4, 9),
    NameOf({"XSkinCluster"}, 1, "affected"),
    TypeOf({"XSkinCluster"}, 1, 14),
    NodeTypeOf({"XSkinCluster"}, 1, 26),
    NodeTypeOf({"XSkinCluster"}, 4, 26),
    IdOf(kDeformersButSkin, "affected", 1),
    IdOf({"XWireDeformer"}, "base_wires", 9),
    IdOf({"XWireDeformer"}, "wires", 7),
    NameOf({"XWireDeformer"}, 9, "base_wires"),
    NameOf({"XNonLinearBend", "XNonLinearFlare", "XNonLinearSine", "XNonLinearSquash", "XNonLinearTwist"}, 4,
           "low_bound"),
    NameOf({"XNonLinearWave"}, 4, "min_radius"),
    IdOf({"XNonLinearSquash"}, "max_expand_position", 10),
    IdOf({"XNonLinearSquash"}, "max_expand_pos", 0),
    NodeTypeOf({"XCluster", "XJointCluster"}, 5, 86),
    NodeTypeOf({"XBlendShape"}, 5, 0),

    // Materials, shading nodes and textures
    IdOf({"XSurfaceShader", "XRampShader"}, "transparency", 3),
    IdOf({"XLambert", "XSpecular", "XPhong", "XBlinn", "XPhongE", "XAnisotropic"}, "transparency", 5),
    NameOf({"XLambert"}, 3, "ambient"),
    NameOf({"XLayeredShader"}, 3, "num_layers"),
    IdOf({"XMaterial", "XLambert", "XUseBackgroundShader"}, "hardwareShader", 1),
    IdOf({"XMaterial"}, "hardware_shader", 0),
    NodeTypeOf({"XLambert"}, 6, 3),
    NodeTypeOf({"XLambert"}, 7, 4),
    NodeTypeOf({"XLayeredShader"}, 4, 7),
    NodeTypeOf({"XLayeredShader"}, 5, 7),
    NodeTypeOf({"XLayeredShader"}, 6, 7),
    NodeTypeOf({"XEnvMap", "XCubeMap", "XSphereMap"}, 1, 90),
    TypeOf({"XBumpMap"}, 2, 9),
    NodeTypeOf({"XBumpMap"}, 2, 0),
    NameOf({"XAnisotropic"}, 10, "tangentu"),
    NameOf({"XBlinn"}, 10, "eccentricity"),
    NameOf({"XPhongE"}, 10, "highlight_size"),
    IdOf({"XPhongE"}, "roughness", 11),
    IdOf({"XAnisotropic"}, "roughness", 14),
    NameOf({"XTexPlacement2D"}, 1, "translate_frame_u"),
    NameOf({"XBumpMap"}, 1, "bump_depth"),

    // Shapes, geometry, cameras, volumes, collision shapes and collections
    FlagsOf({"XGeometry", "XMesh", "XPolygonMesh", "XParametricBase"}, 1, 5),
    NodeTypeOf({"XGeometry", "XMesh", "XPolygonMesh", "XParametricBase"}, 2, 114),
    IdOf({"XShape", "XLocator", "XVolumeObject"}, "points", 0),
    // The lattice's links share ids 5 and 6 with the divisions: by id the
    // divisions are found, the links by name only.
    NameOf({"XLattice"}, 5, "divisions_t"),
    TypeOf({"XLattice"}, 5, 4),
    FlagsOf({"XLattice"}, 5, 0),
    NodeTypeOf({"XLattice"}, 5, 0),
    NameOf({"XLattice"}, 6, "divisions_u"),
    IdOf({"XLattice"}, "ffd", 5),
    IdOf({"XLattice"}, "base_lattice", 6),
    NameOf({"XLattice"}, 7, ""),
    NameOf({"XLattice"}, 8, ""),
    TypeOf({"XLattice"}, 8, 0),
    IdOf({"XNurbsSurface"}, "degree_u", 8),
    IdOf({"XNurbsSurface"}, "degree_v", 9),
    TypeOf({"XNurbsSurface"}, 4, 4),
    TypeOf({"XNurbsSurface"}, 7, 4),
    NameOf({"XParametricSurface", "XNurbsSurface", "XBezierPatch", "XHermitePatch"}, 4, "type_u"),
    NameOf({"XParametricCurve", "XNurbsCurve", "XBezierCurve", "XHermiteCurve"}, 4, "curve_type"),
    NameOf({"XLattice"}, 4, "divisions_s"),
    NameOf({"XParticleShape"}, 4, "emitters"),
    NameOf({"XNurbsCurve"}, 5, "degree"),
    NameOf({"XVolumeBox", "XBaseLattice"}, 1, "x_size"),
    NameOf({"XCollisionBox"}, 3, "x_size"),
    FlagsOf({"XVolumeBox"}, 1, 1),
    FlagsOf({"XBaseLattice"}, 1, 0),
    FlagsOf({"XCollisionBox"}, 3, 0),
    NameOf({"XCamera"}, 1, "aspect"),
    NameOf({"XVolumeCone"}, 1, "angle"),
    NameOf({"XVolumeCylinder", "XVolumeSphere"}, 1, "radius"),
    NameOf({"XCollisionObject", "XCollisionSphere", "XCollisionMesh"}, 1, "gravity_scale"),
    NameOf({"XNodeCollection", "XDisplayLayer", "XRenderLayer", "XObjectSet"}, 1, "items"),
    NameOf({"XObjectSet"}, 2, "annotation"),
    TypeOf({"XObjectSet"}, 2, 8),
    NameOf({"XDisplayLayer", "XRenderLayer"}, 2, ""),

    // Lights
    IdOf({"XAmbientLight"}, "shadow_radius", 8),
    IdOf({"XExtendedLight", "XDirectionalLight", "XSpotLight", "XVolumeLight", "XAreaLight", "XPointLight"},
         "shadow_radius", 7),
    IdOf({"XAmbientLight"}, "casts_soft_shadows", 9),
    IdOf({"XExtendedLight", "XSpotLight", "XPointLight"}, "casts_soft_shadows", 13),
    IdOf(kLights, "cast_soft_shadows", 0),
    NameOf({"XDirectionalLight"}, 14, "shadow_angle"),
    NameOf({"XSpotLight"}, 14, "cone_angle"),
    NameOf({"XVolumeLight"}, 14, "arc"),
    NameOf({"XAreaLight", "XPointLight"}, 14, ""),
    IdOf(kLights, "color", 0),
    IdOf(kLights, "colour", 2),
};

} // namespace

// Each row is tried on each class it lists, through the cached nodes, so sharing classes are asked
// through their own node and not through the ancestor's.
TEST_F(PropertyTables, LookupsAnswerAsTheTablesSay) {
    for (const LookupCase& c : kLookups) {
        for (const std::string& node : c.nodes) {
            // Fatal, so a misspelt class ends the test here. Otherwise AccessorOf would use a
            // plain XBase, whose empty and zero answers could agree with a row that expects
            // nothing.
            ASSERT_NE(nullptr, FindCase(node)) << node;
            // Compares text with text. No trace scope is open here, so the message has to carry
            // the class, the operation and both inputs itself.
            EXPECT_EQ(c.expected, Answer(AccessorOf(node), c))
                << node << " op " << c.op << " id " << c.id << " name \"" << c.name << "\"";
        }
    }
}

// Only own ids are scanned, so a property is reported by the class that introduces it and not
// again by its descendants.
TEST_F(PropertyTables, TheIkChainPriorityIsTheOnlySignedInteger) {
    std::vector<std::string> found;
    ForEachOwnAccessor([&](const AccessorCase& c, const XPropertyAccessor& accessor, const XPropertyAccessor& parent) {
        // Starts just after the inherited range: for XJoint the loop looks at id 56 alone.
        for (int32_t id = parent.GetNumProperties() + 1; id <= accessor.GetNumProperties(); ++id)
            if (accessor.GetPropertyType(id) == kPropertyInt)
                found.push_back(std::string(c.node) + " " + accessor.GetPropertyName(id));
    });
    // Comparing whole vectors checks both which property was found and that there was no other; a
    // second one would appear by name in the failure output.
    EXPECT_EQ(std::vector<std::string>{"XIkChain priority"}, found);
}

// The largest own table is the bone's, the longest chain the emitter's.
TEST_F(PropertyTables, TheBoneHasTheLargestTableAndTheEmitterTheLongestChain) {
    // Two separate measures: largest counts the rows a class adds itself, longest counts all it
    // answers for, inherited ones included.
    int32_t largest = 0, longest = 0;
    std::string largestNode, longestNode;
    ForEachOwnAccessor([&](const AccessorCase& c, const XPropertyAccessor& accessor, const XPropertyAccessor& parent) {
        int32_t own = accessor.GetNumProperties() - parent.GetNumProperties();
        // The strict comparison keeps the first class on a tie. The comma joins both assignments
        // into the one statement the condition governs, so number and name change together.
        if (own > largest) largest = own, largestNode = c.node;
        // The length of a chain is measured in properties, not in levels: XPoleVectorConstraint is
        // four levels deep but has only 60, whereas XEmitter sits directly under XBone.
        if (accessor.GetNumProperties() > longest) longest = accessor.GetNumProperties(), longestNode = c.node;
    });
    // The whole of XBone's table is its own, since it starts from the base accessor's 0.
    EXPECT_EQ(55, largest);
    EXPECT_EQ("XBone", largestNode);
    // A narrow lead: XVolumeAxis has 78, so two more properties there would change the answer.
    EXPECT_EQ(79, longest);
    EXPECT_EQ("XEmitter", longestNode);
}
