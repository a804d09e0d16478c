#pragma once
// Which animated attributes a take can hold: the library reads a take's ATTR names as
// properties of the class it read the node's chunk as, so only a node whose chunk this
// export wrote, and only names that class has, can go into a take.
#include <memory>
#include <string>
#include <unordered_map>

namespace VRQ {

class ChunkWriter;
class XBase;

class ChunkClasses {
public:
    // Makes the library's type table when none is loaded, for as long as this lives.
    explicit ChunkClasses(const ChunkWriter& writer);
    ~ChunkClasses();
    ChunkClasses(const ChunkClasses&) = delete;
    ChunkClasses& operator=(const ChunkClasses&) = delete;

    // A node of the class the chunk with that data id is read as; null when the export
    // wrote no such chunk or no class reads it.
    const XBase* ClassOf(unsigned id);
    static bool HasProperty(const XBase& node, const std::string& name);

private:
    const XBase* ClassOfKeyword(const std::string& keyword);

    const ChunkWriter& writer;
    bool ownsTypes = false;
    // One node per keyword met, null for a keyword no class has.
    std::unordered_map<std::string, std::unique_ptr<XBase>> classes;
};

} // namespace VRQ
