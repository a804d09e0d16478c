#pragma once
// The options script: "[mel]" ... "[/mel]" blocks run as host MEL, the rest is one Lua
// chunk run after the file is read.
#include <string>
#include <vector>

namespace VRQ {

class ExporterCore;

struct OptionsScriptParts {
    std::vector<std::string> melBlocks;  // in file order, each run as one command
    std::string lua;
};

// Splits script bytes; a 0 byte ends the script, every other byte is text.
OptionsScriptParts SplitOptionsScript(const std::string& bytes);

// Runs the script at path; a file that cannot be read is no script. Always true.
bool RunOptionsScript(ExporterCore& core, const char* path);
// Runs -luaext or the user's vrqOptions.lua; false (and no script) when the host's time
// unit has no supported frame rate.
bool FindOptionsScript(ExporterCore& core);

} // namespace VRQ
