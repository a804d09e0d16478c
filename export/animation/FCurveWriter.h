#pragma once
// The host's animation curves on one bound plug as the ANIM_CURVE blocks of a take: every
// curve as two-dimensional Bezier keys, times in the UI unit and tangents scaled to it.
#include <string>
#include <vector>

#include <MObject.h>
#include <MPlug.h>

namespace VRQ {

// Curves with time input; driven keys (unitless input) are neither counted nor written.
bool IsTimeInputCurve(const MObject& node);
// Time-input curves among the plug's sources.
unsigned CountAnimCurves(const MPlug& plug);
// The array element and value component a path string names: "[7]" index 7, "[7].y"
// index 7 and component 1, "x" component 0. What the string does not give, and an index
// an int cannot hold, stays as the caller set it.
void ParseComponentIndex(const std::string& path, int& index, int& component);
// One ANIM_CURVE block of the curve, indented from depth; false (the error shown, the
// text incomplete) when a host query fails.
bool WriteFCurve(std::ostream& out, int depth, const MObject& curve, const std::string& path);
// The blocks of every time-input curve feeding the plug, in connection order; a curve
// whose block fails is left out. A null plug has none.
std::vector<std::string> FCurveBlocks(const MPlug& plug, const std::string& path, int depth);

} // namespace VRQ
