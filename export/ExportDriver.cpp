/*
 * Writes one export as text, a header line and then chunks in a fixed order, and turns that text
 * into a binary file when ASCII is off. ExportSelection and ExportAll fill TakeRequests, and
 * control then ends in WriteFiles, which reads CurrentOptions throughout, so options must be
 * current before an export starts. Shapes and transforms are written inside RunWithSceneFrozen,
 * which keeps the deformers' envelopes in SavedEnvelopes meanwhile. Output goes to waiting files,
 * and the commits come last, after every pass and the conversion have succeeded.
 */
#include "ExportDriver.h"

#include <cerrno>
#include <cstring>

#include <MAnimControl.h>
#include <MFnGeometryFilter.h>
#include <MGlobal.h>
#include <MItDependencyNodes.h>

#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "ExporterCore.h"
#include "OutputFailure.h"
#include "ScratchScene.h"
#include "TakeRequest.h"
#include "Text.h"
#include "VRQ/FlagStack.h"
#include "VRQ/Info.h"
#include "VRQ/Logger.h"
#include "VRQ/Model.h"
#include "VRQ/ReplacingFile.h"
#include "VRQ/TypeRegistry.h"
#include "VersionNumbers.h"
#include "animation/AnimationWriters.h"
#include "converters/CustomNodeTypes.h"
#include "converters/NodeTypeDecls.h"
#include "converters/SceneFreeze.h"
#include "converters/TextureFile.h"

namespace VRQ {

// Filled by ZeroDeformerEnvelopes and emptied by RestoreDeformerEnvelopes, so the two must
// alternate. Zeroing twice in a row would add a second entry of 0 for a filter saved at 0.7, and
// the restore, going front to back, would end on that 0.
std::vector<SavedEnvelope> SavedEnvelopes;

std::string HeaderVersionString() {
    const std::string text = Format("%d.%d.%d", kVersionMajor, kVersionMinor, kVersionRevision);
    // Without this test the unsigned 8 - size() below would wrap to a huge count for a longer
    // text.
    if (text.size() > 8) return "00000000";
    return std::string(8 - text.size(), '0') + text;
}

std::string TextureFileName(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind('.');
    // A dot before the name belongs to a folder: in "a.b/scene" the dot is at 1 and the name
    // starts at 4, so the result is "a.b/scene.vtq". "a.b/scene.ma" has its last dot in the name
    // and gives "a.b/scene.vtq" too.
    if (dot == std::string::npos || dot < nameStart) return path + ".vtq";
    return path.substr(0, dot + 1) + "vtq";
}

void ZeroDeformerEnvelopes() {
    for (MItDependencyNodes it(MFn::kGeometryFilter); !it.isDone(); it.next()) {
        const MObject node = it.item();
        // With fbxskinfix the skeleton is not sent to its bind pose, and the skin clusters keep
        // their effect on the shapes. Without current options they are zeroed like other filters.
        if (CurrentOptions && CurrentOptions->fbxskinfix && node.apiType() == MFn::kSkinCluster) continue;
        MFnGeometryFilter filter(node);
        // The envelope has to be read before the next line overwrites it.
        SavedEnvelopes.push_back({node, filter.envelope()});
        filter.setEnvelope(0.0f);
    }
}

void RestoreDeformerEnvelopes() {
    for (const SavedEnvelope& saved : SavedEnvelopes) MFnGeometryFilter(saved.node).setEnvelope(saved.envelope);
    SavedEnvelopes.clear();
}

bool RunWithSceneFrozen(const std::function<bool()>& passes) {
    // The solvers go off before the joints move, so that IK does not work against the bind pose.
    DisableIkSolvers();
    // gotoBindPose acts on the selection, hence the joints are selected first; this replaces the
    // selection that was active.
    if (!CurrentOptions->fbxskinfix) MGlobal::executeCommand("select -r `ls -type joint`; gotoBindPose;", false, false);
    DisableEvaluators();
    ZeroDeformerEnvelopes();
    // The answer is kept rather than returned at once, because the three calls below must also run
    // after a failed pass.
    const bool ok = passes();
    RestoreDeformerEnvelopes();
    EnableIkSolvers();
    EnableEvaluators();
    return ok;
}

namespace {
// The library's errors and warnings during a conversion reach the host's user.
class HostLogger : public XLogger {
public:
    // Messages of other levels are dropped.
    void Output(int level, const std::string& message) override {
        if (level == kLogError) MGlobal::displayError(message.c_str());
        else if (level == kLogWarning) MGlobal::displayWarning(message.c_str());
    }
};

// The constant false lets a caller report a failure and return it in one statement.
bool FailedWrite(const std::string& what, const std::string& path, const std::string& reason) {
    MGlobal::displayError(MString(what.c_str()) + path.c_str() + ": " + reason.c_str());
    return false;
}

// A pass that failed because the scene's stream did gives no message of its own.
bool FailedPass(const ChunkWriter& writer, const std::string& path) {
    // errno is read right after the failed pass, before other calls can change it.
    if (writer.fail() || writer.bad()) return FailedWrite("Could not write output file ", path, std::strerror(errno));
    return false;
}

} // namespace

bool ConvertToBinary(const std::string& asciiPath, const std::string& binaryPath, const std::string& textureFile) {
    HostLogger logger;
    InitSdk(&logger);
    bool ok = false;
    {
        // The save replaces the file only with a complete binary file, keeping its permissions.
        XModel model;
        // Loading, editing and saving share one model, whose scope closes before ReleaseSdk, so
        // the model is destroyed while the library is still set up.
        if (model.Load(asciiPath, true) == kFileOk) {
            XInfo* info = model.GetInfo();
            // The text may carry the path where the side file waits, which stops being valid once
            // that file is committed. "none" is left alone, so a scene without a side file does
            // not gain one.
            if (info && info->GetTextureFile() != "none") info->GetTextureFile() = textureFile;
            model.GetSaveFlags().Clear(kSaveAscii);
            ok = model.Save(binaryPath) == kFileOk;
        }
    }
    ReleaseSdk();
    // The logger is a local object, so the library must let go of it before this function returns.
    SetLogger(nullptr);
    return ok;
}

bool ExporterCore::ExportFile(const std::string& path) {
    // ExportAll clears the names itself before it collects the scene and then calls WriteFiles
    // directly, so nothing is cleared after collecting.
    registry->ForgetPathNames();
    return WriteFiles(path);
}

bool ExporterCore::WriteFiles(const std::string& path) {
    const ExportOptions& o = *CurrentOptions;
    const std::string textureFile = TextureFileName(path);
    // The scene and its side file are each written beside their targets and renamed over
    // them only once the whole export succeeded (the binary conversion included): a failed
    // export leaves the previous pair as it was, and no partial file.
    XReplacingFile target(path);
    if (!target.File()) return FailedWrite("Could not open output file ", path, OpenFailureReason(target));
    // Stays null when textures are off or there is no texture file; the texture pass takes that
    // null, and the commit at the end is skipped.
    std::unique_ptr<XReplacingFile> sideFile;
    if (o.textures && HasTextureFile()) {
        sideFile = std::make_unique<XReplacingFile>(textureFile);
        if (!sideFile->File()) return FailedWrite("Unable to write texture file ", textureFile, OpenFailureReason(*sideFile));
    }
    // Null means an ASCII export, whose writer fills the target's waiting file directly. For a
    // binary export the text goes to this scratch file, and ConvertToBinary fills the waiting file
    // from it.
    std::unique_ptr<ScratchScene> text;
    if (!o.ascii) {
        text = std::make_unique<ScratchScene>(target.Target());
        if (text->Path().empty())
            return FailedWrite("Could not open output file ", path, FolderRefusal(target.Target(), std::strerror(errno)));
    }
    {
        ChunkWriter writer(text ? text->Path() : target.WrittenPath());
        if (writer.fail() || writer.bad()) return FailedWrite("Could not open output file ", path, std::strerror(errno));
        // For vrq_version 4 and the version text 0004.1.4 the line is |VRQ_004A#MAYA#0004.1.4|.
        writer << "|VRQ_" << Format("%03d", o.vrq_version) << "A#MAYA#" << HeaderVersionString() << "|\n";
        // The text a binary export converts reads the new side file where it waits.
        WriteInfoChunk(writer, text && sideFile ? sideFile->WrittenPath() : textureFile);
        WriteNodeTypeDecls(writer, registry->UsedNewNodeTypes());
        // As a lambda, the passes can stop at the first failure and still leave through the single
        // FailedPass check below.
        const auto passes = [&] {
            if (o.textures && !WriteTexturePlacements(writer, textureFile, sideFile.get())) return false;
            if (o.shaders && !writer.WriteCustomShaders()) return false;
            if (o.material && !writer.WriteMaterials()) return false;

            // Only these two passes need the frozen scene. The deformers are written after it,
            // when their envelopes hold their own values again.
            if (!RunWithSceneFrozen([&] { return WriteShapes(writer) && writer.WriteTransforms(*registry); }))
                return false;

            if (o.ik && !writer.ExportIkChains()) return false;
            if (!WriteDeformers(writer)) return false;
            if (!WriteCustomNodes(writer)) return false;
            if (o.layers && !writer.WriteDisplayLayers()) return false;
            if (o.rlayers && !writer.WriteRenderLayers()) return false;
            if (o.sets && !writer.WriteObjectSets()) return false;
            MGlobal::viewFrame(0.0);
            if (o.anim) {
                for (const TakeRequest& take : TakeRequests) {
                    // The option picks one of two forms for a take: the new form also needs a
                    // vrq_version above 3, while the old one is written at any version.
                    if (o.vrq_version > 3 && o.vrq_new_anims && !WriteAnimationTake(writer, take)) return false;
                    if (!o.vrq_new_anims && !writer.WriteAnimCycle(take)) return false;
                }
            }
            return true;
        };
        if (!passes()) return FailedPass(writer, path);
        writer << "\n";
        writer.close();
        // Closing flushes what is still buffered, so a full disk may show only here; this check
        // must follow the close.
        if (writer.fail()) return FailedWrite("Could not write output file ", path, std::strerror(errno));
    }
    // The writer's scope has ended, so the text is complete on disk before it is read. The binary
    // goes to the waiting path, not over the user's file.
    if (text && !ConvertToBinary(text->Path(), target.WrittenPath(), textureFile)) {
        MGlobal::displayError(MString("Could not convert ") + path.c_str() +
                              " to the binary form; no file of the export is replaced");
        return false;
    }
    if (sideFile && !sideFile->Commit()) return FailedWrite("Unable to write texture file ", textureFile, sideFile->Reason());
    if (!target.Commit()) return FailedWrite("Could not write output file ", path, target.Reason());
    return true;
}

bool ExporterCore::ExportSelection(const std::string& path) {
    TakeRequests.clear();
    if (CurrentOptions->anim) TakeRequests.push_back(DefaultTake());
    // With fbxskinfix the joints are not put in the bind pose later, so the current time decides
    // the pose that the shapes are written in.
    if (CurrentOptions->fbxskinfix) MAnimControl::setCurrentTime(MAnimControl::minTime());
    return ExportFile(path);
}

bool ExporterCore::ExportAll(const std::string& path) {
    if (CurrentOptions->fbxskinfix) MAnimControl::setCurrentTime(MAnimControl::minTime());
    // Old names must go before CollectScene runs, and the time is already set by then, so the
    // scene is collected at the start frame.
    registry->ForgetPathNames();
    registry->CollectScene();
    TakeRequests.clear();
    if (CurrentOptions->anim) TakeRequests.push_back(DefaultTake());
    return WriteFiles(path);
}

} // namespace VRQ
