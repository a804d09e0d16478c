#pragma once
// Copying follows from the description: the source describes its fields to the
// binary writer (into memory) and the copy describes its own to the binary
// reader of those bytes, so a copy takes every field a file carries, arrays and
// owned records included, with no list of fields kept beside the description.
// The transfer is a copy (XFields::IsCopy): the newest form, texts as they are.
//
//   CopyDescribed(*this, *from, [](XGeometry& n, XFields& f) { return n.XGeometry::DescribeFields(f); });
//
// The describe callable takes the node and the fields; a qualified call
// describes one class's part and those of its bases alone.
#include <functional>

#include "Fields.h"

namespace VRQ {

class XModel;

// Runs write on the copy writer, then read on the copy reader of what it wrote;
// false when either fails or the reader leaves bytes unread.
bool CopyThroughDescription(XModel* from, XModel* to, const std::function<bool(XFields&)>& write,
                            const std::function<bool(XFields&)>& read);

template <class Node, class Describe>
bool CopyDescribed(Node& target, Node& source, Describe describe) {
    return CopyThroughDescription(
        source.GetModel(), target.GetModel(), [&](XFields& f) { return describe(source, f); },
        [&](XFields& f) { return describe(target, f); });
}

} // namespace VRQ
