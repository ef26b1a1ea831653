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
// (rewind): the records after it are set aside as the run's future, which a
// later move forward takes back (the record of each step the history
// announces again takes the place of the future's first one, and any other
// command drops the future). The frames come from the step the record stands
// on or from the nearest copy of the frame book (at most a few copies, their
// spacing doubling as the run grows), with the references after it made
// again, which costs a few ns each.
#include "analysis/FrameBook.h"
#include "analysis/StepExplanation.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <utility>
#include <vector>

// One command of the run: a Load or a run command.
struct StepRecord {
    int row = 0;        // the listing row a run command executed (0 for a Load)
    StepSummary summary;
    std::size_t firstReference = 0; // the index of its first reference in referencePages()
    int faultsBefore = 0;           // the faults of the commands before it since the Load
};

// The records of a run, read as StepRecord values: each command is kept in a
// few bytes (its row, kind, strategy, pages and frames), the figures of a
// victim only for a fault, in blocks (no spare room of a growing array).
class StepRecords {
public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = StepRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = StepRecord;
        const_iterator(const StepRecords* owner, std::size_t index) : m_owner(owner), m_index(index) {}
        StepRecord operator*() const { return (*m_owner)[m_index]; }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return m_index == o.m_index && m_owner == o.m_owner; }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }

    private:
        const StepRecords* m_owner;
        std::size_t m_index;
    };

    std::size_t size() const { return m_steps.size(); }
    bool empty() const { return m_steps.empty(); }
    StepRecord operator[](std::size_t index) const;
    StepRecord front() const { return (*this)[0]; }
    StepRecord back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    friend class RunRecorder;
    // A command as kept: its notes' pages and frames; a fault's evicted page
    // and figures are in m_faults, by the fault's number since the Load.
    struct Packed {
        std::int32_t row = 0;
        std::uint32_t firstReference = 0;
        std::uint32_t faultsBefore = 0;
        std::uint8_t kind = 0;       // StepSummary::Kind
        std::int8_t strategy = -1;   // a StrategyId, -1 for none
        std::uint8_t noteCount = 0;
        std::uint8_t faulted = 0;    // bit n: note n is a fault
        std::array<std::uint16_t, 2> pages{};
        std::array<std::int32_t, 2> frames{};
    };
    struct Fault {
        std::int32_t evicted = -1;
        VictimReason reason;
    };

    void clear();
    void swap(StepRecords& other);

    std::deque<Packed> m_steps;
    std::deque<Fault> m_faults; // every fault of the run, in order
    int m_physicalPages = 0;    // of the Load
};

class RunRecorder {
public:
    // The simulation is reset: nothing loaded, everything empty.
    void reset();
    // A Load: pages 0 .. physicalPages-1 in the frames of the same numbers;
    // the figures start afresh (the ones an undo would give back stay).
    void runLoaded(int physicalPages);
    // A run command starts on a listing row under the chosen strategy; the
    // checkpoint for an undo is taken here. Its record takes the place of
    // the future's first one.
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
    // To the record right after the step-th command since the Load (0: the
    // Load), as if the commands after it had not come; the next command
    // starts from there (an undo before it does nothing). Back, the records
    // after that step become the future; forward, the future gives back the
    // records up to that step. false, with nothing changed, when there is no
    // such step and the future does not reach it.
    bool rewind(int step);
    // The future set aside by rewind() is dropped: the commands that come
    // next are new ones, not the run's own given again.
    void dropFuture();
    // The steps the future holds.
    int futureSteps() const { return static_cast<int>(m_future.steps.size()); }

    static constexpr int BookInterval = 128; // commands between copies of the frame book at first
    static constexpr int MaxBookCopies = 2;
    int bookCopies() const { return static_cast<int>(m_run.books.size()); }

    bool active() const { return m_active; }
    int commands() const { return m_now.commands; }
    int references() const { return static_cast<int>(m_run.pages.size()); }
    int faults() const { return m_now.faults; }
    // Faults as a percentage of the references, 0 when there are none.
    double faultPercent() const;

    // What the last command did, and the sentence that explains it.
    StepSummary lastStep() const { return current().summary; }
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
    using BookCopies = std::vector<std::pair<int, FrameBook>>; // the frame book right after a step, by step
    struct Run {
        std::vector<std::uint16_t> pages;
        std::vector<bool> faulted;
        StepRecords steps;
        BookCopies books; // ascending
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
    // The steps after the one the record stands on, as rewind() set them
    // aside: the first continues the run's last step.
    struct Future {
        std::deque<StepRecords::Packed> steps;
        std::deque<StepRecords::Fault> faults;
        // Their references, the last first: they move to and from the end.
        std::vector<std::uint16_t> pages;
        std::vector<bool> faulted;
        BookCopies books; // ascending
        std::size_t from = 0;          // the step its first one is
        std::size_t endReferences = 0; // the references and faults of the run at its last step
        std::size_t endFaults = 0;
        void clear()
        {
            steps.clear();
            faults.clear();
            pages.clear();
            faulted.clear();
            books.clear();
        }
    };

    // A copy of the frame book after the step, every bookInterval steps.
    void keepBook(int step);
    void thinBooks();
    // Back: the steps after step into the future.
    void setAside(int step);
    // Forward: the future's steps up to step back into the run.
    void takeBack(int step);
    // The frame book right after step, from the nearest copy or from the
    // book as it stands (at step from), the references after it made again.
    void rebuildBook(int step, int from);
    // The references of the future's first step, then the step, dropped.
    void dropFirstOfFuture();
    // The future begins right after the run's last step.
    bool futureContinues() const { return !m_future.steps.empty() && m_future.from == m_run.steps.size(); }

    StepRecord current() const;

    bool m_active = false;
    Figures m_now;
    Figures m_saved;     // the checkpoint
    Run m_run;
    Future m_future;
    std::int32_t m_evictedPage = -1; // of the page-in the next reference reports
    VictimReason m_victimReason;     // of that page-in too
    FrameBook m_book;
    // A Load keeps the previous run here, so that an undo of the run command
    // before that Load can give it back.
    bool m_savedBeforeLoad = false;
    Run m_previous;
    FrameBook m_previousBook;
};
