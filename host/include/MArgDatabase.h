#pragma once
// An argument list parsed against a syntax. Flags may appear anywhere; in query mode
// flags take no arguments. Leftover words are the command arguments, then the objects.
#include <map>
#include <string>
#include <vector>

#include "MArgList.h"
#include "MSelectionList.h"
#include "MStringArray.h"
#include "MSyntax.h"

class MArgDatabase {
public:
    MArgDatabase() = default;
    MArgDatabase(const MSyntax& syntax, const MArgList& args, MStatus* status = nullptr);

    bool isFlagSet(const char* flag, MStatus* status = nullptr) const;
    unsigned int numberOfFlagUses(const char* flag) const;
    bool isQuery() const { return query_; }
    bool isEdit() const { return edit_; }

    MStatus getFlagArgument(const char* flag, unsigned int index, bool& v) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, int& v) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, unsigned int& v) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, double& v) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, MString& v) const;
    MStatus getFlagArgument(const char* flag, unsigned int index, MTime& v) const;
    // Arguments of the n-th use of a multi-use flag.
    MStatus getFlagArgumentList(const char* flag, unsigned int use, MArgList& out) const;

    MStatus getCommandArgument(unsigned int index, int& v) const;
    MStatus getCommandArgument(unsigned int index, double& v) const;
    MStatus getCommandArgument(unsigned int index, MString& v) const;

    MStatus getObjects(MSelectionList& list) const;
    MStatus getObjects(MStringArray& list) const;

private:
    const std::vector<std::string>* flagArgs(const char* flag, unsigned int use) const;
    std::string shortNameOf(const char* flag) const;
    struct Use {
        std::vector<std::string> args;
    };
    std::map<std::string, std::vector<Use>> uses_;  // keyed by the flag's short name
    std::vector<std::string> commandArgs_;
    std::vector<std::string> objects_;
    MSelectionList selection_;
    bool query_ = false, edit_ = false;
    MSyntax syntax_;  // a copy: callers often pass a temporary
};
