/*
 * Resets the host scene before a test and offers short helpers for running MEL and finding nodes.
 * The MEL helpers pass their text to MGlobal::executeCommand and add the last logged error when it
 * fails. Node lookup goes through a selection list, and plug lookup builds on it. A derived
 * fixture that overrides SetUp must call this one, or nodes from an earlier test stay in the
 * scene.
 */
#pragma once
// Shared test fixture: every test starts from a fresh scene and an empty message log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MDoubleArray.h"
#include "MFnDagNode.h"
#include "MFnDependencyNode.h"
#include "MGlobal.h"
#include "MItDependencyNodes.h"
#include "MSelectionList.h"
#include "vrqhost/Host.h"

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { vrqhost::resetScene(); }

    // Runs MEL that must succeed; the message log explains a failure.
    void mel(const std::string& text) {
        MStatus s = MGlobal::executeCommand(MString(text));
        // ASSERT_TRUE returns from this helper only, so the calling test continues after a failed
        // command.
        ASSERT_TRUE(s) << "MEL failed: " << text << "\n" << lastError();
    }
    std::string melString(const std::string& text) {
        MString out;
        MStatus s = MGlobal::executeCommand(MString(text), out);
        // A fatal assertion needs a void function, so the helpers that return a value use EXPECT
        // and still return after a failure.
        EXPECT_TRUE(s) << text << "\n" << lastError();
        return out.asChar();
    }
    std::vector<std::string> melStrings(const std::string& text) {
        MStringArray out;
        MStatus s = MGlobal::executeCommand(MString(text), out);
        EXPECT_TRUE(s) << text << "\n" << lastError();
        std::vector<std::string> v;
        for (unsigned i = 0; i < out.length(); ++i) v.push_back(out[i].asChar());
        return v;
    }
    std::vector<double> melFloats(const std::string& text) {
        MDoubleArray out;
        EXPECT_TRUE(MGlobal::executeCommand(MString(text), out)) << text << "\n" << lastError();
        return std::vector<double>(&out[0], &out[0] + out.length());
    }
    double melNumber(const std::string& text) {
        double out = 0;
        MStatus s = MGlobal::executeCommand(MString(text), out);
        EXPECT_TRUE(s) << text << "\n" << lastError();
        return out;
    }
public:
    static std::string lastError() {
        auto errors = vrqhost::messages(vrqhost::LogEntry::Error);
        return errors.empty() ? std::string() : errors.back();
    }
    static MObject node(const std::string& name) {
        MSelectionList l;
        // An unknown name gives a null MObject and no test failure, so callers can also use this
        // to check that a node is absent.
        if (!l.add(MString(name))) return MObject();
        MObject o;
        l.getDependNode(0, o);
        return o;
    }
    static MPlug plug(const std::string& nodeName, const std::string& attr) {
        return MFnDependencyNode(node(nodeName)).findPlug(MString(attr));
    }
};
