/*
 * Writes each message to standard error after a prefix chosen by level; levels outside 0 to 4 get
 * none.
 */
#include "ErrorStreamLogger.h"

#include <cstdio>

namespace VRQTools {

void ErrorStreamLogger::Output(int level, const std::string& message) {
    static const char* const kPrefixes[] = {"Info : ", "Warning : ", "Error : ", "Debug : ", "StdOut : "};
    const char* prefix = (level >= 0 && level <= 4) ? kPrefixes[level] : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

} // namespace VRQTools
