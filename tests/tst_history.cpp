// The history of a run: moving to any step since the Load gives back what
// the window showed right after it (every table cell for cell, the current
// rows and items, the listing's top row, the strategy and its tab, the
// statistics box, the log, the CLOCK tab, the highlighted rows, the undo),
// going forward again reaches the end identically, a command after going
// back drops the steps after it, the undo after a move, an undo across a
// Load, the checkpoints' spacing, and the controls.
#include "features/Autoplay.h"
#include "features/ClockStrategy.h"
#include "features/RunHistory.h"
#include "features/RunLog.h"
#include "features/RunLogPanel.h"
#include "features/StatisticsBox.h"
#include "model/SimParams.h"
#include "platform/ListBox.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/WindowState.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QSignalSpy>
#include <QtTest>

#include <optional>
#include <random>
#include <vector>

namespace {

// Everything the window shows that a move in the history gives back.
struct Shown {
    Tables tables;
    int lruItem = -1, fifoItem = -1;
    int listingTop = 1; // the listing's top row
    QString strategy; // the key of the strategy chosen (the group's item or CLOCK), empty for none
    QString tabs;     // the strategy panel's visible tabs and the current one
    bool undo = false;
    QStringList statistics;
    QStringList log;
    QStringList clock;
    QStringList highlighted;
};

QString chosen(const TVMSimulator& w, const SimulatorFeatures& f)
{
    if (f.Clock->isChosen())
        return StrategyKey(StrategyId::Clock);
    return w.groupStrategy() ? StrategyKey(*w.groupStrategy()) : QString();
}

Shown shown(TVMSimulator& w, SimulatorFeatures& f)
{
    // The statistics box and the log follow once the command is over.
    QCoreApplication::processEvents();
    Shown s;
    s.tables = capture(w);
    s.lruItem = w.LRUStack->itemIndex();
    s.fifoItem = w.FIFOStack->itemIndex();
    s.listingTop = w.WorkMemoryGrid->topRow();
    s.strategy = chosen(w, f);
    for (int i = 0; i < w.StackPanel->count(); ++i)
        s.tabs += w.StackPanel->isTabVisible(i) ? QString::number(i) : QStringLiteral("-");
    s.tabs += QStringLiteral(" current %1").arg(w.StackPanel->currentIndex());
    s.undo = w.UnDoBtn->isEnabled();
    for (const QLabel* label : f.StatBox->findChildren<QLabel*>())
        s.statistics << label->objectName() + ": " + label->text();
    s.statistics << f.StatBox->Explanation->text();
    const RunLog& log = *f.LogPanel->log();
    for (int line = 0; line < log.rowCount(); ++line) {
        QStringList cells;
        for (int c = 0; c < RunLog::ColumnCount; ++c)
            cells << log.text(line, c);
        s.log << cells.join('|');
    }
    for (int r = 0; r < f.Clock->rowCount(); ++r)
        s.clock << QString("%1|%2|%3").arg(f.Clock->cellText(r, ClockStrategy::FrameColumn),
                                           f.Clock->cellText(r, ClockStrategy::PageColumn),
                                           f.Clock->cellText(r, ClockStrategy::BitColumn));
    s.clock << f.Clock->HandText->text();
    for (int r = 0; r < w.PageState->rowCount(); ++r) {
        const QColor c = w.PageState->rowColor(r);
        if (c.isValid())
            s.highlighted << QString("%1 %2").arg(r).arg(c.name());
    }
    return s;
}

QString firstDifference(const QString& what, const QStringList& a, const QStringList& b)
{
    if (a == b)
        return {};
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a.at(i) != b.at(i))
            return QString("%1 line %2: '%3' now '%4'").arg(what).arg(i).arg(a.at(i), b.at(i));
    }
    return QString("%1: %2 lines now %3").arg(what).arg(a.size()).arg(b.size());
}

// The first difference between what was shown then and now, or "".
QString difference(const Shown& then, const Shown& now)
{
    const QString tables = difference(then.tables, now.tables, true);
    if (!tables.isEmpty())
        return tables;
    const auto number = [](const char* what, int a, int b) {
        return a == b ? QString() : QString("%1 %2 now %3").arg(what).arg(a).arg(b);
    };
    const QString diffs[] = {
        number("LRU current item", then.lruItem, now.lruItem),
        number("FIFO current item", then.fifoItem, now.fifoItem),
        number("listing's top row", then.listingTop, now.listingTop),
        then.strategy == now.strategy ? QString() : QString("strategy %1 now %2").arg(then.strategy, now.strategy),
        then.tabs == now.tabs ? QString() : QString("tabs %1 now %2").arg(then.tabs, now.tabs),
        number("undo enabled", then.undo, now.undo),
        firstDifference("statistics", then.statistics, now.statistics),
        firstDifference("log", then.log, now.log),
        firstDifference("CLOCK", then.clock, now.clock),
        firstDifference("highlight", then.highlighted, now.highlighted),
    };
    for (const QString& d : diffs) {
        if (!d.isEmpty())
            return d;
    }
    return {};
}

// A run of random commands, the window's state recorded after each step
// since the last Load: run commands on the selected row, now and then
// another row, a strategy switch (CLOCK included), an undo, a Load.
class RandomRun {
public:
    RandomRun(TVMSimulator& w, SimulatorFeatures& f, std::uint32_t seed) : m_w(w), m_f(f), m_rng(seed) {}

    void load()
    {
        m_w.LoadClick();
        states = {shown(m_w, m_f)};
        m_lastWasStep = false;
    }

    void command(int loads)
    {
        const int roll = pick(0, 99);
        if (roll < 8) {
            m_f.Clock->chooseStrategy(StrategiesIn(StrategyPlace::Window)[static_cast<std::size_t>(pick(0, 4))]);
        } else if (roll < 14) {
            m_w.WorkMemoryGrid->setRow(pick(1, m_w.WorkMemoryGrid->rowCount() - 1));
        } else if (roll < 18 && m_lastWasStep && states.size() > 1) {
            m_w.UnDoBtn->click();
            states.pop_back();
            m_lastWasStep = false;
            ++undos;
        } else if (roll < 18 + loads) {
            load();
            ++loadsGiven;
        } else {
            m_w.RunClick();
            states.push_back(shown(m_w, m_f));
            m_lastWasStep = true;
            if (m_f.recorder().lastStep().kind == StepSummary::Kind::EndOfFile) {
                ++endsOfFile;
                m_w.WorkMemoryGrid->setRow(pick(1, m_w.WorkMemoryGrid->rowCount() - 1));
            }
        }
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    std::vector<Shown> states; // [step]: as shown right after it
    int undos = 0, loadsGiven = 0, endsOfFile = 0;

private:
    TVMSimulator& m_w;
    SimulatorFeatures& m_f;
    std::mt19937 m_rng;
    bool m_lastWasStep = false;
};

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private:
    QStringList m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

    static void start(TVMSimulator& w, const QStringList& texts, int seed)
    {
        SeedRandom(std::uint64_t(seed));
        newProgram(w, texts);
        w.WorkMemoryGrid->setRow(1);
    }

private slots:
    void init()
    {
        m_messages.clear();
        m_catcher.emplace(m_messages);
        SimParams = TSimParams();
        StepRegisters = TStepRegisters();
    }
    void cleanup()
    {
        m_catcher.reset();
        ReleaseRandomSeed();
    }

    // Random runs: every step since the last Load, reached from the end, in
    // a random order and from the start forward, shows what it showed.
    void everyStepAsItWas_data()
    {
        QTest::addColumn<QStringList>("texts"); // pages, jumps, accesses, frames, KB
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("commands");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("loads"); // per cent of the commands
        QTest::newRow("8 pages, 3 frames") << QStringList{"8", "20", "20", "3", "1"} << 1 << 300 << 16 << 0;
        QTest::newRow("with Loads") << QStringList{"8", "20", "20", "3", "1"} << 2 << 400 << 8 << 1;
        QTest::newRow("20 pages, 6 frames, 2 KB") << QStringList{"20", "60", "60", "6", "2"} << 3 << 300 << 32 << 0;
        QTest::newRow("one frame") << QStringList{"6", "5", "9", "1", "1"} << 4 << 200 << 5 << 0;
        QTest::newRow("checkpoints at every step") << QStringList{"10", "30", "30", "4", "1"} << 5 << 150 << 1 << 0;
        QTest::newRow("short listing, many ends") << QStringList{"2", "1", "1", "1", "1"} << 6 << 200 << 7 << 0;
        QTest::newRow("120 pages, 90 frames") << QStringList{"120", "200", "200", "90", "1"} << 7 << 250 << 16 << 0;
    }
    void everyStepAsItWas()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, seed);
        QFETCH(int, commands);
        QFETCH(int, interval);
        QFETCH(int, loads);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        h.setCheckpointSpacing(interval);
        start(w, texts, seed);
        RandomRun run(w, f, std::uint32_t(seed));
        run.load();
        for (int i = 0; i < commands; ++i)
            run.command(loads);
        const int last = int(run.states.size()) - 1;
        QVERIFY(last > 10);
        QCOMPARE(h.lastStep(), last);
        QCOMPARE(h.position(), last);
        QVERIFY(run.undos > 0);
        QVERIFY(QTest::currentDataTag() != QByteArray("short listing, many ends") || run.endsOfFile > 5);

        // Backwards one by one, then in a random order, then forwards.
        std::vector<int> order;
        for (int k = last - 1; k >= 0; --k)
            order.push_back(k);
        std::vector<int> shuffled(order);
        std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(std::uint32_t(seed)));
        order.insert(order.end(), shuffled.begin(), shuffled.end());
        for (int k = 1; k <= last; ++k)
            order.push_back(k);
        // A move announces the steps after where it found the features,
        // or only step k, the features brought back to step k-1 before it.
        QSignalSpy loaded(&w, &TVMSimulator::runLoaded);
        QSignalSpy started(&w, &TVMSimulator::commandStarted);
        for (const int k : order) {
            const int from = h.position();
            loaded.clear();
            started.clear();
            QVERIFY(h.goTo(k));
            QCOMPARE(loaded.count(), k == 0 ? 1 : 0);
            QVERIFY2(started.count() <= std::max(1, k - from), qPrintable(QString::number(started.count())));
            QCOMPARE(h.position(), k);
            QCOMPARE(h.lastStep(), last);
            QVERIFY2(h.replayedSteps() <= std::max(1, interval), qPrintable(QString::number(h.replayedSteps())));
            Shown expected = run.states[std::size_t(k)];
            if (k == 0)
                expected.undo = false; // what it could give back lies before the Load
            const QString d = difference(expected, shown(w, f));
            QVERIFY2(d.isEmpty(), qPrintable(QString("step %1 of %2: %3").arg(k).arg(last).arg(d)));
        }
        // Only the run's own messages: nothing while moving.
        QCOMPARE(m_messages.count(QStringLiteral(" Конец Файла... ")), m_messages.size());
        QCOMPARE(m_messages.size(), run.endsOfFile);
    }

    // A long move forward from where a move left the window announces only
    // the step it arrives at, the features brought to the step before from
    // what the moves back set aside; the window shows the step as it was.
    void longMovesForward_data()
    {
        QTest::addColumn<QList<int>>("moves"); // steps to go to; -1: the last
        QTest::addColumn<int>("interval");
        QTest::newRow("the Load to the end") << QList<int>{0, -1} << 16;
        QTest::newRow("the middle to the end after moves back") << QList<int>{90, 60, 30, 45, -1} << 16;
        QTest::newRow("forward in jumps") << QList<int>{0, 7, 40, 41, 120, -1} << 8;
        QTest::newRow("back and forth across ring copies") << QList<int>{3, -1, 100, 2, 150, 20, -1} << 2;
        QTest::newRow("a few steps on, then far") << QList<int>{50, 52, 55, 59, 170, -1} << 16;
    }
    void longMovesForward()
    {
        QFETCH(QList<int>, moves);
        QFETCH(int, interval);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        h.setCheckpointSpacing(interval);
        start(w, {"20", "60", "60", "6", "2"}, 9);
        RandomRun run(w, f, 9);
        run.load();
        while (run.states.size() < 201)
            run.command(0);
        const int last = int(run.states.size()) - 1;
        QCOMPARE(h.lastStep(), last);
        QVERIFY(h.ringCopies() <= RunHistory::MaxRingCopies);
        QSignalSpy loaded(&w, &TVMSimulator::runLoaded);
        QSignalSpy started(&w, &TVMSimulator::commandStarted);
        for (int k : moves) {
            if (k < 0)
                k = last;
            const int from = h.position();
            loaded.clear();
            started.clear();
            QVERIFY(h.goTo(k));
            QCOMPARE(loaded.count(), k == 0 ? 1 : 0);
            const int expected = k == 0 ? 0 : k > from && k - from <= RunHistory::FewSteps ? k - from : 1;
            QVERIFY2(started.count() == expected,
                     qPrintable(QString("%1 to %2: %3 commands announced").arg(from).arg(k).arg(started.count())));
            QCOMPARE(h.announcedSteps(), std::max(expected, 1));
            Shown then = run.states[std::size_t(k)];
            if (k == 0)
                then.undo = false;
            const QString d = difference(then, shown(w, f));
            QVERIFY2(d.isEmpty(), qPrintable(QString("%1 to %2: %3").arg(from).arg(k).arg(d)));
        }
        // A command after the moves starts a new future: nothing of the old
        // one comes back.
        QVERIFY(h.goTo(last / 2));
        w.RunClick();
        QCOMPARE(h.lastStep(), last / 2 + 1);
        QCOMPARE(f.recorder().futureSteps(), 0);
        QCOMPARE(f.Play->loops().futureSteps(), std::size_t(0));
        QVERIFY(h.goTo(0));
        QVERIFY(h.goTo(h.lastStep()));
        QCOMPARE(f.recorder().commands(), last / 2 + 1);
    }

    // After a move the undo goes back to the step before, as it did right
    // after that step: the tables of step k-1 with the listing on step k's
    // row, the figures of step k-1; the history then ends at step k-1.
    void undoAfterAMove_data()
    {
        QTest::addColumn<QString>("strategy"); // its key
        QTest::addColumn<int>("back"); // steps back from the end
        QTest::newRow("LRU, middle") << "lru" << 9;
        QTest::newRow("FIFO, one back") << "fifo" << 1;
        QTest::newRow("RND, middle") << "rnd" << 12;
        QTest::newRow("CLOCK, middle") << "clock" << 7;
        QTest::newRow("LFU, at step 1") << "lfu" << 24;
    }
    void undoAfterAMove()
    {
        QFETCH(QString, strategy);
        QFETCH(int, back);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        start(w, {"12", "30", "30", "4", "1"}, 11);
        f.Clock->chooseStrategy(StrategyFromKey(strategy).value());
        w.LoadClick();
        std::vector<Shown> states{shown(w, f)};
        std::vector<int> rows{0};
        for (int i = 0; i < 25; ++i) {
            rows.push_back(w.WorkMemoryGrid->row());
            w.RunClick();
            states.push_back(shown(w, f));
        }
        RunHistory& h = *f.History;
        const int k = h.lastStep() - back;
        QVERIFY(k >= 1);
        QVERIFY(h.goTo(k));
        QVERIFY(w.UnDoBtn->isEnabled());
        w.UnDoBtn->click();
        Shown now = shown(w, f);
        const Shown& before = states[std::size_t(k - 1)];
        QCOMPARE(difference(before.tables, now.tables, false), QString());
        QCOMPARE(now.tables.listRow, rows[std::size_t(k)]);
        QCOMPARE(now.statistics.mid(0, 3), before.statistics.mid(0, 3));
        QCOMPARE(now.log, before.log);
        QCOMPARE(now.clock, before.clock);
        QVERIFY(!now.undo);
        QCOMPARE(h.position(), k - 1);
        QCOMPARE(h.lastStep(), k - 1);
        QVERIFY(!h.canGoForward());
        // The same step again gives the same step k (but for the FIFO list's
        // current item, which the undo leaves unset).
        w.WorkMemoryGrid->setRow(rows[std::size_t(k)]);
        w.RunClick();
        now = shown(w, f);
        QCOMPARE(difference(states[std::size_t(k)].tables, now.tables, true), QString());
        QCOMPARE(now.statistics, states[std::size_t(k)].statistics);
        QCOMPARE(now.log, states[std::size_t(k)].log);
        QCOMPARE(h.lastStep(), k);
    }

    // A run command after going back drops the steps after the one shown;
    // the new step is recorded in their place and every step stays as it was.
    void commandAfterGoingBackCutsTheFuture()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        h.setCheckpointSpacing(4);
        start(w, {"10", "25", "25", "3", "1"}, 21);
        w.LoadClick();
        std::vector<Shown> states{shown(w, f)};
        for (int i = 0; i < 30; ++i) {
            w.RunClick();
            states.push_back(shown(w, f));
        }
        QVERIFY(h.goTo(13));
        QVERIFY(h.canGoForward());
        w.UpLoadSt->setItemIndex(3);
        w.WorkMemoryGrid->setRow(2);
        w.RunClick();
        QCOMPARE(h.lastStep(), 14);
        QCOMPARE(h.position(), 14);
        QVERIFY(!h.canGoForward());
        QVERIFY(!h.ForwardBtn->isEnabled());
        QCOMPARE(f.recorder().commands(), 14);
        states.resize(14);
        states.push_back(shown(w, f));
        for (const int k : {0, 14, 3, 13, 9, 14}) {
            QVERIFY(h.goTo(k));
            QCOMPARE(difference(states[std::size_t(k)], shown(w, f)), QString());
        }
        // The undo after going back drops them too.
        QVERIFY(h.goTo(5));
        w.UnDoBtn->click();
        QCOMPARE(h.lastStep(), 4);
        QVERIFY(h.goTo(2));
        QCOMPARE(difference(states[2], shown(w, f)), QString());
    }

    // What the user left current between two steps comes back with the
    // step after it: the lists' current items as that step left them, and
    // the LFU table's current row in its undo snapshot. A step at the end of
    // the file keeps its row selected and takes its undo snapshot.
    void whatTheUserLeftCurrent()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        h.setCheckpointSpacing(2);
        start(w, {"6", "10", "10", "3", "1"}, 71);
        w.LoadClick();
        for (int i = 0; i < 5; ++i)
            w.RunClick();
        w.LFUStack->setRow(3);
        w.FIFOStack->setItemIndex(2);
        w.LRUStack->setItemIndex(1);
        const Tables beforeSix = capture(w);
        w.RunClick();
        const Shown six = shown(w, f);
        // The last row meets the end of the file at once.
        const int lastRow = w.WorkMemoryGrid->rowCount() - 1;
        w.WorkMemoryGrid->setRow(lastRow);
        w.LFUStack->setRow(1);
        const Tables beforeEnd = capture(w);
        w.RunClick();
        QCOMPARE(m_messages, QStringList{" Конец Файла... "});
        const Shown end = shown(w, f);
        w.WorkMemoryGrid->setRow(2);
        for (int i = 0; i < 4; ++i)
            w.RunClick();

        QVERIFY(h.goTo(7));
        QCOMPARE(difference(end, shown(w, f)), QString());
        w.UnDoBtn->click();
        QCOMPARE(difference(beforeEnd, capture(w), true), QString());

        QVERIFY(h.goTo(6));
        QCOMPARE(difference(six, shown(w, f)), QString());
        w.UnDoBtn->click();
        QCOMPARE(difference(beforeSix, capture(w), false), QString());
        QCOMPARE(w.LFUStack->row(), 3);
        QCOMPARE(m_messages.size(), 1);
    }

    // Where the user left the listing scrolled comes back with the step: a
    // row chosen far down and then one near the top leave the listing
    // scrolled to that row, and the run command does not scroll it again.
    void listingScrolledAsLeft()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        TVertGrid& g = *w.WorkMemoryGrid;
        start(w, {"4", "1", "1", "2", "1"}, 81);
        w.LoadClick();
        w.RunClick();
        g.setRow(30);
        g.setRow(3);
        w.RunClick();
        const int top = g.topRow();
        w.RunClick();
        QCOMPARE(top, 3);
        QCOMPARE(g.topRow(), 3);
        h.BackBtn->click();
        QCOMPARE(h.position(), 2);
        QCOMPARE(g.topRow(), top);
        h.ForwardBtn->click();
        QCOMPARE(h.position(), 3);
        QCOMPARE(g.topRow(), 3);
    }

    // After every move the listing's top row is the one the window showed
    // right after that step: what the run command made of where the user
    // had left it (a row chosen, the listing scrolled past the current
    // row), a step at the end of the file included.
    void listingTopRowAfterAMove_data()
    {
        QTest::addColumn<QStringList>("moves"); // "◄", "►" or the step to go to
        QTest::newRow("back, forward") << QStringList{"◄", "►"};
        QTest::newRow("back to the Load and on") << QStringList{"◄", "◄", "◄", "◄", "◄", "◄", "◄", "◄", "►", "►"};
        QTest::newRow("across checkpoints") << QStringList{"1", "8", "4", "2", "7", "5"};
        QTest::newRow("the end of the file") << QStringList{"6", "◄", "►", "►", "0", "6"};
    }
    void listingTopRowAfterAMove()
    {
        QFETCH(QStringList, moves);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        h.setCheckpointSpacing(3);
        TVertGrid& g = *w.WorkMemoryGrid;
        start(w, {"4", "1", "1", "2", "1"}, 81);
        const int lastRow = g.rowCount() - 1;
        QVERIFY(lastRow >= 40);
        g.setRow(20); // the Load leaves the listing as it is
        w.LoadClick();
        std::vector<int> tops{g.topRow()};
        const auto run = [&] {
            w.RunClick();
            tops.push_back(g.topRow());
        };
        run();
        g.setRow(30);
        g.setRow(3);
        run();
        run();
        g.setTopRow(25); // scrolled past the current row
        run();
        g.setRow(30);
        run();
        g.setRow(lastRow);
        g.setTopRow(lastRow - 20);
        run(); // step 6: the end of the file, no scrolling
        QCOMPARE(m_messages, QStringList{" Конец Файла... "});
        g.setRow(2);
        run();
        g.setRow(30);
        g.setRow(10);
        run();
        QCOMPARE(h.lastStep(), 8);
        QCOMPARE(tops.size(), std::size_t(9));
        // The steps' top rows differ from what their rows alone would give.
        QCOMPARE(tops[2], 3);
        QCOMPARE(tops[6], lastRow - 20);
        QCOMPARE(tops[8], 10);

        for (const QString& move : moves) {
            if (move == QStringLiteral("◄"))
                h.back();
            else if (move == QStringLiteral("►"))
                h.forward();
            else
                QVERIFY(h.goTo(move.toInt()));
            const int k = h.position();
            QVERIFY2(g.topRow() == tops[std::size_t(k)],
                     qPrintable(QString("%1: step %2, top row %3, expected %4")
                                    .arg(move).arg(k).arg(g.topRow()).arg(tops[std::size_t(k)])));
        }
    }

    // At the Load (step 0) the undo is disabled; so are "◄" there and "►"
    // at the end.
    void atTheLoadAndAtTheEnd()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        start(w, {"8", "20", "20", "3", "1"}, 31);
        w.LoadClick();
        w.RunClick();
        w.LoadClick(); // the undo still reaches back across this Load
        QVERIFY(w.UnDoBtn->isEnabled());
        QCOMPARE(h.position(), 0);
        QVERIFY(!h.canGoBack());
        QVERIFY(!h.BackBtn->isEnabled() && !h.BackAction->isEnabled());
        for (int i = 0; i < 5; ++i)
            w.RunClick();
        QVERIFY(!h.canGoForward());
        QVERIFY(h.goTo(0));
        QVERIFY(!w.UnDoBtn->isEnabled());
        QVERIFY(!h.canGoBack());
        QVERIFY(h.canGoForward() && h.ForwardBtn->isEnabled() && h.ForwardAction->isEnabled());
        QCOMPARE(f.recorder().commands(), 0);
        QVERIFY(!h.goTo(6));
        QVERIFY(!h.goTo(-1));
        h.forward();
        QCOMPARE(h.position(), 1);
        QVERIFY(w.UnDoBtn->isEnabled());
    }

    // An undo across a Load gives back the history of the run before it.
    void undoAcrossALoad()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        h.setCheckpointSpacing(3);
        start(w, {"9", "20", "20", "3", "1"}, 41);
        w.LoadClick();
        std::vector<Shown> states{shown(w, f)};
        for (int i = 0; i < 12; ++i) {
            w.RunClick();
            states.push_back(shown(w, f));
        }
        QVERIFY(h.goTo(8));
        w.LoadClick();
        QCOMPARE(h.lastStep(), 0);
        w.UnDoBtn->click();
        QCOMPARE(h.lastStep(), 7);
        QCOMPARE(h.position(), 7);
        for (const int k : {0, 7, 4}) {
            QVERIFY(h.goTo(k));
            QCOMPARE(difference(states[std::size_t(k)], shown(w, f)), QString());
        }
    }

    // Beyond the most checkpoints every other one goes and the spacing
    // doubles; the moves stay exact and replay at most one spacing.
    // The tables are copied every few steps, however long the run: a move
    // makes or takes back at most half that spacing of changes (from a copy
    // or from the step shown) and gives one command again.
    void checkpointsAtFixedSpacing()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        h.setCheckpointSpacing(8);
        start(w, {"10", "30", "30", "4", "1"}, 51);
        w.LoadClick();
        std::vector<Shown> states{shown(w, f)};
        for (int i = 0; i < 160; ++i) {
            w.RunClick();
            states.push_back(shown(w, f));
            if (m_messages.size() > 0) {
                m_messages.clear();
                w.WorkMemoryGrid->setRow(1);
            }
        }
        QCOMPARE(h.checkpointCount(), 21); // steps 0, 8, .., 160
        QCOMPARE(h.checkpointInterval(), 8);
        for (const int k : {159, 33, 32, 31, 117, 116, 1, 0, 160, 80, 81, 12, 150}) {
            QVERIFY(h.goTo(k));
            QVERIFY(h.replayedSteps() <= 1);
            QVERIFY2(h.appliedChanges() <= 8 / 2 + TableChanges::CopyCost,
                     qPrintable(QString("step %1: %2").arg(k).arg(h.appliedChanges())));
            QCOMPARE(difference(states[std::size_t(k)], shown(w, f)), QString());
        }
    }

    // A feature that cannot go back to the step before: every step is
    // announced again from the Load, and the window shows the step as it was.
    void refusedRewindAnnouncesFromTheLoad()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        start(w, {"10", "30", "30", "4", "1"}, 61);
        w.LoadClick();
        std::vector<Shown> states{shown(w, f)};
        for (int i = 0; i < 30; ++i) {
            w.RunClick();
            states.push_back(shown(w, f));
            if (m_messages.size() > 0) {
                m_messages.clear();
                w.WorkMemoryGrid->setRow(1);
            }
        }
        connect(&h, &RunHistory::rewinding, &h, [&h] { h.refuseRewind(); });
        QSignalSpy loads(&w, &TVMSimulator::runLoaded);
        QSignalSpy started(&w, &TVMSimulator::commandStarted);
        // Backwards only: a move forward goes on from where the last one
        // left the features.
        for (const int k : {20, 7, 3}) {
            loads.clear();
            started.clear();
            QVERIFY(h.goTo(k));
            QVERIFY2(loads.count() == 1, qPrintable(QString("step %1: %2").arg(k).arg(loads.count())));
            QCOMPARE(started.count(), k);
            QCOMPARE(difference(states[std::size_t(k)], shown(w, f)), QString());
        }
    }

    // The controls: places, texts, tooltips, the menu's commands and keys,
    // the slider and the text of where the window stands.
    void controls()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunHistory& h = *f.History;
        const QRect area(468, 207, 147, 36); // x 468 .. 614, y 207 .. 242
        for (QWidget* c : {static_cast<QWidget*>(h.BackBtn), static_cast<QWidget*>(h.ForwardBtn),
                           static_cast<QWidget*>(h.Slider), static_cast<QWidget*>(h.PositionText)}) {
            QCOMPARE(c->parentWidget(), w.clientArea());
            QVERIFY2(area.contains(c->geometry()), qPrintable(c->objectName()));
            QVERIFY(!c->geometry().intersects(w.UnDoBtn->geometry()));
        }
        QCOMPARE(h.BackBtn->text(), QString("◄"));
        QCOMPARE(h.ForwardBtn->text(), QString("►"));
        QCOMPARE(h.BackBtn->toolTip(), QString("Шаг назад по истории (Alt+Left)"));
        QCOMPARE(h.ForwardBtn->toolTip(), QString("Шаг вперёд по истории (Alt+Right)"));
        QVERIFY(f.RunMenu->actions().contains(h.BackAction));
        QVERIFY(f.RunMenu->actions().contains(h.ForwardAction));
        QCOMPARE(h.BackAction->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
        QCOMPARE(h.ForwardAction->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Right));
        QCOMPARE(h.PositionText->text(), QString("шагов нет"));
        QVERIFY(!h.Slider->isEnabled() && !h.BackBtn->isEnabled() && !h.ForwardBtn->isEnabled());

        start(w, {"8", "20", "20", "3", "1"}, 61);
        w.LoadClick();
        // The text and the slider follow once the command is over.
        QCoreApplication::processEvents();
        QCOMPARE(h.PositionText->text(), QString("шаг 0 из 0"));
        for (int i = 0; i < 40; ++i)
            w.RunClick();
        QVERIFY(h.BackBtn->isEnabled() && !h.ForwardBtn->isEnabled());
        QCOMPARE(h.PositionText->text(), QString("шаг 0 из 0"));
        QCoreApplication::processEvents();
        QCOMPARE(h.PositionText->text(), QString("шаг 40 из 40"));
        QVERIFY(h.Slider->isEnabled());
        QCOMPARE(h.Slider->maximum(), 40);
        QCOMPARE(h.Slider->value(), 40);

        // The slider, as the keys move it; a drag shows the step on the way
        // and moves once it is let go.
        h.Slider->setValue(12);
        QCOMPARE(h.position(), 12);
        QCOMPARE(h.PositionText->text(), QString("шаг 12 из 40"));
        h.Slider->setSliderDown(true);
        h.Slider->setSliderPosition(30);
        QCOMPARE(h.PositionText->text(), QString("шаг 30 из 40"));
        QCOMPARE(h.position(), 12);
        h.Slider->setSliderDown(false);
        QCOMPARE(h.position(), 30);

        // The buttons and the menu's commands.
        h.BackBtn->click();
        QCOMPARE(h.position(), 29);
        h.ForwardAction->trigger();
        QCOMPARE(h.position(), 30);
        h.BackAction->trigger();
        QCOMPARE(h.position(), 29);
        QCOMPARE(h.Slider->value(), 29);
        QCOMPARE(h.PositionText->text(), QString("шаг 29 из 40"));

        // The reset empties the history.
        w.Erase1Click();
        QCoreApplication::processEvents();
        QCOMPARE(h.lastStep(), -1);
        QCOMPARE(h.PositionText->text(), QString("шагов нет"));
        QVERIFY(!h.Slider->isEnabled());
    }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
