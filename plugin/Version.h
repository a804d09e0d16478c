#pragma once
// The plug-in's version text and start-up banner.
#include <string>

namespace VRQ {

// "4.1.4.0".
std::string PluginVersionString();
// "VRQ <text> - build 4.1.4.0 - [Jun 17 2011:14:26:08]" with this build's date and time.
std::string BannerString(const char* text);

} // namespace VRQ
