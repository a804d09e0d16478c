/*
 * Carries the record of who saved a document, with what and when, as a text INFO block and as a
 * binary chunk. The text writer asks the system for user, host and time at that moment, while the
 * binary form transfers the stored members in both directions. Both readers start inside their
 * chunk: ReadChunk at the opening brace, DoData just after the 8-byte header. The bug report
 * address is one string shared by all XInfo objects.
 */
#include "Info.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "Logger.h"
#include "Platform.h"

namespace VRQ {

namespace {
XDateTime FromCalendar(const XCalendar& c) {
    // Construction fills in the current time; the assignments below replace it.
    XDateTime t;
    t.day = c.day;
    t.month = c.month;
    t.year = c.year;
    t.hour = c.hour;
    t.minute = c.minute;
    t.second = c.second;
    return t;
}

std::string& Address() {
    // Built on first use and kept for the whole run, so SetBugReportAddress affects every text
    // written afterwards.
    static std::string address = "bugs@vrq-toolkit.invalid";
    return address;
}

bool ExpectKey(const char* key, XTextIn& in, int line) {
    std::string word;
    if (CheckKeyword(key, in, word)) return true;
    return ReportExpected(key, word, "Info", line);
}
} // namespace

XDateTime::XDateTime() {
    XCalendar now = LocalTimeNow();
    day = now.day;
    month = now.month;
    year = now.year;
    hour = now.hour;
    minute = now.minute;
    second = now.second;
}

XDateTime XDateTime::FromFile(const std::string& path) {
    XCalendar c;
    // If the file's time cannot be had, the current time is returned instead.
    if (FileLastWriteUtc(path, c)) return FromCalendar(c);
    return XDateTime();
}

XDateTime XDateTime::FromText(XTextIn& in) {
    XDateTime t;
    // The constructor has set the current time; zeroing it means that a part which fails to parse
    // reads as 0, not as today's value.
    t.day = t.month = t.year = t.hour = t.minute = t.second = 0;
    std::string key, date, time;
    in.ReadWord(key);
    in.ReadWord(date);
    in.ReadWord(key);
    in.ReadWord(time);
    std::sscanf(date.c_str(), "%d/%d/%d", &t.day, &t.month, &t.year);
    // WriteChunk puts a dot after the hour and a colon after the minute. "9.5:30" becomes "9 5
    // 30", which the scan below splits at the blanks into 9, 5 and 30.
    for (char& c : time)
        if (c == '.' || c == ':') c = ' ';
    std::sscanf(time.c_str(), "%d%d%d", &t.hour, &t.minute, &t.second);
    return t;
}

XInfo::XInfo() = default;

const std::string& XInfo::BugReportAddress() { return Address(); }
void XInfo::SetBugReportAddress(const std::string& address) { Address() = address; }

bool XInfo::WriteChunk(XTextOut& out) const {
    // The text form ends a quoted value at its first double quote: one inside would not read back.
    const std::pair<const char*, const std::string*> quoted[] = {
        {"texture_file", &m_textureFile}, {"application", &m_application}, {"original_file", &m_originalFile}};
    // Checked before the first output, so a refused block leaves nothing half written in the
    // stream.
    for (const auto& value : quoted)
        if (value.second->find('"') != std::string::npos) {
            GetLogger()->Logf(kLogError, "The INFO %s \"%s\" holds a double quote, which the text form cannot carry",
                              value.first, value.second->c_str());
            return false;
        }
    // The block is stamped with the time of writing; m_dateTime is neither used nor changed.
    XDateTime now;
    std::string user = CurrentUserName();
    std::string host = ComputerName();
    out << "INFO info\n{\n";
    out << "\tuser \"" << (user.empty() ? std::string("unknown") : user) << "\"\n";
    out << "\thost \"" << (host.empty() ? std::string("unknown") : host) << "\"\n";
    // An empty name is written as "none" and reads back as that word, not as empty.
    out << "\ttexture_file \"" << (m_textureFile.empty() ? std::string("none") : m_textureFile) << "\"\n";
    out << "\tformat_version VRQ_004A\n";
    out << "\tsend_bug_reports_to " << Address() << "\n";
    out << "\tapplication \"" << m_application << "\"\n";
    out << "\toriginal_file \"" << m_originalFile << "\"\n";
    out << "\tdate " << now.day << '/' << now.month << '/' << now.year << "\n";
    out << "\ttime " << now.hour << '.' << now.minute << ':' << now.second << "\n";
    out << "}\n";
    return out.Good();
}

bool XInfo::ReadChunk(XTextIn& in) {
    m_application.clear();
    m_originalFile.clear();
    std::string word;
    in.ReadWord(word); // the opening brace
    struct Quoted {
        const char* key;
        std::string* value;
    };
    // The table order is the order in the file, as each key must come next.
    const Quoted head[] = {{"user", &m_user}, {"host", &m_host}, {"texture_file", &m_textureFile}};
    for (const Quoted& q : head) {
        if (!ExpectKey(q.key, in, __LINE__)) return false;
        q.value->clear();
        if (!ReadQuotedString(in, *q.value)) return false;
    }
    if (!ExpectKey("format_version", in, __LINE__)) return false;
    if (!in.ReadWord(word)) return false;
    // "VRQ_" and three digits; the form letter after them is not looked at.
    bool digits = word.size() >= 7;
    // The length test in digits guards these indexes: a word shorter than 7 characters skips the
    // loop and is refused below.
    for (size_t i = 4; digits && i < 7; ++i) digits = word[i] >= '0' && word[i] <= '9';
    if (word.compare(0, 4, "VRQ_") != 0 || !digits) {
        GetLogger()->Log(kLogError, "Incorrect format");
        return false;
    }
    // "VRQ_004A" gives 0 + 0 + 4 = 4, the highest version accepted; "VRQ_010A" gives 10 and is
    // refused.
    int version = 100 * (word[4] - '0') + 10 * (word[5] - '0') + (word[6] - '0');
    if (version > 4) {
        GetLogger()->Log(kLogError, "This version of VRQ is not supported by this version of the SDK");
        return false;
    }
    if (!ExpectKey("send_bug_reports_to", in, __LINE__)) return false;
    // The address is read as one unquoted word and dropped, so a file does not change the shared
    // one.
    in.ReadWord(word);
    const Quoted tail[] = {{"application", &m_application}, {"original_file", &m_originalFile}};
    for (const Quoted& q : tail) {
        if (!ExpectKey(q.key, in, __LINE__)) return false;
        q.value->clear();
        if (!ReadQuotedString(in, *q.value)) return false;
    }
    // FromText reports no failure itself; a missing word shows up in the check for the closing
    // brace.
    m_dateTime = XDateTime::FromText(in);
    if (!ExpectKey("}", in, __LINE__)) return false;
    return in.Good();
}

uint32_t XInfo::GetDataSize() const {
    // The fixed 44 bytes are the 8-byte header, four 2-byte string lengths and 24 bytes of date
    // and time, which leaves 4 for m_leading. Strings of 10 bytes in total give 54. A change to
    // what DoData transfers must be matched here.
    return static_cast<uint32_t>(44 + m_originalFile.size() + m_application.size() + m_user.size() + m_host.size());
}

bool XInfo::DoData(XFileIO& io) {
    if (io.IsWriting()) {
        // Only a writer handles the header here; a reader must have consumed it before the call.
        XChunkHeader header;
        header.type = 162;
        header.size = GetDataSize();
        if (!io.DoData(&header)) return false;
    }
    if (!io.DoData(&m_leading)) return false;
    // This order is the binary layout and differs from the text form, where user and host come
    // first.
    for (std::string* s : {&m_originalFile, &m_application, &m_user, &m_host}) {
        if (!io.DoData(*s)) return false;
        // As every quoted text read from binary: the text form could not carry a double quote.
        if (io.IsReading()) CleanQuoted(*s);
    }
    // The array fixes the order and the 32-bit width of the six values. When writing, the copies
    // back change nothing; when reading, they store what arrived, and a failed transfer leaves
    // m_dateTime untouched.
    int32_t when[6] = {m_dateTime.day, m_dateTime.month, m_dateTime.year,
                       m_dateTime.hour, m_dateTime.minute, m_dateTime.second};
    if (!io.Transfer(when, 24, 1)) return false;
    m_dateTime.day = when[0];
    m_dateTime.month = when[1];
    m_dateTime.year = when[2];
    m_dateTime.hour = when[3];
    m_dateTime.minute = when[4];
    m_dateTime.second = when[5];
    return true;
}

} // namespace VRQ
