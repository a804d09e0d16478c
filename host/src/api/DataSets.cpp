// Attribute kinds and their function sets, and plug values as data objects.
#include "../core/Core.h"
#include "MFnCompoundAttribute.h"
#include "MFnDoubleArrayData.h"
#include "MFnIntArrayData.h"
#include "MFnMatrixData.h"
#include "MFnNumericData.h"
#include "MFnNumericAttribute.h"
#include "MFnStringArrayData.h"
#include "MFnStringData.h"
#include "MFnTypedAttribute.h"
#include "MPlug.h"

using vrqhost::AttrDef;
using vrqhost::AttrKind;
using vrqhost::DataValue;
using vrqhost::Scene;
using vrqhost::Value;

namespace vrqhost {

// Supplies the kind that MObject::apiType reports for attributes, and so decides which attribute
// function sets accept them.
int attributeKind(const AttrDef& a) {
    // The flag is tested before the kind, so a compound of numbers counts as numeric and not as a
    // plain compound.
    if (a.numericCompound) return MFn::kNumericAttribute;
    switch (a.kind) {
        case AttrKind::Bool: case AttrKind::Int: case AttrKind::Float: case AttrKind::Double:
            return MFn::kNumericAttribute;
        case AttrKind::Enum: return MFn::kEnumAttribute;
        case AttrKind::Distance: return MFn::kDoubleLinearAttribute;
        case AttrKind::Angle: return MFn::kDoubleAngleAttribute;
        case AttrKind::Time: return MFn::kTimeAttribute;
        case AttrKind::Matrix: return MFn::kMatrixAttribute;
        case AttrKind::Message: return MFn::kMessageAttribute;
        case AttrKind::Geometry: return MFn::kGenericAttribute;
        case AttrKind::Compound: return MFn::kCompoundAttribute;
        // These four share one kind; dataType below tells them apart.
        case AttrKind::String: case AttrKind::IntArray: case AttrKind::DoubleArray: case AttrKind::StringArray:
            return MFn::kTypedAttribute;
    }
    return MFn::kAttribute;
}

// A single number is typed by its own kind, a numeric compound by its first child's kind and the
// number of children: three Float children give k3Float, two give k2Float.
int numericUnitType(const AttrDef& a) {
    auto single = [](AttrKind k) {
        switch (k) {
            case AttrKind::Bool: return MFnNumericData::kBoolean;
            // Enum matters here only for children of a compound, as a lone enum is not of the
            // numeric attribute kind and never gets this far.
            case AttrKind::Int: case AttrKind::Enum: return MFnNumericData::kLong;
            case AttrKind::Float: return MFnNumericData::kFloat;
            // Distance and angle children also land here, so a compound of three distances is
            // k3Double.
            default: return MFnNumericData::kDouble;
        }
    };
    // A lone distance, angle or time has an attribute kind of its own, so its numeric type is
    // kInvalid.
    if (!a.numericCompound) return attributeKind(a) == MFn::kNumericAttribute ? single(a.kind) : MFnNumericData::kInvalid;
    // The first child is read next, so a compound without children has to leave here.
    if (a.children.empty()) return MFnNumericData::kInvalid;
    int base = single(a.children[0]->kind);
    bool three = a.children.size() == 3;
    switch (base) {
        case MFnNumericData::kLong: return three ? MFnNumericData::k3Long : MFnNumericData::k2Long;
        case MFnNumericData::kFloat: return three ? MFnNumericData::k3Float : MFnNumericData::k2Float;
        case MFnNumericData::kDouble: return three ? MFnNumericData::k3Double : MFnNumericData::k2Double;
        // Bool children end here, as no case above groups them.
        default: return MFnNumericData::kInvalid;
    }
}

// The data type of attributes whose value is a string, matrix or array. Plain numbers and
// compounds give kInvalid.
int dataType(const AttrDef& a) {
    switch (a.kind) {
        case AttrKind::String: return MFnData::kString;
        case AttrKind::Matrix: return MFnData::kMatrix;
        case AttrKind::StringArray: return MFnData::kStringArray;
        case AttrKind::DoubleArray: return MFnData::kDoubleArray;
        case AttrKind::IntArray: return MFnData::kIntArray;
        default: return MFnData::kInvalid;
    }
}

}  // namespace vrqhost

namespace {
const MStatus kOk(MStatus::kSuccess);
MStatus fail(const std::string& text) { return MStatus(MStatus::kFailure, text); }
// Reports whether an attribute is attached and lends its definition; the object keeps ownership,
// so the pointer must not outlive it.
const AttrDef* attached(const MObject& o, MStatus* status) {
    const AttrDef* a = o.vrqAttr().get();
    vrqReport(status, a ? kOk : fail("No attribute attached"));
    return a;
}
}  // namespace

MFnNumericAttribute::MFnNumericAttribute(const MObject& attribute, MStatus* status) { vrqReport(status, setObject(attribute)); }
MFnNumericData::Type MFnNumericAttribute::unitType(MStatus* status) const {
    const AttrDef* a = attached(object_, status);
    return a ? static_cast<MFnNumericData::Type>(vrqhost::numericUnitType(*a)) : MFnNumericData::kInvalid;
}

MFnTypedAttribute::MFnTypedAttribute(const MObject& attribute, MStatus* status) { vrqReport(status, setObject(attribute)); }
MFnData::Type MFnTypedAttribute::attrType(MStatus* status) const {
    const AttrDef* a = attached(object_, status);
    return a ? static_cast<MFnData::Type>(vrqhost::dataType(*a)) : MFnData::kInvalid;
}

MFnCompoundAttribute::MFnCompoundAttribute(const MObject& attribute, MStatus* status) { vrqReport(status, setObject(attribute)); }
unsigned int MFnCompoundAttribute::numChildren(MStatus* status) const {
    const AttrDef* a = attached(object_, status);
    return a ? static_cast<unsigned>(a->children.size()) : 0u;
}
MObject MFnCompoundAttribute::child(unsigned int index, MStatus* status) const {
    const AttrDef* a = attached(object_, status);
    // This report replaces the success that attached has already written. With three children,
    // index 3 is the first to fail.
    if (!a || index >= a->children.size()) return vrqReport(status, fail("Child index out of range")), MObject();
    return MObject(a->children[index]);
}

// ---- data objects --------------------------------------------------------------------------
namespace {
// The value sits behind a shared pointer that the MObject holds, so it lives on after this
// function returns.
MObject makeData(int kind, Value v) { return MObject(std::make_shared<DataValue>(DataValue{kind, std::move(v)})); }

template <typename T>
const T* dataAs(const MObject& o, MStatus* status) {
    const DataValue* d = o.vrqData().get();
    const T* v = d ? std::get_if<T>(&d->value) : nullptr;
    vrqReport(status, v ? kOk : fail("No data attached"));
    return v;
}
}  // namespace

const MMatrix& MFnMatrixData::matrix(MStatus* status) const {
    const vrqhost::MatrixValue* m = dataAs<vrqhost::MatrixValue>(object_, status);
    // The result is a reference, so the fallback has to be the static identity; a local matrix
    // would be gone once the method returns.
    return m ? m->matrix() : MMatrix::identity;
}
MObject MFnMatrixData::create(const MMatrix& m, MStatus* status) {
    // Making data also attaches it: the function set drops its former object and works on the very
    // object it returns.
    object_ = makeData(MFn::kMatrixData, m);
    vrqReport(status, kOk);
    return object_;
}
MString MFnStringData::string(MStatus* status) const {
    const std::string* s = dataAs<std::string>(object_, status);
    return s ? MString(*s) : MString();
}
MObject MFnStringData::create(const MString& s, MStatus* status) {
    object_ = makeData(MFn::kStringData, std::string(s.asChar()));
    vrqReport(status, kOk);
    return object_;
}
MStringArray MFnStringArrayData::array(MStatus* status) const {
    MStringArray out;
    // On failure the array stays empty, so only the status tells a failed read from a list without
    // strings.
    if (auto v = dataAs<std::vector<std::string>>(object_, status))
        for (auto& s : *v) out.append(MString(s));
    return out;
}
MObject MFnStringArrayData::create(const MStringArray& a, MStatus* status) {
    std::vector<std::string> v;
    for (unsigned i = 0; i < a.length(); ++i) v.push_back(a[i].asChar());
    object_ = makeData(MFn::kStringArrayData, v);
    vrqReport(status, kOk);
    return object_;
}
MDoubleArray MFnDoubleArrayData::array(MStatus* status) const {
    auto v = dataAs<std::vector<double>>(object_, status);
    // A failed read gives an empty array, as with strings above.
    return v ? MDoubleArray(*v) : MDoubleArray();
}
MObject MFnDoubleArrayData::create(const MDoubleArray& a, MStatus* status) {
    object_ = makeData(MFn::kDoubleArrayData, a.items());
    vrqReport(status, kOk);
    return object_;
}
MIntArray MFnIntArrayData::array(MStatus* status) const {
    auto v = dataAs<std::vector<int>>(object_, status);
    return v ? MIntArray(*v) : MIntArray();
}
MObject MFnIntArrayData::create(const MIntArray& a, MStatus* status) {
    object_ = makeData(MFn::kIntArrayData, a.items());
    vrqReport(status, kOk);
    return object_;
}

// Reads the three numbers that MPlug::getValue packs for a numeric compound, narrowing them from
// double to float. The arguments are written only after both checks pass, so a failure leaves them
// untouched.
MStatus MFnNumericData::getData(float& a, float& b, float& c) const {
    MStatus s;
    const std::vector<double>* v = dataAs<std::vector<double>>(object_, &s);
    if (!v) return s;
    // A compound of two children ends here with "holds 2 numbers, not 3".
    if (v->size() != 3) return fail("The numeric data holds " + std::to_string(v->size()) + " numbers, not 3");
    a = static_cast<float>((*v)[0]);
    b = static_cast<float>((*v)[1]);
    c = static_cast<float>((*v)[2]);
    return kOk;
}

// ---- plugs as data ---------------------------------------------------------------------------
namespace {
// Links an attribute's kind to the kind of data object that carries its value. Zero means it has
// none, which getValue and setValue both take as a refusal.
int dataKindFor(AttrKind k) {
    switch (k) {
        case AttrKind::String: return MFn::kStringData;
        case AttrKind::Matrix: return MFn::kMatrixData;
        case AttrKind::StringArray: return MFn::kStringArrayData;
        case AttrKind::DoubleArray: return MFn::kDoubleArrayData;
        case AttrKind::IntArray: return MFn::kIntArrayData;
        default: return 0;
    }
}
}  // namespace

MStatus MPlug::getValue(MObject& v, const MDGContext&) const {
    // Must come first, as the lines below use the last step of the path and the node.
    if (isNull()) return fail("Null plug");
    if (path_.back().attr->numericCompound) {
        // Child by child, so that connections into the children are evaluated.
        std::vector<double> numbers(numChildren());
        for (unsigned i = 0; i < numbers.size(); ++i) {
            const MStatus s = child(i).getValue(numbers[i]);
            // The first child that fails ends the read, before v has been assigned, so the
            // caller's object stays as it was.
            if (!s) return s;
        }
        v = makeData(MFn::kNumericData, std::move(numbers));
        return kOk;
    }
    int kind = dataKindFor(path_.back().attr->kind);
    if (!kind) return fail("Plug " + std::string(name().asChar()) + " holds no data object");
    Value val = Scene::get().readPlug(*node_.vrqNode(), path_);
    // The scene may answer with no value at all; the attribute's default is then packed, so the
    // data object carries something to read.
    if (std::holds_alternative<std::monostate>(val)) val = vrqhost::defaultValue(*path_.back().attr);
    v = makeData(kind, val);
    return kOk;
}

MStatus MPlug::setValue(const MObject& data) {
    if (isNull()) return fail("Null plug");
    int kind = dataKindFor(path_.back().attr->kind);
    const DataValue* d = data.vrqData().get();
    // The data's kind must match the plug's exactly, so string data is refused by a matrix plug.
    // Numeric data is refused as well, since dataKindFor never answers with its kind. Nothing is
    // written in these cases.
    if (!kind || !d || d->kind != kind) return fail("Plug " + std::string(name().asChar()) + " takes no data of that kind");
    // The scene's own status is passed on, so a refused write reaches the caller.
    return Scene::get().writePlug(*node_.vrqNode(), path_, d->value);
}
