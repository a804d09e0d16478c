#pragma once
// The command line every tool reads the same way: -h/--help and --version, the tool's own
// flags in any position, "--" before operands that begin with a dash, and usage with exit
// code 2 for anything else.
#include <set>
#include <string>
#include <vector>

namespace VRQTools {

struct ToolDescription {
    const char* name;
    const char* usage;          // the lines after "usage: "
    std::vector<std::string> flags;  // the tool's own flags, beside -h, --help and --version
};

class CommandLine {
public:
    CommandLine(const ToolDescription& tool, int argc, char** argv);

    // Set when the tool is done before it starts: 0 after help or version, 2 after usage.
    bool Finished() const { return m_exitCode >= 0; }
    int ExitCode() const { return m_exitCode; }
    bool Has(const std::string& flag) const { return m_flags.count(flag) != 0; }
    const std::vector<std::string>& Operands() const { return m_operands; }
    // Prints the usage to standard error and returns 2, for operands the tool cannot use.
    int UsageError(const char* problem) const;

private:
    const ToolDescription& m_tool;
    std::set<std::string> m_flags;
    std::vector<std::string> m_operands;
    int m_exitCode = -1;
};

} // namespace VRQTools
