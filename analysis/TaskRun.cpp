#include "analysis/TaskRun.h"

#include "analysis/RunTrace.h"
#include "analysis/SeededListing.h"
#include "analysis/StepwiseMemory.h"
#include "io/OutsideText.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// The memory of the run: the stepwise memory, warm as the Load leaves it,
// with the strategy's policy from the strategy table; it tells the recorder
// what the window's signals would. The policies keep the window's
// bookkeeping (docs/STRATEGIES.md): LRU and FIFO give up the end of their
// lists, LFU the last row of its table, CLOCK the frame its ring stops at.
// RND is the one strategy whose draws are not the replays': the window
// draws RandomInt(frames) from its own generator, so the run draws its
// victims here, from a generator seeded as the window's would be.
class RunMemory {
public:
    RunMemory(StrategyId strategy, int frames, int virtualPages, std::uint64_t seed, RunRecorder& recorder)
        : m_strategy(strategy), m_recorder(recorder), m_random(seed),
          m_memory(strategy, frames, virtualPages, warmSetup(frames, seed))
    {
        if (m_strategy == StrategyId::Rnd)
            m_memory.setVictimChooser([this](int) { return m_random.randomInt(m_memory.frames()); });
        m_recorder.runLoaded(frames);
    }

    // One page reference: a fault first brings the page in (the memory is
    // warm, so every fault has a victim).
    void reference(int page)
    {
        VictimFigures figures;
        const bool clock = m_strategy == StrategyId::Clock;
        const StepOutcome out = m_memory.reference(page, clock ? &figures : nullptr);
        if (out.fault) {
            if (clock)
                m_recorder.clockVictimChosen(out.frame, clearedBefore(out.frame, figures.value));
            m_recorder.pageIn(static_cast<std::uint16_t>(page), out.frame, out.evictedPage);
        }
        m_recorder.pageReferenced(static_cast<std::uint16_t>(page), out.fault, out.frame);
    }

private:
    static PolicySetup warmSetup(int frames, std::uint64_t seed)
    {
        PolicySetup setup;
        setup.frames = frames;
        setup.start = ReplayStart::Warm;
        setup.seed = seed;
        return setup;
    }

    // The frames whose bits CLOCK's hand cleared on its way to the victim,
    // in the order it passed them: the `count` frames before the victim in
    // the ring (the hand stops at the first clear bit, so every frame it
    // passed had its bit set; when every bit was set it went the whole way
    // round, from the victim back to it).
    const std::vector<std::int32_t>& clearedBefore(int victim, std::int64_t count)
    {
        const int frames = m_memory.frames();
        m_cleared.clear();
        int f = static_cast<int>(((victim - count) % frames + frames) % frames);
        for (std::int64_t k = 0; k < count; ++k) {
            m_cleared.push_back(f);
            f = f + 1 == frames ? 0 : f + 1;
        }
        return m_cleared;
    }

    const StrategyId m_strategy;
    RunRecorder& m_recorder;
    TaskRandom m_random; // RND's draws
    StepwiseMemory m_memory;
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
    RunMemory memory(strategy, task.physicalFrames, task.virtualPages, setup.seed, recorder);
    memory.reference(0);

    int row = 1;
    const int commands = setup.commands == TaskRunLimits::ListingCommands ? task.expectedRows() : std::max(0, setup.commands);
    while (result.commands < commands) {
        recorder.commandStarted(row, strategy);
        ++result.commands;
        const ProgramRow& instruction = task.listing[static_cast<std::size_t>(row - 1)];
        // Past the last row is the end of the file, where the command makes
        // no reference, not even its data page's, and the listing stays on
        // its row.
        const int next = TaskNextRow(task, row);
        if (next == 0) {
            recorder.commandFinished(true);
            result.endOfFile = true;
            break;
        }
        if (instruction.kind == ProgramRow::Kind::Data)
            memory.reference(instruction.refPage);
        memory.reference((next - 1) / task.instructionsPerPage());
        recorder.commandFinished(false);
        row = next;
    }
    return result;
}

int TaskNextRow(const Task& task, int row)
{
    const int count = task.expectedRows();
    if (row < 1 || row > count || row > static_cast<int>(task.listing.size()))
        return 0;
    const int perPage = task.instructionsPerPage();
    const ProgramRow& instruction = task.listing[static_cast<std::size_t>(row - 1)];
    int nextPage = instruction.page;
    int nextIndex = instruction.offset / Program::InstructionBytes + 1;
    if (instruction.kind == ProgramRow::Kind::Jump) {
        nextPage = instruction.refPage;
        nextIndex = instruction.refOffset / Program::InstructionBytes;
    } else if (nextIndex == perPage) {
        ++nextPage;
        nextIndex = 0;
    }
    const int next = perPage * nextPage + nextIndex + 1;
    return next > count ? 0 : next;
}

QString TaskRowCommand(const Task& task, int row)
{
    if (row < 1 || row > static_cast<int>(task.listing.size()))
        return QString();
    return ProgramKindKey(task.listing[static_cast<std::size_t>(row - 1)].kind);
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
