#pragma once
// XDeformer: the base of every deformer (type "deformer", id 114, abstract):
// the geometries it acts on, by id, and its envelope weight. A geometry's
// deformer queue is the other side of the same relation, kept by the geometry.
#include "Base.h"

namespace VRQ {

class XDeformer : public XNode<XBase, 114> {
public:
    explicit XDeformer(XModel* model);

    uint32_t GetNumAffected() const { return m_affected.Size(); }
    const XArray<uint32_t>& AffectedIds() const { return m_affected; }
    // The model's node of the index-th id, of whatever kind; null past the end.
    XBase* GetAffected(uint32_t index) const;
    void SetAffectedIds(const XArray<uint32_t>& ids) { m_affected = ids; }
    // Adds a geometry once; false for null, a non-geometry or one already listed.
    bool AddAffected(XBase* geometry);
    // Erases the index-th id; false past the end.
    bool RemoveAffected(uint32_t index);
    float GetEnvelopeWeight() const { return m_envelopeWeight; }
    void SetEnvelopeWeight(float weight) { m_envelopeWeight = weight; }

    // False once the deformer has lost its last geometry (or had none): the
    // extra attributes are then left as they are.
    bool NodeDeath(uint32_t dyingId) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

protected:
    XArray<uint32_t>& AffectedList() { return m_affected; }
    // The model's node with the id as T; null when there is none or it is no T.
    template <class T>
    T* FindAs(uint32_t id) const {
        return GetModel() && id ? NodeCast<T>(FindNodeById(id)) : nullptr;
    }
    XBase* FindNodeById(uint32_t id) const;

private:
    XArray<uint32_t> m_affected;
    float m_envelopeWeight = 1;
};

} // namespace VRQ
