#pragma once
// Which NEW_NODE definition a binary custom-node chunk belongs to. A chunk
// carries only its kind's type id, which several definitions may share, so the
// writer puts the definition's place among the definitions (in header order,
// from 1) in the chunk header's reserved byte; 0 means no place is given, and
// the reader then takes the one definition of that kind, if there is only one.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace VRQ {

class XBase;
class XNewNode;

class NewNodeTags {
public:
    explicit NewNodeTags(const std::map<std::string, XNewNode*>& definitions) : m_definitions(definitions) {}

    // The tag a node's chunk header carries; 0 for every node but a custom one.
    uint8_t TagOf(const XBase* node);
    // The definition of a chunk of a custom kind's type id; null when none fits.
    XNewNode* DefinitionOf(int typeId, uint8_t tag);
    // Whether a reader finds a node's own definition again from its type id and the tag: a tag
    // has 8 bits, so beyond 255 definitions only a kind no other definition shares is found.
    bool FindsDefinitionOf(const XBase* node, uint8_t tag);

private:
    // Definitions arrive while a file is read (never leave): index them again when more came.
    void Refresh();

    const std::map<std::string, XNewNode*>& m_definitions;
    std::vector<XNewNode*> m_ordered;
    std::unordered_map<std::string, uint8_t> m_tagOfHeader;
    std::map<int, XNewNode*> m_onlyOfType; // null where several definitions share the type id
};

} // namespace VRQ
