#pragma once
// The date and time words of the exporter's INFO chunk.
#include <string>

#include "VRQ/Platform.h"

namespace VRQ {

// "3/3/2011": day, month, year without leading zeros.
std::string InfoDateText(const XCalendar& when);
// "14.05:09": the hour without a leading zero, minute and second with one below 10.
std::string InfoTimeText(const XCalendar& when);

} // namespace VRQ
