/*
 * Copies fields by letting write fill a growing memory stream and read take the same bytes back.
 * Both callables must therefore describe the same fields in the same order.
 */
#include "CopyFields.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FileIO.h"

namespace VRQ {

namespace {
struct FreeBytes {
    void operator()(char* p) const { std::free(p); }
};
} // namespace

bool CopyThroughDescription(XModel* from, XModel* to, const std::function<bool(XFields&)>& write,
                            const std::function<bool(XFields&)>& read) {
    char* data = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    if (!out) return false;
    bool written;
    {
        // The block ends io and fields before the stream they use is closed.
        XFileIO io(out, false);
        XBinaryFields fields(io, from, XBinaryFields::kCopy);
        written = write(fields);
    }
    // Closing the stream settles data and size.
    std::fclose(out);
    // The stream's buffer comes from malloc and belongs to the caller, so it is owned before the
    // first return, a failed write included.
    std::unique_ptr<char, FreeBytes> bytes(data);
    if (!written) return false;
    if (size == 0) return true;
    FILE* in = fmemopen(data, size, "rb");
    if (!in) return false;
    bool taken;
    {
        XFileIO io(in, true);
        io.SetLimit(static_cast<int64_t>(size));
        XBinaryFields fields(io, to, XBinaryFields::kCopy);
        taken = read(fields) && io.Tell() == static_cast<int64_t>(size);
    }
    std::fclose(in);
    return taken;
}

} // namespace VRQ
