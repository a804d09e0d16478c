#pragma once
// The "VRQ Export" file translator: write only, "*.vrq".
#include <MPxFileTranslator.h>

namespace VRQ {

class MayaFileTranslator : public MPxFileTranslator {
public:
    ~MayaFileTranslator() override = default;
    MStatus writer(const MFileObject& file, const MString& optionsString, FileAccessMode mode) override;
    bool haveWriteMethod() const override { return true; }
    MString defaultExtension() const override { return "vrq"; }
    MString filter() const override { return "*.vrq"; }
    static void* creator();
};

} // namespace VRQ
