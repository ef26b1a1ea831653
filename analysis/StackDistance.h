#pragma once
// Where a reference string's LRU curve bends: the stack distance of every
// reference (how many distinct pages were referenced since its page's
// previous reference, plus one: its depth in the LRU stack) counted into a
// histogram, and the working-set size w(t, τ), the distinct pages among the
// last τ references, over time. Pure logic, Qt Core at most; it may run off
// the user-interface thread.
//
// The distances come from one pass (Mattson's stack, counted as Bennett and
// Kruskal do): a Fenwick tree over the times holds a 1 at each page's latest
// reference, so the pages referenced since time s are the ones between s
// and now, O(log n) a reference. The one-pass LRU curve of FrameSweep walks
// the references with the same WalkStackDistances.
#include "analysis/ReplacementPolicy.h"

#include <atomic>
#include <cstddef>
#include <vector>

// A Fenwick tree of counts over 0 .. size-1.
class FenwickTree {
public:
    explicit FenwickTree(int size) : m_tree(static_cast<std::size_t>(size) + 1, 0) {}
    void add(int i, int delta)
    {
        for (++i; i < static_cast<int>(m_tree.size()); i += i & -i)
            m_tree[i] += delta;
    }
    // The sum over 0 .. i-1.
    int before(int i) const
    {
        int sum = 0;
        for (; i > 0; i -= i & -i)
            sum += m_tree[i];
        return sum;
    }
    // The index of the k-th unit (k from 1), every count being 0 or 1; the
    // tree must hold at least k units.
    int kth(int k) const
    {
        int at = 0;
        int step = 1;
        while (step * 2 < static_cast<int>(m_tree.size()))
            step *= 2;
        for (; step > 0; step /= 2) {
            if (at + step < static_cast<int>(m_tree.size()) && m_tree[at + step] < k) {
                at += step;
                k -= m_tree[at];
            }
        }
        return at; // the 0-based index of tree position at + 1
    }

private:
    std::vector<int> m_tree;
};

// How often a walk looks at its cancel flag, in references.
constexpr std::size_t StackWalkCancelEvery = 4096;

// Walks the references through the LRU stack, every page below pages: for a
// page referenced before, reused(t, between) with the number of distinct
// other pages referenced since its previous reference (0: the same page
// just before; it is at depth between + 1 of the stack); for a page's first
// reference, first(t, page). False when cancel was set (checked every
// StackWalkCancelEvery references), the walk then unfinished.
template <class Reused, class First>
bool WalkStackDistances(const std::vector<PageNumber>& refs, int pages, const std::atomic<bool>* cancel,
                        Reused&& reused, First&& first)
{
    const int total = static_cast<int>(refs.size());
    std::vector<int> last(static_cast<std::size_t>(pages), -1);
    FenwickTree latest(total);
    for (int t = 0; t < total; ++t) {
        if (cancel != nullptr && t % StackWalkCancelEvery == 0 && cancel->load(std::memory_order_relaxed))
            return false;
        const PageNumber p = refs[t];
        if (last[p] >= 0) {
            reused(t, latest.before(t) - latest.before(last[p] + 1));
            latest.add(last[p], -1);
        } else {
            first(t, p);
        }
        latest.add(t, 1);
        last[p] = t;
    }
    return true;
}

struct StackDistanceHistogram {
    // atDistance[d - 1]: the references of stack distance d (d from 1), each
    // of which hits under LRU with d frames or more; as long as the largest
    // distance met.
    std::vector<int> atDistance;
    // The first references of their pages, a fault with any number of
    // frames (counted apart, not at any distance).
    int coldMisses = 0;
    int references = 0;
    bool cancelled = false; // then the rest is empty

    // The faults of LRU from empty frames with the given number of frames:
    // the cold misses and every reference of a distance above it.
    int lruFaults(int frames) const;
    // lruFaults(n) for n = 1 .. maxFrames.
    std::vector<int> lruCurve(int maxFrames) const;
};

// The histogram of the references' stack distances, in O(n log n). Any page
// numbers (the memory taken grows with the largest). With cancel set, it
// stops within StackWalkCancelEvery references with cancelled = true.
StackDistanceHistogram StackDistances(const std::vector<PageNumber>& references,
                                      const std::atomic<bool>* cancel = nullptr);

struct WorkingSetSizes {
    int window = 1; // τ, in references
    // sizes[t]: w(t, τ), the distinct pages among the references
    // max(0, t - τ + 1) .. t (fewer than τ of them at the start).
    std::vector<int> sizes;
    double average = 0; // over every t; 0 without references
    int largest = 0;
};

// The working-set size after every reference for the window τ (at least 1),
// in O(n).
WorkingSetSizes WorkingSet(const std::vector<PageNumber>& references, int window);
