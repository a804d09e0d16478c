/*
 * Checks how the INFO record of a scene is written and read as text, how its format version is
 * judged, and that its binary size matches the bytes written. The reading tests build a chunk with
 * InfoText, vary one part of it and pass it through ReadInfo, which returns whether the record
 * accepted it. Refusals are then looked up in the log that the fixture shares with the library, so
 * a test that loops over cases empties it first.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

namespace {
// The fields stand in the order the reader expects. The host holds a space and so needs its
// quotes, while the user shows that a bare word is read too.
std::string InfoText(const std::string& version, const std::string& date = "17/6/2011", const std::string& time = "9.5:3") {
    return "INFO info\n{\n\tuser bare\n\thost \"my host\"\n\ttexture_file \"none\"\n\tformat_version " + version +
           "\n\tsend_bug_reports_to someone@example\n\tapplication \"app\"\n\toriginal_file \"orig\"\n\tdate " + date +
           "\n\ttime " + time + "\n}\n";
}
bool ReadInfo(XInfo& info, const std::string& chunk) {
    // ReadChunk starts at the opening brace, so the first line is cut off here.
    XTextIn in(chunk.substr(chunk.find('\n') + 1)); // after keyword and name
    return info.ReadChunk(in);
}
} // namespace

class InfoTest : public LibraryTest {};

TEST_F(InfoTest, NewRecordWritesItsDefaults) {
    XInfo info;
    XTextOut out;
    ASSERT_TRUE(info.WriteChunk(out));
    const std::string& text = out.Text();
    // rfind with position 0 tests for a prefix. User, host, address and date depend on where and
    // when the test runs, so the checks stop short of those values.
    EXPECT_EQ(text.rfind("INFO info\n{\n\tuser \"", 0), 0u);
    EXPECT_NE(text.find("\ttexture_file \"none\"\n\tformat_version VRQ_004A\n\tsend_bug_reports_to "), std::string::npos);
    EXPECT_NE(text.find("\tapplication \"VRQ_SDK\"\n\toriginal_file \"unknown\"\n\tdate "), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "}\n");
}

TEST_F(InfoTest, ReadsFieldsDateAndTime) {
    XInfo info;
    ASSERT_TRUE(ReadInfo(info, InfoText("VRQ_004A")));
    EXPECT_EQ(info.GetUser(), "bare");
    EXPECT_EQ(info.GetHost(), "my host");
    EXPECT_EQ(info.GetApplication(), "app");
    XDateTime& t = info.GetDateTime();
    EXPECT_EQ(t.day, 17);
    EXPECT_EQ(t.month, 6);
    EXPECT_EQ(t.year, 2011);
    EXPECT_EQ(t.hour, 9);
    EXPECT_EQ(t.minute, 5);
    EXPECT_EQ(t.second, 3);
}

TEST_F(InfoTest, FormatVersionChecks) {
    struct Case {
        const char* word;
        bool ok;
        const char* message;
    };
    // The number decides support and the letter does not: 004Z and 003A load, 005A is too new. The
    // prefix must be upper case and followed by decimal digits, so 0x4A is a format error.
    const Case cases[] = {
        {"VRQ_004Z", true, ""},
        {"VRQ_003A", true, ""},
        {"VRQ_005A", false, "This version of VRQ is not supported by this version of the SDK"},
        {"vrq_004A", false, "Incorrect format"},
        {"VRQ_", false, "Incorrect format"},
        {"VRQ_0x4A", false, "Incorrect format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        log.messages.clear();
        XInfo info;
        EXPECT_EQ(ReadInfo(info, InfoText(c.word)), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(log.Has(kLogError, c.message)) << log.All();
        }
    }
}

TEST_F(InfoTest, MismatchNamesTheExpectedKeyAndTheLoweredWord) {
    XInfo info;
    std::string text = InfoText("VRQ_004A");
    // Five characters are the tab and "host". The reader lowers the word before comparing, which
    // is why the message shows hostx.
    text.replace(text.find("\thost"), 5, "\tHOSTX");
    EXPECT_FALSE(ReadInfo(info, text));
    EXPECT_TRUE(log.Has(kLogError, "Expected host got hostx [Info:")) << log.All();
}

TEST_F(InfoTest, BinaryChunkSizeCountsTheTexts) {
    XInfo info;
    // These two defaults vary by machine. Emptied, they leave 44 + 7 + 7 = 58 bytes.
    info.GetUser().clear();
    info.GetHost().clear();
    EXPECT_EQ(info.GetDataSize(), 44u + 7u + 7u); // "unknown" and "VRQ_SDK"
    std::string path = TempPath("info.bin");
    {
        // The inner block destroys the writer before the file is read back for its size.
        XFileIO out(path.c_str(), false);
        ASSERT_TRUE(info.DoData(out));
    }
    EXPECT_EQ(VRQTest::ReadFile(path).size(), info.GetDataSize());
}

TEST_F(InfoTest, MalformedDateLeavesZeros) {
    XInfo info;
    // A bad date does not fail the read. "junk" leaves the day 0, and "1.2" still yields minute 2
    // while the absent second stays 0.
    ASSERT_TRUE(ReadInfo(info, InfoText("VRQ_004A", "junk", "1.2")));
    EXPECT_EQ(info.GetDateTime().day, 0);
    EXPECT_EQ(info.GetDateTime().minute, 2);
    EXPECT_EQ(info.GetDateTime().second, 0);
}
