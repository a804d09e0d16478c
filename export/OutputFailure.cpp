/*
 * Builds the text for a failed file creation, blaming the target when something other than a
 * regular file is there and its folder otherwise.
 */
#include "OutputFailure.h"

#include <sys/stat.h>

#include "VRQ/ReplacingFile.h"

namespace VRQ {

std::string FolderRefusal(const std::string& target, const std::string& reason) {
    // Target "a.x" gives the folder ".", "/a.x" gives "/" and "/d/a.x" gives "/d".
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    return "cannot create a file in the folder " + folder + ": " + reason;
}

std::string OpenFailureReason(const XReplacingFile& file) {
    struct stat info;
    if (stat(file.Target().c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return file.Reason();
    return FolderRefusal(file.Target(), file.Reason());
}

} // namespace VRQ
