// Replaying a reference string under each strategy from the memory a Load
// leaves, and the optimum's place below every other strategy.
#include "analysis/StrategyReplay.h"

#include <QtTest>
#include <functional>
#include <random>

using Refs = std::vector<std::uint16_t>;

namespace {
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
        const auto faults = [&](ReplayStrategy s) { return ReplayReferences(s, frames, 8, r).faults; };
        QTEST(faults(ReplayStrategy::Lru), "lru");
        QTEST(faults(ReplayStrategy::Lfu), "lfu");
        QTEST(faults(ReplayStrategy::Fifo), "fifo");
        QTEST(faults(ReplayStrategy::Opt), "opt");
        const ReplayResult lru = ReplayReferences(ReplayStrategy::Lru, frames, 8, r);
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
                refs.push_back(std::uint16_t(gen() % pages));
            const ReplayResult opt = ReplayReferences(ReplayStrategy::Opt, frames, pages, refs);
            for (ReplayStrategy s : {ReplayStrategy::Lru, ReplayStrategy::Lfu, ReplayStrategy::Fifo}) {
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

    void largestSizeStaysFast()
    {
        // 6552 frames over 6553 pages and a long reference string: the
        // replay must not be quadratic in the number of frames.
        Refs refs;
        std::mt19937 gen(7);
        for (int i = 0; i < 200000; ++i)
            refs.push_back(std::uint16_t(gen() % 6553));
        for (ReplayStrategy s : {ReplayStrategy::Lru, ReplayStrategy::Lfu, ReplayStrategy::Fifo, ReplayStrategy::Opt})
            QVERIFY(ReplayReferences(s, 6552, 6553, refs).faults > 0);
    }
};

QTEST_GUILESS_MAIN(TestComparison)
#include "tst_comparison.moc"
