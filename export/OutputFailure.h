#pragma once
// Why an export's file could not be made: the system's reason, with a folder that
// refuses new files named as the folder rather than blaming the file.
#include <string>

namespace VRQ {

class XReplacingFile;

// "cannot create a file in the folder D: reason", D the folder of target.
std::string FolderRefusal(const std::string& target, const std::string& reason);

// For a file that failed to open: the system's reason when the target itself was opened
// (a device, a folder in its place), else the folder's refusal, since the file was to be
// made beside its target.
std::string OpenFailureReason(const XReplacingFile& file);

} // namespace VRQ
