#pragma once
// The textbook table of a reference string: for each strategy and each
// reference, the reference, hit or fault, the victim and the page in every
// frame after it, as the stepwise memory (StepwiseMemory.h) makes them. One
// value that every view draws: `vmsim analyze --format grid`, the exercise
// window's table and its CSV export.
//
// A step keeps only what changed (the frame a fault filled and its victim);
// the frames after any step come from a copy of all of them kept every
// CheckpointEvery steps, so that a long trace costs a few bytes a step.
#include "analysis/StrategyReplay.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

struct ReferenceTableStep {
    PageNumber reference = 0;
    bool fault = false;
    std::int32_t frame = -1;  // the frame that holds the page now; -1: a page beyond the range, no part
    std::int32_t victim = -1; // the page the fault sent to disk; -1: a hit or an empty frame filled
};

class StrategyTable {
public:
    static constexpr int CheckpointEvery = 256;

    StrategyId strategy() const { return m_strategy; }
    int frames() const { return m_frames; }
    int faults() const { return m_faults; }
    const std::vector<ReferenceTableStep>& steps() const { return m_steps; }
    // The page in each frame after step `step` (from 0), -1 for an empty
    // frame; step -1: before the first reference (the start).
    std::vector<int> framesAfter(int step) const;

private:
    friend class ReferenceTableBuilder;
    StrategyId m_strategy = StrategyId::Lru;
    int m_frames = 0;
    int m_faults = 0;
    std::vector<ReferenceTableStep> m_steps;
    // m_checkpoints[c * frames + f]: the page in frame f before step c * CheckpointEvery.
    std::vector<int> m_checkpoints;
};

struct ReferenceTableRequest {
    std::vector<StrategyId> strategies;
    int frames = 1;
    int virtualPages = 1;
    ReplayStart start = ReplayStart::Cold;
    std::uint64_t seed = ReplaySetup().seed; // RND's
    const std::vector<PageNumber>* references = nullptr;
};

struct ReferenceTable {
    ReplayStart start = ReplayStart::Cold;
    std::vector<StrategyTable> strategies; // in the order asked
};

// More frames than pages are one frame per page, as in the replays; the
// faults are Replay()'s.
ReferenceTable BuildReferenceTable(const ReferenceTableRequest& request);

// The page as the user wrote it (ReferenceInput::pageLabel); the number
// itself without one.
using PageLabel = std::function<QString(PageNumber)>;

// The table as CSV, UTF-8 without a byte order mark, LF line ends: the header
// strategy,step,reference,result,victim,frame0,frame1,… (as many frame
// columns as the most frames of a strategy) and a row for each strategy and
// reference, the step from 1, the result "hit" or "fault" ("none" for a
// page beyond the range), an empty victim or frame left empty. Labels are
// quoted when they hold a comma or a quotation mark.
QByteArray ReferenceTableCsv(const ReferenceTable& table, const PageLabel& label = {});
