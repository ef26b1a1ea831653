// The stepwise memory and the policies behind it: the victims and the
// figures behind them, asking for the next victim without taking it, the
// references taken back, and the fast loops of the replays held to it, for
// every strategy, frame count and start, on random strings.
#include "analysis/ReplacementPolicy.h"
#include "analysis/StepwiseMemory.h"
#include "analysis/StrategyReplay.h"

#include <QtTest>
#include <random>

using Refs = std::vector<PageNumber>;

Q_DECLARE_METATYPE(StrategyId)
Q_DECLARE_METATYPE(ReplayStart)

namespace {

Refs refsFrom(const QString& text)
{
    Refs refs;
    for (const QString& item : text.split(' ', Qt::SkipEmptyParts))
        refs.push_back(PageNumber(item.toInt()));
    return refs;
}

StepwiseMemory memoryFor(StrategyId strategy, int frames, int pages, ReplayStart start, const Refs& refs)
{
    PolicySetup setup;
    setup.start = start;
    setup.references = refs.data();
    setup.referenceCount = refs.size();
    return StepwiseMemory(strategy, frames, pages, setup);
}

std::vector<StrategyId> everyStrategy()
{
    std::vector<StrategyId> all;
    for (int s = 0; s <= int(LastStrategy); ++s)
        all.push_back(StrategyId(s));
    return all;
}

// The first difference between two memories of the same strategy: the
// steps, the next victim, the pages in the frames and their figures; empty
// for none.
QString differenceOf(const StepwiseMemory& a, const StepwiseMemory& b, int pages)
{
    if (a.steps() != b.steps())
        return QString("steps %1, not %2").arg(a.steps()).arg(b.steps());
    if (a.nextVictim() != b.nextVictim())
        return QString("next victim %1, not %2").arg(a.nextVictim()).arg(b.nextVictim());
    for (int f = 0; f < b.frames(); ++f) {
        if (a.pageIn(f) != b.pageIn(f))
            return QString("page %1 in frame %2, not %3").arg(a.pageIn(f)).arg(f).arg(b.pageIn(f));
        if (b.pageIn(f) < 0)
            continue;
        const VictimFigures x = a.policy().figures(f, a.steps());
        const VictimFigures y = b.policy().figures(f, b.steps());
        if (x.value != y.value || x.since != y.since)
            return QString("frame %1's figures %2/%3, not %4/%5")
                .arg(f)
                .arg(x.value)
                .arg(x.since)
                .arg(y.value)
                .arg(y.since);
    }
    for (int p = 0; p < pages; ++p) {
        if (a.frameOf(p) != b.frameOf(p))
            return QString("page %1 in frame %2, not %3").arg(p).arg(a.frameOf(p)).arg(b.frameOf(p));
    }
    return QString();
}

} // namespace

class TestStepwise : public QObject {
    Q_OBJECT

private slots:
    // The pages each fault sends to disk, against the tables of
    // docs/STRATEGIES.md.
    void evictedPages_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<ReplayStart>("start");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("refs");
        QTest::addColumn<QString>("evicted");
        const QString textbook = "7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1";
        QTest::newRow("LRU cold") << StrategyId::Lru << ReplayStart::Cold << 3 << textbook << "7 1 2 3 0 4 0 3 2";
        QTest::newRow("FIFO cold") << StrategyId::Fifo << ReplayStart::Cold << 3 << textbook
                                   << "7 0 1 2 3 0 4 2 3 0 1 2";
        QTest::newRow("OPT cold") << StrategyId::Opt << ReplayStart::Cold << 3 << textbook << "7 1 0 4 3 2";
        QTest::newRow("CLOCK warm") << StrategyId::Clock << ReplayStart::Warm << 3 << "0 3 1 4 1 0 2 3" << "0 2 3 1 4";
        QTest::newRow("LFU warm") << StrategyId::Lfu << ReplayStart::Warm << 3 << "0 1 2 3 4 1 2 5 1 2 3 4 5"
                                  << "0 1 2 3 4 5 1 2";
        QTest::newRow("AGING warm") << StrategyId::Aging << ReplayStart::Warm << 3 << "0 1 3 0 4 1 5 0 2 3 0 1"
                                    << "0 3 0 4 5 0 2";
        QTest::newRow("MRU warm") << StrategyId::Mru << ReplayStart::Warm << 3 << "0 1 2 3 4 1 2 5 1 2 3 4 5"
                                  << "2 3 1 2 5 1 2 4";
    }
    void evictedPages()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(ReplayStart, start);
        QFETCH(int, frames);
        QFETCH(QString, refs);
        const Refs string = refsFrom(refs);
        StepwiseMemory memory = memoryFor(strategy, frames, 8, start, string);
        QStringList evicted;
        for (const PageNumber page : string) {
            const StepOutcome out = memory.reference(int(page));
            QCOMPARE(memory.pageIn(out.frame), int(page));
            if (out.evictedPage >= 0)
                evicted << QString::number(out.evictedPage);
        }
        QTEST(evicted.join(' '), "evicted");
    }

    // After a Load of 3 frames (4 for OPT) the references up to a fault:
    // the victim named before the fault and the figures that chose it. A
    // Load's page in frame f stands at step f - frames.
    void victimAndFigures_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<QString>("refs");
        QTest::addColumn<int>("at"); // the reference that faults
        QTest::addColumn<int>("victim");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("since");
        QTest::newRow("LRU: the oldest last use") << StrategyId::Lru << "0 3" << 1 << 1 << qint64(-2) << qint64(0);
        QTest::newRow("LFU: counter 0, reached first") << StrategyId::Lfu << "0 3" << 1 << 1 << qint64(0) << qint64(-2);
        QTest::newRow("LFU: the lowest counter") << StrategyId::Lfu << "0 0 1 2 3" << 4 << 1 << qint64(1) << qint64(2);
        QTest::newRow("FIFO: the first page-in") << StrategyId::Fifo << "0 3" << 1 << 0 << qint64(-3) << qint64(0);
        QTest::newRow("CLOCK: all set, all cleared") << StrategyId::Clock << "0 3" << 1 << 0 << qint64(3) << qint64(0);
        QTest::newRow("CLOCK: one cleared") << StrategyId::Clock << "0 3 1 4" << 3 << 2 << qint64(1) << qint64(0);
        QTest::newRow("AGING: all 0x80") << StrategyId::Aging << "0 3" << 1 << 0 << qint64(0x80) << qint64(0);
        QTest::newRow("OPT: the latest next use") << StrategyId::Opt << "0 4 2 0 1 3" << 1 << 3 << qint64(5) << qint64(0);
        QTest::newRow("OPT: never again") << StrategyId::Opt << "0 4 2 0 1" << 1 << 3 << qint64(-1) << qint64(0);
        QTest::newRow("MRU: the latest use, a hit") << StrategyId::Mru << "0 3" << 1 << 0 << qint64(0) << qint64(0);
        QTest::newRow("MRU: the latest use, a page-in") << StrategyId::Mru << "0 3 4" << 2 << 0 << qint64(1) << qint64(0);
        QTest::newRow("MRU: before any reference") << StrategyId::Mru << "5" << 0 << 2 << qint64(-1) << qint64(0);
        QTest::newRow("RND: seed 1 draws 1") << StrategyId::Rnd << "0 3" << 1 << 1 << qint64(3) << qint64(0);
    }
    void victimAndFigures()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(QString, refs);
        QFETCH(int, at);
        QFETCH(int, victim);
        const Refs string = refsFrom(refs);
        const int frames = strategy == StrategyId::Opt ? 4 : 3;
        StepwiseMemory memory = memoryFor(strategy, frames, 8, ReplayStart::Warm, string);
        for (int i = 0; i < at; ++i)
            memory.reference(int(string[std::size_t(i)]));
        // Asking twice changes nothing.
        QCOMPARE(memory.nextVictim(), victim);
        QCOMPARE(memory.nextVictim(), victim);
        const int evicted = memory.pageIn(victim);
        VictimFigures figures;
        const StepOutcome out = memory.reference(int(string[std::size_t(at)]), &figures);
        QVERIFY(out.fault);
        QCOMPARE(out.frame, victim);
        QCOMPARE(out.evictedPage, evicted);
        QCOMPARE(memory.frameOf(evicted), -1);
        QTEST(qint64(figures.value), "value");
        QTEST(qint64(figures.since), "since");
    }

    // Cold: the empty frames fill in order, no victim while one is left.
    void coldFillsInOrder()
    {
        for (const StrategyId s : everyStrategy()) {
            const Refs refs{5, 2, 7};
            StepwiseMemory memory = memoryFor(s, 3, 8, ReplayStart::Cold, refs);
            for (int f = 0; f < 3; ++f) {
                QCOMPARE(memory.nextVictim(), -1);
                const StepOutcome out = memory.reference(int(refs[std::size_t(f)]));
                QVERIFY(out.fault);
                QCOMPARE(out.frame, f);
                QCOMPARE(out.evictedPage, -1);
            }
            QVERIFY(memory.nextVictim() >= 0);
            QCOMPARE(memory.steps(), 3);
        }
    }

    // Forward, then back: references made and taken back, the last first,
    // leave the memory as it was, so that from there on it chooses the
    // victims of a memory that never made them. The detour is a random one
    // (OPT's, which looks ahead, the references that follow), from any
    // point, the start included; the victims are the policy's or, as the
    // window's RND draws them, chosen outside it (by the step, the same in
    // both memories).
    void undoGivesBackTheState_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<ReplayStart>("start");
        QTest::addColumn<bool>("chosenOutside");
        for (const StrategyId s : everyStrategy()) {
            QTest::newRow(qPrintable(StrategyKey(s) + " warm")) << s << ReplayStart::Warm << false;
            QTest::newRow(qPrintable(StrategyKey(s) + " cold")) << s << ReplayStart::Cold << false;
            QTest::newRow(qPrintable(StrategyKey(s) + " cold, victims chosen outside"))
                << s << ReplayStart::Cold << true;
        }
    }
    void undoGivesBackTheState()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(ReplayStart, start);
        QFETCH(bool, chosenOutside);
        std::mt19937 gen(20240917 + unsigned(strategy));
        int replacedThenUndone = 0;
        for (int trial = 0; trial < 60; ++trial) {
            const int pages = 2 + int(gen() % 12);
            const int frames = 1 + int(gen() % unsigned(pages));
            Refs refs(std::size_t(1 + gen() % 150));
            for (PageNumber& page : refs)
                page = PageNumber(gen() % 3 == 0 ? gen() % pages : gen() % std::min(pages, 4));
            const std::size_t cut = gen() % (refs.size() + 1);
            // OPT looks ahead: its detour is the string itself, up to its end.
            std::size_t detourLength = 1 + gen() % 40;
            if (strategy == StrategyId::Opt)
                detourLength = std::min(detourLength, refs.size() - cut);
            Refs detour(detourLength);
            for (std::size_t i = 0; i < detour.size(); ++i)
                detour[i] = strategy == StrategyId::Opt ? refs[cut + i] : PageNumber(gen() % pages);
            StepwiseMemory straight = memoryFor(strategy, frames, pages, start, refs);
            StepwiseMemory back = memoryFor(strategy, frames, pages, start, refs);
            if (chosenOutside) {
                const auto chooser = [frames, trial](int step) {
                    return int(unsigned(step * 7 + trial) * 2654435761U >> 8) % frames;
                };
                straight.setVictimChooser(chooser);
                back.setVictimChooser(chooser);
            }
            for (std::size_t i = 0; i < cut; ++i) {
                straight.reference(int(refs[i]));
                back.reference(int(refs[i]));
            }
            std::vector<StepUndo> undos(detour.size());
            for (std::size_t i = 0; i < detour.size(); ++i) {
                const StepOutcome out = back.reference(int(detour[i]), nullptr, undos[i]);
                replacedThenUndone += out.evictedPage >= 0 ? 1 : 0;
            }
            for (std::size_t i = detour.size(); i-- > 0;)
                back.undo(undos[i]);
            QString difference = differenceOf(back, straight, pages);
            QVERIFY2(difference.isEmpty(), qPrintable("after the undo: " + difference));
            for (std::size_t i = cut; i < refs.size(); ++i) {
                VictimFigures a, b;
                const StepOutcome x = back.reference(int(refs[i]), &a);
                const StepOutcome y = straight.reference(int(refs[i]), &b);
                QCOMPARE(x.fault, y.fault);
                QCOMPARE(x.frame, y.frame);
                QCOMPARE(x.evictedPage, y.evictedPage);
                if (y.evictedPage >= 0) {
                    QCOMPARE(a.value, b.value);
                    QCOMPARE(a.since, b.since);
                }
                difference = differenceOf(back, straight, pages);
                QVERIFY2(difference.isEmpty(), qPrintable(QString("after reference %1: ").arg(i) + difference));
            }
        }
        // The detours replaced pages, not only filled or hit them.
        QVERIFY(replacedThenUndone > 100);
    }

    // The replays' own loops give the faults of the stepwise memory, and
    // Replay(), which runs on it, counts them step by step.
    void fastLoopsEqualStepwise()
    {
        std::mt19937 gen(20240917);
        for (int trial = 0; trial < 40; ++trial) {
            const int pages = 2 + int(gen() % 14);
            Refs refs(std::size_t(1 + gen() % 300));
            // Mostly a few hot pages, so that every strategy has hits and ties.
            for (PageNumber& page : refs)
                page = PageNumber(gen() % 3 == 0 ? gen() % (pages + 2) : gen() % std::min(pages, 4));
            for (const StrategyId s : everyStrategy()) {
                for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold}) {
                    for (int frames = 1; frames <= pages + 1; ++frames) {
                        const ReplaySetup setup{s, frames, pages, start, 1 + std::uint64_t(trial)};
                        const ReplayResult stepwise = Replay(setup, refs);
                        QCOMPARE(ReplayFaults(setup, refs), stepwise.faults);
                        QCOMPARE(stepwise.cumulative.back(), stepwise.faults);
                    }
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestStepwise)
#include "tst_stepwise.moc"
