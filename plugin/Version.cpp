/*
 * Builds the version text from four numbers and the banner around it, where a null text counts as
 * empty.
 */
#include "Version.h"

#include "Text.h"
#include "VersionNumbers.h"

namespace VRQ {

std::string PluginVersionString() {
    return Format("%d.%d.%d.%d", kVersionMajor, kVersionMinor, kVersionRevision, kVersionBuild);
}

std::string BannerString(const char* text) {
    return std::string("VRQ ") + (text ? text : "") + " - build " + PluginVersionString() + " - [" + __DATE__ + ":" +
           __TIME__ + "]";
}

} // namespace VRQ
