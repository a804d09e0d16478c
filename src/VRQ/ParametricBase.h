#pragma once
// XParametricBase: the common base of curves and surfaces defined by control
// points and a parametric basis (type "parametricBase", id 30, abstract). The
// control points are the geometry's points, so deformers and the intermediate
// flag work as for meshes; it adds no fields of its own.
#include "Geometry.h"

namespace VRQ {

class XParametricBase : public XNode<XGeometry, 30> {
public:
    explicit XParametricBase(XModel* model);

};

// Text helpers shared by the curves, the surfaces and their trim data.

// Reads a signed element count; a negative or unparsable count fails the stream,
// so no array is ever sized from it.
bool ReadTextCount(XTextIn& in, int32_t& count);
// Reads count floats one at a time, storage growing only with what the text
// holds. The warning, when given, is logged when the stream has failed or ended
// before a value that is still due.
bool ReadTextFloats(XTextIn& in, int32_t count, XArray<float>& out, const char* warning = nullptr);
// A knot array: "\t<key> <count>\n\t\t<k> <k> ...\n" in text, a counted array in binary.
bool KnotLine(XFields& f, const XKey& key, XArray<float>& knots, const char* warning = nullptr);

} // namespace VRQ
