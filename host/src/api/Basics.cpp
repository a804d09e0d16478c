// Value types: status, strings, time, matrices, objects, and the function-set base.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>

#include "../core/Core.h"
#include "MDGContext.h"
#include "MFnAttribute.h"
#include "MFnBase.h"
#include "MMatrix.h"
#include "MObject.h"
#include "MObjectHandle.h"
#include "MPoint.h"
#include "MString.h"
#include "MStringArray.h"
#include "MTime.h"

using vrqhost::Scene;

// ---- MStatus --------------------------------------------------------------------------
MString MStatus::errorString() const {
    // A text given with the status wins over the fixed names below, so setObject's "Object is
    // incompatible with this method" reaches the caller whole.
    if (text_) return MString(*text_);
    switch (code_) {
        case kSuccess: return "Success";
        case kFailure: return "Failure";
        case kInsufficientMemory: return "Insufficient memory";
        case kInvalidParameter: return "Invalid parameter";
        case kLicenseFailure: return "License failure";
        case kUnknownParameter: return "Unknown parameter";
        case kNotImplemented: return "Not implemented";
        case kNotFound: return "Not found";
        case kEndOfFile: return "End of file";
    }
    // Codes without a case leave the switch and end here, so the caller still gets readable text.
    return "Unknown status";
}

// The same line goes to standard error and to the scene's log. With text "load" and a plain
// kNotFound, both get "load: Not found" and a line break.
void MStatus::perror(const MString& text) const {
    std::string line = std::string(text.asChar()) + ": " + errorString().asChar();
    std::cerr << line << "\n";
    Scene::get().log.push_back({vrqhost::MessageKind::Output, line + "\n"});
}

// ---- MString ------------------------------------------------------------------------------
MString& MString::operator+=(double v) {
    char buf[64];
    // %g keeps six significant digits and drops trailing zeros: 0.5 appends "0.5", 1234567.0
    // appends "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", v);
    s_ += buf;
    return *this;
}
int MString::index(char c) const {
    auto p = s_.find(c);
    // npos is the largest size_t, so it is turned into -1 for callers that test for a negative
    // position.
    return p == std::string::npos ? -1 : static_cast<int>(p);
}
int MString::rindex(char c) const {
    auto p = s_.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}
// Finds the whole of sub and gives the position of its first byte; an empty sub is found at 0.
int MString::indexW(const MString& sub) const {
    auto p = s_.find(sub.s_);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}
// Both ends are inclusive and are first clamped to the text: "hello" from 1 to 3 gives "ell", and
// from 3 to 99 gives "lo".
MString MString::substring(int start, int end) const {
    if (start < 0) start = 0;
    if (end >= static_cast<int>(s_.size())) end = static_cast<int>(s_.size()) - 1;
    // This also catches an empty string, whose clamped end is -1.
    if (start > end) return MString();
    return MString(s_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start + 1)));
}
// Empty pieces are dropped, so leading, trailing and repeated delimiters leave no trace: "a||b|"
// split at '|' gives "a" and "b". The call succeeds even when it finds no piece.
MStatus MString::split(char delimiter, MStringArray& out) const {
    out.clear();
    std::string cur;
    for (char c : s_) {
        if (c == delimiter) {
            if (!cur.empty()) out.append(MString(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece has no delimiter after it to trigger the append in the loop.
    if (!cur.empty()) out.append(MString(cur));
    return MStatus::kSuccess;
}
MString MString::toLowerCase() const {
    std::string r = s_;
    // A plain char may be negative, which tolower does not accept, hence the unsigned char cast.
    // The text is changed byte by byte.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}
MString MString::toUpperCase() const {
    std::string r = s_;
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
bool MString::isInt() const {
    // Parsing an empty string stops right at its end, which would pass the test below as a number.
    if (s_.empty()) return false;
    char* end = nullptr;
    std::strtol(s_.c_str(), &end, 10);
    // The number must reach the end of the text: "12" passes, "12a" does not. Leading blanks and a
    // sign are accepted, as strtol skips or reads them.
    return end && *end == 0;
}
bool MString::isDouble() const {
    if (s_.empty()) return false;
    char* end = nullptr;
    std::strtod(s_.c_str(), &end);
    return end && *end == 0;
}
// Reads the leading number and ignores the rest, so "12abc" gives 12 and "abc" gives 0; isInt
// tells a real zero from text.
int MString::asInt() const { return static_cast<int>(std::strtol(s_.c_str(), nullptr, 10)); }
double MString::asDouble() const { return std::strtod(s_.c_str(), nullptr); }

MString operator+(const MString& a, const MString& b) { return MString(a.str() + b.str()); }
// A null pointer counts as empty text, because building a std::string from null is undefined.
MString operator+(const MString& a, const char* b) { return MString(a.str() + (b ? b : "")); }
MString operator+(const char* a, const MString& b) { return MString(std::string(a ? a : "") + b.str()); }
MString operator+(const MString& a, int b) { return MString(a.str() + std::to_string(b)); }
MString operator+(const MString& a, double b) {
    MString r = a;
    // Going through += gives the number the same %g form as appending does.
    r += b;
    return r;
}
std::ostream& operator<<(std::ostream& os, const MString& s) { return os << s.str(); }

// ---- MTime ----------------------------------------------------------------------------------
double MTime::unitsPerSecond(Unit u) {
    // Indexed by the distance from k2FPS, so the rates must stay in the order of the enumerators
    // from k2FPS to k6000FPS.
    static const double fixed[] = {2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 40, 75, 80, 100, 120, 125, 150, 200, 240, 250,
                                   300, 375, 400, 500, 600, 750, 1200, 1500, 2000, 3000, 6000};
    switch (u) {
        case kHours: return 1.0 / 3600.0;
        case kMinutes: return 1.0 / 60.0;
        case kSeconds: return 1;
        case kMilliseconds: return 1000;
        case kGames: return 15;
        case kFilm: return 24;
        case kPALFrame: return 25;
        case kNTSCFrame: return 30;
        case kShowScan: return 48;
        case kPALField: return 50;
        case kNTSCField: return 60;
        default: break;
    }
    if (u >= k2FPS && u <= k6000FPS) return fixed[u - k2FPS];
    // Zero marks a unit without a rate; seconds, setUnit and setUIUnit test for it before using
    // the rate.
    return 0.0;
}
double MTime::seconds() const {
    double r = unitsPerSecond(unit_);
    return r > 0 ? value_ / r : 0.0;
}
// Conversion passes through seconds: 48 film frames are 48 / 24 = 2 seconds, which are 2 * 30 = 60
// NTSC frames.
double MTime::as(Unit u) const { return seconds() * unitsPerSecond(u); }
void MTime::setUnit(Unit u) {
    if (unitsPerSecond(u) <= 0) return;
    // The value must be converted before unit_ changes, since as() still divides by the old unit's
    // rate. An unknown unit has already returned, leaving the time as it was.
    value_ = as(u);
    unit_ = u;
}
MTime::Unit MTime::uiUnit() { return Scene::get().uiUnit; }
bool MTime::setUIUnit(Unit u) {
    if (unitsPerSecond(u) <= 0) return false;
    Scene::get().uiUnit = u;
    return true;
}
// Times in different units compare by seconds, so 24 film frames equal 30 NTSC frames; the margin
// absorbs rounding in the division.
bool MTime::operator==(const MTime& o) const { return std::fabs(seconds() - o.seconds()) < 1e-9; }
// The same margin keeps this in step with ==: times that count as equal are not also less than
// each other.
bool MTime::operator<(const MTime& o) const { return seconds() < o.seconds() - 1e-9; }
// The result keeps the left operand's unit: 24 film frames plus 1 second gives 48 film frames.
MTime MTime::operator+(const MTime& o) const { return MTime(value_ + o.as(unit_), unit_); }
MTime MTime::operator-(const MTime& o) const { return MTime(value_ - o.as(unit_), unit_); }

// ---- MMatrix / MPoint ------------------------------------------------------------------------
const MMatrix MMatrix::identity;
MMatrix::MMatrix() {
    // Made in every product and every evaluated transform: one copy of the identity.
    static const double kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    std::memcpy(m_, kIdentity, sizeof m_);
}
MMatrix::MMatrix(const double m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m_[r][c] = m[r][c];
}
// Points multiply from the left as rows, so in a * b the effect of a comes first and that of b
// second.
MMatrix MMatrix::operator*(const MMatrix& o) const {
    MMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += m_[i][k] * o.m_[k][j];
            r.m_[i][j] = s;
        }
    return r;
}
// Exact comparison, element by element; isEquivalent is the one that allows for rounding.
bool MMatrix::operator==(const MMatrix& o) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m_[r][c] != o.m_[r][c]) return false;
    return true;
}
bool MMatrix::isEquivalent(const MMatrix& o, double tolerance) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(m_[r][c] - o.m_[r][c]) > tolerance) return false;
    return true;
}
MMatrix MMatrix::transpose() const {
    MMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m_[i][j] = m_[j][i];
    return r;
}
MMatrix MMatrix::inverse() const {
    // Gauss-Jordan with partial pivoting; a singular matrix gives the identity.
    double a[4][8];
    // The left half takes the matrix and the right half the identity. The row steps that turn the
    // left half into the identity turn the right half into the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j) a[i][j] = j < 4 ? m_[i][j] : (j - 4 == i ? 1.0 : 0.0);
    for (int c = 0; c < 4; ++c) {
        int piv = c;
        // The largest entry at or below the diagonal becomes the pivot, so a zero on the diagonal
        // does not stop the work and small divisors are avoided.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (std::fabs(a[piv][c]) < 1e-300) return MMatrix();
        if (piv != c)
            for (int j = 0; j < 8; ++j) std::swap(a[c][j], a[piv][j]);
        // The divisor is copied first because the loop overwrites a[c][c] itself. For a uniform
        // scale of 2, row 0 starts as 2 0 0 0 | 1 0 0 0 and becomes 1 0 0 0 | 0.5 0 0 0.
        double d = a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied for the same reason: a[r][c] becomes zero during the loop, while later
            // columns still need the factor.
            double f = a[r][c];
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[c][j];
        }
    }
    MMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m_[i][j] = a[i][j + 4];
    return r;
}
void MMatrix::get(double out[4][4]) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r][c] = m_[r][c];
}
MPoint MPoint::operator*(const MMatrix& m) const {
    // The point is a row, so row 3 of the matrix holds the translation: (1, 2, 3) with w 1 and a
    // row 3 of (10, 0, 0, 1), other rows as in the identity, gives x = 11. The new w is returned
    // without dividing by it.
    return {x * m(0, 0) + y * m(1, 0) + z * m(2, 0) + w * m(3, 0), x * m(0, 1) + y * m(1, 1) + z * m(2, 1) + w * m(3, 1),
            x * m(0, 2) + y * m(1, 2) + z * m(2, 2) + w * m(3, 2), x * m(0, 3) + y * m(1, 3) + z * m(2, 3) + w * m(3, 3)};
}

MDGContext MDGContext::fsNormal;

// ---- MObject ----------------------------------------------------------------------------------
const MObject MObject::kNullObj;


const void* MObject::vrqTarget() const {
    // Gives the address of whatever the object refers to, a common identity for nodes, attributes
    // and data. The empty state has no get(), so it needs its own compile-time branch.
    return std::visit(
        [](const auto& target) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(target)>, std::monostate>) return nullptr;
            else return target.get();
        },
        target_);
}
bool MObject::isNull() const {
    // An object can still hold a node that is no longer alive, and then counts as null. Attributes
    // and data have no such state and are null only when nothing is held.
    if (const vrqhost::Node* node = vrqNode().get()) return !node->alive;
    return !vrqTarget();
}
MFn::Type MObject::apiType() const {
    // A node that is not alive reports kInvalid here instead of its former kind, which also makes
    // hasFn false for it.
    if (const vrqhost::Node* node = vrqNode().get()) return node->alive ? static_cast<MFn::Type>(node->kind()) : MFn::kInvalid;
    if (const vrqhost::AttrDef* attr = vrqAttr().get()) return static_cast<MFn::Type>(vrqhost::attributeKind(*attr));
    if (const vrqhost::DataValue* data = vrqData().get()) return static_cast<MFn::Type>(data->kind);
    return MFn::kInvalid;
}
const char* MObject::apiTypeStr() const {
    const vrqhost::KindInfo* k = vrqhost::findKind(apiType());
    return k ? k->apiName : "kInvalid";
}
bool MObject::hasFn(MFn::Type type) const {
    // A live node answers for itself; attributes and data are looked up by their kind below.
    if (const vrqhost::Node* node = vrqNode().get(); node && node->alive) return node->has(type);
    int kind = apiType();
    return kind != MFn::kInvalid && vrqhost::kindHas(kind, type);
}

// ---- MObjectHandle ----------------------------------------------------------------------------
unsigned int MObjectHandle::hashCode() const {
    // Whatever the object refers to is shared and stays put while it lives.
    return static_cast<unsigned int>(std::hash<const void*>()(object_.vrqTarget()));
}

// ---- MFnBase / MFnAttribute ---------------------------------------------------------------
MStatus MFnBase::setObject(const MObject& object) {
    MFn::Type need = requiredKind();
    // A required kind of kInvalid means that any object that is not null will do.
    if (object.isNull() || (need != MFn::kInvalid && !object.hasFn(need))) {
        // A failed attach also drops the former object, so later calls fail instead of quietly
        // reading the old one.
        object_ = MObject();
        return MStatus(MStatus::kInvalidParameter, std::string("Object is incompatible with this method"));
    }
    object_ = object;
    return MStatus::kSuccess;
}
MObject MFnBase::object(MStatus* status) const {
    // Aliveness is tested at each call, so a node that died after it was attached is reported as a
    // failure.
    vrqReport(status, object_.isNull() ? MStatus(MStatus::kFailure, "No object attached") : MStatus(MStatus::kSuccess));
    return object_;
}

MFnAttribute::MFnAttribute(const MObject& attribute, MStatus* status) { vrqReport(status, setObject(attribute)); }
MStatus MFnAttribute::setObject(const MObject& object) {
    // Stricter than the base: the object must refer to an attribute, and of the kind this function
    // set needs.
    if (!object.vrqAttr() || !object.hasFn(requiredKind())) {
        object_ = MObject();
        return MStatus(MStatus::kInvalidParameter, std::string("Object is not an attribute of this kind"));
    }
    object_ = object;
    return MStatus::kSuccess;
}
namespace {
// Common lookup of the getters below: it reports the status once and returns null on failure,
// which they turn into an empty string or false. The pointer is borrowed from the object.
const vrqhost::AttrDef* attrDef(const MObject& o, MStatus* status) {
    const vrqhost::AttrDef* a = o.vrqAttr().get();
    vrqReport(status, a ? MStatus(MStatus::kSuccess) : MStatus(MStatus::kFailure, "No attribute attached"));
    return a;
}
}  // namespace
MString MFnAttribute::name(MStatus* s) const {
    auto a = attrDef(object_, s);
    return a ? MString(a->longName) : MString();
}
MString MFnAttribute::shortName(MStatus* s) const {
    auto a = attrDef(object_, s);
    return a ? MString(a->shortName) : MString();
}
bool MFnAttribute::isDynamic(MStatus* s) const {
    auto a = attrDef(object_, s);
    return a && a->dynamic;
}
bool MFnAttribute::isArray(MStatus* s) const {
    auto a = attrDef(object_, s);
    return a && a->array;
}
bool MFnAttribute::isUsedAsColor(MStatus* s) const {
    auto a = attrDef(object_, s);
    return a && a->usedAsColor;
}
MObject MFnAttribute::parent(MStatus* s) const {
    auto a = attrDef(object_, s);
    // A top-level attribute gives a null object with a success status, since attrDef has already
    // reported success.
    if (!a || !a->parent) return MObject();
    // shared_from_this makes the returned object a co-owner of the parent definition instead of
    // holding a bare pointer.
    return MObject(a->parent->shared_from_this());
}
