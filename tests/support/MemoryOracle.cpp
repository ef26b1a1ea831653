/*
 * Replays page references on plain vectors and keeps the page map, the LRU and FIFO lists and the
 * LFU rows in step with one another. A step is first decoded without touching the memory, then its
 * pages go through reference(), which asks victim() for a frame when the page has none. The lists
 * hold frames, not pages, so a page change leaves their length as it was.
 */
#include "MemoryOracle.h"

#include <algorithm>

namespace {

// Moves frame f to the front of a list; a frame not in it moves nothing.
void toFront(std::vector<int>& list, int f)
{
    const auto it = std::find(list.begin(), list.end(), f);
    // Rotating the range up to the found frame puts it first and keeps the order of the others:
    // 2,1,0 with 0 becomes 0,2,1.
    if (it != list.end())
        std::rotate(list.begin(), it, it + 1);
}

} // namespace

MemoryOracle MemoryOracle::afterLoad(int pages, int frames, Strategy strategy)
{
    MemoryOracle m(strategy);
    m.frameOfPage.assign(static_cast<std::size_t>(pages), -1);
    // Frame f is stored at page index f, so frames must not exceed pages.
    for (int f = frames - 1; f >= 0; --f) {
        m.frameOfPage[static_cast<std::size_t>(f)] = f;
        m.lru.push_back(f);
        m.lfu.push_back({0, f});
    }
    m.fifo = m.lru;
    m.lfuRow = 1;
    m.reference(0);
    return m;
}

int MemoryOracle::victim() const
{
    switch (strategy) {
    case Lru: return lru.back();
    case Lfu: return lfu.back().frame;
    case Fifo: return fifo.back();
    case Rnd: break;
    }
    return -1;
}

void MemoryOracle::reference(int page)
{
    int& frame = frameOfPage[static_cast<std::size_t>(page)];
    if (frame < 0) {
        const int v = victim();
        if (v < 0) {
            known = false;
            return;
        }
        ++faults;
        // The victim's old page has to lose the frame before the new one gets it, or two pages
        // would share it.
        for (int& f : frameOfPage) {
            if (f == v)
                f = -1;
        }
        frame = v;
        toFront(fifo, v);
    }
    selected = page;
    toFront(lru, frame);
    std::size_t r = 0;
    while (r < lfu.size() && lfu[r].frame != frame)
        ++r;
    if (r == lfu.size())
        return;
    LfuRow row = lfu[r];
    lfu.erase(lfu.begin() + static_cast<std::ptrdiff_t>(r));
    ++row.counter;
    std::size_t n = 0;
    // The moved row is already out of the table here. With 3,2,2 left and a counter raised to 2,
    // it lands at index 1, so the current row is 2.
    while (n < lfu.size() && lfu[n].counter > row.counter)
        ++n;
    lfu.insert(lfu.begin() + static_cast<std::ptrdiff_t>(n), row);
    lfuRow = static_cast<int>(n) + 1;
}

MemoryOracle::Step MemoryOracle::decode(const Instruction& in, int perPage, int instructionCount)
{
    std::uint16_t nextPage, nextOffset;
    if (in.kind == Instruction::Jump) {
        nextPage = static_cast<std::uint16_t>(in.ref);
        nextOffset = static_cast<std::uint16_t>(in.refOffset);
    } else if (in.offset + 1 == perPage) {
        nextPage = static_cast<std::uint16_t>(in.page + 1);
        nextOffset = 0;
    } else {
        nextPage = static_cast<std::uint16_t>(in.page);
        nextOffset = static_cast<std::uint16_t>(in.offset + 1);
    }
    Step s;
    s.nextRow = static_cast<std::uint16_t>(perPage * nextPage + nextOffset + 1);
    s.nextPage = nextPage;
    // With 10 instructions a page and 70 in all, the last one leads to page 7, offset 0, row 71,
    // which is past the end.
    s.endOfFile = s.nextRow > instructionCount;
    const bool data = in.kind == Instruction::Data;
    if (data)
        s.dataPage = in.ref;
    s.references = s.endOfFile ? 0 : (data ? 2 : 1);
    return s;
}

MemoryOracle::Step MemoryOracle::step(const Instruction& in, int perPage, int instructionCount)
{
    const Step s = decode(in, perPage, instructionCount);
    if (!s.endOfFile) {
        // The data page may push out the page of the next address, which then faults too; the
        // other order would give different lists and fault counts.
        if (s.dataPage >= 0)
            reference(s.dataPage);
        reference(s.nextPage);
    }
    return s;
}
