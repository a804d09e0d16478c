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

// Converts a written ASCII file to a binary file at binaryPath, which is replaced only by
// a complete file. The binary file's INFO names textureFile as its side file (the text
// may name where a new side file waits). The library's errors reach the user.
bool ConvertToBinary(const std::string& asciiPath, const std::string& binaryPath, const std::string& textureFile);

} // namespace VRQ
