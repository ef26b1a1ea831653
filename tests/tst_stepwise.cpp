// The stepwise memory and the policies behind it: the victims and the
// figures behind them, asking for the next victim without taking it, and the
// fast loops of the replays held to it, for every strategy, frame count and
// start, on random strings.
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
