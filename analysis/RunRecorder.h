#pragma once
// The record of the run since the last Load, kept from the simulation's
// events: the run commands, the page references and faults, the reference
// string itself (for the strategy comparison), one record per command (what
// it referenced, under which strategy) and the sentence that explains the
// last one, with the figures that decided each victim (FrameBook). Every
// update is O(1), apart from the Load (O(frames)) and the scan of the frames
// at a fault for the LRU and LFU figures. One checkpoint, taken when a run
// command starts, lets an undo give back everything as it was before that
// command, also across a Load.
//
// A move in the run's history brings the record back to an earlier step
// (rewind): the records after it are cut at once, the frames come from the
// nearest copy of the frame book taken before that step (at most a fixed
// number of copies, their spacing doubling as the run grows) with the
// references after it made again, which costs a few ns each.
#include "analysis/FrameBook.h"
#include "analysis/StepExplanation.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// One command of the run: a Load or a run command.
struct StepRecord {
    int row = 0;        // the listing row a run command executed (0 for a Load)
    StepSummary summary;
    std::size_t firstReference = 0; // the index of its first reference in referencePages()
    int faultsBefore = 0;           // the faults of the commands before it since the Load
};

// The records of a run, in blocks: a long run keeps no spare room of a
// growing array.
using StepRecords = std::deque<StepRecord>;

class RunRecorder {
public:
    // The simulation is reset: nothing loaded, everything empty.
    void reset();
    // A Load: pages 0 .. physicalPages-1 in the frames of the same numbers;
    // the figures start afresh (the ones an undo would give back stay).
    void runLoaded(int physicalPages);
    // A run command starts on a listing row under the chosen strategy; the
    // checkpoint for an undo is taken here.
    void commandStarted(int row, StrategyId strategy);
    // A page fault of the current command brought the page into the frame
    // and sent evictedPage back to disk.
    void pageIn(std::uint16_t page, std::int32_t frame, std::int32_t evictedPage);
    // The CLOCK strategy chose the victim of the fault that comes next
    // (pageIn follows): the frame it stopped at and the frames whose
    // reference bits its hand cleared on the way, in the order it passed them.
    void clockVictimChosen(std::int32_t victimFrame, const std::vector<std::int32_t>& clearedFrames);
    // One page reference of the current command (or of the Load), with the
    // frame that holds the page afterwards.
    void pageReferenced(std::uint16_t page, bool fault, std::int32_t frame);
    // The run command is over: it reached the end of the file, or made its
    // references.
    void commandFinished(bool endOfFile);
    // The last run command is undone: back to the checkpoint.
    void commandUndone();
    // Back to the record right after the step-th command since the Load
    // (0: the Load), as if the commands after it had not come; the next
    // command starts from there (an undo before it does nothing). false,
    // with nothing changed, when there is no such step.
    bool rewind(int step);

    static constexpr int BookInterval = 128;  // commands between copies of the frame book at first
    static constexpr int MaxBookCopies = 16;
    int bookCopies() const { return static_cast<int>(m_run.books.size()); }

    bool active() const { return m_active; }
    int commands() const { return m_now.commands; }
    int references() const { return static_cast<int>(m_run.pages.size()); }
    int faults() const { return m_now.faults; }
    // Faults as a percentage of the references, 0 when there are none.
    double faultPercent() const;

    // What the last command did, and the sentence that explains it.
    const StepSummary& lastStep() const { return current().summary; }
    QString explanation() const { return ExplainStep(lastStep()); }

    const std::vector<std::uint16_t>& referencePages() const { return m_run.pages; }
    // For each reference, whether it faulted.
    const std::vector<bool>& referenceFaults() const { return m_run.faulted; }
    // Every command since the Load, the Load first.
    const StepRecords& steps() const { return m_run.steps; }
    // The frames as the events left them: pages, load and reference steps,
    // LFU counters.
    const FrameBook& frameBook() const { return m_book; }

private:
    struct Figures {
        int commands = 0;
        int faults = 0;
        std::size_t references = 0;
        std::size_t steps = 0;
    };
    struct Run {
        std::vector<std::uint16_t> pages;
        std::vector<bool> faulted;
        StepRecords steps;
        // The frame book right after a step, by step, ascending.
        std::vector<std::pair<int, FrameBook>> books;
        int bookInterval = BookInterval;
        void clear()
        {
            pages.clear();
            faulted.clear();
            steps.clear();
            books.clear();
            bookInterval = BookInterval;
        }
        void swap(Run& other)
        {
            pages.swap(other.pages);
            faulted.swap(other.faulted);
            steps.swap(other.steps);
            books.swap(other.books);
            std::swap(bookInterval, other.bookInterval);
        }
    };

    // A copy of the frame book after the step, every bookInterval steps.
    void keepBook(int step);

    const StepRecord& current() const;

    bool m_active = false;
    Figures m_now;
    Figures m_saved;     // the checkpoint
    Run m_run;
    std::int32_t m_evictedPage = -1; // of the page-in the next reference reports
    VictimReason m_victimReason;     // of that page-in too
    FrameBook m_book;
    // A Load keeps the previous run here, so that an undo of the run command
    // before that Load can give it back.
    bool m_savedBeforeLoad = false;
    Run m_previous;
    FrameBook m_previousBook;
};
