/*
 * Moves values between memory and a stdio stream, in the one direction fixed at construction.
 * Every transfer ends in RawTransfer, which clips reads to m_limit and advances m_position, the
 * object's own offset on which Tell, Seek and Remaining rely. Transfer turns a short count into a
 * logged message and 0. The array overloads work in a fixed order when reading: check the count
 * against the bytes left, resize, prefault, then read.
 */
#include "FileIO.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "Logger.h"

namespace VRQ {

namespace {
constexpr size_t kStreamBuffer = 1 << 20;
// Vectors per batch; the packing array in DoData takes 4096 * 12 bytes, 48 KiB, of stack.
constexpr uint32_t kVectorBatch = 1 << 12;
// Reads below this size gain nothing from faulting their pages in ahead.
constexpr uint64_t kPrefaultFrom = 4ull << 20;
constexpr uint64_t kPrefaultBlock = 4ull << 20;
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23; // the value since Linux 5.14; older kernels refuse it
#endif

// Anything but a regular file, such as a pipe, counts as 0 bytes; a reader on one then has a limit
// of 0 and gets nothing until SetLimit raises it.
int64_t SizeOfOpenFile(FILE* file) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return static_cast<int64_t>(info.st_size);
}
} // namespace

XFileIO::XFileIO(const char* path, bool reading) : m_reading(reading) {
    m_file = std::fopen(path, reading ? "rb" : "wb");
    m_ownsFile = true;
    if (!m_file) return;
    // A buffer of our own: given none, the stream keeps its small default one.
    m_buffer.reset(new char[kStreamBuffer]);
    // setvbuf must come before the first transfer on the stream. The buffer has to outlive the
    // stream too, which holds because the destructor closes the file before the members are
    // destroyed.
    std::setvbuf(m_file, m_buffer.get(), _IOFBF, kStreamBuffer);
    if (reading) m_fileSize = m_limit = SizeOfOpenFile(m_file);
}

XFileIO::XFileIO(FILE* file, bool reading) : m_file(file), m_reading(reading) {
    if (!m_file) return;
    // A borrowed stream may already be part way through its file, so counting starts from there;
    // ftell gives -1 where the stream cannot tell, and that becomes 0.
    long position = std::ftell(m_file);
    m_position = position > 0 ? position : 0;
    if (reading) m_fileSize = m_limit = SizeOfOpenFile(m_file);
}

XFileIO::~XFileIO() { Close(); }

void XFileIO::Close() {
    // A borrowed stream stays open for its owner. Clearing the pointer makes a second Close, such
    // as the destructor's, do nothing.
    if (m_file && m_ownsFile) std::fclose(m_file);
    m_file = nullptr;
}

bool XFileIO::IsValid() const {
    if (!m_file) return false;
    // End-of-file is raised by a read that runs past the end, not by one that stops exactly there.
    return m_reading ? !std::feof(m_file) : true;
}

int XFileIO::Seek(int64_t offset) {
    if (!m_file) return -1;
    int64_t target = m_position + offset;
    if (target < 0) return -1;
    // Already there (a chunk read to its end): no call, and the stream keeps its buffer.
    if (target == m_position && !std::ferror(m_file) && !std::feof(m_file)) return 0;
    // The shortcut above is skipped at end-of-file because a successful fseek is what clears that
    // flag. The offset changes only after the stream has moved, so a failed seek leaves it as it
    // was.
    if (std::fseek(m_file, static_cast<long>(target), SEEK_SET) != 0) return -1;
    m_position = target;
    return 0;
}

void XFileIO::Prefault(void* data, uint64_t bytes) {
    if (!data || bytes < kPrefaultFrom) return;
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Whole pages inside the block only: the neighbours of the array are not ours to touch.
    uintptr_t first = (reinterpret_cast<uintptr_t>(data) + page - 1) / page * page;
    // The start rounds up and the end rounds down. With 4096-byte pages, 5 MiB at address 5000
    // gives 8192 to 5246976, taken as one block of 4 MiB and one of 1044480 bytes.
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) / page * page;
    for (; first < end; first += kPrefaultBlock) {
        const uintptr_t length = end - first < kPrefaultBlock ? end - first : kPrefaultBlock;
        // A refusal is no error: the read that follows faults the pages in itself.
        if (madvise(reinterpret_cast<void*>(first), length, kPopulateWrite) != 0) return;
    }
}

uint32_t XFileIO::Short(uint64_t expected, uint64_t got) {
    GetLogger()->Logf(kLogError, "XFileIO::DoData : expected to read/write %d elements got %d",
                      static_cast<int>(expected), static_cast<int>(got));
    return 0;
}

// Returns the whole elements moved and logs nothing, so callers can word their own message. With
// 30 bytes left, a read of four 12-byte elements asks for two and returns 2. A reader's size must
// not be 0, as it divides the bytes left.
size_t XFileIO::RawTransfer(void* data, size_t size, size_t n) {
    if (!m_file || n == 0) return 0;
    size_t moved;
    if (m_reading) {
        // Never read past the limit: whole elements only.
        size_t allowed = static_cast<size_t>(Remaining()) / size;
        size_t asked = n < allowed ? n : allowed;
        moved = asked ? std::fread(data, size, asked, m_file) : 0;
    } else {
        moved = std::fwrite(data, size, n, m_file);
    }
    m_position += static_cast<int64_t>(moved * size);
    return moved;
}

// For n of 0 the result is 0 without a message, which looks like failure; callers with a possibly
// empty run test the count first.
uint32_t XFileIO::Transfer(void* data, size_t size, uint32_t n) {
    size_t moved = RawTransfer(data, size, n);
    if (moved != n) return Short(n, moved);
    return n;
}

bool XFileIO::TransferBytes(void* data, uint64_t bytes) {
    // Pieces of 1 GiB fit the 32-bit count of Transfer: 2.5 GiB goes as 1, 1 and 0.5. A run of 0
    // bytes succeeds without a call.
    constexpr uint64_t kPiece = 1u << 30;
    uint8_t* p = static_cast<uint8_t*>(data);
    for (uint64_t done = 0; done < bytes;) {
        uint64_t piece = bytes - done < kPiece ? bytes - done : kPiece;
        if (!Transfer(p + done, 1, static_cast<uint32_t>(piece))) return false;
        done += piece;
    }
    return true;
}

bool XFileIO::Holds(uint64_t n, size_t size) {
    if (!m_reading) return true;
    // Dividing the bytes left avoids the overflow that n * size could have. With 100 bytes left
    // and 12-byte elements, 8 pass and 9 fail.
    if (size != 0 && n > static_cast<uint64_t>(Remaining()) / size) {
        Short(n, static_cast<uint64_t>(Remaining()) / size);
        return false;
    }
    return true;
}

bool XFileIO::TransferCount(uint32_t size, uint32_t& count, size_t fileElementSize) {
    // A writer sends this value; a reader overwrites it with the count in the file.
    count = size;
    if (!Transfer(&count, 4, 1)) return false;
    return Holds(count, fileElementSize);
}

uint32_t XFileIO::DoData(XVector3* data, uint32_t n) {
    // Files hold 12 bytes per vector; memory holds a 16-byte slot.
    float packed[kVectorBatch * 3];
    uint32_t done = 0;
    while (done < n) {
        // 10000 vectors go as batches of 4096, 4096 and 1808.
        uint32_t batch = n - done < kVectorBatch ? n - done : kVectorBatch;
        XVector3* v = data + done;
        if (m_reading) {
            // RawTransfer rather than Transfer, so that a short read is reported against the whole
            // run instead of this batch. The vectors that did arrive are still stored.
            size_t moved = RawTransfer(packed, 12, batch);
            for (size_t i = 0; i < moved; ++i) {
                v[i].x = packed[3 * i];
                v[i].y = packed[3 * i + 1];
                v[i].z = packed[3 * i + 2];
                v[i].w = 0;
            }
            done += static_cast<uint32_t>(moved);
            if (moved != batch) return Short(n, done);
        } else {
            for (uint32_t i = 0; i < batch; ++i) {
                packed[3 * i] = v[i].x;
                packed[3 * i + 1] = v[i].y;
                packed[3 * i + 2] = v[i].z;
            }
            size_t moved = RawTransfer(packed, 12, batch);
            done += static_cast<uint32_t>(moved);
            if (moved != batch) return Short(n, done);
        }
    }
    return n;
}

// The file holds a 16-bit length and then the bytes, with no terminator. The result is 1 plus the
// length, so an empty string gives 1 and stays distinct from failure.
uint32_t XFileIO::DoData(std::string& text) {
    uint16_t length = 0;
    if (!m_reading) {
        if (text.size() > 0xFFFF) {
            GetLogger()->Logf(kLogError, "XFileIO::DoData : string of %zu bytes is longer than the 65535 a file can hold",
                              text.size());
            return 0;
        }
        length = static_cast<uint16_t>(text.size());
    }
    if (!Transfer(&length, 2, 1)) return 0;
    if (m_reading) {
        // The length is checked before the string is sized from it.
        if (!Holds(length, 1)) return 0;
        text.assign(length, '\0');
    }
    if (length && !Transfer(&text[0], 1, length)) return 0;
    return 1u + length;
}

uint32_t XFileIO::DoData(XArray<XVector3>& array) {
    uint32_t count = 0;
    if (!TransferCount(array.Size(), count, 12)) return 0;
    if (m_reading && !array.ResizeForOverwrite(count)) return Short(count, 0);
    // Sized by the 16-byte slots in memory, while the count above was checked at 12 bytes per
    // vector in the file.
    if (m_reading) Prefault(array.Data(), uint64_t{count} * sizeof(XVector3));
    if (count && !DoData(array.Data(), count)) return 0;
    return 1 + count;
}

uint32_t XFileIO::DoData(XArray<std::string>& array) {
    uint32_t count = 0;
    // Every string holds at least its 2-byte length.
    if (!TransferCount(array.Size(), count, 2)) return 0;
    if (m_reading && !array.Resize(count)) return Short(count, 0);
    uint32_t result = 1;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t moved = DoData(array[i]);
        if (!moved) return 0;
        // One for the count, then one plus its length for each string: "ab" and an empty string
        // give 1 + 3 + 1 = 5.
        result += moved;
    }
    return result;
}

} // namespace VRQ
