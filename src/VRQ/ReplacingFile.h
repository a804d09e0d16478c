#pragma once
// A file written beside its target under a temporary name and renamed over the
// target only once it is complete: a failed write leaves an existing target as
// it was and no partial file behind, and a reader of the target sees either the
// old file or the new one, whole. A target that is a symbolic link is written
// through: the file it points to is replaced and the link stays. A target that
// is no regular file (a device, a pipe) is written in place.
#include <cstdio>
#include <string>

namespace VRQ {

class XReplacingFile {
public:
    explicit XReplacingFile(const std::string& target);
    // Removes the temporary file unless it was committed.
    ~XReplacingFile();
    XReplacingFile(const XReplacingFile&) = delete;
    XReplacingFile& operator=(const XReplacingFile&) = delete;

    // The temporary file, open for binary writing; null when it cannot be created.
    FILE* File() const { return m_file; }
    // Closes the temporary file and renames it over the target; false when any
    // write, the close or the rename failed.
    bool Commit();
    // The file system's reason for the last failure ("No space left on device").
    const std::string& Reason() const { return m_reason; }
    // The path the file replaces (a symbolic link's final target).
    const std::string& Target() const { return m_target; }
    // The path the bytes go to until Commit (the temporary file, or the target
    // when it is written in place); a writer of its own may open it by name.
    const std::string& WrittenPath() const { return m_temporary.empty() ? m_target : m_temporary; }

private:
    void Fail();

    std::string m_target;
    std::string m_temporary;
    std::string m_reason;
    FILE* m_file = nullptr;
};

} // namespace VRQ
