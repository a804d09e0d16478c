/*
 * Sorts a tool's words from left to right into flags and operands, and stops at the first help,
 * version or unknown option. In that case the exit code becomes 0 or 2 and Finished() is true;
 * otherwise it stays -1 and the tool goes on with Has() and Operands().
 */
#include "CommandLine.h"

#include <algorithm>
#include <cstdio>

#include "VRQ/Model.h"
#include "VRQ/Version.h"

namespace VRQTools {

namespace {
void PrintUsage(const ToolDescription& tool, FILE* out) { std::fprintf(out, "usage: %s\n", tool.usage); }
} // namespace

// The description is kept by reference and must outlive this object.
CommandLine::CommandLine(const ToolDescription& tool, int argc, char** argv) : m_tool(tool) {
    bool flagsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // A lone "-" is too short to be an option and counts as an operand.
        if (flagsEnded || word.size() < 2 || word[0] != '-') {
            m_operands.push_back(word);
        } else if (word == "--") {
            flagsEnded = true;
        } else if (word == "-h" || word == "--help") {
            PrintUsage(tool, stdout);
            m_exitCode = 0;
            return;
        } else if (word == "--version") {
            std::printf("%s (VRQ toolkit) %s, writing VRQ format version %d\n", tool.name, VRQ_VERSION_STRING,
                        VRQ::kVrqVersion);
            m_exitCode = 0;
            return;
        } else if (std::find(tool.flags.begin(), tool.flags.end(), word) != tool.flags.end()) {
            m_flags.insert(word);
        } else {
            std::fprintf(stderr, "%s: unknown option %s\n", tool.name, word.c_str());
            // The problem is already printed, so only the usage follows.
            m_exitCode = UsageError(nullptr);
            return;
        }
    }
}

int CommandLine::UsageError(const char* problem) const {
    if (problem) std::fprintf(stderr, "%s: %s\n", m_tool.name, problem);
    PrintUsage(m_tool, stderr);
    return 2;
}

} // namespace VRQTools
