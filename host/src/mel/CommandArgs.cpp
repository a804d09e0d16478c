#include "CommandArgs.h"

#include "../core/Ops.h"
#include "MFn.h"

namespace vrqhost {
namespace mel {

std::string nameOf(const NodePtr& n) {
    Scene& sc = Scene::get();
    if (!n->isDag()) return n->name;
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

bool isComponent(const std::string& word, const std::string& part, std::string& node) {
    size_t dot = word.rfind("." + part + "[");
    if (dot == std::string::npos || word.back() != ']') return false;
    node = word.substr(0, dot);
    return true;
}

MStatus componentNumbers(const char* command, const std::string& word, std::vector<int>& numbers) {
    const std::string bad = std::string(command) + ": bad component range in " + word;
    size_t open = word.rfind('[');
    if (open == std::string::npos || word.back() != ']') return fail(bad);
    std::string range = word.substr(open + 1, word.size() - open - 2);
    size_t colon = range.find(':');
    long long first = 0, last = 0;
    try {
        size_t used = 0;
        std::string head = range.substr(0, colon);
        first = std::stoll(head, &used);
        if (used != head.size()) return fail(bad);
        last = first;
        if (colon != std::string::npos) {
            std::string tail = range.substr(colon + 1);
            last = std::stoll(tail, &used);
            if (used != tail.size()) return fail(bad);
        }
    } catch (const std::exception&) {
        return fail(bad);
    }
    // A range past ten million is a typing slip, not a component.
    if (first < 0 || last < first || last - first > 10000000) return fail(bad);
    for (long long i = first; i <= last; ++i) numbers.push_back(static_cast<int>(i));
    return MStatus::kSuccess;
}

NodePtr shapeOf(const NodePtr& node, int kind) {
    if (!node) return nullptr;
    if (node->has(kind)) return node;
    if (!node->has(MFn::kTransform)) return nullptr;
    for (Node* child : node->children)
        if (child->has(kind)) return Scene::get().share(child);
    return nullptr;
}

}  // namespace mel
}  // namespace vrqhost
