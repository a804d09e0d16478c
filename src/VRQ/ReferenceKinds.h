#pragma once
// After a load every node names the references whose kind it demands (a
// bone's parent, an FFD's lattices, a constraint's constrained node, ...);
// one that reaches a node of another kind is reported with the names of both
// nodes, so a damaged file (two nodes under one id, a changed id) does not
// lose or bend a link unseen.
#include <cstdint>
#include <string>

#include "Array.h"

namespace VRQ {

class XBase;
class XModel;

class XReferenceKinds {
public:
    // What the referring node's own uses do with a reference of another kind.
    enum Use { kPassedOver, kKept };

    explicit XReferenceKinds(const XModel& model) : m_model(model) {}

    // Warns when id (0 names nothing) names a node that does not answer for typeId.
    void Expect(const std::string& from, const char* role, uint32_t id, int typeId, Use use = kPassedOver) const;
    void Expect(const XBase& from, const char* role, uint32_t id, int typeId, Use use = kPassedOver) const;
    void ExpectEach(const XBase& from, const char* role, const XArray<uint32_t>& ids, int typeId,
                    Use use = kPassedOver) const;

private:
    const XModel& m_model;
};

} // namespace VRQ
