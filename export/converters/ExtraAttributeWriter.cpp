/*
 * Turns a node's attributes into typed text lines, followed by a list of what their plugs are
 * connected to. WriteBlock drives the work and sends each attribute through WriteExtraAttribute,
 * which finds the plug, formats the value in a buffer of its own and gathers connection records
 * beside it. Text and records reach the shared stream and list once the whole value has been read.
 * Listed attributes bring their type along, while dynamic ones get theirs from ClassifyAttribute.
 * An array type is a scalar type shifted by kTypeVectorOffset, and the scalar picks the row of
 * kScalars that says how to read a plug.
 */
#include "ExtraAttributeWriter.h"

#include <sstream>

#include <MFnAttribute.h>
#include <MFnCompoundAttribute.h>
#include <MFnDependencyNode.h>
#include <MFnMatrixData.h>
#include <MFnNumericAttribute.h>
#include <MFnNumericData.h>
#include <MFnStringArrayData.h>
#include <MFnTypedAttribute.h>
#include <MGlobal.h>
#include <MMatrix.h>
#include <MPlugArray.h>
#include <MStringArray.h>

#include "ChunkWriter.h"
#include "ExportNumbers.h"
#include "ExportOptions.h"
#include "NodeRegistry.h"
#include "NodeTypeDecls.h"

namespace VRQ {

namespace {

// HostFailure means the error has already been displayed; LeftOut is a silent skip, which
// WriteExtraAttribute reports to its caller as success.
enum class Outcome { Written, HostFailure, LeftOut };

// Lets a reader display the host's message and leave in one return statement, so each failure is
// shown once, where it happens.
Outcome Shown(const MStatus& status) {
    MGlobal::displayError(status.errorString());
    return Outcome::HostFailure;
}

// How a scalar type's value is read: one plug, or that many children of it.
enum class Read { Bool, Int, Float, String, Matrix, Message };
// With children 0 the plug itself holds the value; otherwise the value is spread over that many
// child plugs.
struct ScalarRow {
    Read read;
    unsigned children;
};
// Indexed directly by AttrType, so the rows must stay in the order of that enum. A colour, for
// instance, has the same row as a float triple: three float children.
const ScalarRow kScalars[kTypeMessage + 1] = {
    {Read::Bool, 0},  {Read::Int, 0},   {Read::Int, 2},    {Read::Int, 3},    {Read::Int, 4},
    {Read::Float, 0}, {Read::Float, 2}, {Read::Float, 3},  {Read::Float, 4},  {Read::String, 0},
    {Read::Float, 3}, {Read::Matrix, 0}, {Read::Message, 0},
};

// Any kind other than Bool and Int is read as a float here, so String, Matrix and Message must be
// handled before this is reached, as WriteScalarValue does.
Outcome WriteNumber(const MPlug& plug, Read read, std::ostream& out) {
    MStatus status;
    if (read == Read::Bool) {
        bool value = false;
        if (!(status = plug.getValue(value))) return Shown(status);
        out << (value ? 1 : 0);
    } else if (read == Read::Int) {
        int value = 0;
        if (!(status = plug.getValue(value))) return Shown(status);
        out << value;
    } else {
        float value = 0;
        if (!(status = plug.getValue(value))) return Shown(status);
        out << value;
    }
    return Outcome::Written;
}

Outcome WriteNumbers(const MPlug& plug, const ScalarRow& row, std::ostream& out) {
    if (row.children == 0) return WriteNumber(plug, row.read, out);
    for (unsigned i = 0; i < row.children; ++i) {
        MStatus status;
        const MPlug child = plug.child(i, &status);
        if (!status) return Shown(status);
        if (i) out << ' ';
        const Outcome written = WriteNumber(child, row.read, out);
        if (written != Outcome::Written) return written;
    }
    return Outcome::Written;
}

// A lone matrix falls back to the identity when the plug holds no matrix data; an
// array element must hold one.
Outcome WriteMatrix(const MPlug& plug, bool element, std::ostream& out) {
    MObject data;
    // A failed read of the plug is an error for a lone matrix too; the identity covers the case
    // where the read succeeds but the data is no matrix.
    MStatus status = plug.getValue(data);
    if (!status) return Shown(status);
    MMatrix matrix = MMatrix::identity;
    MFnMatrixData fn(data, &status);
    if (status) {
        matrix = fn.matrix(&status);
        if (!status && element) return Shown(status);
        if (!status) MGlobal::displayWarning("Unable to extract matrix - may be networked");
    } else if (element) {
        return Shown(status);
    }
    // Sixteen numbers on one line, row by row: i = 6 gives row 6 / 4 = 1 and column 6 % 4 = 2.
    // They are narrowed to single precision like the other float values.
    for (unsigned i = 0; i < 16; ++i) out << (i ? " " : "") << static_cast<float>(matrix(i / 4, i % 4));
    return Outcome::Written;
}

Outcome WriteScalarValue(const MPlug& plug, AttrType scalar, bool element, std::ostream& out) {
    // The type must be a scalar one here, since an array type would index past the end of the
    // table. WriteElements takes the offset off before calling, and WriteValue sends only types
    // below the offset.
    const ScalarRow& row = kScalars[scalar];
    switch (row.read) {
        case Read::String: {
            MString text;
            const MStatus status = plug.getValue(text);
            if (!status) return Shown(status);
            WriteQuotedString(out, text.str());
            return Outcome::Written;
        }
        case Read::Matrix: return WriteMatrix(plug, element, out);
        // A message carries no value, so nothing is printed and the attribute's line ends after
        // its type name. What matters about it is the connection recorded by the caller.
        case Read::Message: return Outcome::Written;
        default: return WriteNumbers(plug, row, out);
    }
}

// The count ends the attribute's own line and the strings follow in braces, one to a line. An
// empty array still gets its braces, after a count of 0.
void WriteStrings(const MStringArray& texts, std::ostream& out) {
    out << texts.length() << "\n\t\t{\n";
    for (unsigned i = 0; i < texts.length(); ++i) WriteQuotedString(out << "\t\t\t", texts[i].str()) << '\n';
    out << "\t\t}\n";
}

// A string array as array data, or as an array plug of strings; any other data type is
// left out.
Outcome WriteStringArray(const MPlug& plug, std::ostream& out) {
    MStatus status;
    const MFnTypedAttribute typed(plug.attribute());
    MStringArray texts;
    switch (typed.attrType()) {
        case MFnData::kStringArray: {
            MObject data;
            // The status of this read is not looked at; if it yields no string array data,
            // attaching the function set on the next line fails and that error is shown.
            plug.getValue(data);
            MFnStringArrayData fn(data, &status);
            if (!status) return Shown(status);
            texts = fn.array(&status);
            if (!status) return Shown(status);
            break;
        }
        case MFnData::kString: {
            const unsigned count = plug.numElements(&status);
            if (!status) return Shown(status);
            for (unsigned i = 0; i < count; ++i) {
                const MPlug element = plug.elementByLogicalIndex(i, &status);
                if (!status) return Shown(status);
                MString text;
                if (!(status = element.getValue(text))) return Shown(status);
                texts.append(text);
            }
            break;
        }
        // Reached before anything is printed or shown, and the caller then drops the whole
        // attribute, its name included.
        default: return Outcome::LeftOut;
    }
    WriteStrings(texts, out);
    return Outcome::Written;
}

// Elements by logical index 0 to n-1, n the number of existing elements.
Outcome WriteElements(const DeclaredAttribute& attribute, const MPlug& plug, std::ostream& out,
                      ConnectionRecords& records) {
    // Undoes VectorOf: an array of floats arrives as kTypeFloat plus the offset and is handled
    // below as kTypeFloat, one element at a time.
    const AttrType scalar = static_cast<AttrType>(attribute.type - kTypeVectorOffset);
    // String arrays take their own path because they may be a single data object instead of an
    // array plug. That path records no connections, just as WriteValue records none for a lone
    // string.
    if (scalar == kTypeString) return WriteStringArray(plug, out);
    MStatus status;
    const unsigned count = plug.numElements(&status);
    if (!status) return Shown(status);
    // A message array prints its count alone, without braces or element lines, but the loop still
    // runs so that each element's connections are recorded under its index.
    const bool listsValues = scalar != kTypeMessage;
    out << count << (listsValues ? "\n\t\t{\n" : "\n");
    for (unsigned i = 0; i < count; ++i) {
        const MPlug element = plug.elementByLogicalIndex(i, &status);
        if (!status) return Shown(status);
        if (listsValues) {
            out << "\t\t\t";
            const Outcome written = WriteScalarValue(element, scalar, true, out);
            // Records already made for earlier elements do no harm on this way out, because they
            // sit in the list local to WriteExtraAttribute and are dropped with the text.
            if (written != Outcome::Written) return written;
            out << '\n';
        }
        RecordConnections(attribute, element, i, records);
    }
    if (listsValues) out << "\t\t}\n";
    return Outcome::Written;
}

// Splits array types from scalar ones by the offset. A lone plug is recorded with index 0, the
// same index that the first element of an array gets.
Outcome WriteValue(const DeclaredAttribute& attribute, const MPlug& plug, std::ostream& out,
                   ConnectionRecords& records) {
    if (attribute.type >= kTypeVectorOffset) return WriteElements(attribute, plug, out, records);
    const Outcome written = WriteScalarValue(plug, attribute.type, false, out);
    if (written != Outcome::Written) return written;
    out << '\n';
    if (attribute.type != kTypeString) RecordConnections(attribute, plug, 0, records);
    return Outcome::Written;
}

// An end with id 0 stands for a node that is not registered, or for having no registry at all, and
// its plug name stays empty.
ConnectionEnd EndOf(const MPlug& plug) {
    const NodeRegistry* registry = NodeRegistry::Instance();
    const int id = registry ? registry->IdOfNode(plug.node()) : 0;
    if (id == 0) return {};
    // The plug name leaves out the node name, since the id already identifies the node. It keeps
    // the element indices and uses the full path of long attribute names instead of aliases.
    return {static_cast<unsigned>(id), plug.partialName(false, true, true, false, true, true).str()};
}

// Without current options the answer is no.
bool DynamicAttributesWanted() {
    return CurrentOptions && CurrentOptions->dynamic_attrs;
}

bool HasDynamicAttribute(const MFnDependencyNode& fn) {
    for (unsigned i = 0; i != fn.attributeCount(); ++i)
        if (MFnAttribute(fn.attribute(i)).isDynamic()) return true;
    return false;
}

// The results of the single attributes are not looked at, so one that fails is missing from the
// block while the others are still written. The body's output lands inside the EXTRA_ATTRIBUTES
// braces.
void WriteBlock(std::ostream& out, const MObject& node, const std::vector<DeclaredAttribute>& attributes,
                bool dynamic, const std::function<void()>& body) {
    ConnectionRecords records;
    out << "\tEXTRA_ATTRIBUTES\n\t{\n";
    if (dynamic) WriteDynamicAttributes(node, out, records);
    for (const DeclaredAttribute& attribute : attributes) WriteExtraAttribute(attribute, node, out, records);
    if (body) body();
    out << "\t}\n";
    // With no connection to an exported node, the CONNECTIONS block is omitted instead of being
    // written empty.
    if (records.empty()) return;
    out << "\tCONNECTIONS\n\t{\n";
    for (const ConnectionRecord& record : records) WriteConnection(record, out);
    out << "\t}\n";
}

// Numeric unit types in order from kBoolean to k3Double; kTypeUnknown outside.
AttrType ScalarOfUnit(int unit) {
    static const AttrType kUnits[] = {kTypeBool,  kTypeInt,    kTypeInt,    kTypeInt,    kTypeInt2,
                                      kTypeInt3,  kTypeInt,    kTypeInt2,   kTypeInt3,   kTypeFloat,
                                      kTypeFloat2, kTypeFloat3, kTypeFloat, kTypeFloat2, kTypeFloat3};
    if (unit < MFnNumericData::kBoolean || unit > MFnNumericData::k3Double) return kTypeUnknown;
    return kUnits[unit - MFnNumericData::kBoolean];
}

// Unknown is passed through before the array shift, because a shifted unknown would no longer
// equal kTypeUnknown and callers would take it for a writable type.
AttrType Arrayed(AttrType scalar, bool array) {
    if (scalar == kTypeUnknown) return kTypeUnknown;
    return array ? VectorOf(scalar) : scalar;
}

// A numeric compound of three or four children: float or int by the first child's unit.
AttrType CompoundOfChildren(unsigned children, const MObject& firstChild) {
    if (children != 3 && children != 4) return kTypeUnknown;
    const int unit = MFnNumericAttribute(firstChild).unitType();
    if (unit == MFnNumericData::kFloat || unit == MFnNumericData::kDouble)
        return children == 3 ? kTypeFloat3 : kTypeFloat4;
    if (unit == MFnNumericData::kShort || unit == MFnNumericData::kLong) return children == 3 ? kTypeInt3 : kTypeInt4;
    return kTypeUnknown;
}

// Tries the typed data kinds first, then a compound of three or four children, then a plain
// numeric attribute. The order matters, because each later step assumes that the earlier ones did
// not match.
AttrType ClassifyTyped(const MObject& node, const MObject& attribute, const MFnAttribute& fn) {
    switch (MFnTypedAttribute(attribute).attrType()) {
        case MFnData::kString: return Arrayed(kTypeString, fn.isArray());
        case MFnData::kMatrix: return Arrayed(kTypeMatrix, fn.isArray());
        case MFnData::kStringArray: return VectorOf(kTypeString);
        case MFnData::kDoubleArray: return VectorOf(kTypeFloat);
        case MFnData::kIntArray: return VectorOf(kTypeInt);
        case MFnData::kPointArray:
        case MFnData::kVectorArray: return VectorOf(kTypeFloat3);
        default: break;
    }
    // An attribute inside a compound gets no type of its own from here on.
    if (!fn.parent().isNull()) return kTypeUnknown;
    const MPlug plug(node, attribute);
    const unsigned children = plug.numChildren();
    if (children == 3 || children == 4)
        return Arrayed(CompoundOfChildren(children, plug.child(0).attribute()), plug.isArray());
    MStatus status;
    const MFnNumericAttribute numeric(attribute, &status);
    if (!status) return kTypeUnknown;
    const AttrType scalar = ScalarOfUnit(numeric.unitType());
    // A numeric attribute whose unit is outside the table is treated as a message, so its
    // connections are kept although no value is written.
    return Arrayed(scalar == kTypeUnknown ? kTypeMessage : scalar, fn.isArray());
}

// Attribute kinds with float values that the host has besides the distance, angle and
// time kinds.
bool IsOtherFloatKind(int kind) {
    return kind == MFn::kFloatLinearAttribute || kind == MFn::kFloatAngleAttribute || kind == MFn::kUnitAttribute;
}

} // namespace

// The colour flag is tested before the attribute's kind, because a colour made of three floats
// would otherwise come out as a plain float triple.
AttrType ClassifyAttribute(const MObject& node, const MObject& attribute) {
    const MFnAttribute fn(attribute);
    if (fn.isUsedAsColor()) return Arrayed(kTypeColour, fn.isArray());
    const int kind = fn.type();
    switch (kind) {
        case MFn::kNumericAttribute: return Arrayed(ScalarOfUnit(MFnNumericAttribute(attribute).unitType()), fn.isArray());
        case MFn::kDoubleLinearAttribute:
        case MFn::kDoubleAngleAttribute:
        case MFn::kTimeAttribute: return Arrayed(kTypeFloat, fn.isArray());
        case MFn::kEnumAttribute: return Arrayed(kTypeInt, fn.isArray());
        case MFn::kMatrixAttribute:
        case MFn::kFloatMatrixAttribute: return Arrayed(kTypeMatrix, fn.isArray());
        case MFn::kMessageAttribute: return Arrayed(kTypeMessage, fn.isArray());
        case MFn::kAttribute:
        case MFn::kTypedAttribute: return ClassifyTyped(node, attribute, fn);
        case MFn::kCompoundAttribute: {
            const MFnCompoundAttribute compound(attribute);
            // The compound's own array flag decides between one tuple and an array of them;
            // compounds with any other number of children stay unknown.
            return Arrayed(CompoundOfChildren(compound.numChildren(), compound.child(0)), fn.isArray());
        }
        default: return IsOtherFloatKind(kind) ? Arrayed(kTypeFloat, fn.isArray()) : kTypeUnknown;
    }
}

bool WriteExtraAttribute(const DeclaredAttribute& attribute, const MObject& node, std::ostream& out,
                         ConnectionRecords& records) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    if (!status) {
        Shown(status);
        return false;
    }
    const MPlug plug = fn.findPlug(MString(attribute.name.c_str()), &status);
    if (!status) {
        Shown(status);
        return false;
    }
    // Built aside, so that a failing read leaves nothing half-written in the block.
    std::ostringstream text;
    // A fresh string stream starts with default number formatting, so the export's format has to
    // be set before the first value goes in.
    UseExportNumbers(text);
    ConnectionRecords found;
    text << "\t\t" << attribute.name << ' ' << AttrTypeName(attribute.type) << ' ';
    const Outcome written = WriteValue(attribute, plug, text, found);
    // A skipped type counts as success and a host failure does not, but in both cases neither text
    // nor records have reached the caller.
    if (written != Outcome::Written) return written == Outcome::LeftOut;
    out << text.str();
    // Appended after the value has succeeded, which keeps the records in the same order as the
    // attribute lines.
    for (ConnectionRecord& record : found) records.push_back(std::move(record));
    return true;
}

// The result is true in every case: a node that cannot be opened adds nothing, and a failing
// attribute does not stop the ones after it.
bool WriteDynamicAttributes(const MObject& node, std::ostream& out, ConnectionRecords& records) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    if (!status) return true;
    for (unsigned i = 0; i != fn.attributeCount(); ++i) {
        const MObject attribute = fn.attribute(i);
        const MFnAttribute info(attribute);
        if (!info.isDynamic()) continue;
        const AttrType type = ClassifyAttribute(node, attribute);
        // Unknown types are filtered out here because they have no row in kScalars.
        if (type != kTypeUnknown) WriteExtraAttribute({info.name().str(), type}, node, out, records);
    }
    return true;
}

bool RecordConnections(const DeclaredAttribute& attribute, const MPlug& plug, unsigned index,
                       ConnectionRecords& records) {
    if (!plug.isConnected()) return true;
    ConnectionRecord record;
    record.attribute = attribute.name;
    record.index = index;
    MPlugArray sources;
    // The two flags choose the direction: true, false asks for the plug that feeds this one, and
    // false, true below asks for the plugs this one feeds.
    plug.connectedTo(sources, true, false);
    if (sources.length() > 0) record.source = EndOf(sources[0]);
    MPlugArray destinations;
    plug.connectedTo(destinations, false, true);
    for (unsigned i = 0; i < destinations.length(); ++i) {
        ConnectionEnd end = EndOf(destinations[i]);
        // Destinations on unexported nodes are dropped, whereas an unexported source stays in the
        // record as id 0.
        if (end.id != 0) record.destinations.push_back(std::move(end));
    }
    // A record needs at least one exported end. With an unexported source and one exported
    // destination out of two, it is kept and prints "input 0" and "output 1".
    if (record.source.id != 0 || !record.destinations.empty()) records.push_back(std::move(record));
    return true;
}

// The input line is printed even without a source, then with id 0 and no plug name. The output
// count is the number of destination lines that follow it.
void WriteConnection(const ConnectionRecord& record, std::ostream& out) {
    out << "\t\tATTR " << record.attribute << ' ' << record.index << "\n\t\t{\n";
    out << "\t\t\tinput " << record.source.id << ' ' << record.source.plug << '\n';
    out << "\t\t\toutput " << record.destinations.size() << '\n';
    for (const ConnectionEnd& end : record.destinations) out << "\t\t\t\t" << end.id << ' ' << end.plug << '\n';
    out << "\t\t}\n";
}

// The empty list is tested before the option, so a node without listed attributes gets no block
// here even if it has dynamic ones; WriteDynamicAttributeBlock covers that case.
bool WriteExtraAttributes(const std::vector<DeclaredAttribute>& attributes, const MObject& node, std::ostream& out) {
    if (!attributes.empty()) WriteBlock(out, node, attributes, DynamicAttributesWanted(), nullptr);
    return true;
}

bool WriteExtraAttributesWithBody(const std::vector<DeclaredAttribute>& attributes, const MObject& node,
                                  ChunkWriter& writer, ChunkBody body) {
    // An empty list also skips the body, so its output depends on at least one attribute being
    // listed.
    if (attributes.empty()) return true;
    const MObject copy = node;
    // The body runs before WriteBlock returns, so the lambda may capture these locals by
    // reference.
    WriteBlock(writer, node, attributes, DynamicAttributesWanted(), [&] {
        if (body) body(writer, copy);
    });
    return true;
}

bool WriteDynamicAttributeBlock(const MObject& node, std::ostream& out) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    // The option is not consulted here; deciding whether dynamic attributes are wanted is up to
    // the caller. The test looks at the dynamic flag, not the type, so a node whose dynamic
    // attributes all lack a format type still gets an empty block.
    if (status && HasDynamicAttribute(fn)) WriteBlock(out, node, {}, true, nullptr);
    return true;
}

} // namespace VRQ
