/*
 * Turns an options script into host MEL commands and one Lua chunk and runs both for an export.
 * FindOptionsScript checks the frame rate, picks the file and hands its path to RunOptionsScript,
 * which reads the bytes, has SplitOptionsScript part them and runs the MEL blocks ahead of the
 * Lua. Only an unsupported frame rate makes the result false; a script that is missing or fails to
 * run does not.
 */
#include "OptionsScript.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <MGlobal.h>

#include "ExportOptions.h"
#include "animation/AnimationWriters.h"
#include "converters/CustomNodeTypes.h"

namespace VRQ {

// Walks the bytes once, sending text to mel or parts.lua according to inMel and switching at each
// complete tag. For example "a[mel]b[/mel]c" gives the block "b" and the Lua text "ac". A block
// still open at the end is kept as a block.
OptionsScriptParts SplitOptionsScript(const std::string& bytes) {
    OptionsScriptParts parts;
    std::string mel;
    bool inMel = false;
    const size_t n = std::min(bytes.find('\0'), bytes.size());
    size_t i = 0;
    while (i < n) {
        const char c = bytes[i++];
        std::string& text = inMel ? mel : parts.lua;
        if (c != '[') {
            text += c;
            continue;
        }
        const char* tag = inMel ? "/mel]" : "mel]";
        const size_t length = std::strlen(tag);
        const size_t start = i - 1;
        size_t matched = 0;
        while (matched < length && i < n && bytes[i] == tag[matched]) {
            ++i;
            ++matched;
        }
        if (matched == length) {
            if (inMel) {
                parts.melBlocks.push_back(mel);
                mel.clear();
            }
            inMel = !inMel;
            continue;
        }
        // A broken tag is text, the byte that broke it included; a '[' among them
        // starts no tag.
        if (i < n) ++i;
        // For "[[mel]" the second '[' breaks the tag and is copied with the first, so "mel]"
        // follows as plain text and no block opens.
        text.append(bytes, start, i - start);
    }
    if (inMel) parts.melBlocks.push_back(mel);
    return parts;
}

namespace {

// Why a named options script cannot be read; empty when it can. A pipe or a device is
// refused: reading one could block the export for ever.
std::string UnreadableReason(const std::string& path) {
    // The calls below take the path as a C string, which would end at the zero and name another
    // file.
    if (path.find('\0') != std::string::npos) return "a zero character in its name";
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    if (access(path.c_str(), R_OK) != 0) return std::strerror(errno);
    return std::string();
}

} // namespace

bool RunOptionsScript(ExporterCore&, const char* path) {
    if (!path) return true;
    FILE* file = std::fopen(path, "rb");
    if (!file) return true;
    std::string bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    std::fclose(file);

    const OptionsScriptParts parts = SplitOptionsScript(bytes);
    // The blocks run before any Lua, even when the file has them after it.
    for (const std::string& block : parts.melBlocks) MGlobal::executeCommand(MString(block), false, false);
    lua_State* lua = LuaState();
    if (lua && luaL_loadstring(lua, parts.lua.c_str()) == 0) {
        // Errors are not reported; what the script declared before one stays declared.
        if (lua_pcall(lua, 0, 0, 0) != 0) lua_pop(lua, 1);
    } else if (lua) {
        lua_pop(lua, 1);
    }
    return true;
}

bool FindOptionsScript(ExporterCore& core) {
    if (FramesPerSecond() == 0) {
        MGlobal::displayError("Unable to export - using an un-supported framerate");
        return false;
    }
    const std::string luaext = CurrentOptions ? CurrentOptions->luaext : std::string();
    if (!luaext.empty()) {
        const std::string reason = UnreadableReason(luaext);
        if (reason.empty())
            RunOptionsScript(core, luaext.c_str());
        else
            MGlobal::displayWarning(MString("The options script ") + luaext.c_str() + " named by -luaext cannot be read (" +
                                    reason.c_str() + "); the export goes on without it");
        // Once -luaext is given, the user's vrqOptions.lua is not tried, even if the named file
        // was refused.
        return true;
    }
    MString folder;
    MGlobal::executeCommand("internalVar -upd", folder, false, false);
    const std::string path = folder.str() + "vrqOptions.lua";
    RunOptionsScript(core, path.c_str());
    return true;
}

} // namespace VRQ
