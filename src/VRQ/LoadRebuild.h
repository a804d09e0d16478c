#pragma once
// The end of a load rebuilds some links between nodes in one pass over the model, where
// each node's PostLoad would search the whole model again. While a pass's object lives,
// PostLoad asks Covers() and leaves those links alone. Each pass is its own Pass type.
namespace VRQ {

class XModel;

template <class Pass>
class XLoadRebuild {
public:
    explicit XLoadRebuild(XModel& model) : m_previous(s_current) { s_current = &model; }
    ~XLoadRebuild() { s_current = m_previous; }
    XLoadRebuild(const XLoadRebuild&) = delete;
    XLoadRebuild& operator=(const XLoadRebuild&) = delete;

    static bool Covers(const XModel* model) { return model && model == s_current; }

private:
    XModel* m_previous;
    // Per thread: models loaded side by side on two threads do not see each other's pass.
    static inline thread_local XModel* s_current = nullptr;
};

} // namespace VRQ
