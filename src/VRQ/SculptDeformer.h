#pragma once
// XSculptDeformer: type "sculptDeformer", id 131, chunk keyword
// "SCULPT_DEFORMER": pushes the affected geometry away from a sculpt object (a
// volume sphere), starting at a locator. The three codes are plain numbers.
#include "Deformer.h"

namespace VRQ {

class XSculptDeformer : public XNode<XDeformer, 131> {
public:
    explicit XSculptDeformer(XModel* model);

    uint32_t GetMode() const { return m_mode; }
    void SetMode(uint32_t v) { m_mode = v; }
    uint32_t GetInsideMode() const { return m_insideMode; }
    void SetInsideMode(uint32_t v) { m_insideMode = v; }
    float GetMaxDisplacement() const { return m_maxDisplacement; }
    void SetMaxDisplacement(float v) { m_maxDisplacement = v; }
    uint32_t GetDropoffType() const { return m_dropoffType; }
    void SetDropoffType(uint32_t v) { m_dropoffType = v; }
    float GetDropoffDistance() const { return m_dropoffDistance; }
    void SetDropoffDistance(float v) { m_dropoffDistance = v; }
    XVector3 GetStartPosition() const { return m_startPosition; }
    void SetStartPosition(const XVector3& v) { m_startPosition = v; }
    // The model's nodes with the ids, of whatever kind.
    XBase* GetSculptObject() const;
    XBase* GetStartObject() const;
    // Null clears the id; a node of the wrong kind is reported and left out.
    // Both answer true whatever they were given.
    bool SetSculptObject(XBase* node);
    bool SetStartObject(XBase* node);

    // Under delete flag 64 the sculpt and start objects go with the deformer.
    void PreDelete(XIdSet& ids) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

private:
    uint32_t m_mode = 0;
    uint32_t m_insideMode = 0;
    float m_maxDisplacement = 0;
    uint32_t m_dropoffType = 0;
    float m_dropoffDistance = 0;
    XVector3 m_startPosition;
    uint32_t m_sculptObject = 0;
    uint32_t m_startObject = 0;
};

} // namespace VRQ
