#pragma once
// The text output of one export: the file stream and the current indentation depth.
// Every line of an exported file goes through it; every converter is one of its
// operations.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <MColor.h>
#include <MDagPath.h>
#include <MFnDependencyNode.h>
#include <MFloatVector.h>
#include <MFnTransform.h>
#include <MIntArray.h>
#include <MObject.h>
#include <MPlug.h>
#include <MPoint.h>
#include <MString.h>
#include <MVector.h>

#include "VRQ/NumberText.h"

class MRampAttribute;

namespace VRQ {

struct TakeRequest;
class NodeRegistry;

// Value writers write a NaN as 0: "nan" does not load.
inline float NanAsZero(float v) {
    return std::isnan(v) ? 0.0f : v;
}
inline double NanAsZero(double v) {
    return std::isnan(v) ? 0.0 : v;
}

// How the library reads back a chunk that WriteChunkOpen opened: under the keyword its
// caller passed, under an inherited header whose base has no chunk kind (no class), or
// under a NEW_NODE header of a transform or of another base.
enum class ChunkHeader { kKeyword, kInheritedNone, kNewNodeTransform, kNewNodeOther };

struct OpenedChunk {
    std::string keyword;  // as the caller passed it, whatever header the text carries
    ChunkHeader header;
};

class ChunkWriter;

// One line of an export, built in the writer's line buffer and handed to the stream in one
// write when the line goes out of scope (for a temporary, at the end of its statement);
// numbers go through the library's number writer. One line of a writer at a time.
class ChunkLine {
public:
    ChunkLine(const ChunkLine&) = delete;
    ChunkLine& operator=(const ChunkLine&) = delete;
    ~ChunkLine();

    ChunkLine& operator<<(const char* s) {
        if (s) text.append(s);
        return *this;
    }
    ChunkLine& operator<<(const std::string& s) {
        text.append(s);
        return *this;
    }
    ChunkLine& operator<<(char c) {
        text.push_back(c);
        return *this;
    }
    ChunkLine& operator<<(int v) { return Integer(v); }
    ChunkLine& operator<<(unsigned v) { return Integer(v); }
    ChunkLine& operator<<(long v) { return Integer(v); }
    ChunkLine& operator<<(unsigned long v) { return Integer(v); }
    ChunkLine& operator<<(long long v) { return Integer(v); }
    ChunkLine& operator<<(unsigned long long v) { return Integer(v); }
    // A float widens exactly, so its text is that of the same double, as on a stream.
    ChunkLine& operator<<(float v) { return Real(v); }
    ChunkLine& operator<<(double v) { return Real(v); }

private:
    friend class ChunkWriter;
    ChunkLine(ChunkWriter& writer, std::string& text, int tabs) : writer(writer), text(text) {
        text.assign(static_cast<size_t>(tabs > 0 ? tabs : 0), '\t');
    }
    template <class T>
    ChunkLine& Integer(T v) {
        char digits[24];
        text.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits));
        return *this;
    }
    ChunkLine& Real(double v) {
        char digits[kGeneral6Room];
        text.append(digits, static_cast<size_t>(WriteGeneral6(digits, v) - digits));
        return *this;
    }
    ChunkWriter& writer;
    std::string& text;
};

// The file buffer of a writer: a base of its own, ahead of the stream, so it outlives the
// stream's last flush. Large, as an export writes its file in one pass.
struct ChunkWriterBuffer {
    static constexpr std::streamsize kSize = 1 << 20;
    std::unique_ptr<char[]> bytes{new char[kSize]};
};

class ChunkWriter : private ChunkWriterBuffer, public std::ofstream {
public:
    // Opens the file for writing (an existing file is truncated).
    explicit ChunkWriter(const std::string& path);

    void PushIndent() { ++depth; }
    void PopIndent() { --depth; }
    void WriteIndent();
    std::ostream& WriteText(const char* text);
    // A new line at the current indentation; Line() one without it.
    ChunkLine IndentedLine();
    ChunkLine Line();

    // Value lines: indentation, key, values, newline; true while the stream is good.
    bool WriteIntValue(const char* key, int value);
    bool WriteFloatValue(const char* key, float value);
    // The one writer of quoted values (QuotableText).
    bool WriteStringValue(const char* key, const char* text);
    bool WriteFloat2Value(const char* key, float a, float b);
    bool WriteFloat3Value(const char* key, float a, float b, float c, MFloatVector* scale = nullptr);
    bool WriteVectorValue(const char* key, const MVector& v, MFloatVector* scale = nullptr);
    bool WriteColourValue(const char* key, const MColor& colour, MFloatVector* scale = nullptr);
    bool WriteIntLine(int value);
    bool WriteFloatLine(float value);
    bool WritePointLine(const MPoint& point);
    bool WriteIntArrayValue(const char* key, const MIntArray& values);

    // The lines geometry chunk bodies begin with: "points" and one scaled line per point
    // of the shape (false, nothing written, without a geometry iterator), and the
    // "deformer_queue" line of the exported deformers acting on it, nearest first (false,
    // nothing written, on a host failure).
    bool WritePoints(const MObject& shape);
    bool WriteDeformerQueue(const MObject& shape);

    // Host attributes by name, written under a format key; false (and nothing written)
    // when the plug is missing or cannot be read.
    bool WritePlugInt(const char* key, const MObject& node, const char* attribute);
    bool WritePlugFloat(const char* key, const MObject& node, const char* attribute, float multiplier);
    bool WritePlugString(const char* key, const MObject& node, const char* attribute);
    bool WritePlugFloat3(const char* key, const MObject& node, const char* attribute, MFloatVector* scale = nullptr);
    bool WriteCompoundFloat3(const char* key, const MPlug& plug, MFloatVector* scale = nullptr);

    // Geometry, transform and shading converters (export/converters).
    // The material pass: one chunk per registered material, in name order.
    bool WriteMaterials();
    // Material lines; each begins with one tab whatever the depth. The channel line is the
    // named host colour with the id of the node that drives it; a reference line the id
    // of the bump node, hardware shader or environment map connected to the material.
    bool WriteColourChannel(const MFnDependencyNode& node, const char* plug, const char* key);
    bool WriteBumpMapRef(const MObject& node);
    bool WriteHwShaderRef(const MObject& node);
    bool WriteEnvMapRef(const MObject& node);
    // Material writers: each opens its chunk and writes the body, leaving the chunk open
    // for the pass to close; status is the pass's.
    bool WriteLambert(const MObject& node, MStatus& status);
    bool WriteBlinn(const MObject& node, MStatus& status);
    bool WritePhong(const MObject& node, MStatus& status);
    bool WritePhongE(const MObject& node, MStatus& status);
    bool WriteAnisotropic(const MObject& node, MStatus& status);
    bool WriteSurfaceShader(const MObject& node, MStatus& status);
    bool WriteUseBackground(const MObject& node, MStatus& status);
    bool WriteLayeredShader(const MObject& node, MStatus& status);
    bool WriteRampShader(const MObject& node, MStatus& status);
    // One ramp block of a ramp shader: the entry count, then per entry its value, position
    // and interpolation.
    bool WriteRampEntries(MFnDependencyNode shader, const char* plug, const char* key, bool colourEntries);
    // The transform pass and what it writes: BONE, JOINT and TEXTURE_PLACEMENT_3D chunks
    // around the transform body every transform-like chunk begins with, and the shape
    // instances listed in it.
    bool WriteTransforms(const NodeRegistry& registry);
    bool WriteBone(const MObject& node, const NodeRegistry& registry);
    bool WriteTexturePlacement3D(const MObject& node, const NodeRegistry& registry);
    bool WriteTransformPart(const MObject& node, const NodeRegistry& registry);
    // The word of a host rotation order code, onto the line; nothing for a code without one.
    void WriteRotationOrder(ChunkLine& line, int order);
    // "name min max" onto the line, which holds the indentation and takes the line end after
    // it; an unlimited end is "-INF"/"+INF".
    void WriteLimitPair(ChunkLine& line, const MFnTransform& transform, const char* name,
                        MFnTransform::LimitType minimum, MFnTransform::LimitType maximum);
    bool WriteMeshInstance(const std::string& transformPath, const std::string& shapeName);
    bool WriteNurbsInstance(const std::string& transformPath, const std::string& shapeName);
    bool WriteTexture2DChunks();
    bool WriteBumpMap(const MObject& node);
    bool WriteCubeMap(const MObject& node);
    bool WriteSphereMap(const MObject& node);
    bool WriteLayeredTexture(const MObject& node);
    bool WriteVolumeCone(const MObject& node);
    bool WriteVolumeSphere(const MObject& node);
    bool WriteVolumeBox(const MObject& node);
    bool WriteBaseLattice(const MObject& node);
    bool WriteLattice(const MObject& node);
    bool WriteCamera(const MObject& node);
    bool WriteNurbsCurve(const MObject& node);
    bool WriteNurbsSurface(const MObject& node);
    // The "points" lines of a NURBS surface from its CVs, scaled for export.
    bool WriteNurbsPoints(const MObject& shape);
    bool WriteMesh(const MObject& node);
    bool WritePolygonMesh(const MObject& node);
    // The head of a POLYGON_MESH vertex set, up to its "elements" line; leaves the
    // indentation two levels deeper for the element lines.
    void WriteVertexSetHeader(const char* name, unsigned elements, unsigned elementSize, const char* usage,
                              const char* indexSet);
    bool WriteLight(const MObject& node);
    bool WriteParticles(const MObject& node);
    bool WriteFfd(const MObject& node);

    // Rig, dynamics and custom-node converters (export/converters).
    // Constraints: the writer of the node's exact kind; each writes the transform part,
    // the constraint part (constrained node and weighted targets) and its kind's keys.
    bool WriteConstraint(const MObject& node, const NodeRegistry& registry);
    bool WriteAimConstraint(const MObject& node, const NodeRegistry& registry);
    bool WriteLookAtConstraint(const MObject& node, const NodeRegistry& registry);
    bool WriteGeometryConstraint(const MObject& node, const NodeRegistry& registry);
    bool WriteNormalConstraint(const MObject& node, const NodeRegistry& registry);
    bool WriteOrientConstraint(const MObject& node, const NodeRegistry& registry);
    bool WritePointConstraint(const MObject& node, const NodeRegistry& registry);
    bool WriteParentConstraint(const MObject& node, const NodeRegistry& registry);
    bool WritePoleVectorConstraint(const MObject& node, const NodeRegistry& registry);
    bool WriteScaleConstraint(const MObject& node, const NodeRegistry& registry);
    bool WriteTangentConstraint(const MObject& node, const NodeRegistry& registry);
    bool WriteConstraintCommon(const MObject& node, const NodeRegistry& registry);
    // Fields and emitters: the transform part, for fields the field part, then the keys
    // of the kind.
    bool WriteFieldCommon(const MObject& node, const NodeRegistry& registry);
    bool WriteEmitter(const MObject& node, const NodeRegistry& registry);
    bool WriteAirField(const MObject& node, const NodeRegistry& registry);
    bool WriteDragField(const MObject& node, const NodeRegistry& registry);
    bool WriteGravityField(const MObject& node, const NodeRegistry& registry);
    bool WriteNewtonField(const MObject& node, const NodeRegistry& registry);
    bool WriteRadialField(const MObject& node, const NodeRegistry& registry);
    bool WriteTurbulenceField(const MObject& node, const NodeRegistry& registry);
    bool WriteUniformField(const MObject& node, const NodeRegistry& registry);
    bool WriteVortexField(const MObject& node, const NodeRegistry& registry);
    bool WriteVolumeAxisField(const MObject& node, const NodeRegistry& registry);
    bool RunDataFunc(const MObject& node);
    bool WriteCustomShaders();
    bool WriteBlendShape(const MObject& node);
    bool WriteSculptDeformer(const MObject& node);
    bool WriteCluster(const MObject& node);
    bool WriteJointCluster(const MObject& node);
    bool WriteWireDeformer(const MObject& node);
    bool WriteNonLinearDeformer(const MObject& node);
    bool WriteSkinCluster(const MObject& node);
    bool WriteWrapDeformer(const MObject& node);
    bool WriteJiggleDeformer(const MObject& node);
    // One IK_CHAIN chunk per IK handle of the scene, then the solvers are switched on.
    bool ExportIkChains();
    bool WriteIkChain(const struct IkChainRecord& record);
    bool WriteDisplayLayers();
    bool WriteRenderLayers();
    bool WriteObjectSets();

    // Every chunk WriteChunkOpen opened, by data id; the first chunk of an id stays.
    void RecordChunk(unsigned id, const std::string& keyword, ChunkHeader header);
    const OpenedChunk* FindChunk(unsigned id) const;

    // Animation writers (export/animation).
    // Block openings of a take: the indented keyword line and brace, one level deeper, then
    // the counts.
    void WriteAnimNodeHeader(unsigned id, int attributes, int userAttributes);
    void WriteAttrHeader(const char* name, int streams, int elementsPerSample);
    // One level shallower, then the indented closing brace.
    void WriteBlockEnd();
    bool WriteAnimCycle(const TakeRequest& take);
    // The ANIM_CURVE_LIST blocks of the animated custom nodes under -animTakeOptions 2 or 3.
    bool WriteAnimCurveLists();
    bool WriteAnimCurveList(const MObject& node);

    int depth = 0;

private:
    bool Good() const { return !fail() && !bad() && !eof(); }
    // The opened chunks: for each data id (ids are dense, from 1) the place in chunkKinds
    // plus one of its keyword and header, 0 for none; an export has a few kinds of chunk.
    std::vector<std::uint32_t> chunkKindOfId;
    std::deque<OpenedChunk> chunkKinds;
    std::uint32_t lastKind = 0;
    std::string lineText;  // the line being built, its room kept from line to line
};

// A text as a quoted value can hold it: double quotes and line ends become '_'
// (the format has no escape), with a warning naming the text.
std::string QuotableText(const std::string& text);

// The data id of the file texture feeding that plug of a node; 0 when none does (a host
// failure is shown and also gives 0).
int TextureIdOfInput(const MObject& node, const char* attribute);

// The body of a MESH chunk's EXTRA_ATTRIBUTES block: the textures each UV set feeds, for
// a mesh of two or more UV sets.
void WriteMeshUvSetAttributes(ChunkWriter& writer, const MObject& node);

// The per-axis export scale of a DAG path: -scaling_factor, and, under -remove_scale,
// the lengths of the path's world axes.
MFloatVector WorldScale(const MDagPath& path);

// A host attribute name as a format key: "lowBound" gives "low_bound"; each capital
// becomes '_' and its lower case.
MString CamelToSnake(const char* text);
// The node that drives a joint cluster (the source of its "matrix" attribute) or a cluster
// (what its "matrix" plug connects to either way); null when none.
MObject JointClusterMatrixSource(const MObject& node);
MObject ClusterMatrixSource(const MObject& node);
// A light ramp block: its type word, count and one line per entry.
bool WriteRamp(ChunkWriter& writer, const MRampAttribute& ramp, const char* name);
// The word of a ramp interpolation code; an unknown code is "none".
const char* RampInterpolationName(int code);

} // namespace VRQ
