// The commands a user builds geometry, lights and joints with: each makes a transform and
// its shape as the host does, checking every argument before the first node is made so a
// failing command leaves the scene as it was.
#include "../core/Ops.h"
#include "../core/PolyPrimitives.h"
#include "CommandArgs.h"
#include "JointEditing.h"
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
    // These defaults serve every primitive; a row's own defaults function changes the ones that
    // differ.
    double width = 1, height = 1, depth = 1, radius = 1, sectionRadius = 0.5;
    int subX = 1, subY = 1, subZ = 1, subAxis = 20, subHeight = 20, subCaps = 1;
};
// A flag sets a size (never negative) or a subdivision count (from `least`).
struct PolyFlag {
    // Exactly one of size and count is set and the other is null. That choice decides both the
    // type the syntax asks for and the branch that reads the flag.
    const char *shortName, *longName;
    double PolyArgs::*size;
    int PolyArgs::*count;
    int least;
};
PolyFlag sizeFlag(const char* s, const char* l, double PolyArgs::*f) { return {s, l, f, nullptr, 0}; }
PolyFlag countFlag(const char* s, const char* l, int PolyArgs::*f, int least) { return {s, l, nullptr, f, least}; }
// Enough for any model a script builds; a larger count is a typing slip, not a mesh.
const int kMaxSubdivisions = 1000;

// One row holds all that differs between the commands; runPolyPrimitive calls defaults first, then
// fills in the flags, then calls build.
struct PolyPrimitive {
    const char* command;
    const char* baseName;
    std::vector<PolyFlag> flags;
    void (*defaults)(PolyArgs&);
    PolyData (*build)(const PolyArgs&);
};
// The table below copies these flags when it is initialized, so they must stay defined above it in
// this file.
const PolyFlag kWidth = sizeFlag("-w", "-width", &PolyArgs::width), kHeight = sizeFlag("-h", "-height", &PolyArgs::height),
               kRadius = sizeFlag("-r", "-radius", &PolyArgs::radius);
// Three is the least number of sides that closes a ring.
const PolyFlag kAxisCount = countFlag("-sa", "-subdivisionsAxis", &PolyArgs::subAxis, 3);
// Flags are read in row order, not in the order typed. Where two flags of a row set the same field
// the later one wins: polySphere -sx 12 -sa 8 gives 12 around the axis, because -sx stands after
// -sa in its row.
const PolyPrimitive kPolyPrimitives[] = {
    {"polyCube", "pCube",
     {kWidth, kHeight, sizeFlag("-d", "-depth", &PolyArgs::depth), countFlag("-sx", "-subdivisionsX", &PolyArgs::subX, 1),
      countFlag("-sy", "-subdivisionsY", &PolyArgs::subY, 1), countFlag("-sz", "-subdivisionsZ", &PolyArgs::subZ, 1)},
     [](PolyArgs&) {}, [](const PolyArgs& a) { return makePolyCube(a.width, a.height, a.depth, a.subX, a.subY, a.subZ); }},
    {"polyPlane", "pPlane",
     {kWidth, kHeight, countFlag("-sx", "-subdivisionsX", &PolyArgs::subX, 1), countFlag("-sy", "-subdivisionsY", &PolyArgs::subY, 1)},
     [](PolyArgs& a) { a.subX = a.subY = 10; }, [](const PolyArgs& a) { return makePolyPlane(a.width, a.height, a.subX, a.subY); }},
    // The sphere takes its subdivisions by both names the host gives them.
    {"polySphere", "pSphere",
     {kRadius, kAxisCount, countFlag("-sx", "-subdivisionsX", &PolyArgs::subAxis, 3),
      countFlag("-sh", "-subdivisionsHeight", &PolyArgs::subHeight, 2), countFlag("-sy", "-subdivisionsY", &PolyArgs::subHeight, 2)},
     [](PolyArgs&) {}, [](const PolyArgs& a) { return makePolySphere(a.radius, a.subAxis, a.subHeight); }},
    {"polyCylinder", "pCylinder",
     {kRadius, kHeight, kAxisCount, countFlag("-sh", "-subdivisionsHeight", &PolyArgs::subHeight, 1),
      countFlag("-sc", "-subdivisionsCaps", &PolyArgs::subCaps, 0)},
     [](PolyArgs& a) { a.height = 2, a.subHeight = 1; },
     [](const PolyArgs& a) { return makePolyCylinder(a.radius, a.height, a.subAxis, a.subHeight, a.subCaps); }},
    {"polyTorus", "pTorus",
     {kRadius, sizeFlag("-sr", "-sectionRadius", &PolyArgs::sectionRadius), kAxisCount,
      countFlag("-sh", "-subdivisionsHeight", &PolyArgs::subHeight, 3)},
     [](PolyArgs&) {}, [](const PolyArgs& a) { return makePolyTorus(a.radius, a.sectionRadius, a.subAxis, a.subHeight); }},
};

// Compares text, not pointers. A name that isn't in the table gets the first row, polyCube, so a
// new wrapper below must spell its command just as its row does.
const PolyPrimitive& primitiveFor(const char* command) {
    for (auto& p : kPolyPrimitives)
        if (std::string(p.command) == command) return p;
    return kPolyPrimitives[0];
}

MSyntax polySyntaxFor(const PolyPrimitive& p) {
    MSyntax s;
    // A size is parsed as a double and a count as a whole number, matching the variable each is
    // read into later.
    for (auto& f : p.flags) s.addFlag(f.shortName, f.longName, f.size ? MSyntax::kDouble : MSyntax::kLong);
    s.addFlag("-ax", "-axis", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.addFlag("-cuv", "-createUVs", MSyntax::kLong);
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-ch", "-constructionHistory", MSyntax::kBoolean);
    return s;
}

// The stand-in lays out one kind of UVs (each face of a cube over the whole square); -cuv
// takes that kind (2) or none (0).
const int kNoUVs = 0, kStandInUVs = 2;

MStatus runPolyPrimitive(const PolyPrimitive& prim, const MArgList& args) {
    Parsed p(prim.command, polySyntaxFor(prim), args);
    if (!p.status) return p.status;
    const std::string command = prim.command;
    PolyArgs a;
    // Must run before the flags are read, or it would overwrite them: polyCylinder -h 5 would end
    // up with height 2.
    prim.defaults(a);
    for (auto& f : prim.flags) {
        if (!p.has(f.shortName)) continue;
        if (f.size) {
            a.*f.size = p.num(f.shortName);
            // Zero passes; a negative size or NaN fails. The value is already in the local
            // PolyArgs, which is dropped on return.
            if (!(a.*f.size >= 0)) return fail(command + ": " + f.longName + " must not be negative");
            continue;
        }
        int n = 0;
        p.db.getFlagArgument(f.shortName, 0, n);
        // Caps are told apart by the field their flag points to. So -sc takes 0 or 1, while
        // polySphere -sa takes 3 to 1000.
        const int most = f.count == &PolyArgs::subCaps ? 1 : kMaxSubdivisions;
        if (n < f.least || n > most)
            return fail(command + ": " + f.longName + " must be from " + std::to_string(f.least) + " to " + std::to_string(most) +
                        (most == 1 ? " (the stand-in lacks rings in the caps)" : ""));
        a.*f.count = n;
    }
    // Without -cuv the mesh keeps its UVs. With -cuv 1 the command fails and names layout 1 in the
    // message.
    int uvs = kStandInUVs;
    if (p.has("-cuv")) p.db.getFlagArgument("-cuv", 0, uvs);
    if (uvs != kNoUVs && uvs != kStandInUVs)
        return fail(command + ": the stand-in lacks UV layout " + std::to_string(uvs) + "; -createUVs takes 0 (none) or 2");
    const double axis[3] = {p.num("-ax", 0), p.num("-ax", 1), p.num("-ax", 2)};
    // An absent -ax also reads as three zeros, hence the test that the flag was given. A zero
    // vector has no direction to align to.
    if (p.has("-ax") && axis[0] == 0 && axis[1] == 0 && axis[2] == 0) return fail(command + ": -axis must not be zero");
    // The mesh is still plain data here, turned and stripped of UVs before the first node exists.
    PolyData mesh = prim.build(a);
    if (p.has("-ax")) alignToAxis(mesh, axis[0], axis[1], axis[2]);
    // Points and corners are cleared together, since corners index into the points. The empty
    // arrays are still written to the shape below.
    if (uvs == kNoUVs) {
        mesh.uvs.clear();
        mesh.uvCorners.clear();
    }
    NodePtr transform, shape;
    MStatus s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", prim.baseName, "mesh", transform, shape);
    if (!s) return s;
    std::string m = shape->name;
    // Face counts say how many entries of polyConnects belong to each face, so the two arrays must
    // come from the same mesh.
    if (s) s = setArray(m + ".polyFaceCounts", mesh.counts, "Int32Array");
    if (s) s = setArray(m + ".polyConnects", mesh.connects, "Int32Array");
    if (s) s = setControlPoints(m, mesh.points);
    if (s) s = opSetAttr(m + ".uvSet[0].uvSetName", {"map1"}, "string");
    if (s) s = setArray(m + ".uvSet[0].uvSetPoints", mesh.uvs, "doubleArray");
    if (s) s = setArray(m + ".uvSet[0].uvSetCorners", mesh.uvCorners, "Int32Array");
    // It is the shape that joins the shading group, not the transform above it.
    if (s) s = joinDefaultShadingGroup(*shape, "initialShadingGroup");
    if (!s) return s;
    // Just the transform is returned here, unlike the lights below, which return their shape.
    result(Value::ofStrings({transform->name}));
    return MStatus::kSuccess;
}

// A table entry pairs a function without arguments that gives the syntax with one that runs the
// command. Neither is told which command it serves, so each primitive has its own two wrappers.
MSyntax polyCubeSyntax() { return polySyntaxFor(primitiveFor("polyCube")); }
MSyntax polyPlaneSyntax() { return polySyntaxFor(primitiveFor("polyPlane")); }
MSyntax polySphereSyntax() { return polySyntaxFor(primitiveFor("polySphere")); }
MSyntax polyCylinderSyntax() { return polySyntaxFor(primitiveFor("polyCylinder")); }
MSyntax polyTorusSyntax() { return polySyntaxFor(primitiveFor("polyTorus")); }
MStatus polyCubeCmd(const MArgList& args) { return runPolyPrimitive(primitiveFor("polyCube"), args); }
MStatus polyPlaneCmd(const MArgList& args) { return runPolyPrimitive(primitiveFor("polyPlane"), args); }
MStatus polySphereCmd(const MArgList& args) { return runPolyPrimitive(primitiveFor("polySphere"), args); }
MStatus polyCylinderCmd(const MArgList& args) { return runPolyPrimitive(primitiveFor("polyCylinder"), args); }
MStatus polyTorusCmd(const MArgList& args) { return runPolyPrimitive(primitiveFor("polyTorus"), args); }

// ---- lights: one syntax for all four; the shape's name is the result ---------------------
MSyntax lightSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-i", "-intensity", MSyntax::kDouble);
    s.addFlag("-rgb", "-rgb", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    return s;
}
// The type serves three times: as the command name in messages, the base name for new nodes and
// the node type to create.
MStatus runLight(const char* type, const MArgList& args) {
    Parsed p(type, lightSyntax(), args);
    if (!p.status) return p.status;
    NodePtr transform, shape;
    MStatus s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", type, type, transform, shape);
    // A flag left out leaves its attribute untouched, so the node's own default stands.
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
    // The -e flag that jointCmd tests isn't added here, so it has to come from this call.
    addJointFlags(s);
    // At most one object word is accepted; jointCmd takes it in edit mode and refuses it when
    // creating.
    return stringObjects(s, 0, 1);
}
MStatus jointCmd(const MArgList& args) {
    Parsed p("joint", jointSyntax(), args);
    if (!p.status) return p.status;
    // Runs ahead of both editing and creating, so bad joint flags fail before the scene is
    // touched.
    MStatus checked = checkJointFlags(p);
    if (!checked) return checked;
    Scene& sc = Scene::get();
    if (p.has("-e")) {
        // The joint named, or the first selected.
        std::vector<NodePtr> named;
        if (!(checked = objectsNamed("joint", p.objects(), true, named))) return checked;
        if (named.empty()) return fail("joint: -edit needs a joint named or selected");
        // Just the first node is edited, even if a pattern or the selection gave several. Editing
        // leaves through here and so never reaches the selection change below.
        return editJoint(p, *named.front());
    }
    if (!p.objects().empty()) return fail("joint: a joint is named with -n; objects are for -edit");
    NodePtr parent;
    // Only the first selected item counts. If it isn't a joint the new one gets no parent, even
    // when a joint is selected further on.
    if (!sc.selection.empty() && sc.selection.front().node->has(MFn::kJoint)) parent = sc.selection.front().node;
    std::string parentPath;
    if (parent) {
        // The full path says exactly which node is the parent; it stays empty when there is none.
        auto paths = sc.allPaths(*parent);
        if (!paths.empty()) parentPath = sc.fullPathName(paths.front());
    }
    NodePtr joint;
    MStatus s = opCreateNode("joint", p.has("-n") ? p.str("-n") : sc.sceneUniqueName("joint1"), parentPath, joint);
    if (!s) return s;
    if (p.has("-p")) {
        // -p is a world position; the joint's translate is relative to its parent joint's.
        double pos[3] = {p.num("-p", 0), p.num("-p", 1), p.num("-p", 2)};
        // The inverse of the parent's inclusive matrix takes a world point into the parent's
        // space. With an unrotated, unscaled parent at 0 5 0, -p 0 8 0 becomes a translate of 0 3
        // 0. Without a parent the numbers are used as given.
        if (parent) {
            auto paths = sc.allPaths(*parent);
            MMatrix inverse = sc.inclusiveMatrix(paths.front()).inverse();
            MPoint local = MPoint(pos[0], pos[1], pos[2]) * inverse;
            pos[0] = local.x, pos[1] = local.y, pos[2] = local.z;
        }
        if (!(s = setNumbers(joint->name + ".translate", {pos[0], pos[1], pos[2]}))) return s;
    }
    // The values were already checked by checkJointFlags at the top; here they are written to the
    // new node.
    if (!(s = applyJointFlags(p, *joint))) return s;
    // Selecting the new joint is what lets repeated commands build a chain: starting with nothing
    // selected, joint -p 0 0 0, then -p 0 5 0, then -p 0 8 0 makes three nested joints with Y
    // translates 0, 5 and 3.
    sc.selection.clear();
    MSelectionList list;
    auto paths = sc.allPaths(*joint);
    list.add(MString(sc.fullPathName(paths.front()).c_str()));
    MGlobal::setActiveSelectionList(list, MGlobal::kReplaceList);
    result(Value::ofString(joint->name));
    return MStatus::kSuccess;
}

}  // namespace

// The key is the word a script types. Assigning to a key that is already in the table replaces its
// entry. The four lights share one syntax function, while each primitive has its own.
void addCreationBuiltins(std::map<std::string, Builtin>& table) {
    table["polyCube"] = {polyCubeSyntax, polyCubeCmd};
    table["polyPlane"] = {polyPlaneSyntax, polyPlaneCmd};
    table["polySphere"] = {polySphereSyntax, polySphereCmd};
    table["polyCylinder"] = {polyCylinderSyntax, polyCylinderCmd};
    table["polyTorus"] = {polyTorusSyntax, polyTorusCmd};
    table["ambientLight"] = {lightSyntax, ambientLightCmd};
    table["directionalLight"] = {lightSyntax, directionalLightCmd};
    table["pointLight"] = {lightSyntax, pointLightCmd};
    table["spotLight"] = {lightSyntax, spotLightCmd};
    table["joint"] = {jointSyntax, jointCmd};
}

}  // namespace mel
}  // namespace vrqhost
