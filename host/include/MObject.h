#pragma once
// Handle to a host node or attribute. Copies compare equal when they name the same thing.
#include <memory>
#include <variant>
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
    explicit MObject(std::shared_ptr<vrqhost::Node> node) : target_(std::move(node)) { dropNull(); }
    explicit MObject(std::shared_ptr<vrqhost::AttrDef> attr) : target_(std::move(attr)) { dropNull(); }
    explicit MObject(std::shared_ptr<vrqhost::PluginInfo> plugin) : target_(std::move(plugin)) { dropNull(); }
    explicit MObject(std::shared_ptr<vrqhost::DataValue> data) : target_(std::move(data)) { dropNull(); }

    // Null when empty or when its node has been removed from the scene.
    bool isNull() const;
    MFn::Type apiType() const;
    const char* apiTypeStr() const;
    bool hasFn(MFn::Type type) const;

    bool operator==(const MObject& o) const { return target_ == o.target_; }
    bool operator!=(const MObject& o) const { return !(*this == o); }

    static const MObject kNullObj;

    // Stand-in internals, for the host's own implementation.
    const std::shared_ptr<vrqhost::Node>& vrqNode() const { return held<vrqhost::Node>(); }
    const std::shared_ptr<vrqhost::AttrDef>& vrqAttr() const { return held<vrqhost::AttrDef>(); }
    const std::shared_ptr<vrqhost::PluginInfo>& vrqPlugin() const { return held<vrqhost::PluginInfo>(); }
    const std::shared_ptr<vrqhost::DataValue>& vrqData() const { return held<vrqhost::DataValue>(); }
    // Whatever the object refers to, null for none.
    const void* vrqTarget() const;

private:
    // An object refers to one thing at most: one pointer and its kind, where a member per
    // kind made every object (and every plug, path and array of them) several times larger.
    using Target = std::variant<std::monostate, std::shared_ptr<vrqhost::Node>, std::shared_ptr<vrqhost::AttrDef>,
                                std::shared_ptr<vrqhost::PluginInfo>, std::shared_ptr<vrqhost::DataValue>>;
    template <typename T>
    const std::shared_ptr<T>& held() const {
        static const std::shared_ptr<T> none;
        const auto* p = std::get_if<std::shared_ptr<T>>(&target_);
        return p ? *p : none;
    }
    // A null pointer makes an empty object, as it did when each kind had a member of its own.
    void dropNull() {
        if (!vrqTarget()) target_ = std::monostate();
    }
    Target target_;
};
