/*
 * Holds the settings of a spot light as plain values behind getters and setters. Setters store
 * what they are given without range checks, and changing a flag leaves the angles and regions as
 * they were. The three pairs of decay region accessors share one array through two private helpers
 * that take an index.
 */
#pragma once
// XSpotLight: type "spotLight", id 82, chunk keyword "SPOT_LIGHT". A cone with
// penumbra and drop-off, four barn doors and three decay regions; angles in
// radians. Door angles and regions are kept whatever their flags say.
#include "ExtendedLight.h"

namespace VRQ {

class XSpotLight : public XNode<XExtendedLight, 82> {
public:
    explicit XSpotLight(XModel* model);
    bool DescribeFields(XFields& f) override;

    float GetConeAngle() const { return m_coneAngle; }
    void SetConeAngle(float value) { m_coneAngle = value; }
    float GetPenumbraAngle() const { return m_penumbraAngle; }
    void SetPenumbraAngle(float value) { m_penumbraAngle = value; }
    float GetDropOff() const { return m_dropOff; }
    void SetDropOff(float value) { m_dropOff = value; }
    float GetLeftBarnDoorAngle() const { return m_leftBarnDoorAngle; }
    void SetLeftBarnDoorAngle(float value) { m_leftBarnDoorAngle = value; }
    float GetRightBarnDoorAngle() const { return m_rightBarnDoorAngle; }
    void SetRightBarnDoorAngle(float value) { m_rightBarnDoorAngle = value; }
    float GetTopBarnDoorAngle() const { return m_topBarnDoorAngle; }
    void SetTopBarnDoorAngle(float value) { m_topBarnDoorAngle = value; }
    float GetBottomBarnDoorAngle() const { return m_bottomBarnDoorAngle; }
    void SetBottomBarnDoorAngle(float value) { m_bottomBarnDoorAngle = value; }
    bool GetHasBarnDoors() const { return m_hasBarnDoors; }
    void SetHasBarnDoors(bool value) { m_hasBarnDoors = value; }
    bool GetUseDecayRegions() const { return m_useDecayRegions; }
    void SetUseDecayRegions(bool value) { m_useDecayRegions = value; }
    void GetFirstDecayRegion(float& start, float& end) const { GetRegion(0, start, end); }
    void SetFirstDecayRegion(float start, float end) { SetRegion(0, start, end); }
    void GetSecondDecayRegion(float& start, float& end) const { GetRegion(1, start, end); }
    void SetSecondDecayRegion(float start, float end) { SetRegion(1, start, end); }
    void GetThirdDecayRegion(float& start, float& end) const { GetRegion(2, start, end); }
    void SetThirdDecayRegion(float start, float end) { SetRegion(2, start, end); }

private:
    // Has no default values of its own; the initialiser of m_decay supplies them.
    struct Region {
        float start, end;
    };
    // The index is not checked. The public accessors pass only 0, 1 or 2, which matches the size
    // of m_decay.
    void GetRegion(int i, float& start, float& end) const { start = m_decay[i].start, end = m_decay[i].end; }
    // Replaces both ends at once; start and end are neither sorted nor compared.
    void SetRegion(int i, float start, float end) { m_decay[i] = {start, end}; }

    // About 40 degrees: 40 * pi / 180 = 0.698132.
    float m_coneAngle = 0.698132f;
    float m_penumbraAngle = 0;
    float m_dropOff = 0;
    bool m_hasBarnDoors = false;
    // Each door starts at about 20 degrees, half the default cone angle.
    float m_leftBarnDoorAngle = 0.349066f;
    float m_rightBarnDoorAngle = 0.349066f;
    float m_topBarnDoorAngle = 0.349066f;
    float m_bottomBarnDoorAngle = 0.349066f;
    bool m_useDecayRegions = false;
    // The default regions leave gaps, from 2 to 3 and from 6 to 8, so one region's end need not be
    // the next one's start.
    Region m_decay[3] = {{1, 2}, {3, 6}, {8, 10}};
};

} // namespace VRQ
