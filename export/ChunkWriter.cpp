/*
 * Turns keys, values and host attributes into the lines of an exported text file. The plug writers
 * read an attribute from the host and pass it to the value writers, which build a line in one
 * shared string and then report the state of the stream. A line reaches the stream when its
 * ChunkLine is destroyed, so each must be finished before the next is started. Beside the text,
 * the writer keeps a table from data id to chunk kind, filled as chunks are opened and queried by
 * id.
 */
#include "ChunkWriter.h"

#include <cmath>
#include <locale>

#include <MFnDependencyNode.h>
#include <MGlobal.h>
#include <MMatrix.h>

#include "ExportNumbers.h"
#include "ExportOptions.h"
#include "MatrixAxisScale.h"

namespace VRQ {

namespace {

// A scale whose NaN components the caller sees set to 0.
void ClearNanScale(MFloatVector* scale) {
    if (!scale) return;
    scale->x = NanAsZero(scale->x);
    scale->y = NanAsZero(scale->y);
    scale->z = NanAsZero(scale->z);
}

} // namespace

// The replacement is one character for one, so the length is unchanged: a"b followed by a carriage
// return and a line feed becomes a_b__.
std::string QuotableText(const std::string& text) {
    // The format has no escape: a quote or a line end would end the value (and
    // let the rest of it write chunks of its own), so each becomes '_'.
    std::string out = text;
    bool changed = false;
    for (char& c : out)
        if (c == '"' || c == '\n' || c == '\r') {
            c = '_';
            changed = true;
        }
    if (changed)
        MGlobal::displayWarning(MString("A quote or a line end in \"") + text.c_str() +
                                "\" cannot be written in a quoted value; it is written as \"" + out.c_str() + "\"");
    return out;
}

ChunkWriter::ChunkWriter(const std::string& path) {
    // The buffer is taken only by a file not yet open.
    rdbuf()->pubsetbuf(bytes.get(), kSize);
    // A failed open is not reported here. It leaves the stream's fail bit set, so the value
    // writers return false from the first line on.
    open(path, std::ios::out | std::ios::trunc);
    // Numbers are the format's, whatever locale the host runs in.
    UseExportNumbers(*this);
}

// For a temporary this runs at the end of the statement, which is why the value writers can test
// the stream in the statement that follows.
ChunkLine::~ChunkLine() {
    writer.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// ChunkLine cannot be copied, so the object is constructed directly in the caller and its
// destructor writes the text once. Both functions hand out the same lineText, which the
// constructor overwrites with the tabs, so a second line begun early would wipe the first.
ChunkLine ChunkWriter::Line() {
    return ChunkLine(*this, lineText, 0);
}

ChunkLine ChunkWriter::IndentedLine() {
    return ChunkLine(*this, lineText, depth);
}

// Kinds are stored as index plus one, leaving 0 for an id not yet opened. If the first chunk is id
// 3, its kind is appended at index 0, the table grows to 4 entries and entry 3 becomes 1. A
// following id 5 of the same keyword and header matches lastKind and also stores 1, with no
// search.
void ChunkWriter::RecordChunk(unsigned id, const std::string& keyword, ChunkHeader header) {
    if (id < chunkKindOfId.size() && chunkKindOfId[id] != 0) return;
    // The kind of the chunk before is the likeliest: a pass writes one kind after another.
    std::uint32_t kind = 0;
    const auto same = [&](std::uint32_t k) { return chunkKinds[k].header == header && chunkKinds[k].keyword == keyword; };
    if (!chunkKinds.empty() && same(lastKind)) kind = lastKind + 1;
    // Runs only if the last kind did not match, and stops at the first match.
    for (std::uint32_t k = 0; kind == 0 && k < chunkKinds.size(); ++k)
        if (same(k)) kind = k + 1;
    if (kind == 0) {
        // Appending to a deque does not move its elements, so pointers handed out by FindChunk
        // stay valid as kinds are added.
        chunkKinds.push_back(OpenedChunk{keyword, header});
        kind = static_cast<std::uint32_t>(chunkKinds.size());
    }
    lastKind = kind - 1;
    // Ids skipped by the growth are filled with 0 and so read as not opened.
    if (id >= chunkKindOfId.size()) chunkKindOfId.resize(static_cast<size_t>(id) + 1, 0);
    chunkKindOfId[id] = kind;
}

// Null for an id beyond the table as well as for one inside it that was never recorded.
const OpenedChunk* ChunkWriter::FindChunk(unsigned id) const {
    if (id >= chunkKindOfId.size() || chunkKindOfId[id] == 0) return nullptr;
    return &chunkKinds[chunkKindOfId[id] - 1];
}

// Puts the tabs straight into the stream, for callers that then write with the stream's own
// operators instead of a ChunkLine.
void ChunkWriter::WriteIndent() {
    for (int i = 0; i < depth; ++i) put('\t');
}

// A null text writes nothing; passing it on to the stream would not be valid.
std::ostream& ChunkWriter::WriteText(const char* text) {
    if (text) *this << text;
    return *this;
}

bool ChunkWriter::WriteIntValue(const char* key, int value) {
    IndentedLine() << key << ' ' << value << '\n';
    return Good();
}

bool ChunkWriter::WriteFloatValue(const char* key, float value) {
    IndentedLine() << key << ' ' << NanAsZero(value) << '\n';
    return Good();
}

// A null text is written as an empty pair of quotes, so the key still has a value.
bool ChunkWriter::WriteStringValue(const char* key, const char* text) {
    IndentedLine() << key << " \"" << QuotableText(text ? text : "") << "\"\n";
    return Good();
}

bool ChunkWriter::WriteFloat2Value(const char* key, float a, float b) {
    IndentedLine() << key << ' ' << a << ' ' << b << '\n';
    return Good();
}

namespace {

// Three values times an optional scale (products in T), narrowed to float, NaN as 0.
template <typename T>
bool WriteTriple(ChunkWriter& writer, const char* key, T a, T b, T c, MFloatVector* scale) {
    // Cleaning the scale is not enough: an infinite value times a scale of 0 gives NaN again, so
    // each product is also checked as it is written. A null scale leaves the values as they are.
    ClearNanScale(scale);
    if (scale) {
        a *= scale->x;
        b *= scale->y;
        c *= scale->z;
    }
    writer.IndentedLine() << key << ' ' << NanAsZero(static_cast<float>(a)) << ' ' << NanAsZero(static_cast<float>(b))
                          << ' ' << NanAsZero(static_cast<float>(c)) << '\n';
    // The same test as Good(), which is private to the writer and out of reach for a free
    // function.
    return !writer.fail() && !writer.bad() && !writer.eof();
}

} // namespace

bool ChunkWriter::WriteFloat3Value(const char* key, float a, float b, float c, MFloatVector* scale) {
    return WriteTriple(*this, key, a, b, c, scale);
}

// The components are doubles, so the products are computed in double and narrowed only when
// written; the point and colour forms multiply in float.
bool ChunkWriter::WriteVectorValue(const char* key, const MVector& v, MFloatVector* scale) {
    return WriteTriple(*this, key, v.x, v.y, v.z, scale);
}

bool ChunkWriter::WriteColourValue(const char* key, const MColor& colour, MFloatVector* scale) {
    return WriteTriple(*this, key, colour.r, colour.g, colour.b, scale);
}

// The extra tab sets the value one level below the current depth without changing the depth.
bool ChunkWriter::WriteIntLine(int value) {
    IndentedLine() << '\t' << value << '\n';
    return Good();
}

bool ChunkWriter::WriteFloatLine(float value) {
    IndentedLine() << '\t' << NanAsZero(value) << '\n';
    return Good();
}

// The coordinates keep their double type up to the number writer, and w is not written.
bool ChunkWriter::WritePointLine(const MPoint& point) {
    IndentedLine() << '\t' << NanAsZero(point.x) << ' ' << NanAsZero(point.y) << ' ' << NanAsZero(point.z) << '\n';
    return Good();
}

// The inner block ends the named line before Good() is called; without it the stream would be
// tested before the text had reached it. The count and the values are separated by two spaces, so
// key "k" with 4 and 5 gives "k 2  4 5", and an empty array still writes its count of 0.
bool ChunkWriter::WriteIntArrayValue(const char* key, const MIntArray& values) {
    {
        ChunkLine line = IndentedLine();
        line << key << ' ' << values.length() << ' ';
        for (int v : values.items()) line << ' ' << v;
        line << '\n';
    }
    return Good();
}

namespace {

// The plug is usable only when this returns true: both a failed lookup and a null plug count as
// missing.
bool FindNodePlug(const MObject& node, const char* attribute, MPlug& plug) {
    MStatus status;
    MFnDependencyNode fn(node, &status);
    if (!status) return false;
    plug = fn.findPlug(attribute, &status);
    return static_cast<bool>(status) && !plug.isNull();
}

} // namespace

bool ChunkWriter::WritePlugInt(const char* key, const MObject& node, const char* attribute) {
    MPlug plug;
    int value = 0;
    // The lookup must come first, since the value is read from the plug it fills in.
    if (!FindNodePlug(node, attribute, plug) || !plug.getValue(value)) return false;
    return WriteIntValue(key, value);
}

bool ChunkWriter::WritePlugFloat(const char* key, const MObject& node, const char* attribute, float multiplier) {
    MPlug plug;
    float value = 0.0f;
    if (!FindNodePlug(node, attribute, plug) || !plug.getValue(value)) return false;
    // The multiplier is applied before the NaN check in WriteFloatValue, so a product that is NaN
    // is written as 0 too.
    return WriteFloatValue(key, value * multiplier);
}

bool ChunkWriter::WritePlugString(const char* key, const MObject& node, const char* attribute) {
    MPlug plug;
    MString value;
    if (!FindNodePlug(node, attribute, plug) || !plug.getValue(value)) return false;
    return WriteStringValue(key, value.asChar());
}

bool ChunkWriter::WritePlugFloat3(const char* key, const MObject& node, const char* attribute, MFloatVector* scale) {
    MPlug plug;
    if (!FindNodePlug(node, attribute, plug)) return false;
    return WriteCompoundFloat3(key, plug, scale);
}

bool ChunkWriter::WriteCompoundFloat3(const char* key, const MPlug& plug, MFloatVector* scale) {
    // All three children are read before the line is begun, so one that is missing or unreadable
    // cannot leave half a line behind.
    float v[3] = {0.0f, 0.0f, 0.0f};
    for (unsigned i = 0; i < 3; ++i) {
        MStatus status;
        MPlug child = plug.child(i, &status);
        if (!status || child.isNull() || !child.getValue(v[i])) return false;
    }
    return WriteFloat3Value(key, v[0], v[1], v[2], scale);
}

MFloatVector WorldScale(const MDagPath& path) {
    // Without options the factor is 1 on every axis.
    const float s = CurrentOptions ? CurrentOptions->scaling_factor : 1.0f;
    MFloatVector scale(s, s, s);
    if (!CurrentOptions || !CurrentOptions->remove_scale) return scale;
    // The inclusive matrix holds the node's own transform and those of its parents. A
    // scaling_factor of 2 with axis lengths 1, 3 and 0.5 gives a scale of 2, 6 and 1.
    const AxisScale axes = MatrixAxisScale(path.inclusiveMatrix());
    scale.x *= static_cast<float>(axes[0]);
    scale.y *= static_cast<float>(axes[1]);
    scale.z *= static_cast<float>(axes[2]);
    return scale;
}

} // namespace VRQ
