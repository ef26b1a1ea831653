// Benchmarks of the commands a student clicks, at the typical size and at
// the largest size the parameter dialog accepts. Every benchmark drives the
// real main window through its command handlers (run it offscreen:
// QT_QPA_PLATFORM=offscreen).
//
//   vmsim_bench [benchmark options]   runs the benchmarks
//   vmsim_bench --peak-memory-run     loads the largest size, runs steps and
//                                     an undo, for /usr/bin/time -v
#include "features/RunHistory.h"
#include "features/SimulatorFeatures.h"
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/FilteredEdit.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/ProgramStyle.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/VertGrid1.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Size {
    int virtualPages;
    int physicalPages;
    int pageSizeKb;
    int jumps;
    int accesses;
};

constexpr Size Typical{7, 4, 5, 30, 10};
// The largest parameter set the dialog accepts: 6553 pages of 1 KB give
// 65,530 instructions, the most a listing can hold.
constexpr Size Largest{6553, 6552, 1, 10000, 10000};
// The scaling table: half as many frames as pages, 1 KB pages, one jump and
// one data access per page on average.
constexpr int ScalingPages[] = {8, 64, 512, 4096, 6553};
Size scaled(int pages)
{
    return {pages, pages / 2, 1, pages, pages};
}

constexpr std::uint64_t Seed = 20240601;
// A whole program stops at the end-of-file message, or after this many
// steps when its jumps run in a loop that never reaches the end.
constexpr int WholeProgramStepLimit = 200000;

// Messages the commands showed, counted by the hook that main() installs.
int g_endOfFile = 0;
int g_otherMessages = 0;

void countMessage(MessageType, const QString& text)
{
    if (text == QStringLiteral(" Конец Файла... "))
        ++g_endOfFile;
    else
        ++g_otherMessages;
}

// The offscreen platform warns about every window it shows; the line says
// nothing about the benchmarks. Other messages pass.
QtMessageHandler g_previousHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Lets the window handle what the commands posted (repaints, layouts), as
// the event loop does between two clicks.
void settle()
{
    QCoreApplication::processEvents();
}

// A shown main window with a listing of the given size, generated from a
// fixed seed.
class Session {
public:
    explicit Session(const Size& size)
    {
        window.show();
        settle();
        SeedRandom(Seed);
        ok = accept(size);
        if (ok)
            window.GenerateListing();
        showTables();
        settle();
    }

    // Fills the dialog's edits and accepts them, as the dialog's OK button
    // does: the window is reset and the parameters applied.
    bool accept(const Size& size)
    {
        TSimParamDialog* dialog = window.SimParamDialog;
        dialog->FileSize->setText(QString::number(size.virtualPages));
        dialog->NumJumps->setText(QString::number(size.jumps));
        dialog->NumAcces->setText(QString::number(size.accesses));
        dialog->SharedPhPages->setText(QString::number(size.physicalPages));
        dialog->PageSize->setText(QString::number(size.pageSizeKb));
        dialog->setResult(QDialog::Rejected);
        const int before = g_otherMessages;
        dialog->OkButton1Click();
        return dialog->result() == QDialog::Accepted && g_otherMessages == before;
    }

    // What the parameter command does after its dialog is accepted and the
    // listing generated.
    void showTables()
    {
        window.FilePanel->show();
        window.PagePanel->show();
        window.StackPanel->show();
        window.WorkMemoryGrid->show();
        window.PageState->show();
        window.WorkMemoryGrid->setFocus();
        window.Load->setEnabled(true);
    }

    TVertGrid& listing() { return *window.WorkMemoryGrid; }
    TVertGrid& pageTable() { return *window.PageState; }

    // Number of references of the selected row's step to pages that are on
    // disk before the step (its faults, but for a second reference to the
    // page that the first one evicted).
    int faultsAhead()
    {
        const int row = listing().selection().top;
        InstructionRecord rec;
        ReadInstructionRow(listing(), row, rec);
        const int u = SimParams.InstructionsPerPage * rec.NextPage + rec.NextOffset + 1;
        if (u > SimParams.InstructionCount)
            return 0;
        int faults = 0;
        if (rec.DataPage != -1 && !IsMemoryStatus(pageTable().cell(1, rec.DataPage + 1)))
            ++faults;
        if (rec.NextPage != rec.DataPage && !IsMemoryStatus(pageTable().cell(1, rec.NextPage + 1)))
            ++faults;
        return faults;
    }

    // Selects a listing row whose step references a page on disk: a row that
    // is not a jump and not the last of its page, on a page on disk. The
    // search starts after the page found last, so the faults move through
    // the whole page table.
    bool selectFaultingRow()
    {
        TVertGrid& pages = pageTable();
        const int count = SimParams.VirtualPages;
        const int perPage = SimParams.InstructionsPerPage;
        for (int i = 1; i <= count; ++i) {
            const int page = (m_faultCursor + i) % count;
            if (IsMemoryStatus(pages.cell(1, page + 1)))
                continue;
            for (int offset = 0; offset + 1 < perPage; ++offset) {
                const int row = page * perPage + offset + 1;
                if (TrimText(listing().cell(2, row)) != CmdJump) {
                    m_faultCursor = page;
                    listing().setRow(row);
                    return true;
                }
            }
        }
        return false;
    }

    // One walking step: the run command on the row the previous step
    // selected; after the end of the file the walk starts again at row 1.
    void prepareWalk()
    {
        if (g_endOfFile != m_seenEndOfFile) {
            m_seenEndOfFile = g_endOfFile;
            listing().setRow(1);
        }
    }

    TVMSimulator window;
    // The features the program attaches: their cost is part of every command.
    SimulatorFeatures* features = new SimulatorFeatures(window);
    bool ok = false;

private:
    int m_faultCursor = 0;
    int m_seenEndOfFile = 0;
};

// Runs `work` once per iteration and times it alone; `prepare` and the
// window's event handling run untimed before it. Besides the mean time per
// iteration that the library reports, the counters give the median and the
// 90th percentile of the single commands, in microseconds.
template <typename Prepare, typename Work>
void timedLoop(benchmark::State& state, Prepare&& prepare, Work&& work)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        prepare();
        settle();
        const Clock::time_point start = Clock::now();
        work();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e6);
    }
    settle();
    if (times.empty())
        return;
    const auto at = [&times](double fraction) {
        const auto k = static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1));
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(k), times.end());
        return times[k];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p90_us"] = at(0.9);
}

bool checkSession(benchmark::State& state, const Session& session)
{
    if (!session.ok)
        state.SkipWithError("the dialog refused the parameters");
    return session.ok;
}

bool checkMessages(benchmark::State& state, int before)
{
    if (g_otherMessages != before) {
        state.SkipWithError("a command showed an error message");
        return false;
    }
    return true;
}

// GenerateListing of a fresh listing: the dialog is accepted before every
// call (untimed), which resets the window as it does for the user.
void BM_GenerateListing(benchmark::State& state, Size size)
{
    Session session(size);
    if (!checkSession(state, session))
        return;
    const int before = g_otherMessages;
    timedLoop(
        state,
        [&] {
            SeedRandom(Seed);
            session.accept(size);
        },
        [&] { session.window.GenerateListing(); });
    checkMessages(state, before);
    state.counters["rows"] = session.listing().rowCount() - 1;
}

void BM_LoadClick(benchmark::State& state, Size size)
{
    Session session(size);
    if (!checkSession(state, session))
        return;
    const int before = g_otherMessages;
    timedLoop(
        state, [] {}, [&] { session.window.LoadClick(); });
    checkMessages(state, before);
}

enum class StepKind { Walk, Faults };

// One run command. Walk: the selection walks through the program as the
// steps move it (a mixture of hits and faults). Faults: before every step a
// row is selected whose step references a page on disk.
void runSteps(benchmark::State& state, Session& session, StepKind kind)
{
    session.window.LoadClick();
    session.listing().setRow(1);
    settle();
    const int before = g_otherMessages;
    std::int64_t faults = 0;
    timedLoop(
        state,
        [&] {
            if (kind == StepKind::Faults)
                session.selectFaultingRow();
            else
                session.prepareWalk();
            faults += session.faultsAhead();
        },
        [&] { session.window.RunClick(); });
    checkMessages(state, before);
    state.counters["faults/step"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

void BM_RunClick(benchmark::State& state, Size size, StepKind kind)
{
    Session session(size);
    if (!checkSession(state, session))
        return;
    runSteps(state, session, kind);
}

void BM_RunClickScaling(benchmark::State& state, StepKind kind)
{
    const int pages = static_cast<int>(state.range(0));
    Session session(scaled(pages));
    if (!checkSession(state, session))
        return;
    runSteps(state, session, kind);
    state.SetComplexityN(pages);
}

// UnDoBtnClick after a faulting step (run untimed before it).
void BM_UnDoBtnClick(benchmark::State& state, Size size)
{
    Session session(size);
    if (!checkSession(state, session))
        return;
    session.window.LoadClick();
    const int before = g_otherMessages;
    timedLoop(
        state,
        [&] {
            session.selectFaultingRow();
            session.window.RunClick();
        },
        [&] { session.window.UnDoBtnClick(); });
    checkMessages(state, before);
}

// One walking run command followed by a full repaint of the window into an
// image.
void BM_RunClickAndRepaint(benchmark::State& state, Size size)
{
    Session session(size);
    if (!checkSession(state, session))
        return;
    session.window.LoadClick();
    session.listing().setRow(1);
    QImage image(session.window.size(), QImage::Format_ARGB32_Premultiplied);
    const int before = g_otherMessages;
    timedLoop(
        state, [&] { session.prepareWalk(); },
        [&] {
            session.window.RunClick();
            session.window.render(&image);
        });
    checkMessages(state, before);
}

// Load, then one run command after another from row 1 until the end-of-file
// message (or the step limit, when the program's jumps loop).
void BM_WholeProgram(benchmark::State& state, Size size)
{
    Session session(size);
    if (!checkSession(state, session))
        return;
    const int before = g_otherMessages;
    int steps = 0;
    bool reachedEnd = false;
    timedLoop(
        state,
        [&] {
            session.listing().setRow(1);
            session.window.LoadClick();
        },
        [&] {
            const int endOfFile = g_endOfFile;
            for (steps = 0; steps < WholeProgramStepLimit && g_endOfFile == endOfFile; ++steps)
                session.window.RunClick();
            reachedEnd = g_endOfFile != endOfFile;
        });
    checkMessages(state, before);
    state.counters["steps"] = steps;
    state.counters["reached_end"] = reachedEnd ? 1 : 0;
    state.counters["us_per_step"] = steps > 0 ? state.counters["median_us"] / steps : 0.0;
}

// Loads, then gives run commands from row 1: every tenth one forced onto a
// page on disk, the others walking on; the queued events are handled every
// hundred commands, as a user's clicks would let them.
void loadAndRun(Session& session, int steps)
{
    session.window.LoadClick();
    session.listing().setRow(1);
    for (int i = 0; i < steps; ++i) {
        if (i % 10 == 0)
            session.selectFaultingRow();
        else
            session.prepareWalk();
        session.window.RunClick();
        if (i % 100 == 0)
            settle();
    }
}

// The dialog's OK as the user gives it at the largest size: the check and
// the reset (OkButton1Click), the listing generated, the tables shown and
// the window painted. The listing of the previous iteration is on show
// before each one, as when the user accepts the dialog again.
void BM_ParametersOk(benchmark::State& state, Size size)
{
    Session session(size);
    if (!checkSession(state, session))
        return;
    const int before = g_otherMessages;
    bool accepted = true;
    TSimParamDialog* dialog = session.window.SimParamDialog;
    timedLoop(
        state,
        [&] {
            SeedRandom(Seed);
            dialog->FileSize->setText(QString::number(size.virtualPages));
            dialog->NumJumps->setText(QString::number(size.jumps));
            dialog->NumAcces->setText(QString::number(size.accesses));
            dialog->SharedPhPages->setText(QString::number(size.physicalPages));
            dialog->PageSize->setText(QString::number(size.pageSizeKb));
            dialog->setResult(QDialog::Rejected);
        },
        [&] {
            dialog->OkButton1Click();
            accepted = accepted && dialog->result() == QDialog::Accepted;
            session.window.GenerateListing();
            session.showTables();
            settle();
        });
    checkMessages(state, before);
    if (!accepted)
        state.SkipWithError("the dialog refused the parameters");
    state.counters["rows"] = session.listing().rowCount() - 1;
}

// Load at the largest size, with the window painted afterwards.
void BM_LoadAndPaint(benchmark::State& state, Size size)
{
    Session session(size);
    if (!checkSession(state, session))
        return;
    const int before = g_otherMessages;
    timedLoop(
        state, [] {},
        [&] {
            session.window.LoadClick();
            settle();
        });
    checkMessages(state, before);
}

// The history of a run at the largest size: so many run commands recorded
// (every tenth one forced onto a page on disk), made once and shared by the
// benchmarks of the moves; one such session at a time.
Session* g_historySession = nullptr;
int g_historySteps = 0;

Session* historySession(int steps)
{
    if (g_historySession && g_historySteps == steps)
        return g_historySession;
    delete g_historySession;
    g_historySession = new Session(Largest);
    g_historySteps = steps;
    Session& session = *g_historySession;
    if (!session.ok)
        return g_historySession;
    const Clock::time_point start = Clock::now();
    loadAndRun(session, steps);
    settle();
    std::fprintf(stderr, "history of %d steps recorded in %.1f s\n", steps, secondsSince(start));
    return g_historySession;
}

enum class Move { OneBack, HoldBack, ToMiddle, OneForward, ToStart, ToEnd };

// One move in the history, timed with the painting and the queued updates
// that follow it (the events handled until none is left). OneBack: from
// the last step one back; HoldBack: "◄" held down, one back after another
// from the last step on, each one timed; ToMiddle: from the last step to
// the middle; OneForward: from the middle one step on; ToStart: from the
// last step to the Load; ToEnd: from the Load to the last step (every
// step after the Load announced to the features again).
void BM_HistoryMove(benchmark::State& state, int steps, Move move)
{
    Session& session = *historySession(steps);
    if (!checkSession(state, session))
        return;
    RunHistory& history = *session.features->History;
    const int last = history.lastStep();
    if (last != steps) {
        state.SkipWithError("the run was not recorded whole");
        return;
    }
    const int middle = last / 2;
    const int before = g_otherMessages;
    bool moved = true;
    std::int64_t replayed = 0;
    if (move == Move::HoldBack)
        moved = history.goTo(last);
    settle();
    timedLoop(
        state,
        [&] {
            switch (move) {
            case Move::OneBack:
            case Move::ToMiddle:
            case Move::ToStart: moved = history.goTo(last) && moved; break;
            case Move::OneForward: moved = history.goTo(middle) && moved; break;
            case Move::ToEnd: moved = history.goTo(0) && moved; break;
            case Move::HoldBack: break;
            }
        },
        [&] {
            switch (move) {
            case Move::OneBack: moved = history.goTo(last - 1) && moved; break;
            case Move::HoldBack: moved = history.canGoBack() && moved; history.back(); break;
            case Move::ToMiddle: moved = history.goTo(middle) && moved; break;
            case Move::OneForward: moved = history.goTo(middle + 1) && moved; break;
            case Move::ToStart: moved = history.goTo(0) && moved; break;
            case Move::ToEnd: moved = history.goTo(last) && moved; break;
            }
            replayed += history.replayedSteps();
            settle();
        });
    checkMessages(state, before);
    if (!moved)
        state.SkipWithError("a move was refused");
    state.counters["replayed"] =
        benchmark::Counter(static_cast<double>(replayed), benchmark::Counter::kAvgIterations);
    state.counters["checkpoints"] = history.checkpointCount();
}

// The resident memory of the process, from /proc/self/statm, in KB.
double residentKb()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0.0;
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
    std::fclose(file);
    if (read != 2)
        return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// The memory the program has allocated and not freed, in KB: what the
// resident size grows by, without the freed memory that the allocator
// keeps for later (the sessions of the benchmarks before this one).
double allocatedKb()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

// A long mixed session at the largest size: run commands (every tenth one
// forced onto a page on disk), an undo and the step again every 50
// commands, and every 2000 commands four moves in the history (one back,
// on to the end, to the middle, back to the end); then 40 moves more
// between the end and the middle. The memory is sampled after the
// Load, after the session and after the extra moves: its growth per
// recorded step and per extra move are the counters, both for the memory
// allocated (mallinfo2) and the resident size (/proc/self/statm, which
// includes what the benchmarks before left freed but kept), and the growth
// per step of the second half of the session alone, the memory allocated
// once by the first steps left out. The time is the whole session's.
void BM_HistoryMemory(benchmark::State& state, int steps)
{
    delete g_historySession; // the memory of this session alone
    g_historySession = nullptr;
    g_historySteps = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto* session = new Session(Largest);
        if (!checkSession(state, *session)) {
            delete session;
            return;
        }
        RunHistory& history = *session->features->History;
        session->window.LoadClick();
        session->listing().setRow(1);
        settle();
        const double loaded = allocatedKb();
        const double loadedResident = residentKb();
        const int before = g_otherMessages;
        bool moved = true;
        double halfway = loaded;
        int halfwaySteps = 0;
        for (int i = 1; i <= steps; ++i) {
            if (i % 10 == 0)
                session->selectFaultingRow();
            else
                session->prepareWalk();
            session->window.RunClick();
            if (i % 50 == 0) {
                const int row = session->window.UnDoBtn->isEnabled() ? session->listing().row() : -1;
                session->window.UnDoBtnClick();
                if (row >= 0) {
                    // The undo leaves the listing on the row the step ran.
                    session->window.RunClick();
                }
            }
            if (i % 100 == 0)
                settle();
            if (i % 2000 == 0) {
                const int last = history.lastStep();
                moved = history.goTo(last - 1) && history.goTo(last) && history.goTo(last / 2)
                        && history.goTo(last) && moved;
                settle();
            }
            if (i == steps / 2) {
                halfway = allocatedKb();
                halfwaySteps = history.lastStep();
            }
        }
        settle();
        const int recorded = history.lastStep();
        const double stepped = allocatedKb();
        const double steppedResident = residentKb();
        constexpr int ExtraMoves = 40;
        for (int m = 0; m < ExtraMoves / 2; ++m) {
            moved = history.goTo(recorded / 2 + m) && history.goTo(recorded) && moved;
            settle();
        }
        const double afterMoves = allocatedKb();
        const double afterMovesResident = residentKb();
        state.SetIterationTime(secondsSince(start));
        checkMessages(state, before);
        if (!moved)
            state.SkipWithError("a move was refused");
        state.counters["recorded_steps"] = recorded;
        state.counters["KB_per_step"] = recorded > 0 ? (stepped - loaded) / recorded : 0.0;
        // The steps of the second half alone: without what the first steps
        // allocate once (the painters' caches of texts, the tables by row).
        state.counters["KB_per_step_second_half"] =
            recorded > halfwaySteps ? (stepped - halfway) / (recorded - halfwaySteps) : 0.0;
        state.counters["KB_per_move"] = (afterMoves - stepped) / ExtraMoves;
        state.counters["resident_KB_per_step"] = recorded > 0 ? (steppedResident - loadedResident) / recorded : 0.0;
        state.counters["resident_KB_per_move"] = (afterMovesResident - steppedResident) / ExtraMoves;
        delete session;
    }
}

constexpr int Repetitions = 5;
constexpr int HistoryShortRun = 10000;
constexpr int HistoryLongRun = 100000;
constexpr int HistoryMemorySteps = 20000;

void registerBenchmarks()
{
    const auto common = [](benchmark::internal::Benchmark* b) {
        return b->UseManualTime()->Repetitions(Repetitions)->ReportAggregatesOnly(true)->Unit(
            benchmark::kMicrosecond);
    };
    common(benchmark::RegisterBenchmark("GenerateListing/largest", BM_GenerateListing, Largest))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    common(benchmark::RegisterBenchmark("LoadClick/largest", BM_LoadClick, Largest))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    common(benchmark::RegisterBenchmark("RunClick/typical/walk", BM_RunClick, Typical, StepKind::Walk))
        ->Iterations(2000);
    common(benchmark::RegisterBenchmark("RunClick/typical/faults", BM_RunClick, Typical, StepKind::Faults))
        ->Iterations(2000);
    common(benchmark::RegisterBenchmark("RunClick/largest/walk", BM_RunClick, Largest, StepKind::Walk))
        ->Iterations(500);
    common(benchmark::RegisterBenchmark("RunClick/largest/faults", BM_RunClick, Largest, StepKind::Faults))
        ->Iterations(500);
    common(benchmark::RegisterBenchmark("UnDoBtnClick/largest", BM_UnDoBtnClick, Largest))->Iterations(200);
    common(benchmark::RegisterBenchmark("RunClick+repaint/largest", BM_RunClickAndRepaint, Largest))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(200);
    // One run: up to 200,000 steps take minutes.
    benchmark::RegisterBenchmark("WholeProgram/largest", BM_WholeProgram, Largest)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    common(benchmark::RegisterBenchmark("ParametersOk+paint/largest", BM_ParametersOk, Largest))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    common(benchmark::RegisterBenchmark("LoadClick+paint/largest", BM_LoadAndPaint, Largest))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    // The moves in the history at the largest size, after 10,000 and after
    // 100,000 run commands (the second is made in about a minute).
    const std::pair<const char*, Move> moves[] = {{"one-back", Move::OneBack},
                                                  {"hold-back", Move::HoldBack},
                                                  {"to-middle", Move::ToMiddle},
                                                  {"one-forward", Move::OneForward},
                                                  {"to-start", Move::ToStart},
                                                  {"to-end", Move::ToEnd}};
    for (const int steps : {HistoryShortRun, HistoryLongRun}) {
        for (const auto& [name, move] : moves) {
            const std::string label = "HistoryMove/largest/" + std::to_string(steps) + "/" + name;
            benchmark::RegisterBenchmark(label.c_str(), BM_HistoryMove, steps, move)
                ->UseManualTime()
                ->Repetitions(steps == HistoryShortRun ? 3 : 1)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(steps == HistoryShortRun ? (move == Move::HoldBack ? 10 : 5)
                                                      : (move == Move::HoldBack ? 5 : 3));
        }
    }
    benchmark::RegisterBenchmark("HistoryMemory/largest/20000", BM_HistoryMemory, HistoryMemorySteps)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const StepKind kind : {StepKind::Walk, StepKind::Faults}) {
        auto* b = common(benchmark::RegisterBenchmark(
            kind == StepKind::Walk ? "RunClick/scaling/walk" : "RunClick/scaling/faults", BM_RunClickScaling,
            kind));
        for (const int pages : ScalingPages)
            b->Arg(pages);
        b->Iterations(500)->Complexity(benchmark::oN);
    }
}

// Loads the largest size, runs steps (every tenth one forced onto a page on
// disk), repaints the window into an image, undoes the last step.
int peakMemoryRun()
{
    constexpr int Steps = 10000;
    Session session(Largest);
    if (!session.ok) {
        std::fprintf(stderr, "the dialog refused the parameters\n");
        return 1;
    }
    const Clock::time_point start = Clock::now();
    loadAndRun(session, Steps);
    QImage image(session.window.size(), QImage::Format_ARGB32_Premultiplied);
    session.window.render(&image);
    session.window.UnDoBtnClick();
    settle();
    std::printf("peak-memory run: %d listing rows, %d pages, %d frames, %d steps + undo in %.2f s\n",
                session.listing().rowCount() - 1, SimParams.VirtualPages, SimParams.PhysicalPages, Steps,
                secondsSince(start));
    return g_otherMessages == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    g_previousHandler = qInstallMessageHandler(filterMessages);
    QApplication app(argc, argv);
    // Drawn as the program draws its windows.
    if (!qEnvironmentVariableIsSet("VMSIM_BENCH_PLAIN_STYLE"))
        InstallProgramStyle();
    SetMessageHook(countMessage);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--peak-memory-run") == 0)
            return peakMemoryRun();
    }
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_historySession;
    return 0;
}
