// Deleting nodes, and rolling a failing command back to where it began.
#include <algorithm>
#include <unordered_set>

#include "Core.h"
#include "MFn.h"

namespace vrqhost {

MStatus Scene::deleteNodes(const std::vector<Node*>& nodes) {
    for (Node* n : nodes)
        if (n == world_.get() || n->has(MFn::kTimeNode))
            return MStatus(MStatus::kInvalidParameter, "Cannot delete the default node " + n->name);
    // The doomed nodes: those given, then the children no other parent keeps.
    std::unordered_set<const Node*> doomed;
    std::vector<Node*> order;
    for (Node* n : nodes)
        if (n->alive && doomed.insert(n).second) order.push_back(n);
    for (size_t i = 0; i < order.size(); ++i)
        for (Node* child : order[i]->children)
            if (!doomed.count(child) &&
                std::all_of(child->parents.begin(), child->parents.end(), [&](const Node* p) { return doomed.count(p) > 0; })) {
                doomed.insert(child);
                order.push_back(child);
            }
    auto isDoomed = [&](const Node* n) { return doomed.count(n) > 0; };
    std::unordered_set<Node*> survivorsTouched;
    for (Node* n : order) {
        unindexName(*n);
        releaseSuffix(*n);
        for (Node* p : n->parents)
            if (!isDoomed(p)) survivorsTouched.insert(p);
        for (Node* c : n->children)
            if (!isDoomed(c)) survivorsTouched.insert(c);
    }
    // Each surviving neighbour drops its links to the doomed in one pass.
    for (Node* s : survivorsTouched) {
        s->children.erase(std::remove_if(s->children.begin(), s->children.end(), isDoomed), s->children.end());
        s->parents.erase(std::remove_if(s->parents.begin(), s->parents.end(), isDoomed), s->parents.end());
    }
    unlinkWhere([&](const Connection& c) { return isDoomed(c.src) || isDoomed(c.dst); });
    selection.erase(std::remove_if(selection.begin(), selection.end(),
                                   [&](const SelectionItem& item) {
                                       return isDoomed(item.node.get()) ||
                                              std::any_of(item.path.begin(), item.path.end(),
                                                          [&](const NodePtr& step) { return isDoomed(step.get()); });
                                   }),
                    selection.end());
    for (Node* n : order) {
        n->alive = false;
        n->parents.clear();
        n->children.clear();
    }
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), [&](const NodePtr& n) { return isDoomed(n.get()); }),
                 nodes_.end());
    return MStatus::kSuccess;
}

void Scene::rollback(const Mark& m) {
    unlinkWhere([&](const Connection& c) { return c.serial >= m.connection; });
    // Nodes are kept in creation order: the new ones are at the end.
    std::vector<Node*> made;
    for (auto it = nodes_.rbegin(); it != nodes_.rend() && (*it)->serial >= m.node; ++it) made.push_back(it->get());
    if (!made.empty()) deleteNodes(made);
}

}  // namespace vrqhost
