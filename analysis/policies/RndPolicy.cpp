#include "analysis/policies/RndPolicy.h"

#include "analysis/SplitMix64.h"

#include <cstring>
#include <type_traits>

namespace {

// RND: a frame drawn from the seeded generator, one draw per fault with
// every frame full; the empty frames of a cold start fill in order without
// a draw.
class RndPolicy final : public ReplacementPolicy {
public:
    explicit RndPolicy(const PolicySetup& setup) : m_frames(setup.frames), m_random(setup.seed) {}
    void hit(int, int) override {}
    // The next draw, from a copy of the generator: asking changes nothing.
    int victim(int) const override
    {
        SplitMix64 peek = m_random;
        return static_cast<int>(peek.below(static_cast<std::uint32_t>(m_frames)));
    }
    void pageIn(int, int, bool replaced) override
    {
        if (replaced)
            m_random.next();
    }
    VictimFigures figures(int, int) const override { return {m_frames, 0}; }
    // The generator is its 64 bits of state: kept whole, put back whole.
    void saveUndo(PolicyUndo& undo, PolicyEvent event, int frame, int) const override
    {
        static_assert(std::is_trivially_copyable<SplitMix64>::value && sizeof(SplitMix64) == sizeof(undo.word),
                      "the generator fits the undo's word");
        undo.event = event;
        undo.frame = frame;
        std::memcpy(&undo.word, &m_random, sizeof m_random);
    }
    void undo(const PolicyUndo& undo) override
    {
        std::memcpy(static_cast<void*>(&m_random), &undo.word, sizeof m_random);
    }

private:
    int m_frames;
    SplitMix64 m_random;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeRndPolicy(const PolicySetup& setup)
{
    return std::make_unique<RndPolicy>(setup);
}
