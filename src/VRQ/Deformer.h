#pragma once
// XDeformer: the base of every deformer (type "deformer", id 114, abstract):
// the geometries it acts on, by id, and its envelope weight.
#include "Base.h"

namespace VRQ {

class XDeformer : public XNode<XBase, 114> {
public:
    explicit XDeformer(XModel* model);

    uint32_t GetNumAffected() const { return m_affected.Size(); }
    const XArray<uint32_t>& AffectedIds() const { return m_affected; }
    void SetAffectedIds(const XArray<uint32_t>& ids) { m_affected = ids; }
    // Adds a geometry once; false for null, a non-geometry or one already listed.
    bool AddAffected(XBase* geometry);
    float GetEnvelopeWeight() const { return m_envelopeWeight; }
    void SetEnvelopeWeight(float weight) { m_envelopeWeight = weight; }

    bool DescribeFields(XFields& f) override;

private:
    XArray<uint32_t> m_affected;
    float m_envelopeWeight = 1;
};

} // namespace VRQ
