#pragma once
// XAnimCycle: an animation cycle (type "animCycle", id 133, chunk keyword
// "ANIM_CYCLE"). One named clip: every animated bone sampled at every frame of
// a range (XBoneAnim), and lists of simple curves for other attributes
// (XAnimCurveList). The document keeps cycles in a list of their own; the
// chunk has no id line, and binary files store the lists before the bones.
#include <cstdint>
#include <map>
#include <string>

#include "Base.h"

namespace VRQ {

// One frame per element in each array.
struct XBoneAnim {
    XArray<XVector3> scales;
    XArray<XVector3> translations;
    XArray<XQuaternion> rotations;
    // All three arrays to n frames; new frames are unit scale, no move, no turn.
    bool Resize(uint32_t n);
};

struct XAnimCycleKey {
    float time = 0, value = 0, in = 0, out = 0;
    bool ReadChunk(XTextIn& text);
    bool WriteChunk(XTextOut& text) const;
};
static_assert(sizeof(XAnimCycleKey) == 16, "key layout");

struct XAnimCycleCurve {
    std::string name;
    std::string attributeName;
    XArray<XAnimCycleKey> keys;
    bool ReadChunk(XTextIn& in);
    bool WriteChunk(XTextOut& out);
    bool Transfer(XFields& f); // binary and size
};

class XAnimCurveList {
public:
    explicit XAnimCurveList(XModel* model) : m_model(model) {}
    ~XAnimCurveList();
    XAnimCurveList(const XAnimCurveList&) = delete;
    XAnimCurveList& operator=(const XAnimCurveList&) = delete;

    // A deep copy of source's name, node id and curves, on model.
    XAnimCurveList(const XAnimCurveList& source, XModel* model);

    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    uint32_t GetNodeId() const { return m_nodeId; }
    XModel* GetModel() const { return m_model; }
    const XArray<XAnimCycleCurve*>& Curves() const { return m_curves; }

    // After the list's name and opening brace: through the closing brace.
    bool ReadChunk(XTextIn& in);
    bool WriteChunk(XTextOut& out);
    bool Transfer(XFields& f); // binary and size

private:
    void DeleteCurves();

    XArray<XAnimCycleCurve*> m_curves;
    std::string m_name;
    uint32_t m_nodeId = 0;
    XModel* m_model;
};

class XAnimCycle : public XNode<XBase, 133> {
public:
    explicit XAnimCycle(XModel* model);
    ~XAnimCycle() override;

    float GetStartFrame() const { return m_start; }
    float GetEndFrame() const { return m_end; }
    uint32_t GetNumFrames() const { return m_numFrames; }
    void SetFrameRange(float start, float end, uint32_t count) {
        m_start = start;
        m_end = end;
        m_numFrames = count;
    }
    float GetFramesPerSecond() const { return m_fps; }
    void SetFramesPerSecond(float fps) { m_fps = fps; }

    const std::map<uint32_t, XBoneAnim*>& Bones() const { return m_bones; }
    const XArray<XAnimCurveList*>& CurveLists() const { return m_lists; }
    // Records made by callers; the cycle owns them. A bone id already present keeps its record (false).
    bool AddBone(uint32_t boneId, XBoneAnim* bone);
    void AddCurveList(XAnimCurveList* list);

    bool NodeDeath(uint32_t dyingId) override;
    // The whole chunk: keyword, quoted name, braces and body; there is no id line.
    bool WriteChunk(XTextOut& out) override;
    // After the keyword, the name and the opening brace: through the closing brace.
    bool ReadChunk(XTextIn& in) override;
    // The binary body (and its size); the text form has a layout of its own.
    bool DescribeFields(XFields& f) override;

    // Whether the bones back num_frames: the text form writes num_frames lines for every bone,
    // filling a short record, and the frames filled may not outnumber the frames the bones
    // hold. A cycle that fails is refused by the binary reader and by a save (logged).
    bool FramesAreBacked() const;
    bool CanBeSaved(bool) const override { return FramesAreBacked(); }

private:
    void DeleteAll();
    bool ReadBone(XTextIn& in);
    bool WriteBone(XTextOut& out, const XBoneAnim& bone) const;
    bool TransferBone(XFields& f, uint32_t& id, XBoneAnim& bone);

    float m_start = 0;
    float m_end = 0;
    uint32_t m_numFrames = 1;
    float m_fps = 24;
    XArray<XAnimCurveList*> m_lists;
    std::map<uint32_t, XBoneAnim*> m_bones;
};

} // namespace VRQ
