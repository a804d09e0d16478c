/*
 * Wraps a plug-in object so that commands and translators can be added under a name and taken out
 * again by that name. What gets registered is a function that makes the object, not an object.
 */
#pragma once
// Registration of a plug-in's commands and file translators with the host.
#include "MFnBase.h"
#include "MString.h"
#include "MSyntax.h"

using MCreatorFunction = void* (*)();
using MCreateSyntaxFunction = MSyntax (*)();

// Both register calls take the same MCreatorFunction, whose void* result carries no type, so a
// creator handed to the wrong call still compiles.
class MFnPlugin : public MFnBase {
public:
    MFnPlugin() = default;
    explicit MFnPlugin(const MObject& object, const char* vendor = "Unknown", const char* version = "Unknown",
                       const char* requiredApiVersion = "Any", MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kInvalid; }

    // With the default null syntaxCreator the command is registered without a syntax function.
    MStatus registerCommand(const MString& commandName, MCreatorFunction creator,
                            MCreateSyntaxFunction syntaxCreator = nullptr);
    MStatus deregisterCommand(const MString& commandName);
    MStatus registerFileTranslator(const MString& translatorName, const char* pixmapName, MCreatorFunction creator,
                                   const char* optionsScriptName = nullptr, const char* defaultOptionsString = nullptr,
                                   bool requiresFullMel = false);
    MStatus deregisterFileTranslator(const MString& translatorName);

    MString vendor(MStatus* status = nullptr) const;
    MString version(MStatus* status = nullptr) const;
    MString apiVersion(MStatus* status = nullptr) const;
    MString name(MStatus* status = nullptr) const;
};
