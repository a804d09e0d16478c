/*
 * Reads, writes and cleans up the tree of records in a take: each take owns its nodes, each node
 * its attributes, each attribute its streams. One description per record serves text and binary in
 * both directions, and each level calls the one below it. Reading first deletes the records held
 * before. An attribute finds its animated node by id, through its owner, the take and the model,
 * so text names can stay unbound until the whole scene is read. PostLoad then has to run: it binds
 * those names and deletes the tracks that have no node or do not fit it.
 */
#include "AnimationTake.h"

#include <cmath>

#include "AnimStream.h"
#include "Logger.h"
#include "Model.h"

namespace VRQ {

namespace {
// The shortest text an item can take: room reserved ahead of a text count stays
// within what the text left can deliver.
constexpr uint64_t kNodeTextChars = 40;
constexpr uint64_t kAttrTextChars = 40;
constexpr uint64_t kStreamTextChars = 5;
// Bytes of the fixed words of each record in binary.
constexpr size_t kNodeBytes = 12;
// Three 32-bit words: property id, elements per sample and stream count, as XAnimAttr::Describe
// moves them in binary.
constexpr size_t kAttrBytes = 12;
constexpr size_t kStreamBytes = 8;

// Lines of the blocks nested in a take, by depth.
XKey At(const char* indent, XKey key) { return key.Indent(indent); }

// The element type an ATTR of a property type selects; others keep current.
uint32_t ElementTypeOf(int propertyType, uint32_t current) {
    switch (propertyType) {
    // All three scalar kinds are keyed as one float, so a bool or integer property has the same
    // stream width as a float one.
    case kPropertyBool:
    case kPropertyFloat:
    case kPropertyInt: return kAnimFloat;
    case kPropertyVector3: return kAnimVector;
    case kPropertyColour: return kAnimColour;
    case kPropertyQuaternion: return kAnimQuaternion;
    case kPropertyMatrix: return kAnimMatrix;
    case kPropertyFloatArray: return kAnimFloatArray;
    case kPropertyVector3Array: return kAnimVectorArray;
    default: return current;
    }
}

// The element type of a sample width, for streams read before their node is known.
uint32_t ElementTypeOfWidth(uint32_t floats) {
    // Width alone is ambiguous: 4 may be a colour or a quaternion. Colour stands in until
    // ResolveAfterLoad sets the real type, which works because both take 4 floats.
    switch (floats) {
    case 2: return kAnimTwoFloats;
    case 3: return kAnimVector;
    case 4: return kAnimColour;
    case 16: return kAnimMatrix;
    default: return kAnimFloat;
    }
}

// The list holds plain pointers, so Clear alone would drop them without freeing the objects.
template <class T>
void DeleteAll(XArray<T*>& list) {
    for (T* item : list) delete item;
    list.Clear();
}
} // namespace

// The table is indexed by AnimElementType and must keep its order. kAnimVectorArray (7) lies just
// past the seven entries and so gives 0, as does every larger value.
uint32_t FloatsPerElement(uint32_t elementType) {
    static const uint32_t kFloats[] = {1, 2, 3, 4, 4, 16, 1};
    return elementType < sizeof kFloats / sizeof kFloats[0] ? kFloats[elementType] : 0;
}

// ---- XAnimAttr ----

XAnimAttr::XAnimAttr(XAnimNode* owner, uint32_t elementType, XExtraAttribute* extra)
    : m_elementType(elementType), m_elementsPerSample(FloatsPerElement(elementType)), m_extra(extra),
      m_owner(owner) {}

XAnimAttr::~XAnimAttr() { DeleteAll(m_streams); }

// Looked up afresh on each call and never cached, so a node that has left the model gives null
// instead of a stale pointer.
XBase* XAnimAttr::GetNode() const {
    if (!m_owner || !m_owner->GetTake()) return nullptr;
    XModel* model = m_owner->GetTake()->GetModel();
    return model ? model->FindNode(m_owner->GetNodeId()) : nullptr;
}

// The name the node gives now wins over the one read; m_name serves for extra attributes and while
// the node cannot be found.
std::string XAnimAttr::Name() const {
    if (m_propertyId != 0)
        if (XBase* node = GetNode()) {
            std::string name = node->GetPropertyName(m_propertyId);
            if (!name.empty()) return name;
        }
    return m_name;
}

// False means only that the node is missing, and then nothing is changed. A name that is no
// property still succeeds: the property id becomes 0 and the name is looked up among the extra
// attributes.
bool XAnimAttr::Resolve(const std::string& name) {
    XBase* node = GetNode();
    if (!node) return false;
    m_name = name;
    m_propertyId = node->GetPropertyId(name);
    m_elementType = ElementTypeOf(node->GetPropertyType(m_propertyId), m_elementType);
    if (m_propertyId == 0) m_extra = node->FindExtraAttribute(name.c_str());
    return true;
}

bool XAnimAttr::ResolveAfterLoad() {
    XBase* node = GetNode();
    if (!node) return false;
    if (m_resolved) return StreamsFit(node);
    // Resolve overwrites m_elementType, so the type the streams were read with is kept for the
    // width check. Streams read at width 4 fit a quaternion property (4 floats) but not a vector
    // one (3), and the caller then drops the attribute.
    const uint32_t readAs = m_elementType;
    if (!Resolve(m_name)) return false;
    m_resolved = true;
    // Streams read as, say, colours serve a quaternion too; another width does not fit.
    if (FloatsPerElement(m_elementType) != FloatsPerElement(readAs)) return false;
    for (XAnimStream* stream : m_streams) stream->SetElementType(m_elementType);
    return true;
}

// Extra attributes (property id 0) have no property type to compare with and pass. Function curves
// are left out of the comparison; pose and sampled keys must match the property's width.
bool XAnimAttr::StreamsFit(XBase* node) const {
    if (m_propertyId == 0) return true;
    const uint32_t floats = FloatsPerElement(ElementTypeOf(node->GetPropertyType(m_propertyId), m_elementType));
    for (const XAnimStream* stream : m_streams)
        if (stream->GetKind() != kAnimFCurveStream && FloatsPerElement(stream->GetElementType()) != floats) return false;
    return true;
}

// The caller owns the stream returned. Null means a failed read or an unknown kind, and ends the
// load of the attribute. Text carries no element type, so the attribute's own is used and must be
// set before this runs; binary stores one per stream.
XAnimStream* XAnimAttr::ReadStreamHead(XFields& f) {
    if (f.IsText()) {
        std::string keyword;
        if (!f.Value(keyword)) return nullptr;
        for (uint32_t kind = kAnimPoseKey; kind <= kAnimFCurveStream; ++kind)
            if (keyword == XAnimStream::KeywordOf(kind)) return XAnimStream::Create(kind, this, m_elementType);
        return nullptr;
    }
    uint32_t kind = 0, elementType = 0;
    if (!f.Value(kind) || !f.Value(elementType)) return nullptr;
    XAnimStream* stream = XAnimStream::Create(kind, this, elementType);
    if (stream) stream->SetElementType(elementType);
    return stream;
}

// On reading, ReadStreamHead has already consumed the keyword or the two words, so only writing
// puts them out here.
bool XAnimAttr::DescribeStream(XFields& f, XAnimStream& stream) {
    if (f.IsText()) {
        if (f.IsWriting() && !f.Line(At("\t\t\t", XAnimStream::KeywordOf(stream.GetKind())))) return false;
        return f.Line(At("\t\t\t", "{")) && stream.DescribeBody(f) && f.Line(At("\t\t\t", "}"));
    }
    uint32_t kind = stream.GetKind(), elementType = stream.GetElementType();
    if (f.IsWriting() && !(f.Value(kind) && f.Value(elementType))) return false;
    return stream.DescribeBody(f);
}

// Text identifies the attribute by name, binary by property id. Both then carry the stream count
// and sample width, though in opposite order.
bool XAnimAttr::Describe(XFields& f) {
    uint32_t count = m_streams.Size();
    if (f.IsText()) {
        std::string name = f.IsWriting() ? Name() : std::string();
        if (!f.Line(At("\t\t", "ATTR"), name)) return false;
        // A node not read yet (or missing) is resolved after the load; meanwhile its streams
        // are read in the shape the sample width gives.
        if (f.IsReading()) {
            m_resolved = Resolve(name);
            m_name = name;
        }
        if (!f.Line(At("\t\t", "{")) || !f.Line(At("\t\t\t", "num_streams"), count) ||
            !f.Line(At("\t\t\t", "elements_per_sample"), m_elementsPerSample))
            return false;
        // Has to come before the streams are created, since they take this type. An
        // elements_per_sample of 3, for example, gives kAnimVector.
        if (!m_resolved) m_elementType = ElementTypeOfWidth(m_elementsPerSample);
    } else if (!f.Value(m_propertyId) || !f.Value(m_elementsPerSample) || !f.Value(count)) {
        return false;
    }
    if (f.IsReading()) {
        DeleteAll(m_streams);
        if (!f.RoomFor(m_streams, count, kStreamBytes, kStreamTextChars)) return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (f.IsReading()) {
            XAnimStream* stream = ReadStreamHead(f);
            // A stream that did not get into the list has no owner yet and is deleted here; once
            // in the list, it is freed by the attribute even if its body fails to read.
            if (!stream || !m_streams.PushBack(stream)) {
                delete stream;
                return false;
            }
        }
        if (!DescribeStream(f, *m_streams[i])) return false;
    }
    return !f.IsText() || f.Line(At("\t\t", "}"));
}

namespace {
XModel* ModelOf(const XAnimNode* node) { return node && node->GetTake() ? node->GetTake()->GetModel() : nullptr; }
} // namespace

// Each entry point wraps its file object in the matching XFields and runs Describe. The text forms
// also require the stream to be good at the end.
bool XAnimAttr::WriteChunk(XTextOut& out) { return WriteRecordText(*this, out, ModelOf(m_owner)); }
bool XAnimAttr::ReadChunk(XTextIn& in) { return ReadRecordText(*this, in, ModelOf(m_owner)); }
bool XAnimAttr::DoData(XFileIO& io) { return TransferRecord(*this, io, ModelOf(m_owner)); }

// ---- XAnimNode ----

XAnimNode::~XAnimNode() { DeleteAll(m_attributes); }

bool XAnimNode::Describe(XFields& f) {
    // The text form leaves out an attribute it has no name for: it would not read back.
    bool namedOnly = f.IsText() && f.IsWriting();
    uint32_t count = 0;
    // The count must equal the number of blocks written below, so both loops use the same test.
    // With three attributes, one of them unnamed, text writes 2 and logs a warning, while binary
    // writes 3.
    for (XAnimAttr* attribute : m_attributes) {
        if (!namedOnly || !attribute->Name().empty()) {
            ++count;
        } else {
            GetLogger()->Logf(kLogWarning,
                              "Animation take %s: an attribute of node %u has no name and is not written",
                              m_take ? m_take->GetName() : "", m_nodeId);
        }
    }
    // The node id is read before the attributes because each one looks up its node by that id
    // while it is being read.
    if (!f.Line(At("\t", "ANIM_NODE"), m_nodeId) || !f.Line(At("\t", "{")) ||
        !f.Line(At("\t\t", "num_animated_attrs"), count) ||
        !f.Line(At("\t\t", "num_animated_attrs_user"), m_userAttributes))
        return false;
    if (f.IsReading()) {
        DeleteAll(m_attributes);
        if (!f.RoomFor(m_attributes, count, kAttrBytes, kAttrTextChars)) return false;
        for (uint32_t i = 0; i < count; ++i) {
            // The float type is a placeholder until the attribute's own description or its node
            // says otherwise.
            XAnimAttr* attribute = new XAnimAttr(this, kAnimFloat, nullptr);
            if (!m_attributes.PushBack(attribute)) {
                delete attribute;
                return false;
            }
            if (!attribute->Describe(f)) return false;
        }
    } else {
        for (XAnimAttr* attribute : m_attributes)
            if ((!namedOnly || !attribute->Name().empty()) && !attribute->Describe(f)) return false;
    }
    return f.Line(At("\t", "}"));
}

bool XAnimNode::KeepResolvedAttributes() {
    uint32_t kept = 0;
    // Compacts the list in place: kept never passes the entry being looked at, so no unread
    // pointer is overwritten, and the order is preserved.
    for (XAnimAttr* attribute : m_attributes) {
        if (attribute->ResolveAfterLoad()) {
            m_attributes[kept++] = attribute;
            continue;
        }
        const bool missing = attribute->GetNode() == nullptr;
        std::string name = attribute->Name();
        if (name.empty()) name = "property " + std::to_string(attribute->GetPropertyId());
        GetLogger()->Logf(kLogWarning, "Animation take \"%s\": the track of node %u, attribute \"%s\", is dropped: %s",
                          m_take ? m_take->GetName() : "", m_nodeId, name.c_str(),
                          missing ? "the scene has no node of that id"
                                  : "its values do not fit the attribute of that node");
        delete attribute;
    }
    // Only pointers are cut off here; the attributes behind them were either moved down or
    // deleted.
    m_attributes.Resize(kept);
    return kept > 0;
}

bool XAnimNode::WriteChunk(XTextOut& out) { return WriteRecordText(*this, out, ModelOf(this)); }
bool XAnimNode::ReadChunk(XTextIn& in) { return ReadRecordText(*this, in, ModelOf(this)); }
bool XAnimNode::DoData(XFileIO& io) { return TransferRecord(*this, io, ModelOf(this)); }

// ---- XAnimationTake ----

XAnimationTake::XAnimationTake(XModel* model) : XNode(model) {}

XAnimationTake::~XAnimationTake() { DeleteNodes(); }

void XAnimationTake::DeleteNodes() { DeleteAll(m_nodes); }

// A range of 0 to 10 gives 11 samples, and 0 to 10.5 gives 12. The checks come before the cast
// because converting a float outside the integer range is undefined; not-a-number needs its own
// test, as it fails both comparisons.
int32_t XAnimationTake::SamplesBetween(float start, float end) {
    float samples = std::ceil(end - start) + 1.0f;
    if (std::isnan(samples)) return 0;
    if (samples >= 2147483648.0f) return INT32_MAX;
    if (samples <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(samples);
}

// Runs once the model's nodes are in place; earlier, GetNode would find nothing for later nodes
// and their tracks would be deleted.
void XAnimationTake::PostLoad() {
    uint32_t kept = 0;
    for (XAnimNode* node : m_nodes) {
        // A node record without attributes loses nothing and stays as it was read.
        if (node->Attributes().Empty() || node->KeepResolvedAttributes()) {
            m_nodes[kept++] = node;
            continue;
        }
        delete node;
    }
    m_nodes.Resize(kept);
}

// The record goes with its animated node, and the base then handles the death for the take itself.
bool XAnimationTake::NodeDeath(uint32_t dyingId) {
    for (uint32_t i = 0; i < m_nodes.Size(); ++i) {
        if (m_nodes[i]->GetNodeId() != dyingId) continue;
        delete m_nodes[i];
        m_nodes.Erase(i);
        break;
    }
    return XBase::NodeDeath(dyingId);
}

// Node records stay with the source: they are owned through plain pointers, and sharing them would
// delete them twice.
void XAnimationTake::DoCopy(XBase* source) {
    XAnimationTake* from = NodeCast<XAnimationTake>(source);
    if (!from) return;
    m_startTime = from->m_startTime;
    m_endTime = from->m_endTime;
    m_fps = from->m_fps;
    m_currentTime = from->m_currentTime;
}

bool XAnimationTake::DescribeFields(XFields& f) {
    if (!f.Line("start_time", m_startTime) || !f.Line("end_time", m_endTime)) return false;
    // Set before the nodes are read, because sampled streams replace this figure with their own
    // key count.
    if (f.IsReading()) m_samples = SamplesBetween(m_startTime, m_endTime);
    // Event tracks are never kept: the count read is ignored and 0 written.
    uint32_t count = m_nodes.Size(), events = 0;
    if (!f.Line("fps", m_fps) || !f.Line("current_time", m_currentTime) || !f.Line("num_animated_nodes", count) ||
        !f.Line("num_event_tracks", events))
        return false;
    if (!f.IsReading()) {
        for (XAnimNode* node : m_nodes)
            if (!node->Describe(f)) return false;
        return true;
    }
    DeleteNodes();
    if (!f.RoomFor(m_nodes, count, kNodeBytes, kNodeTextChars)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        XAnimNode* node = new XAnimNode(this);
        // The node joins the list before its contents are read, so a failure further down leaves
        // it owned by the take.
        if (!m_nodes.PushBack(node)) {
            delete node;
            return false;
        }
        if (!node->Describe(f)) return false;
    }
    return true;
}

} // namespace VRQ
