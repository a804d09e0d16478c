// Key-stream evaluation: poses, sampled streams and function-curve streams by
// element type, sampled times clamped at both ends, rotations in a bone's
// rotate order, float arrays sized by their node, and buffers too small for a
// value. Streams are read from binary takes, which carry any element type.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::BytesOfF32;
using VRQTest::BytesOfString;
using VRQTest::BytesOfU32;
using VRQTest::BytesOfU32s;
using VRQTest::kHeader;
using VRQTest::LibraryTest;

namespace {

// What every output float holds before an evaluation.
constexpr float kUnset = 9;
// No node in the model has kMissingId, so streams that name it test the lookup failing.
constexpr uint32_t kBoneId = 1, kArrayNodeId = 5, kMissingId = 99;
// The bone's "rotation" and the array node's one float array.
constexpr uint32_t kRotation = 1, kArrayProperty = 1;

// No count is written, which suits pose values and the take's header; FloatArray is the counted
// form.
std::string Floats(const std::vector<float>& floats) {
    std::string bytes;
    for (float f : floats) bytes += BytesOfF32(f);
    return bytes;
}

// A binary float array: its count, then the floats.
std::string FloatArray(const std::vector<float>& floats) {
    return BytesOfU32(static_cast<uint32_t>(floats.size())) + Floats(floats);
}

// A binary curve record for component and index.
std::string Curve(uint32_t interpolation, int32_t component, int32_t index, const std::vector<float>& keys,
                  uint32_t infinity = kInfinityConstant) {
    // The one infinity value fills both infinity fields. A component or index of -1 keeps its bit
    // pattern through the cast. Keys are flat time and value pairs, and the count in front counts
    // floats, not keys: {0, 0, 10, 10} is two keys with a count of 4.
    return BytesOfU32s({interpolation, infinity, infinity, static_cast<uint32_t>(component), static_cast<uint32_t>(index)}) +
           FloatArray(keys);
}

// Linear from 0 at time 0 to 10 at time 10, constant outside.
std::string Ramp(int32_t component, int32_t index = -1) { return Curve(kInterpLinear, component, index, {0, 0, 10, 10}); }
// One key at time 0 holding value.
std::string Hold(int32_t component, float value, int32_t index = -1) {
    return Curve(kInterpStep, component, index, {0, value});
}

// An empty list gives a lone zero count, which is a valid stream without curves.
std::string CurveStream(const std::vector<std::string>& curves) {
    std::string bytes = BytesOfU32(static_cast<uint32_t>(curves.size()));
    for (const std::string& curve : curves) bytes += curve;
    return bytes;
}

// A node that is no bone, with one float array its accessor serves.
class ArrayNode;
// ArrayNode is only declared at this point, so GetProperty is defined after it, where the cast and
// the access to values can compile.
class ArrayAccessor final : public XPropertyAccessor {
public:
    using XPropertyAccessor::GetProperty;
    // Declaring this overload would hide the base class's other GetProperty overloads; the using
    // declaration keeps them visible.
    bool GetProperty(XBase* node, int32_t id, XArray<float>& out) const override;
};

// Tests change values directly between evaluations to see whether a stream picks up the node's
// current array.
class ArrayNode final : public XBase {
public:
    using XBase::XBase;
    // One accessor serves all nodes of this class. It can be shared because it has no state and is
    // handed the node on each call.
    const XPropertyAccessor& GetPropertyAccessor() const override {
        static const ArrayAccessor accessor;
        return accessor;
    }
    XArray<float> values;
};

bool ArrayAccessor::GetProperty(XBase* node, int32_t id, XArray<float>& out) const {
    auto* arrays = dynamic_cast<ArrayNode*>(node);
    // False leaves out untouched. It covers a node of another class as well as an id other than
    // the one property, which is how the unserved property test gets no data.
    if (!arrays || id != static_cast<int32_t>(kArrayProperty)) return false;
    out = arrays->values;
    return true;
}

} // namespace

class StreamEvaluationTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_EQ(VRQTest::ReadText(model, kHeader + VRQTest::TransformChunk("BONE", "b", kBoneId, "")), 0)
            << log.All();
        // The id is set to the number that streams use to name this node. The model takes
        // ownership on entry, so the fixture never deletes the pointer.
        arrays = new ArrayNode(&model);
        arrays->SetId(kArrayNodeId);
        model.EnterNode(arrays, "arrays");
    }
    void TearDown() override {
        // The take was built with a pointer to the model, so it goes before the model is cleared.
        // Doing both here, instead of leaving them to the member destructors, finishes them before
        // the base fixture's TearDown runs.
        take.reset();
        model.Clear();
        LibraryTest::TearDown();
    }

    // The one stream of a take that starts at start, read from binary: one
    // node with one attribute of the property id and elements per sample.
    XAnimStream* Stream(uint32_t kind, uint32_t type, const std::string& body, uint32_t node = kBoneId,
                        uint32_t property = 0, uint32_t elements = 1, float start = 0) {
        // Replacing the take destroys the previous one along with its streams, so a pointer
        // returned by an earlier call dangles from here on. Tests finish with one stream before
        // asking for the next.
        take = std::make_unique<XAnimationTake>(&model);
        std::string bytes = BytesOfString("t") + BytesOfU32(9) + Floats({start, start + 10, 24, 0}) +
                            BytesOfU32s({1, 0, node, 1, 0, property, elements, 1, kind, type}) + body;
        // Callers check for null with ASSERT_NE, because a body that does not parse gives no
        // stream to evaluate.
        if (!VRQTest::ReadBinaryBody(*take, bytes)) return nullptr;
        return take->Nodes()[0]->Attributes()[0]->Streams()[0];
    }
    XAnimStream* Sampled(uint32_t type, uint32_t elements, const std::vector<float>& keys, float start = 0) {
        return Stream(kAnimSampledKeys, type, FloatArray(keys), kBoneId, 0, elements, start);
    }

    // The stream at time into a buffer of size floats, each kUnset before.
    static std::vector<float> At(XAnimStream& stream, float time, uint32_t size = 17) {
        // The default of 17 is one more than the 16 floats of a matrix, the largest fixed-size
        // value, so a write past the end of a value lands on a float that is checked.
        std::vector<float> out(size, kUnset);
        stream.Evaluate(time, out.data(), size);
        return out;
    }
    static void ExpectWritten(const std::vector<float>& out, const std::vector<float>& floats, const char* what) {
        // Floats past the expected list must still hold kUnset, so an empty list demands that
        // nothing was written. Expected floats beyond the buffer's size are not looked at.
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], i < floats.size() ? floats[i] : kUnset, 1e-5) << what << " float " << i;
    }

    XModel model;
    ArrayNode* arrays = nullptr; // owned by the model
    std::unique_ptr<XAnimationTake> take;
};

TEST_F(StreamEvaluationTest, PoseGivesItsFirstFloatsWhateverTheTime) {
    // Sixteen different values, so a swapped or transposed element would show.
    std::vector<float> matrix(16);
    for (int i = 0; i < 16; ++i) matrix[i] = float(i);
    const struct {
        uint32_t type;
        std::vector<float> value;
    } rows[] = {
        {kAnimFloat, {2.5f}},
        {kAnimTwoFloats, {1, -2}},
        {kAnimVector, {1, 2, 3}},
        {kAnimColour, {0.5f, 0.25f, 0.125f, 1}},
        {kAnimQuaternion, {0, 0, 0.707107f, 0.707107f}},
        {kAnimMatrix, matrix},
    };
    for (const auto& row : rows) {
        XAnimStream* pose = Stream(kAnimPoseKey, row.type, Floats(row.value));
        ASSERT_NE(pose, nullptr) << row.type;
        ExpectWritten(At(*pose, 0), row.value, "pose");
        // A pose has no keys to search, so even a time this far out must give the same floats.
        ExpectWritten(At(*pose, -1e30f), row.value, "pose far before");
    }

    // A float array's pose holds one float per element of its node; it gives the first.
    arrays->values = VRQTest::ArrayOf({4.0f, 5.0f, 6.0f});
    XAnimStream* array = Stream(kAnimPoseKey, kAnimFloatArray, Floats({4}), kArrayNodeId, kArrayProperty);
    ASSERT_NE(array, nullptr);
    // The count follows the three floats in the node's array, although the stream was made with
    // one element per sample.
    ASSERT_EQ(static_cast<XPoseKey*>(array)->GetArrayCount(), 3u);
    ExpectWritten(At(*array, 3), {4}, "array pose");

    // Vector arrays have no float layout.
    XPoseKey vectors(nullptr, nullptr, kAnimVectorArray);
    ExpectWritten(At(vectors, 0), {}, "vector-array pose");
}

TEST_F(StreamEvaluationTest, SampledStreamsBlendNeighbouringSamples) {
    // Samples are one time unit apart, counted from the take's start, and keys holds them end to
    // end with elements floats each. At 1.25 the value lies a quarter of the way from 10 to 30, so
    // 15. With start 5, time 6.5 is position 1.5 and gives 20. The narrow vector blends {0, 0} and
    // {4, 8} into {2, 4} and fills the third float with 0.
    const struct {
        const char* what;
        uint32_t type, elements;
        std::vector<float> keys;
        float start, time;
        std::vector<float> expected;
    } rows[] = {
        {"on a sample", kAnimFloat, 1, {0, 10, 30}, 0, 1, {10}},
        {"between samples", kAnimFloat, 1, {0, 10, 30}, 0, 1.25f, {15}},
        {"before the first", kAnimFloat, 1, {0, 10, 30}, 0, -3, {0}},
        {"on the last", kAnimFloat, 1, {0, 10, 30}, 0, 2, {30}},
        {"after the last", kAnimFloat, 1, {0, 10, 30}, 0, 7.5f, {30}},
        {"far after the last", kAnimFloat, 1, {0, 10, 30}, 0, 1e30f, {30}},
        {"from the take's start", kAnimFloat, 1, {0, 10, 30}, 5, 6.5f, {20}},
        {"before the take's start", kAnimFloat, 1, {0, 10, 30}, 5, 4, {0}},
        {"a single sample", kAnimFloat, 1, {7}, 0, 3, {7}},
        {"two floats", kAnimTwoFloats, 2, {0, 0, 2, -4}, 0, 0.5f, {1, -2}},
        {"vector", kAnimVector, 3, {0, 0, 0, 1, 2, 3, 3, 2, 1}, 0, 1.5f, {2, 2, 2}},
        {"colour", kAnimColour, 4, {0, 0, 0, 1, 1, 1, 1, 1}, 0, 0.25f, {0.25f, 0.25f, 0.25f, 1}},
        // Floats a sample lacks read 0; floats beyond one value are not read.
        {"narrow samples", kAnimVector, 2, {0, 0, 4, 8}, 0, 0.5f, {2, 4, 0}},
        {"wide samples", kAnimFloat, 2, {1, 100, 3, 100}, 0, 0.5f, {2}},
        {"matrix", kAnimMatrix, 16, std::vector<float>(32, 1), 0, 0.5f, {}},
        {"float array", kAnimFloatArray, 1, {1, 2}, 0, 0.5f, {}},
        {"vector array", kAnimVectorArray, 3, {1, 2, 3}, 0, 0.5f, {}},
    };
    // The time 1e30 is far outside the range of an integer, and converting such a float to an
    // integer is undefined in C++, so the clamp has to come before any conversion to a sample
    // number.
    for (const auto& row : rows) {
        XAnimStream* stream = Sampled(row.type, row.elements, row.keys, row.start);
        ASSERT_NE(stream, nullptr) << row.what;
        ExpectWritten(At(*stream, row.time), row.expected, row.what);
    }
}

TEST_F(StreamEvaluationTest, QuaternionSamplesBlendAlongTheShorterArc) {
    // A turn by an angle about z is the quaternion (0, 0, sin, cos) of half that angle. A quarter
    // turn therefore gives h twice, and half of it, 45 degrees, gives the sine and cosine of pi /
    // 8, about 0.383 and 0.924.
    const float h = std::sqrt(0.5f), s = std::sin(float(M_PI) / 8), c = std::cos(float(M_PI) / 8);
    const struct {
        const char* what;
        std::vector<float> keys;
        float time;
        std::vector<float> expected;
    } rows[] = {
        {"halfway to a quarter turn", {0, 0, 0, 1, 0, 0, h, h}, 0.5f, {0, 0, s, c}},
        {"the far form of the same turn", {0, 0, 0, 1, 0, 0, -h, -h}, 0.5f, {0, 0, s, c}},
        {"at the second sample", {0, 0, 0, 1, 0, 0, h, h}, 1, {0, 0, h, h}},
        // Equal samples give themselves at every factor.
        {"equal samples", {0, 0, h, h, 0, 0, h, h}, 0.5f, {0, 0, h, h}},
    };
    // A quaternion and its negative are the same rotation. In the far form the dot product with
    // the first sample is -h, so the blend has to flip one of the two or it would take the long
    // way round. For equal samples the angle between them is 0, where a spherical blend that
    // divides by its sine would yield nan.
    for (const auto& row : rows) {
        XAnimStream* stream = Sampled(kAnimQuaternion, 4, row.keys);
        ASSERT_NE(stream, nullptr) << row.what;
        ExpectWritten(At(*stream, row.time, 4), row.expected, row.what);
    }
}

TEST_F(StreamEvaluationTest, SampledStreamWithoutATakeStartsAtZero) {
    XSampledKeys keys(nullptr, 1);
    ASSERT_TRUE(VRQTest::ReadBytesWith(FloatArray({0, 10, 20}), [&](XFileIO& io) { return keys.DoData(io); }));
    // Position 1.5 lies halfway between 10 and 20, which holds only if the start counts as 0.
    ExpectWritten(At(keys, 1.5f), {15}, "no take");
    // An empty stream has no value.
    XSampledKeys empty(nullptr, 1);
    ExpectWritten(At(empty, 0), {}, "no samples");
}

TEST_F(StreamEvaluationTest, CurveStreamsDriveEachFloatFromItsFirstCurve) {
    // The expected floats are built on kUnset because the buffer's old content is part of the
    // result. The ramp gives 5 at time 5, so 9 + 5 = 14, and cycling at 15 is again 5 into the
    // ramp. At -5 the constant infinity stores the first key's 0 and the 9 is lost.
    const struct {
        const char* what;
        uint32_t type;
        std::vector<std::string> curves;
        float time;
        std::vector<float> expected;
    } rows[] = {
        // Curves add onto what the float holds, except the constant and linear infinities, which store.
        {"one float", kAnimFloat, {Ramp(-1)}, 5, {kUnset + 5}},
        {"one float before its keys", kAnimFloat, {Ramp(-1)}, -5, {0}},
        {"one float takes no component", kAnimFloat, {Ramp(0)}, 5, {kUnset}},
        {"cycling adds", kAnimFloat, {Curve(kInterpLinear, -1, -1, {0, 0, 10, 10}, kInfinityCycle)}, 15, {kUnset + 5}},
        {"two floats", kAnimTwoFloats, {Ramp(1), Ramp(0)}, 2, {kUnset + 2, kUnset + 2}},
        {"vector with a gap", kAnimVector, {Ramp(0), Ramp(2)}, 3, {kUnset + 3, kUnset, kUnset + 3}},
        {"the first of two curves", kAnimVector, {Hold(1, 4), Hold(1, 100)}, 0, {kUnset, kUnset + 4, kUnset}},
        {"components beyond the value", kAnimVector, {Ramp(3), Ramp(0, 0)}, 1, {kUnset, kUnset, kUnset}},
        {"colour", kAnimColour, {Ramp(3), Ramp(0), Ramp(1), Ramp(2)}, 1, {kUnset + 1, kUnset + 1, kUnset + 1, kUnset + 1}},
        {"matrix", kAnimMatrix, {Ramp(0)}, 1, {}},
        {"vector array", kAnimVectorArray, {Ramp(0, 0)}, 1, {}},
    };
    // A curve is matched by its component, not by its place in the stream. A single float answers
    // only to component -1, and a curve with an array index drives nothing in a plain vector. When
    // two curves share a component, the later one is ignored, so the result is 9 + 4 and not 9 +
    // 100 or 9 + 104.
    for (const auto& row : rows) {
        XAnimStream* stream = Stream(kAnimFCurveStream, row.type, CurveStream(row.curves));
        ASSERT_NE(stream, nullptr) << row.what;
        ExpectWritten(At(*stream, row.time), row.expected, row.what);
    }
}

// Euler angles (0.3, -0.7, 1.1) in order 0 and in order 5.
TEST_F(StreamEvaluationTest, RotationsTurnInTheBoneRotateOrderOnly) {
    // The two orders differ in the sign of one product. With half angles, the cosines multiply to
    // 0.791846 and the sines to -0.026783. Order 0 subtracts the sine product for w, giving
    // 0.818629, and order 5 adds it, giving 0.765063.
    const std::vector<float> xyz = {-0.057540f, -0.362420f, 0.441800f, 0.818629f};
    const std::vector<float> zyx = {0.296892f, -0.215672f, 0.529170f, 0.765062f};
    // The bone keeps order 5 for all the rows, so a row that expects the order 0 result shows that
    // the bone's setting was not applied there.
    NodeCast<XBone>(model.FindNode(kBoneId))->SetRotateOrder(5);
    const struct {
        const char* what;
        uint32_t node, property;
        std::vector<float> expected;
    } rows[] = {
        {"a bone's rotation", kBoneId, kRotation, zyx},
        {"another quaternion of a bone", kBoneId, kRotation + 1, xyz},
        {"a quaternion of a node that is no bone", kArrayNodeId, kRotation, xyz},
        {"a node not in the model", kMissingId, kRotation, {}},
    };
    // The curves come in the order z, x, y, so an evaluation that went by position instead of
    // component would mix up the angles. Unlike the plain floats, the angles start from 0 and the
    // 9 in the buffer plays no part.
    const std::string curves = CurveStream({Hold(2, 1.1f), Hold(0, 0.3f), Hold(1, -0.7f)});
    for (const auto& row : rows) {
        XAnimStream* stream = Stream(kAnimFCurveStream, kAnimQuaternion, curves, row.node, row.property);
        ASSERT_NE(stream, nullptr) << row.what;
        ExpectWritten(At(*stream, 0), row.expected, row.what);
    }

    // Orders beyond the six count as the first; a missing angle is 0.
    NodeCast<XBone>(model.FindNode(kBoneId))->SetRotateOrder(6);
    XAnimStream* stream = Stream(kAnimFCurveStream, kAnimQuaternion, curves, kBoneId, kRotation);
    ASSERT_NE(stream, nullptr);
    ExpectWritten(At(*stream, 0), xyz, "order 6");
    stream = Stream(kAnimFCurveStream, kAnimQuaternion, CurveStream({}), kBoneId, kRotation);
    ASSERT_NE(stream, nullptr);
    // Three zero angles make the identity rotation, so a stream without curves still writes all
    // four floats.
    ExpectWritten(At(*stream, 0), {0, 0, 0, 1}, "no curves");
}

TEST_F(StreamEvaluationTest, FloatArraysStartFromTheNodesArrayNow) {
    arrays->values = VRQTest::ArrayOf({1.0f, 2.0f, 3.0f});
    // At time 4 the first ramp lifts element 1 from 2 to 6, and the held 100 is ignored as its
    // second curve. Index 5 is past the array, component 1 does not exist in a float, and the ramp
    // without an index names no element. The last curve is past its only key, so it stores -3
    // instead of adding it to 3. Element 0 has no valid curve and keeps its 1.
    const std::string curves =
        CurveStream({Ramp(0, 1), Hold(0, 100, 1), Ramp(0, 5), Ramp(1, 0), Ramp(-1), Hold(0, -3, 2)});
    XAnimStream* stream = Stream(kAnimFCurveStream, kAnimFloatArray, curves, kArrayNodeId, kArrayProperty);
    ASSERT_NE(stream, nullptr);
    ExpectWritten(At(*stream, 4), {1, 6, -3}, "three elements");
    // The value is the whole array, so a buffer of two gets nothing, not the first two elements.
    ExpectWritten(At(*stream, 4, 2), {kUnset, kUnset}, "a buffer of two");

    // The size follows the node's array when the stream is evaluated.
    arrays->values = VRQTest::ArrayOf({1.0f, 2.0f, 3.0f, 4.0f});
    // The stream is the one read while the array had three elements. Three floats were enough then
    // and are too few now.
    ExpectWritten(At(*stream, 4, 3), {kUnset, kUnset, kUnset}, "four elements into three");
    ExpectWritten(At(*stream, 4), {1, 6, -3, 4}, "four elements");

    // A property the node does not serve, or a node that is gone, gives nothing.
    stream = Stream(kAnimFCurveStream, kAnimFloatArray, curves, kArrayNodeId, kArrayProperty + 1);
    ASSERT_NE(stream, nullptr);
    ExpectWritten(At(*stream, 4), {}, "unserved property");
    stream = Stream(kAnimFCurveStream, kAnimFloatArray, curves, kMissingId, kArrayProperty);
    ASSERT_NE(stream, nullptr);
    ExpectWritten(At(*stream, 4), {}, "missing node");
}

TEST_F(StreamEvaluationTest, ArraysLongerThanAWindowStillTakeTheirFirstCurve) {
    const int32_t n = 5000;
    arrays->values.Resize(n);
    std::vector<std::string> curves;
    // The curves run backwards, so element i is driven by the curve at position 4999 - i, and the
    // curve for element 0 comes almost last.
    for (int32_t i = n - 1; i >= 0; --i) curves.push_back(Hold(0, float(i), i));
    // A second curve for element 4500, whose first sits at position 499. This one is far away at
    // position 5000 and must still lose.
    curves.push_back(Hold(0, -1, 4500));
    XAnimStream* stream = Stream(kAnimFCurveStream, kAnimFloatArray, CurveStream(curves), kArrayNodeId, kArrayProperty);
    ASSERT_NE(stream, nullptr);
    std::vector<float> out = At(*stream, 0, n);
    // The curves add onto the array's own floats, so the result equals i only if the resized array
    // holds zeros. Whole numbers of this size are exact in a float, which allows the exact
    // comparison.
    for (int32_t i = 0; i < n; ++i) ASSERT_EQ(out[i], float(i)) << i;
}

TEST_F(StreamEvaluationTest, BuffersTooSmallForAValueAreLeftAlone) {
    // The needs column is the smallest buffer that holds the value. For the single float, one less
    // is an empty buffer.
    const struct {
        const char* what;
        uint32_t kind, type, node, property, elements;
        std::string body;
        uint32_t needs;
    } rows[] = {
        {"pose vector", kAnimPoseKey, kAnimVector, kBoneId, 0, 3, Floats({1, 2, 3}), 3},
        {"pose matrix", kAnimPoseKey, kAnimMatrix, kBoneId, 0, 16, Floats(std::vector<float>(16, 2)), 16},
        {"sampled float", kAnimSampledKeys, kAnimFloat, kBoneId, 0, 1, FloatArray({1, 2}), 1},
        {"sampled colour", kAnimSampledKeys, kAnimColour, kBoneId, 0, 4, FloatArray({1, 2, 3, 4}), 4},
        {"sampled quaternion", kAnimSampledKeys, kAnimQuaternion, kBoneId, 0, 4, FloatArray({0, 0, 0, 1}), 4},
        {"curve two floats", kAnimFCurveStream, kAnimTwoFloats, kBoneId, 0, 2, CurveStream({Ramp(1)}), 2},
        {"curve rotation", kAnimFCurveStream, kAnimQuaternion, kBoneId, kRotation, 4, CurveStream({Ramp(0)}), 4},
    };
    for (const auto& row : rows) {
        XAnimStream* stream = Stream(row.kind, row.type, row.body, row.node, row.property, row.elements);
        ASSERT_NE(stream, nullptr) << row.what;
        ExpectWritten(At(*stream, 1, row.needs - 1), {}, row.what);
        std::vector<float> fits = At(*stream, 1, row.needs);
        // This shows that the exact size is accepted, so the untouched buffer before it was due to
        // the missing float. The two-float row drives only its second component, which becomes 9 +
        // 1 = 10.
        EXPECT_NE(fits.back(), kUnset) << row.what << " fills its last float";
        // No buffer at all is no buffer too small.
        stream->Evaluate(1, nullptr, 0);
    }
}

TEST_F(StreamEvaluationTest, TimesThatAreNoNumberLeaveTheOutputAlone) {
    // Comparisons with nan are false, so a clamp written with less-than and greater-than would let
    // it through to the choice of a sample.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    XAnimStream* sampled = Sampled(kAnimFloat, 1, {1, 2});
    ASSERT_NE(sampled, nullptr);
    ExpectWritten(At(*sampled, nan), {}, "sampled");
    XAnimStream* curves = Stream(kAnimFCurveStream, kAnimQuaternion, CurveStream({Ramp(0)}), kBoneId, kRotation);
    ASSERT_NE(curves, nullptr);
    // The rotation must be given up as a whole. Angles computed from nan would otherwise turn all
    // four floats into nan.
    ExpectWritten(At(*curves, nan), {}, "rotation");
}
