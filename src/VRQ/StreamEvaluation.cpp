// Evaluation of the three key-stream kinds at a time. Every kind checks the
// caller's buffer against the floats one value takes before it writes, and
// nothing here allocates except the copy of a float-array property.
#include <bitset>
#include <cmath>
#include <string_view>

#include "AnimStream.h"
#include "CurveEvaluation.h"
#include "FCurveStream.h"
#include "TransformAccessors.h"

namespace VRQ {

namespace {

template <class Rows>
constexpr int32_t IdIn(const Rows& rows, std::string_view name) {
    for (const PropertyDescriptor& row : rows)
        if (row.name == name) return row.id;
    return 0;
}
// Only a bone's own rotation turns in the bone's rotate order.
constexpr int32_t kBoneRotation = IdIn(kBoneProperties, "rotation");
static_assert(kBoneRotation > 0, "bones have a rotation property");

int RotateOrderOf(XBase& node, uint32_t propertyId) {
    XBone* bone = propertyId == static_cast<uint32_t>(kBoneRotation) ? NodeCast<XBone>(&node) : nullptr;
    uint32_t order = bone ? bone->GetRotateOrder() : 0;
    return order <= 5 ? static_cast<int>(order) : 0;
}

// The output float a curve drives for an element type; -1 for none.
int64_t SlotOf(const XFCurve& curve, uint32_t elementType) {
    switch (elementType) {
    case kAnimFloat: return curve.component == -1 && curve.index == -1 ? 0 : -1;
    case kAnimFloatArray: return curve.component == 0 && curve.index >= 0 ? curve.index : -1;
    default: return curve.index == -1 && curve.component >= 0 ? curve.component : -1;
    }
}

// Evaluates onto out[slot], for every slot below count, the first curve in
// list order that drives it. Slots are taken a window at a time, so an array
// of any length costs one pass over the curves per window, not per element.
void ApplyFirstCurves(const XArray<XFCurve*>& curves, uint32_t elementType, float time, float* out, uint32_t count) {
    constexpr uint32_t kWindow = 4096;
    for (uint32_t first = 0; first < count; first += kWindow) {
        uint32_t end = count - first < kWindow ? count : first + kWindow;
        std::bitset<kWindow> taken;
        for (const XFCurve* curve : curves) {
            int64_t slot = curve ? SlotOf(*curve, elementType) : -1;
            if (slot < first || slot >= end || taken[static_cast<size_t>(slot - first)]) continue;
            taken.set(static_cast<size_t>(slot - first));
            EvaluateWithInfinity(*curve, time, out[slot]);
        }
    }
}

// Spherical blend of two quaternions (x, y, z, w) by f, along the shorter arc.
void Slerp(const float* a, const float* b, float f, float* out) {
    float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float sign = dot < 0 ? -1.0f : 1.0f;
    dot *= sign;
    const float limit = 0.999999f;
    dot = dot > limit ? limit : (dot < -limit ? -limit : dot);
    float angle = std::acos(dot);
    float wa = 1 - f, wb = f;
    if (!(angle < 1e-4f)) {
        wa = std::sin((1 - f) * angle) / std::sin(angle);
        wb = std::sin(f * angle) / std::sin(angle);
    }
    for (int i = 0; i < 4; ++i) out[i] = wa * a[i] + wb * sign * b[i];
}

} // namespace

void XPoseKey::Evaluate(float time, float* output, uint32_t outputFloats) {
    (void)time;
    uint32_t n = FloatsPerElement(GetElementType());
    if (!output || n == 0 || outputFloats < n || m_value.Size() < n) return;
    for (uint32_t i = 0; i < n; ++i) output[i] = m_value[i];
}

void XSampledKeys::Evaluate(float time, float* output, uint32_t outputFloats) {
    uint32_t type = GetElementType(), n = FloatsPerElement(type), e = m_elementsPerSample;
    if (std::isnan(time) || !output || type > kAnimQuaternion || outputFloats < n || e == 0) return;
    uint32_t count = m_keys.Size() / e;
    if (count == 0) return;
    XAnimationTake* take = GetTake();
    float p = time - (take ? take->GetStartTime() : 0.0f);
    float last = static_cast<float>(count - 1);
    p = p > 0 ? (p < last ? p : last) : 0;
    float whole = std::floor(p), f = p - whole;
    // A float count may round above the last sample's index.
    uint32_t k = whole < last ? static_cast<uint32_t>(whole) : count - 1;
    uint32_t next = k + 1 < count ? k + 1 : k;
    // Floats a sample lacks read 0.
    float a[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0};
    for (uint32_t j = 0; j < n && j < e; ++j) {
        a[j] = m_keys[k * e + j];
        b[j] = m_keys[next * e + j];
    }
    if (type == kAnimQuaternion) return Slerp(a, b, f, output);
    for (uint32_t j = 0; j < n; ++j) output[j] = a[j] + f * (b[j] - a[j]);
}

void XFCurveStream::Evaluate(float time, float* output, uint32_t outputFloats) {
    uint32_t type = GetElementType();
    if (std::isnan(time) || !output) return;
    if (type <= kAnimColour) {
        uint32_t n = FloatsPerElement(type);
        if (outputFloats >= n) ApplyFirstCurves(m_curves, type, time, output, n);
        return;
    }
    // Rotations and arrays read the animated node.
    XAnimAttr* attr = GetOwner();
    XBase* node = attr ? attr->GetNode() : nullptr;
    if (!node) return;
    if (type == kAnimQuaternion) {
        if (outputFloats < 4) return;
        float angles[3] = {0, 0, 0};
        ApplyFirstCurves(m_curves, type, time, angles, 3);
        XQuaternion q = EulerToQuaternion(angles[0], angles[1], angles[2], RotateOrderOf(*node, attr->GetPropertyId()));
        output[0] = q.x, output[1] = q.y, output[2] = q.z, output[3] = q.w;
    } else if (type == kAnimFloatArray) {
        XArray<float> values;
        if (!node->GetFloatArrayProperty(attr->GetPropertyId(), values) || values.Size() > outputFloats) return;
        for (uint32_t i = 0; i < values.Size(); ++i) output[i] = values[i];
        ApplyFirstCurves(m_curves, type, time, output, values.Size());
    }
}

} // namespace VRQ
