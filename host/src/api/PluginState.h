/*
 * Plug-in bookkeeping handed out by mutable reference through pluginState(), with each PluginInfo
 * held by shared_ptr so it keeps its address while the plugins vector grows.
 */
#pragma once
// Loaded plug-ins and registered translators.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MFnPlugin.h"
#include "MPxFileTranslator.h"
#include "vrqhost/Host.h"

namespace vrqhost {

struct PluginInfo {
    std::string name;  // path or given name
    std::string vendor = "Unknown", version = "Unknown", apiVersion = "Any";
    std::vector<std::string> commands;
    void* handle = nullptr;  // dlopen handle, null for linked-in plug-ins
    PluginEntry initialize = nullptr, uninitialize = nullptr;
};

struct RegisteredTranslator {
    TranslatorInfo info;
    MCreatorFunction creator = nullptr;
};

struct PluginState {
    std::vector<std::shared_ptr<PluginInfo>> plugins;
    std::map<std::string, RegisteredTranslator> translators;
    // The map above iterates sorted by key, so any other order needs this list; editing one leaves
    // the other untouched.
    std::vector<std::string> translatorOrder;
    MPxFileTranslator::FileAccessMode accessMode = MPxFileTranslator::kUnknownAccessMode;
};

PluginState& pluginState();

}  // namespace vrqhost
