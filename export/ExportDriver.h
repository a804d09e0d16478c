#pragma once
// Pieces of one export that callers and tests reach on their own.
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

// Converts a written ASCII file to the binary form in place; the ASCII file stays
// untouched unless the binary file was written completely.
bool ConvertToBinary(const std::string& path);

} // namespace VRQ
