/*
 * Binds a node's host attributes to named tracks and fills those tracks with samples. AddBinding
 * lists a binding and hands it to the binder for its kind, which looks up the plugs and stores a
 * track under the format name. The Sample methods read those plugs at the host's current time,
 * while the Append methods and SetArrayElement store values from the caller. Both find the track
 * by name, so binding has to come first.
 */
#include "AnimatedNode.h"

#include <MDGContext.h>
#include <MFnDependencyNode.h>

#include "HostStatus.h"

namespace VRQ {

namespace {

// "[i]", for any index.
std::string ElementLabel(unsigned index) { return "[" + std::to_string(index) + "]"; }

// The pointer leads into the map itself, so callers change the stored track in place; null means
// the name is not there.
template <typename Map>
auto* Find(Map& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

template <typename Track, typename Value>
bool AppendTo(TrackMap<Track>& map, const std::string& name, const Value& value) {
    Track* track = Find(map, name);
    if (!track) return false;
    track->samples.push_back(value);
    return true;
}

// fsNormal is the host's current-time context, so the caller has to set the time before sampling.
bool ReadDouble(const MPlug& plug, double& value) {
    return static_cast<bool>(plug.getValue(value, MDGContext::fsNormal));
}

// The three component plugs as doubles; false at the first failed read.
bool ReadVector(const std::array<MPlug, 3>& plugs, MVector& value) {
    // A failed read can leave value partly filled, so callers read into a local and drop it on
    // false.
    return ReadDouble(plugs[0], value.x) && ReadDouble(plugs[1], value.y) && ReadDouble(plugs[2], value.z);
}

// The three children of a compound with exactly three of them; other counts leave the
// plugs null without a message.
bool ChildPlugs(const MPlug& plug, std::array<MPlug, 3>& children) {
    MStatus status;
    const unsigned count = plug.numChildren(&status);
    if (Failed(status)) return false;
    // A count such as 4 is still a success, so BindComponents stores a track, which can take
    // appended values.
    if (count != 3) return true;
    for (unsigned i = 0; i < 3; ++i) {
        children[i] = plug.child(i, &status);
        if (Failed(status)) return false;
    }
    return true;
}

// Whether the element or one of its children takes part in a connection.
bool ElementConnected(const MPlug& element, bool& connected) {
    MStatus status;
    connected = element.isConnected(&status);
    if (Failed(status)) return false;
    const unsigned children = element.numChildren(&status);
    if (Failed(status)) return false;
    // A compound's own isConnected does not report a link to a child, such as a curve on x alone,
    // so the children are asked until one is connected.
    for (unsigned c = 0; c < children && !connected; ++c) {
        const MPlug child = element.child(c, &status);
        if (Failed(status)) return false;
        connected = child.isConnected(&status);
        if (Failed(status)) return false;
    }
    return true;
}

} // namespace

AnimatedNode::AnimatedNode(const MObject& node_) : node(node_) {}

bool AnimatedNode::AddBinding(AnimValueKind kind, const std::string& name, const MString& hostAttribute,
                              AnimStreamFlags flags) {
    // A name added twice in one kind is listed twice but keeps its first track, because the
    // binders use emplace.
    bindings.push_back({kind, name, flags});
    switch (kind) {
        case kValueBool: BindBool(name, hostAttribute); break;
        case kValueDouble: BindDouble(name, hostAttribute); break;
        case kValueColour: BindColour(name, hostAttribute); break;
        case kValueVector: BindVector(name, hostAttribute); break;
        case kValueRotation: BindRotation(name, hostAttribute); break;
        case kValueDoubleArray: BindDoubleArray(name, hostAttribute); break;
        case kValueVectorArray: BindVectorArray(name, hostAttribute); break;
    }
    return true;
}

bool AnimatedNode::FindHostPlug(const MString& hostAttribute, MPlug& plug) const {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    plug = fn.findPlug(hostAttribute, &status);
    return !Failed(status);
}

// Unlike in BindDouble, a missing attribute leaves no track here, so AppendBool then returns false
// for the name.
bool AnimatedNode::BindBool(const std::string& name, const MString& hostAttribute) {
    MPlug plug;
    if (!FindHostPlug(hostAttribute, plug)) return false;
    Tracked().bools.emplace(name, BoolTrack{name, plug, {}});
    return true;
}

bool AnimatedNode::BindDouble(const std::string& name, const MString& hostAttribute) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    // A missing attribute binds a track without a plug, which only an appender fills.
    MPlug plug = fn.findPlug(hostAttribute, &status);
    if (!status) plug = MPlug();
    Tracked().doubles.emplace(name, DoubleTrack{name, plug, {}});
    return true;
}

// components must hold three letters, matched to the children in order: "rgb" names children 0, 1
// and 2 as r, g and b. The track is built locally and enters the map only when every lookup has
// succeeded.
template <typename Sample>
bool AnimatedNode::BindComponents(TrackMap<ComponentTrack<Sample>>& map, const std::string& name,
                                  const MString& hostAttribute, const char* components) {
    ComponentTrack<Sample> track;
    for (unsigned i = 0; i < 3; ++i) track.paths[i] = std::string(1, components[i]);
    MPlug plug;
    if (!FindHostPlug(hostAttribute, plug) || !ChildPlugs(plug, track.plugs)) return false;
    map.emplace(name, std::move(track));
    return true;
}

bool AnimatedNode::BindColour(const std::string& name, const MString& hostAttribute) {
    return BindComponents(Tracked().colours, name, hostAttribute, "rgb");
}
bool AnimatedNode::BindVector(const std::string& name, const MString& hostAttribute) {
    return BindComponents(Tracked().vectors, name, hostAttribute, "xyz");
}
// The samples are quaternions, which the three plugs do not give directly; they arrive through
// AppendRotation.
bool AnimatedNode::BindRotation(const std::string& name, const MString& hostAttribute) {
    return BindComponents(Tracked().rotations, name, hostAttribute, "xyz");
}

bool AnimatedNode::BindDoubleArray(const std::string& name, const MString& hostAttribute) {
    MPlug plug;
    if (!FindHostPlug(hostAttribute, plug)) return false;
    MStatus status;
    const unsigned count = plug.numElements(&status);
    if (Failed(status)) return false;
    // Built aside with null plugs and moved into the map at the end, so a failure halfway stores
    // nothing.
    DoubleArrayTrack track{name, std::vector<DoubleTrack>(count)};
    for (unsigned i = 0; i < count; ++i) {
        track.elements[i].plug = plug.elementByLogicalIndex(i, &status);
        if (Failed(status)) return false;
        track.elements[i].name = ElementLabel(i);
    }
    Tracked().doubleArrays.emplace(name, std::move(track));
    return true;
}

bool AnimatedNode::BindVectorArray(const std::string& name, const MString& hostAttribute) {
    MPlug plug;
    if (!FindHostPlug(hostAttribute, plug)) return false;
    MStatus status;
    const unsigned connected = plug.numConnectedElements(&status);
    if (Failed(status)) return false;
    const unsigned existing = plug.numElements(&status);
    if (Failed(status)) return false;
    // The elements bound are the connected ones, in physical order: an element that is
    // only set holds still, and taking it would leave a driven one out.
    VectorArrayTrack track{name, {}};
    track.elements.reserve(connected);
    // Stops once the connected count is reached. With logical elements 0, 2, 5 and 7 and links on
    // 2 and 5, physical 0 is passed over, 1 and 2 are bound, and 3 is not visited.
    for (unsigned i = 0; i < existing && track.elements.size() < connected; ++i) {
        const MPlug element = plug.elementByPhysicalIndex(i, &status);
        if (Failed(status)) return false;
        bool driven = false;
        if (!ElementConnected(element, driven)) return false;
        if (!driven) continue;
        // The label needs the logical index, which stays with the element, while physical
        // positions shift as elements come and go. Logical 5 at physical 2 gets the paths [5].x,
        // [5].y and [5].z.
        const unsigned logical = element.logicalIndex(&status);
        if (Failed(status)) return false;
        const unsigned children = element.numChildren(&status);
        if (Failed(status)) return false;
        // Added before the child count is tested, so an element without exactly three children
        // keeps a place with null plugs and still counts towards the loop's limit.
        track.elements.emplace_back();
        if (children != 3) continue;
        VectorTrack& out = track.elements.back();
        const std::string label = ElementLabel(logical);
        for (unsigned c = 0; c < 3; ++c) {
            out.plugs[c] = element.child(c, &status);
            if (Failed(status)) return false;
            out.paths[c] = label + "." + std::string(1, "xyz"[c]);
        }
    }
    Tracked().vectorArrays.emplace(name, std::move(track));
    return true;
}

// Only the plugs change; the path strings from binding and samples already stored stay.
void AnimatedNode::RebindVectorPlugs(const std::string& name, const MPlug& x, const MPlug& y, const MPlug& z) {
    if (VectorTrack* track = Find(Tracked().vectors, name)) track->plugs = {x, y, z};
}

void AnimatedNode::RebindArrayElement(const std::string& name, unsigned index, const MPlug& plug) {
    DoubleArrayTrack* track = Find(Tracked().doubleArrays, name);
    if (track && index < track->elements.size()) track->elements[index].plug = plug;
}

void AnimatedNode::KeepArrayElements(const std::string& name, unsigned count) {
    DoubleArrayTrack* track = Find(Tracked().doubleArrays, name);
    // The size test makes this shrink only: a plain resize to a larger count would add unnamed
    // elements with null plugs.
    if (track && count < track->elements.size()) track->elements.resize(count);
}

bool AnimatedNode::SampleDouble(const std::string& name) {
    DoubleTrack* track = Find(Tracked().doubles, name);
    double value = 0;
    if (!track || !ReadDouble(track->plug, value)) return false;
    track->samples.push_back(value);
    return true;
}

// Elements are stored one by one, so after a failed read those before it hold one sample more than
// the rest. An array without elements succeeds.
bool AnimatedNode::SampleArray(const std::string& name) {
    DoubleArrayTrack* track = Find(Tracked().doubleArrays, name);
    if (!track) return false;
    for (DoubleTrack& element : track->elements) {
        double value = 0;
        if (!ReadDouble(element.plug, value)) return false;
        element.samples.push_back(value);
    }
    return true;
}

bool AnimatedNode::SampleColour(const std::string& name) {
    ColourTrack* track = Find(Tracked().colours, name);
    if (!track) return false;
    MColor colour(0, 0, 0, 1);
    // MColor holds floats, so the plugs are read straight into its channels. Alpha has no plug and
    // stays 1.
    float* parts[3] = {&colour.r, &colour.g, &colour.b};
    for (unsigned i = 0; i < 3; ++i)
        if (!track->plugs[i].getValue(*parts[i], MDGContext::fsNormal)) return false;
    track->samples.push_back(colour);
    return true;
}

bool AnimatedNode::SampleVector(const std::string& name) {
    VectorTrack* track = Find(Tracked().vectors, name);
    MVector value;
    // The sample is stored only when all three components were read, so a failure adds nothing.
    if (!track || !ReadVector(track->plugs, value)) return false;
    track->samples.push_back(value);
    return true;
}

bool AnimatedNode::SampleVectorArray(const std::string& name) {
    VectorArrayTrack* track = Find(Tracked().vectorArrays, name);
    if (!track) return false;
    for (VectorTrack& element : track->elements) {
        MVector value;
        if (!ReadVector(element.plugs, value)) return false;
        element.samples.push_back(value);
    }
    return true;
}

bool AnimatedNode::AppendBool(const std::string& name, bool value) { return AppendTo(Tracked().bools, name, value); }
bool AnimatedNode::AppendDouble(const std::string& name, double value) { return AppendTo(Tracked().doubles, name, value); }
bool AnimatedNode::AppendColour(const std::string& name, const MColor& value) { return AppendTo(Tracked().colours, name, value); }
bool AnimatedNode::AppendVector(const std::string& name, const MVector& value) { return AppendTo(Tracked().vectors, name, value); }
// Taken by value because normalizeIt changes it in place; the track stores the unit quaternion.
bool AnimatedNode::AppendRotation(const std::string& name, MQuaternion value) {
    return AppendTo(Tracked().rotations, name, value.normalizeIt());
}

bool AnimatedNode::SetArrayElement(const std::string& name, unsigned index, double value) {
    DoubleArrayTrack* track = Find(Tracked().doubleArrays, name);
    if (!track) return false;
    // Index 4 on two elements grows the list to five; elements 2 and 3 stay without name, plug or
    // samples. The cast comes before the addition so that the largest index does not wrap to 0
    // where size_t is wider.
    if (index >= track->elements.size()) track->elements.resize(static_cast<size_t>(index) + 1);
    track->elements[index].samples.push_back(value);
    return true;
}

} // namespace VRQ
