#include "ScratchScene.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace VRQ {

namespace {
constexpr char kSuffix[] = ".vrq";
}

ScratchScene::ScratchScene(const std::string& target) {
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    // Made new (never an existing file or a link someone placed there) under a unique name.
    const std::string pattern = folder + "." + leaf + ".XXXXXX" + kSuffix;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemps(name.data(), static_cast<int>(sizeof kSuffix - 1));
    if (fd < 0) return;
    close(fd);
    path = name.data();
}

ScratchScene::~ScratchScene() {
    if (!path.empty()) unlink(path.c_str());
}

} // namespace VRQ
