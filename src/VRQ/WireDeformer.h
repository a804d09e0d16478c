#pragma once
// XWireDeformer: type "wireDeformer", id 129, chunk keyword "WIRE_DEFORMER":
// wire curves, each with its base wire, dropoff distance and scale, and three
// global parameters. Text puts the parameters first, binary the wires.
#include "Deformer.h"

namespace VRQ {

// One wire; 16 bytes in binary files, in this order.
struct XWireEntry {
    uint32_t baseWire = 0;
    uint32_t wire = 0;
    float dropoffDistance = 1;
    float scale = 1;
};
static_assert(sizeof(XWireEntry) == 16, "wire record layout");

class XWireDeformer : public XNode<XDeformer, 129> {
public:
    explicit XWireDeformer(XModel* model);

    uint32_t GetNumWires() const { return m_wires.Size(); }
    const XArray<XWireEntry>& Wires() const { return m_wires; }
    // 0 past the end.
    float GetWireScale(uint32_t index) const;
    float GetWireDropoffDistance(uint32_t index) const;
    // False past the end.
    bool SetWireScale(uint32_t index, float value);
    bool SetWireDropoffDistance(uint32_t index, float value);
    // Lists of one length whose nodes all belong to this model; every entry
    // then starts again with dropoff distance and scale 1. Else false.
    bool SetWires(const XArray<XBase*>& wires, const XArray<XBase*>& baseWires);
    // The model's node of each entry's wire (base wire), null where none.
    void GetWires(XArray<XBase*>& out) const;
    void GetBaseWires(XArray<XBase*>& out) const;

    float GetCrossingEffect() const { return m_crossingEffect; }
    void SetCrossingEffect(float v) { m_crossingEffect = v; }
    float GetLocalIntensity() const { return m_localIntensity; }
    void SetLocalIntensity(float v) { m_localIntensity = v; }
    float GetRotation() const { return m_rotation; }
    void SetRotation(float v) { m_rotation = v; }

    // Under delete flag 64 the wire curves go with the deformer.
    void PreDelete(XIdSet& ids) override;
    bool DescribeFields(XFields& f) override;

private:
    friend struct XOwnLayout;
    bool WriteText(XTextOut& out);
    bool ReadText(XFields& f);
    bool Binary(XFields& f);
    bool ReadOldBinary(XFileIO& io);

    XArray<XWireEntry> m_wires;
    float m_crossingEffect = 0;
    float m_localIntensity = 0;
    float m_rotation = 0;
};

} // namespace VRQ
