#pragma once
// Every exporter test starts from a fresh host scene, an empty message log, the
// translator's default options as the current options and a folder of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <MFnDependencyNode.h>
#include <MGlobal.h>
#include <MSelectionList.h>
#include <vrqhost/Host.h>

#include "ExportOptions.h"
#include "Text.h"

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes options from a string the current options.
    void UseOptions(const std::string& text);
    void mel(const std::string& text);
    std::string melString(const std::string& text);
    int melInt(const std::string& text);
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    static MObject Node(const std::string& name);
    static std::vector<std::string> Errors() { return vrqhost::messages(vrqhost::LogEntry::Error); }

    std::string folder;
    std::unique_ptr<VRQ::ExportOptions> options;
};

namespace VRQ {
class ExporterCore;
}

// With an exporter core alive: the registry, the script interpreter and the MEL id
// globals exist.
class CoreTest : public ExportTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs Lua text in the core's interpreter, as the options script's text runs.
    void Script(const std::string& lua);
    std::unique_ptr<VRQ::ExporterCore> core;
};

namespace VRQ {
struct NewNodeDesc;
}
// Declares a NEW_NODE type as the options script would; it lives until the core ends.
VRQ::NewNodeDesc& DeclareNewType(const char* type, const char* header, int kind);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
