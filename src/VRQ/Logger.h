#pragma once
// The one message sink of the library.
#include <string>

namespace VRQ {

enum XLogLevel { kLogInfo = 0, kLogWarning = 1, kLogError = 2, kLogDebug = 3, kLogStdOut = 4 };

class XLogger {
public:
    virtual ~XLogger() = default;
    virtual void Log(int level, const char* text);
    virtual void Output(int level, const std::string& message) = 0;
    // printf-style; the result is cut to 1023 characters.
    virtual void Logf(int level, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
};

// Writes "<prefix>message" lines to standard output.
class XConsoleLogger : public XLogger {
public:
    void Output(int level, const std::string& message) override;
};

XLogger* GetLogger();
// Installs the logger messages go to; null restores the console logger.
void SetLogger(XLogger* logger);

} // namespace VRQ
