#include "MayaFileTranslator.h"

#include <memory>
#include <optional>

#include <MDagPath.h>
#include <MGlobal.h>
#include <MSelectionList.h>

#include "Commands.h"
#include "ExportOptions.h"
#include "ExportSession.h"
#include "ExporterCore.h"

namespace VRQ {

namespace {

// Options of a failed translator export stay current until the next export replaces
// them.
std::unique_ptr<ExportOptions> g_failedExportOptions;

void AddSelection(ExporterCore& core) {
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    for (unsigned i = 0; i < selection.length(); ++i) {
        MDagPath path;
        if (selection.getDagPath(i, path)) {
            core.AddNode(path.node());
            MDagPath shape = path;
            if (shape.extendToShape() && shape != path) core.AddNode(shape.node());
        } else {
            MObject node;
            if (selection.getDependNode(i, node)) core.AddNode(node);
        }
    }
}

} // namespace

void* MayaFileTranslator::creator() {
    return new MayaFileTranslator;
}

MStatus MayaFileTranslator::writer(const MFileObject& file, const MString& optionsString, FileAccessMode mode) {
    // A command session's options, registry, script types, takes and id arrays are set
    // aside for this export and put back afterwards.
    std::optional<SavedExportSession> session;
    if (CommandExporterCore) session.emplace();
    if (!session) g_failedExportOptions.reset();

    auto options = std::make_unique<ExportOptions>(optionsString.asChar());
    CurrentOptions = options.get();
    if (options->state != ExportOptions::kValid) return MStatus::kFailure;

    bool ok;
    {
        ExporterCore core;
        if (mode == kExportActiveAccessMode) {
            AddSelection(core);
            ok = core.ExportSelection(file.fullName().str());
        } else {
            ok = core.ExportAll(file.fullName().str());
        }
    }
    if (!ok && !session) g_failedExportOptions = std::move(options);
    return ok ? MStatus::kSuccess : MStatus::kFailure;
}

} // namespace VRQ
