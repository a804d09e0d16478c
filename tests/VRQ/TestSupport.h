#pragma once
// Shared helpers of the format library tests: a logger that records messages,
// a started library per test, temporary files, and round trips through both forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "../WriterLines.h"
#include "VRQ/VRQ.h"

namespace VRQTest {

// An array holding the given values, in order.
template <class T>
VRQ::XArray<T> ArrayOf(std::initializer_list<T> values) {
    VRQ::XArray<T> a;
    for (const T& v : values) a.PushBack(v);
    return a;
}

// The values of an array, for comparing with a list.
template <class T>
std::vector<T> VectorOf(const VRQ::XArray<T>& a) {
    return std::vector<T>(a.begin(), a.end());
}

// Little-endian bytes of binary fields, for hand-made bodies.
inline std::string BytesOfU32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
inline std::string BytesOfF32(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
inline std::string BytesOfU32s(std::initializer_list<uint32_t> words) {
    std::string bytes;
    for (uint32_t w : words) bytes += BytesOfU32(w);
    return bytes;
}
inline std::string BytesOfString(const std::string& s) {
    uint16_t n = static_cast<uint16_t>(s.size());
    return std::string(reinterpret_cast<const char*>(&n), 2) + s;
}
// A shading input record: connected id, colour, name.
inline std::string InputRecord(const std::string& name, uint32_t id, float r = 0, float g = 0, float b = 0,
                               float a = 1) {
    return BytesOfU32(id) + BytesOfF32(r) + BytesOfF32(g) + BytesOfF32(b) + BytesOfF32(a) + BytesOfString(name);
}

// The header line of an ASCII scene file.
inline const std::string kHeader = "|VRQ_004A#0000#00000000|\n";
// The header line of a version-3 ASCII scene file.
inline const std::string kHeader3 = "|VRQ_003A#0000#00000000|\n";

struct Message {
    int level;
    std::string text;
};

class CaptureLogger : public VRQ::XLogger {
public:
    void Output(int level, const std::string& message) override { messages.push_back({level, message}); }
    bool Has(int level, const std::string& part) const {
        for (const Message& m : messages)
            if (m.level == level && m.text.find(part) != std::string::npos) return true;
        return false;
    }
    int Count(int level, const std::string& part) const {
        int n = 0;
        for (const Message& m : messages)
            if (m.level == level && m.text.find(part) != std::string::npos) ++n;
        return n;
    }
    std::string All() const {
        std::string all;
        for (const Message& m : messages) all += std::to_string(m.level) + ": " + m.text + "\n";
        return all;
    }
    std::vector<Message> messages;
};

// Starts the library with a capturing logger for each test.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override { VRQ::InitSdk(&log); }
    void TearDown() override {
        VRQ::ReleaseSdk();
        VRQ::SetLogger(nullptr);
        for (const std::string& path : m_files) std::remove(path.c_str());
    }
    // A fresh path in the temporary folder, removed after the test.
    std::string TempPath(const std::string& leaf) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + leaf;
        for (char& c : name)
            if (c == '/') c = '_';
        std::string path = ::testing::TempDir() + name;
        m_files.push_back(path);
        return path;
    }
    CaptureLogger log;

private:
    std::vector<std::string> m_files;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string DataPath(const std::string& leaf) { return std::string(VRQ_TEST_DATA) + "/" + leaf; }

// The ASCII text of a model.
inline std::string AsciiOf(VRQ::XModel& model) {
    VRQ::XTextOut out;
    model.SaveAscii(out);
    return out.Take();
}

// Parses text into a fresh model the way a load does; returns the load result.
inline int ReadText(VRQ::XModel& model, const std::string& text) {
    model.Clear();
    VRQ::XTextIn in(text);
    int result = model.ReadAscii(in, "memory.vrq", true);
    model.FinishLoad();
    model.ContinueAfterLargestId();
    return result;
}

// Saves the model in binary form to path and loads it back into out.
inline int BinaryRoundTrip(VRQ::XModel& model, const std::string& path, VRQ::XModel& out) {
    bool ascii = model.GetSaveFlags().Test(VRQ::kSaveAscii);
    model.GetSaveFlags().Clear(VRQ::kSaveAscii);
    int saved = model.Save(path);
    if (ascii) model.GetSaveFlags().Set(VRQ::kSaveAscii);
    if (saved != 0) return saved;
    return out.Load(path, true);
}

// The bytes of the model saved in binary form to path; empty when the save fails.
inline std::string BinaryBytes(VRQ::XModel& model, const std::string& path) {
    bool ascii = model.GetSaveFlags().Test(VRQ::kSaveAscii);
    model.GetSaveFlags().Clear(VRQ::kSaveAscii);
    int saved = model.Save(path);
    if (ascii) model.GetSaveFlags().Set(VRQ::kSaveAscii);
    return saved == 0 ? ReadFile(path) : std::string();
}

// The text body of one node (its chunk without the frame).
inline std::string BodyOf(VRQ::XBase& node) {
    VRQ::XTextOut out;
    node.WriteChunk(out);
    return out.Take();
}

// Reads a text body into the node; the chunk reader's result.
inline bool ReadBody(VRQ::XBase& node, const std::string& text) {
    VRQ::XTextIn in(text);
    return node.ReadChunk(in);
}

// The node chunks of a model as a save writes them, without header and definitions.
inline std::string ChunksOf(VRQ::XModel& model) {
    VRQ::XArray<VRQ::XBase*> nodes;
    model.NodesToSave(nodes);
    VRQ::XTextOut out;
    for (VRQ::XBase* node : nodes) node->WriteNode(out);
    return out.Take();
}

// The bytes a binary writer (a callable taking an XFileIO&) produces; empty when it fails.
template <class Write>
std::string BytesWrittenBy(Write write) {
    FILE* file = std::tmpfile();
    if (!file) return std::string();
    bool written;
    {
        VRQ::XFileIO out(file, false);
        written = write(out);
    }
    std::string bytes;
    long size = std::ftell(file);
    if (written && size > 0) {
        bytes.resize(static_cast<size_t>(size));
        std::rewind(file);
        if (std::fread(&bytes[0], 1, bytes.size(), file) != bytes.size()) bytes.clear();
    }
    std::fclose(file);
    return bytes;
}

// Runs a binary reader (a callable taking an XFileIO&) over exactly these bytes; its result.
template <class Read>
bool ReadBytesWith(const std::string& bytes, Read read) {
    FILE* file = std::tmpfile();
    if (!file) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    std::rewind(file);
    bool result;
    {
        VRQ::XFileIO in(file, true);
        result = read(in);
    }
    std::fclose(file);
    return result;
}

// Reads binary bytes into a fresh model the way a load does; returns the load result.
inline int ReadBinary(VRQ::XModel& model, const std::string& bytes) {
    model.Clear();
    int version = 0;
    int result = VRQ::CheckVrqHeader(bytes.substr(0, 25), "memory.vrq", 'B', version);
    if (result != VRQ::kFileOk) return result;
    model.SetFileVersion(version);
    ReadBytesWith(bytes, [&](VRQ::XFileIO& io) { return (result = model.ReadBin(io, true)) == VRQ::kFileOk; });
    model.FinishLoad();
    model.ContinueAfterLargestId();
    return result;
}

// A node's binary body as written after its chunk header, and reading one back.
inline std::string BinaryBodyOf(VRQ::XBase& node) {
    return BytesWrittenBy([&node](VRQ::XFileIO& io) { return node.DoData(io); });
}
inline bool ReadBinaryBody(VRQ::XBase& node, const std::string& bytes) {
    return ReadBytesWith(bytes, [&node](VRQ::XFileIO& io) { return node.DoData(io); });
}

// The body and size of a bare node of a base class under the given name: what
// a derived node's own lines and bytes follow.
template <class Base>
std::string BareBodyOf(VRQ::XModel& model, const std::string& name, uint32_t* size = nullptr) {
    Base base(&model);
    base.SetName(name);
    if (size) *size = base.GetDataSize();
    return BodyOf(base);
}

// A chunk of a transform kind with a default bone body (as a version-4 file,
// or a version-3 one without the newer transform keys), then the given lines.
std::string TransformChunk(const std::string& keyword, const std::string& name, uint32_t id,
                           const std::string& lines, int version = 4);

// A transform-derived node's version-4 binary body cut to the version-3
// layout: the bone part without the fields that version 4 added (rotation
// order to limits), then the first ownBytes bytes after the bone part.
std::string VersionThreeBoneBody(VRQ::XBase& node, size_t ownBytes);

// A model's text with a version-3 header, read the way a load does; the load result.
int ReadVersion3Text(VRQ::XModel& model, const std::string& chunks);

// Every node reports the size it writes: the chunk sizes of a saved binary file
// add up and each node's GetDataSize equals its chunk's bytes.
::testing::AssertionResult SizesMatchBytes(VRQ::XModel& model);

// Reads text into model and checks that the model writes its node chunks back
// exactly as chunks, and again after a binary save to path and a load into back,
// with every node's size equal to its bytes in both models.
::testing::AssertionResult RoundTripsInBothForms(VRQ::XModel& model, const std::string& text,
                                                 const std::string& chunks, const std::string& path,
                                                 VRQ::XModel& back);

} // namespace VRQTest
