/*
 * Defines the interface through which a file format is read, written and recognised. A subclass
 * overrides reader or writer for the work and the matching have... method to announce it, since
 * the two are independent here.
 */
#pragma once
// Base of file translators; the defaults describe a translator that can do nothing.
#include "MFileObject.h"
#include "MString.h"

class MPxFileTranslator {
public:
    enum FileAccessMode {
        kUnknownAccessMode = 0, kOpenAccessMode, kReferenceAccessMode, kImportAccessMode,
        kSaveAccessMode, kExportAccessMode, kExportActiveAccessMode
    };
    enum MFileKind { kIsMyFileType, kCouldBeMyFileType, kNotMyFileType };

    MPxFileTranslator() = default;
    virtual ~MPxFileTranslator() = default;
    virtual MStatus reader(const MFileObject& file, const MString& optionsString, FileAccessMode mode);
    virtual MStatus writer(const MFileObject& file, const MString& optionsString, FileAccessMode mode);
    virtual bool haveReadMethod() const { return false; }
    // Stays false even in a subclass that overrides writer, until this is overridden too.
    virtual bool haveWriteMethod() const { return false; }
    virtual bool haveNamespaceSupport() const { return false; }
    virtual bool haveReferenceMethod() const { return false; }
    virtual MString defaultExtension() const { return MString(); }
    virtual MString filter() const { return MString("*.*"); }
    virtual bool canBeOpened() const { return true; }
    virtual MFileKind identifyFile(const MFileObject& file, const char* buffer, short size) const;

    // Static, so the mode can be asked for without a translator object.
    static FileAccessMode fileAccessMode();
};
