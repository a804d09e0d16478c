#pragma once
// Converter tests: one writer run on a file of its own with a live exporter core, the
// transform body the same node gets, and the library's view of an exported file.
#include <functional>
#include <string>

#include "../WriterLines.h"
#include "ChunkWriter.h"
#include "ExportFixture.h"
#include "ExporterCore.h"
#include "NodeRegistry.h"
#include "VRQ/VRQ.h"

class WriterTest : public CoreTest {
protected:
    VRQ::NodeRegistry& R() { return core->Registry(); }

    // Collects the scene under the default options and `extra`.
    void Collect(const std::string& extra) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + extra);
        R().CollectScene();
    }

    // The text one writer run writes at the top level; the run's result is `expected`.
    std::string Written(const std::function<bool(VRQ::ChunkWriter&)>& write, bool expected = true) {
        const std::string path = Path("chunk.vrq");
        bool ok = false;
        {
            VRQ::ChunkWriter writer(path);
            ok = write(writer);
        }
        EXPECT_EQ(ok, expected);
        return ReadFile(path);
    }

    // The transform part of a node's chunk, one level in.
    std::string Body(const char* node) {
        return Written([&](VRQ::ChunkWriter& w) {
            w.PushIndent();
            return w.WriteTransformPart(Node(node), R());
        });
    }

    // The header and id line of a top-level chunk.
    std::string Header(const char* keyword, const char* name, int id) {
        return std::string(keyword) + " " + name + "\n{\n\tid " + std::to_string(id) + "\n";
    }

    int Id(const char* node) { return R().IdOfNode(Node(node)); }
    std::string IdText(const char* node) { return std::to_string(Id(node)); }

    // Exports the whole scene as ASCII under `extra` options (in a core of its own), loads
    // the file, runs `check` on the model, and again after a trip through the binary form;
    // the ASCII the library writes is the same both times.
    void ExportAndLoad(const std::string& extra, const std::function<void(VRQ::XModel&)>& check) {
        core.reset();
        const std::string path = Path("scene.vrq");
        UseOptions(std::string(VRQ::kDefaultOptionString) + extra);
        {
            VRQ::ExporterCore exporter;
            ASSERT_TRUE(exporter.ExportAll(path)) << (Errors().empty() ? "" : Errors().back());
        }
        VRQ::InitSdk();
        {
            VRQ::XModel ascii;
            ASSERT_EQ(ascii.Load(path), VRQ::kFileOk);
            check(ascii);
            ascii.GetSaveFlags().Set(VRQ::kSaveAscii);
            ASSERT_EQ(ascii.Save(Path("first.vrq")), VRQ::kFileOk);
            ascii.GetSaveFlags().Clear(VRQ::kSaveAscii);
            ASSERT_EQ(ascii.Save(Path("binary.vrq")), VRQ::kFileOk);
            VRQ::XModel binary;
            ASSERT_EQ(binary.Load(Path("binary.vrq")), VRQ::kFileOk);
            check(binary);
            binary.GetSaveFlags().Set(VRQ::kSaveAscii);
            ASSERT_EQ(binary.Save(Path("second.vrq")), VRQ::kFileOk);
            EXPECT_EQ(VRQTest::WithoutWriterLines(ReadFile(Path("first.vrq"))), VRQTest::WithoutWriterLines(ReadFile(Path("second.vrq"))));
        }
        VRQ::ReleaseSdk();
        core = std::make_unique<VRQ::ExporterCore>();
    }

    template <typename T>
    static T* Find(VRQ::XModel& model, const char* name) {
        auto* node = dynamic_cast<T*>(model.FindNode(name));
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    static std::vector<std::string> Warnings() { return vrqhost::messages(vrqhost::LogEntry::Warning); }
};
