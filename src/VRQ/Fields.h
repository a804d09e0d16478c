#pragma once
// One description of a node's own fields serves six jobs: binary read, binary
// write, binary size, text read, text write and copy (CopyFields.h). A node class
// lists its fields in file order once (DescribeFields); the size it reports, the
// bytes it writes and what a copy takes come from that same list, so they cannot
// disagree.
//
//   bool XCamera::DescribeFields(XFields& f) {
//       return XShape::DescribeFields(f) && f.Line("aspect", m_aspect) && f.Line("near", m_near);
//   }
//
// Text lines are "\t<key> <value> <value>\n"; keys are checked case-insensitively
// on reading and a mismatch names the key, the word read and the describing
// source file and line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Array.h"
#include "FileIO.h"
#include "TextStream.h"
#include "Types.h"

namespace VRQ {

class XModel;

// A key together with the place that describes it (for mismatch messages).
// Text lines start with the indent and put the separator between the key and
// its first value; most lines use one tab and one blank, some layouts differ
// ("\tcolour\t\t0.9 0.9 0.9"): XKey("colour").Separator("\t\t").
struct XKey {
    XKey(const char* key, const char* file = __builtin_FILE(), int line = __builtin_LINE())
        : name(key), file(file), line(line) {}
    XKey Indent(const char* text) const { XKey k(*this); k.indent = text; return k; }
    XKey Separator(const char* text) const { XKey k(*this); k.separator = text; return k; }
    const char* name;
    const char* file;
    int line;
    const char* indent = "\t";
    const char* separator = " ";
};

// How an array appears in text after its key: the count, then the elements on
// the same line, or each element on a line of its own indented by two tabs.
enum class XTextLayout { kInline, kLines };

// A value written in double quotes in text and as a string in binary.
struct XQuoted {
    std::string& text;
};

// One word of an enumerated value and its code; a code may have more than one
// word (the first one is written).
struct XWord {
    const char* word;
    uint32_t code;
};

// The words of an enumerated value. A code without a word is written as the
// first word of the table; words are compared exactly.
class XWords {
public:
    template <size_t N>
    constexpr XWords(const XWord (&words)[N]) : m_words(words), m_count(N) {}
    const char* WordOf(uint32_t code) const;
    bool CodeOf(const std::string& word, uint32_t& code) const;

private:
    const XWord* m_words;
    size_t m_count;
};

class XFields {
public:
    enum Form { kBinaryRead, kBinaryWrite, kSize, kTextRead, kTextWrite };

    XFields(Form form, XModel* model) : m_form(form), m_model(model) {}
    virtual ~XFields() = default;

    Form GetForm() const { return m_form; }
    // A copy from one node to another (CopyFields.h): binary in the newest form,
    // texts taken as they are, nothing made that belongs to the model rather than
    // to the node (instances).
    bool IsCopy() const { return m_copy; }
    bool IsText() const { return m_form == kTextRead || m_form == kTextWrite; }
    bool IsBinary() const { return !IsText(); }
    bool IsReading() const { return m_form == kBinaryRead || m_form == kTextRead; }
    bool IsWriting() const { return !IsReading(); }
    XModel* Model() const { return m_model; }
    // The file version being read; writers (and copies) always use the newest form.
    int Version() const;
    // Fields added with a file version are read only from files of that version on.
    bool Since(int version) const { return IsWriting() || Version() >= version; }

    // The streams behind the description, for layouts of a class's own.
    virtual XFileIO* Binary() { return nullptr; }
    virtual XTextIn* TextIn() { return nullptr; }
    virtual XTextOut* TextOut() { return nullptr; }

    // Text: the key at the start of a line. Binary: nothing.
    virtual bool Key(const XKey& key) = 0;
    // Text: the end of a line. Binary: nothing.
    virtual bool EndLine() = 0;

    virtual bool Value(float& v) = 0;
    virtual bool Value(int32_t& v) = 0;
    virtual bool Value(uint32_t& v) = 0;
    virtual bool Value(uint16_t& v) = 0;
    virtual bool Value(uint8_t& v) = 0;
    virtual bool Value(bool& v) = 0;          // one byte in binary, 0 or 1 in text
    virtual bool Value(std::string& v) = 0;   // a bare word in text
    virtual bool Value(XQuoted v) = 0;        // a quoted value in text
    virtual bool Value(XVector3& v) = 0;      // 12 bytes; three numbers
    virtual bool Value(XColour& v) = 0;       // 16 bytes; four numbers
    virtual bool Value(XQuaternion& v) = 0;   // 16 bytes; four numbers
    virtual bool Value(XMatrix& v) = 0;       // 64 bytes; sixteen numbers

    // Arrays: a 32-bit count, then the elements.
    virtual bool Array(XArray<uint32_t>& a, XTextLayout layout) = 0;
    virtual bool Array(XArray<int32_t>& a, XTextLayout layout) = 0;
    virtual bool Array(XArray<float>& a, XTextLayout layout) = 0;
    virtual bool Array(XArray<XVector3>& a, XTextLayout layout) = 0;
    virtual bool Array(XArray<XColour>& a, XTextLayout layout) = 0;
    virtual bool Array(XArray<XMatrix>& a, XTextLayout layout) = 0;
    virtual bool Array(XArray<std::string>& a, XTextLayout layout) = 0;

    // Binary forms only: a 32-bit count and that many raw records of a
    // trivially copyable kind, moved in one transfer (false in text forms).
    template <class T>
    bool Records(XArray<T>& a);
    // Binary forms only: n floats in one transfer (false for none, and in text forms).
    bool FloatRun(float* data, uint32_t n);

    // Before a reader creates count records from a file: binary checks that
    // the bytes left hold count records of at least binaryBytes each; text
    // reserves no more than the text left can deliver at textChars each.
    // Writers and the size count always have room.
    template <class T>
    bool RoomFor(XArray<T>& list, uint32_t count, size_t binaryBytes, uint64_t textChars);

    // "\t<key> <values...>\n"
    template <class... T>
    bool Line(const XKey& key, T&&... values) {
        return Key(key) && (Value(values) && ...) && EndLine();
    }
    // An enumerated value: "\t<key> <word>\n" in text, the 32-bit code in binary.
    // A text word outside the table leaves the code alone and is handed back
    // in unknown (empty otherwise), for the caller's warning and default.
    bool WordLine(const XKey& key, uint32_t& code, const XWords& words, std::string& unknown);
    // A matrix: in text the key on a line of its own, then four rows of two
    // tabs and four numbers; 64 bytes in binary.
    bool MatrixRows(const XKey& key, XMatrix& m);
    // "\t<key> <count> ..." in the given layout.
    template <class T>
    bool ArrayLine(const XKey& key, XArray<T>& a, XTextLayout layout = XTextLayout::kInline) {
        return Key(key) && Array(a, layout);
    }

protected:
    void SetCopy() { m_copy = true; }

private:
    Form m_form;
    XModel* m_model;
    bool m_copy = false;
};

// The binary transfer in either direction.
class XBinaryFields final : public XFields {
public:
    enum Use { kFile, kCopy };
    XBinaryFields(XFileIO& io, XModel* model, Use use = kFile)
        : XFields(io.IsReading() ? kBinaryRead : kBinaryWrite, model), m_io(io) {
        if (use == kCopy) SetCopy();
    }
    XFileIO* Binary() override { return &m_io; }
    bool Key(const XKey&) override { return true; }
    bool EndLine() override { return true; }
    bool Value(float& v) override { return m_io.DoData(&v) != 0; }
    bool Value(int32_t& v) override { return m_io.DoData(&v) != 0; }
    bool Value(uint32_t& v) override { return m_io.DoData(&v) != 0; }
    bool Value(uint16_t& v) override { return m_io.DoData(&v) != 0; }
    bool Value(uint8_t& v) override { return m_io.DoData(&v) != 0; }
    bool Value(bool& v) override;
    // Texts read from a file are cleaned so that the text form can carry them (CleanWord, CleanQuoted).
    bool Value(std::string& v) override;
    bool Value(XQuoted v) override;
    bool Value(XVector3& v) override { return m_io.DoData(&v, 1) != 0; }
    bool Value(XColour& v) override { return m_io.DoData(&v) != 0; }
    bool Value(XQuaternion& v) override { return m_io.DoData(&v) != 0; }
    bool Value(XMatrix& v) override { return m_io.DoData(&v) != 0; }
    bool Array(XArray<uint32_t>& a, XTextLayout) override { return m_io.DoData(a) != 0; }
    bool Array(XArray<int32_t>& a, XTextLayout) override { return m_io.DoData(a) != 0; }
    bool Array(XArray<float>& a, XTextLayout) override { return m_io.DoData(a) != 0; }
    bool Array(XArray<XVector3>& a, XTextLayout) override { return m_io.DoData(a) != 0; }
    bool Array(XArray<XColour>& a, XTextLayout) override { return m_io.DoData(a) != 0; }
    bool Array(XArray<XMatrix>& a, XTextLayout) override { return m_io.DoData(a) != 0; }
    bool Array(XArray<std::string>& a, XTextLayout) override;

private:
    XFileIO& m_io;
};

// Counts the bytes the binary writer would write.
class XSizeFields final : public XFields {
public:
    explicit XSizeFields(XModel* model) : XFields(kSize, model) {}
    uint64_t Bytes() const { return m_bytes; }
    void Add(uint64_t bytes) { m_bytes += bytes; }
    bool Key(const XKey&) override { return true; }
    bool EndLine() override { return true; }
    bool Value(float&) override { return Add(4), true; }
    bool Value(int32_t&) override { return Add(4), true; }
    bool Value(uint32_t&) override { return Add(4), true; }
    bool Value(uint16_t&) override { return Add(2), true; }
    bool Value(uint8_t&) override { return Add(1), true; }
    bool Value(bool&) override { return Add(1), true; }
    bool Value(std::string& v) override { return Add(2 + v.size()), true; }
    bool Value(XQuoted v) override { return Add(2 + v.text.size()), true; }
    bool Value(XVector3&) override { return Add(12), true; }
    bool Value(XColour&) override { return Add(16), true; }
    bool Value(XQuaternion&) override { return Add(16), true; }
    bool Value(XMatrix&) override { return Add(64), true; }
    bool Array(XArray<uint32_t>& a, XTextLayout) override { return Add(4 + 4ull * a.Size()), true; }
    bool Array(XArray<int32_t>& a, XTextLayout) override { return Add(4 + 4ull * a.Size()), true; }
    bool Array(XArray<float>& a, XTextLayout) override { return Add(4 + 4ull * a.Size()), true; }
    bool Array(XArray<XVector3>& a, XTextLayout) override { return Add(4 + 12ull * a.Size()), true; }
    bool Array(XArray<XColour>& a, XTextLayout) override { return Add(4 + 16ull * a.Size()), true; }
    bool Array(XArray<XMatrix>& a, XTextLayout) override { return Add(4 + 64ull * a.Size()), true; }
    bool Array(XArray<std::string>& a, XTextLayout) override;

private:
    uint64_t m_bytes = 0;
};

class XTextWriteFields final : public XFields {
public:
    XTextWriteFields(XTextOut& out, XModel* model) : XFields(kTextWrite, model), m_out(out) {}
    XTextOut* TextOut() override { return &m_out; }
    bool Key(const XKey& key) override {
        m_out << key.indent << key.name;
        m_separator = key.separator;
        return m_out.Good();
    }
    bool EndLine() override { m_out << '\n'; return m_out.Good(); }
    bool Value(float& v) override { return Put(v); }
    bool Value(int32_t& v) override { return Put(v); }
    bool Value(uint32_t& v) override { return Put(v); }
    bool Value(uint16_t& v) override { return Put(v); }
    bool Value(uint8_t& v) override { return Put(static_cast<uint32_t>(v)); }
    bool Value(bool& v) override { return Put(v); }
    bool Value(std::string& v) override { return Put(v); }
    bool Value(XQuoted v) override { m_out << Next() << '"' << v.text << '"'; return m_out.Good(); }
    bool Value(XVector3& v) override { return Put(v); }
    bool Value(XColour& v) override { return Put(v); }
    bool Value(XQuaternion& v) override { return Put(v); }
    bool Value(XMatrix& v) override { return Put(v); }
    bool Array(XArray<uint32_t>& a, XTextLayout l) override { return Write(a, l); }
    bool Array(XArray<int32_t>& a, XTextLayout l) override { return Write(a, l); }
    bool Array(XArray<float>& a, XTextLayout l) override { return Write(a, l); }
    bool Array(XArray<XVector3>& a, XTextLayout l) override { return Write(a, l); }
    bool Array(XArray<XColour>& a, XTextLayout l) override { return Write(a, l); }
    bool Array(XArray<XMatrix>& a, XTextLayout l) override { return Write(a, l); }
    bool Array(XArray<std::string>& a, XTextLayout l) override { return Write(a, l); }

private:
    // The separator before a value: the key's after the key, a blank after a value.
    const char* Next() {
        const char* separator = m_separator;
        m_separator = " ";
        return separator;
    }
    template <class T>
    bool Put(const T& v) {
        m_out << Next() << v;
        return m_out.Good();
    }
    template <class T>
    bool Write(XArray<T>& a, XTextLayout layout) {
        m_out << Next() << a.Size();
        if (layout == XTextLayout::kInline) {
            for (const T& v : a) m_out << ' ' << v;
            m_out << '\n';
        } else {
            m_out << '\n';
            for (const T& v : a) m_out << "\t\t" << v << '\n';
        }
        return m_out.Good();
    }
    XTextOut& m_out;
    const char* m_separator = " ";
};

class XTextReadFields final : public XFields {
public:
    XTextReadFields(XTextIn& in, XModel* model) : XFields(kTextRead, model), m_in(in) {}
    XTextIn* TextIn() override { return &m_in; }
    bool Key(const XKey& key) override;
    bool EndLine() override { return m_in.Good(); }
    bool Value(float& v) override { return m_in.Read(v); }
    bool Value(int32_t& v) override { return m_in.Read(v); }
    bool Value(uint32_t& v) override { return m_in.Read(v); }
    bool Value(uint16_t& v) override { return m_in.Read(v); }
    bool Value(uint8_t& v) override;
    bool Value(bool& v) override { return m_in.Read(v); }
    bool Value(std::string& v) override { return m_in.ReadWord(v); }
    bool Value(XQuoted v) override;
    bool Value(XVector3& v) override { return m_in.Read(v); }
    bool Value(XColour& v) override { return m_in.Read(v); }
    bool Value(XQuaternion& v) override { return m_in.Read(v); }
    bool Value(XMatrix& v) override { return m_in.Read(v); }
    bool Array(XArray<uint32_t>& a, XTextLayout) override { return Read(a); }
    bool Array(XArray<int32_t>& a, XTextLayout) override { return Read(a); }
    bool Array(XArray<float>& a, XTextLayout) override { return Read(a); }
    bool Array(XArray<XVector3>& a, XTextLayout) override { return Read(a); }
    bool Array(XArray<XColour>& a, XTextLayout) override { return Read(a); }
    bool Array(XArray<XMatrix>& a, XTextLayout) override { return Read(a); }
    bool Array(XArray<std::string>& a, XTextLayout) override { return Read(a); }

private:
    // Elements are read one by one: storage grows only with what the text holds.
    template <class T>
    bool Read(XArray<T>& a) {
        uint32_t count = 0;
        if (!m_in.Read(count)) return false;
        a.Clear();
        ReserveForText(a, count, m_in);
        for (uint32_t i = 0; i < count; ++i) {
            T v{};
            if (!m_in.Read(v) || !a.PushBack(v)) return false;
        }
        return true;
    }
    XTextIn& m_in;
};

// Describes a class whose text layout is its own, with no key-per-line
// description: the class has WriteText(XTextOut&), ReadText(XFields&) and
// Binary(XFields&) (the binary read, write and size) and befriends XOwnLayout.
struct XOwnLayout {
    template <class Node>
    static bool Describe(XFields& f, Node& node) {
        switch (f.GetForm()) {
        case XFields::kTextWrite:
            return node.WriteText(*f.TextOut());
        case XFields::kTextRead:
            return node.ReadText(f);
        default:
            return node.Binary(f);
        }
    }
};

template <class T>
bool XFields::Records(XArray<T>& a) {
    if (m_form == kSize) {
        static_cast<XSizeFields*>(this)->Add(4 + sizeof(T) * static_cast<uint64_t>(a.Size()));
        return true;
    }
    XFileIO* io = Binary();
    return io && io->DoData(a) != 0;
}

template <class T>
bool XFields::RoomFor(XArray<T>& list, uint32_t count, size_t binaryBytes, uint64_t textChars) {
    if (m_form == kBinaryRead) return Binary()->Holds(count, binaryBytes);
    if (m_form == kTextRead) ReserveForText(list, count, *TextIn(), textChars);
    return true;
}

} // namespace VRQ
