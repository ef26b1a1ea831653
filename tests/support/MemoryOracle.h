#pragma once
// The simulation worked out in plain arrays, for comparing the window's
// tables with: which page is in which frame, the LRU and FIFO lists, the
// LFU table with its counters, the page referenced last, and the step of
// one decoded instruction. It knows nothing of the window; the tests fill
// it from the window or from Load and compare the tables with it.
//
// The rules:
//   Load        pages 0 .. frames-1 in the frames of the same numbers, both
//               lists and the LFU table in descending frame order, every
//               counter 0; then page 0 is referenced (a hit).
//   reference   a page on disk takes the victim's frame and the victim's
//               page goes to disk; the frame goes to the front of the FIFO
//               list. Then, fault or hit, the page's frame goes to the
//               front of the LRU list, and its LFU row leaves the table and
//               comes back with the counter + 1 right below the last row
//               whose counter is strictly greater (above the rows with an
//               equal counter); that row becomes current.
//   victim      LRU: the last of the LRU list; FIFO: the last of the FIFO
//               list; LFU: the last row of the LFU table (the lowest
//               counter, among equal ones the one that reached it first);
//               RND: not known.
//   step        the next address is a jump's target, or else the following
//               instruction (offset 0 of the next page after the last of a
//               page), in the program's 16-bit arithmetic. Past the last
//               instruction the step is the end of the file and references
//               nothing; otherwise a data access references its page first,
//               then the page of the next address is referenced.
#include <cstdint>
#include <vector>

class MemoryOracle {
public:
    // The order of the strategy buttons.
    enum Strategy { Lru, Lfu, Fifo, Rnd };

    struct LfuRow {
        std::int64_t counter = 0;
        int frame = 0;
    };

    // One listing row, decoded by the test.
    struct Instruction {
        enum Kind { Simple, Data, Jump } kind = Simple;
        int page = 0;      // where it stands: page and offset index
        int offset = 0;
        int ref = 0;       // a data access's page, a jump's target page
        int refOffset = 0; // a jump's target offset index
    };

    struct Step {
        bool endOfFile = false;
        int nextRow = 0;    // the listing row of the next address (1 for the first)
        int nextPage = 0;
        int dataPage = -1;  // the page of a data access, or -1; referenced when not negative
        int references = 0; // page references counted: 0 at the end of the file, 2 for a data access
    };

    // Empty memory; the tables are filled in by the caller.
    explicit MemoryOracle(Strategy strategy = Lru) : strategy(strategy) {}
    // The memory after Load.
    static MemoryOracle afterLoad(int pages, int frames, Strategy strategy);

    // One page reference. Under RND a fault leaves the memory unknown
    // (known becomes false) and changes nothing.
    void reference(int page);
    // The frame the next fault takes, or -1 under RND.
    int victim() const;
    // The step of one instruction: the next address and the references.
    static Step decode(const Instruction& in, int perPage, int instructionCount);
    Step step(const Instruction& in, int perPage, int instructionCount);

    Strategy strategy;
    std::vector<int> frameOfPage; // per page; -1 on disk
    std::vector<int> lru;         // frames, the most recently referenced first
    std::vector<int> fifo;        // frames, the most recent page-in first
    std::vector<LfuRow> lfu;      // the LFU table's rows from the top
    int lfuRow = 0;               // the LFU table's current row, 1 for the top
    int selected = 0;             // the page referenced last
    std::int64_t faults = 0;
    bool known = true;            // false once a fault needed a random victim
};
