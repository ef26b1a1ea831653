#include "analysis/TaskRun.h"

#include "analysis/ClockRing.h"
#include "analysis/RunTrace.h"
#include "analysis/SeededListing.h"
#include "io/OutsideText.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace {

// The memory of the run and the bookkeeping of one strategy, fed with the
// page references; it tells the recorder what the window's signals would.
//
// The window's LRU list, FIFO list and LFU table are each kept here as the
// frames ordered by a key, the victim (the list's last item, the table's
// last row) being the frame with the smallest:
//  - LRU: the reference that last touched the frame (every reference moves
//    its frame to the front of the list);
//  - FIFO: the page-in into the frame (only a page-in moves it to the front);
//  - LFU: the counter, then the reference that raised it to its value (the
//    table is sorted by counter, and a raised row goes to the top of the
//    rows with its new counter, so among equal counters the bottom row is
//    the one that reached it first; a page-in keeps the frame's counter).
// The Load lists the frames from the last down to 0 and gives every counter
// 0, as if frame f had been touched at time f - frames: frame 0 is the
// oldest, the first victim of all three.
class RunMemory {
public:
    RunMemory(int frames, int virtualPages, StrategyId strategy, std::uint64_t seed, RunRecorder& recorder)
        : m_strategy(strategy), m_frames(frames), m_recorder(recorder), m_frameOf(virtualPages, -1),
          m_pageIn(frames), m_key(frames), m_counter(frames, 0), m_random(seed)
    {
        for (int f = 0; f < frames; ++f) {
            m_frameOf[f] = f;
            m_pageIn[f] = f;
            m_key[f] = Key{0, f - frames};
            if (ordered())
                m_order.insert({m_key[f], f});
        }
        if (m_strategy == StrategyId::Clock)
            m_ring.load(frames);
        m_recorder.runLoaded(frames);
    }

    // One page reference: a fault first brings the page in.
    void reference(int page)
    {
        const bool fault = m_frameOf[page] < 0;
        if (fault) {
            const int victim = chooseVictim();
            const int evicted = m_pageIn[victim];
            m_recorder.pageIn(static_cast<std::uint16_t>(page), victim, evicted);
            m_frameOf[evicted] = -1;
            m_frameOf[page] = victim;
            m_pageIn[victim] = page;
            if (m_strategy == StrategyId::Clock)
                m_ring.pageIn(victim, page);
            if (m_strategy == StrategyId::Fifo)
                rekey(victim, Key{0, m_time});
        }
        const int frame = m_frameOf[page];
        if (m_strategy == StrategyId::Lru)
            rekey(frame, Key{0, m_time});
        if (m_strategy == StrategyId::Lfu)
            rekey(frame, Key{++m_counter[frame], m_time});
        if (m_strategy == StrategyId::Clock)
            m_ring.reference(frame);
        ++m_time;
        m_recorder.pageReferenced(static_cast<std::uint16_t>(page), fault, frame);
    }

private:
    // (the counter, the time): compared as a pair.
    using Key = std::pair<long long, long long>;

    bool ordered() const { return m_strategy == StrategyId::Lru || m_strategy == StrategyId::Lfu || m_strategy == StrategyId::Fifo; }

    void rekey(int frame, const Key& key)
    {
        m_order.erase({m_key[frame], frame});
        m_key[frame] = key;
        m_order.insert({key, frame});
    }

    int chooseVictim()
    {
        switch (m_strategy) {
        case StrategyId::Rnd: return m_random.randomInt(m_frames);
        case StrategyId::Clock: {
            m_cleared.clear();
            const int frame = m_ring.chooseVictim(&m_cleared);
            m_recorder.clockVictimChosen(frame, m_cleared);
            return frame;
        }
        default: return m_order.begin()->second;
        }
    }

    const StrategyId m_strategy;
    const int m_frames;
    RunRecorder& m_recorder;
    std::vector<int> m_frameOf; // by page; -1: on disk
    std::vector<int> m_pageIn;  // by frame
    std::vector<Key> m_key;     // by frame
    std::vector<long long> m_counter; // LFU, by frame
    std::set<std::pair<Key, int>> m_order;
    long long m_time = 0;       // the references made since the Load
    TaskRandom m_random;
    ClockRing m_ring;
    std::vector<std::int32_t> m_cleared;
};

// The messages' context for translation.
class TaskRunText {
    Q_DECLARE_TR_FUNCTIONS(TaskRun)
};

} // namespace

TaskRunResult RunTask(const Task& task, const TaskRunSetup& setup, RunRecorder& recorder)
{
    TaskRunResult result;
    recorder.reset();
    const QString invalid = ValidateTask(task);
    if (!invalid.isEmpty()) {
        result.error = invalid;
        return result;
    }
    const StrategyId strategy = setup.strategy.value_or(task.strategy);
    if (!IsOfferedIn(strategy, StrategyPlace::TaskFile)) {
        result.error = TaskRunText::tr("неизвестная стратегия %1; допустимы %2")
                           .arg(QuoteOutside(StrategyKey(strategy)), StrategyKeysIn(StrategyPlace::TaskFile));
        return result;
    }
    result.ok = true;

    // The Load, with its reference of page 0.
    RunMemory memory(task.physicalFrames, task.virtualPages, strategy, setup.seed, recorder);
    memory.reference(0);

    const int count = task.expectedRows();
    const int perPage = task.instructionsPerPage();
    int row = 1;
    const int commands = setup.commands == TaskRunLimits::ListingCommands ? count : std::max(0, setup.commands);
    while (result.commands < commands) {
        recorder.commandStarted(row, strategy);
        ++result.commands;
        const TaskRow& instruction = task.listing[static_cast<std::size_t>(row - 1)];
        int nextPage = instruction.page;
        int nextIndex = instruction.offset / TaskFormat::InstructionBytes + 1;
        if (instruction.kind == TaskRow::Kind::Jump) {
            nextPage = instruction.targetPage;
            nextIndex = instruction.targetOffset / TaskFormat::InstructionBytes;
        } else if (nextIndex == perPage) {
            ++nextPage;
            nextIndex = 0;
        }
        // The next instruction's row; past the last one is the end of the
        // file, where the command makes no reference, not even its data
        // page's, and the listing stays on its row.
        const int next = perPage * nextPage + nextIndex + 1;
        if (next > count) {
            recorder.commandFinished(true);
            result.endOfFile = true;
            break;
        }
        if (instruction.kind == TaskRow::Kind::Data)
            memory.reference(instruction.targetPage);
        memory.reference(nextPage);
        recorder.commandFinished(false);
        row = next;
    }
    return result;
}

QString TaskRowCommand(const Task& task, int row)
{
    if (row < 1 || row > static_cast<int>(task.listing.size()))
        return QString();
    switch (task.listing[static_cast<std::size_t>(row - 1)].kind) {
    case TaskRow::Kind::Simple: return QStringLiteral("simple");
    case TaskRow::Kind::Data: return QStringLiteral("data");
    case TaskRow::Kind::Jump: return QStringLiteral("jump");
    }
    return QString();
}

QByteArray TaskTraceCsv(const Task& task, const TaskRunSetup& setup, QString* error)
{
    RunRecorder recorder;
    const TaskRunResult result = RunTask(task, setup, recorder);
    if (error != nullptr)
        *error = result.error;
    if (!result.ok)
        return QByteArray();
    return WriteTraceCsv(TraceOf(recorder, [&task](int row) { return TaskRowCommand(task, row); }));
}
