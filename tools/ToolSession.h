#pragma once
// A tool's hold on the library, for the length of its run.

namespace VRQTools {

// Sets up the library for a tool (its messages to standard error) and shuts it down. A write
// beyond the file-size limit then fails as a write ("File too large") instead of ending the
// process, so the save reports it and leaves no temporary file.
class ToolSession {
public:
    ToolSession();
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;
};

} // namespace VRQTools
