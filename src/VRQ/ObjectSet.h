#pragma once
// XObjectSet: a collection with an annotation (type "objectSet", id 22, chunk
// keyword "OBJECT_SET").
#include <string>

#include "NodeCollection.h"

namespace VRQ {

class XObjectSet : public XNode<XNodeCollection, 22> {
public:
    explicit XObjectSet(XModel* model);

    const std::string& GetAnnotation() const { return m_annotation; }
    void SetAnnotation(const std::string& annotation) { m_annotation = annotation; }

    bool DescribeFields(XFields& f) override;

private:
    bool ReadAnnotation(XFields& f);

    std::string m_annotation;
};

} // namespace VRQ
