// Replaying a reference string under each strategy from the memory a Load
// leaves and from empty memory: the textbook tables, hand-worked CLOCK and
// AGING tables, the program's own lists written out plainly as the measure
// of the fast replay, RND's seed, and the optimum's place below every other
// strategy; the comparison made of those replays, beside a run and over
// frame counts, and its one text of a fault share.
#include "analysis/Comparison.h"
#include "analysis/StrategyReplay.h"

#include <QtTest>
#include <algorithm>
#include <functional>
#include <random>

using Refs = std::vector<PageNumber>;

Q_DECLARE_METATYPE(StrategyId)
Q_DECLARE_METATYPE(ReplayStart)

namespace {

ReplayResult replay(StrategyId strategy, int frames, int pages, ReplayStart start, const Refs& refs,
                    std::uint64_t seed = 1)
{
    ReplaySetup setup;
    setup.strategy = strategy;
    setup.frames = frames;
    setup.virtualPages = pages;
    setup.start = start;
    setup.seed = seed;
    return Replay(setup, refs);
}

Refs refsFrom(const QString& text)
{
    Refs refs;
    for (const QString& item : text.split(' ', Qt::SkipEmptyParts))
        refs.push_back(PageNumber(item.toInt()));
    return refs;
}

// "F" for each reference that faulted, "." for each hit.
QString faultMarks(const ReplayResult& result)
{
    QString marks;
    int before = 0;
    for (const int c : result.cumulative) {
        marks += c > before ? QLatin1Char('F') : QLatin1Char('.');
        before = c;
    }
    return marks;
}

// The strategies as the program and the textbooks describe them, written
// out plainly with whole lists and linear searches: the LRU and FIFO lists
// of frames (front first, the victim last), the LFU table of (counter,
// frame) rows sorted from the highest counter down, a new counter placed on
// top of the rows with its value, the victim the last row; CLOCK's bits and
// hand; AGING's counters, all shifted after every 8th reference. A Load lists
// the frames from the last down to 0. Empty frames fill in order, without a
// victim and, for CLOCK, without moving the hand.
std::vector<int> plainReplay(StrategyId s, int frames, int pages, ReplayStart start, const Refs& refs)
{
    const int n = std::min(frames, pages);
    std::vector<int> pageIn(n, -1);
    std::vector<int> lru;
    std::vector<int> fifo;
    std::vector<std::pair<int, int>> lfu;
    for (int f = n - 1; f >= 0; --f) {
        lru.push_back(f);
        fifo.push_back(f);
        lfu.push_back({0, f});
        if (start == ReplayStart::Warm)
            pageIn[f] = f;
    }
    std::vector<int> bit(n, start == ReplayStart::Warm ? 1 : 0);
    std::vector<int> age(n, 0x80);
    std::vector<int> ageBit(n, 0);
    int hand = 0;
    int seen = 0;
    int faults = 0;
    std::vector<int> cumulative;
    const auto toFront = [](std::vector<int>& list, int f) {
        list.erase(std::find(list.begin(), list.end(), f));
        list.insert(list.begin(), f);
    };
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const int page = refs[i];
        if (page >= pages) {
            cumulative.push_back(faults);
            continue;
        }
        int f = int(std::find(pageIn.begin(), pageIn.end(), page) - pageIn.begin());
        if (f == n) {
            ++faults;
            const auto empty = std::find(pageIn.begin(), pageIn.end(), -1);
            if (empty != pageIn.end()) {
                f = int(empty - pageIn.begin());
            } else if (s == StrategyId::Lru) {
                f = lru.back();
            } else if (s == StrategyId::Mru) {
                f = lru.front();
            } else if (s == StrategyId::Fifo) {
                f = fifo.back();
            } else if (s == StrategyId::Lfu) {
                f = lfu.back().second;
            } else if (s == StrategyId::Clock) {
                for (; bit[hand] != 0; hand = (hand + 1) % n)
                    bit[hand] = 0;
                f = hand;
                hand = (hand + 1) % n;
            } else if (s == StrategyId::Aging) {
                f = int(std::min_element(age.begin(), age.end()) - age.begin());
            } else { // OPT
                std::size_t farthest = 0;
                for (int g = 0; g < n; ++g) {
                    std::size_t next = i + 1;
                    while (next < refs.size() && static_cast<int>(refs[next]) != pageIn[g])
                        ++next;
                    if (next == refs.size())
                        next = std::numeric_limits<std::size_t>::max();
                    if (next > farthest) {
                        farthest = next;
                        f = g;
                    }
                }
            }
            pageIn[f] = page;
            toFront(fifo, f);
            bit[f] = 1;
            age[f] = 0x80;
            ageBit[f] = 0;
        } else {
            bit[f] = 1;
            ageBit[f] = 1;
        }
        toFront(lru, f);
        auto row = std::find_if(lfu.begin(), lfu.end(), [f](const auto& r) { return r.second == f; });
        const std::pair<int, int> raised{row->first + 1, f};
        lfu.erase(row);
        lfu.insert(std::find_if(lfu.begin(), lfu.end(), [&](const auto& r) { return r.first <= raised.first; }),
                   raised);
        if (++seen % 8 == 0) {
            for (int g = 0; g < n; ++g) {
                age[g] = age[g] >> 1 | ageBit[g] << 7;
                ageBit[g] = 0;
            }
        }
        cumulative.push_back(faults);
    }
    return cumulative;
}
// The fewest faults any eviction choices can give, by trying them all.
int bruteForceMinimum(int frames, const Refs& refs, std::size_t i, std::vector<int> resident)
{
    for (; i < refs.size(); ++i) {
        if (std::find(resident.begin(), resident.end(), refs[i]) == resident.end())
            break;
    }
    if (i == refs.size())
        return 0;
    int best = std::numeric_limits<int>::max();
    for (std::size_t v = 0; v < resident.size(); ++v) {
        std::vector<int> next = resident;
        next[v] = refs[i];
        best = std::min(best, 1 + bruteForceMinimum(frames, refs, i + 1, next));
    }
    return best;
}
} // namespace

class TestComparison : public QObject {
    Q_OBJECT
private slots:
    void classicStrings_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<QList<int>>("refs");
        QTest::addColumn<int>("lru");
        QTest::addColumn<int>("lfu");
        QTest::addColumn<int>("fifo");
        QTest::addColumn<int>("opt");
        // Load references page 0 first; pages 0..frames-1 start in memory.
        // Counted by hand from that memory, ties broken as the program's lists do.
        const QList<int> classic{0, 1, 2, 3, 4, 1, 2, 5, 1, 2, 3, 4, 5};
        QTest::newRow("1,2,3,4,1,2,5,1,2,3,4,5 in 3 frames") << 3 << classic << 8 << 8 << 7 << 5;
        QTest::newRow("1,2,3,4,1,2,5,1,2,3,4,5 in 4 frames") << 4 << classic << 5 << 5 << 7 << 3;
        QTest::newRow("one frame") << 1 << QList<int>{0, 1, 1, 0, 2} << 3 << 3 << 3 << 3;
        QTest::newRow("all hits") << 3 << QList<int>{0, 1, 2, 2, 1, 0} << 0 << 0 << 0 << 0;
    }
    void classicStrings()
    {
        QFETCH(int, frames);
        QFETCH(QList<int>, refs);
        const Refs r(refs.begin(), refs.end());
        const auto faults = [&](StrategyId s) { return ReplayReferences(s, frames, 8, r).faults; };
        QTEST(faults(StrategyId::Lru), "lru");
        QTEST(faults(StrategyId::Lfu), "lfu");
        QTEST(faults(StrategyId::Fifo), "fifo");
        QTEST(faults(StrategyId::Opt), "opt");
        const ReplayResult lru = ReplayReferences(StrategyId::Lru, frames, 8, r);
        QCOMPARE(lru.cumulative.size(), r.size());
        QCOMPARE(lru.cumulative.back(), lru.faults);
    }

    void optimumIsNeverAboveAndIsTheMinimum()
    {
        std::mt19937 gen(2024);
        for (int trial = 0; trial < 300; ++trial) {
            const int pages = 3 + int(gen() % 4);
            const int frames = 1 + int(gen() % (pages - 1));
            Refs refs{0};
            const int length = 1 + int(gen() % 11);
            for (int i = 0; i < length; ++i)
                refs.push_back(PageNumber(gen() % pages));
            const ReplayResult opt = ReplayReferences(StrategyId::Opt, frames, pages, refs);
            for (StrategyId s : {StrategyId::Lru, StrategyId::Lfu, StrategyId::Fifo}) {
                const ReplayResult other = ReplayReferences(s, frames, pages, refs);
                for (std::size_t i = 0; i < refs.size(); ++i)
                    QVERIFY(opt.cumulative[i] <= other.cumulative[i]);
            }
            std::vector<int> resident;
            for (int p = 0; p < frames; ++p)
                resident.push_back(p);
            QCOMPARE(opt.faults, bruteForceMinimum(frames, refs, 0, resident));
        }
    }

    void textbookFromEmptyMemory_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("refs");
        QTest::addColumn<int>("fifo");
        QTest::addColumn<int>("lru");
        QTest::addColumn<int>("opt");
        const QString classic = QStringLiteral("7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1");
        const QString belady = QStringLiteral("1 2 3 4 1 2 5 1 2 3 4 5");
        QTest::newRow("20 references, 3 frames") << 3 << classic << 15 << 12 << 9;
        QTest::newRow("Belady, 3 frames") << 3 << belady << 9 << 10 << 7;
        QTest::newRow("Belady, 4 frames") << 4 << belady << 10 << 8 << 6;
    }
    void textbookFromEmptyMemory()
    {
        QFETCH(int, frames);
        QFETCH(QString, refs);
        const Refs r = refsFrom(refs);
        QTEST(replay(StrategyId::Fifo, frames, 8, ReplayStart::Cold, r).faults, "fifo");
        QTEST(replay(StrategyId::Lru, frames, 8, ReplayStart::Cold, r).faults, "lru");
        QTEST(replay(StrategyId::Opt, frames, 8, ReplayStart::Cold, r).faults, "opt");
    }

    // Worked by hand, frame by frame, in docs/STRATEGIES.md; F marks a fault.
    void workedByHand_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<ReplayStart>("start");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("refs");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<int>("seed");
        const QString classic = QStringLiteral("7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1");
        // CLOCK, empty memory (* a set bit, ^ the hand):
        //  7 0 1 fill [^7* 0* 1*]; 2 clears all, replaces 7 [2* ^0 1]; 0 hit;
        //  3 clears 0, replaces 1 [^2* 0 3*]; 0 hit; 4 clears all, replaces 2
        //  [4* ^0 3]; 2 replaces 0 [4* 2* ^3]; 3 hit; 0 clears all, replaces 3
        //  [^4 2 0*]; 3 replaces 4 [3* ^2 0*]; 2 hit; 1 clears all, replaces 2
        //  [3 1* ^0]; 2 replaces 0 [^3 1* 2*]; 0 replaces 3 [0* ^1* 2*]; 1 hit;
        //  7 clears all, replaces 1 [0 7* ^2]; 0 hit; 1 replaces 2 [^0* 7* 1*].
        QTest::newRow("CLOCK cold, 20 references, 3 frames")
            << StrategyId::Clock << ReplayStart::Cold << 3 << classic
            << QStringLiteral("FFFF.F.FF.FF.FFF.F.F") << 1;
        // CLOCK after a Load of 3 frames: [^0* 1* 2*]; 0 hit; 3 clears all,
        //  replaces 0 [3* ^1 2]; 1 hit; 4 clears 1, replaces 2 [^3* 1 4*]; 1 hit
        //  (FIFO would have replaced it); 0 clears all, replaces 3 [0* ^1 4];
        //  2 replaces 1 [0* 2* ^4]; 3 replaces 4 [^0* 2* 3*].
        QTest::newRow("CLOCK warm, 3 frames")
            << StrategyId::Clock << ReplayStart::Warm << 3 << QStringLiteral("0 3 1 4 1 0 2 3")
            << QStringLiteral(".F.F.FFF") << 1;
        // AGING, empty memory (page/counter, + a set bit): 7 0 1 fill
        //  [7/80 0/80 1/80]; 2, 3 and 4 each replace frame 0, the lowest of the
        //  equal counters, 0 hits between: [4/80 0/80+ 1/80]; the shift after
        //  the 8th: [4/40 0/C0 1/40]; 2 replaces 4 (40, lower frame), 3 replaces
        //  1: [2/80 0/C0 3/80]; 0, 3, 2 hit; 1 replaces 2, 2 replaces 1 (both
        //  80, frame 0 below frame 2); 0 hits; the shift after the 16th:
        //  [2/40 0/E0 3/C0]; 1, 7 and 1 replace frame 0, 0 hits.
        QTest::newRow("AGING cold, 20 references, 3 frames")
            << StrategyId::Aging << ReplayStart::Cold << 3 << classic
            << QStringLiteral("FFFF.F.FFF...FF.FF.F") << 1;
        // AGING after a Load of 3 frames: [0/80 1/80 2/80]; 0 and 1 hit; 3,
        //  0, 4 replace frame 0 in turn; 1 hits; 5, 0 replace frame 0; the shift
        //  after the 8th: [0/40 1/C0 2/40]; 2 hits; 3 replaces 0 (40, frame 0
        //  below frame 2); 0 replaces 2: [3/80 1/C0 0/80]; 1 hits.
        QTest::newRow("AGING warm, 3 frames")
            << StrategyId::Aging << ReplayStart::Warm << 3 << QStringLiteral("0 1 3 0 4 1 5 0 2 3 0 1")
            << QStringLiteral("..FFF.FF.FF.") << 1;
        // RND, empty memory, seed 1: 1 2 3 fill without a draw; splitmix64
        //  then draws the frames 1, 2, 2, 1, 1, 2, 2 for the seven faults:
        //  4 into 1 [1 4 3]; 1 hits; 2 into 2, 5 into 2 [1 4 5]; 1 hits; 2 into
        //  1, 3 into 1 [1 3 5]; 4 into 2, 5 into 2 [1 3 5].
        QTest::newRow("RND cold, Belady, 3 frames, seed 1")
            << StrategyId::Rnd << ReplayStart::Cold << 3 << QStringLiteral("1 2 3 4 1 2 5 1 2 3 4 5")
            << QStringLiteral("FFFF.FF.FFFF") << 1;
        // MRU, empty memory: 7 0 1 fill [7 0 1]; each fault then replaces
        //  the frame of the reference just before it: 2 into 2; 0 hits; 3, 0
        //  and 4 into 1 [7 4 2]; 2 hits; 3 0 3 2 1 2 0 1 into 2; 7 hits; 0
        //  into 0 [0 4 1]; 1 hits.
        QTest::newRow("MRU cold, 20 references, 3 frames")
            << StrategyId::Mru << ReplayStart::Cold << 3 << classic << QStringLiteral("FFFF.FFF.FFFFFFFF.F.") << 1;
        // MRU after a Load of 3 frames, the list [2 1 0]: 0 1 2 hit, so 3
        //  replaces page 2 and 4 page 3 in frame 2; 1 hits; 2, 5, 1, 2, 3
        //  replace frame 1 in turn; 4 hits; 5 replaces it in frame 2. Frame 0
        //  keeps page 0 throughout.
        QTest::newRow("MRU warm, Belady, 3 frames")
            << StrategyId::Mru << ReplayStart::Warm << 3 << QStringLiteral("0 1 2 3 4 1 2 5 1 2 3 4 5")
            << QStringLiteral("...FF.FFFFF.F") << 1;
    }
    void workedByHand()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(ReplayStart, start);
        QFETCH(int, frames);
        QFETCH(QString, refs);
        QFETCH(int, seed);
        QTEST(faultMarks(replay(strategy, frames, 8, start, refsFrom(refs), std::uint64_t(seed))), "marks");
    }

    // The fast replay against the plain one, reference by reference, for
    // every frame count up to more frames than pages.
    void replayEqualsPlainBookkeeping_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<ReplayStart>("start");
        for (const StrategyId s : {StrategyId::Lru, StrategyId::Lfu, StrategyId::Fifo, StrategyId::Opt,
                                   StrategyId::Clock, StrategyId::Aging, StrategyId::Mru}) {
            for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold}) {
                const QString name = StrategyKey(s) + QLatin1Char(' ') + StartKey(start);
                QTest::newRow(qPrintable(name)) << s << start;
            }
        }
    }
    void replayEqualsPlainBookkeeping()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(ReplayStart, start);
        std::mt19937 gen(int(strategy) * 10 + int(start));
        for (int trial = 0; trial < 150; ++trial) {
            const int pages = 1 + int(gen() % 12);
            Refs refs;
            const int length = int(gen() % 90);
            // Mostly a few hot pages, so that counters and bits matter; now
            // and then a page beyond the pages, which counts as nothing.
            for (int i = 0; i < length; ++i) {
                const unsigned roll = gen() % 16;
                refs.push_back(PageNumber(roll == 0 ? pages + gen() % 2 : roll < 9 ? gen() % std::min(pages, 3) : gen() % pages));
            }
            for (int frames = 1; frames <= pages + 1; ++frames) {
                const ReplayResult fast = replay(strategy, frames, pages, start, refs);
                const std::vector<int> plain = plainReplay(strategy, frames, pages, start, refs);
                QCOMPARE(fast.cumulative, plain);
                QCOMPARE(fast.faults, plain.empty() ? 0 : plain.back());
            }
        }
    }

    // The same on long strings over many frames: AGING past its first
    // periods, with many counters at 0 and more than 64 frames, and LFU
    // through many rounds of its smallest counters.
    void replayEqualsPlainBookkeepingOnLongStrings_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("frames");
        QTest::newRow("300 pages") << 300 << 5000 << QList<int>{2, 9, 40, 64, 65, 73, 150, 299};
        QTest::newRow("1500 pages") << 1500 << 8000 << QList<int>{63, 64, 65, 700, 1499};
    }
    void replayEqualsPlainBookkeepingOnLongStrings()
    {
        QFETCH(int, pages);
        QFETCH(int, length);
        QFETCH(QList<int>, frames);
        std::mt19937 gen(77);
        Refs refs;
        int at = 0;
        for (int i = 0; i < length; ++i) {
            at = gen() % 8 == 0 ? int(gen() % pages) : (at + int(gen() % 5)) % pages;
            refs.push_back(PageNumber(at));
        }
        for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold}) {
            for (const StrategyId s : {StrategyId::Lfu, StrategyId::Clock, StrategyId::Aging}) {
                for (const int n : frames)
                    QCOMPARE(replay(s, n, pages, start, refs).cumulative, plainReplay(s, n, pages, start, refs));
            }
        }
    }

    // No frames: no faults. More frames than pages: a Load holds every
    // page, and empty memory faults once per page.
    void framesOutsideThePages()
    {
        const Refs refs{0, 3, 1, 3, 9, 2, 0, 4};
        for (const StrategyId s : StrategiesIn(StrategyPlace::Comparison)) {
            for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold}) {
                const ReplayResult none = replay(s, 0, 5, start, refs);
                QCOMPARE(none.faults, 0);
                QCOMPARE(none.cumulative, std::vector<int>(refs.size(), 0));
                QCOMPARE(replay(s, 9, 5, start, refs).faults, start == ReplayStart::Warm ? 0 : 5);
                QCOMPARE(replay(s, 80000, 70000, start, refs).faults, start == ReplayStart::Warm ? 0 : 6);
            }
        }
    }

    void randomIsReproducibleBySeed()
    {
        std::mt19937 gen(8);
        Refs refs;
        for (int i = 0; i < 400; ++i)
            refs.push_back(PageNumber(gen() % 12));
        QSet<int> counts;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold}) {
                const ReplayResult first = replay(StrategyId::Rnd, 5, 12, start, refs, seed);
                QCOMPARE(first.seed, seed);
                QCOMPARE(replay(StrategyId::Rnd, 5, 12, start, refs, seed).cumulative, first.cumulative);
                counts.insert(first.faults);
            }
        }
        QVERIFY(counts.size() > 3); // the seed does choose the victims
        // The generator is the program's own, so a seed means the same run on
        // every machine and in every version; these figures pin it.
        QCOMPARE(replay(StrategyId::Rnd, 5, 12, ReplayStart::Warm, refs, 2024).faults, 239);
        QCOMPARE(replay(StrategyId::Rnd, 5, 12, ReplayStart::Cold, refs, 7).faults, 232);
        QCOMPARE(replay(StrategyId::Lru, 5, 12, ReplayStart::Warm, refs, 7).seed, std::uint64_t(0));
    }

    void namesAndKeys_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        const QStringList keys{"lru", "lfu", "fifo", "opt", "clock", "aging", "rnd", "mru"};
        const QStringList titles{"LRU", "LFU", "FIFO", QStringLiteral("Оптимальная"), "CLOCK", "AGING", "RND", "MRU"};
        QCOMPARE(int(StrategiesIn(StrategyPlace::Comparison).size()), keys.size());
        for (int i = 0; i < keys.size(); ++i)
            QTest::newRow(qPrintable(keys[i])) << StrategiesIn(StrategyPlace::Comparison)[i] << keys[i] << titles[i];
    }
    void namesAndKeys()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(QString, key);
        QTEST(StrategyKey(strategy), "key");
        QTEST(StrategyTitle(strategy), "title");
        QCOMPARE(StrategyFromKey(key), std::optional<StrategyId>(strategy));
        QVERIFY(StrategyConvention(strategy).size() > 40);
        QVERIFY(!StrategyFromKey(u"belady").has_value());
        for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold})
            QCOMPARE(StartFromKey(StartKey(start)), std::optional<ReplayStart>(start));
        QVERIFY(!StartFromKey(u"hot").has_value());
    }

    // Every place lists its strategies in its own order: the window and the
    // task files in the order of the identifiers (so that the group's items
    // are its first four), the replays in the comparison's.
    void placesAndOrders_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("keys");
        QTest::newRow("the window's group") << int(StrategyPlace::Group) << "lru, lfu, fifo, rnd";
        QTest::newRow("the window") << int(StrategyPlace::Window) << "lru, lfu, fifo, rnd, clock";
        QTest::newRow("task files") << int(StrategyPlace::TaskFile) << "lru, lfu, fifo, rnd, clock";
        QTest::newRow("beside the run") << int(StrategyPlace::RunComparison) << "lru, lfu, fifo, opt, clock, aging";
        QTest::newRow("every frame count") << int(StrategyPlace::Comparison) << "lru, lfu, fifo, opt, clock, aging, rnd, mru";
        QTest::newRow("vmsim analyze") << int(StrategyPlace::Analyze) << "lru, lfu, fifo, opt, clock, aging, rnd";
        QTest::newRow("vmsim analyze --strategies") << int(StrategyPlace::AnalyzeOption)
                                                    << "lru, lfu, fifo, opt, clock, aging, rnd, mru";
    }
    void placesAndOrders()
    {
        QFETCH(int, place);
        QFETCH(QString, keys);
        const auto where = StrategyPlace(place);
        QCOMPARE(StrategyKeysIn(where), keys);
        for (const StrategyId s : StrategiesIn(StrategyPlace::Comparison)) {
            const std::vector<StrategyId>& offered = StrategiesIn(where);
            QCOMPARE(IsOfferedIn(s, where), std::find(offered.begin(), offered.end(), s) != offered.end());
        }
        // The identifiers follow the window's group, then CLOCK.
        QCOMPARE(StrategiesIn(StrategyPlace::Window).front(), StrategyId(0));
        QCOMPARE(StrategiesIn(StrategyPlace::Window).back(), StrategyId::Clock);
    }

    // Page numbers beyond 16 bits (70000 and 4464 would be one page in 16):
    // the same faults as the same string with those pages renamed into the
    // first pages (two frames: none of them is loaded).
    void widePageNumbers()
    {
        const Refs wide{0, 70000, 1, 4464, 70000, 4, 4464, 1, 70000, 4};
        Refs narrow = wide;
        std::replace(narrow.begin(), narrow.end(), PageNumber(70000), PageNumber(2));
        std::replace(narrow.begin(), narrow.end(), PageNumber(4464), PageNumber(3));
        for (const StrategyId s : StrategiesIn(StrategyPlace::Comparison)) {
            for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold}) {
                const ReplayResult a = replay(s, 2, 70001, start, wide);
                QCOMPARE(a.cumulative, replay(s, 2, 5, start, narrow).cumulative);
                QVERIFY(a.faults >= 4);
            }
        }
    }

    // Beside a run: the run view's strategies in their order, each replayed
    // with the run's frames, and the run's own faults counted from its flags.
    void comparisonBesideARun()
    {
        const Refs refs = refsFrom("7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1");
        std::vector<bool> runFaults(refs.size(), false);
        for (const std::size_t i : {0, 2, 3, 9, 17})
            runFaults[i] = true;
        for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold}) {
            const Comparison c = CompareRun(3, 8, start, refs, runFaults);
            QCOMPARE(c.references, int(refs.size()));
            QCOMPARE(c.frames, std::vector<int>{3});
            const std::vector<StrategyId>& strategies = StrategiesIn(StrategyPlace::RunComparison);
            QCOMPARE(c.lines.size(), strategies.size());
            for (std::size_t s = 0; s < strategies.size(); ++s) {
                const ReplayResult expected = replay(strategies[s], 3, 8, start, refs);
                QCOMPARE(c.lines[s].strategy, strategies[s]);
                QCOMPARE(c.lines[s].faults, std::vector<int>{expected.faults});
                QCOMPARE(c.lines[s].cumulative, expected.cumulative);
            }
            QVERIFY(c.run.has_value());
            QCOMPARE(c.run->faults, 5);
            QCOMPARE(c.run->cumulative.back(), 5);
            QCOMPARE(c.run->cumulative[3], 3);
        }
    }

    // Over frame counts, through the sweep (a range) or one replay each
    // (separate counts): the strategies in the order asked, every count's
    // faults those of its own replay, and no run.
    void comparisonAtFrames_data()
    {
        QTest::addColumn<std::vector<int>>("frames");
        QTest::newRow("a range") << std::vector<int>{1, 2, 3, 4, 5};
        QTest::newRow("separate counts") << std::vector<int>{1, 3, 6};
        QTest::newRow("one count") << std::vector<int>{4};
    }
    void comparisonAtFrames()
    {
        QFETCH(std::vector<int>, frames);
        const Refs refs = refsFrom("1 2 3 4 1 2 5 1 2 3 4 5 0 6 2 1 7 3");
        const std::vector<StrategyId> strategies{StrategyId::Rnd, StrategyId::Fifo, StrategyId::Opt, StrategyId::Mru};
        for (const ReplayStart start : {ReplayStart::Warm, ReplayStart::Cold}) {
            ComparisonRequest request;
            request.strategies = strategies;
            request.frames = frames;
            request.virtualPages = 8;
            request.start = start;
            request.seed = 11;
            request.references = refs;
            const Comparison c = CompareAtFrames(request);
            QCOMPARE(c.references, int(refs.size()));
            QCOMPARE(c.frames, frames);
            QVERIFY(!c.run.has_value());
            QCOMPARE(c.lines.size(), strategies.size());
            for (std::size_t s = 0; s < strategies.size(); ++s) {
                QCOMPARE(c.lines[s].strategy, strategies[s]);
                QCOMPARE(c.lines[s].faults.size(), frames.size());
                for (std::size_t k = 0; k < frames.size(); ++k)
                    QCOMPARE(c.lines[s].faults[k], replay(strategies[s], frames[k], 8, start, refs, 11).faults);
            }
        }
    }

    // The share's one text: one decimal, rounded, the separator given; no
    // references is a share of 0.
    void shareText_data()
    {
        QTest::addColumn<int>("faults");
        QTest::addColumn<int>("references");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("rounded up, comma") << 1 << 18 << "," << "5,6";
        QTest::newRow("rounded down, point") << 1 << 7 << "." << "14.3";
        QTest::newRow("two thirds") << 2 << 3 << "," << "66,7";
        QTest::newRow("every reference") << 12 << 12 << "," << "100,0";
        QTest::newRow("none") << 0 << 9 << "." << "0.0";
        QTest::newRow("no references") << 0 << 0 << "," << "0,0";
    }
    void shareText()
    {
        QFETCH(int, faults);
        QFETCH(int, references);
        QFETCH(QString, separator);
        QTEST(ShareText(FaultShare(faults, references), separator), "text");
    }

    void largestSizeStaysFast()
    {
        // 6552 frames over 6553 pages and a long reference string: the
        // replay must not be quadratic in the number of frames.
        Refs refs;
        std::mt19937 gen(7);
        for (int i = 0; i < 200000; ++i)
            refs.push_back(PageNumber(gen() % 6553));
        for (StrategyId s : {StrategyId::Lru, StrategyId::Lfu, StrategyId::Fifo, StrategyId::Opt})
            QVERIFY(ReplayReferences(s, 6552, 6553, refs).faults > 0);
    }
};

QTEST_GUILESS_MAIN(TestComparison)
#include "tst_comparison.moc"
