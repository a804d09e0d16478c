#pragma once
// Animated-node records in a readable form: one line per binding with its kind, format
// name, flags and the plugs of its track ("-" for a null plug, "no track" when its binder
// failed), so a test compares whole binding lists at once.
#include <string>
#include <vector>

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "NodeRegistry.h"
#include "animation/AnimatedNode.h"

// "node.attr[2].child" without the node: "attr[2].child"; "-" for a null plug.
std::string PlugText(const MPlug& plug);
std::vector<std::string> DescribeBindings(const VRQ::AnimatedNode& record);

class AnimationTest : public CoreTest {
protected:
    VRQ::NodeRegistry& Registry() { return core->Registry(); }
    // Uses the default options with the overrides appended.
    void UseDefaultOptionsWith(const std::string& overrides);
    // The records of one registry list.
    std::vector<VRQ::AnimatedNode> Transforms();
    std::vector<VRQ::AnimatedNode> Shapes();
    std::vector<VRQ::AnimatedNode> Materials();
    std::vector<VRQ::AnimatedNode> Deformers();
    // Registers the node in its category and returns the binding lines of its record,
    // or {"no record"} when the table appended none.
    std::vector<std::string> TransformBindings(const std::string& node);
    std::vector<std::string> ShapeBindings(const std::string& node);
    std::vector<std::string> MaterialBindings(const std::string& node);
    std::vector<std::string> DeformerBindings(const std::string& node);
    // Sets the host's current frame.
    void GoToFrame(double frame);
};
