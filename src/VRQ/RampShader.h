#pragma once
// XRampShader: type "rampShader", id 15, chunk keyword "RAMP_SHADER". A surface
// shader with seven ramps; each entry gives a value at a position along its
// ramp and how it blends into the next entry. Ramps 0 to 4 hold colours (inputs
// named "value" that other nodes may drive), ramps 5 and 6 plain numbers.
#include "SurfaceShader.h"

namespace VRQ {


class XRampShader : public XNode<XSurfaceShader, 15> {
public:
    static constexpr uint32_t kNumRamps = 7;
    static constexpr uint32_t kNumColourRamps = 5;

    explicit XRampShader(XModel* model);
    ~XRampShader() override;
    bool DescribeFields(XFields& f) override;
    // Copies the ramps too, each colour value as an input of the copy's own.

    uint32_t GetNumEntries(uint32_t ramp) const { return ramp < kNumRamps ? m_positions[ramp].Size() : 0; }

protected:
    bool DescribeOldChannels(XFields& f) override;

private:
    // One entry in transit: its value (a colour input or a number), position
    // and interpolation.
    struct Entry {
        XShadingInput* colour = nullptr;
        float value = 0;
        float position = 0;
        int32_t interpolation = 0;
    };
    Entry EntryAt(uint32_t ramp, uint32_t index) const;
    // Appends an entry to the ramp's three lists; a colour value becomes owned and registered.
    void AppendEntry(uint32_t ramp, const Entry& entry);
    void ClearRamps();
    bool DescribeEntry(XFields& f, uint32_t ramp, Entry& entry);
    // Reads one entry whole, or drops what it made of it.
    bool ReadEntry(XFields& f, uint32_t ramp);
    // Entry index of the ramp when writing or sizing; a new last entry when reading.
    bool DescribeEntryAt(XFields& f, uint32_t ramp, uint32_t index);
    bool DescribeText(XFields& f);
    bool DescribeBinary(XFields& f);

    XArray<int32_t> m_interpolations[kNumRamps];
    XArray<float> m_positions[kNumRamps];
    XArray<XShadingInput*> m_colourValues[kNumColourRamps];
    XArray<float> m_floatValues[kNumRamps - kNumColourRamps];
};

} // namespace VRQ
