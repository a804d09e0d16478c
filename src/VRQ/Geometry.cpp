#include "Geometry.h"

#include "Deformer.h"
#include "FlagStack.h"
#include "Logger.h"
#include "Model.h"

namespace VRQ {

XGeometry::XGeometry(XModel* model) : XNode(model) {}

void XGeometry::SetPoints(const XArray<XVector3>& points) {
    if (&points != &m_points) m_points = points;
}

bool XGeometry::GetDeformerQueue(XArray<XDeformer*>& out) const {
    for (uint32_t id : m_deformerQueue)
        if (XDeformer* deformer = NodeCast<XDeformer>(GetModel() ? GetModel()->FindNode(id) : nullptr))
            out.PushBack(deformer);
    return !out.Empty();
}

bool XGeometry::SetDeformerQueue(const XArray<XDeformer*>& deformers) {
    m_deformerQueue.Clear();
    for (XDeformer* deformer : deformers)
        if (deformer) m_deformerQueue.PushBack(deformer->GetId());
    return true;
}

bool XGeometry::NodeDeath(uint32_t dyingId) {
    int64_t at = m_deformerQueue.Find(dyingId);
    if (at < 0) return XShape::NodeDeath(dyingId);
    m_deformerQueue.Erase(static_cast<uint32_t>(at));
    return true;
}

void XGeometry::PreDelete(XIdSet& ids) {
    XShape::PreDelete(ids);
    if (!GetModel() || !GetModel()->GetDeleteFlags().Test(kDeleteSoleDeformers)) return;
    XArray<XDeformer*> deformers;
    GetDeformerQueue(deformers);
    for (XDeformer* deformer : deformers)
        if (deformer->GetNumAffected() < 2) ids.insert(deformer->GetId());
}

void XGeometry::DoCopy(XBase* source) {
    XGeometry* from = NodeCast<XGeometry>(source);
    if (!from || !IsCopySource(source)) return;
    // The copy keeps its own deformer queue unless it gets clones of the source's deformers.
    XArray<uint32_t> queue = m_deformerQueue;
    if (GetModel() && GetModel()->GetCopyFlags().Test(kCopyDeformers)) {
        XArray<XDeformer*> deformers;
        from->GetDeformerQueue(deformers);
        queue.Clear();
        for (XDeformer* deformer : deformers) {
            XDeformer* clone = NodeCast<XDeformer>(deformer->Clone());
            if (!clone) continue;
            clone->AddAffected(this);
            queue.PushBack(clone->GetId());
        }
    }
    XShape::DoCopy(source);
    m_deformerQueue = queue;
}

// The text count is signed and a count of 0 or less keeps the points there are.
bool XGeometry::ReadPointsText(XFields& f) {
    XTextIn& in = *f.TextIn();
    int32_t count = 0;
    if (!f.Key("points") || !f.Value(count)) return false;
    if (count <= 0) return true;
    m_points.Clear();
    // Three numbers of a character and a blank each per point.
    ReserveForText(m_points, static_cast<uint64_t>(count), in, 6);
    for (int32_t i = 0; i < count; ++i) {
        XVector3 v;
        ReadVector3(in, v);
        if (!in.Good() || in.AtEnd() || !m_points.PushBack(v)) {
            GetLogger()->Log(kLogError, "UnExpected file-IO error");
            return false;
        }
    }
    return true;
}

bool XGeometry::DescribeFields(XFields& f) {
    if (!XShape::DescribeFields(f)) return false;
    // Particle shapes of version-3 text files had neither points nor a queue.
    if (f.IsBinary() || f.Since(4) || GetApiType() != 40) {
        if (f.GetForm() == XFields::kTextRead) {
            if (!ReadPointsText(f)) return false;
        } else if (!f.ArrayLine("points", m_points, XTextLayout::kLines)) {
            return false;
        }
        // The queue is written only with the deformers; it is always read.
        XArray<uint32_t> none;
        bool withQueue = f.IsReading() || (GetModel() && GetModel()->GetSaveFlags().Test(kSaveDeformers));
        if (!f.ArrayLine("deformer_queue", withQueue ? m_deformerQueue : none)) return false;
    }
    return !(f.IsBinary() || f.Since(4)) || f.Line("intermediate_object", m_intermediateObject);
}

} // namespace VRQ
