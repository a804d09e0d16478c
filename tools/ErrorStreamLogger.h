#pragma once
// The library's messages for a tool's user: every line to standard error, so that standard
// output holds only what the tool was asked for.
#include "VRQ/Logger.h"

namespace VRQTools {

class ErrorStreamLogger : public VRQ::XLogger {
public:
    void Output(int level, const std::string& message) override;
};

} // namespace VRQTools
