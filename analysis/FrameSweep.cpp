#include "analysis/FrameSweep.h"

#include "analysis/StackDistance.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t CancelCheckEvery = StackWalkCancelEvery;

bool cancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// faults[n - 1] for n = 1 .. maxFrames from leastHit[h]: the number of
// references that hit with h frames and more (h from 1; the references that
// never hit are in none of them).
std::vector<int> faultsFromLeastHit(const std::vector<int>& leastHit, int maxFrames, int references)
{
    std::vector<int> faults(std::max(maxFrames, 0));
    int hits = 0;
    for (int n = 1; n <= maxFrames; ++n) {
        if (n < static_cast<int>(leastHit.size()))
            hits += leastHit[n];
        faults[n - 1] = references - hits;
    }
    return faults;
}

// LRU for every frame count in one pass. A reference to a page referenced
// before hits with n frames exactly when fewer than n distinct pages were
// referenced since (Mattson's stack distance), as WalkStackDistances
// counts them (StackDistance.h).
//
// Warm, the lists of a Load with n frames are those that the references
// 0, 1, …, n-1 leave in empty memory, so the first reference, at time t,
// of a page p finds p there behind the pages p+1 .. n-1 and the D_t pages
// referenced before t. With A_t the set of those D_t pages it hits exactly
// when p < n and
//   D_t + #{q : p < q < n, q not in A_t} < n,
// that is when #(A_t within p+1 .. n-1) >= D_t - p. The left side grows with
// n, so the hit holds for every n from the least one on: p + 1 when
// D_t <= p, else one more than the (D_t - p)-th page of A_t above p, found in
// a Fenwick tree over the pages.
std::vector<int> lruCurve(int maxFrames, int virtualPages, ReplayStart start,
                          const std::vector<PageNumber>& refs, const std::atomic<bool>* cancel)
{
    const int total = static_cast<int>(refs.size());
    std::vector<int> leastHit(virtualPages + 2, 0);
    FenwickTree referenced(start == ReplayStart::Warm ? virtualPages : 0);
    int distinct = 0;
    const bool finished = WalkStackDistances(
        refs, virtualPages, cancel, [&](int, int between) { ++leastHit[between + 1]; },
        [&](int, PageNumber page) {
            if (start != ReplayStart::Warm)
                return;
            const int p = static_cast<int>(page);
            int least = p + 1;
            if (distinct > p)
                least = referenced.kth(referenced.before(p) + distinct - p) + 1;
            ++leastHit[least];
            referenced.add(p, 1);
            ++distinct;
        });
    if (!finished)
        return {};
    return faultsFromLeastHit(leastHit, maxFrames, total);
}

// OPT for every frame count in one pass: Mattson's priority stack, the
// priority of a page being the time of its next reference (sooner is
// higher). The top n pages of the stack are the pages OPT keeps with n
// frames. A reference to the page at depth d (from 0) hits with more than d
// frames; then the page goes to the top, and of the pages above its old
// place only the successive maxima of the next-reference time move: each
// goes down to the place of the next maximum, the last one to the old place
// of the page. Every other page keeps its place. The stack keeps each
// place's next-reference time beside its page, and the largest time of
// every block of Block places and of every Block blocks: the search for the
// next maximum passes over a block or a group of blocks whose times are all
// earlier than the one carried at a single look, so a reference costs the
// blocks that hold a maximum, not its depth (on 10^6 references over 65,536
// pages about 550 maxima a reference, some 16,000 places deep).
//
// Warm, the stack starts as 0, 1, …, V-1 from the top: its top n pages are
// those a Load puts in n frames, for every n at once. Cold, it starts empty
// and a page's first reference adds a place at the bottom.
//
// Pages never referenced again tie; of two such the scan takes the one from
// higher up further down, a tie rule of its own, which may change which page
// goes but never the faults.
std::vector<int> optCurve(int maxFrames, int virtualPages, ReplayStart start,
                          const std::vector<PageNumber>& refs, const std::atomic<bool>* cancel)
{
    constexpr int Block = 32;
    constexpr int Group = Block * Block; // the places of a group of blocks
    constexpr int Unused = -1;           // below every time, "never" too
    const int total = static_cast<int>(refs.size());
    const int never = std::numeric_limits<int>::max();
    std::vector<int> nextUse(total);
    std::vector<int> upcoming(virtualPages, never);
    for (int i = total; i-- > 0;) {
        nextUse[i] = upcoming[refs[i]];
        upcoming[refs[i]] = i;
    }
    const int places = (virtualPages + Group - 1) / Group * Group;
    std::vector<int> stack(places, -1);       // pages, top first
    std::vector<int> stackNext(places, Unused); // their next-reference times
    std::vector<int> blockMax(places / Block, Unused);
    std::vector<int> groupMax(places / Group, Unused);
    std::vector<int> depth(virtualPages, -1); // by page; -1: not in the stack
    int* const next = stackNext.data();
    const auto blockMaximum = [&](int b) {
        int m = Unused;
        for (int k = b * Block; k < (b + 1) * Block; ++k)
            m = std::max(m, next[k]);
        return m;
    };
    const auto groupMaximum = [&](int g) {
        int m = Unused;
        for (int b = g * Block; b < (g + 1) * Block; ++b)
            m = std::max(m, blockMax[b]);
        return m;
    };
    int size = 0;
    if (start == ReplayStart::Warm) {
        for (int p = 0; p < virtualPages; ++p) {
            stack[p] = p;
            next[p] = upcoming[p];
            depth[p] = p;
        }
        size = virtualPages;
        for (int b = 0; b < places / Block; ++b)
            blockMax[b] = blockMaximum(b);
        for (int g = 0; g < places / Group; ++g)
            groupMax[g] = groupMaximum(g);
    }
    std::vector<int> leastHit(virtualPages + 2, 0);
    std::vector<int> changedGroups;
    for (int t = 0; t < total; ++t) {
        if (t % CancelCheckEvery == 0 && cancelled(cancel))
            return {};
        const int x = refs[t];
        int d = depth[x];
        if (d >= 0)
            ++leastHit[d + 1];
        else
            d = size++;
        if (d > 0) {
            int carried = stack[0];
            int carriedNext = next[0];
            int j = 1;
            while (j < d) {
                const int b = j / Block;
                if (j % Group == 0 && groupMax[j / Group] <= carriedNext) {
                    j += Group;
                    continue;
                }
                if (j % Block == 0 && blockMax[b] <= carriedNext) {
                    j += Block;
                    continue;
                }
                const int end = std::min(d, (b + 1) * Block);
                const bool whole = j == b * Block && end == (b + 1) * Block;
                bool moved = false;
                int m = Unused;
                for (; j < end; ++j) {
                    if (next[j] > carriedNext) {
                        std::swap(carried, stack[j]);
                        std::swap(carriedNext, next[j]);
                        depth[stack[j]] = j;
                        moved = true;
                    }
                    m = std::max(m, next[j]);
                }
                if (moved) {
                    blockMax[b] = whole ? m : blockMaximum(b);
                    if (changedGroups.empty() || changedGroups.back() != b / Block)
                        changedGroups.push_back(b / Block);
                }
            }
            stack[d] = carried;
            next[d] = carriedNext;
            depth[carried] = d;
            // Its time is later than the reference's own, which stood there.
            blockMax[d / Block] = std::max(blockMax[d / Block], carriedNext);
            groupMax[d / Group] = std::max(groupMax[d / Group], carriedNext);
        }
        stack[0] = x;
        next[0] = nextUse[t];
        depth[x] = 0;
        blockMax[0] = blockMaximum(0);
        for (const int g : changedGroups)
            groupMax[g] = groupMaximum(g);
        if (changedGroups.empty() || changedGroups.front() != 0)
            groupMax[0] = groupMaximum(0);
        changedGroups.clear();
    }
    return faultsFromLeastHit(leastHit, maxFrames, total);
}

bool isStackStrategy(StrategyId strategy)
{
    return strategy == StrategyId::Lru || strategy == StrategyId::Opt;
}

// The curve of LRU or OPT over 1 .. maxFrames; empty when cancelled.
std::vector<int> stackCurve(StrategyId strategy, int maxFrames, int virtualPages, ReplayStart start,
                            const std::vector<PageNumber>& counted, const std::atomic<bool>* cancel)
{
    if (strategy == StrategyId::Lru)
        return lruCurve(maxFrames, virtualPages, start, counted, cancel);
    return optCurve(maxFrames, virtualPages, start, counted, cancel);
}

// The sentences' context for translation.
class SweepText {
    Q_DECLARE_TR_FUNCTIONS(FrameSweep)
};

// "9 сбоев": the count with the Russian form of сбой it takes (сбой after 1,
// 21, …; сбоя after 2–4, 22–24, …; сбоев after the others). Each form is a
// text of its own whose translation has the plural forms of its language,
// chosen by the same count.
QString faultsText(int count)
{
    const int tens = std::abs(count) % 100;
    const int ones = tens % 10;
    if (ones == 1 && tens != 11)
        return SweepText::tr("%n сбой", nullptr, count);
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        return SweepText::tr("%n сбоя", nullptr, count);
    return SweepText::tr("%n сбоев", nullptr, count);
}

// "при 1 кадре", "при 21 кадре", …; "при 3 кадрах" for the others.
QString framesText(int count)
{
    const int tens = std::abs(count) % 100;
    return tens % 10 == 1 && tens != 11 ? SweepText::tr("при %n кадре", nullptr, count)
                                        : SweepText::tr("при %n кадрах", nullptr, count);
}

} // namespace

std::vector<int> StackCurve(StrategyId lruOrOpt, int maxFrames, int virtualPages, ReplayStart start,
                            const std::vector<PageNumber>& references)
{
    if (maxFrames <= 0)
        return {};
    if (virtualPages <= 0)
        return std::vector<int>(maxFrames, 0);
    if (!isStackStrategy(lruOrOpt)) {
        // Not a stack algorithm: one replay per frame count.
        std::vector<int> faults(maxFrames);
        ReplaySetup setup;
        setup.strategy = lruOrOpt;
        setup.virtualPages = virtualPages;
        setup.start = start;
        for (int n = 1; n <= maxFrames; ++n) {
            setup.frames = n;
            faults[n - 1] = ReplayFaults(setup, references);
        }
        return faults;
    }
    const PreparedReferences prepared(references, virtualPages);
    return stackCurve(lruOrOpt, maxFrames, prepared.virtualPages(), start, prepared.pages(), nullptr);
}

SweepResult RunSweep(const SweepRequest& request, const std::function<void(int done, int total)>& progress,
                     const std::atomic<bool>* cancel)
{
    SweepResult result;
    const int minFrames = std::max(request.minFrames, 1);
    const int maxFrames = request.maxFrames;
    const int counts = std::max(maxFrames - minFrames + 1, 0);
    result.minFrames = minFrames;
    for (const StrategyId s : request.strategies)
        result.curves.push_back(SweepCurve{s, std::vector<int>(counts, 0)});
    if (counts == 0 || request.virtualPages <= 0)
        return result;

    const PreparedReferences prepared(request.references, request.virtualPages);

    // The jobs: one per stack curve, one per frame count of the others. The
    // stack curves come first, being the longest single jobs.
    struct Job {
        int curve;
        int frames; // 0: the whole stack curve
    };
    std::vector<Job> jobs;
    for (int c = 0; c < static_cast<int>(request.strategies.size()); ++c) {
        if (isStackStrategy(request.strategies[c]))
            jobs.push_back({c, 0});
    }
    for (int c = 0; c < static_cast<int>(request.strategies.size()); ++c) {
        if (!isStackStrategy(request.strategies[c])) {
            for (int n = minFrames; n <= maxFrames; ++n)
                jobs.push_back({c, n});
        }
    }
    const int total = static_cast<int>(jobs.size());

    std::atomic<int> nextJob{0};
    std::atomic<bool> abandoned{false};
    std::mutex progressMutex;
    int done = 0;
    const auto work = [&] {
        for (;;) {
            if (cancelled(cancel)) {
                abandoned = true;
                return;
            }
            const int k = nextJob.fetch_add(1);
            if (k >= total)
                return;
            const Job& job = jobs[k];
            std::vector<int>& faults = result.curves[job.curve].faults;
            const StrategyId strategy = request.strategies[job.curve];
            if (job.frames == 0) {
                const std::vector<int> curve =
                    stackCurve(strategy, maxFrames, prepared.virtualPages(), request.start, prepared.pages(), cancel);
                if (curve.empty()) {
                    abandoned = true;
                    return;
                }
                std::copy(curve.begin() + (minFrames - 1), curve.end(), faults.begin());
            } else {
                ReplaySetup setup;
                setup.strategy = strategy;
                setup.frames = job.frames;
                setup.virtualPages = request.virtualPages;
                setup.start = request.start;
                setup.seed = request.seed;
                const int f = ReplayFaults(setup, prepared, cancel);
                if (f < 0) {
                    abandoned = true;
                    return;
                }
                faults[job.frames - minFrames] = f;
            }
            if (progress) {
                const std::lock_guard<std::mutex> lock(progressMutex);
                progress(++done, total);
            }
        }
    };

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int helpers = std::min(static_cast<int>(cores), total) - 1;
    std::vector<std::thread> threads;
    threads.reserve(std::max(helpers, 0));
    for (int i = 0; i < helpers; ++i)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();

    if (abandoned) {
        result.curves.clear();
        result.cancelled = true;
    }
    return result;
}

std::vector<BeladyAnomaly> FindBeladyAnomalies(const SweepResult& sweep)
{
    std::vector<BeladyAnomaly> anomalies;
    for (const SweepCurve& curve : sweep.curves) {
        for (std::size_t k = 0; k + 1 < curve.faults.size(); ++k) {
            if (curve.faults[k + 1] > curve.faults[k]) {
                anomalies.push_back(BeladyAnomaly{curve.strategy, sweep.minFrames + static_cast<int>(k),
                                                  curve.faults[k], curve.faults[k + 1]});
            }
        }
    }
    return anomalies;
}

QString DescribeAnomaly(const BeladyAnomaly& anomaly)
{
    return SweepText::tr("%1: %2 %3, %4 при %5 — аномалия Белади")
        .arg(StrategyTitle(anomaly.strategy), faultsText(anomaly.faults), framesText(anomaly.frames))
        .arg(anomaly.faultsWithOneMore)
        .arg(anomaly.frames + 1);
}
