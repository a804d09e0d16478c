#pragma once
// What the library needs of the operating system.
#include <cstdint>
#include <string>

namespace VRQ {

struct XCalendar {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
};

// Name of the logged-on user; empty when the system gives none.
std::string CurrentUserName();
// Name of this computer; empty when the system gives none.
std::string ComputerName();
XCalendar LocalTimeNow();
// Last write time of a file in UTC; false when the file cannot be queried.
bool FileLastWriteUtc(const std::string& path, XCalendar& out);
// Whether a file system entry of that name exists.
bool PathExists(const std::string& path);
// Size of a regular file in bytes; -1 for a directory or a missing file.
int64_t RegularFileSize(const std::string& path);

} // namespace VRQ
