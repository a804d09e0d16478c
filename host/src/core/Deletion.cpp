// Deleting nodes, and rolling a failing command back to where it began.
#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "Core.h"
#include "MFn.h"

namespace vrqhost {

MStatus Scene::deleteNodes(const std::vector<Node*>& nodes) {
    dataChanged();
    layoutChanged();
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
    // The surviving neighbours, each with the doomed nodes it links to.
    std::unordered_map<Node*, std::vector<const Node*>> survivorsTouched;
    for (Node* n : order) {
        unindexName(*n);
        releaseSuffix(*n);
        for (Node* p : n->parents)
            if (!isDoomed(p)) survivorsTouched[p].push_back(n);
        for (Node* c : n->children)
            if (!isDoomed(c)) survivorsTouched[c].push_back(n);
    }
    // A parent finds each child it loses by the child's place; a child's parents are few.
    for (auto& [s, links] : survivorsTouched) {
        for (const Node* gone : links) s->children.remove(gone);
        s->parents.erase(std::remove_if(s->parents.begin(), s->parents.end(), isDoomed), s->parents.end());
    }
    keepTargetOffsets(doomed, order);
    dropConnections(order);
    // Only a selection naming one of the doomed changes.
    for (const Node* n : order) selection.removeNaming(n);
    for (Node* n : order) {
        n->alive = false;
        n->parents.clear();
        n->children.clear();
        n->inputs.clear();
        n->outputs.clear();
        n->inputByPlug.clear();
        n->outputByPlug.clear();
    }
    dagChanged();
    deadNodes_ += order.size();
    if (deadNodes_ * 2 > nodes_.size()) dropDeadNodes();
    return MStatus::kSuccess;
}

void Scene::keepTargetOffsets(const std::unordered_set<const Node*>& doomed, const std::vector<Node*>& order) {
    for (const Node* n : order)
        for (ConnectionRef c : n->outputs) {
            Node& blend = *c->dst;
            if (doomed.count(&blend) || !blend.has(MFn::kBlendShape) || c->dstPath.size() != 1 ||
                c->dstPath[0].attr->longName != "inputTarget" || !c->dstPath[0].indexed)
                continue;
            Node* base = deformedShape(blend, 0);
            if (!base) continue;
            std::vector<double> offsets = geometryPoints(*c->src);
            const std::vector<double> input = filterInput(blend, 0, *base, 0);
            offsets.resize(std::min(offsets.size(), input.size()));
            for (size_t k = 0; k < offsets.size(); ++k) offsets[k] -= input[k];
            PlugPath kept;
            if (parsePlugPath(blend, "inputTargetOffsets[" + std::to_string(c->dstPath[0].index) + "]", kept))
                writePlug(blend, kept, offsets);
        }
}

void Scene::dropDeadNodes() {
    if (deadNodes_ == 0) return;
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), [](const NodePtr& n) { return !n->alive; }), nodes_.end());
    deadNodes_ = 0;
}

void Scene::dropConnections(const std::vector<Node*>& nodes) {
    // Every connection of the nodes goes; each node at the other end drops its references
    // to them in one pass over its own lists.
    std::unordered_set<const Connection*> cut;
    std::vector<ConnectionRef> refs;
    for (Node* n : nodes)
        for (auto* list : {&n->inputs, &n->outputs})
            for (ConnectionRef c : *list)
                if (cut.insert(&*c).second) refs.push_back(c);
    std::unordered_set<Node*> ends;
    for (ConnectionRef c : refs) ends.insert({c->src, c->dst});
    auto isCut = [&](const ConnectionRef& c) { return cut.count(&*c) > 0; };
    for (Node* e : ends)
        for (auto* list : {&e->inputs, &e->outputs}) list->erase(std::remove_if(list->begin(), list->end(), isCut), list->end());
    for (ConnectionRef c : refs) {
        dropFromIndexes(c);
        connections_.erase(c);
    }
}

void Scene::rollback(const Mark& m) {
    dataChanged();
    // Connections are kept in creation order: the new ones are at the end.
    std::vector<ConnectionRef> newConnections;
    for (auto it = connections_.end(); it != connections_.begin() && std::prev(it)->serial >= m.connection;)
        newConnections.push_back(--it);
    for (ConnectionRef c : newConnections) unlink(c);
    // Nodes are kept in creation order: the new ones are at the end.
    std::vector<Node*> made;
    for (auto it = nodes_.rbegin(); it != nodes_.rend() && (*it)->serial >= m.node; ++it) made.push_back(it->get());
    if (!made.empty()) deleteNodes(made);
}

}  // namespace vrqhost
