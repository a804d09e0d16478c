// The INFO chunk that opens every exported file.
#include <MFileIO.h>
#include <MGlobal.h>
#include <MObjectArray.h>

#include "ChunkWriter.h"
#include "ExportOptions.h"
#include "ExporterCore.h"
#include "InfoChunkWriter.h"
#include "Text.h"
#include "VRQ/Platform.h"

namespace VRQ {

namespace {
const char* const kBugReportAddress = "bugs@vrq-toolkit.invalid";

// Keeps the user and host entries from being empty when the platform gives no name.
std::string OrUnknown(const std::string& name) {
    return name.empty() ? std::string("unknown") : name;
}
} // namespace

std::string InfoDateText(const XCalendar& when) {
    return Format("%d/%d/%d", when.day, when.month, when.year);
}

std::string InfoTimeText(const XCalendar& when) {
    return Format("%d.%02d:%02d", when.hour, when.minute, when.second);
}

// The registry must already be filled, since it decides whether texture_file names the file or
// says none. CurrentOptions must be set too: version 4 is written as VRQ_004A. Lines sent with <<
// carry their own tab, while the Write calls are given only a key and a value.
bool ExporterCore::WriteInfoChunk(ChunkWriter& writer, const std::string& textureFile) {
    const XCalendar now = LocalTimeNow();
    writer << "INFO info\n{\n";
    writer.PushIndent();
    writer.WriteStringValue("user", OrUnknown(CurrentUserName()).c_str());
    writer.WriteStringValue("host", OrUnknown(ComputerName()).c_str());
    MString version;
    MGlobal::executeCommand("about -v", version, false, false);
    MObjectArray images;
    writer.WriteStringValue("texture_file", registry->GetImageTextures(images) ? textureFile.c_str() : "none");
    // Three digits, as the header has them.
    writer << "\tformat_version VRQ_" << Format("%03d", CurrentOptions->vrq_version) << "A\n";
    writer << "\tsend_bug_reports_to " << kBugReportAddress << "\n";
    // The version text follows "maya" without a space; if the query above leaves it empty, the
    // entry is just "maya".
    writer.WriteStringValue("application", (std::string("maya") + version.str()).c_str());
    writer.WriteStringValue("original_file", MFileIO::currentFile().asChar());
    writer << "\tdate " << InfoDateText(now) << "\n";
    writer << "\ttime " << InfoTimeText(now) << "\n";
    writer << "}\n";
    writer.PopIndent();
    // No step here reports a failure, so the result is always true.
    return true;
}

} // namespace VRQ
