#pragma once
// Collection tests: the registry of a live exporter core, the names in data-id order as
// the MEL mirror holds them, and category contents by their keys.
#include <string>
#include <vector>

#include <MFnDagNode.h>
#include <MIntArray.h>
#include <MObjectArray.h>
#include <MStringArray.h>

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "NodeRegistry.h"

class CollectionTest : public CoreTest {
protected:
    using Getter = bool (VRQ::NodeRegistry::*)(MObjectArray&) const;

    VRQ::NodeRegistry& R() { return core->Registry(); }

    // The exported names in id order. The MEL arrays must hold one pair per id, ids
    // 1..n in order, and agree with the registry.
    std::vector<std::string> IdOrder() {
        MStringArray names;
        MIntArray ids;
        MGlobal::executeCommand("global string $g_NNs[]; $vrq_names = $g_NNs;", names);
        MGlobal::executeCommand("global int $g_NIDS[]; $vrq_ids = $g_NIDS;", ids);
        std::vector<std::string> out;
        EXPECT_EQ(names.length(), ids.length());
        for (unsigned i = 0; i < names.length() && i < ids.length(); ++i) {
            EXPECT_EQ(ids[i], static_cast<int>(i + 1)) << names[i].str();
            EXPECT_EQ(R().IdOfName(names[i].asChar()), static_cast<int>(i + 1)) << names[i].str();
            out.push_back(names[i].str());
        }
        return out;
    }

    // A category's nodes, in the registry's order, each by its key.
    std::vector<std::string> Keys(Getter get) {
        MObjectArray nodes;
        (R().*get)(nodes);
        std::vector<std::string> out;
        // Shapes are keyed by their partial path, whatever kind of node they are.
        const bool shapes = get == &VRQ::NodeRegistry::GetShapes;
        for (const MObject& node : nodes.items()) out.push_back(shapes ? PartialPath(node) : KeyOf(node));
        return out;
    }

    static std::string KeyOf(const MObject& node) {
        MStatus status;
        MFnDagNode dag(node, &status);
        if (!status) return MFnDependencyNode(node).name().str();
        if (node.hasFn(MFn::kTransform)) return dag.fullPathName().str();
        return PartialPath(node);
    }

    static std::string PartialPath(const MObject& node) {
        MDagPath path;
        MFnDagNode(node).getPath(path);
        return path.partialPathName().str();
    }

    // A new core with a new registry and fresh MEL id arrays, for a second collection.
    void FreshCore() {
        core.reset();
        core = std::make_unique<VRQ::ExporterCore>();
        mel("global string $g_NNs[]; global int $g_NIDS[]; clear $g_NNs; clear $g_NIDS;");
    }

    void Collect(const std::string& extraOptions) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + extraOptions);
        R().CollectScene();
    }

    using Names = std::vector<std::string>;
};
