#pragma once
// XBone: the transform node (type "bone", id 86, chunk keyword "BONE"). Every
// placed object hangs below a bone through an instance; bones form the
// hierarchy by parent and child ids. A bone keeps a bind pose (what files
// store) and a current pose, and caches the matrices of both.
#include "Base.h"
#include "Types.h"

namespace VRQ {

class XInstance;

struct XBonePose {
    XQuaternion rotation;
    XVector3 translate;
    XVector3 scale{1, 1, 1};
};

struct XBoneMatrices {
    XMatrix world, local, inverse, inverseTranspose;
};

// Limit patterns: no lower limit, no upper limit (quiet NaNs, kept as bits).
constexpr uint32_t kNoLowerLimit = 0xFFFFFFFFu;
constexpr uint32_t kNoUpperLimit = 0x7FFFFFFFu;
constexpr uint32_t kNumLimits = 18;

// Transfers n poses, 40 bytes each; 3 per pose on success, 0 unless every part moved.
uint32_t TransferPoses(XFileIO& io, XBonePose* poses, uint32_t n);

class XBone : public XNode<XBase, 86> {
public:
    explicit XBone(XModel* model);

    bool GetVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool GetInheritsTransform() const { return m_inheritsTransform; }
    void SetInheritsTransform(bool inherits) { m_inheritsTransform = inherits; }
    uint32_t GetRotateOrder() const { return m_rotationOrder; }
    void SetRotateOrder(uint32_t order) { m_rotationOrder = order; }
    const XVector3& GetScalePivot() const { return m_scalePivot; }
    void SetScalePivot(const XVector3& v) { m_scalePivot = v; }
    const XVector3& GetRotatePivot() const { return m_rotatePivot; }
    void SetRotatePivot(const XVector3& v) { m_rotatePivot = v; }
    const XVector3& GetScalePivotTranslate() const { return m_scalePivotTranslate; }
    void SetScalePivotTranslate(const XVector3& v) { m_scalePivotTranslate = v; }
    const XVector3& GetRotatePivotTranslate() const { return m_rotatePivotTranslate; }
    void SetRotatePivotTranslate(const XVector3& v) { m_rotatePivotTranslate = v; }
    // xy, xz, yz
    const XVector3& GetShearing() const { return m_shearing; }
    void SetShearing(const XVector3& v) { m_shearing = v; }
    XVector3& GetMinBound() { return m_minBound; }
    XVector3& GetMaxBound() { return m_maxBound; }
    const XQuaternion& GetJointOrient() const { return m_jointOrient; }
    void SetJointOrient(const XQuaternion& q) { m_jointOrient = q; }
    const XQuaternion& GetRotationOrient() const { return m_rotationOrient; }
    void SetRotationOrient(const XQuaternion& q) { m_rotationOrient = q; }

    // The setters below, and the accessor's "translate", "rotation" and "scale", change the
    // current pose only; files store the bind pose. To place a bone in a saved scene, set
    // BindPose() (then XModel::UpdateBoneMatrices for the matrices of both poses).
    const XQuaternion& GetRotation(bool bind) const { return Pose(bind).rotation; }
    void SetRotation(const XQuaternion& q) { m_current.rotation = q; }
    const XVector3& GetTranslate(bool bind) const { return Pose(bind).translate; }
    void SetTranslate(const XVector3& v) { m_current.translate = v; }
    const XVector3& GetScale(bool bind) const { return Pose(bind).scale; }
    void SetScale(const XVector3& v) { m_current.scale = v; }
    XBonePose& BindPose() { return m_bind; }

    const XMatrix& GetWorld(bool bind) const { return Matrices(bind).world; }
    const XMatrix& GetLocal(bool bind) const { return Matrices(bind).local; }
    const XMatrix& GetInverse(bool bind) const { return Matrices(bind).inverse; }
    const XMatrix& GetInverseTranspose(bool bind) const { return Matrices(bind).inverseTranspose; }

    // Limits by index: even indexes are maxima, odd minima, of scale x, y, z
    // (0-5), rotate x, y, z (6-11) and translate x, y, z (12-17).
    bool HasLimit(uint32_t index) const;
    float GetLimit(uint32_t index) const;
    void SetLimit(uint32_t index, float value);
    uint32_t GetLimitBits(uint32_t index) const { return index < kNumLimits ? m_limits[index] : 0; }

    // Hierarchy; ids resolve through the model at every use.
    XBone* GetParent() const;
    uint32_t GetParentId() const { return m_parentId; }
    const XArray<uint32_t>& ChildIds() const { return m_childIds; }
    bool GetChildren(XArray<XBone*>& out) const;
    bool IsDescendant(XBase* node) const;
    bool AddChild(XBone* child);
    bool SetChildren(const XArray<XBone*>& children);

    XArray<uint32_t>& InstanceIds() { return m_instanceIds; }
    bool GetInstances(XArray<XInstance*>& out) const;
    bool RemoveInstance(uint32_t instanceId);

    // Computes the current local, world, inverse and inverse-transpose
    // matrices; with recurse, then those of every bone below, depth first.
    virtual void EvaluateWorldMatrices(const XMatrix& parentWorld, bool recurse);
    void ResetToBindPose() { m_current = m_bind; }
    void StoreBindPoseMatrices() { m_bindMatrices = m_currentMatrices; }

    bool NodeDeath(uint32_t dyingId) override;
    void PreDelete(XIdSet& ids) override;
    void DoCopy(XBase* source) override;
    bool DoData(XFileIO& io) override;
    bool DescribeFields(XFields& f) override;
    void CheckReferenceKinds(const XReferenceKinds& check) const override;

protected:
    // The current local matrix from the current pose.
    virtual XMatrix LocalMatrix() const;
    // Factors of local matrices; Then makes m = m * f (m applied first).
    static XMatrix Translation(const XVector3& t);
    static XMatrix Scaling(const XVector3& s);
    static XMatrix Rotation(const XQuaternion& q);
    static void Then(XMatrix& m, const XMatrix& f);

private:
    const XBonePose& Pose(bool bind) const { return bind ? m_bind : m_current; }
    const XBoneMatrices& Matrices(bool bind) const { return bind ? m_bindMatrices : m_currentMatrices; }
    void EvaluateOwn(const XMatrix& parentWorld);
    void CopyChildren(XBone* source);
    bool DescribeBinary(XFields& f);
    bool DescribeText(XFields& f);
    bool WriteText(XFields& f);
    bool ReadText(XFields& f);
    bool ReadInstanceList(XFields& f);
    bool TransferInstances(XFields& f);

    uint32_t m_parentId = 0;
    XArray<uint32_t> m_childIds;
    XArray<uint32_t> m_instanceIds;
    XVector3 m_minBound, m_maxBound;
    XVector3 m_scalePivot, m_rotatePivot;
    XVector3 m_scalePivotTranslate, m_rotatePivotTranslate;
    XVector3 m_shearing;
    uint32_t m_limits[kNumLimits];
    uint32_t m_rotationOrder = 0;
    XQuaternion m_jointOrient, m_rotationOrient;
    XBonePose m_current, m_bind;
    XBoneMatrices m_currentMatrices, m_bindMatrices;
    bool m_visible = true;
    bool m_inheritsTransform = true;
    uint32_t m_evaluationPass = 0;
};

} // namespace VRQ
