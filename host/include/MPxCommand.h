/*
 * Defines what a plug-in command overrides and how it answers its caller. A subclass must supply
 * doIt; undo and redo fail, and isUndoable says no, until it overrides them. Results and messages
 * go through static methods, so they belong to no particular command object.
 */
#pragma once
// Base of plug-in commands. Results set here become the MEL value of the call.
#include "MArgList.h"
#include "MDoubleArray.h"
#include "MIntArray.h"
#include "MString.h"
#include "MStringArray.h"
#include "MSyntax.h"

class MPxCommand {
public:
    MPxCommand() = default;
    virtual ~MPxCommand() = default;
    virtual MStatus doIt(const MArgList& args) = 0;
    virtual MStatus undoIt() { return MStatus::kFailure; }
    virtual MStatus redoIt() { return MStatus::kFailure; }
    virtual bool isUndoable() const { return false; }
    virtual bool hasSyntax() const { return true; }
    // The syntax the command was registered with.
    MSyntax syntax() const;

    static void setResult(bool v);
    static void setResult(int v);
    static void setResult(double v);
    static void setResult(const MString& v);
    // Needed for literals: a const char* converts to bool in preference to MString, so without
    // this overload setResult("x") would set a bool.
    static void setResult(const char* v) { setResult(MString(v)); }
    static void setResult(const MStringArray& v);
    static void setResult(const MIntArray& v);
    static void setResult(const MDoubleArray& v);
    static void appendToResult(const MString& v);
    static void appendToResult(int v);
    static void appendToResult(double v);
    static void clearResult();

    static void displayInfo(const MString& text, bool addToHistory = false);
    static void displayWarning(const MString& text, bool addToHistory = false);
    static void displayError(const MString& text, bool addToHistory = false);
};
