#pragma once
// Handle to a host node or attribute. Copies compare equal when they name the same thing.
#include <memory>
#include "MFn.h"
#include "MStatus.h"

namespace vrqhost {
struct Node;
struct AttrDef;
struct PluginInfo;
struct DataValue;
}

class MObject {
public:
    MObject() = default;
    explicit MObject(std::shared_ptr<vrqhost::Node> node) : node_(std::move(node)) {}
    explicit MObject(std::shared_ptr<vrqhost::AttrDef> attr) : attr_(std::move(attr)) {}
    explicit MObject(std::shared_ptr<vrqhost::PluginInfo> plugin) : plugin_(std::move(plugin)) {}
    explicit MObject(std::shared_ptr<vrqhost::DataValue> data) : data_(std::move(data)) {}

    // Null when empty or when its node has been removed from the scene.
    bool isNull() const;
    MFn::Type apiType() const;
    const char* apiTypeStr() const;
    bool hasFn(MFn::Type type) const;

    bool operator==(const MObject& o) const { return node_ == o.node_ && attr_ == o.attr_ && plugin_ == o.plugin_ && data_ == o.data_; }
    bool operator!=(const MObject& o) const { return !(*this == o); }

    static const MObject kNullObj;

    // Stand-in internals, for the host's own implementation.
    const std::shared_ptr<vrqhost::Node>& vrqNode() const { return node_; }
    const std::shared_ptr<vrqhost::AttrDef>& vrqAttr() const { return attr_; }
    const std::shared_ptr<vrqhost::PluginInfo>& vrqPlugin() const { return plugin_; }
    const std::shared_ptr<vrqhost::DataValue>& vrqData() const { return data_; }

private:
    std::shared_ptr<vrqhost::Node> node_;
    std::shared_ptr<vrqhost::AttrDef> attr_;
    std::shared_ptr<vrqhost::PluginInfo> plugin_;
    std::shared_ptr<vrqhost::DataValue> data_;
};
