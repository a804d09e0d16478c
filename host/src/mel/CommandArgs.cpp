/*
 * Turns between the words of a command and the nodes they mean. objectsNamed goes from words,
 * patterns or the selection to nodes, shapeOf steps from a transform to the shape a command works
 * on, and nameOf goes back to text for results. All three read the one shared Scene and change
 * nothing in it.
 */
#include "CommandArgs.h"

#include "../core/Ops.h"
#include "MFn.h"

namespace vrqhost {
namespace mel {

std::string nameOf(const NodePtr& n) {
    Scene& sc = Scene::get();
    if (!n->isDag()) return n->name;
    // A node can have several paths; the first is the one reported, with the bare name as
    // fallback.
    auto paths = sc.allPaths(*n);
    return paths.empty() ? n->name : sc.partialPathName(paths.front());
}

MStatus objectsNamed(const char* command, const std::vector<std::string>& words, bool orSelection,
                     std::vector<NodePtr>& out) {
    Scene& sc = Scene::get();
    if (words.empty() && orSelection) {
        for (auto& item : sc.selection)
            if (item.node->alive) out.push_back(item.node);
        return MStatus::kSuccess;
    }
    for (auto& w : words) {
        if (w.find_first_of("*?") != std::string::npos) {
            auto matched = sc.match(w);
            // Nodes found for earlier words stay in out on failure, so callers should drop it.
            if (matched.empty()) return fail(std::string(command) + ": No object matches name: " + w);
            out.insert(out.end(), matched.begin(), matched.end());
            continue;
        }
        NodePtr n;
        MStatus s = resolveNode(w, n);
        if (!s) return fail(std::string(command) + ": " + s.errorString().asChar());
        out.push_back(n);
    }
    return MStatus::kSuccess;
}

NodePtr shapeOf(const NodePtr& node, int kind) {
    if (!node) return nullptr;
    if (node->has(kind)) return node;
    if (!node->has(MFn::kTransform)) return nullptr;
    // Direct children alone are searched, in their stored order.
    for (Node* child : node->children)
        if (child->has(kind)) return Scene::get().share(child);
    return nullptr;
}

}  // namespace mel
}  // namespace vrqhost
