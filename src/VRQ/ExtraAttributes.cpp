/*
 * Stores attributes that are added to a node by name, each with a type code, a variant value and
 * optional lists of input and output connections, and moves them through a binary and a text form.
 * The type code selects the variant alternative, so SetType has to run before a value is read; the
 * readers then visit the active alternative to decide what to take from the stream. Connections
 * travel in the binary form but not in text. XExtraAttributes owns its attributes through raw
 * pointers and deletes them itself.
 */
#include "ExtraAttributes.h"

#include <type_traits>
#include <utility>

#include "Base.h"
#include "Fields.h"
#include "FlagStack.h"
#include "Logger.h"
#include "Model.h"

namespace VRQ {

namespace {

// Indexed by type code minus kAttrBool, so the order must follow the codes: swapping two words
// would make text files read and write one type as the other.
const char* const kTypeWords[] = {
    "bool",          "colour",         "float",          "float2",         "float3",         "float4",
    "int",           "int2",           "int3",           "int4",           "string",         "message",
    "matrix",        "vector<bool>",   "vector<colour>", "vector<float>",  "vector<float2>", "vector<float3>",
    "vector<float4>", "vector<int>",   "vector<int2>",   "vector<int3>",   "vector<int4>",   "vector<string>",
    "vector<message>", "vector<matrix>",
};
// Catches a code added without its word, though not two words in the wrong order.
static_assert(sizeof kTypeWords / sizeof kTypeWords[0] == kAttrVectorMatrix - kAttrBool + 1, "one word per type");

// Lets the visitors below tell arrays from single values at compile time.
template <class T>
struct IsXArray : std::false_type {};
template <class T>
struct IsXArray<XArray<T>> : std::true_type {};

template <size_t... I>
XAttrValue InitialValue(size_t index, std::index_sequence<I...>) {
    XAttrValue value;
    ((index == I ? (value.emplace<I>(), 0) : 0), ...);
    return value;
}

// Bytes of one value in a binary file.
template <class T>
uint64_t FileBytes(const T&) {
    // Holds for element types whose size in memory equals their size in the file; the others need
    // an overload below.
    return sizeof(T);
}
// Three four-byte floats, stated outright so that the result does not depend on how XVector3 is
// laid out in memory.
uint64_t FileBytes(const XVector3&) { return 12; }
// Two length bytes and the characters: "abc" takes 5.
uint64_t FileBytes(const std::string& s) { return 2 + s.size(); }
// Two four-byte ids and a two-byte name length make 10; a three-letter name brings it to 13.
uint64_t FileBytes(const XAttributeConnection& c) { return 10 + c.name.size(); }

uint64_t ListBytes(const XConnectionList* list) {
    // The count is there even for a missing list, because DoConnections writes a 0 for it.
    uint64_t bytes = 4;
    if (list)
        for (const XAttributeConnection& c : *list) bytes += FileBytes(c);
    return bytes;
}

bool DoConnection(XFileIO& io, XAttributeConnection& c) {
    if (!io.DoData(&c.nodeId) || !io.DoData(&c.element) || !io.DoData(c.name)) return false;
    if (io.IsReading()) CleanWord(c.name);
    return true;
}

// A count, then the connections; a reader creates the list only for a count above 0
// and keeps only connections read completely.
bool DoConnections(XFileIO& io, std::unique_ptr<XConnectionList>& list) {
    // A missing list hands over size 0, so the writing loop does not dereference it.
    uint32_t count = 0;
    // Every connection holds at least its two ids and a name length.
    if (!io.TransferCount(list ? list->Size() : 0, count, 10)) return false;
    if (io.IsWriting()) {
        for (uint32_t i = 0; i < count; ++i)
            if (!DoConnection(io, (*list)[i])) return false;
        return true;
    }
    // The old list goes before the new count is looked at, so reading a count of 0 leaves no list
    // at all.
    list.reset();
    if (count == 0) return true;
    list.reset(new XConnectionList);
    if (!list->Reserve(count)) return XFileIO::Short(count, 0) != 0;
    for (uint32_t i = 0; i < count; ++i) {
        XAttributeConnection c;
        // A failure here keeps the connections read so far in the list.
        if (!DoConnection(io, c)) return false;
        list->PushBack(c);
    }
    return true;
}

// ---- text values ----

void Put(XTextOut& out, uint8_t v) { out << static_cast<int32_t>(v != 0); }
void Put(XTextOut& out, float v) { out << v; }
void Put(XTextOut& out, int32_t v) { out << v; }
// Alpha is not written; the matching Get sets it to 0.
void Put(XTextOut& out, const XColour& c) { out << c.r << ' ' << c.g << ' ' << c.b; }
void Put(XTextOut& out, const XMatrix& m) {
    // A blank follows each of the 16 numbers, the last one included.
    for (int i = 0; i < 16; ++i) out << m.Data()[i] << ' ';
}
void Put(XTextOut& out, const std::string& s) {
    out << '"';
    // Escaping turns quotes and line breaks into two-character sequences, so the value stays on
    // one line, which is what ReadEscapedString expects.
    WriteEscapedString(out, s);
    out << '"';
}
template <class T, size_t N>
void PutAll(XTextOut& out, const T (&v)[N], const char* separator) {
    for (size_t i = 0; i < N; ++i) {
        if (i) out << separator;
        out << v[i];
    }
}
// Single values take the default of one blank; WriteText passes two blanks when these types are
// elements of a vector.
void Put(XTextOut& out, const XFloat2& v, const char* sep = " ") { PutAll(out, v.v, sep); }
void Put(XTextOut& out, const XFloat4& v, const char* sep = " ") { PutAll(out, v.v, sep); }
void Put(XTextOut& out, const XInt2& v, const char* sep = " ") { PutAll(out, v.v, sep); }
void Put(XTextOut& out, const XInt3& v, const char* sep = " ") { PutAll(out, v.v, sep); }
void Put(XTextOut& out, const XInt4& v, const char* sep = " ") { PutAll(out, v.v, sep); }
// Spelled out because the components are named members, not an array that PutAll could take.
void Put(XTextOut& out, const XVector3& v, const char* sep = " ") { out << v.x << sep << v.y << sep << v.z; }

// How a vector's elements are framed: after the count, before and after each
// element, and at the end.
struct XVectorLayout {
    const char* open;
    const char* before;
    const char* after;
    const char* close;
};
// The ints 1 and 2 come out as "2 { 1 2  }": count, open, each element with its blank, then close
// with a blank of its own.
constexpr XVectorLayout kInlineVector{" { ", "", " ", " }\n"};
constexpr XVectorLayout kColourVector{" {\n", "\t\t\t", "\n", " }\n"};
constexpr XVectorLayout kBlockVector{"\n\t\t{\n", "\t\t\t", "\n", "\t\t}\n"};
// Differs from kBlockVector only in leaving elements without indentation.
constexpr XVectorLayout kFlushVector{"\n\t\t{\n", "", "\n", "\t\t}\n"};
// Has no leading line break, so the brace stands on the line of the count.
constexpr XVectorLayout kMatrixVector{"\t\t{\n", "\t\t\t", "\n", "\t\t}\n"};

template <class T, class... Separator>
void PutVector(XTextOut& out, const XArray<T>& a, const XVectorLayout& layout, Separator... separator) {
    // An empty array still gets its 0 and both braces, which GetVector needs. With no separator
    // passed, Put falls back on its own default, or is a type that takes none.
    out << a.Size() << layout.open;
    for (const T& v : a) {
        out << layout.before;
        Put(out, v, separator...);
        out << layout.after;
    }
    out << layout.close;
}

bool Get(XTextIn& in, uint8_t& v) {
    int32_t n = 0;
    if (!in.Read(n)) return false;
    // Within a vector a nonzero number counts as true; a single bool is held to 0 or 1 in
    // ReadText.
    v = n != 0;
    return true;
}
bool Get(XTextIn& in, float& v) { return in.Read(v); }
bool Get(XTextIn& in, int32_t& v) { return in.Read(v); }
// The comma expression sets alpha once the three components have been read, and makes the chain
// end in true.
bool Get(XTextIn& in, XColour& c) { return in.Read(c.r) && in.Read(c.g) && in.Read(c.b) && ((c.a = 0), true); }
bool Get(XTextIn& in, XVector3& v) { return in.Read(v); }
bool Get(XTextIn& in, XMatrix& m) { return in.Read(m); }
template <class T, size_t N>
bool GetAll(XTextIn& in, T (&v)[N]) {
    // Stops at the first number that fails; components before it have already been overwritten.
    for (T& x : v)
        if (!in.Read(x)) return false;
    return true;
}
bool Get(XTextIn& in, XFloat2& v) { return GetAll(in, v.v); }
bool Get(XTextIn& in, XFloat4& v) { return GetAll(in, v.v); }
bool Get(XTextIn& in, XInt2& v) { return GetAll(in, v.v); }
bool Get(XTextIn& in, XInt3& v) { return GetAll(in, v.v); }
bool Get(XTextIn& in, XInt4& v) { return GetAll(in, v.v); }
bool Get(XTextIn& in, std::string& s) {
    s = ReadEscapedString(in);
    // An empty string is a valid value, so success is judged by the stream and not by the text.
    return in.Good();
}

// "<count> { elements }": elements are read one by one, so storage grows only
// with what the text delivers; a missing brace is reported and ends the block.
template <class T>
bool GetVector(XTextIn& in, XArray<T>& a) {
    uint32_t count = 0;
    if (!in.Read(count)) return true; // the failed stream ends the block
    XTextReadFields fields(in, nullptr);
    // A missing brace returns false, while a failed number returns true and leaves the failure in
    // the stream, where the loop in XExtraAttributes::Read notices it.
    if (!fields.Key("{")) return false;
    for (uint32_t i = 0; i < count; ++i) {
        T v{};
        if (!Get(in, v)) return true;
        if (!a.PushBack(v)) {
            // Running out of storage is turned into a stream failure so that reading stops the
            // same way.
            in.SetFail();
            return true;
        }
    }
    // Exactly count elements are taken: in "2 { 1 2 3 }" the 3 stands where the brace is due, and
    // the result is false.
    return fields.Key("}");
}

} // namespace

const char* ExtraAttributeTypeWord(int type) {
    // Null marks a code without a text form; WriteText and XExtraAttributes::Write use it as their
    // test.
    if (type < kAttrBool || type > kAttrVectorMatrix) return nullptr;
    return kTypeWords[type - kAttrBool];
}

int ExtraAttributeTypeOfWord(const std::string& word) {
    // The match is exact, including case and the angle brackets.
    for (int type = kAttrBool; type <= kAttrVectorMatrix; ++type)
        if (word == kTypeWords[type - kAttrBool]) return type;
    return kAttrUnknown;
}

// ---- XExtraAttribute ----

XExtraAttribute::XExtraAttribute() { SetType(kAttrBool); }

// Takes type, value and name but no connections: the copy starts unconnected.
XExtraAttribute::XExtraAttribute(const XExtraAttribute& source)
    : m_type(source.m_type), m_value(source.m_value), m_name(source.m_name) {}

XExtraAttribute::~XExtraAttribute() { Release(); }

// Leaves m_type alone, so a caller that goes on using the attribute has to set a type afterwards,
// as SetType does.
void XExtraAttribute::Release() {
    m_value.emplace<0>();
    m_inputs.reset();
    m_outputs.reset();
}

// Discards the value and both connection lists even when the type stays the same; the name
// survives.
void XExtraAttribute::SetType(int type) {
    Release();
    m_type = type;
    // A code outside the table is still kept in m_type, with an empty value. The subtraction
    // relies on the variant listing its alternatives in the order of the codes, with kAttrUnknown
    // at index 0.
    if (type >= kAttrBool && type <= kAttrVectorMatrix)
        m_value = InitialValue(static_cast<size_t>(type - kAttrUnknown),
                               std::make_index_sequence<std::variant_size_v<XAttrValue>>());
}

uint32_t XExtraAttribute::GetNumElements() const {
    if (!IsArray()) return 1;
    return std::visit(
        [](const auto& v) -> uint32_t {
            using T = std::decay_t<decltype(v)>;
            // A vector of messages has no stored elements, just a number of them.
            if constexpr (IsXArray<T>::value) return v.Size();
            else if constexpr (std::is_same_v<T, XAttrMessageCount>) return v.count;
            else return 1;
        },
        m_value);
}

bool XExtraAttribute::HasInput(uint32_t element) const {
    if (m_inputs)
        for (const XAttributeConnection& c : *m_inputs)
            if (c.element == element) return true;
    return false;
}

bool XExtraAttribute::HasOutput(uint32_t element) const { return GetNumOutputs(element) > 0; }

// Several outputs may share an element, so they are counted, and FindOutput addresses them by
// position.
uint32_t XExtraAttribute::GetNumOutputs(uint32_t element) const {
    uint32_t n = 0;
    if (m_outputs)
        for (const XAttributeConnection& c : *m_outputs) n += c.element == element;
    return n;
}

XBase* XExtraAttribute::GetInputNode(const XModel* model, uint32_t element) const {
    if (!model || !m_inputs) return nullptr;
    // Null can mean that the element has no input or that the id no longer names a node in the
    // model.
    for (const XAttributeConnection& c : *m_inputs)
        if (c.element == element) return model->FindNode(c.nodeId);
    return nullptr;
}

std::string XExtraAttribute::GetInputName(uint32_t element) const {
    if (m_inputs)
        for (const XAttributeConnection& c : *m_inputs)
            if (c.element == element) return c.name;
    return std::string();
}

const XAttributeConnection* XExtraAttribute::FindOutput(uint32_t element, uint32_t j) const {
    if (!m_outputs) return nullptr;
    // j counts down only on entries of the wanted element, because && skips the decrement
    // otherwise. With outputs on elements 0, 1, 0, asking for element 0 and j = 1 gives the third
    // entry. The pointer leads into the list and is good until the list changes.
    for (const XAttributeConnection& c : *m_outputs)
        if (c.element == element && j-- == 0) return &c;
    return nullptr;
}

XBase* XExtraAttribute::GetOutputNode(const XModel* model, uint32_t element, uint32_t j) const {
    const XAttributeConnection* c = FindOutput(element, j);
    return c && model ? model->FindNode(c->nodeId) : nullptr;
}

std::string XExtraAttribute::GetOutputName(uint32_t element, uint32_t j) const {
    const XAttributeConnection* c = FindOutput(element, j);
    return c ? c->name : std::string();
}

// Keeps one input per element: an earlier one is erased first, and the new one goes to the end of
// the list.
void XExtraAttribute::SetInput(uint32_t nodeId, uint32_t element, const std::string& name) {
    if (m_inputs) {
        for (uint32_t i = 0; i < m_inputs->Size(); ++i)
            if ((*m_inputs)[i].element == element) {
                m_inputs->Erase(i);
                // Erasing moves the following entries down, so the loop must not go on with the
                // old index.
                break;
            }
    } else {
        m_inputs.reset(new XConnectionList);
    }
    m_inputs->PushBack(XAttributeConnection{nodeId, element, name});
}

bool XExtraAttribute::RemoveInput(uint32_t element) {
    if (!m_inputs) return false;
    for (uint32_t i = 0; i < m_inputs->Size(); ++i) {
        if ((*m_inputs)[i].element != element) continue;
        m_inputs->Erase(i);
        // A list that runs empty is dropped, which puts the attribute back in the state of having
        // had no inputs.
        if (m_inputs->Empty()) m_inputs.reset();
        return true;
    }
    return false;
}

void XExtraAttribute::AddOutput(uint32_t nodeId, uint32_t element, const std::string& name) {
    if (!m_outputs) m_outputs.reset(new XConnectionList);
    // Duplicates are not looked for; adding the same connection twice makes GetNumOutputs count
    // two.
    m_outputs->PushBack(XAttributeConnection{nodeId, element, name});
}

// One path serves both directions, in the order type, name, value, inputs, outputs. Writing uses
// the full form whatever the model's file version; a reader without a model goes by kVrqVersion.
bool XExtraAttribute::DoData(XFileIO& io, XModel* model) {
    // Files before version 3 hold neither connections nor the vector<message> count.
    bool full = io.IsWriting() || (model ? model->GetFileVersion() : kVrqVersion) > 2;
    int32_t type = m_type;
    if (io.DoData(&type) != 1) return false;
    // Must come before the value, since the visit below reads into whichever alternative is
    // active. An unknown code activates the empty one, so no value bytes are taken for it.
    if (io.IsReading()) SetType(type);
    if (!io.DoData(m_name)) return false;
    // If the name is empty, m_name[0] is the terminating NUL, so the brace test is simply not met.
    if (io.IsReading()) {
        CleanWord(m_name);
        // The text reader takes a word beginning with a closing brace for the end of the block.
        if (m_name[0] == '}') m_name[0] = '_';
    }
    bool moved = std::visit(
        [&](auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, XAttrMessage>) return true;
            else if constexpr (std::is_same_v<T, XAttrMessageCount>) return !full || io.DoData(&v.count) != 0;
            else if constexpr (std::is_same_v<T, XVector3>) return io.DoData(&v, 1) != 0;
            else if constexpr (std::is_same_v<T, std::string> || IsXArray<T>::value) return io.DoData(v) != 0;
            else return io.DoData(&v) != 0;
        },
        m_value);
    if (!moved) return false;
    // When an older file is read, both lists stay null, because SetType has just released them.
    if (!full) return true;
    return DoConnections(io, m_inputs) && DoConnections(io, m_outputs);
}

// Has to mirror the full form of DoData, branch by branch. A bool named "ab" without connections
// takes 4 for the type, 2 + 2 for the name, 1 for the value and 4 + 4 for the two counts: 17
// bytes.
uint32_t XExtraAttribute::GetDataSize() const {
    uint64_t value = std::visit(
        [](const auto& v) -> uint64_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, XAttrMessage>) return 0;
            else if constexpr (std::is_same_v<T, XAttrMessageCount>) return 4;
            else if constexpr (IsXArray<T>::value) {
                uint64_t bytes = 4;
                for (const auto& element : v) bytes += FileBytes(element);
                return bytes;
            } else return FileBytes(v);
        },
        m_value);
    return static_cast<uint32_t>(4 + 2 + m_name.size() + value + ListBytes(m_inputs.get()) +
                                 ListBytes(m_outputs.get()));
}

// The model's delete flags choose which lists lose the node; with neither flag set, or without a
// model, the connections stay.
void XExtraAttribute::NodeDeath(XModel* model, uint32_t nodeId) {
    if (!model) return;
    auto drop = [nodeId](XConnectionList* list) {
        if (!list) return;
        // Runs from the end so that an erase does not move entries still to be visited. The test
        // before the decrement stops the unsigned index at 0.
        for (uint32_t i = list->Size(); i-- > 0;)
            if ((*list)[i].nodeId == nodeId) list->Erase(i);
    };
    if (model->GetDeleteFlags().Test(kDeleteOutputConnections)) drop(m_outputs.get());
    if (model->GetDeleteFlags().Test(kDeleteInputConnections)) drop(m_inputs.get());
}

void XExtraAttribute::WriteText(XTextOut& out) const {
    const char* word = ExtraAttributeTypeWord(m_type);
    if (!word) return;
    out << word;
    // Dereferencing Value below relies on the active alternative matching m_type, which SetType
    // keeps true.
    switch (m_type) {
    case kAttrMessage: out << '\n'; return;
    // The count is written signed and ReadText casts it back, so 4294967295 goes out as -1 and
    // returns unchanged.
    case kAttrVectorMessage: out << ' ' << static_cast<int32_t>(Value<kAttrVectorMessage>()->count) << '\n'; return;
    case kAttrVectorBool: out << ' '; PutVector(out, *Value<kAttrVectorBool>(), kInlineVector); return;
    case kAttrVectorColour: out << ' '; PutVector(out, *Value<kAttrVectorColour>(), kColourVector); return;
    case kAttrVectorFloat: out << ' '; PutVector(out, *Value<kAttrVectorFloat>(), kInlineVector); return;
    case kAttrVectorFloat2: out << ' '; PutVector(out, *Value<kAttrVectorFloat2>(), kFlushVector, "  "); return;
    case kAttrVectorFloat3: out << ' '; PutVector(out, *Value<kAttrVectorFloat3>(), kBlockVector, "  "); return;
    case kAttrVectorFloat4: out << ' '; PutVector(out, *Value<kAttrVectorFloat4>(), kBlockVector, "  "); return;
    case kAttrVectorInt: out << ' '; PutVector(out, *Value<kAttrVectorInt>(), kInlineVector); return;
    case kAttrVectorInt2: out << ' '; PutVector(out, *Value<kAttrVectorInt2>(), kBlockVector, "  "); return;
    case kAttrVectorInt3: out << ' '; PutVector(out, *Value<kAttrVectorInt3>(), kBlockVector, "  "); return;
    case kAttrVectorInt4: out << ' '; PutVector(out, *Value<kAttrVectorInt4>(), kBlockVector, "  "); return;
    case kAttrVectorString: out << ' '; PutVector(out, *Value<kAttrVectorString>(), kBlockVector); return;
    case kAttrVectorMatrix: out << ' '; PutVector(out, *Value<kAttrVectorMatrix>(), kMatrixVector); return;
    default: break;
    }
    // Single values: the word, a blank, the value, the line end.
    out << ' ';
    // The types filtered out have no Put, so the test must be made at compile time for the lambda
    // to build.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (!IsXArray<T>::value && !std::is_same_v<T, std::monostate> &&
                          !std::is_same_v<T, XAttrMessage> && !std::is_same_v<T, XAttrMessageCount>)
                Put(out, v);
        },
        m_value);
    out << '\n';
}

// False comes only from GetVector, for a missing brace; other failures stay in the stream for the
// caller to see.
bool XExtraAttribute::ReadText(XTextIn& in) {
    return std::visit(
        [&](auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, XAttrMessage>) return true;
            else if constexpr (std::is_same_v<T, XAttrMessageCount>) {
                int32_t count = 0;
                // A count that cannot be read leaves the old one in place.
                if (in.Read(count)) v.count = static_cast<uint32_t>(count);
                return true;
            } else if constexpr (std::is_same_v<T, uint8_t>) {
                // A single bool is 0 or 1; anything else fails the stream.
                int32_t n = 0;
                if (in.Read(n) && n != 0 && n != 1) in.SetFail();
                v = static_cast<uint8_t>(n == 1);
                return true;
            } else if constexpr (IsXArray<T>::value) {
                return GetVector(in, v);
            } else {
                // The result may be dropped because a failed read shows in the stream state.
                Get(in, v);
                return true;
            }
        },
        m_value);
}

// ---- XExtraAttributes ----

XExtraAttributes::XExtraAttributes(const XExtraAttributes& source) {
    // A deep copy, so the two sets can be destroyed independently; connections are left behind, as
    // in copying one attribute.
    for (XExtraAttribute* a : source.m_attributes) m_attributes.PushBack(new XExtraAttribute(*a));
}

XExtraAttributes::~XExtraAttributes() {
    for (XExtraAttribute* a : m_attributes) delete a;
}

// Takes ownership in either case: when the array cannot grow the attribute is deleted, so after a
// null result the caller must not touch its pointer.
XExtraAttribute* XExtraAttributes::Add(XExtraAttribute* attribute) {
    if (!m_attributes.PushBack(attribute)) {
        delete attribute;
        return nullptr;
    }
    return attribute;
}

// Add does not enforce unique names; the first match in order of addition is returned.
XExtraAttribute* XExtraAttributes::Find(const char* name) const {
    for (XExtraAttribute* a : m_attributes)
        if (a->Name() == name) return a;
    return nullptr;
}

// Tests for empty lists as well as null ones, since NodeDeath can empty a list without dropping
// it.
bool XExtraAttributes::HasConnections() const {
    for (XExtraAttribute* a : m_attributes)
        if ((a->Inputs() && !a->Inputs()->Empty()) || (a->Outputs() && !a->Outputs()->Empty())) return true;
    return false;
}

uint32_t XExtraAttributes::GetDataSize() const {
    uint64_t bytes = 4;
    for (XExtraAttribute* a : m_attributes) bytes += a->GetDataSize();
    return static_cast<uint32_t>(bytes);
}

bool XExtraAttributes::DoData(XFileIO& io, XModel* model) {
    uint32_t count = 0;
    // Every attribute holds at least its type and a name length.
    if (!io.TransferCount(m_attributes.Size(), count, 6)) return false;
    if (io.IsWriting()) {
        for (XExtraAttribute* a : m_attributes)
            if (!a->DoData(io, model)) return false;
        return true;
    }
    // The old attributes go only once the count has been read; a failure before that leaves the
    // set unchanged.
    for (XExtraAttribute* a : m_attributes) delete a;
    m_attributes.Clear();
    for (uint32_t i = 0; i < count; ++i) {
        XExtraAttribute* a = new XExtraAttribute;
        if (!a->DoData(io, model)) {
            // Not yet in the array, so nothing else would free it. Attributes added before it
            // stay.
            delete a;
            return false;
        }
        // Needs no delete, because Add has already freed the attribute when it returns null.
        if (!Add(a)) return false;
    }
    return true;
}

void XExtraAttributes::NodeDeath(XModel* model, uint32_t nodeId) {
    for (XExtraAttribute* a : m_attributes) a->NodeDeath(model, nodeId);
}

bool XExtraAttributes::Write(XTextOut& out) const {
    // An empty set writes no block at all, not even the keyword.
    if (m_attributes.Empty()) return out.Good();
    out << "\tEXTRA_ATTRIBUTES\n\t{\n";
    for (XExtraAttribute* a : m_attributes) {
        // A type outside the table has no text form; its name alone would run
        // into the next attribute.
        if (!ExtraAttributeTypeWord(a->GetType())) continue;
        out << "\t\t" << a->Name() << ' ';
        a->WriteText(out);
    }
    out << "\t}\n";
    return out.Good();
}

namespace {
// Passes over the value of an attribute of an unknown type: the rest of its line, and the
// braced block of elements that follows when it is an array.
void SkipUnknownValue(XTextIn& in) {
    std::string rest;
    // An inline array such as "2 { 1 2 }" ends with this line. In the block layouts the brace
    // opens the next line, which is what the peek looks for.
    in.ReadLine(rest);
    // substr copes with an empty word, which has no first character to compare.
    if (in.PeekWord().substr(0, 1) != "{") return;
    int depth = 0;
    std::string word;
    // The first word read is the opening brace, so the depth is 1 before it is first tested. The
    // words "{", "1", "}" give depths 1, 1, 0.
    do {
        if (!in.ReadWord(word)) return;
        if (word[0] == '{') ++depth;
        else if (word[0] == '}') --depth;
    } while (depth > 0);
}
} // namespace

// Adds to the attributes already held instead of replacing them, unlike the binary reader. The
// closing brace is the regular end.
bool XExtraAttributes::Read(XTextIn& in, const std::string& owner) {
    XTextReadFields fields(in, nullptr);
    if (!fields.Key("{")) return false;
    std::string name, word;
    while (in.Good() && !in.AtEnd()) {
        if (!in.ReadWord(name)) break;
        if (name[0] == '}') return true;
        // Cleared so that a failed read does not look up the previous attribute's type.
        word.clear();
        in.ReadWord(word);
        const int type = ExtraAttributeTypeOfWord(word);
        if (type == kAttrUnknown) {
            GetLogger()->Logf(kLogWarning,
                              "The extra attribute \"%s\" of node \"%s\" has the unknown type \"%s\" and is dropped",
                              name.c_str(), owner.c_str(), word.c_str());
            SkipUnknownValue(in);
            // One unknown type costs just that attribute; the following ones are still read.
            continue;
        }
        // Added before it is filled, so the set owns it even when reading its value fails.
        XExtraAttribute* a = Add(new XExtraAttribute);
        if (!a) return false;
        a->SetName(name);
        // Has to precede ReadText, which visits the alternative chosen here.
        a->SetType(type);
        if (!a->ReadText(in)) return false;
    }
    return in.Good();
}

// ---- escaped strings ----

void WriteEscapedString(XTextOut& out, const std::string& text) {
    // Start of the run of ordinary characters not yet written. For a"b the quote flushes a, writes
    // its escape and moves the start to 2; the last flush writes b.
    size_t plain = 0;
    auto flush = [&](size_t end) {
        if (end > plain) out << std::string_view(text.data() + plain, end - plain);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char* escape = nullptr;
        switch (text[i]) {
        case '\0': escape = "\\0"; break;
        case '\a': escape = "\\a"; break;
        case '\t': escape = "\\t"; break;
        case '\n': escape = "\\n"; break;
        case '\r': escape = "\\r"; break;
        case '"': escape = "\\\""; break;
        case '\\': escape = "\\\\"; break;
        // Continues the for loop, so the code after the switch runs for escaped characters only.
        default: continue;
        }
        flush(i);
        out << escape;
        plain = i + 1;
    }
    // Writes what follows the last escape, or the whole text when nothing needed one.
    flush(text.size());
}

// Takes a whole line from the stream, so whatever follows the closing quote on it is consumed and
// ignored.
std::string ReadEscapedString(XTextIn& in) {
    std::string line;
    // The first line that is neither empty nor begins with a NUL.
    while (true) {
        if (!in.Good() || in.Peek() < 0) {
            // Reaching the end of the input is the one case that fails; Get for strings relies on
            // it.
            in.SetFail();
            return std::string();
        }
        line.clear();
        for (int c; (c = in.Peek()) >= 0;) {
            in.Get();
            // With CR LF the CR ends the line and the LF stays behind; a following string read
            // sees it as an empty line and skips it.
            if (c == '\n' || c == '\r') break;
            line.push_back(static_cast<char>(c));
        }
        if (!line.empty() && line[0] != '\0') break;
    }
    std::string value;
    size_t i = line.find('"');
    // A line without a quote gives an empty string and leaves the stream good, so it counts as
    // read.
    if (i == std::string::npos) return value;
    // Up to the next unescaped quote, or the end of the line when there is none.
    for (++i; i < line.size() && line[i] != '"'; ++i) {
        char c = line[i];
        // A raw NUL is dropped, while the escape \0 below does put one into the value.
        if (c == '\0') continue;
        if (c != '\\') {
            value.push_back(c);
            continue;
        }
        // A backslash at the very end of the line has nothing to escape and ends the value; the
        // check also keeps line[i] in range.
        if (++i == line.size()) break;
        switch (line[i]) {
        case '"': value.push_back('"'); break;
        case '\\': value.push_back('\\'); break;
        case '0': value.push_back('\0'); break;
        case 'a': value.push_back('\a'); break;
        case 'n': value.push_back('\n'); break;
        case 'r': value.push_back('\r'); break;
        case 't': value.push_back('\t'); break;
        default: break; // an unknown escape stands for nothing
        }
    }
    return value;
}

} // namespace VRQ
