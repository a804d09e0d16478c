// The commands a user builds geometry, lights and joints with: each makes a transform and
// its shape as the host does, checking every argument before the first node is made so a
// failing command leaves the scene as it was.
#include "../core/Ops.h"
#include "../core/PolyPrimitives.h"
#include "CommandArgs.h"
#include "SceneEdits.h"
#include "ShapeBuilding.h"
#include "MFn.h"
#include "MGlobal.h"
#include "MPoint.h"
#include "MSelectionList.h"

namespace vrqhost {
namespace mel {

namespace {

// ---- polygon primitives: one row per command, naming the flags it takes --------------------
struct PolyArgs {
    double width = 1, height = 1, depth = 1, radius = 1;
    int subX = 1, subY = 1, subZ = 1, subAxis = 20, subHeight = 20;
};
struct SizeFlag {
    const char *shortName, *longName;
    double PolyArgs::*field;
};
struct CountFlag {
    const char *shortName, *longName;
    int PolyArgs::*field;
};
const SizeFlag kSizeFlags[] = {{"-w", "-width", &PolyArgs::width}, {"-h", "-height", &PolyArgs::height},
                               {"-d", "-depth", &PolyArgs::depth}, {"-r", "-radius", &PolyArgs::radius}};
const CountFlag kCountFlags[] = {{"-sx", "-subdivisionsX", &PolyArgs::subX}, {"-sy", "-subdivisionsY", &PolyArgs::subY},
                                 {"-sz", "-subdivisionsZ", &PolyArgs::subZ}, {"-sa", "-subdivisionsAxis", &PolyArgs::subAxis},
                                 {"-sh", "-subdivisionsHeight", &PolyArgs::subHeight}};
// Enough for any model a script builds; a larger count is a typing slip, not a mesh.
const int kMaxSubdivisions = 1000;

struct PolyPrimitive {
    const char* command;
    const char* baseName;
    std::vector<std::string> flags;  // the size and subdivision flags it takes
    void (*defaults)(PolyArgs&);
    PolyData (*build)(const PolyArgs&);
};
const PolyPrimitive kPolyPrimitives[] = {
    {"polyCube", "pCube", {"-w", "-h", "-d", "-sx", "-sy", "-sz"}, [](PolyArgs&) {},
     [](const PolyArgs& a) { return makePolyCube(a.width, a.height, a.depth, a.subX, a.subY, a.subZ); }},
    {"polyPlane", "pPlane", {"-w", "-h", "-sx", "-sy"}, [](PolyArgs& a) { a.subX = a.subY = 10; },
     [](const PolyArgs& a) { return makePolyPlane(a.width, a.height, a.subX, a.subY); }},
    {"polySphere", "pSphere", {"-r", "-sa", "-sh"}, [](PolyArgs&) {},
     [](const PolyArgs& a) { return makePolySphere(a.radius, a.subAxis, a.subHeight); }},
};

const PolyPrimitive& primitiveFor(const char* command) {
    for (auto& p : kPolyPrimitives)
        if (std::string(p.command) == command) return p;
    return kPolyPrimitives[0];
}

bool takes(const PolyPrimitive& p, const char* flag) {
    for (auto& f : p.flags)
        if (f == flag) return true;
    return false;
}

MSyntax polySyntaxFor(const PolyPrimitive& p) {
    MSyntax s;
    for (auto& f : kSizeFlags)
        if (takes(p, f.shortName)) s.addFlag(f.shortName, f.longName, MSyntax::kDouble);
    for (auto& f : kCountFlags)
        if (takes(p, f.shortName)) s.addFlag(f.shortName, f.longName, MSyntax::kLong);
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-ch", "-constructionHistory", MSyntax::kBoolean);
    return s;
}

MStatus runPolyPrimitive(const PolyPrimitive& prim, const MArgList& args) {
    Parsed p(prim.command, polySyntaxFor(prim), args);
    if (!p.status) return p.status;
    PolyArgs a;
    prim.defaults(a);
    for (auto& f : kSizeFlags)
        if (p.has(f.shortName)) {
            a.*f.field = p.num(f.shortName);
            if (!(a.*f.field >= 0)) return fail(std::string(prim.command) + ": " + f.longName + " must not be negative");
        }
    for (auto& f : kCountFlags)
        if (p.has(f.shortName)) {
            int n = 0;
            p.db.getFlagArgument(f.shortName, 0, n);
            int least = f.field == &PolyArgs::subAxis || f.field == &PolyArgs::subHeight ? (f.field == &PolyArgs::subAxis ? 3 : 2) : 1;
            if (n < least || n > kMaxSubdivisions)
                return fail(std::string(prim.command) + ": " + f.longName + " must be from " + std::to_string(least) + " to " +
                            std::to_string(kMaxSubdivisions));
            a.*f.field = n;
        }
    PolyData mesh = prim.build(a);
    NodePtr transform, shape;
    MStatus s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", prim.baseName, "mesh", transform, shape);
    if (!s) return s;
    std::string m = shape->name;
    if (s) s = setArray(m + ".polyFaceCounts", mesh.counts, "Int32Array");
    if (s) s = setArray(m + ".polyConnects", mesh.connects, "Int32Array");
    if (s) s = setControlPoints(m, mesh.points);
    if (s) s = opSetAttr(m + ".uvSet[0].uvSetName", {"map1"}, "string");
    if (s) s = setArray(m + ".uvSet[0].uvSetPoints", mesh.uvs, "doubleArray");
    if (s) s = setArray(m + ".uvSet[0].uvSetCorners", mesh.uvCorners, "Int32Array");
    if (s) s = joinDefaultShadingGroup(*shape, "initialShadingGroup");
    if (!s) return s;
    result(Value::ofStrings({transform->name}));
    return MStatus::kSuccess;
}

MSyntax polyCubeSyntax() { return polySyntaxFor(primitiveFor("polyCube")); }
MSyntax polyPlaneSyntax() { return polySyntaxFor(primitiveFor("polyPlane")); }
MSyntax polySphereSyntax() { return polySyntaxFor(primitiveFor("polySphere")); }
MStatus polyCubeCmd(const MArgList& args) { return runPolyPrimitive(primitiveFor("polyCube"), args); }
MStatus polyPlaneCmd(const MArgList& args) { return runPolyPrimitive(primitiveFor("polyPlane"), args); }
MStatus polySphereCmd(const MArgList& args) { return runPolyPrimitive(primitiveFor("polySphere"), args); }

// ---- lights: one syntax for all four; the shape's name is the result ---------------------
MSyntax lightSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-i", "-intensity", MSyntax::kDouble);
    s.addFlag("-rgb", "-rgb", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    return s;
}
MStatus runLight(const char* type, const MArgList& args) {
    Parsed p(type, lightSyntax(), args);
    if (!p.status) return p.status;
    NodePtr transform, shape;
    MStatus s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", type, type, transform, shape);
    if (s && p.has("-i")) s = setNumbers(shape->name + ".intensity", {p.num("-i")});
    if (s && p.has("-rgb")) s = setNumbers(shape->name + ".color", {p.num("-rgb", 0), p.num("-rgb", 1), p.num("-rgb", 2)});
    if (!s) return s;
    result(Value::ofString(shape->name));
    return MStatus::kSuccess;
}
MStatus ambientLightCmd(const MArgList& a) { return runLight("ambientLight", a); }
MStatus directionalLightCmd(const MArgList& a) { return runLight("directionalLight", a); }
MStatus pointLightCmd(const MArgList& a) { return runLight("pointLight", a); }
MStatus spotLightCmd(const MArgList& a) { return runLight("spotLight", a); }

// ---- joints: a new joint goes under the selected joint, which it then replaces --------------
MSyntax jointSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-p", "-position", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    return s;
}
MStatus jointCmd(const MArgList& args) {
    Parsed p("joint", jointSyntax(), args);
    if (!p.status) return p.status;
    Scene& sc = Scene::get();
    NodePtr parent;
    if (!sc.selection.empty() && sc.selection.front().node->has(MFn::kJoint)) parent = sc.selection.front().node;
    std::string parentPath;
    if (parent) {
        auto paths = sc.allPaths(*parent);
        if (!paths.empty()) parentPath = sc.fullPathName(paths.front());
    }
    NodePtr joint;
    MStatus s = opCreateNode("joint", p.has("-n") ? p.str("-n") : sc.sceneUniqueName("joint1"), parentPath, joint);
    if (!s) return s;
    if (p.has("-p")) {
        // -p is a world position; the joint's translate is relative to its parent joint's.
        double pos[3] = {p.num("-p", 0), p.num("-p", 1), p.num("-p", 2)};
        if (parent) {
            auto paths = sc.allPaths(*parent);
            MMatrix inverse = sc.inclusiveMatrix(paths.front()).inverse();
            MPoint local = MPoint(pos[0], pos[1], pos[2]) * inverse;
            pos[0] = local.x, pos[1] = local.y, pos[2] = local.z;
        }
        if (!(s = setNumbers(joint->name + ".translate", {pos[0], pos[1], pos[2]}))) return s;
    }
    sc.selection.clear();
    MSelectionList list;
    auto paths = sc.allPaths(*joint);
    list.add(MString(sc.fullPathName(paths.front()).c_str()));
    MGlobal::setActiveSelectionList(list, MGlobal::kReplaceList);
    result(Value::ofString(joint->name));
    return MStatus::kSuccess;
}

}  // namespace

void addCreationBuiltins(std::map<std::string, Builtin>& table) {
    table["polyCube"] = {polyCubeSyntax, polyCubeCmd};
    table["polyPlane"] = {polyPlaneSyntax, polyPlaneCmd};
    table["polySphere"] = {polySphereSyntax, polySphereCmd};
    table["ambientLight"] = {lightSyntax, ambientLightCmd};
    table["directionalLight"] = {lightSyntax, directionalLightCmd};
    table["pointLight"] = {lightSyntax, pointLightCmd};
    table["spotLight"] = {lightSyntax, spotLightCmd};
    table["joint"] = {jointSyntax, jointCmd};
}

}  // namespace mel
}  // namespace vrqhost
