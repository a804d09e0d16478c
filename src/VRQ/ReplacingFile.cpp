#include "ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace VRQ {

namespace {
// Follows symbolic links (a dangling one too) to the path they name.
std::string FinalTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        ssize_t length = readlink(current.c_str(), &link[0], link.size());
        if (length <= 0 || static_cast<size_t>(length) >= link.size()) return current;
        link.resize(static_cast<size_t>(length));
        size_t slash = current.find_last_of('/');
        current = link[0] == '/' || slash == std::string::npos ? link : current.substr(0, slash + 1) + link;
    }
    return current;
}

std::atomic<unsigned> g_counter{0};
} // namespace

XReplacingFile::XReplacingFile(const std::string& target) : m_target(FinalTarget(target)) {
    struct stat existing;
    bool exists = stat(m_target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe is written as it is: renaming over it would replace it.
        m_file = std::fopen(m_target.c_str(), "wb");
        if (!m_file) Fail();
        return;
    }
    for (int attempt = 0; attempt < 100 && !m_file; ++attempt) {
        m_temporary = m_target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(g_counter++);
        // The mode a new file would get (the process's mask applies); an existing target's own below.
        int fd = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            Fail();
            break;
        }
        // An existing file keeps its mode; should that fail, the mask's mode is still sound.
        if (exists && fchmod(fd, existing.st_mode & 07777) != 0) m_reason = std::strerror(errno);
        m_file = fdopen(fd, "wb");
        if (!m_file) {
            Fail();
            close(fd);
            unlink(m_temporary.c_str());
        }
    }
    if (!m_file) m_temporary.clear();
}

XReplacingFile::~XReplacingFile() {
    if (m_file) std::fclose(m_file);
    if (!m_temporary.empty()) unlink(m_temporary.c_str());
}

void XReplacingFile::Fail() { m_reason = std::strerror(errno); }

bool XReplacingFile::Commit() {
    if (!m_file) return false;
    bool written = std::fflush(m_file) == 0 && !std::ferror(m_file);
    if (!written) Fail();
    FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0 && written) {
        Fail();
        written = false;
    }
    if (!written) return false;
    if (m_temporary.empty()) return true; // written in place
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Fail();
        return false;
    }
    m_temporary.clear();
    return true;
}

} // namespace VRQ
