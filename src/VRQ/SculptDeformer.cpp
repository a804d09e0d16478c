/*
 * Keeps a sculpt deformer's settings and its links to two other nodes. The links are held as node
 * ids, 0 for none, and looked up in the model on each get, so no pointer is kept here. The setters
 * check a node's kind, but ids read through DescribeFields bypass them, which is why
 * CheckReferenceKinds tests both again.
 */
#include "SculptDeformer.h"

#include "Locator.h"
#include "Logger.h"
#include "Model.h"
#include "ReferenceKinds.h"
#include "VolumeSphere.h"

namespace VRQ {

namespace {
// Null clears the id; a node that is no T keeps it and logs the message.
template <class T>
void SetReference(uint32_t& id, XBase* node, const char* refusal) {
    // Only the id is stored, so the node's ownership does not change.
    if (!node)
        id = 0;
    else if (NodeCast<T>(node))
        id = node->GetId();
    else
        GetLogger()->Logf(kLogError, "%s", refusal);
}
} // namespace

XSculptDeformer::XSculptDeformer(XModel* model) : XNode(model) {}

XBase* XSculptDeformer::GetSculptObject() const { return FindNodeById(m_sculptObject); }
XBase* XSculptDeformer::GetStartObject() const { return FindNodeById(m_startObject); }

bool XSculptDeformer::SetSculptObject(XBase* node) {
    SetReference<XVolumeSphere>(m_sculptObject, node,
                                "Sculpt object for a sculpt deformer needs to be of type XVolumeSphere");
    return true;
}

bool XSculptDeformer::SetStartObject(XBase* node) {
    SetReference<XLocator>(m_startObject, node, "Locator for a start object needs to be of type XLocator");
    return true;
}

void XSculptDeformer::PreDelete(XIdSet& ids) {
    XDeformer::PreDelete(ids);
    // Without a model there are no delete flags to ask, so only the base's ids are gathered.
    if (!GetModel() || !GetModel()->GetDeleteFlags().Test(kDeleteOwnedNodes)) return;
    // An id of 0 means no link and must not enter the set of nodes to delete.
    if (m_sculptObject) ids.insert(m_sculptObject);
    if (m_startObject) ids.insert(m_startObject);
}

bool XSculptDeformer::DescribeFields(XFields& f) {
    // The chain fixes the field order and stops at the first field that fails, leaving the later
    // ones untouched.
    return XDeformer::DescribeFields(f) && f.Line("mode", m_mode) && f.Line("inside_mode", m_insideMode) &&
           f.Line("maximum_displacement", m_maxDisplacement) && f.Line("dropoff_type", m_dropoffType) &&
           f.Line("dropoff_distance", m_dropoffDistance) && f.Line("start_position", m_startPosition) &&
           f.Line("sculpt_object", m_sculptObject) && f.Line("start_object", m_startObject);
}

void XSculptDeformer::CheckReferenceKinds(const XReferenceKinds& check) const {
    XDeformer::CheckReferenceKinds(check);
    // Reported as kept because the id stays and GetSculptObject returns the node without a cast;
    // the start object works alike.
    check.Expect(*this, "sculpt object", m_sculptObject, XVolumeSphere::kTypeId, XReferenceKinds::kKept);
    check.Expect(*this, "start object", m_startObject, XLocator::kTypeId, XReferenceKinds::kKept);
}

} // namespace VRQ
