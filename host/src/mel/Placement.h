#pragma once
// A transform's placement as the placing commands read and change it: its channels in
// held units (cm, radians), its parent's world matrix, and the channels that give a wanted
// local matrix. Writes refuse locked channels.
#include <initializer_list>

#include "../core/Core.h"
#include "MPoint.h"
#include "MVector.h"

namespace vrqhost {
namespace mel {

MVector channel(Node& node, const char* attr);
MStatus setChannel(Node& node, const char* attr, const MVector& value);
// Fails naming the first of the channels that is locked, so a command checks before it writes.
MStatus channelsWritable(Node& node, std::initializer_list<const char*> attrs);
int rotateOrderOf(Node& node);

// The world matrix above the node (its first path), and the node's own world matrix.
MMatrix parentMatrixOf(const Node& node);
MMatrix worldOf(Node& node);
// Where the node's rotate pivot is in the world (a joint's is its origin).
MPoint worldPivotOf(Node& node);

// A vector through a matrix's linear part (no translation).
MVector throughMatrix(const MVector& v, const MMatrix& m);
// The rotation of a matrix (rows at unit length) and its Euler angles in a rotate order.
MMatrix rotationPart(const MMatrix& m);
MVector eulerAnglesOf(const MMatrix& rotation, int order);
// The lengths of a matrix's first three rows: the scale it applies.
MVector scaleOf(const MMatrix& m);

// Sets scale, shear, rotate and translate so the node's local matrix is `local` (as parent
// does); the other channels (pivots, rotate axis, joint orient) stay as they are.
MStatus placeLocal(Node& node, const MMatrix& local);

}  // namespace mel
}  // namespace vrqhost
