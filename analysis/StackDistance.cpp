/*
 * Reduces a reference string to counts of its LRU stack distances, and measures its working set
 * with a sliding window. StackDistances fills the histogram through the two callbacks of
 * WalkStackDistances; lruFaults and lruCurve then work from those counts alone, without walking
 * the references again.
 */
#include "analysis/StackDistance.h"

#include <algorithm>

namespace {

int pagesOf(const std::vector<PageNumber>& references)
{
    // Page numbers serve as array indices, so the size follows the largest one: pages 7 and 2 need
    // 8 entries.
    return references.empty() ? 0 : static_cast<int>(*std::max_element(references.begin(), references.end())) + 1;
}

} // namespace

int StackDistanceHistogram::lruFaults(int frames) const
{
    int faults = coldMisses;
    for (std::size_t d = std::max(frames, 0); d < atDistance.size(); ++d)
        faults += atDistance[d]; // distance d + 1 > frames
    return faults;
}

std::vector<int> StackDistanceHistogram::lruCurve(int maxFrames) const
{
    std::vector<int> faults(static_cast<std::size_t>(std::max(maxFrames, 0)));
    // Each further frame turns the reuses of exactly that distance into hits. With 6 references, 3
    // cold misses and atDistance {2, 1}, faulting goes 3, 1, 0 and the curve is 4, 3, then 3 for
    // every larger n.
    int faulting = references - coldMisses; // the reuses of a distance above n
    for (int n = 1; n <= maxFrames; ++n) {
        if (n - 1 < static_cast<int>(atDistance.size()))
            faulting -= atDistance[n - 1];
        faults[n - 1] = coldMisses + faulting;
    }
    return faults;
}

StackDistanceHistogram StackDistances(const std::vector<PageNumber>& references, const std::atomic<bool>* cancel)
{
    StackDistanceHistogram histogram;
    const int pages = pagesOf(references);
    // A distance is never above the number of pages.
    std::vector<int>& counts = histogram.atDistance;
    counts.assign(static_cast<std::size_t>(pages), 0);
    // between is the distance less one, which is already the index into atDistance.
    const bool finished = WalkStackDistances(
        references, pages, cancel, [&](int, int between) { ++counts[between]; },
        [&](int, PageNumber) { ++histogram.coldMisses; });
    if (!finished) {
        // The partial counts are dropped, so a stopped walk can't pass for a shorter run.
        StackDistanceHistogram stopped;
        stopped.cancelled = true;
        return stopped;
    }
    while (!counts.empty() && counts.back() == 0)
        counts.pop_back();
    histogram.references = static_cast<int>(references.size());
    return histogram;
}

WorkingSetSizes WorkingSet(const std::vector<PageNumber>& references, int window)
{
    WorkingSetSizes result;
    result.window = std::max(window, 1);
    const std::size_t total = references.size();
    if (total == 0)
        return result;
    result.sizes.resize(total);
    // How often each page occurs in the window; a page enters the set at its
    // first occurrence and leaves it with its last.
    std::vector<int> inWindow(static_cast<std::size_t>(pagesOf(references)), 0);
    const std::size_t tau = static_cast<std::size_t>(result.window);
    int distinct = 0;
    double sum = 0;
    for (std::size_t t = 0; t < total; ++t) {
        if (inWindow[references[t]]++ == 0)
            ++distinct;
        // The new reference is counted before the old one leaves, so a page that does both never
        // drops to 0. For pages 1, 2, 1, 1 and a window of 2 the sizes are 1, 2, 2, 1.
        if (t >= tau && --inWindow[references[t - tau]] == 0)
            --distinct;
        result.sizes[t] = distinct;
        result.largest = std::max(result.largest, distinct);
        sum += distinct;
    }
    result.average = sum / double(total);
    return result;
}
