#pragma once
// A moment in time in one of the host's units; converting keeps the moment.
#include "MStatus.h"

class MTime {
public:
    // The numbers match the host's unit codes (3 seconds, 6 film, 12.. the fixed-rate units).
    enum Unit {
        kInvalid = 0, kHours, kMinutes, kSeconds, kMilliseconds,
        kGames, kFilm, kPALFrame, kNTSCFrame, kShowScan, kPALField, kNTSCField,
        k2FPS, k3FPS, k4FPS, k5FPS, k6FPS, k8FPS, k10FPS, k12FPS, k16FPS, k20FPS, k40FPS,
        k75FPS, k80FPS, k100FPS, k120FPS, k125FPS, k150FPS, k200FPS, k240FPS, k250FPS,
        k300FPS, k375FPS, k400FPS, k500FPS, k600FPS, k750FPS, k1200FPS, k1500FPS,
        k2000FPS, k3000FPS, k6000FPS,
        kUserDef, kLast
    };

    MTime() : value_(0.0), unit_(uiUnit()) {}
    MTime(double value, Unit unit = uiUnit()) : value_(value), unit_(unit) {}

    double value() const { return value_; }
    Unit unit() const { return unit_; }
    void setValue(double v) { value_ = v; }
    // Changes the unit and converts the value so that the moment stays the same.
    void setUnit(Unit u);
    double as(Unit u) const;

    static Unit uiUnit();
    static bool setUIUnit(Unit u);
    // Units per second of a unit; 0 for units without a fixed rate.
    static double unitsPerSecond(Unit u);

    bool operator==(const MTime& o) const;
    bool operator!=(const MTime& o) const { return !(*this == o); }
    bool operator<(const MTime& o) const;
    bool operator>(const MTime& o) const { return o < *this; }
    bool operator<=(const MTime& o) const { return !(o < *this); }
    bool operator>=(const MTime& o) const { return !(*this < o); }
    MTime operator+(const MTime& o) const;
    MTime operator-(const MTime& o) const;

private:
    double seconds() const;
    double value_;
    Unit unit_;
};
