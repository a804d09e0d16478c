#pragma once
#include "MString.h"

class MFileIO {
public:
    // Path of the open scene; empty for a scene that was never named.
    static MString currentFile();
    static MStatus setCurrentFile(const MString& path);
    // Empties the scene (the host state stays).
    static MStatus newFile(bool force = true);
};
