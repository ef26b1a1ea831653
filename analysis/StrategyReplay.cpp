#include "analysis/StrategyReplay.h"

#include "analysis/SplitMix64.h"
#include "analysis/StepwiseMemory.h"
#include "analysis/policies/RecencyList.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// How many references a replay makes between two looks at the cancel flag.
constexpr std::size_t CancelCheckEvery = 4096;

// Which page each frame holds and which frame each page is in. Warm: pages
// 0 .. frames-1 in the frames of the same numbers; cold: all empty.
struct Residency {
    std::vector<int> frameOf; // by page; -1: on disk
    std::vector<int> pageIn;  // by frame; -1: empty

    Residency(int frames, int virtualPages, ReplayStart start)
        : frameOf(virtualPages, -1), pageIn(frames, -1)
    {
        if (start == ReplayStart::Warm) {
            for (int f = 0; f < frames; ++f) {
                frameOf[f] = f;
                pageIn[f] = f;
            }
        }
    }
    // The page goes into the frame; the page that was there goes to disk.
    void bring(int page, int frame)
    {
        if (pageIn[frame] >= 0)
            frameOf[pageIn[frame]] = -1;
        pageIn[frame] = page;
        frameOf[page] = frame;
    }
};

// Runs step(page, index) for every reference (step returns 1 for a fault),
// writes the running count when cumulative is given and looks at the cancel
// flag between blocks of references. Returns the faults, or -1 when
// cancelled.
template <class Step>
int replayLoop(const PageNumber* pages, std::size_t total, int* cumulative, const std::atomic<bool>* cancel,
          Step&& step)
{
    int faults = 0;
    for (std::size_t begin = 0; begin < total; begin += CancelCheckEvery) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            return -1;
        const std::size_t end = std::min(total, begin + CancelCheckEvery);
        for (std::size_t i = begin; i < end; ++i) {
            faults += step(static_cast<int>(pages[i]), i);
            if (cumulative != nullptr)
                cumulative[i] = faults;
        }
    }
    return faults;
}

// The common ground of one replay: the references it counts (all below
// virtualPages) and what is known of them.
struct Run {
    int frames;
    int virtualPages;
    ReplayStart start;
    std::uint64_t seed;
    const PageNumber* pages;
    std::size_t total;
    const int* previous; // the index of the page's reference before, -1 for none
    const int* seen;     // how many references to the page up to this one
    int* cumulative;
    const std::atomic<bool>* cancel;

    template <class Step>
    int drive(Step&& step) const
    {
        return replayLoop(pages, total, cumulative, cancel, std::forward<Step>(step));
    }
};

// FIFO. The program's FIFO list takes a frame to its front when a page comes
// into it, and hits leave it alone; the victim is its last item. A Load
// lists the frames from frames-1 down to 0, so the victims go round the
// frames 0, 1, 2, … and the list is a hand. Cold, the empty frames fill in
// the same order, so the same hand serves both starts.
int replayFifo(const Run& run)
{
    Residency memory(run.frames, run.virtualPages, run.start);
    int hand = 0;
    return run.drive([&](int page, std::size_t) {
        if (memory.frameOf[page] >= 0)
            return 0;
        memory.bring(page, hand);
        hand = hand + 1 == run.frames ? 0 : hand + 1;
        return 1;
    });
}

// LRU. The program's LRU list takes the frame of every reference to its
// front; the victim is its last item. A Load lists frames-1 first and 0
// last.
int replayLru(const Run& run)
{
    const int n = run.frames;
    Residency memory(n, run.virtualPages, run.start);
    RecencyList list(n);
    int filled = 0;
    if (run.start == ReplayStart::Warm) {
        for (int f = 0; f < n; ++f)
            list.add(f);
        filled = n;
    }
    return run.drive([&](int page, std::size_t) {
        int f = memory.frameOf[page];
        if (f >= 0) {
            list.touch(f);
            return 0;
        }
        if (filled < n) {
            f = filled++;
            list.add(f);
        } else {
            f = list.back();
            list.touch(f);
        }
        memory.bring(page, f);
        return 1;
    });
}

// LFU. The program's LFU table holds one counter per frame, sorted from the
// highest down; a reference raises the counter of its frame by one and moves
// the row to the top of the rows with the new counter; the victim is the last
// row. A page-in leaves the frame's counter as it is. So the victim is the
// frame with the smallest counter and, among equal counters, the one that
// reached its counter first, which is the one referenced longest ago. A Load
// writes every counter 0, frames-1 at the top, frame 0 last.
//
// A hit writes nothing but its page's last reference and the count of the
// page's references so far, which the string itself holds (Run::seen): a
// frame's counter is its counter when its page came in plus the references
// to the page since. The victims come
// from the frames with the smallest counter, listed by the time of their
// last reference when a victim is first needed: no frame joins them later
// (counters only grow), and those referenced since, now above, are skipped.
// When none is left the next smallest counter is listed. Each listing scans
// all frames, but the smallest counter is at most the references so far over
// the frames, and it grows with each listing, so the listings cost no more
// than the references.
int replayLfu(const Run& run)
{
    const int n = run.frames;
    Residency memory(n, run.virtualPages, run.start);
    // By page: its last reference and the references to it so far.
    struct PageRefs {
        int last = -1;
        int seen = 0;
    };
    std::vector<PageRefs> refsOf(run.virtualPages);
    PageRefs* const refs = refsOf.data();
    const int* const frameOf = memory.frameOf.data();
    std::vector<long long> counterAtPageIn(n, 0);
    std::vector<int> seenBefore(n, 0); // the references to the page before it came in
    int filled = run.start == ReplayStart::Warm ? n : 0;

    const auto counter = [&](int f) {
        return counterAtPageIn[f] + refs[memory.pageIn[f]].seen - seenBefore[f];
    };
    // counter << 32 | the time of the last reference, a Load's pages before
    // every reference and frame 0 first.
    const auto order = [&](int f) {
        const PageRefs& page = refs[memory.pageIn[f]];
        const long long c = counterAtPageIn[f] + page.seen - seenBefore[f];
        return static_cast<std::uint64_t>(c) << 32 | static_cast<std::uint32_t>((page.last >= 0 ? page.last : f - n) + n);
    };
    // The frames with counter `lowestCounter`, by (time << 32 | frame),
    // oldest first; nearly all of them become victims in turn.
    std::vector<std::uint64_t> lowest;
    std::size_t next = 0;
    std::vector<std::uint64_t> keys; // order() of every frame, when listing
    long long lowestCounter = 0;
    const auto victim = [&] {
        for (;;) {
            while (next < lowest.size()) {
                const int f = static_cast<int>(lowest[next++] & 0xFFFFFFFF);
                if (counter(f) == lowestCounter)
                    return f;
            }
            keys.resize(n);
            std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
            for (int f = 0; f < n; ++f) {
                keys[f] = order(f);
                least = std::min(least, keys[f]);
            }
            lowestCounter = static_cast<long long>(least >> 32);
            // Written whether it belongs or not, kept only when it does:
            // a branch here would be mispredicted all the time.
            lowest.resize(n);
            std::size_t kept = 0;
            for (int f = 0; f < n; ++f) {
                lowest[kept] = keys[f] << 32 | static_cast<std::uint32_t>(f);
                kept += keys[f] >> 32 == least >> 32 ? 1 : 0;
            }
            lowest.resize(kept);
            std::sort(lowest.begin(), lowest.end());
            next = 0;
        }
    };
    return run.drive([&](int page, std::size_t i) {
        refs[page] = PageRefs{static_cast<int>(i), run.seen[i]};
        if (frameOf[page] >= 0)
            return 0;
        int f;
        if (filled < n) {
            f = filled++;
            counterAtPageIn[f] = 0;
        } else {
            f = victim();
            counterAtPageIn[f] = counter(f);
        }
        memory.bring(page, f);
        seenBefore[f] = run.seen[i] - 1;
        return 1;
    });
}

// CLOCK (second chance). Every reference sets its frame's bit, a page brought
// in has its bit set. On a fault the hand clears the set bits it passes and
// stops at the first frame whose bit is clear; the page there is replaced and
// the hand moves one frame on. Warm: every bit set, the hand at frame 0.
// Cold: an empty frame counts as one with a clear bit; the hand, at frame 0,
// finds them in the order of the frames, one per fault, and stands at
// frame 0 again when they are full.
int replayClock(const Run& run)
{
    const int n = run.frames;
    Residency memory(n, run.virtualPages, run.start);
    std::vector<std::uint8_t> bit(n, run.start == ReplayStart::Warm ? 1 : 0);
    int hand = 0;
    return run.drive([&](int page, std::size_t) {
        const int f = memory.frameOf[page];
        if (f >= 0) {
            bit[f] = 1;
            return 0;
        }
        while (bit[hand] != 0) {
            bit[hand] = 0;
            hand = hand + 1 == n ? 0 : hand + 1;
        }
        memory.bring(page, hand);
        bit[hand] = 1;
        hand = hand + 1 == n ? 0 : hand + 1;
        return 1;
    });
}

// A set of frames whose lowest member takes a few word reads: one bit per
// frame and one summary bit per word of them.
class FrameBits {
public:
    explicit FrameBits(int frames) : m_words((frames + 63) / 64, 0), m_summary((m_words.size() + 63) / 64, 0) {}
    bool empty() const { return m_members == 0; }
    void insert(int f)
    {
        std::uint64_t& word = m_words[f >> 6];
        const std::uint64_t mask = std::uint64_t(1) << (f & 63);
        if ((word & mask) != 0)
            return;
        word |= mask;
        m_summary[f >> 12] |= std::uint64_t(1) << ((f >> 6) & 63);
        ++m_members;
    }
    void erase(int f)
    {
        std::uint64_t& word = m_words[f >> 6];
        const std::uint64_t mask = std::uint64_t(1) << (f & 63);
        if ((word & mask) == 0)
            return;
        word &= ~mask;
        if (word == 0)
            m_summary[f >> 12] &= ~(std::uint64_t(1) << ((f >> 6) & 63));
        --m_members;
    }
    bool contains(int f) const { return (m_words[f >> 6] >> (f & 63) & 1) != 0; }
    // The lowest member; the set must not be empty.
    int lowest() const
    {
        std::size_t s = 0;
        while (m_summary[s] == 0)
            ++s;
        const int w = static_cast<int>(s * 64) + lowestBit(m_summary[s]);
        return w * 64 + lowestBit(m_words[w]);
    }

private:
    static int lowestBit(std::uint64_t x)
    {
        int k = 0;
#if defined(__GNUC__)
        k = __builtin_ctzll(x);
#else
        while ((x & 1) == 0) {
            x >>= 1;
            ++k;
        }
#endif
        return k;
    }
    std::vector<std::uint64_t> m_words;
    std::vector<std::uint64_t> m_summary;
    int m_members = 0;
};

// AGING. Each frame has an 8-bit counter and a reference bit. Every
// reference sets the bit of its frame, except the reference that brings the
// page in: that page gets the counter 0x80 with its bit clear. After the
// 8th, 16th, … reference (counted from the first of the string) every counter
// moves one place to the right, the bit enters at the top and is cleared.
// The victim is the frame with the smallest counter, the lowest frame among
// equal ones. Warm: every loaded page as if just brought in (0x80, bit
// clear). Cold: the empty frames fill in the order of the frames.
//
// A hit writes nothing but the time of its page's last reference. A counter
// is worked out when it is needed, from the string: the page-in's 0x80
// moved right once per shift since, and one bit for each of the last eight
// periods in which the page was referenced after it came in (the page's
// earlier references are found through Run::previous). A counter is 0 when
// the page-in lies eight shifts back or more and the page, since it came in,
// was referenced in none of the last eight finished periods. Only frames
// referenced or brought in during the last eight periods have a counter
// above 0, at most 64, so the lowest frame with counter 0, the victim, is
// among the first 65; when no counter is 0 there are at most 64 frames, or
// the warm start is still in its first eight periods, where the loaded pages
// not touched since share the smallest counter, 0x80 >> shifts.
int replayAging(const Run& run)
{
    const int n = run.frames;
    Residency memory(n, run.virtualPages, run.start);
    std::vector<int> lastRefOf(run.virtualPages, -1);
    int* const lastRef = lastRefOf.data();
    const int* const frameOf = memory.frameOf.data();
    std::vector<int> broughtAt(n, -1); // the reference that brought the page in; -1: a Load
    FrameBits initial(n);              // a Load's pages not touched since
    std::vector<int> touched;          // the frames that left `initial`
    int filled = 0;
    bool warmDecay = false; // the first eight periods of a warm start
    if (run.start == ReplayStart::Warm) {
        for (int f = 0; f < n; ++f)
            initial.insert(f);
        filled = n;
        warmDecay = n > 0;
    }
    const auto periodOf = [](int reference) { return reference / 8; };
    // The page's last reference before the current period, after it came in
    // at `in`, or a value <= in when there is none.
    const auto lastBefore = [&](int page, int in, int shifts) {
        int at = lastRef[page];
        while (at > in && periodOf(at) >= shifts)
            at = run.previous[at];
        return at;
    };
    const auto isZero = [&](int f, int shifts) {
        const int in = broughtAt[f];
        if (shifts - (in >= 0 ? periodOf(in) : 0) < 8)
            return false;
        const int at = lastBefore(memory.pageIn[f], in, shifts);
        return at <= in || periodOf(at) < shifts - 8;
    };
    const auto counter = [&](int f, int shifts) {
        const int in = broughtAt[f];
        const int age = shifts - (in >= 0 ? periodOf(in) : 0);
        unsigned c = age < 8 ? 0x80u >> age : 0u;
        for (int at = lastBefore(memory.pageIn[f], in, shifts); at > in; at = run.previous[at]) {
            const int period = periodOf(at);
            if (period < shifts - 8)
                break;
            c |= 1u << (period + 8 - shifts);
        }
        return c;
    };
    const auto leaveInitial = [&](int f) {
        if (initial.contains(f)) {
            initial.erase(f);
            touched.push_back(f);
        }
    };
    int scanPeriod = -1; // the period of the last search for a counter 0
    int scanFrom = 0;    // where it goes on
    const auto victim = [&](int shifts) {
        int best = -1;
        unsigned bestCounter = 256;
        const auto consider = [&](int f) {
            const unsigned c = counter(f, shifts);
            if (c < bestCounter || (c == bestCounter && f < best)) {
                best = f;
                bestCounter = c;
            }
        };
        if (warmDecay) {
            if (!initial.empty()) {
                best = initial.lowest();
                bestCounter = 0x80u >> shifts;
            }
            for (const int f : touched)
                consider(f);
            return best;
        }
        // Between two shifts no counter becomes 0, so the frames below the
        // last victim of the period need no second look.
        if (shifts != scanPeriod) {
            scanPeriod = shifts;
            scanFrom = 0;
        }
        for (; scanFrom < n; ++scanFrom) {
            if (isZero(scanFrom, shifts))
                return scanFrom++;
        }
        for (int f = 0; f < n; ++f)
            consider(f);
        return best;
    };
    return run.drive([&](int page, std::size_t i) {
        const int now = static_cast<int>(i);
        const int shifts = periodOf(now);
        if (warmDecay && shifts >= 8) {
            warmDecay = false;
            touched = std::vector<int>();
        }
        int f = frameOf[page];
        int fault = 0;
        if (f < 0) {
            fault = 1;
            f = filled < n ? filled++ : victim(shifts);
            memory.bring(page, f);
            broughtAt[f] = now;
        }
        if (warmDecay)
            leaveInitial(f);
        lastRef[page] = now;
        return fault;
    });
}

// RND: a frame drawn from the seeded generator; the empty frames of a cold
// start are filled first, in order, without a draw.
int replayRandom(const Run& run)
{
    const int n = run.frames;
    Residency memory(n, run.virtualPages, run.start);
    SplitMix64 random(run.seed);
    int filled = run.start == ReplayStart::Warm ? n : 0;
    return run.drive([&](int page, std::size_t) {
        if (memory.frameOf[page] >= 0)
            return 0;
        const int f = filled < n ? filled++ : static_cast<int>(random.below(static_cast<std::uint32_t>(n)));
        memory.bring(page, f);
        return 1;
    });
}

// Every strategy on the stepwise memory: the one form of each rule.
int replayStepwise(StrategyId strategy, const Run& run)
{
    PolicySetup policy;
    policy.start = run.start;
    policy.seed = run.seed;
    policy.references = run.pages;
    policy.referenceCount = run.total;
    StepwiseMemory memory(strategy, run.frames, run.virtualPages, policy);
    return run.drive([&](int page, std::size_t) { return memory.reference(page).fault ? 1 : 0; });
}

// The loops of their own, for the strategies where the stepwise memory is
// measurably slower (bench/sweep_bench.cpp, one replay with half the pages
// in memory: LRU, LFU, FIFO, CLOCK, AGING and RND by 2 to 250 times); -2 for
// the others, which replay on it (OPT's set of next uses costs the same in
// both forms).
int replayFast(StrategyId strategy, const Run& run)
{
    switch (strategy) {
    case StrategyId::Lru: return replayLru(run);
    case StrategyId::Lfu: return replayLfu(run);
    case StrategyId::Fifo: return replayFifo(run);
    case StrategyId::Clock: return replayClock(run);
    case StrategyId::Aging: return replayAging(run);
    case StrategyId::Rnd: return replayRandom(run);
    default: return -2;
    }
}

enum class Form { Stepwise, Fastest };

// The references a replay counts, all below pages; previous and seen as in
// PreparedReferences, null for a strategy that needs neither.
struct Counted {
    const PageNumber* pages;
    std::size_t total;
    int virtualPages;
    const int* previous;
    const int* seen;
};

int replay(const ReplaySetup& setup, const Counted& counted, int* cumulative, const std::atomic<bool>* cancel,
           Form form)
{
    const int pages = counted.virtualPages;
    if (setup.frames <= 0 || pages <= 0)
        return 0;
    // More frames than pages hold every page: the same as one frame per page.
    const Run run{std::min(setup.frames, pages), pages,
                  setup.start,           setup.seed,
                  counted.pages,         counted.total,
                  counted.previous,      counted.seen,
                  cumulative,            cancel};
    if (form == Form::Fastest) {
        const int faults = replayFast(setup.strategy, run);
        if (faults != -2)
            return faults;
    }
    return replayStepwise(setup.strategy, run);
}

int replay(const ReplaySetup& setup, const PreparedReferences& prepared, int* cumulative,
           const std::atomic<bool>* cancel, Form form)
{
    return replay(setup,
                  Counted{prepared.pages().data(), prepared.pages().size(), prepared.virtualPages(),
                          prepared.previous().data(), prepared.seen().data()},
                  cumulative, cancel, form);
}

// LFU and AGING work their counters out from each reference's page history
// (Run::previous, Run::seen); the others read the pages alone.
bool needsHistory(StrategyId strategy)
{
    return strategy == StrategyId::Lfu || strategy == StrategyId::Aging;
}

} // namespace

QString StartKey(ReplayStart start)
{
    return start == ReplayStart::Cold ? QStringLiteral("cold") : QStringLiteral("warm");
}

std::optional<ReplayStart> StartFromKey(QStringView key)
{
    if (key == QLatin1String("warm"))
        return ReplayStart::Warm;
    if (key == QLatin1String("cold"))
        return ReplayStart::Cold;
    return std::nullopt;
}

PreparedReferences::PreparedReferences(const std::vector<PageNumber>& references, int virtualPages)
{
    const auto limit = static_cast<PageNumber>(std::max(virtualPages, 0));
    PageNumber largest = 0;
    m_pages.reserve(references.size());
    for (const PageNumber page : references) {
        if (page < limit) {
            m_pages.push_back(page);
            largest = std::max(largest, page);
        }
    }
    m_virtualPages = m_pages.empty() ? 0 : static_cast<int>(largest) + 1;
    m_previous.resize(m_pages.size());
    m_seen.resize(m_pages.size());
    std::vector<int> last(m_virtualPages, -1);
    std::vector<int> count(m_virtualPages, 0);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const int page = m_pages[i];
        m_previous[i] = last[page];
        m_seen[i] = ++count[page];
        last[page] = static_cast<int>(i);
    }
}

ReplayResult Replay(const ReplaySetup& setup, const std::vector<PageNumber>& references)
{
    ReplayResult result;
    result.seed = setup.strategy == StrategyId::Rnd ? setup.seed : 0;
    const PreparedReferences prepared(references, setup.virtualPages);
    std::vector<int> counted(prepared.pages().size());
    result.faults = replay(setup, prepared, counted.data(), nullptr, Form::Stepwise);
    // Back to every reference: the count stands still at the ones left out.
    result.cumulative.resize(references.size());
    std::size_t k = 0;
    int faults = 0;
    for (std::size_t i = 0; i < references.size(); ++i) {
        if (references[i] < static_cast<PageNumber>(prepared.virtualPages()))
            faults = counted[k++];
        result.cumulative[i] = faults;
    }
    return result;
}

int ReplayFaults(const ReplaySetup& setup, const std::vector<PageNumber>& references,
                 const std::atomic<bool>* cancel)
{
    if (!needsHistory(setup.strategy) && !references.empty()) {
        // Every reference counted: the string itself serves, without the
        // copy and the history a prepared string makes (12 bytes a
        // reference, more than the replay of a long file costs otherwise).
        const PageNumber largest = *std::max_element(references.begin(), references.end());
        if (largest < PageNumber(std::max(setup.virtualPages, 0)))
            return replay(setup, Counted{references.data(), references.size(), int(largest) + 1, nullptr, nullptr},
                          nullptr, cancel, Form::Fastest);
    }
    return replay(setup, PreparedReferences(references, setup.virtualPages), nullptr, cancel, Form::Fastest);
}

int ReplayFaults(const ReplaySetup& setup, const PreparedReferences& references, const std::atomic<bool>* cancel)
{
    return replay(setup, references, nullptr, cancel, Form::Fastest);
}

ReplayResult ReplayReferences(StrategyId strategy, int frames, int virtualPages,
                              const std::vector<PageNumber>& references)
{
    ReplaySetup setup;
    setup.strategy = strategy;
    setup.frames = frames;
    setup.virtualPages = virtualPages;
    setup.start = ReplayStart::Warm;
    return Replay(setup, references);
}
