#pragma once
// The plug-in's commands. None keeps data of its own; none can be undone.
#include <memory>
#include <vector>

#include <MPxCommand.h>
#include <MSyntax.h>

namespace VRQ {

class ExporterCore;
class ExportOptions;

// The core made by vrqInit and its options, null when there is none.
extern ExporterCore* CommandExporterCore;

MSyntax EmptySyntax();

class OptionHackCommand : public MPxCommand {
public:
    ~OptionHackCommand() override = default;
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};

class InitCommand : public MPxCommand {
public:
    ~InitCommand() override = default;
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};

class TerminateCommand : public MPxCommand {
public:
    ~TerminateCommand() override = default;
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};

class ExportCommand : public MPxCommand {
public:
    ~ExportCommand() override = default;
    MStatus doIt(const MArgList& args) override;
    static void* creator();
    static MSyntax newSyntax();
};

class AnimationCommand : public MPxCommand {
public:
    ~AnimationCommand() override = default;
    MStatus doIt(const MArgList& args) override;
    static void* creator();
    static MSyntax newSyntax();
};

class AttributeCommand : public MPxCommand {
public:
    ~AttributeCommand() override = default;
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};

} // namespace VRQ
