#pragma once
// XAnimationTake: type "animationTake", id 165, chunk keyword "ANIMATION_TAKE".
// One named stretch of animation: a time range and frame rate, and for every
// animated node (XAnimNode) the attributes that move (XAnimAttr), each with
// its key streams (AnimStream.h). The records are created only by the readers.
#include <cstdint>
#include <string>

#include "Base.h"

namespace VRQ {

class XAnimNode;
class XAnimStream;
class XAnimationTake;
class XExtraAttribute;

// The value shape of an animated attribute and of its streams.
enum AnimElementType : uint32_t {
    kAnimFloat = 0,
    kAnimTwoFloats = 1,
    kAnimVector = 2,
    kAnimColour = 3,
    kAnimQuaternion = 4,
    kAnimMatrix = 5,
    kAnimFloatArray = 6,  // one float per array element
    kAnimVectorArray = 7, // no float layout
};

// The kind of a key stream, as binary files store it.
enum AnimStreamKind : uint32_t {
    kAnimPoseKey = 0,
    kAnimSampledKeys = 1,
    kAnimFCurveStream = 2,
};

// Floats of one element of the type (one per element of a float array); 0 for
// vector arrays and for values that name no type.
uint32_t FloatsPerElement(uint32_t elementType);

// One animated attribute of an animated node and its key streams (owned).
class XAnimAttr {
public:
    XAnimAttr(XAnimNode* owner, uint32_t elementType, XExtraAttribute* extra);
    ~XAnimAttr();
    XAnimAttr(const XAnimAttr&) = delete;
    XAnimAttr& operator=(const XAnimAttr&) = delete;

    // The animated node in the take's model; null without an owner or when it is gone.
    XBase* GetNode() const;
    XAnimNode* GetOwner() const { return m_owner; }
    uint32_t GetElementType() const { return m_elementType; }
    uint32_t GetElementsPerSample() const { return m_elementsPerSample; }
    uint32_t GetPropertyId() const { return m_propertyId; }
    XExtraAttribute* GetExtraAttribute() const { return m_extra; }
    const XArray<XAnimStream*>& Streams() const { return m_streams; }
    // The name the text form writes: the property's, else the extra
    // attribute's or the name read; empty when there is none to write.
    std::string Name() const;

    bool WriteChunk(XTextOut& out);
    bool ReadChunk(XTextIn& in);
    bool DoData(XFileIO& io);
    // The ATTR block in every form (text, binary, size).
    bool Describe(XFields& f);
    // One stream with what the ATTR block puts around its body: the keyword
    // line and braces in text, the kind and element type words in binary.
    static bool DescribeStream(XFields& f, XAnimStream& stream);

    // After a load: resolves a text name read before its node was (the node comes later in the
    // file); false when the node is missing or its attribute's values do not fit the streams read.
    bool ResolveAfterLoad();

private:
    // Text: the name resolved on the animated node.
    bool Resolve(const std::string& name);
    // Whether the value streams hold elements of the width the text reader gives the node's
    // property (a binary stream may hold another, which the text form would not read back).
    bool StreamsFit(XBase* node) const;
    // Reads a stream's keyword (text) or kind and element type (binary) and creates it.
    XAnimStream* ReadStreamHead(XFields& f);

    uint32_t m_elementType;
    uint32_t m_elementsPerSample;
    uint32_t m_propertyId = 0;
    XExtraAttribute* m_extra; // not owned
    std::string m_name;       // as read from text
    bool m_resolved = true;   // false for a text name whose node was not there yet
    XArray<XAnimStream*> m_streams;
    XAnimNode* m_owner;
};

// One animated node of a take and its attributes (owned).
class XAnimNode {
public:
    explicit XAnimNode(XAnimationTake* take) : m_take(take) {}
    ~XAnimNode();
    XAnimNode(const XAnimNode&) = delete;
    XAnimNode& operator=(const XAnimNode&) = delete;

    uint32_t GetNodeId() const { return m_nodeId; }
    XAnimationTake* GetTake() const { return m_take; }
    const XArray<XAnimAttr*>& Attributes() const { return m_attributes; }
    // User attributes are counted only: no file stores anything per entry.
    uint32_t GetUserAttributeCount() const { return m_userAttributes; }

    bool WriteChunk(XTextOut& out);
    bool ReadChunk(XTextIn& in);
    bool DoData(XFileIO& io);
    // The ANIM_NODE block in every form.
    bool Describe(XFields& f);
    // After a load: drops (with a warning naming the take, the node id and the attribute) every
    // attribute whose node is missing or that does not resolve; false when none is left.
    bool KeepResolvedAttributes();

private:
    uint32_t m_nodeId = 0;
    XArray<XAnimAttr*> m_attributes;
    uint32_t m_userAttributes = 0;
    XAnimationTake* m_take;
};

class XAnimationTake : public XNode<XBase, 165> {
public:
    explicit XAnimationTake(XModel* model);
    ~XAnimationTake() override;

    bool NodeDeath(uint32_t dyingId) override;
    void DoCopy(XBase* source) override;
    bool DescribeFields(XFields& f) override;

    float GetStartTime() const { return m_startTime; }
    float GetEndTime() const { return m_endTime; }
    float GetFps() const { return m_fps; }
    float GetCurrentTime() const { return m_currentTime; }
    // Samples of each SAMPLED_KEYS stream: derived from the range, then from the streams read.
    int32_t GetSamples() const { return m_samples; }
    void SetSamples(int32_t samples) { m_samples = samples; }
    const XArray<XAnimNode*>& Nodes() const { return m_nodes; }

    // ceil(end - start) + 1 in single precision, as an integer: not-a-number
    // gives 0 and values beyond the integer range saturate.
    static int32_t SamplesBetween(float start, float end);
    // Text takes name their nodes' attributes, and a node may come after the take: the names
    // are resolved once every node is read, and the tracks of missing nodes are dropped.
    void PostLoad() override;

private:
    void DeleteNodes();

    float m_startTime = 0;
    float m_endTime = 0;
    float m_fps = 0;
    float m_currentTime = 0;
    int32_t m_samples = 0;
    XArray<XAnimNode*> m_nodes;
};

// Runs one record's description (its Describe(XFields&)) as one job.
template <class Record>
bool WriteRecordText(Record& record, XTextOut& out, XModel* model) {
    XTextWriteFields f(out, model);
    return record.Describe(f) && out.Good();
}
template <class Record>
bool ReadRecordText(Record& record, XTextIn& in, XModel* model) {
    XTextReadFields f(in, model);
    return record.Describe(f) && in.Good();
}
template <class Record>
bool TransferRecord(Record& record, XFileIO& io, XModel* model) {
    XBinaryFields f(io, model);
    return record.Describe(f);
}

} // namespace VRQ
