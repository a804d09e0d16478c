/*
 * Reads counted float lists from text and moves knot arrays in whichever form the field
 * description is in. KnotLine picks the path by form: text reading takes the key, then
 * ReadTextCount, then ReadTextFloats, and stops at the first that fails.
 */
#include "ParametricBase.h"

#include "Logger.h"

namespace VRQ {

XParametricBase::XParametricBase(XModel* model) : XNode(model) {}

bool ReadTextCount(XTextIn& in, int32_t& count) {
    if (!in.Read(count)) return false;
    if (count >= 0) return true;
    GetLogger()->Logf(kLogError, "Negative element count %d", count);
    in.SetFail();
    return false;
}

// The count must not be negative, because the cast to 64 bits would turn -1 into an enormous
// reservation; KnotLine passes it through ReadTextCount first.
bool ReadTextFloats(XTextIn& in, int32_t count, XArray<float>& out, const char* warning) {
    out.Clear();
    ReserveForText(out, static_cast<uint64_t>(count), in);
    // A value that fails to parse shows at the next value still due, or in the
    // stream state after the last.
    for (int32_t i = 0; i < count; ++i) {
        if (!in.Good() || in.AtEnd()) {
            if (warning) GetLogger()->Log(kLogWarning, warning);
            return false;
        }
        float v = 0;
        if (in.Read(v) && !out.PushBack(v)) return false;
    }
    return in.Good();
}

bool KnotLine(XFields& f, const XKey& key, XArray<float>& knots, const char* warning) {
    switch (f.GetForm()) {
    case XFields::kTextWrite: {
        XTextOut& out = *f.TextOut();
        out << key.indent << key.name << ' ' << knots.Size() << "\n\t\t";
        // The blank goes before each knot but the first, so the line ends without one.
        for (uint32_t i = 0; i < knots.Size(); ++i) {
            if (i) out << ' ';
            out << knots[i];
        }
        out << '\n';
        return out.Good();
    }
    case XFields::kTextRead: {
        int32_t count = 0;
        return f.Key(key) && ReadTextCount(*f.TextIn(), count) && ReadTextFloats(*f.TextIn(), count, knots, warning);
    }
    default:
        return f.Array(knots, XTextLayout::kInline);
    }
}

} // namespace VRQ
