/*
 * Sends each message to the current logger, which is the console until another is installed; Log
 * and Logf both end in the virtual Output, the one method a logger must supply.
 */
#include "Logger.h"

#include <cstdarg>
#include <cstdio>

namespace VRQ {

namespace {
XConsoleLogger& ConsoleLogger() {
    static XConsoleLogger logger;
    return logger;
}
// Function-local statics are built on first use, so logging works even during static
// initialisation elsewhere.
XLogger*& CurrentLogger() {
    static XLogger* logger = &ConsoleLogger();
    return logger;
}
} // namespace

void XLogger::Log(int level, const char* text) { Output(level, std::string(text ? text : "")); }

void XLogger::Logf(int level, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Output(level, std::string(buffer));
}

void XConsoleLogger::Output(int level, const std::string& message) {
    static const char* const kPrefixes[] = {"Info : ", "Warning : ", "Error : ", "Debug : ", "StdOut : "};
    // A level outside 0 to 4 prints without a prefix.
    const char* prefix = (level >= 0 && level <= 4) ? kPrefixes[level] : "";
    std::fputs(prefix, stdout);
    std::fputs(message.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

XLogger* GetLogger() { return CurrentLogger(); }
void SetLogger(XLogger* logger) { CurrentLogger() = logger ? logger : &ConsoleLogger(); }

} // namespace VRQ
