#pragma once
#include "MFnBase.h"
#include "MPlug.h"
#include "MString.h"
#include "MTypeId.h"

class MPlugArray;

class MFnDependencyNode : public MFnBase {
public:
    MFnDependencyNode() = default;
    explicit MFnDependencyNode(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kDependencyNode; }

    MString name(MStatus* status = nullptr) const;
    MString setName(const MString& name, bool createNamespace = false, MStatus* status = nullptr);
    MString typeName(MStatus* status = nullptr) const;
    MTypeId typeId(MStatus* status = nullptr) const;
    // The namespace part of the name ("rig:arm" for "rig:arm:hand"), empty at the root.
    MString parentNamespace(MStatus* status = nullptr) const;

    // Finds an attribute by long or short name; "a.b", "a[2].b" and bare child names work.
    MPlug findPlug(const MString& attributeName, MStatus* status = nullptr) const;
    MPlug findPlug(const MString& attributeName, bool wantNetworkedPlug, MStatus* status = nullptr) const;
    MPlug findPlug(const MObject& attribute, MStatus* status = nullptr) const;
    bool hasAttribute(const MString& name, MStatus* status = nullptr) const;
    // Top-level attributes, static then dynamic, in definition order.
    unsigned int attributeCount(MStatus* status = nullptr) const;
    MObject attribute(unsigned int index, MStatus* status = nullptr) const;
    MObject attribute(const MString& name, MStatus* status = nullptr) const;
    // Every plug of the node that takes part in a connection, in connection order.
    MStatus getConnections(MPlugArray& plugs) const;

protected:
    MFn::Type requiredKind() const override { return MFn::kDependencyNode; }
};
