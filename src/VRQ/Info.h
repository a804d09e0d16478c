#pragma once
// The INFO record: who wrote a file, where, with what and when.
#include <cstdint>
#include <string>

#include "FileIO.h"
#include "TextStream.h"

namespace VRQ {

struct XDateTime {
    int32_t day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;

    XDateTime(); // the local date and time now
    // The file's last write time (UTC); the local time now when it cannot be read.
    static XDateTime FromFile(const std::string& path);
    // "date d/m/y time h.m:s"; fields a malformed word does not give are 0.
    static XDateTime FromText(XTextIn& in);
};

class XInfo {
public:
    XInfo();

    bool WriteChunk(XTextOut& out) const;
    // After the keyword and the name.
    bool ReadChunk(XTextIn& in);
    bool DoData(XFileIO& io);
    uint32_t GetDataSize() const;

    std::string& GetTextureFile() { return m_textureFile; }
    std::string& GetOriginalFile() { return m_originalFile; }
    std::string& GetApplication() { return m_application; }
    std::string& GetUser() { return m_user; }
    std::string& GetHost() { return m_host; }
    XDateTime& GetDateTime() { return m_dateTime; }

    // The address written after "send_bug_reports_to".
    static const std::string& BugReportAddress();
    static void SetBugReportAddress(const std::string& address);

private:
    int32_t m_leading = 48;
    std::string m_originalFile = "unknown";
    std::string m_application = "VRQ_SDK";
    std::string m_textureFile;
    std::string m_user;
    std::string m_host;
    XDateTime m_dateTime;
};

} // namespace VRQ
