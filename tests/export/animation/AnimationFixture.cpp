/*
 * Turns animated-node records into lists of text lines and gives the animation tests their shared
 * steps. For each binding, the kind, name and flags come from the record's binding list, and the
 * track is then looked up by kind and name to print its plugs. The helpers that take a node name
 * register that node, fetch the whole list of its category and describe the first record that
 * belongs to the node. What they register stays with the registry they share, so the order of
 * calls within a test matters.
 */
#include "AnimationFixture.h"

#include <MAnimControl.h>

using VRQ::AnimatedNode;

std::string PlugText(const MPlug& plug) {
    if (plug.isNull()) return "-";
    const std::string name = plug.name().str();
    // Cuts at the first dot only, so later dots, which lead to child attributes, stay in the text.
    // A name without a dot is returned whole.
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

namespace {

// Null stands for a binding whose binder made no track. The pointer leads into the record's map,
// so the record has to outlive it.
template <typename Map>
const typename Map::mapped_type* Track(const Map& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

// Serves whatever has three paths and three plugs: colour, vector and rotation tracks, and single
// elements of a vector array.
template <typename Track>
std::string Components(const Track& track) {
    std::string out;
    for (unsigned i = 0; i < 3; ++i) out += (i ? " " : "") + track.paths[i] + "=" + PlugText(track.plugs[i]);
    return out;
}

// The kind selects the map, so a track of the same name under another kind is not taken by
// mistake. Each failed lookup breaks out to the shared "no track" at the end.
std::string TrackText(const AnimatedNode& r, const VRQ::AnimBinding& b) {
    switch (b.kind) {
        case VRQ::kValueBool:
            if (auto t = Track(r.Bools(), b.name)) return PlugText(t->plug);
            break;
        case VRQ::kValueDouble:
            if (auto t = Track(r.Doubles(), b.name)) return PlugText(t->plug);
            break;
        case VRQ::kValueColour:
            if (auto t = Track(r.Colours(), b.name)) return Components(*t);
            break;
        case VRQ::kValueVector:
            if (auto t = Track(r.Vectors(), b.name)) return Components(*t);
            break;
        case VRQ::kValueRotation:
            if (auto t = Track(r.Rotations(), b.name)) return Components(*t);
            break;
        case VRQ::kValueDoubleArray:
            if (auto t = Track(r.DoubleArrays(), b.name)) {
                std::string out = "{";
                // The text already holds the opening brace, so a size above 1 means an element was
                // written and a space is due. An empty array comes out as "{}".
                for (const auto& e : t->elements) out += (out.size() > 1 ? " " : "") + e.name + "=" + PlugText(e.plug);
                return out + "}";
            }
            break;
        case VRQ::kValueVectorArray:
            if (auto t = Track(r.VectorArrays(), b.name)) {
                std::string out = "{";
                for (const auto& e : t->elements) out += (out.size() > 1 ? " " : "") + Components(e);
                return out + "}";
            }
            break;
    }
    return "no track";
}

// A record without bindings gives an empty list, so "no record" stays distinct from it.
std::vector<std::string> BindingsOf(const std::vector<AnimatedNode>& records, const MObject& node) {
    for (const AnimatedNode& r : records)
        if (r.GetNode() == node) return DescribeBindings(r);
    return {"no record"};
}

} // namespace

// The kind is printed as its enum number, so renumbering the kinds changes every expected line.
std::vector<std::string> DescribeBindings(const AnimatedNode& record) {
    std::vector<std::string> out;
    for (const VRQ::AnimBinding& b : record.Bindings())
        out.push_back(std::to_string(b.kind) + " " + b.name + " " + std::to_string(b.flags) + " " +
                      TrackText(record, b));
    return out;
}

// The overrides go last, so where the defaults name the same option, the override is the later of
// the two.
void AnimationTest::UseDefaultOptionsWith(const std::string& overrides) {
    UseOptions(std::string(VRQ::kDefaultOptionString) + overrides);
}

std::vector<AnimatedNode> AnimationTest::Transforms() {
    std::vector<AnimatedNode> out;
    return Registry().GetAnimatedTransforms(out);
}
std::vector<AnimatedNode> AnimationTest::Shapes() {
    std::vector<AnimatedNode> out;
    return Registry().GetAnimatedShapes(out);
}
std::vector<AnimatedNode> AnimationTest::Materials() {
    std::vector<AnimatedNode> out;
    return Registry().GetAnimatedMaterials(out);
}
std::vector<AnimatedNode> AnimationTest::Deformers() {
    std::vector<AnimatedNode> out;
    return Registry().GetAnimatedDeformers(out);
}

std::vector<std::string> AnimationTest::TransformBindings(const std::string& node) {
    Registry().RegisterTransform(Node(node));
    return BindingsOf(Transforms(), Node(node));
}
std::vector<std::string> AnimationTest::ShapeBindings(const std::string& node) {
    Registry().RegisterShape(Node(node));
    return BindingsOf(Shapes(), Node(node));
}
std::vector<std::string> AnimationTest::MaterialBindings(const std::string& node) {
    Registry().RegisterMaterial(Node(node));
    return BindingsOf(Materials(), Node(node));
}
std::vector<std::string> AnimationTest::DeformerBindings(const std::string& node) {
    Registry().RegisterDeformer(Node(node));
    return BindingsOf(Deformers(), Node(node));
}

void AnimationTest::GoToFrame(double frame) {
    // The frame is counted in the host's time unit: 24 is one second at 24 frames per second, but
    // less at 30.
    MAnimControl::setCurrentTime(MTime(frame, MTime::uiUnit()));
}
