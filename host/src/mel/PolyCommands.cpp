// The polygon commands beyond the primitives: a mesh from its corner points, UV and colour
// sets by name, and colours painted on vertices. Every argument is checked before the
// scene changes.
#include <set>

#include "CommandArgs.h"
#include "MFn.h"
#include "SceneEdits.h"
#include "ShapeBuilding.h"

namespace vrqhost {
namespace mel {

namespace {

// Shared by every command here that takes a mesh, so their errors read alike: the command's name,
// then the reason. The word is resolved to a node first and shapeOf then looks for its mesh; a
// null from shapeOf becomes the "not a polygon mesh" failure. The mesh argument is fit for use
// only after success.
MStatus meshOf(const char* command, const std::string& word, NodePtr& mesh) {
    NodePtr node;
    MStatus s = resolveNode(word, node);
    if (!s) return fail(std::string(command) + ": " + s.errorString().asChar());
    mesh = shapeOf(node, MFn::kMesh);
    return mesh ? MStatus::kSuccess : fail(std::string(command) + ": " + word + " is not a polygon mesh");
}

// The one mesh a command works on: named, or the first selected.
MStatus targetMesh(const char* command, const std::vector<std::string>& words, NodePtr& mesh) {
    // Only the first word counts. The selected item goes back through its name and meshOf, so a
    // selection meets the same checks and gives the same errors as a typed name.
    if (!words.empty()) return meshOf(command, words[0], mesh);
    auto& sel = Scene::get().selection;
    if (sel.empty()) return fail(std::string(command) + ": No mesh is named or selected");
    return meshOf(command, nameOf(sel.front().node), mesh);
}

// T has to be the element type the plug holds, because get_if converts nothing: an int array asked
// for as double comes back empty. A plug that does not parse gives an empty array too, so callers
// cannot tell "no such plug" from "no values" and treat both as nothing stored.
template <class T>
std::vector<T> readArray(Node& n, const std::string& plug) {
    PlugPath path;
    if (!Scene::get().parsePlugPath(n, plug, path)) return {};
    vrqhost::Value v = Scene::get().readPlug(n, path);
    auto* a = std::get_if<std::vector<T>>(&v);
    return a ? *a : std::vector<T>();
}

// Follows the same rule as readArray: a plug that does not parse reads as empty text, not as an
// error.
std::string readText(Node& n, const std::string& plug) {
    PlugPath path;
    return Scene::get().parsePlugPath(n, plug, path) ? asText(Scene::get().readPlug(n, path)) : std::string();
}

// ---- polyCreateFacet ------------------------------------------------------------------------
MSyntax createFacetSyntax() {
    MSyntax s;
    s.addFlag("-p", "-point", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    // Each use of the flag is one corner, so it has to be repeatable; three uses are the least the
    // command accepts.
    s.makeFlagMultiUse("-p");
    s.addFlag("-n", "-name", MSyntax::kString);
    s.addFlag("-ch", "-constructionHistory", MSyntax::kBoolean);
    return s;
}
MStatus createFacetCmd(const MArgList& args) {
    Parsed p("polyCreateFacet", createFacetSyntax(), args);
    if (!p.status) return p.status;
    // The uses are joined into one flat list, three numbers to a point, in the order they were
    // given. Four -point flags make 12 numbers, and the minimum of 9 below stands for three
    // corners.
    const std::vector<double> points = p.numbersOfEachUse("-p");
    if (points.size() < 9) return fail("polyCreateFacet: a facet needs at least three -point flags");
    std::vector<int> corners;
    // Corner i uses point i, since no two corners share a point. With 12 numbers this gives 0, 1,
    // 2, 3.
    for (size_t i = 0; i < points.size() / 3; ++i) corners.push_back(static_cast<int>(i));
    NodePtr transform, shape;
    // The shape must exist before the steps below can address its plugs by name. From here each
    // step runs only while s is still success, so the first failure skips the rest and is the
    // status returned; nodes already made by then are not removed here.
    MStatus s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", "polySurface", "mesh", transform, shape);
    // One face that takes all the corners: for four points the counts are {4} and the connects {0,
    // 1, 2, 3}. The single count has to equal the length of polyConnects.
    if (s) s = setArray(shape->name + ".polyFaceCounts", std::vector<int>{static_cast<int>(corners.size())}, "Int32Array");
    if (s) s = setArray(shape->name + ".polyConnects", corners, "Int32Array");
    if (s) s = setControlPoints(shape->name, points);
    // Only the name is written, with no UV values. The mesh then has a set at index 0 that
    // polyUVSet can find, and the next set added goes to index 1.
    if (s) s = opSetAttr(shape->name + ".uvSet[0].uvSetName", {"map1"}, "string");
    if (s) s = joinDefaultShadingGroup(*shape, "initialShadingGroup");
    if (!s) return s;
    result(Value::ofStrings({transform->name}));
    return MStatus::kSuccess;
}

// ---- UV and colour sets: one family of flags over each kind of set ---------------------------
struct SetFamily {
    // Leads every error message of the family and is the name the arguments are parsed under.
    const char* command;
    // The array attribute and three children of each of its elements. They are joined into plug
    // names such as uvSet[0].uvSetName, so they must match the mesh's attribute names exactly.
    const char *array, *nameChild, *pointsChild, *cornersChild;
    // The short forms double as the keys that runSetFamily looks flags up by; the long forms
    // appear in its error messages.
    const char *setShort, *setLong, *newShort, *newLong, *allShort, *allLong;
    // The three are null together or set together: the code tests one of them and then uses
    // another without a further check.
    const char *currentShort, *currentLong, *currentAttr;  // null: the family has no current set
};
// The order of the strings must follow the fields of SetFamily. All are const char pointers, so
// two swapped entries would still compile.
const SetFamily kUvSets = {"polyUVSet", "uvSet", "uvSetName", "uvSetPoints", "uvSetCorners",
                           "-uvs", "-uvSet", "-nuv", "-newUVSet", "-auv", "-allUVSets",
                           "-cuv", "-currentUVSet", "currentUVSet"};
const SetFamily kColorSets = {"polyColorSet", "colorSet", "colorName", "colorSetPoints", "colorSetCorners",
                              "-cs", "-colorSet", "-nc", "-newColorSet", "-acs", "-allColorSets",
                              nullptr, nullptr, nullptr};

// The logical index of each set of the mesh, by name, in index order.
std::vector<std::pair<unsigned, std::string>> setsOf(Node& mesh, const SetFamily& f) {
    // A mesh whose array does not parse or has no slot yields an empty list, which callers read as
    // "no sets". The indices may have gaps, so a position in this list is not an index into the
    // attribute; use the first member of each pair.
    Scene& sc = Scene::get();
    std::vector<std::pair<unsigned, std::string>> out;
    PlugPath arr;
    if (!sc.parsePlugPath(mesh, f.array, arr)) return out;
    Slot* slot = sc.slotFor(mesh, arr, false);
    if (!slot) return out;
    for (auto& e : slot->elements) {
        PlugPath name;
        sc.parsePlugPath(mesh, std::string(f.array) + "[" + std::to_string(e.first) + "]." + f.nameChild, name);
        out.emplace_back(e.first, asText(sc.readPlug(mesh, name)));
    }
    return out;
}
// The comparison is exact, and if two sets share a name the lowest index wins. Returns -1 when
// there is none, so test the sign before casting to unsigned.
int findSet(Node& mesh, const SetFamily& f, const std::string& name) {
    for (auto& s : setsOf(mesh, f))
        if (s.second == name) return static_cast<int>(s.first);
    return -1;
}
std::string element(const NodePtr& mesh, const SetFamily& f, unsigned index, const char* child) {
    return mesh->name + "." + f.array + "[" + std::to_string(index) + "]." + child;
}
// A new set of that name after the others, with no values.
unsigned addSet(const NodePtr& mesh, const SetFamily& f, const std::string& name, MStatus& s) {
    // One past the highest index in use, which relies on setsOf listing them in index order. Sets
    // at 0 and 2 give 3: the gap at 1 is not filled, and no existing set is overwritten. The index
    // is returned even when naming the set failed, so callers have to look at s first.
    auto sets = setsOf(*mesh, f);
    unsigned index = sets.empty() ? 0 : sets.back().first + 1;
    s = opSetAttr(element(mesh, f, index, f.nameChild), {name}, "string");
    return index;
}

MSyntax setFamilySyntax(const SetFamily& f) {
    MSyntax s;
    s.addFlag("-cr", "-create");
    s.addFlag("-rn", "-rename");
    s.addFlag("-cp", "-copy");
    s.addFlag(f.setShort, f.setLong, MSyntax::kString);
    s.addFlag(f.newShort, f.newLong, MSyntax::kString);
    s.addFlag(f.allShort, f.allLong);
    // Declared without an argument. In a query the flag asks for the current set; otherwise it
    // makes current the set that the family's set flag names.
    if (f.currentShort) s.addFlag(f.currentShort, f.currentLong);
    s.enableQuery();
    return stringObjects(s, 0, 1);
}

MStatus runSetFamily(const SetFamily& f, const MArgList& args) {
    // Both commands run through here and differ only in the SetFamily passed in. The mesh is
    // settled first, then a query is answered, then one edit is made: the flags are tried in the
    // order create, rename, copy, current, and the first one present decides, so others given with
    // it are ignored.
    Parsed p(f.command, setFamilySyntax(f), args);
    if (!p.status) return p.status;
    const std::string cmd = f.command;
    NodePtr mesh;
    MStatus s = targetMesh(f.command, p.objects(), mesh);
    if (!s) return s;
    // An absent flag and an empty string both become empty text, which the checks below treat as
    // "not given".
    auto named = [&](const char* flag) { return p.has(flag) ? p.str(flag) : std::string(); };
    const std::string set = named(f.setShort), fresh = named(f.newShort);
    if (p.db.isQuery()) {
        std::vector<std::string> names;
        if (p.has(f.allShort)) {
            for (auto& e : setsOf(*mesh, f)) names.push_back(e.second);
        } else if (f.currentShort && p.has(f.currentShort)) {
            auto sets = setsOf(*mesh, f);
            std::string current = readText(*mesh, f.currentAttr);
            // The stored name may match no set, for example when it was never written. The first
            // set then counts as the current one. This changes only the answer, not the attribute.
            if (findSet(*mesh, f, current) < 0 && !sets.empty()) current = sets.front().second;
            if (!current.empty()) names.push_back(current);
        } else {
            return fail(cmd + ": name what to query");
        }
        result(Value::ofStrings(names));
        return MStatus::kSuccess;
    }
    // Guards the edits that work on an existing set. On success index is the set's logical index
    // and is not negative, which makes the later casts to unsigned valid.
    auto needSet = [&](int& index) -> MStatus {
        if (set.empty()) return fail(cmd + ": give the set with " + f.setLong);
        index = findSet(*mesh, f, set);
        if (index < 0) return fail(cmd + ": " + mesh->name + " has no set named " + set);
        return MStatus::kSuccess;
    };
    // Keeps names unique within a mesh, which findSet depends on to reach every set. Renaming a
    // set to its own name fails here as well, since that name is already taken.
    auto freeName = [&](const std::string& name) -> MStatus {
        if (name.empty()) return fail(cmd + ": give the new set's name with " + f.newLong);
        if (findSet(*mesh, f, name) >= 0) return fail(cmd + ": " + mesh->name + " already has a set named " + name);
        return MStatus::kSuccess;
    };
    int index = -1;
    if (p.has("-cr")) {
        // A new set is named with the plain set flag, not the new-name flag. The test for empty
        // comes before freeName, whose own message would point to the other flag.
        if (set.empty()) return fail(cmd + ": give the new set's name with " + f.setLong);
        if (!(s = freeName(set))) return s;
        addSet(mesh, f, set, s);
        if (!s) return s;
        result(Value::ofStrings({set}));
        return MStatus::kSuccess;
    }
    if (p.has("-rn")) {
        if (!(s = needSet(index)) || !(s = freeName(fresh))) return s;
        if (!(s = opSetAttr(element(mesh, f, static_cast<unsigned>(index), f.nameChild), {fresh}, "string"))) return s;
        // The current set is stored by name, not by index, so it has to follow the rename or it
        // would name a set that is gone. Here set still holds the old name, which is what the
        // attribute is compared with.
        if (f.currentAttr && readText(*mesh, f.currentAttr) == set)
            s = opSetAttr(mesh->name + "." + f.currentAttr, {fresh}, "string");
        if (s) result(Value::ofStrings({fresh}));
        return s;
    }
    if (p.has("-cp")) {
        if (!(s = needSet(index))) return s;
        // Without a new name, "map1" is copied to "map1Copy". Unlike a rename, a copy may go to a
        // name already in use: that set keeps its index and its values are replaced. Only copying
        // a set onto itself is refused.
        const std::string target = fresh.empty() ? set + "Copy" : fresh;
        int to = findSet(*mesh, f, target);
        if (to == index) return fail(cmd + ": cannot copy " + set + " onto itself");
        if (to < 0) to = static_cast<int>(addSet(mesh, f, target, s));
        if (!s) return s;
        // Values and corners are both read before either is written, and both are copied: the
        // corners are indices into the values, so one without the other would point at the wrong
        // entries.
        auto values = readArray<double>(*mesh, std::string(f.array) + "[" + std::to_string(index) + "]." + f.pointsChild);
        auto corners = readArray<int>(*mesh, std::string(f.array) + "[" + std::to_string(index) + "]." + f.cornersChild);
        s = setArray(element(mesh, f, static_cast<unsigned>(to), f.pointsChild), values, "doubleArray");
        if (s) s = setArray(element(mesh, f, static_cast<unsigned>(to), f.cornersChild), corners, "Int32Array");
        if (s) result(Value::ofStrings({target}));
        return s;
    }
    if (f.currentShort && p.has(f.currentShort)) {
        // The set must exist before it is made current.
        if (!(s = needSet(index))) return s;
        return opSetAttr(mesh->name + "." + f.currentAttr, {set}, "string");
    }
    // Reached when no edit flag was given. The current-set flag is offered only by a family that
    // has one, which also keeps a null pointer out of the string.
    return fail(cmd + ": give one of -create, -rename, -copy" + (f.currentLong ? std::string(", ") + f.currentLong : ""));
}

MSyntax uvSetSyntax() { return setFamilySyntax(kUvSets); }
MStatus uvSetCmd(const MArgList& a) { return runSetFamily(kUvSets, a); }
MSyntax colorSetSyntax() { return setFamilySyntax(kColorSets); }
MStatus colorSetCmd(const MArgList& a) { return runSetFamily(kColorSets, a); }

// ---- polyColorPerVertex -------------------------------------------------------------------------
MSyntax colorPerVertexSyntax() {
    MSyntax s;
    s.addFlag("-rgb", "-colorRGB", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.addFlag("-a", "-alpha", MSyntax::kDouble);
    s.addFlag("-cdo", "-colorDisplayOption");
    return stringObjects(s);
}
// The mesh and the vertices of it a word names (a whole mesh: all its points).
struct Painted {
    NodePtr mesh;
    std::set<int> vertices;
};
// Appends one entry to out for each word that passes, and nothing for one that fails. The vertices
// are checked against the mesh here, so the caller can paint without checking again.
MStatus paintedBy(const std::string& word, std::vector<Painted>& out) {
    ComponentText component;
    std::string error;
    if (!parseComponent(word, component, error)) return fail("polyColorPerVertex: " + error);
    if (component.isComponent && component.word != "vtx") return fail("polyColorPerVertex: " + word + " names no vertices");
    Painted target;
    MStatus s = meshOf("polyColorPerVertex", component.node, target.mesh);
    if (!s) return s;
    std::vector<unsigned> numbers;
    // The numbers are collected as a set and not taken as 0 to n-1, so a vertex is accepted only
    // if the mesh really lists it.
    Scene::get().ownPoints(*target.mesh, &numbers);
    std::set<int> existing(numbers.begin(), numbers.end());
    if (component.isComponent) {
        for (int v : component.numbers) {
            if (!existing.count(v)) return fail("polyColorPerVertex: " + word + " names a vertex " + target.mesh->name + " does not have");
            target.vertices.insert(v);
        }
    } else {
        target.vertices = existing;
    }
    out.push_back(std::move(target));
    return MStatus::kSuccess;
}
MStatus colorPerVertexCmd(const MArgList& args) {
    Parsed p("polyColorPerVertex", colorPerVertexSyntax(), args);
    if (!p.status) return p.status;
    if (!p.has("-rgb") && !p.has("-a")) return fail("polyColorPerVertex: give the colour with -colorRGB or -alpha");
    auto words = p.objects();
    if (words.empty())
        for (auto& item : Scene::get().selection) words.push_back(nameOf(item.node));
    if (words.empty()) return fail("polyColorPerVertex: No mesh or vertices are named or selected");
    // All words are resolved before any mesh is painted. A bad last word therefore fails the
    // command with the scene as it was.
    std::vector<Painted> targets;
    for (auto& w : words) {
        MStatus s = paintedBy(w, targets);
        if (!s) return s;
    }
    // A part that is not given is 1: -alpha 0.5 alone paints {1, 1, 1, 0.5}, and -colorRGB 1 0 0
    // alone paints {1, 0, 0, 1}.
    const double r = p.has("-rgb") ? p.num("-rgb", 0) : 1, g = p.has("-rgb") ? p.num("-rgb", 1) : 1,
                 b = p.has("-rgb") ? p.num("-rgb", 2) : 1, a = p.has("-a") ? p.num("-a") : 1;
    for (auto& t : targets) {
        // The first colour set takes the colour; a mesh without one gets "colorSet1".
        MStatus s;
        // The sets are read anew for each target, because two words may name the same mesh; the
        // second then finds the set and the colours that the first one wrote.
        auto sets = setsOf(*t.mesh, kColorSets);
        unsigned set = sets.empty() ? addSet(t.mesh, kColorSets, "colorSet1", s) : sets.front().first;
        if (!s) return s;
        const std::string prefix = std::string("colorSet[") + std::to_string(set) + "].";
        auto values = readArray<double>(*t.mesh, prefix + "colorSetPoints");
        auto corners = readArray<int>(*t.mesh, prefix + "colorSetCorners");
        auto connects = readArray<int>(*t.mesh, "polyConnects");
        // There is one entry for each face corner, in step with polyConnects, and -1 marks a
        // corner without a colour. Earlier entries are kept; a new set starts with every corner at
        // -1.
        corners.resize(connects.size(), -1);
        // Must be taken before the insert: it is the index the new colour will have. Eight stored
        // numbers are two colours, so the new one is number 2. Colours are only appended, so
        // corners that are not painted keep valid indices.
        const int colour = static_cast<int>(values.size() / 4);
        values.insert(values.end(), {r, g, b, a});
        // A vertex is painted at every corner that uses it. With connects {0, 1, 2, 3, 1, 4, 5,
        // 2}, painting vertex 1 sets corners 1 and 4.
        for (size_t c = 0; c < connects.size(); ++c)
            if (t.vertices.count(connects[c])) corners[c] = colour;
        s = setArray(element(t.mesh, kColorSets, set, "colorSetPoints"), values, "doubleArray");
        if (s) s = setArray(element(t.mesh, kColorSets, set, "colorSetCorners"), corners, "Int32Array");
        if (!s) return s;
    }
    return MStatus::kSuccess;
}

// ---- uvLink: a UV set feeds a texture's coordinates through a UV chooser ------------------------
MSyntax uvLinkSyntax() {
    MSyntax s;
    s.addFlag("-m", "-make");
    s.addFlag("-uvs", "-uvSet", MSyntax::kString);
    s.addFlag("-t", "-texture", MSyntax::kString);
    return s;
}
MStatus uvLinkCmd(const MArgList& args) {
    Parsed p("uvLink", uvLinkSyntax(), args);
    if (!p.status) return p.status;
    if (!p.has("-m")) return fail("uvLink: only -make is known");
    if (!p.has("-uvs") || !p.has("-t")) return fail("uvLink: -make needs -uvSet and -texture");
    Scene& sc = Scene::get();
    const std::string setPlug = p.str("-uvs");
    NodePtr mesh, texture;
    PlugPath path;
    MStatus s = resolvePlug(setPlug, mesh, path);
    if (!s) return fail("uvLink: " + std::string(s.errorString().asChar()));
    // The plug has to be the name child of a set, as the set is passed on by connecting that plug;
    // a plug on the set as a whole is refused.
    if (!mesh->has(MFn::kMesh) || path.back().attr->longName != "uvSetName")
        return fail("uvLink: " + setPlug + " is no mesh's uvSet[i].uvSetName");
    if (!(s = resolveNode(p.str("-t"), texture))) return fail("uvLink: " + std::string(s.errorString().asChar()));
    if (!texture->has(MFn::kTexture)) return fail("uvLink: " + texture->name + " is not a texture");
    // The texture's coordinates come from its placement when it has one, else straight
    // from the chooser; a chooser already feeding them takes the set as one more.
    Node* fed = texture.get();
    PlugPath uvCoord;
    if (!sc.parsePlugPath(*texture, "uvCoord", uvCoord)) return fail("uvLink: " + texture->name + " takes no UV coordinates");
    const Connection* in = sc.incoming(*texture, uvCoord);
    // Moves one step upstream: from here fed, uvCoord and in all describe the placement, so the
    // checks and the connection below apply to it and not to the texture.
    if (in && in->src->has(MFn::kPlacement2D)) {
        fed = in->src;
        sc.parsePlugPath(*fed, "uvCoord", uvCoord);
        in = sc.incoming(*fed, uvCoord);
    }
    NodePtr chooser;
    if (in && in->src->has(MFn::kUvChooser)) {
        // A chooser already in place is reused, so several sets can reach one texture through it.
        chooser = sc.share(in->src);
    } else {
        // Any other source is left connected and the command fails. This comes before the chooser
        // is created, so a refusal leaves no stray node behind.
        if (in) return fail("uvLink: the UV coordinates of " + fed->name + " are already connected");
        if (!(s = opCreateNode("uvChooser", "", "", chooser))) return s;
        if (!(s = opConnect(chooser->name + ".outUv", fed->name + ".uvCoord", false))) return s;
    }
    // Makes a repeated link harmless: the same set plug already going into this chooser counts as
    // success, and no second connection is made.
    for (ConnectionRef c : mesh->outputs)
        if (c->srcPath == path && c->dst == chooser.get()) return MStatus::kSuccess;  // linked already
    return opConnect(setPlug, chooser->name + ".uvSets", false);
}

}  // namespace

// Each entry pairs the function that builds a command's syntax with the one that runs it. An entry
// already in the table under the same name is replaced.
void addPolyBuiltins(std::map<std::string, Builtin>& table) {
    table["polyCreateFacet"] = {createFacetSyntax, createFacetCmd};
    table["polyUVSet"] = {uvSetSyntax, uvSetCmd};
    table["polyColorSet"] = {colorSetSyntax, colorSetCmd};
    table["polyColorPerVertex"] = {colorPerVertexSyntax, colorPerVertexCmd};
    table["uvLink"] = {uvLinkSyntax, uvLinkCmd};
}

}  // namespace mel
}  // namespace vrqhost
