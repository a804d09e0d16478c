// The commands a user rigs with: IK handles on joint chains and the constraints. Each
// checks every argument before the first node is made. The stand-in evaluates neither IK
// nor constraints: a constraint's outputs drive the constrained channels with the values
// the command computed (point and pole vector constraints) or found (the others).
#include <algorithm>
#include <utility>

#include "../core/Ops.h"
#include "CommandArgs.h"
#include "MFn.h"
#include "MVector.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

// The held values of a numeric compound's children ("translate": x y z).
std::vector<double> readNumbers(Node& node, const std::string& plug) {
    Scene& sc = Scene::get();
    std::vector<double> out;
    PlugPath path;
    if (!plugOf(node, plug, path)) return out;
    for (const AttrPtr& child : path.back().attr->children) {
        PlugPath c = path;
        c.push_back({child.get(), false, 0});
        out.push_back(asNumber(sc.readPlug(node, c)));
    }
    return out;
}

bool isBelow(const Node& node, const Node& ancestor) {
    for (const Node* n = &node; !n->parents.empty();) {
        n = n->parents.front();
        if (n == &ancestor) return true;
    }
    return false;
}

// ---- IK handles ---------------------------------------------------------------------------------

MSyntax ikHandleSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-sj", "-startJoint", MSyntax::kString);
    s.addFlag("-ee", "-endEffector", MSyntax::kString);
    s.addFlag("-sol", "-solver", MSyntax::kString);
    return s;
}

MStatus jointNamed(const char* command, const Parsed& p, const char* flag, NodePtr& joint) {
    if (!p.has(flag)) return commandFail(command, std::string(flag) + " names a joint of the chain");
    const std::string name = p.str(flag);
    if (!resolveNode(name, joint)) return commandFail(command, "No object matches name: " + name);
    if (!joint->has(MFn::kJoint)) return commandFail(command, name + " is no joint");
    return MStatus::kSuccess;
}

// The solver of that type the handles share, made on first use.
MStatus sharedSolver(const std::string& type, NodePtr& solver) {
    solver = Scene::get().findByName(type);
    if (solver && solver->type && solver->type->name == type) return MStatus::kSuccess;
    return opCreateNode(type, type, "", solver);
}

// "effector1", or the first numbered name no node has: effectors sit under different joints,
// and the host still numbers them across the scene.
std::string unusedName(const std::string& base) {
    for (unsigned long n = 1;; ++n)
        if (!Scene::get().nameInUse(base + std::to_string(n))) return base + std::to_string(n);
}

// The host's first pole vector: the middle of the chain's offset from the start-to-end
// line, at unit length (nothing when the chain is straight).
std::vector<double> initialPoleVector(const Node& start, const Node& end) {
    const Node* middle = &end;
    while (!middle->parents.empty() && middle->parents.front() != &start) middle = middle->parents.front();
    const MPoint s = worldPositionOf(start), e = worldPositionOf(end), m = worldPositionOf(*middle);
    const MVector axis = e - s, offset = m - s;
    auto dot = [](const MVector& a, const MVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const double along = axis.length() > 0 ? dot(offset, axis) / dot(axis, axis) : 0.0;
    const MVector pole = offset - axis * along;
    if (pole.length() < 1e-9) return {};
    const MVector unit = pole * (1 / pole.length());
    return {unit.x, unit.y, unit.z};
}

MStatus ikHandleCmd(const MArgList& args) {
    const char* command = "ikHandle";
    Parsed p(command, ikHandleSyntax(), args);
    if (!p.status) return p.status;
    NodePtr start, end;
    MStatus s = jointNamed(command, p, "-sj", start);
    if (s) s = jointNamed(command, p, "-ee", end);
    if (!s) return s;
    if (!isBelow(*end, *start)) return commandFail(command, end->name + " is not below " + start->name + " in its chain");
    const std::string solverType = p.has("-sol") ? p.str("-sol") : "ikRPsolver";
    if (solverType != "ikRPsolver" && solverType != "ikSCsolver")
        return commandFail(command, "-solver must be ikRPsolver or ikSCsolver");

    // The handle first: a name it cannot take fails before anything is made. The effector
    // sits under the joint before the end, where the end is, and follows it.
    NodePtr solver, effector, handle;
    Node& beforeEnd = *end->parents.front();
    s = opCreateNode("ikHandle", p.has("-n") ? p.str("-n") : Scene::get().sceneUniqueName("ikHandle1"), "", handle);
    if (s) s = sharedSolver(solverType, solver);
    if (s) effector = Scene::get().createNode("ikEffector", unusedName("effector"), &beforeEnd, s);
    if (s) s = setNumbers(*effector, "translate", readNumbers(*end, "translate"));
    for (const char* axis : {"translateX", "translateY", "translateZ"})
        if (s) s = connectPlugs(*end, axis, *effector, axis);
    const MPoint at = worldPositionOf(*end);
    if (s) s = setNumbers(*handle, "translate", {at.x, at.y, at.z});
    if (s) s = connectPlugs(*start, "message", *handle, "startJoint");
    if (s) s = connectPlugs(*effector, "message", *handle, "endEffector");
    if (s) s = connectPlugs(*solver, "message", *handle, "ikSolver");
    const std::vector<double> pole = initialPoleVector(*start, *end);
    if (s && solverType == "ikRPsolver" && !pole.empty()) s = setNumbers(*handle, "poleVector", pole);
    if (!s) return s;
    result(Value::ofStrings({handle->name, effector->name}));
    return MStatus::kSuccess;
}

// ---- constraints --------------------------------------------------------------------------------

// What a target feeds into its element of the constraint's target array.
struct TargetInput {
    const char* from;  // on the target ("" for its geometry shape's outGeometry)
    const char* into;  // child of target[i]
};
// A constraint output and the channel of the constrained node it drives.
struct Drive {
    const char* output;
    const char* channel;
};
enum class TargetForm { Transform, Geometry, Curve };
struct ConstraintKind {
    const char* command;
    TargetForm targets;
    std::vector<TargetInput> inputs;
    std::vector<Drive> drives;
    bool vectors;  // takes -aimVector, -upVector, -worldUpVector
};

const TargetInput kParentMatrix{"parentMatrix[0]", "targetParentMatrix"};
const std::vector<TargetInput> kPositionInputs = {{"translate", "targetTranslate"},
                                                  {"rotatePivot", "targetRotatePivot"},
                                                  {"rotatePivotTranslate", "targetRotateTranslate"},
                                                  kParentMatrix};
const TargetInput kGeometry{"", "targetGeometry"};
const Drive kTranslate{"constraintTranslate", "translate"}, kRotate{"constraintRotate", "rotate"};

const ConstraintKind kConstraintKinds[] = {
    {"pointConstraint", TargetForm::Transform, kPositionInputs, {kTranslate}, false},
    {"aimConstraint", TargetForm::Transform, kPositionInputs, {kRotate}, true},
    {"orientConstraint", TargetForm::Transform,
     {{"rotate", "targetRotate"}, {"rotateOrder", "targetRotateOrder"}, {"jointOrient", "targetJointOrient"}, kParentMatrix},
     {kRotate}, false},
    {"scaleConstraint", TargetForm::Transform, {{"scale", "targetScale"}, kParentMatrix}, {{"constraintScale", "scale"}}, false},
    {"parentConstraint", TargetForm::Transform,
     {{"translate", "targetTranslate"}, {"rotate", "targetRotate"}, {"scale", "targetScale"}, kParentMatrix},
     {kTranslate, kRotate}, false},
    {"geometryConstraint", TargetForm::Geometry, {kGeometry}, {kTranslate}, false},
    {"normalConstraint", TargetForm::Geometry, {kGeometry}, {kRotate}, true},
    {"tangentConstraint", TargetForm::Curve, {kGeometry}, {kRotate}, true},
    {"poleVectorConstraint", TargetForm::Transform, kPositionInputs, {{"constraintTranslate", "poleVector"}}, false},
};

struct VectorFlag {
    const char *shortName, *longName, *attribute;
    double x, y, z;  // the host's default
};
const VectorFlag kVectorFlags[] = {{"-aim", "-aimVector", "aimVector", 1, 0, 0},
                                   {"-u", "-upVector", "upVector", 0, 1, 0},
                                   {"-wu", "-worldUpVector", "worldUpVector", 0, 1, 0}};

MSyntax constraintSyntaxFor(const ConstraintKind& kind) {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-w", "-weight", MSyntax::kDouble);
    // Only a point constraint moves its node; the others keep the channels as they are.
    if (kind.targets == TargetForm::Transform) s.addFlag("-mo", "-maintainOffset");
    if (kind.vectors)
        for (const VectorFlag& f : kVectorFlags) s.addFlag(f.shortName, f.longName, MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    return stringObjects(s);
}

bool isDriven(Node& node, const std::string& plug) {
    Scene& sc = Scene::get();
    PlugPath path;
    if (!plugOf(node, plug, path)) return false;
    for (ConnectionRef c : node.inputs)
        if (c->dstPath.size() >= path.size() && std::equal(path.begin(), path.end(), c->dstPath.begin())) return true;
    return sc.incoming(node, {path.front()}) != nullptr;
}

// Each child of one compound into the same child of another, as the host drives channels
// axis by axis (constraintTranslateX into translateX, ...).
MStatus connectChildren(Node& src, const std::string& srcPlug, Node& dst, const std::string& dstPlug) {
    PlugPath from, to;
    if (!plugOf(src, srcPlug, from) || !plugOf(dst, dstPlug, to)) return connectPlugs(src, srcPlug, dst, dstPlug);
    const auto& in = from.back().attr->children;
    const auto& out = to.back().attr->children;
    for (size_t i = 0; i < in.size() && i < out.size(); ++i) {
        MStatus s = connectPlugs(src, in[i]->longName, dst, out[i]->longName);
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

// The weighted mean of the targets' world positions.
MPoint meanPosition(const std::vector<NodePtr>& targets, double weight) {
    MVector sum;
    for (const NodePtr& t : targets) sum = sum + (worldPositionOf(*t) - MPoint()) * weight;
    return MPoint() + sum * (1 / (weight * static_cast<double>(targets.size())));
}

// Point constraints move the node to the targets' mean (keeping its offset with -mo);
// pole vector constraints aim the handle's pole at it from the chain's start; the others
// hold the channels as they are.
MStatus outputValues(const ConstraintKind& kind, const Parsed& p, Node& constrained, const std::vector<NodePtr>& targets,
                     double weight, std::vector<double>& values, std::vector<double>& offset) {
    const Drive& drive = kind.drives.front();
    values = readNumbers(constrained, drive.channel);
    const MPoint mean = meanPosition(targets, weight);
    if (std::string(kind.command) == "pointConstraint") {
        std::vector<Node*> parent = firstPath(constrained);
        if (!parent.empty()) parent.pop_back();
        const MPoint local = mean * Scene::get().inclusiveMatrix(parent).inverse();
        const std::vector<double> moved = {local.x, local.y, local.z};
        if (p.has("-mo")) {
            for (size_t i = 0; i < 3; ++i) offset.push_back(values[i] - moved[i]);
        } else {
            values = moved;
        }
    } else if (std::string(kind.command) == "poleVectorConstraint") {
        PlugPath startPlug;
        const Connection* c = plugOf(constrained, "startJoint", startPlug) ? Scene::get().incoming(constrained, startPlug) : nullptr;
        const MVector pole = mean - (c ? worldPositionOf(*c->src) : MPoint());
        values = {pole.x, pole.y, pole.z};
    }
    return MStatus::kSuccess;
}

MStatus runConstraint(const ConstraintKind& kind, const MArgList& args) {
    const char* command = kind.command;
    Parsed p(command, constraintSyntaxFor(kind), args);
    if (!p.status) return p.status;
    // Targets first, the constrained node last.
    const std::vector<std::string> objects = objectsOrSelection(p.objects());
    if (objects.size() < 2) return commandFail(command, "give one or more targets and then the object to constrain");
    std::vector<NodePtr> nodes;
    for (const std::string& name : objects) {
        nodes.emplace_back();
        if (!resolveNode(name, nodes.back())) return commandFail(command, "No object matches name: " + name);
    }
    NodePtr constrained = nodes.back();
    nodes.pop_back();
    const bool pole = std::string(command) == "poleVectorConstraint";
    if (pole ? !constrained->has(MFn::kIkHandle) : !constrained->has(MFn::kTransform))
        return commandFail(command, objects.back() + (pole ? " is no IK handle" : " is no transform"));
    std::vector<NodePtr> sources;  // what feeds each target element: the node, or its geometry
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == constrained) return commandFail(command, objects[i] + " cannot constrain itself");
        if (kind.targets == TargetForm::Transform) {
            if (!nodes[i]->has(MFn::kTransform)) return commandFail(command, objects[i] + " is no transform");
            sources.push_back(nodes[i]);
            continue;
        }
        NodePtr shape = geometryShapeOf(nodes[i]);
        if (!shape || (kind.targets == TargetForm::Curve && !shape->has(MFn::kNurbsCurve)))
            return commandFail(command, objects[i] + (kind.targets == TargetForm::Curve ? " is no NURBS curve" : " is no geometry"));
        sources.push_back(shape);
    }
    for (const Drive& d : kind.drives)
        if (isDriven(*constrained, d.channel))
            return commandFail(command, constrained->name + "." + d.channel + " is already driven");
    double weight = 1;
    if (p.has("-w")) weight = p.num("-w");
    if (!(weight > 0)) return commandFail(command, "-weight must be above 0");
    std::vector<double> values, offset;
    MStatus s = outputValues(kind, p, *constrained, nodes, weight, values, offset);
    if (!s) return s;

    NodePtr constraint;
    const std::string name = p.has("-n") ? p.str("-n") : Scene::get().sceneUniqueName(constrained->name + "_" + command + "1");
    constraint = Scene::get().createNode(command, name, constrained.get(), s);
    if (s) s = connectPlugs(*constrained, "parentInverseMatrix[0]", *constraint, "constraintParentInverseMatrix");
    for (size_t i = 0; s && i < sources.size(); ++i) {
        const std::string element = "target[" + std::to_string(i) + "].";
        for (const TargetInput& in : kind.inputs) {
            PlugPath from;
            if (*in.from && !plugOf(*sources[i], in.from, from)) continue;  // a transform has no joint orient
            s = connectPlugs(*sources[i], *in.from ? in.from : "outGeometry", *constraint, element + in.into);
            if (!s) break;
        }
        if (s) s = setNumbers(*constraint, element + "targetWeight", {weight});
    }
    if (kind.vectors)
        for (const VectorFlag& f : kVectorFlags)
            if (s) s = setNumbers(*constraint, f.attribute,
                                  p.has(f.shortName) ? std::vector<double>{p.num(f.shortName, 0), p.num(f.shortName, 1), p.num(f.shortName, 2)}
                                                     : std::vector<double>{f.x, f.y, f.z});
    if (s && !offset.empty()) s = setNumbers(*constraint, "offset", offset);
    if (s && pole) {
        PlugPath startPlug;
        plugOf(*constrained, "startJoint", startPlug);
        if (const Connection* c = Scene::get().incoming(*constrained, startPlug))
            s = connectPlugs(*c->src, "translate", *constraint, "constraintRotatePivot");
    }
    for (size_t d = 0; s && d < kind.drives.size(); ++d) {
        const Drive& drive = kind.drives[d];
        s = setNumbers(*constraint, drive.output, d == 0 ? values : readNumbers(*constrained, drive.channel));
        if (s) s = connectChildren(*constraint, drive.output, *constrained, drive.channel);
    }
    if (!s) return s;
    result(Value::ofStrings({constraint->name}));
    return MStatus::kSuccess;
}

// One command per kind, each a plain function as the command table takes them.
template <size_t I>
MSyntax constraintSyntax() {
    return constraintSyntaxFor(kConstraintKinds[I]);
}
template <size_t I>
MStatus constraintCmd(const MArgList& args) {
    return runConstraint(kConstraintKinds[I], args);
}
template <size_t... I>
void addConstraints(std::map<std::string, Builtin>& table, std::index_sequence<I...>) {
    ((table[kConstraintKinds[I].command] = Builtin{constraintSyntax<I>, constraintCmd<I>}), ...);
}

}  // namespace

void addRigBuiltins(std::map<std::string, Builtin>& table) {
    table["ikHandle"] = {ikHandleSyntax, ikHandleCmd};
    addConstraints(table, std::make_index_sequence<sizeof(kConstraintKinds) / sizeof(kConstraintKinds[0])>());
}

}  // namespace mel
}  // namespace vrqhost
