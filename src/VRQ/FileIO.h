#pragma once
// The binary reader and writer. One object reads or writes; every field of a
// chunk goes through one DoData overload, so a layout is described once for both
// directions. Everything is little-endian. A reader never trusts a count: it is
// checked against the bytes left before anything is sized from it.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

#include "Array.h"
#include "Types.h"

namespace VRQ {

static_assert(sizeof(XVector3) == 16 && sizeof(XColour) == 16 && sizeof(XMatrix) == 64, "file layouts");

// The 8 bytes before every binary chunk.
struct XChunkHeader {
    uint16_t type = 0;
    uint8_t hasExtraAttributes = 0;
    uint8_t reserved = 0;
    uint32_t size = 0; // the whole chunk, these 8 bytes included
};
static_assert(sizeof(XChunkHeader) == 8, "chunk header layout");

class XFileIO {
public:
    XFileIO(const char* path, bool reading);
    XFileIO(FILE* file, bool reading); // borrows the file
    ~XFileIO();
    XFileIO(const XFileIO&) = delete;
    XFileIO& operator=(const XFileIO&) = delete;

    void Close();
    int64_t Tell() const { return m_position; }
    // Moves by a signed offset from the current position; 0 on success.
    int Seek(int64_t offset);
    bool SeekTo(int64_t position) { return Seek(position - m_position) == 0; }
    bool IsReading() const { return m_reading; }
    bool IsWriting() const { return !m_reading; }
    bool IsValid() const;
    FILE* GetFile() const { return m_file; }

    // Reads never pass the limit: the end of the file, or of the chunk being read.
    int64_t Limit() const { return m_limit; }
    void SetLimit(int64_t end) { m_limit = end; }
    int64_t Remaining() const { return m_limit > m_position ? m_limit - m_position : 0; }
    int64_t FileSize() const { return m_fileSize; }

    // One transfer of n elements of size bytes; n on success, else the message and 0.
    uint32_t Transfer(void* data, size_t size, uint32_t n);

    // A byte run of any length (pixel blocks may pass 4 GiB).
    bool TransferBytes(void* data, uint64_t bytes);

    // Runs of raw values (integers, floats, colours, quaternions, matrices, records).
    template <class T>
    uint32_t DoData(T* data, uint32_t n = 1) {
        static_assert(std::is_trivially_copyable<T>::value, "raw transfer");
        return Transfer(data, sizeof(T), n);
    }
    uint32_t DoData(XVector3* data, uint32_t n = 1);
    uint32_t DoData(std::string& text);

    // Counted arrays: a 32-bit count, then the elements in bulk.
    template <class T>
    uint32_t DoData(XArray<T>& array) {
        static_assert(std::is_trivially_copyable<T>::value, "raw elements");
        uint32_t count = 0;
        if (!TransferCount(array.Size(), count, sizeof(T))) return 0;
        if (m_reading && !array.ResizeForOverwrite(count)) return Short(count, 0);
        if (m_reading) Prefault(array.Data(), uint64_t{count} * sizeof(T));
        if (count && !Transfer(array.Data(), sizeof(T), count)) return 0;
        return 1 + count;
    }
    uint32_t DoData(XArray<XVector3>& array);
    uint32_t DoData(XArray<std::string>& array);

    // Transfers an array count: writes size, or reads one and checks that
    // count * fileElementSize bytes are still there.
    bool TransferCount(uint32_t size, uint32_t& count, size_t fileElementSize);
    // Checks that a reader still holds n elements of size bytes; logs if not.
    bool Holds(uint64_t n, size_t size);

    // Logs the size-mismatch message and returns 0.
    static uint32_t Short(uint64_t expected, uint64_t got);

private:
    size_t RawTransfer(void* data, size_t size, size_t n);
    // Faults in the pages a large read is about to fill, in a few calls instead of one
    // fault per page; nothing happens where the kernel declines.
    static void Prefault(void* data, uint64_t bytes);

    FILE* m_file = nullptr;
    std::unique_ptr<char[]> m_buffer; // the stream's buffer while the object owns the file
    bool m_reading;
    bool m_ownsFile = false;
    int64_t m_position = 0;
    int64_t m_fileSize = 0;
    int64_t m_limit = 0;
};

} // namespace VRQ
