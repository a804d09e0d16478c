/*
 * Wraps POSIX calls for user, host, clock and file queries, so that callers get plain values
 * instead of system structures. Where a function reports failure, it does so by an empty string,
 * false or -1.
 */
#include "Platform.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace VRQ {

namespace {
XCalendar FromTm(const std::tm& t) {
    XCalendar c;
    c.day = t.tm_mday;
    // tm_mon counts from 0 and tm_year from 1900, so 0 and 124 become month 1 and year 2024.
    c.month = t.tm_mon + 1;
    c.year = t.tm_year + 1900;
    c.hour = t.tm_hour;
    c.minute = t.tm_min;
    c.second = t.tm_sec;
    return c;
}
} // namespace

std::string CurrentUserName() {
    std::vector<char> buffer(4096);
    // The strings of entry lie in buffer, so the name is returned as a string of its own.
    struct passwd entry;
    struct passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

std::string ComputerName() {
    char name[256] = {};
    // One byte less than the buffer is offered, so the zero fill still ends a name that was cut
    // off.
    if (gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

XCalendar LocalTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FromTm(local);
}

bool FileLastWriteUtc(const std::string& path, XCalendar& out) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    std::tm utc{};
    if (!gmtime_r(&info.st_mtime, &utc)) return false;
    out = FromTm(utc);
    return true;
}

bool PathExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

int64_t RegularFileSize(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
}

} // namespace VRQ
