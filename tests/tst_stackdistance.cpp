// The stack distances of a reference string and its working-set size over
// time, against a direct count on random strings and against textbook
// strings; the histogram's LRU curve against the one-pass curve of the sweep.
#include "analysis/FrameSweep.h"
#include "analysis/StackDistance.h"

#include <QtTest>
#include <numeric>
#include <random>
#include <set>

using Refs = std::vector<PageNumber>;

namespace {

// Splits on spaces and skips empty parts, so doubled or trailing spaces add no reference and an
// empty text gives an empty string. toUInt yields 0 for an item that is no number, so a mistyped
// item in a row would count as page 0.
Refs parsed(const QString& text)
{
    Refs refs;
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts))
        refs.push_back(PageNumber(item.toUInt()));
    return refs;
}

// Lists are compared as text, so a mismatch prints both sequences whole. A difference in length
// shows too: "0 1" and "0 1 0" are unequal, and an empty list is "".
QString joined(const std::vector<int>& values)
{
    QStringList items;
    for (const int v : values)
        items << QString::number(v);
    return items.join(u' ');
}

// By the definition: the distinct pages since the previous reference of the
// same page, one more; a first reference counted apart.
StackDistanceHistogram directHistogram(const Refs& refs)
{
    StackDistanceHistogram h;
    h.references = int(refs.size());
    for (std::size_t t = 0; t < refs.size(); ++t) {
        std::size_t s = t;
        // The test decrements s before refs[s] is read, so the search starts at t - 1 and never
        // matches the reference with itself. If nothing matches, the last decrement takes s from 0
        // round to the largest std::size_t, which the next check reads as a first reference.
        while (s-- > 0 && refs[s] != refs[t]) {
        }
        if (s == std::size_t(-1)) {
            ++h.coldMisses;
            continue;
        }
        // Both ends are left out, the earlier reference and the current one. In 7 0 1 2 0 the last
        // 0 has t = 4 and s = 1, so the set is {1, 2} and d is 3, counted in atDistance[2].
        const std::set<PageNumber> between(refs.begin() + std::ptrdiff_t(s) + 1, refs.begin() + std::ptrdiff_t(t));
        const std::size_t d = between.size() + 1;
        // Grows only when a distance is counted, so the last entry is never zero and the length
        // equals the largest distance met.
        if (h.atDistance.size() < d)
            h.atDistance.resize(d, 0);
        ++h.atDistance[d - 1];
    }
    return h;
}

// The window covers the last references up to and including t, and early positions see a shorter
// one. The set is built anew at each position, which is slow but shares no running state that
// could go wrong.
std::vector<int> directWorkingSet(const Refs& refs, int window)
{
    std::vector<int> sizes;
    for (std::size_t t = 0; t < refs.size(); ++t) {
        // The comparison comes before the subtraction because the unsigned difference would wrap.
        // With a window of 3, t = 1 starts at 0 and t = 4 starts at 2, covering positions 2 to 4.
        const std::size_t from = t + 1 >= std::size_t(window) ? t + 1 - std::size_t(window) : 0;
        sizes.push_back(int(std::set<PageNumber>(refs.begin() + std::ptrdiff_t(from), refs.begin() + std::ptrdiff_t(t) + 1).size()));
    }
    return sizes;
}

// Loops, walks and jumps over the pages, as programs make them.
Refs randomString(std::uint32_t seed, int pages, int length)
{
    // The engine's sequence is fixed by the C++ standard, and plain remainders are used instead of
    // library distributions, so a seed gives the same string everywhere. Adding or reordering
    // draws changes every random row.
    std::mt19937 gen(seed);
    Refs refs;
    while (int(refs.size()) < length) {
        const int base = int(gen() % pages);
        const int span = 1 + int(gen() % 7);
        const int rounds = 1 + int(gen() % 3);
        if (gen() % 2 == 0) {
            // Repeating the span makes a loop with short distances; the remainder wraps it past
            // the last page, so with 4 pages a span of 7 revisits pages within one round.
            for (int r = 0; r < rounds; ++r)
                for (int i = 0; i < span; ++i)
                    refs.push_back(PageNumber((base + i) % pages));
        } else {
            refs.push_back(PageNumber(base));
        }
    }
    // A loop can add up to 21 references at once and overshoot the length; the surplus is cut off.
    refs.resize(std::size_t(length));
    return refs;
}

} // namespace

// QTest runs the private slots as tests, and a slot ending in _data supplies the rows for the slot
// of the same name without the suffix.
class TestStackDistance : public QObject {
    Q_OBJECT
private slots:
    void textbook_data()
    {
        QTest::addColumn<QString>("refs");
        QTest::addColumn<QString>("atDistance");
        QTest::addColumn<int>("coldMisses");
        QTest::addColumn<int>("lru3"); // LRU's faults from empty frames
        QTest::addColumn<int>("lru4");
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("workingSet");
        QTest::addColumn<double>("average");
        // The columns check one another: the counts at distances plus the cold misses give the
        // string's length, 14 + 6 = 20. LRU with 3 frames faults on the cold misses and on
        // distances above 3, 6 + 4 + 1 + 1 = 12; with 4 frames, 6 + 1 + 1 = 8.
        QTest::newRow("Silberschatz's string")
            << "7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1" << "0 3 5 4 1 1" << 6 << 12 << 8 << 4
            << "1 2 3 4 3 4 3 3 4 4 4 3 3 4 3 3 3 4 3 3" << 3.2;
        QTest::newRow("Belady's string")
            << "1 2 3 4 1 2 5 1 2 3 4 5" << "0 0 2 2 3" << 5 << 10 << 8 << 3 << "1 2 3 3 3 3 3 3 3 3 3 3" << 2.75;
        QTest::newRow("one page again and again") << "5 5 5 5" << "3" << 1 << 1 << 1 << 2 << "1 1 1 1" << 1.0;
        QTest::newRow("every page once") << "0 1 2 3" << "" << 4 << 4 << 4 << 1 << "1 1 1 1" << 1.0;
        QTest::newRow("a window longer than the string") << "3 1 3" << "0 1" << 2 << 2 << 2 << 10 << "1 2 2"
                                                          << 5.0 / 3;
    }
    void textbook()
    {
        QFETCH(QString, refs);
        QFETCH(int, window);
        QFETCH(double, average);
        const Refs string = parsed(refs);
        const StackDistanceHistogram h = StackDistances(string);
        // QTEST compares with the current row's column of that name, so these columns need no
        // QFETCH.
        QTEST(joined(h.atDistance), "atDistance");
        QTEST(h.coldMisses, "coldMisses");
        QCOMPARE(h.references, int(string.size()));
        QTEST(h.lruFaults(3), "lru3");
        QTEST(h.lruFaults(4), "lru4");
        const WorkingSetSizes w = WorkingSet(string, window);
        QCOMPARE(w.window, window);
        QTEST(joined(w.sizes), "workingSet");
        QCOMPARE(w.average, average);
        // Dereferencing the maximum relies on no row having an empty string.
        QCOMPARE(w.largest, *std::max_element(w.sizes.begin(), w.sizes.end()));
    }

    // Random strings against the direct count, and the histogram's LRU curve
    // against the sweep's one-pass curve from empty frames.
    void randomStrings_data()
    {
        QTest::addColumn<std::uint32_t>("seed");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("window");
        QTest::newRow("few pages") << 1u << 4 << 300 << 5;
        QTest::newRow("some pages") << 2u << 20 << 800 << 12;
        QTest::newRow("many pages") << 3u << 300 << 1500 << 100;
        QTest::newRow("more pages than references") << 4u << 5000 << 600 << 50;
        QTest::newRow("a window of one") << 5u << 10 << 400 << 1;
        // Window and length are both 500, so the start stays at 0 up to the last position.
        QTest::newRow("a window of the whole string") << 6u << 30 << 500 << 500;
    }
    void randomStrings()
    {
        QFETCH(std::uint32_t, seed);
        QFETCH(int, pages);
        QFETCH(int, length);
        QFETCH(int, window);
        const Refs refs = randomString(seed, pages, length);
        const StackDistanceHistogram h = StackDistances(refs);
        const StackDistanceHistogram direct = directHistogram(refs);
        QCOMPARE(joined(h.atDistance), joined(direct.atDistance));
        QCOMPARE(h.coldMisses, direct.coldMisses);
        QVERIFY(!h.cancelled);
        // Goes two frames beyond the number of pages, so the flat end of the curve is compared
        // too, where only first references fault.
        const int frames = pages + 2;
        QCOMPARE(joined(h.lruCurve(frames)), joined(StackCurve(StrategyId::Lru, frames, pages, ReplayStart::Cold, refs)));
        // The curve starts at one frame, so the faults with n frames stand at index n - 1.
        for (int n = 1; n <= frames; ++n)
            QCOMPARE(h.lruFaults(n), h.lruCurve(frames)[n - 1]);

        const WorkingSetSizes w = WorkingSet(refs, window);
        const std::vector<int> sizes = directWorkingSet(refs, window);
        QCOMPARE(joined(w.sizes), joined(sizes));
        QCOMPARE(w.average, std::accumulate(sizes.begin(), sizes.end(), 0.0) / double(sizes.size()));
    }

    void emptyAndCancelled()
    {
        const StackDistanceHistogram none = StackDistances({});
        QVERIFY(none.atDistance.empty());
        QCOMPARE(none.references, 0);
        QCOMPARE(none.lruFaults(3), 0);
        const WorkingSetSizes noSizes = WorkingSet({}, 5);
        QVERIFY(noSizes.sizes.empty());
        QCOMPARE(noSizes.average, 0.0);
        // A window of 0 is expected to be raised to 1 and reported as such.
        QCOMPARE(WorkingSet({1, 2}, 0).window, 1);

        // The flag is set before the call, so the outcome does not depend on timing. A cancelled
        // count must come back empty, with no partial histogram and no references.
        const std::atomic<bool> cancel{true};
        const StackDistanceHistogram stopped = StackDistances(randomString(7, 50, 10000), &cancel);
        QVERIFY(stopped.cancelled);
        QVERIFY(stopped.atDistance.empty());
        QCOMPARE(stopped.references, 0);
    }
};

QTEST_GUILESS_MAIN(TestStackDistance)
#include "tst_stackdistance.moc"
