#pragma once
// Result of every host call: a code plus an optional text that names what went wrong.
#include <memory>
#include <string>

class MString;

class MStatus {
public:
    enum MStatusCode {
        kSuccess = 0,
        kFailure,
        kInsufficientMemory,
        kInvalidParameter,
        kLicenseFailure,
        kUnknownParameter,
        kNotImplemented,
        kNotFound,
        kEndOfFile
    };

    MStatus() = default;
    MStatus(MStatusCode code) : code_(code) {}
    MStatus(MStatusCode code, const std::string& text)
        : code_(code), text_(text.empty() ? nullptr : std::make_shared<const std::string>(text)) {}

    bool error() const { return code_ != kSuccess; }
    MStatusCode statusCode() const { return code_; }
    explicit operator bool() const { return code_ == kSuccess; }
    bool operator==(const MStatus& o) const { return code_ == o.code_; }
    bool operator!=(const MStatus& o) const { return code_ != o.code_; }
    bool operator==(MStatusCode c) const { return code_ == c; }
    bool operator!=(MStatusCode c) const { return code_ != c; }

    MString errorString() const;
    // Prints "<text>: <errorString>" to standard error and records it in the host log.
    void perror(const MString& text) const;
    void clear() { code_ = kSuccess; text_.reset(); }

private:
    MStatusCode code_ = kSuccess;
    // Shared, and absent on success: a status is copied on every call, and nearly every one
    // succeeds.
    std::shared_ptr<const std::string> text_;
};

// Sets *out (when given) and returns the status, so call sites stay one line.
inline MStatus vrqReport(MStatus* out, MStatus s) {
    if (out) *out = s;
    return s;
}
