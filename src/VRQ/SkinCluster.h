#pragma once
// XSkinCluster: type "skinCluster", id 119, chunk keyword "SKIN": smooth
// skinning. Influence bones by id, and for every point of the skinned geometry
// its (weight, influence index) pairs; an index is a position in the influence
// list, not a node id.
#include "Deformer.h"

namespace VRQ {

class XBone;
class XGeometry;

// A point's pairs move in bulk: XSkinWeight has the file's layout.
static_assert(sizeof(XSkinWeight) == 8, "skin pair layout: weight, then index");

class XSkinCluster : public XNode<XDeformer, 119> {
public:
    using PointWeights = XArray<XSkinWeight>;

    explicit XSkinCluster(XModel* model);

    using XDeformer::GetAffected;
    // Appends a geometry not yet affected and takes its number of points (new
    // points without pairs); a geometry already affected is warned about.
    bool SetAffected(XBase* geometry);
    // The first affected node when it is a geometry.
    XGeometry* GetAffected() const;
    // The non-null bones become the influences; each pair's index follows its
    // bone to its new position, or becomes 0 when the bone is gone.
    void SetInfluences(const XArray<XBone*>& bones);
    // The influences that exist and are bones, in order (positions may thus
    // differ from influence indices).
    void GetInfluences(XArray<XBone*>& out) const;
    const XArray<uint32_t>& InfluenceIds() const { return m_influences; }

    uint32_t GetNumPoints() const { return m_points.Size(); }
    // Every point's pairs, in point order.
    XArray<PointWeights>& Points() { return m_points; }
    const XArray<PointWeights>& Points() const { return m_points; }

    bool NodeDeath(uint32_t dyingId) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

private:
    friend struct XOwnLayout;
    bool WriteText(XTextOut& out);
    bool ReadText(XFields& f);
    bool Binary(XFields& f);
    bool WriteBinary(XFileIO& io);
    bool ReadBinary(XFileIO& io);
    uint64_t PairsBinarySize() const;
    // Points of text files whose weights do not add up to 1 are scaled to 1.
    void NormaliseWeights();
    // Maps every pair's index from the old influence list to the current one.
    void RenumberPairs(const XArray<uint32_t>& oldInfluences);

    XArray<uint32_t> m_influences;
    XArray<PointWeights> m_points;
};

} // namespace VRQ
