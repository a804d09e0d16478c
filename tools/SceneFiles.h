#pragma once
// Loading and saving scene files for a tool, each failure said in words with the file.
#include <string>

#include "VRQ/Model.h"

namespace VRQTools {

// What keeps a path from being read as a scene ("no such file", "is a folder"); empty when
// nothing does.
std::string InputProblem(const std::string& path);
// What keeps the user from saving over a path: a write-protected file, a folder that does not
// let a new file be made; empty when nothing does.
std::string OutputProblem(const std::string& path);
// A load or save result in words.
const char* LoadResultText(int result);
const char* SaveResultText(int result);

// Loads a scene; false after a line "TOOL: cannot load PATH: REASON" on standard error.
bool LoadScene(const char* tool, const std::string& path, VRQ::XModel& model);
// Saves a scene, never over a file the user may not write; false after a line
// "TOOL: cannot save PATH: REASON" on standard error.
bool SaveScene(const char* tool, const std::string& path, VRQ::XModel& model);

} // namespace VRQTools
