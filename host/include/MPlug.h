#pragma once
// A plug: one attribute of one node, down to array elements and compound children.
#include <memory>
#include <vector>

#include "MDGContext.h"
#include "MObject.h"
#include "MString.h"
#include "MTime.h"

#include "vrqhost/PlugStep.h"
#include "vrqhost/ResolvedRead.h"
class MPlugArray;
class MIntArray;
class MMatrix;

class MPlug {
public:
    MPlug() = default;
    MPlug(const MObject& node, const MObject& attribute);
    // A copy names the same plug and resolves its reads anew.
    MPlug(const MPlug& other) : node_(other.node_), path_(other.path_) {}
    MPlug(MPlug&&) noexcept = default;
    MPlug& operator=(const MPlug& other) {
        if (this != &other) *this = MPlug(other);
        return *this;
    }
    MPlug& operator=(MPlug&&) noexcept = default;

    bool isNull() const;
    MObject node(MStatus* status = nullptr) const;
    MObject attribute(MStatus* status = nullptr) const;
    // "node.longName[2].child".
    MString name(MStatus* status = nullptr) const;
    MString info(MStatus* status = nullptr) const { return name(status); }
    // Short names by default; parents are included when an array element lies above.
    MString partialName(bool includeNodeName = false, bool includeNonMandatoryIndices = false,
                        bool includeInstancedIndices = false, bool useAlias = false,
                        bool useFullAttributePath = false, bool useLongNames = false,
                        MStatus* status = nullptr) const;

    bool isArray(MStatus* status = nullptr) const;
    bool isElement(MStatus* status = nullptr) const;
    bool isCompound(MStatus* status = nullptr) const;
    bool isChild(MStatus* status = nullptr) const;
    bool isDynamic(MStatus* status = nullptr) const;
    unsigned int numChildren(MStatus* status = nullptr) const;
    MPlug child(unsigned int index, MStatus* status = nullptr) const;
    MPlug child(const MObject& attribute, MStatus* status = nullptr) const;
    MPlug parent(MStatus* status = nullptr) const;
    MPlug array(MStatus* status = nullptr) const;

    // Elements exist once set or connected; physical order is ascending logical index.
    unsigned int numElements(MStatus* status = nullptr) const;
    unsigned int evaluateNumElements(MStatus* status = nullptr) const { return numElements(status); }
    unsigned int numConnectedElements(MStatus* status = nullptr) const;
    MPlug elementByLogicalIndex(unsigned int logicalIndex, MStatus* status = nullptr) const;
    MPlug elementByPhysicalIndex(unsigned int physicalIndex, MStatus* status = nullptr) const;
    MPlug operator[](unsigned int logicalIndex) const { return elementByLogicalIndex(logicalIndex); }
    unsigned int logicalIndex(MStatus* status = nullptr) const;
    unsigned int getExistingArrayAttributeIndices(MIntArray& indices, MStatus* status = nullptr) const;

    bool isConnected(MStatus* status = nullptr) const;
    bool isDestination(MStatus* status = nullptr) const;
    bool isSource(MStatus* status = nullptr) const;
    // Plugs on the other side of this plug's connections, in connection order: with asDst
    // the plugs feeding it, with asSrc the plugs it feeds.
    bool connectedTo(MPlugArray& plugs, bool asDst, bool asSrc, MStatus* status = nullptr) const;

    MStatus getValue(bool& v, const MDGContext& ctx = MDGContext::fsNormal) const;
    MStatus getValue(int& v, const MDGContext& ctx = MDGContext::fsNormal) const;
    MStatus getValue(short& v, const MDGContext& ctx = MDGContext::fsNormal) const;
    MStatus getValue(float& v, const MDGContext& ctx = MDGContext::fsNormal) const;
    MStatus getValue(double& v, const MDGContext& ctx = MDGContext::fsNormal) const;
    MStatus getValue(MString& v, const MDGContext& ctx = MDGContext::fsNormal) const;
    MStatus getValue(MTime& v, const MDGContext& ctx = MDGContext::fsNormal) const;
    MStatus getValue(MMatrix& v, const MDGContext& ctx = MDGContext::fsNormal) const;
    // String, matrix and array plugs as data objects (MFnStringData, MFnMatrixData, ...).
    MStatus getValue(MObject& v, const MDGContext& ctx = MDGContext::fsNormal) const;
    MStatus setValue(bool v);
    MStatus setValue(int v);
    MStatus setValue(short v);
    MStatus setValue(float v);
    MStatus setValue(double v);
    MStatus setValue(const MString& v);
    MStatus setValue(const char* v) { return setValue(MString(v)); }
    MStatus setValue(const MTime& v);
    MStatus setValue(const MMatrix& v);
    MStatus setValue(const MObject& data);

    bool asBool(const MDGContext& ctx = MDGContext::fsNormal, MStatus* status = nullptr) const;
    int asInt(const MDGContext& ctx = MDGContext::fsNormal, MStatus* status = nullptr) const;
    short asShort(const MDGContext& ctx = MDGContext::fsNormal, MStatus* status = nullptr) const;
    float asFloat(const MDGContext& ctx = MDGContext::fsNormal, MStatus* status = nullptr) const;
    double asDouble(const MDGContext& ctx = MDGContext::fsNormal, MStatus* status = nullptr) const;
    MString asString(const MDGContext& ctx = MDGContext::fsNormal, MStatus* status = nullptr) const;
    MTime asMTime(const MDGContext& ctx = MDGContext::fsNormal, MStatus* status = nullptr) const;

    bool operator==(const MPlug& o) const;
    bool operator!=(const MPlug& o) const { return !(*this == o); }

    // Stand-in internals.
    MPlug(const MObject& node, std::vector<vrqhost::PlugStep> path);
    const std::vector<vrqhost::PlugStep>& vrqPath() const { return path_; }
    // The number a plug of the node with these steps reads (its checks and failures those of
    // getValue), through `resolved` while it holds: a function set keeps the steps and the
    // resolution of a channel it reads often, not the whole plug.
    static MStatus vrqReadNumber(const MObject& node, const vrqhost::PlugStep* steps, size_t count,
                                 vrqhost::ResolvedRead& resolved, double& v);

private:
    MStatus readNumber(double& v) const;
    // The checks of a number read, then the read: through `resolved`, or the whole evaluation
    // when it is null.
    MStatus readChecked(vrqhost::ResolvedRead* resolved, double& v) const;
    MStatus writeNumber(double v);
    MObject node_;
    std::vector<vrqhost::PlugStep> path_;
    // What the plug's number read reaches, found at its second read: most plugs are read once
    // or not at all and carry no resolution, where one read frame after frame finds it once.
    mutable std::unique_ptr<vrqhost::ResolvedRead> resolved_;
    mutable bool readBefore_ = false;
};
