#pragma once
// The shared part of the cluster and the joint cluster: a driving transform or
// joint by id, and a set of point indices of the affected geometry, each with a
// weight. One text layout and one binary layout serve both; the classes differ
// in type, in the source name of their messages and in node deletion.
#include "Deformer.h"

namespace VRQ {

class XBone;

class XWeightedCluster : public XDeformer {
public:
    XWeightedCluster(XModel* model, const char* source) : XDeformer(model), m_source(source) {}

    uint32_t GetInfluenceId() const { return m_influence; }
    void GetIndices(XArray<uint32_t>& out) const { out = m_indices; }
    const XArray<uint32_t>& Indices() const { return m_indices; }
    // Each setter changes its own list only, so the two may differ in length.
    void SetIndices(const XArray<uint32_t>& indices) { m_indices = indices; }
    void GetWeights(XArray<float>& out) const { out = m_weights; }
    void SetWeights(const XArray<float>& weights) { m_weights = weights; }

    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

protected:
    XBone* GetDriver() const;
    // Null clears the driver; a bone of this model is stored; anything else: false.
    bool SetDriver(XBase* node);

private:
    friend struct XOwnLayout;
    bool WriteText(XTextOut& out);
    bool ReadText(XFields& f);
    bool Binary(XFields& f);

    const char* m_source;
    uint32_t m_influence = 0;
    XArray<uint32_t> m_indices;
    XArray<float> m_weights;
};

} // namespace VRQ
