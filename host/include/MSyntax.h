/*
 * Collects a command's description through the add, make, set and enable methods, and hands it
 * back through the const getters. Flags carry their own argument types, while plain arguments and
 * the object rules are kept apart from them. Nothing is parsed here.
 */
#pragma once
// Declares the flags, arguments and objects a command accepts.
#include <climits>
#include <string>
#include <vector>

#include "MStatus.h"

class MSyntax {
public:
    enum MArgType {
        kInvalidArgType, kNoArg, kBoolean, kLong, kDouble, kString, kUnsigned,
        kDistance, kAngle, kTime, kSelectionItem, kLastArgType
    };
    enum MObjectFormat { kInvalidObjectFormat, kNone, kStringObjects, kSelectionList, kLastObjectFormat };

    // Up to six argument types; those left out default to kNoArg, so a bare switch names only its
    // two names.
    MStatus addFlag(const char* shortName, const char* longName, MArgType a1 = kNoArg, MArgType a2 = kNoArg,
                    MArgType a3 = kNoArg, MArgType a4 = kNoArg, MArgType a5 = kNoArg, MArgType a6 = kNoArg);
    MStatus makeFlagMultiUse(const char* flagName);
    // In query mode the flag still takes its arguments (a filter such as a time range).
    MStatus makeFlagQueryWithFullArgs(const char* flagName, bool queryWithFullArgs);
    MStatus addArg(MArgType type);
    MStatus setObjectType(MObjectFormat format, unsigned int minimumObjects = 0, unsigned int maximumObjects = UINT_MAX);
    // Replaces only the lower bound; it is not compared with the upper one, so the caller keeps
    // the two in order.
    MStatus setMinObjects(unsigned int n) { minObjects_ = n; return MStatus::kSuccess; }
    MStatus setMaxObjects(unsigned int n) { maxObjects_ = n; return MStatus::kSuccess; }
    void useSelectionAsDefault(bool on) { selectionDefault_ = on; }
    void enableQuery(bool on = true) { query_ = on; }
    void enableEdit(bool on = true) { edit_ = on; }

    struct Flag {
        std::string shortName, longName;
        std::vector<MArgType> args;
        bool multiUse = false;
        bool queryWithArgs = false;
    };
    // Refers to the live list, not a copy, so the reference must not outlive this syntax.
    const std::vector<Flag>& flags() const { return flags_; }
    const std::vector<MArgType>& commandArgs() const { return args_; }
    MObjectFormat objectFormat() const { return objectFormat_; }
    unsigned int minObjects() const { return minObjects_; }
    unsigned int maxObjects() const { return maxObjects_; }
    bool selectionDefault() const { return selectionDefault_; }
    bool queryEnabled() const { return query_; }
    bool editEnabled() const { return edit_; }
    const Flag* findFlag(const std::string& name) const;

private:
    std::vector<Flag> flags_;
    std::vector<MArgType> args_;
    // Until set otherwise, a command takes no objects, ignores the selection and has neither query
    // nor edit mode; UINT_MAX leaves the object count without a practical upper limit.
    MObjectFormat objectFormat_ = kNone;
    unsigned int minObjects_ = 0, maxObjects_ = UINT_MAX;
    bool selectionDefault_ = false, query_ = false, edit_ = false;
};
