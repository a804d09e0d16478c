/*
 * Ties the library's setup and release to one object's lifetime; the logger, being static,
 * outlives local sessions.
 */
#include "ToolSession.h"

#include <csignal>

#include "ErrorStreamLogger.h"
#include "VRQ/TypeRegistry.h"

namespace VRQTools {

namespace {
ErrorStreamLogger g_logger;
} // namespace

ToolSession::ToolSession() {
    std::signal(SIGXFSZ, SIG_IGN);
    VRQ::InitSdk(&g_logger);
}

ToolSession::~ToolSession() { VRQ::ReleaseSdk(); }

} // namespace VRQTools
