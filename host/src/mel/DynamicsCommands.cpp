// The commands a user builds dynamics with: particles, emitters, the fields and the
// connections between them. Each checks every argument before the first node is made.
// The stand-in simulates nothing: particles keep the positions they were given.
#include <algorithm>
#include <iterator>
#include <utility>

#include "../core/Ops.h"
#include "CommandArgs.h"
#include "MFn.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

// Reads the flag's three numbers and turns each from the UI distance unit into the held unit, so
// the triple can go to setNumbers as it is. Callers test p.has first.
std::vector<double> positionFlag(const Parsed& p, const char* flag) {
    return {heldValue(AttrKind::Distance, p.num(flag, 0)), heldValue(AttrKind::Distance, p.num(flag, 1)),
            heldValue(AttrKind::Distance, p.num(flag, 2))};
}

// The particle shape a name stands for: the shape, or a transform's particle shape.
NodePtr particleShapeOf(const NodePtr& node) {
    // A mesh or any other shape without kParticle gives null here just as a missing shape does, so
    // callers need only one test to refuse both.
    NodePtr shape = geometryShapeOf(node);
    return shape && shape->has(MFn::kParticle) ? shape : nullptr;
}

// Appends one shape for each name, in the order given. The entry is pushed before it is tested, so
// after a failure the list may end in a null and callers must return without using it. A shape
// named twice, or once by its transform and once by itself, is listed twice; feedParticles then
// finds the pair connected and leaves it alone.
MStatus particlesNamed(const char* command, const std::vector<std::string>& names, std::vector<NodePtr>& out) {
    for (const std::string& name : names) {
        NodePtr node;
        if (!resolveNode(name, node)) return commandFail(command, "No object matches name: " + name);
        out.push_back(particleShapeOf(node));
        if (!out.back()) return commandFail(command, name + " is no particle object");
    }
    return MStatus::kSuccess;
}

// Compares only the first step of the destination path, by long name, so the array index plays no
// part: a connection into inputForce[0] and one into inputForce[3] both count as inputForce.
// Callers must pass the long name, as a short one would match nothing.
bool connectedAlready(const Node& src, const Node& dst, const std::string& dstAttribute) {
    // The shape's inputs, not the source's outputs: one field may feed very many shapes.
    for (ConnectionRef c : dst.inputs)
        if (c->src == &src && !c->dstPath.empty() && c->dstPath[0].attr->longName == dstAttribute) return true;
    return false;
}

// A field feeds a particle shape on inputForce, an emitter on newParticles; each from the
// next element of its own output array. A pair already connected stays as it is.
MStatus feedParticles(Node& source, const char* output, Node& shape, const char* input) {
    // Leaving early keeps connectDynamic repeatable: a second run with the same names makes no
    // second connection and takes no further output element.
    if (connectedAlready(source, shape, input)) return MStatus::kSuccess;
    // With 2 as the next free element of outputForce the source plug becomes outputForce[2]. The
    // element is looked up anew for each connection, because the previous one may have taken the
    // last answer.
    const std::string from = std::string(output) + "[" + std::to_string(nextFreeElement(source, output)) + "]";
    return connectPlugs(source, from, shape, input);
}

// ---- particles ----------------------------------------------------------------------------------

MSyntax particleSyntax() {
    // One -p makes one particle, so the flag may be repeated: -p 0 0 0 -p 1 0 0 gives two.
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-p", "-position", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.makeFlagMultiUse("-p");
    return s;
}
MStatus particleCmd(const MArgList& args) {
    Parsed p("particle", particleSyntax(), args);
    if (!p.status) return p.status;
    std::vector<double> points;
    // Flattens the uses into one list, three numbers to a particle, so particle i starts at 3 * i.
    // Without -p the list stays empty and the shape is made with no points written.
    for (unsigned use = 0; use < p.db.numberOfFlagUses("-p"); ++use) {
        MArgList words;
        p.db.getFlagArgumentList("-p", use, words);
        for (unsigned i = 0; i < 3; ++i) points.push_back(heldValue(AttrKind::Distance, words.asDouble(i)));
    }
    NodePtr transform, shape;
    MStatus s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", "particle", "particle", transform, shape);
    // Two uses, 1 2 3 and 4 5 6, are written as controlPoints[0] = 1 2 3 and controlPoints[1] = 4
    // 5 6. The status is part of the loop condition, so a failed creation never reaches the shape
    // and a failed write ends the loop.
    for (size_t i = 0; s && i < points.size() / 3; ++i)
        s = setNumbers(*shape, "controlPoints[" + std::to_string(i) + "]", {points[3 * i], points[3 * i + 1], points[3 * i + 2]});
    if (s) s = joinDefaultShadingGroup(*shape, "initialParticleSE");
    if (!s) return s;
    // The transform comes first and the shape second; a script that indexes the result depends on
    // that order.
    result(Value::ofStrings({transform->name, shape->name}));
    return MStatus::kSuccess;
}

// ---- emitters -----------------------------------------------------------------------------------

struct EmitterType {
    // Either spelling is accepted by -type, compared exactly and with case.
    const char* word;
    const char* shortWord;
    int code;  // emitterType: 0 directional, 1 omni, 2 surface, 3 curve, 4 volume
};
// The search takes the code from the row it finds and never from the row's position, so rows can
// be reordered without changing what a word means.
const EmitterType kEmitterTypes[] = {
    {"direction", "dir", 0}, {"omni", "omni", 1}, {"surface", "surf", 2}, {"curve", "curv", 3}, {"volume", "vol", 4}};

// Flags that set one number of the node, in the UI unit of the attribute.
struct NumberFlag {
    // The short name does double duty: it registers the flag and is the key it is read back by.
    // The attribute must be a name plugOf can find on the node, otherwise using the flag fails.
    const char *shortName, *longName, *attribute;
};
const NumberFlag kEmitterFlags[] = {{"-r", "-rate", "rate"},           {"-sp", "-spread", "spread"},
                                    {"-spd", "-speed", "speed"},       {"-srn", "-speedRandom", "speedRandom"},
                                    {"-mxd", "-maxDistance", "maxDistance"}, {"-mnd", "-minDistance", "minDistance"},
                                    {"-dx", "-directionX", "directionX"}, {"-dy", "-directionY", "directionY"},
                                    {"-dz", "-directionZ", "directionZ"}};

// Every flag takes a double, even one that works as a switch or a choice, so -perVertex is written
// with a number, as in -pv 1. Pass the same table here and to setNumberFlags, or a flag is parsed
// and then not written.
void addNumberFlags(MSyntax& s, const NumberFlag* flags, size_t count) {
    for (size_t i = 0; i < count; ++i) s.addFlag(flags[i].shortName, flags[i].longName, MSyntax::kDouble);
}

// Writes each number flag given, converted from the attribute's UI unit.
MStatus setNumberFlags(const char* command, const Parsed& p, const NumberFlag* flags, size_t count, Node& node) {
    // Writes in table order and stops at the first failure; what was written before that stays on
    // the node.
    for (size_t i = 0; i < count; ++i) {
        // A flag left out writes nothing, so the node keeps its present value. That is how the
        // defaults set by runField survive.
        if (!p.has(flags[i].shortName)) continue;
        PlugPath path;
        // The path is needed for its last step: that attribute's kind decides the conversion, so
        // one table can mix distances with plain numbers.
        if (!plugOf(node, flags[i].attribute, path)) return commandFail(command, std::string("no ") + flags[i].attribute + " on " + node.name);
        MStatus s = setNumbers(node, flags[i].attribute, {heldValue(path.back().attr->kind, p.num(flags[i].shortName))});
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

MSyntax emitterSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-typ", "-type", MSyntax::kString);
    s.addFlag("-pos", "-position", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    addNumberFlags(s, kEmitterFlags, std::size(kEmitterFlags));
    return stringObjects(s);
}

// Works in two passes: first the type word and every owner are settled, then one emitter is made
// for each owner. A misspelt name late in the list is therefore refused before any emitter exists.
MStatus emitterCmd(const MArgList& args) {
    const char* command = "emitter";
    Parsed p(command, emitterSyntax(), args);
    if (!p.status) return p.status;
    // Omni, code 1, applies when -type is not given.
    int type = 1;
    if (p.has("-typ")) {
        const std::string word = p.str("-typ");
        auto found = std::find_if(std::begin(kEmitterTypes), std::end(kEmitterTypes),
                                  [&](const EmitterType& t) { return word == t.word || word == t.shortWord; });
        if (found == std::end(kEmitterTypes)) return commandFail(command, "-type must be omni, direction, surface, curve or volume");
        type = found->code;
    }
    // An object emits from its geometry: the emitter goes under its transform.
    std::vector<NodePtr> owners;
    for (const std::string& name : p.objects()) {
        NodePtr node;
        if (!resolveNode(name, node)) return commandFail(command, "No object matches name: " + name);
        // Pushed first and tested through back(); a null never reaches the creation loop this way,
        // since the command returns at once.
        owners.push_back(geometryShapeOf(node));
        if (!owners.back()) return commandFail(command, name + " is no geometry to emit from");
    }
    // A single null owner stands for no object named. The loop below then runs once and makes one
    // free emitter with no parent and no geoConnector.
    if (owners.empty()) owners.push_back(nullptr);
    std::vector<std::string> names;
    MStatus s;
    for (const NodePtr& owner : owners) {
        NodePtr emitter;
        // A shape can hang under several transforms when it is instanced; the emitter goes under
        // the first of them only.
        Node* parent = owner && !owner->parents.empty() ? owner->parents.front() : nullptr;
        emitter = Scene::get().createNode("emitter", p.has("-n") ? p.str("-n") : Scene::get().sceneUniqueName("emitter1"), parent, s);
        // Attributes are written as doubles, hence the cast; surface, for example, is stored as 2.
        if (s) s = setNumbers(*emitter, "emitterType", {static_cast<double>(type)});
        if (s && p.has("-pos")) s = setNumbers(*emitter, "translate", positionFlag(p, "-pos"));
        if (s) s = setNumberFlags(command, p, kEmitterFlags, std::size(kEmitterFlags), *emitter);
        // An emitter with an owner needs its geometry as well as its place under the transform.
        // Each gets its own geoConnector, which takes the shape's outGeometry and passes
        // ownerPositions on to the emitter. With three objects named, three emitters and three
        // connectors are made.
        if (s && owner) {
            NodePtr connector;
            s = opCreateNode("geoConnector", "", "", connector);
            if (s) s = connectPlugs(*owner, "outGeometry", *connector, "localGeometry");
            if (s) s = connectPlugs(*connector, "ownerPositions", *emitter, "ownerPosData");
        }
        if (!s) return s;
        // Names are collected in owner order, so the result lines up with the objects on the
        // command line.
        names.push_back(emitter->name);
    }
    result(Value::ofStrings(names));
    return MStatus::kSuccess;
}

// ---- fields -------------------------------------------------------------------------------------

struct FieldCommand {
    // The command word is the key in the builtin table and also the name shown in error messages;
    // the type is the node type that gets created.
    const char* command;
    const char* type;
    std::vector<NumberFlag> own;                          // the kind's flags
    std::vector<std::pair<const char*, double>> defaults;  // what the command sets, in held units
};
// Shared through withDirection by the fields that have a direction. The others, such as newton and
// radial, do not accept these flags.
const NumberFlag kDirection[] = {{"-dx", "-directionX", "directionX"}, {"-dy", "-directionY", "directionY"},
                                 {"-dz", "-directionZ", "directionZ"}};
// Accepted by every field command. They share one syntax with the row's own flags, so a new own
// flag must not reuse one of these names.
const NumberFlag kFieldFlags[] = {{"-m", "-magnitude", "magnitude"},
                                  {"-att", "-attenuation", "attenuation"},
                                  {"-mxd", "-maxDistance", "maxDistance"},
                                  {"-pv", "-perVertex", "applyPerVertex"},
                                  {"-vsh", "-volumeShape", "volumeShape"}};
// The list is taken by value, so the insertion changes a private copy. The direction flags come
// first, and an empty list yields just those three.
std::vector<NumberFlag> withDirection(std::vector<NumberFlag> flags) {
    flags.insert(flags.begin(), std::begin(kDirection), std::end(kDirection));
    return flags;
}
// One row makes one command. A row lists only the defaults it wants written: gravity names no
// attenuation, so the node's own value stands. These numbers bypass heldValue and must not be
// given in UI units.
const FieldCommand kFieldCommands[] = {
    {"air", "airField",
     withDirection({{"-s", "-speed", "speed"}, {"-iv", "-inheritVelocity", "inheritVelocity"},
                    {"-iro", "-inheritRotation", "inheritRotation"}, {"-cof", "-componentOnly", "componentOnly"},
                    {"-sp", "-spread", "spread"}, {"-es", "-enableSpread", "enableSpread"}}),
     {{"magnitude", 4}, {"attenuation", 1}, {"directionY", 1}}},
    {"drag", "dragField", withDirection({{"-ud", "-useDirection", "useDirection"}}), {{"magnitude", 0.05}, {"attenuation", 1}}},
    {"gravity", "gravityField", withDirection({}), {{"magnitude", 9.8}, {"directionY", -1}}},
    {"newton", "newtonField", {{"-mnd", "-minDistance", "minDistance"}}, {{"magnitude", 5}, {"attenuation", 1}}},
    {"radial", "radialField", {{"-typ", "-type", "radialType"}}, {{"magnitude", 5}, {"attenuation", 1}}},
    {"turbulence", "turbulenceField",
     {{"-f", "-frequency", "frequency"}, {"-px", "-phaseX", "phaseX"}, {"-py", "-phaseY", "phaseY"}, {"-pz", "-phaseZ", "phaseZ"}},
     {{"magnitude", 5}, {"attenuation", 1}}},
    {"uniform", "uniformField", withDirection({}), {{"magnitude", 1}, {"attenuation", 1}, {"directionX", 1}}},
    {"vortex", "vortexField", {{"-ax", "-axisX", "axisX"}, {"-ay", "-axisY", "axisY"}, {"-az", "-axisZ", "axisZ"}},
     {{"magnitude", 5}, {"attenuation", 1}, {"axisY", 1}}},
    {"volumeAxis", "volumeAxisField",
     withDirection({{"-alx", "-alongAxis", "alongAxis"}, {"-arx", "-aroundAxis", "aroundAxis"},
                    {"-afx", "-awayFromAxis", "awayFromAxis"}, {"-afc", "-awayFromCenter", "awayFromCenter"},
                    {"-drs", "-directionalSpeed", "directionalSpeed"}, {"-trb", "-turbulence", "turbulence"}}),
     {{"magnitude", 5}, {"volumeShape", 1}}},
};

MSyntax fieldSyntaxFor(const FieldCommand& field) {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-pos", "-position", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    addNumberFlags(s, kFieldFlags, std::size(kFieldFlags));
    addNumberFlags(s, field.own.data(), field.own.size());
    return stringObjects(s);
}

// A field at the world (or -position); the objects named are particles it then affects.
MStatus runField(const FieldCommand& field, const MArgList& args) {
    // All particle names are resolved before the field is created, so a wrong name leaves no stray
    // field behind.
    Parsed p(field.command, fieldSyntaxFor(field), args);
    if (!p.status) return p.status;
    std::vector<NodePtr> particles;
    MStatus s = particlesNamed(field.command, p.objects(), particles);
    if (!s) return s;
    NodePtr node;
    s = opCreateNode(field.type, p.has("-n") ? p.str("-n") : "", "", node);
    // Defaults go in before the flags so that a flag wins: gravity -m 5 first writes 9.8 and then
    // the user's 5. They are not dropped as a set, so gravity -dx 1 still has directionY at -1 and
    // pulls diagonally.
    for (const auto& [attribute, value] : field.defaults)
        if (s) s = setNumbers(*node, attribute, {value});
    if (s && p.has("-pos")) s = setNumbers(*node, "translate", positionFlag(p, "-pos"));
    if (s) s = setNumberFlags(field.command, p, kFieldFlags, std::size(kFieldFlags), *node);
    if (s) s = setNumberFlags(field.command, p, field.own.data(), field.own.size(), *node);
    // Each shape takes its own element of outputForce. With no objects named the loop does nothing
    // and the field stands unconnected until connectDynamic attaches it.
    for (const NodePtr& shape : particles)
        if (s) s = feedParticles(*node, "outputForce", *shape, "inputForce");
    if (!s) return s;
    // A list of one name rather than a plain string, the same form the emitter command returns.
    result(Value::ofStrings({node->name}));
    return MStatus::kSuccess;
}

// The builtin table holds functions that receive no row, so the row number is fixed as a template
// argument and each index yields a function of its own.
template <size_t I>
MSyntax fieldSyntax() {
    return fieldSyntaxFor(kFieldCommands[I]);
}
template <size_t I>
MStatus fieldCmd(const MArgList& args) {
    return runField(kFieldCommands[I], args);
}
// The fold runs one assignment per index: 0 registers air, 1 registers drag, and so on to 8 for
// volumeAxis. An entry already in the table under the same word is replaced.
template <size_t... I>
void addFields(std::map<std::string, Builtin>& table, std::index_sequence<I...>) {
    ((table[kFieldCommands[I].command] = Builtin{fieldSyntax<I>, fieldCmd<I>}), ...);
}

// ---- connections --------------------------------------------------------------------------------

MSyntax connectDynamicSyntax() {
    // Both source flags take one name per use, so two fields are given as -f a -f b; the plain
    // objects are the particles.
    MSyntax s;
    s.addFlag("-f", "-fields", MSyntax::kString);
    s.makeFlagMultiUse("-f");
    s.addFlag("-em", "-emitters", MSyntax::kString);
    s.makeFlagMultiUse("-em");
    return stringObjects(s, 1);
}

// Shared by -fields and -emitters; kind is what the node must be and what is the word for it in
// the message. The node itself is tested, with no step from a transform to its shape as
// particlesNamed makes.
MStatus sourcesNamed(const Parsed& p, const char* flag, int kind, const char* what, std::vector<NodePtr>& out) {
    for (unsigned use = 0; use < p.db.numberOfFlagUses(flag); ++use) {
        MArgList words;
        p.db.getFlagArgumentList(flag, use, words);
        const std::string name = words.asString(0).asChar();
        NodePtr node;
        if (!resolveNode(name, node)) return commandFail("connectDynamic", "No object matches name: " + name);
        if (!node->has(kind)) return commandFail("connectDynamic", name + " is no " + what);
        out.push_back(node);
    }
    return MStatus::kSuccess;
}

MStatus connectDynamicCmd(const MArgList& args) {
    const char* command = "connectDynamic";
    Parsed p(command, connectDynamicSyntax(), args);
    if (!p.status) return p.status;
    std::vector<NodePtr> fields, emitters, particles;
    // The three lists are filled completely before anything is connected, so one bad name leaves
    // the scene's connections as they were.
    MStatus s = sourcesNamed(p, "-f", MFn::kField, "field", fields);
    if (s) s = sourcesNamed(p, "-em", MFn::kEmitter, "emitter", emitters);
    if (s) s = particlesNamed(command, p.objects(), particles);
    if (!s) return s;
    if (fields.empty() && emitters.empty()) return commandFail(command, "give -fields or -emitters to connect");
    std::vector<std::string> names;
    // Connects every source to every shape: two fields and three shapes make six connections, less
    // those already present.
    for (const NodePtr& shape : particles) {
        for (const NodePtr& f : fields)
            if (s) s = feedParticles(*f, "outputForce", *shape, "inputForce");
        for (const NodePtr& e : emitters)
            if (s) s = feedParticles(*e, "output", *shape, "newParticles");
        if (!s) return s;
        // A shape is reported even when all its connections existed before, so the result names
        // what is connected and not what changed.
        names.push_back(shape->name);
    }
    result(Value::ofStrings(names));
    return MStatus::kSuccess;
}

}  // namespace

// The field count is taken from the table itself, so a new row in kFieldCommands is registered
// without a change here.
void addDynamicsBuiltins(std::map<std::string, Builtin>& table) {
    table["particle"] = {particleSyntax, particleCmd};
    table["emitter"] = {emitterSyntax, emitterCmd};
    addFields(table, std::make_index_sequence<std::size(kFieldCommands)>());
    table["connectDynamic"] = {connectDynamicSyntax, connectDynamicCmd};
}

}  // namespace mel
}  // namespace vrqhost
