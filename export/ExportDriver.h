#pragma once
// Pieces of one export that callers and tests reach on their own.
#include <functional>
#include <string>
#include <vector>

#include <MObject.h>

namespace VRQ {

// "0004.1.4": the version numbers in eight characters, "00000000" when they do not fit.
std::string HeaderVersionString();
// The texture side file beside the scene file: the file name's extension replaced by
// "vtq", or ".vtq" appended to a name without one.
std::string TextureFileName(const std::string& path);

struct SavedEnvelope {
    MObject node;
    float envelope;
};
extern std::vector<SavedEnvelope> SavedEnvelopes;
void ZeroDeformerEnvelopes();
void RestoreDeformerEnvelopes();

// Runs the geometry passes with the scene frozen (IK solvers and evaluators off, the
// skeletons at their bind pose unless -fbxskinfix, deformer envelopes at 0) and puts the
// solvers, evaluators and envelopes back whatever the passes answer.
bool RunWithSceneFrozen(const std::function<bool()>& passes);

// Converts a written ASCII file to the binary form in place; the ASCII file stays
// untouched unless the binary file was written completely. A failure is shown to
// the user with the library's reason.
bool ConvertToBinary(const std::string& path);

} // namespace VRQ
