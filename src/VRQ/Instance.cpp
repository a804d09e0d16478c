#include "Instance.h"

#include "Base.h"
#include "Model.h"

namespace VRQ {

XInstance::XInstance(XModel* model, XBase* shape, XBase* bone)
    : m_model(model), m_shapeId(shape ? shape->GetId() : 0), m_boneId(bone ? bone->GetId() : 0) {}

XBase* XInstance::GetShape() const {
    XBase* node = m_model->FindNode(m_shapeId);
    return node ? node->HasFn(25) : nullptr;
}

XBase* XInstance::GetParent() const {
    XBase* node = m_model->FindNode(m_boneId);
    return node ? node->HasFn(86) : nullptr;
}

} // namespace VRQ
