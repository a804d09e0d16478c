#include "SceneFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VRQTools {

namespace {
std::string SystemReason(int error) { return error == ENOENT ? "no such file" : std::strerror(error); }

std::string WriteFailureReason(int error) {
    // The errors only a failed write leaves; anything else in errno says nothing about the save.
    switch (error) {
    case EFBIG:
    case ENOSPC:
    case EDQUOT:
    case EIO: return std::string(" (") + std::strerror(error) + ")";
    default: return "";
    }
}
} // namespace

std::string InputProblem(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return SystemReason(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) return SystemReason(errno);
    return "";
}

std::string OutputProblem(const std::string& path) {
    struct stat info;
    const bool exists = stat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) return ""; // a device or a pipe is written in place
    // The save replaces the file by a new one, which the folder allows even when the file
    // itself is protected; the user's right to write the file decides.
    if (exists && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return "the file is write-protected (" + SystemReason(errno) + ")";
    // The new file is made in the folder of the file it replaces (a link's target).
    char* resolved = exists ? realpath(path.c_str(), nullptr) : nullptr;
    std::string target = resolved ? resolved : path;
    std::free(resolved);
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "there is no folder " + folder;
        return "the folder " + folder + " does not let a new file be made (" + SystemReason(errno) + ")";
    }
    return "";
}

const char* LoadResultText(int result) {
    switch (result) {
    case VRQ::kFileOk: return "loaded";
    case VRQ::kFileNewerVersion: return "written by a newer version of the format";
    case VRQ::kFileCannotOpen: return "cannot be opened";
    case VRQ::kFileReadError: return "read error (the file is damaged or cut short)";
    case VRQ::kFileNotVrq: return "not a VRQ file";
    default: return "unknown load failure";
    }
}

const char* SaveResultText(int result) {
    switch (result) {
    case VRQ::kFileOk: return "saved";
    case VRQ::kFileCannotOpen: return "cannot be created";
    case VRQ::kFileWriteError: return "write error";
    default: return "unknown save failure";
    }
}

bool LoadScene(const char* tool, const std::string& path, VRQ::XModel& model) {
    std::string problem = InputProblem(path);
    if (problem.empty()) {
        int result = model.Load(path, true);
        if (result == VRQ::kFileOk) return true;
        problem = LoadResultText(result);
    }
    std::fprintf(stderr, "%s: cannot load %s: %s\n", tool, path.c_str(), problem.c_str());
    return false;
}

bool SaveScene(const char* tool, const std::string& path, VRQ::XModel& model) {
    std::string problem = OutputProblem(path);
    if (problem.empty()) {
        errno = 0;
        int result = model.Save(path);
        if (result == VRQ::kFileOk) return true;
        problem = SaveResultText(result) + WriteFailureReason(errno);
    }
    std::fprintf(stderr, "%s: cannot save %s: %s; the file is left as it was\n", tool, path.c_str(), problem.c_str());
    return false;
}

} // namespace VRQTools
