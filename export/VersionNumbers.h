#pragma once
// The plug-in's version numbers.
namespace VRQ {

constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 1;
constexpr int kVersionRevision = 4;
constexpr int kVersionBuild = 0;

} // namespace VRQ
