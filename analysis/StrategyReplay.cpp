#include "analysis/StrategyReplay.h"

#include <limits>
#include <set>
#include <utility>

namespace {

// Frames ordered by a key; the victim is the frame with the smallest key.
// LRU: key = time of the last reference. LFU: key = (counter, time the
// counter was reached). FIFO: key = time of the last page-in. The initial
// keys reproduce the lists a Load builds: frame 0 oldest, frames-1 newest.
struct KeyedFrames {
    std::vector<std::pair<long long, long long>> key;
    std::set<std::pair<std::pair<long long, long long>, int>> order;

    explicit KeyedFrames(int frames) : key(frames)
    {
        for (int f = 0; f < frames; ++f) {
            key[f] = {0, f - frames};
            order.insert({key[f], f});
        }
    }
    void set(int frame, std::pair<long long, long long> k)
    {
        order.erase({key[frame], frame});
        key[frame] = k;
        order.insert({k, frame});
    }
    int victim() const { return order.begin()->second; }
};

ReplayResult replayKeyed(ReplayStrategy strategy, int frames, int virtualPages,
                         const std::vector<std::uint16_t>& references)
{
    ReplayResult result;
    result.cumulative.reserve(references.size());
    std::vector<int> frameOf(virtualPages, -1);
    std::vector<int> pageIn(frames, -1);
    for (int f = 0; f < frames && f < virtualPages; ++f) {
        frameOf[f] = f;
        pageIn[f] = f;
    }
    KeyedFrames keyed(frames);
    long long clock = 0;
    for (const std::uint16_t page : references) {
        ++clock;
        if (page >= frameOf.size()) {
            result.cumulative.push_back(result.faults);
            continue;
        }
        if (frameOf[page] < 0) {
            ++result.faults;
            const int v = keyed.victim();
            if (pageIn[v] >= 0)
                frameOf[pageIn[v]] = -1;
            pageIn[v] = page;
            frameOf[page] = v;
            if (strategy == ReplayStrategy::Fifo)
                keyed.set(v, {0, clock});
        }
        const int f = frameOf[page];
        if (strategy == ReplayStrategy::Lru)
            keyed.set(f, {0, clock});
        else if (strategy == ReplayStrategy::Lfu)
            keyed.set(f, {keyed.key[f].first + 1, clock});
        result.cumulative.push_back(result.faults);
    }
    return result;
}

ReplayResult replayOptimal(int frames, int virtualPages, const std::vector<std::uint16_t>& references)
{
    const long long never = std::numeric_limits<long long>::max();
    const std::size_t n = references.size();
    // nextUse[i]: the index of the next reference to the same page after i.
    std::vector<long long> nextUse(n, never);
    std::vector<long long> upcoming(virtualPages, never);
    for (std::size_t i = n; i-- > 0;) {
        const std::uint16_t page = references[i];
        if (page < upcoming.size()) {
            nextUse[i] = upcoming[page];
            upcoming[page] = static_cast<long long>(i);
        }
    }
    // Resident pages ordered by their next use; the farthest is evicted.
    std::vector<long long> residentNext(virtualPages, -1); // -1: not resident
    std::set<std::pair<long long, int>> resident;
    for (int p = 0; p < frames && p < virtualPages; ++p) {
        residentNext[p] = upcoming[p];
        resident.insert({upcoming[p], p});
    }
    ReplayResult result;
    result.cumulative.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t page = references[i];
        if (page >= residentNext.size()) {
            result.cumulative.push_back(result.faults);
            continue;
        }
        if (residentNext[page] < 0) {
            ++result.faults;
            if (!resident.empty() && static_cast<int>(resident.size()) >= frames) {
                const auto farthest = std::prev(resident.end());
                residentNext[farthest->second] = -1;
                resident.erase(farthest);
            }
        } else {
            resident.erase({residentNext[page], page});
        }
        residentNext[page] = nextUse[i];
        resident.insert({nextUse[i], page});
        result.cumulative.push_back(result.faults);
    }
    return result;
}

} // namespace

ReplayResult ReplayReferences(ReplayStrategy strategy, int frames, int virtualPages,
                              const std::vector<std::uint16_t>& references)
{
    if (frames <= 0 || virtualPages <= 0) {
        ReplayResult empty;
        empty.cumulative.assign(references.size(), 0);
        return empty;
    }
    if (strategy == ReplayStrategy::Opt)
        return replayOptimal(frames, virtualPages, references);
    return replayKeyed(strategy, frames, virtualPages, references);
}
