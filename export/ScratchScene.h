#pragma once
// The text a binary export converts: a file of the export's own beside the target, named
// with the scene extension (the library loads scene files by their extension) and
// removed when the export ends.
#include <string>

namespace VRQ {

class ScratchScene {
public:
    // Makes a new, empty file beside target; Path() is empty when it cannot be made
    // (errno says why).
    explicit ScratchScene(const std::string& target);
    ~ScratchScene();
    ScratchScene(const ScratchScene&) = delete;
    ScratchScene& operator=(const ScratchScene&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};

} // namespace VRQ
