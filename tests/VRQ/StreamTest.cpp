// The binary file stream and the text streams.

#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

// Bytes runs a writer over a temporary file and returns what it left there. Reopen stores given
// bytes and returns the path, which a test opens with a reading XFileIO. The base class supplies
// log, where the stream's errors can be looked up.
class FileIOTest : public LibraryTest {
protected:
    // Writes with a writer, then reopens the same bytes with a reader.
    template <class Write>
    std::string Bytes(Write write) {
        std::string path = TempPath("io.bin");
        {
            // The inner scope destroys the writer before ReadFile opens the same path, so the file
            // is not read while it is still open for writing.
            XFileIO out(path.c_str(), false);
            write(out);
        }
        return VRQTest::ReadFile(path);
    }
    std::string Reopen(const std::string& bytes) {
        std::string path = TempPath("in.bin");
        VRQTest::WriteFile(path, bytes);
        return path;
    }
};

TEST_F(FileIOTest, StringsAndArraysHaveTheirFileLayout) {
    // DoData returns a count of elements, not bytes. The length or count prefix is one element, so
    // an empty string gives 1, "ab" gives 1 + 2 = 3 and an array of one vector gives 2.
    std::string bytes = Bytes([](XFileIO& io) {
        std::string empty, text = "ab";
        XArray<uint32_t> none, ids;
        ids.PushBack(0x01020304);
        XArray<XVector3> points;
        points.PushBack(XVector3(1, 2, 3));
        EXPECT_EQ(io.DoData(empty), 1u);
        EXPECT_EQ(io.DoData(text), 3u);
        EXPECT_EQ(io.DoData(none), 1u);
        EXPECT_EQ(io.DoData(ids), 2u);
        EXPECT_EQ(io.DoData(points), 2u);
    });
    // Strings carry a 2-byte length and arrays a 4-byte count, low byte first, so 0x01020304
    // appears as 4 3 2 1. The explicit lengths are needed because a literal taken as a C string
    // would end at its first zero byte.
    std::string expected = std::string("\0\0", 2) + std::string("\2\0ab", 4) + std::string(4, '\0') +
                           std::string("\1\0\0\0\4\3\2\1", 8) + std::string("\1\0\0\0", 4);
    // A vector takes 12 bytes for x, y and z; its w is not written.
    float xyz[3] = {1, 2, 3};
    expected.append(reinterpret_cast<const char*>(xyz), 12);
    EXPECT_EQ(bytes, expected);
}

TEST_F(FileIOTest, VectorsReadBackWithTheSpareSlotZero) {
    std::string path = Reopen(Bytes([](XFileIO& io) {
        XArray<XVector3> points;
        points.Resize(2, XVector3(4, 5, 6));
        io.DoData(points);
    }));
    XFileIO in(path.c_str(), true);
    XArray<XVector3> points;
    points.Resize(1);
    // A nonzero w beforehand shows that the read resets it, rather than leaving what the element
    // held.
    points[0].w = 9;
    // One for the count and two for the vectors; the array grows from 1 element to 2.
    ASSERT_EQ(in.DoData(points), 3u);
    EXPECT_EQ(points[1], XVector3(4, 5, 6));
    EXPECT_EQ(points[0].w, 0);
}

TEST_F(FileIOTest, ReadsAtTheEndReportTheShortTransfer) {
    std::string path = Reopen("");
    XFileIO in(path.c_str(), true);
    uint32_t v = 0;
    EXPECT_EQ(in.DoData(&v), 0u);
    EXPECT_TRUE(log.Has(kLogError, "XFileIO::DoData : expected to read/write 1 elements got 0"));
}

TEST_F(FileIOTest, CountsAreCheckedAgainstTheBytesLeft) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first count is 0x7fffffff with nothing behind it. The second claims 2 elements, 8 bytes,
    // where only 4 remain; the result is 0, so not even the one element present is counted.
    const Case cases[] = {
        {"huge count", std::string("\xff\xff\xff\x7f", 4)},
        {"count one short", std::string("\x02\0\0\0\1\0\0\0", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Reopen(c.bytes);
        XFileIO in(path.c_str(), true);
        XArray<uint32_t> ids;
        EXPECT_EQ(in.DoData(ids), 0u);
        EXPECT_LT(ids.Capacity(), 3u); // nothing was sized from the count
    }
    std::string path = Reopen(std::string("\xff\xff", 2) + "abc");
    XFileIO in(path.c_str(), true);
    std::string text;
    EXPECT_EQ(in.DoData(text), 0u);
}

TEST_F(FileIOTest, ReadsStopAtTheLimit) {
    std::string path = Reopen(std::string("\1\0\0\0\2\0\0\0", 8));
    XFileIO in(path.c_str(), true);
    // The file has 8 bytes, but from its start a limit of 4 leaves room for one value. Asking for
    // two gives 0, not a partial 1.
    in.SetLimit(4);
    uint32_t v[2] = {};
    EXPECT_EQ(in.DoData(v, 2), 0u);
}

TEST_F(FileIOTest, OverlongStringsAreRefusedOnWrite) {
    Bytes([&](XFileIO& io) {
        // 70000 exceeds 65535, the largest length the 2-byte prefix can hold.
        std::string longText(70000, 'x');
        EXPECT_EQ(io.DoData(longText), 0u);
    });
    EXPECT_TRUE(log.Has(kLogError, "longer than"));
}

TEST(TextStreamTest, CheckKeywordIgnoresCaseAndKeepsTheLoweredWord) {
    XTextIn in(std::string("UsEr user: other"));
    std::string word;
    EXPECT_TRUE(CheckKeyword("user", in, word));
    // The whole word is compared, so the colon makes this a mismatch. A failed check still
    // consumes its word, which is why the next call sees "other".
    EXPECT_FALSE(CheckKeyword("user", in, word));
    EXPECT_EQ(word, "user:");
    EXPECT_FALSE(CheckKeyword("USER", in, word));
    EXPECT_EQ(word, "other");
}

TEST(TextStreamTest, QuotedValues) {
    struct Case {
        const char* text;
        const char* value;
        bool ok;
    };
    const Case cases[] = {
        {"  \"a b\"", "a b", true}, {"bare rest", "bare", true}, {"\"\"", "", true},
        {"\"open", "open", false},   {"   ", "", false},         {"last", "last", true},
        // A bare word drops the double quotes in it, which a quoted value could not carry.
        {"a\"b\" rest", "ab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XTextIn in{std::string(c.text)};
        std::string value;
        EXPECT_EQ(ReadQuotedString(in, value), c.ok);
        // A failed read's value is not compared, so "open" in the unclosed row says nothing about
        // the output.
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(TextStreamTest, NumbersAreFormattedLikeADefaultStream) {
    struct Case {
        float value;
        const char* text;
    };
    // Six significant digits are kept, so 0.95002198 becomes 0.950022. Exponent form begins at 1e6
    // and below 0.0001, and negative zero keeps its sign.
    const Case cases[] = {{1.5f, "1.5"},        {0.1f, "0.1"},     {1000.0f, "1000"},   {0.95002198f, "0.950022"},
                          {1e6f, "1e+06"},      {1e-5f, "1e-05"},  {-0.0f, "-0"},       {123456789.0f, "1.23457e+08"},
                          {0.0001f, "0.0001"}, {2.0f / 3, "0.666667"}};
    for (const Case& c : cases) {
        XTextOut out;
        out << c.value;
        EXPECT_EQ(out.Text(), c.text);
        std::ostringstream reference;
        reference << c.value;
        EXPECT_EQ(out.Text(), reference.str());
    }
}

TEST(TextStreamTest, NumbersParseInPlaceLikeAStream) {
    XTextIn in(std::string(" 1.5e3 +2 -7 12abc"));
    float f = 0;
    int32_t i = 0;
    uint32_t u = 0;
    EXPECT_TRUE(in.Read(f));
    EXPECT_EQ(f, 1500);
    EXPECT_TRUE(in.Read(i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(in.Read(u)); // a negative count is refused
    EXPECT_TRUE(in.Fail());
    // A new stream is used because the refused -7 left the first one failed. The number ends where
    // the letters begin, and "abc" stays for the next read.
    XTextIn rest(std::string("12abc"));
    EXPECT_TRUE(rest.Read(i));
    std::string word;
    EXPECT_TRUE(rest.ReadWord(word));
    EXPECT_EQ(word, "abc");
}

TEST(MatrixTest, InverseDeterminantAndThreshold) {
    XMatrix identity;
    EXPECT_EQ(MatrixDeterminant(identity), 1);
    XMatrix inverse;
    // A default XMatrix is the identity, so one element is spoiled first to show that InvertMatrix
    // writes its output.
    inverse.m[0][1] = 5;
    InvertMatrix(inverse, identity);
    EXPECT_EQ(inverse, identity);

    // The determinant of such a matrix is s cubed: 0.000343 for 0.07 and 0.000512 for 0.08. The
    // first is refused, leaving the output as it was with its 42, and the second is inverted to 1
    // / 0.08 = 12.5.
    auto scale = [](float s) {
        XMatrix m;
        m.m[0][0] = m.m[1][1] = m.m[2][2] = s;
        return m;
    };
    XMatrix untouched;
    untouched.m[3][3] = 42;
    XMatrix result = untouched;
    InvertMatrix(result, scale(0.07f));
    EXPECT_EQ(result, untouched);
    InvertMatrix(result, scale(0.08f));
    EXPECT_FLOAT_EQ(result.m[0][0], 12.5f);

    XMatrix move;
    move.m[3][0] = 2;
    move.m[3][2] = -3;
    InvertMatrix(result, move);
    EXPECT_FLOAT_EQ(result.m[3][0], -2);
    EXPECT_FLOAT_EQ(result.m[3][2], 3);
    EXPECT_FLOAT_EQ(result.m[0][0], 1);
}

TEST(MatrixTest, ReadMatrixFillsStorageOrder) {
    // The numbers fill m row by row, so the 13th to 15th land in m[3][0] to m[3][2], the
    // translation.
    XTextIn in(std::string("1 0 0 0 0 1 0 0 0 0 1 0 5 6 7 1"));
    XMatrix m;
    ReadMatrix(in, m);
    EXPECT_EQ(m.m[3][0], 5);
    EXPECT_EQ(m.m[3][1], 6);
    EXPECT_EQ(m.m[3][2], 7);
    // When the input runs out, the numbers already read are kept and m[1][1] still holds its
    // identity value.
    XTextIn shortInput(std::string("2 3"));
    XMatrix partial;
    ReadMatrix(shortInput, partial);
    EXPECT_TRUE(shortInput.Fail());
    EXPECT_EQ(partial.m[0][1], 3);
    EXPECT_EQ(partial.m[1][1], 1);
}

TEST(LoggerTest, FormattedMessagesAreCutTo1023Characters) {
    VRQTest::CaptureLogger capture;
    std::string longText(2000, 'y');
    capture.Logf(kLogInfo, "%s", longText.c_str());
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].text.size(), 1023u);
}

TEST(LoggerTest, ConsoleLoggerPrefixesTheLevel) {
    SetLogger(nullptr);
    ::testing::internal::CaptureStdout();
    GetLogger()->Log(kLogError, "x");
    GetLogger()->Log(kLogWarning, "w");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Error : x\nWarning : w\n");
    VRQTest::CaptureLogger capture;
    InitSdk(&capture);
    EXPECT_EQ(GetLogger(), &capture);
    // GetLogger has been returning a pointer to the local capture, so it is detached before that
    // object is destroyed.
    InitSdk(nullptr);
    EXPECT_NE(GetLogger(), &capture); // back to the console
    ReleaseSdk();
}

// A file read in pieces of any size gives the same words, numbers and lines as
// the same text held in memory, whatever a piece boundary cuts.
TEST(TextStreamTest, PiecewiseReadingMatchesInMemoryReading) {
    const std::string text = "KEY  word\t-1.25e+02 +7 \"quoted value\" 42\nrest of line\r\n 3.5}";
    auto readAll = [](VRQ::XTextIn& in) {
        std::string out, word, quoted, line;
        float f = 0;
        int32_t i = 0;
        uint32_t u = 0;
        double d = 0;
        in.ReadWord(word);
        out += word + "|";
        in.ReadWord(word);
        out += word + "|";
        in.Read(f);
        in.Read(i);
        out += std::to_string(f) + "|" + std::to_string(i) + "|";
        ReadQuotedString(in, quoted);
        in.Read(u);
        out += quoted + "|" + std::to_string(u) + "|";
        // Takes the newline after 42; without this, ReadLine would return an empty line instead of
        // "rest of line".
        in.Get();
        in.ReadLine(line);
        out += line + "|";
        in.Read(d);
        in.ReadWord(word);
        // The end and fail states join the result, so they are compared along with the values.
        out += std::to_string(d) + "|" + word + "|" + (in.AtEnd() ? "end" : "more") + (in.Good() ? "" : "fail");
        return out;
    };
    // Braces are needed, because parentheses here would declare a function named memory.
    VRQ::XTextIn memory{std::string(text)};
    const std::string expected = readAll(memory);
    // Pieces of 1 split the text at every character, while 64 holds all 60 characters at once.
    for (size_t piece : {1, 2, 3, 5, 7, 11, 64}) {
        SCOPED_TRACE(piece);
        FILE* file = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file);
        // The write left the position at the end, and C requires a reposition between writing and
        // reading the same stream.
        std::rewind(file);
        VRQ::XTextIn in(file, text.size(), piece);
        EXPECT_EQ(readAll(in), expected);
        EXPECT_EQ(in.Position(), text.size());
        std::fclose(file);
    }
}

// A word or a line far longer than a piece is read at a cost linear in its length: read
// again from its start after every piece, it would cost its length times the pieces.
TEST(TextStreamTest, LongWordsAndLinesAcrossManyPiecesCostTheirLengthOnce) {
    uint64_t examined[2] = {};
    for (size_t scale : {1, 4}) {
        SCOPED_TRACE(scale);
        // A word has 262144 characters at scale 1 and 1048576 at scale 4, so with pieces of 1024
        // it spans at least 256 or 1024 of them.
        const std::string longWord(scale << 18, 'w');
        const std::string text = longWord + " " + longWord + "\nend";
        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
        VRQ::XTextIn in(file, text.size(), 1024);
        std::string word, line;
        EXPECT_TRUE(in.ReadWord(word));
        EXPECT_EQ(word.size(), longWord.size());
        // Takes the blank between the long words, so the line is exactly the second one.
        in.Get();
        EXPECT_TRUE(in.ReadLine(line));
        EXPECT_TRUE(in.ReadWord(word));
        std::fclose(file);
        EXPECT_EQ(line.size(), longWord.size());
        EXPECT_EQ(word, "end");
        examined[scale != 1] = in.Examined();
        EXPECT_LE(in.Examined(), 3 * text.size()) << "each character looked at a few times at most";
    }
    // A cost growing with the square of the length would give about 16 times the work; 5 leaves
    // some slack over the linear 4.
    EXPECT_LE(examined[1], 5 * examined[0]) << "four times the length, about four times the work";
}

TEST(TextStreamTest, BoolsAreZeroOrOne) {
    VRQ::XTextIn in(std::string("1 0 2"));
    bool b = false;
    EXPECT_TRUE(in.Read(b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(in.Read(b));
    EXPECT_FALSE(b);
    // A 2 is refused and sets the fail state, rather than being taken as true.
    EXPECT_FALSE(in.Read(b));
    EXPECT_TRUE(in.Fail());
}

// A peeked word stays to be read, also when it spans the pieces of a file.
TEST(TextStreamTest, PeekedWordsAreReadAgain) {
    const std::string text = "  1.5\n\t}  longword}\n";
    // The 9 characters of the last word do not fit a piece of 1, 2 or 3, so peeking at it has to
    // join pieces.
    for (size_t piece : {1, 2, 3, 64}) {
        SCOPED_TRACE(piece);
        FILE* file = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
        VRQ::XTextIn in(file, text.size(), piece);
        EXPECT_EQ(in.PeekWord(), "1.5");
        float f = 0;
        EXPECT_TRUE(in.Read(f));
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(in.PeekWord(), "}");
        EXPECT_EQ(in.PeekWord(), "}");
        std::string word;
        EXPECT_TRUE(in.ReadWord(word));
        EXPECT_EQ(word, "}");
        EXPECT_EQ(std::string(in.PeekWord()), "longword}");
        EXPECT_TRUE(in.ReadWord(word));
        EXPECT_EQ(word, "longword}");
        // Just the newline is left: peeking then gives an empty word without setting the fail
        // state.
        EXPECT_EQ(in.PeekWord(), "");
        EXPECT_TRUE(in.Good());
        std::fclose(file);
    }
}
