#pragma once
// Evaluation context; the stand-in evaluates at the current time only.
class MDGContext {
public:
    MDGContext() = default;
    bool isNormal() const { return true; }
    static MDGContext fsNormal;
};
