#pragma once
// What the registration walks share: host type tests, the plugs of a node and the plugs
// on the other side of a plug's connections, each list in the host's order.
#include <initializer_list>
#include <string>
#include <vector>

#include <MObject.h>
#include <MPlug.h>

namespace VRQ {

inline MFn::Type Fn(int type) {
    return static_cast<MFn::Type>(type);
}

inline int ExactType(const MObject& node) {
    return static_cast<int>(node.apiType());
}

// Host types are named by their function-set constants, never by bare numbers.
bool HasAnyFn(const MObject& node, std::initializer_list<MFn::Type> types);
bool IsOneOf(int type, std::initializer_list<MFn::Type> types);

// The plugs of the node that have a connection.
std::vector<MPlug> ConnectedPlugs(const MObject& node);
// The plugs feeding the plug.
std::vector<MPlug> Sources(const MPlug& plug);
// The plugs on the other side of every connection of the plug, either direction.
std::vector<MPlug> Connections(const MPlug& plug);
// The node's plug of that name; a null plug when the node has none.
MPlug FindPlug(const MObject& node, const char* name);
// The node of the first plug of the list; a null object when the list is empty.
MObject FirstNode(const std::vector<MPlug>& plugs);

std::string NodeName(const MObject& node);
std::string PartialPathName(const MObject& dagNode);

// Marks a node as being walked for as long as the guard lives; a second guard for the
// same node does not enter, which ends a walk that a connection cycle leads back.
class WalkGuard {
public:
    WalkGuard(std::vector<MObject>& walking, const MObject& node);
    ~WalkGuard();
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;
    explicit operator bool() const { return entered; }

private:
    std::vector<MObject>& walking;
    bool entered;
};

} // namespace VRQ
