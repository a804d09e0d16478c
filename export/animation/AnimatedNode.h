#pragma once
// One exported node's animatable attributes: the bindings its table made, in call order,
// and per value kind the tracks that hold the bound plugs and, in a take's copy, one
// sample per frame. A plain value: a copy shares nothing with its source.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <MColor.h>
#include <MObject.h>
#include <MPlug.h>
#include <MQuaternion.h>
#include <MString.h>
#include <MVector.h>

#include "TransformSample.h"

namespace VRQ {

class ChunkWriter;
class NodeRegistry;
class XBase;

enum AnimValueKind : int {
    kValueBool = 0,
    kValueDouble = 1,
    kValueColour = 2,
    kValueVector = 3,
    kValueRotation = 4,
    kValueDoubleArray = 5,
    kValueVectorArray = 6,
};

// Bits of the key streams a binding may produce.
using AnimStreamFlags = int;
constexpr AnimStreamFlags kSampledKeys = 1;
constexpr AnimStreamFlags kCurveStream = 2;

struct AnimBinding {
    AnimValueKind kind;
    std::string name;  // the format attribute name
    AnimStreamFlags flags;
};

// One plug, named by its path string; a null plug reads nothing.
template <typename Sample>
struct ScalarTrack {
    std::string name;
    MPlug plug;
    std::vector<Sample> samples;
};

// Three child plugs with their path strings ("x", "y", "z" or "r", "g", "b"); all null
// when the host attribute has not exactly three children.
template <typename Sample>
struct ComponentTrack {
    std::array<std::string, 3> paths;
    std::array<MPlug, 3> plugs;
    std::vector<Sample> samples;
};

template <typename Element>
struct ArrayTrack {
    std::string name;
    std::vector<Element> elements;
};

using BoolTrack = ScalarTrack<bool>;
using DoubleTrack = ScalarTrack<double>;
using ColourTrack = ComponentTrack<MColor>;
using VectorTrack = ComponentTrack<MVector>;
using RotationTrack = ComponentTrack<MQuaternion>;
using DoubleArrayTrack = ArrayTrack<DoubleTrack>;
using VectorArrayTrack = ArrayTrack<VectorTrack>;

// The key streams one binding gets in a take, in the order written: POSE_KEY or
// SAMPLED_KEYS, then an FCURVE_STREAM of the curve blocks, which are built before anything
// is written so that every count is that of the blocks that follow.
struct AttrStreams {
    const AnimBinding* binding = nullptr;
    bool pose = false;
    bool sampled = false;
    std::vector<std::string> curves;
    int Count() const { return int(pose) + int(sampled) + int(!curves.empty()); }
};

// Floats per sample of a value kind in a take; 0 for no kind.
int ElementsPerSample(AnimValueKind kind);

// A value held on the heap only once made: an empty one costs a pointer, where the value
// itself may be large and most records never make it. Copies copy the value.
template <typename T>
class OnDemand {
public:
    OnDemand() = default;
    OnDemand(const OnDemand& other) : value(other.value ? std::make_unique<T>(*other.value) : nullptr) {}
    OnDemand(OnDemand&&) noexcept = default;
    OnDemand& operator=(const OnDemand& other) {
        if (this != &other) value = other.value ? std::make_unique<T>(*other.value) : nullptr;
        return *this;
    }
    OnDemand& operator=(OnDemand&&) noexcept = default;

    explicit operator bool() const { return value != nullptr; }
    template <typename... Args>
    T& emplace(Args&&... args) {
        value = std::make_unique<T>(std::forward<Args>(args)...);
        return *value;
    }
    T* operator->() const { return value.get(); }
    T& operator*() const { return *value; }

private:
    std::unique_ptr<T> value;
};

// Tracks by format name, in plain byte order; the first track inserted under a name stays.
template <typename Track>
using TrackMap = std::map<std::string, Track>;

class AnimatedNode {
public:
    explicit AnimatedNode(const MObject& node);

    MObject GetNode() const { return node; }
    const std::vector<AnimBinding>& Bindings() const { return bindings; }
    const TrackMap<BoolTrack>& Bools() const { return Tracked().bools; }
    const TrackMap<DoubleTrack>& Doubles() const { return Tracked().doubles; }
    const TrackMap<ColourTrack>& Colours() const { return Tracked().colours; }
    const TrackMap<VectorTrack>& Vectors() const { return Tracked().vectors; }
    const TrackMap<RotationTrack>& Rotations() const { return Tracked().rotations; }
    const TrackMap<DoubleArrayTrack>& DoubleArrays() const { return Tracked().doubleArrays; }
    const TrackMap<VectorArrayTrack>& VectorArrays() const { return Tracked().vectorArrays; }

    // Lists the binding and binds its host attribute through the kind's binder; a
    // failing binder leaves the binding without a track. Always true.
    bool AddBinding(AnimValueKind kind, const std::string& name, const MString& hostAttribute,
                    AnimStreamFlags flags);
    // Replace the plugs of a bound vector, or of one element of a bound double array;
    // an unbound name or an index past the elements changes nothing.
    void RebindVectorPlugs(const std::string& name, const MPlug& x, const MPlug& y, const MPlug& z);
    void RebindArrayElement(const std::string& name, unsigned index, const MPlug& plug);
    // Drops the elements of a bound double array from `count` on.
    void KeepArrayElements(const std::string& name, unsigned count);

    // Read the bound plugs at the host's current time and store one sample; false when
    // the name is not bound in that kind or a read failed.
    bool SampleDouble(const std::string& name);
    bool SampleArray(const std::string& name);
    bool SampleColour(const std::string& name);
    bool SampleVector(const std::string& name);
    bool SampleVectorArray(const std::string& name);

    // Store a value the caller computed; false (value dropped) when the name is not bound
    // in that kind.
    bool AppendBool(const std::string& name, bool value);
    bool AppendDouble(const std::string& name, double value);
    bool AppendColour(const std::string& name, const MColor& value);
    bool AppendVector(const std::string& name, const MVector& value);
    bool AppendRotation(const std::string& name, MQuaternion value);
    // Grows the element list to index + 1 when needed.
    bool SetArrayElement(const std::string& name, unsigned index, double value);

    // One frame of the node's channels, by the list it belongs to.
    void SampleMaterialAnimAttrs();
    void SampleTransformAnimAttrs();
    void SampleDeformerAnimAttrs();
    void SampleShapeAnimAttrs();
    void SampleFieldAnimAttrs();
    // After a frame: every track or element that holds samples but fewer than `frames`
    // takes copies of its last one, so each stream of a take has one sample per frame.
    void PadSamples(size_t frames);

    // Taking part in a take (export/animation/TakeStreams.cpp).
    bool HasSamples(const AnimBinding& binding) const;
    // Whether some sample differs from the first by the kind's test.
    bool SamplesChange(const AnimBinding& binding) const;
    // Time-input curves driving the binding's plugs.
    unsigned FCurveCount(const AnimBinding& binding) const;
    // The streams of every binding that takes part and whose name the chunk's class has
    // as a property (none without a class); curve blocks indented from curveDepth.
    std::vector<AttrStreams> PlanStreams(const XBase* chunkClass, int curveDepth) const;
    // The node's ANIM_NODE block for a plan that is not empty; always true.
    bool WriteAnimNode(ChunkWriter& writer, unsigned id, const std::vector<AttrStreams>& plan) const;
    void WritePoseKey(ChunkWriter& writer, const AnimBinding& binding) const;
    void WriteSampledKeys(ChunkWriter& writer, const AnimBinding& binding) const;
    void WriteFCurveStream(ChunkWriter& writer, const AttrStreams& streams) const;

private:
    // The binding's plugs with their path strings, in the curve writer's order.
    std::vector<std::pair<MPlug, std::string>> CurvePlugs(const AnimBinding& binding) const;
    AttrStreams PlanStreams(const AnimBinding& binding, int curveDepth) const;

    bool BindBool(const std::string& name, const MString& hostAttribute);
    bool BindDouble(const std::string& name, const MString& hostAttribute);
    bool BindColour(const std::string& name, const MString& hostAttribute);
    bool BindVector(const std::string& name, const MString& hostAttribute);
    bool BindRotation(const std::string& name, const MString& hostAttribute);
    bool BindDoubleArray(const std::string& name, const MString& hostAttribute);
    bool BindVectorArray(const std::string& name, const MString& hostAttribute);
    bool FindHostPlug(const MString& hostAttribute, MPlug& plug) const;
    template <typename Sample>
    bool BindComponents(TrackMap<ComponentTrack<Sample>>& map, const std::string& name,
                        const MString& hostAttribute, const char* components);

    MObject node;
    // A transform's sampling, bound on its first frame; only a take's copies sample.
    OnDemand<TransformSampler> transformSampler;
    std::vector<AnimBinding> bindings;
    struct Tracks {
        TrackMap<BoolTrack> bools;
        TrackMap<DoubleTrack> doubles;
        TrackMap<ColourTrack> colours;
        TrackMap<VectorTrack> vectors;
        TrackMap<RotationTrack> rotations;
        TrackMap<DoubleArrayTrack> doubleArrays;
        TrackMap<VectorArrayTrack> vectorArrays;
    };
    // Many nodes bind nothing: their tracks are made with the first one (or the first
    // change a caller asks for); reading a record without them finds none.
    OnDemand<Tracks> tracks;
    Tracks& Tracked() {
        if (!tracks) tracks.emplace();
        return *tracks;
    }
    const Tracks& Tracked() const {
        static const Tracks none;
        return tracks ? *tracks : none;
    }
};

} // namespace VRQ
