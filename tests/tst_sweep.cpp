// Faults versus frames: the one-pass curves of LRU and OPT and the whole
// sweep against a replay per frame count, cancelling, Belady's anomaly and
// its sentence.
#include "analysis/FrameSweep.h"

#include <QtTest>
#include <random>

using Refs = std::vector<PageNumber>;

// The data tables below keep strategies and starts as cells, which Qt stores as values of
// registered types, so both enums are declared to its meta-type system here, outside any
// namespace.
Q_DECLARE_METATYPE(StrategyId)
Q_DECLARE_METATYPE(ReplayStart)

namespace {

// The yardstick of these tests: one whole Replay for each frame count, so element i holds the
// faults with minFrames + i frames. Equal bounds give a single number, which the sampled tests
// take with front().
std::vector<int> replayPerFrame(StrategyId strategy, int minFrames, int maxFrames, int pages,
                                ReplayStart start, std::uint64_t seed, const Refs& refs)
{
    std::vector<int> faults;
    for (int n = minFrames; n <= maxFrames; ++n) {
        // Built anew for every count, with the same seed each time, so only the number of frames
        // differs between replays.
        ReplaySetup setup;
        setup.strategy = strategy;
        setup.frames = n;
        setup.virtualPages = pages;
        setup.start = start;
        setup.seed = seed;
        faults.push_back(Replay(setup, refs).faults);
    }
    return faults;
}

// A string that mixes short loops, walks and jumps, as programs do, with an
// occasional reference beyond the pages (which counts as nothing).
Refs mixedString(std::mt19937& gen, int pages, int length)
{
    Refs refs;
    int at = 0;
    // Pieces are appended whole, so the last may run past the length: a loop alone can add 6 * 4 =
    // 24 references. The resize at the end cuts the surplus, and a length of 0 gives an empty
    // string.
    while (static_cast<int>(refs.size()) < length) {
        switch (gen() % 4) {
        case 0: { // a loop
            const int base = int(gen() % pages);
            const int span = 1 + int(gen() % 6);
            const int rounds = 1 + int(gen() % 4);
            // The pages wrap round at the end of the range: with 10 pages, base 8 and span 4, each
            // round gives 8, 9, 0, 1. If the span exceeds the pages, a page comes again within one
            // round.
            for (int r = 0; r < rounds; ++r)
                for (int i = 0; i < span; ++i)
                    refs.push_back(PageNumber((base + i) % pages));
            break;
        }
        case 1: // a walk
            for (int i = 0; i < 8; ++i) {
                // A step of -2 to +2. Adding pages first keeps the remainder from going negative:
                // from page 0 of 10 with a draw of 0, (0 + 10 + 0 - 2) % 10 is 8.
                at = (at + pages + int(gen() % 5) - 2) % pages;
                refs.push_back(PageNumber(at));
            }
            break;
        case 2: // a jump
            // The place is kept between pieces, so a later walk sets out from where this jump
            // landed.
            at = int(gen() % pages);
            refs.push_back(PageNumber(at));
            break;
        default:
            // A third of these picks fall on pages to pages + 2, just beyond the last valid page;
            // the others are spread over the valid ones.
            refs.push_back(PageNumber(gen() % 3 == 0 ? pages + int(gen() % 3) : gen() % pages));
        }
    }
    refs.resize(length);
    return refs;
}

// Used for the failure message, where it prints the reference string as well as the curves.
QString curveText(const std::vector<int>& faults)
{
    QStringList items;
    for (const int f : faults)
        items << QString::number(f);
    return items.join(' ');
}

} // namespace

// Every random string comes from a generator seeded with a fixed number, so a failing string comes
// back on the next run. Changing a seed, or the order of the draws, changes all the strings that
// follow.
class TestSweep : public QObject {
    Q_OBJECT
private slots:
    // The warm LRU curve rests on a derivation (the first reference of a
    // page against the lists of a Load); OPT's on the priority stack. Both
    // are checked against a replay with every frame count, up to more frames
    // than pages, on strings of every kind and size.
    void stackCurveEqualsReplay_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<ReplayStart>("start");
        QTest::newRow("LRU warm") << StrategyId::Lru << ReplayStart::Warm;
        QTest::newRow("LRU cold") << StrategyId::Lru << ReplayStart::Cold;
        QTest::newRow("OPT warm") << StrategyId::Opt << ReplayStart::Warm;
        QTest::newRow("OPT cold") << StrategyId::Opt << ReplayStart::Cold;
    }
    void stackCurveEqualsReplay()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(ReplayStart, start);
        std::mt19937 gen(4711);
        for (int trial = 0; trial < 400; ++trial) {
            // The first 300 trials are small, 1 to 12 pages and 0 to 39 references, which brings
            // in single pages and empty strings; the last 100 go up to 70 pages and 599
            // references.
            const int pages = 1 + int(gen() % (trial < 300 ? 12 : 70));
            const int length = int(gen() % (trial < 300 ? 40 : 600));
            Refs refs = mixedString(gen, pages, length);
            if (trial % 2 == 0 && !refs.empty())
                refs.front() = 0; // as a run records it: the Load's reference first
            const int maxFrames = pages + 2;
            const std::vector<int> curve = StackCurve(strategy, maxFrames, pages, start, refs);
            const std::vector<int> replayed = replayPerFrame(strategy, 1, maxFrames, pages, start, 1, refs);
            // Compared by hand rather than with QCOMPARE so that the message carries the pages,
            // the references and both curves, enough to repeat the case alone. QFAIL leaves the
            // function, so the first mismatch ends the row.
            if (curve != replayed) {
                QFAIL(qPrintable(QStringLiteral("%1 pages, refs %2\n curve  %3\n replay %4")
                                     .arg(pages)
                                     .arg(curveText(std::vector<int>(refs.begin(), refs.end())))
                                     .arg(curveText(curve))
                                     .arg(curveText(replayed))));
            }
        }
    }

    void stackCurveOnTheLargestMemory()
    {
        // 6553 pages: deep stacks, most first references far from the top.
        std::mt19937 gen(99);
        const int pages = 6553;
        const Refs refs = mixedString(gen, pages, 3000);
        for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold}) {
            for (const StrategyId s : {StrategyId::Lru, StrategyId::Opt}) {
                const std::vector<int> curve = StackCurve(s, pages - 1, pages, start, refs);
                // The curve starts at one frame, so n frames stand at n - 1; 6552, the largest
                // count asked for, is its last element. Only sampled counts are replayed, each on
                // its own.
                for (const int n : {1, 2, 7, 100, 1000, 3277, 6000, 6552})
                    QCOMPARE(curve[n - 1], replayPerFrame(s, n, n, pages, start, 1, refs).front());
            }
        }
    }

    void optCurveOnUniformPages_data()
    {
        QTest::addColumn<ReplayStart>("start");
        QTest::newRow("warm") << ReplayStart::Warm;
        QTest::newRow("cold") << ReplayStart::Cold;
    }
    void optCurveOnUniformPages()
    {
        // Pages drawn evenly from the largest range: the stack runs tens of
        // thousands of places deep, over many blocks and groups of blocks of
        // the curve's search, and against the stepwise memory at the counts
        // around their edges.
        QFETCH(ReplayStart, start);
        std::mt19937 gen(2024);
        const int pages = 65536;
        // About a quarter of the references go to pages 0 to 63, some 156 to each, so short reuse
        // distances are mixed with the very long ones of the other pages.
        Refs refs(40000);
        for (PageNumber& r : refs)
            r = PageNumber(gen() % 4 == 0 ? gen() % 64 : gen() % pages);
        const std::vector<int> curve = StackCurve(StrategyId::Opt, pages - 1, pages, start, refs);
        // The counts sit on both sides of 32 and of 32 * 32 = 1024, then go far beyond, up to
        // 65535, the last element of the curve.
        for (const int n : {1, 31, 32, 33, 1023, 1024, 1025, 4097, 30000, 65535})
            QCOMPARE(curve[n - 1], replayPerFrame(StrategyId::Opt, n, n, pages, start, 1, refs).front());
    }

    void sweepEqualsReplay_data()
    {
        QTest::addColumn<ReplayStart>("start");
        QTest::addColumn<int>("minFrames");
        QTest::newRow("warm from 1 frame") << ReplayStart::Warm << 1;
        QTest::newRow("cold from 1 frame") << ReplayStart::Cold << 1;
        QTest::newRow("warm from 3 frames") << ReplayStart::Warm << 3;
        QTest::newRow("cold from 4 frames") << ReplayStart::Cold << 4;
    }
    void sweepEqualsReplay()
    {
        QFETCH(ReplayStart, start);
        QFETCH(int, minFrames);
        // Rows with the same minFrames get the same strings, so the warm and the cold sweep from 1
        // frame are tried on equal input.
        std::mt19937 gen(321 + minFrames);
        for (int trial = 0; trial < 12; ++trial) {
            SweepRequest request;
            request.strategies = StrategiesIn(StrategyPlace::Comparison);
            request.virtualPages = 4 + int(gen() % 30);
            request.minFrames = minFrames;
            // There are at least 4 pages, so the upper bound is at least 5 and stays above every
            // minFrames of the table.
            request.maxFrames = request.virtualPages + 1;
            request.start = start;
            // The replays below get this same seed; without it a strategy that draws random
            // numbers could not be expected to match.
            request.seed = 1000 + trial;
            request.references = mixedString(gen, request.virtualPages, 50 + int(gen() % 400));
            const SweepResult sweep = RunSweep(request);
            QVERIFY(!sweep.cancelled);
            QCOMPARE(sweep.minFrames, minFrames);
            // Checked before the loop, which uses one index for both lists: curves must come back
            // in the order the strategies were asked for.
            QCOMPARE(sweep.curves.size(), request.strategies.size());
            for (std::size_t c = 0; c < sweep.curves.size(); ++c) {
                const StrategyId s = request.strategies[c];
                QCOMPARE(sweep.curves[c].strategy, s);
                QCOMPARE(sweep.curves[c].faults, replayPerFrame(s, minFrames, request.maxFrames,
                                                                request.virtualPages, start, request.seed,
                                                                request.references));
            }
        }
    }

    void progressCountsEveryReplayOnce()
    {
        SweepRequest request;
        request.strategies = {StrategyId::Fifo, StrategyId::Lru, StrategyId::Clock};
        request.virtualPages = 50;
        request.minFrames = 1;
        request.maxFrames = 40;
        std::mt19937 gen(5);
        request.references = mixedString(gen, 50, 2000);
        std::vector<int> seen;
        int reportedTotal = 0;
        // The callback appends to a plain vector without a lock, so its calls must not overlap.
        RunSweep(request, [&](int done, int total) {
            seen.push_back(done);
            reportedTotal = total;
        });
        // One curve in one pass for LRU, a replay per frame count for the others.
        QCOMPARE(reportedTotal, 1 + 2 * 40);
        QCOMPARE(int(seen.size()), reportedTotal);
        // The reports must run 1, 2, 3 up to 81, with no gap, repeat or change of order.
        for (int i = 0; i < int(seen.size()); ++i)
            QCOMPARE(seen[i], i + 1);
    }

    void cancelStopsEarly()
    {
        SweepRequest request;
        request.strategies = StrategiesIn(StrategyPlace::Comparison);
        request.virtualPages = 2000;
        request.maxFrames = 1999;
        std::mt19937 gen(17);
        request.references = mixedString(gen, 2000, 20000);
        std::atomic<bool> cancel{false};
        std::atomic<int> calls{0};
        int total = 0;
        const SweepResult sweep = RunSweep(
            request,
            [&](int, int all) {
                total = all;
                // The flag is raised from inside the sweep, at the twentieth report. The check
                // below allows up to a tenth of the total instead of exactly 20, leaving room for
                // work already under way.
                if (++calls == 20)
                    cancel = true;
            },
            &cancel);
        QVERIFY(sweep.cancelled);
        // A cancelled sweep hands back no curves at all, not the part it had finished.
        QVERIFY(sweep.curves.empty());
        QVERIFY(calls < total / 10);

        // Set before the start: nothing is replayed.
        calls = 0;
        // The flag is still set from the sweep above; only the counter was put back to 0.
        const SweepResult none = RunSweep(request, [&](int, int) { ++calls; }, &cancel);
        QVERIFY(none.cancelled);
        QCOMPARE(calls.load(), 0);
    }

    void beladyAnomaly()
    {
        // Belady's string from empty memory: FIFO faults 9 times with 3
        // frames and 10 times with 4; the stack algorithms never rise.
        SweepRequest request;
        request.strategies = {StrategyId::Lru, StrategyId::Fifo, StrategyId::Opt};
        request.virtualPages = 6;
        request.minFrames = 1;
        request.maxFrames = 5;
        request.start = ReplayStart::Cold;
        request.references = {1, 2, 3, 4, 1, 2, 5, 1, 2, 3, 4, 5};
        const SweepResult sweep = RunSweep(request);
        // With 3 frames only the 1 and 2 after the first 5, and the final 5, are hits: 12 - 3 = 9.
        // With 4 frames only the second 1 and 2 are hits, which leaves 10.
        QCOMPARE(sweep.curves[1].faults, (std::vector<int>{12, 12, 9, 10, 5}));
        const std::vector<BeladyAnomaly> anomalies = FindBeladyAnomalies(sweep);
        // Going from 1 to 2 frames leaves 12 faults as they were, which is no anomaly; only the
        // rise from 9 to 10 counts.
        QCOMPARE(anomalies.size(), std::size_t(1));
        QCOMPARE(anomalies[0].strategy, StrategyId::Fifo);
        QCOMPARE(anomalies[0].frames, 3);
        QCOMPARE(anomalies[0].faults, 9);
        QCOMPARE(anomalies[0].faultsWithOneMore, 10);
        QCOMPARE(DescribeAnomaly(anomalies[0]), QStringLiteral("FIFO: 9 сбоев при 3 кадрах, 10 при 4 — аномалия Белади"));

        // Counted from minFrames: the same rise seen from 2 frames on.
        request.minFrames = 2;
        // The curve is now 12, 9, 10, 5, so the rise begins at index 1, and 2 + 1 gives 3 frames.
        const std::vector<BeladyAnomaly> fromTwo = FindBeladyAnomalies(RunSweep(request));
        QCOMPARE(fromTwo.size(), std::size_t(1));
        QCOMPARE(fromTwo[0].frames, 3);
    }

    void describeAnomaly_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("faults");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, StrategyId s, int frames, int faults, const char* text) {
            QTest::newRow(name) << s << frames << faults << QString::fromUtf8(text);
        };
        // The rows cover the Russian number forms. Faults take one form after 1, 21 and 1001,
        // another after 2, 4 and 22, and a third after 5, 11, 14 and 111. Frames have just two: 1,
        // 21 and 101 against the rest, 11 and 111 included.
        row("1 сбой, 1 кадр", StrategyId::Fifo, 1, 1, "FIFO: 1 сбой при 1 кадре, 2 при 2 — аномалия Белади");
        row("2 сбоя, 2 кадра", StrategyId::Clock, 2, 2, "CLOCK: 2 сбоя при 2 кадрах, 3 при 3 — аномалия Белади");
        row("4 сбоя", StrategyId::Rnd, 4, 4, "RND: 4 сбоя при 4 кадрах, 5 при 5 — аномалия Белади");
        row("5 сбоев", StrategyId::Aging, 5, 5, "AGING: 5 сбоев при 5 кадрах, 6 при 6 — аномалия Белади");
        row("11 сбоев, 11 кадров", StrategyId::Lfu, 11, 11, "LFU: 11 сбоев при 11 кадрах, 12 при 12 — аномалия Белади");
        row("12..14 сбоев", StrategyId::Fifo, 13, 14, "FIFO: 14 сбоев при 13 кадрах, 15 при 14 — аномалия Белади");
        row("21 сбой, 21 кадр", StrategyId::Fifo, 21, 21, "FIFO: 21 сбой при 21 кадре, 22 при 22 — аномалия Белади");
        row("22 сбоя", StrategyId::Fifo, 30, 22, "FIFO: 22 сбоя при 30 кадрах, 23 при 31 — аномалия Белади");
        row("111 сбоев, 101 кадр", StrategyId::Fifo, 101, 111, "FIFO: 111 сбоев при 101 кадре, 112 при 102 — аномалия Белади");
        row("1001 сбой, 111 кадров", StrategyId::Fifo, 111, 1001, "FIFO: 1001 сбой при 111 кадрах, 1002 при 112 — аномалия Белади");
    }
    void describeAnomaly()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(int, frames);
        QFETCH(int, faults);
        // The second pair is always one more than the first, in faults and in frames, and stands
        // as bare numbers, so only the first pair needs its nouns inflected.
        QTEST(DescribeAnomaly(BeladyAnomaly{strategy, frames, faults, faults + 1}), "text");
    }
};

// Runs without a GUI application, as nothing here draws. The moc file is included after it because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSweep)
#include "tst_sweep.moc"
