/*
 * Gives static access to the scene's timing, so no object is needed: the playback range (min and
 * max), the separate animation range (start and end), the current time and the auto-key switch.
 */
#pragma once
// Playback range and current time; setting the current time re-evaluates the scene.
#include "MStatus.h"
#include "MTime.h"

class MAnimControl {
public:
    static MTime minTime();
    static MTime maxTime();
    static MStatus setMinTime(const MTime& t);
    static MStatus setMaxTime(const MTime& t);
    static MStatus setMinMaxTime(const MTime& min, const MTime& max);
    static MTime animationStartTime();
    static MTime animationEndTime();
    static MStatus setAnimationStartTime(const MTime& t);
    static MStatus setAnimationEndTime(const MTime& t);
    static MTime currentTime();
    static MStatus setCurrentTime(const MTime& t);
    static bool autoKeyMode();
    static MStatus setAutoKeyMode(bool on);
};
