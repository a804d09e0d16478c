/*
 * Gathers static calls, so no object is needed and the state they act on belongs to the host. MEL
 * text can be run for its effect or for a typed result, the overload being chosen by the type of
 * the variable passed in. Option variables follow the same pattern for strings, ints and doubles.
 * Selection calls take whole lists or names.
 */
#pragma once
// Host-wide services: messages, MEL, option variables, the selection and the view frame.
#include "MObject.h"
#include "MString.h"
#include "MStringArray.h"
#include "MTime.h"

// Forward declarations are enough because these types appear below only as references; a caller
// that makes one includes its header.
class MCommandResult;
class MDoubleArray;
class MIntArray;
class MSelectionList;

class MGlobal {
public:
    enum ListAdjustment { kReplaceList, kXORWithList, kAddToList, kRemoveFromList };

    static void displayInfo(const MString& text);
    static void displayWarning(const MString& text);
    static void displayError(const MString& text);

    // Runs MEL text. Errors are reported in the message log with their line.
    static MStatus executeCommand(const MString& command, bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MCommandResult& result,
                                  bool displayEnabled = false, bool undoEnabled = false);
    // An int variable as second argument lands here as the result, even if meant as the display
    // flag. A literal 1 cannot bind to int& and picks the form without a result.
    static MStatus executeCommand(const MString& command, int& result, bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, double& result, bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MString& result, bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MStringArray& result, bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MIntArray& result, bool displayEnabled = false, bool undoEnabled = false);
    static MStatus executeCommand(const MString& command, MDoubleArray& result, bool displayEnabled = false, bool undoEnabled = false);
    // Here the text is the return value and the status comes last, so asking for the status means
    // passing both flags too.
    static MString executeCommandStringResult(const MString& command, bool displayEnabled = false,
                                              bool undoEnabled = false, MStatus* status = nullptr);

    // Option variables: false and empty/0 when the variable does not exist.
    static bool getOptionVarValue(const MString& name, MString& value);
    // The bool tells a missing variable from one that holds 0.
    static bool getOptionVarValue(const MString& name, int& value);
    static bool getOptionVarValue(const MString& name, double& value);
    static bool optionVarExists(const MString& name);
    // Without exists, a missing variable and one holding an empty string look the same to the
    // caller.
    static MString optionVarStringValue(const MString& name, bool* exists = nullptr);
    static int optionVarIntValue(const MString& name, bool* exists = nullptr);
    static double optionVarDoubleValue(const MString& name, bool* exists = nullptr);
    static bool setOptionVarValue(const MString& name, const MString& value);
    // The argument's type picks the form: 1 calls this one, 1.0 the double one.
    static bool setOptionVarValue(const MString& name, int value);
    static bool setOptionVarValue(const MString& name, double value);
    static void removeOptionVar(const MString& name);

    static MStatus getActiveSelectionList(MSelectionList& list);
    static MStatus setActiveSelectionList(const MSelectionList& list, ListAdjustment how = kReplaceList);
    static MStatus getSelectionListByName(const MString& name, MSelectionList& list);
    // The default here adds, while setActiveSelectionList replaces, so repeated calls build up a
    // selection unless kReplaceList is passed or the list is cleared first.
    static MStatus selectByName(const MString& name, ListAdjustment how = kAddToList);
    static MStatus clearSelectionList();

    // Goes to a frame of the UI time unit (or a time) and re-evaluates.
    static MStatus viewFrame(double frame);
    static MStatus viewFrame(const MTime& time);
};
