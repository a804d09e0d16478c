/*
 * Turns the host's current UI time unit into whole frames per second; the take writer puts the
 * answer out on its fps line.
 */
#include "AnimationWriters.h"

#include <MTime.h>

namespace VRQ {

int FramesPerSecond() {
    // The unit is asked for at each call, so the result follows a change of the user's time
    // setting. The take writer builds its frame times in this same unit, which keeps the frame
    // numbers and the rate in step.
    switch (MTime::uiUnit()) {
        case MTime::kSeconds: return 1;
        case MTime::kMilliseconds: return 1000;
        case MTime::kGames: return 15;
        case MTime::kFilm: return 24;
        case MTime::kPALFrame: return 25;
        case MTime::kNTSCFrame: return 30;
        case MTime::kShowScan: return 48;
        case MTime::kPALField: return 50;
        case MTime::kNTSCField: return 60;
        case MTime::k2FPS: return 2;
        case MTime::k3FPS: return 3;
        case MTime::k4FPS: return 4;
        case MTime::k5FPS: return 5;
        case MTime::k6FPS: return 6;
        case MTime::k8FPS: return 8;
        case MTime::k10FPS: return 10;
        case MTime::k12FPS: return 12;
        case MTime::k16FPS: return 16;
        case MTime::k20FPS: return 20;
        case MTime::k40FPS: return 40;
        case MTime::k75FPS: return 75;
        case MTime::k80FPS: return 80;
        case MTime::k100FPS: return 100;
        case MTime::k120FPS: return 120;
        case MTime::k125FPS: return 125;
        case MTime::k150FPS: return 150;
        case MTime::k200FPS: return 200;
        case MTime::k240FPS: return 240;
        case MTime::k250FPS: return 250;
        case MTime::k300FPS: return 300;
        case MTime::k375FPS: return 375;
        case MTime::k400FPS: return 400;
        case MTime::k500FPS: return 500;
        case MTime::k600FPS: return 600;
        case MTime::k750FPS: return 750;
        case MTime::k1200FPS: return 1200;
        case MTime::k1500FPS: return 1500;
        case MTime::k2000FPS: return 2000;
        case MTime::k3000FPS: return 3000;
        case MTime::k6000FPS: return 6000;
        // A unit without a case above, such as minutes or hours, gives 0 rather than an error, so
        // code that divides by the result has to test it first.
        default: return 0;
    }
}

} // namespace VRQ
