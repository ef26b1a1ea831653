// The CLOCK ring alone: the warm table of docs/STRATEGIES.md, the faults
// of the replay engine and the victims of the stepwise memory on random
// strings, and the one-step undo, also across a Load.
#include "analysis/ClockRing.h"
#include "analysis/StepwiseMemory.h"
#include "analysis/StrategyReplay.h"

#include <QtTest>

#include <random>

namespace {

// The ring as the documentation's tables write it: "^" before the frame of
// the hand, the page, "*" for a set bit.
QString picture(const ClockRing& ring)
{
    QStringList frames;
    for (int f = 0; f < ring.frames(); ++f) {
        QString s = f == ring.hand() ? QStringLiteral("^") : QString();
        s += ring.page(f) < 0 ? QStringLiteral("-") : QString::number(ring.page(f));
        if (ring.bit(f))
            s += QLatin1Char('*');
        frames << s;
    }
    return frames.join(QLatin1Char(' '));
}

// The memory around the ring, as the window keeps it: on a fault the ring
// chooses the victim (useClock) or the victim is given, the page comes in
// and is referenced.
struct Memory {
    ClockRing ring;
    std::vector<int> frameOf;

    Memory(int frames, int pages) : frameOf(static_cast<std::size_t>(pages), -1)
    {
        ring.load(frames);
        for (int f = 0; f < frames; ++f)
            frameOf[static_cast<std::size_t>(f)] = f;
    }
    // True for a fault; cleared gets the frames the hand cleared.
    bool reference(int page, std::vector<int>* cleared = nullptr, int givenVictim = -1)
    {
        int f = frameOf[static_cast<std::size_t>(page)];
        const bool fault = f < 0;
        if (fault) {
            f = givenVictim >= 0 ? givenVictim : ring.chooseVictim(cleared);
            for (int& other : frameOf) {
                if (other == f)
                    other = -1;
            }
            frameOf[static_cast<std::size_t>(page)] = f;
            ring.pageIn(f, page);
        }
        ring.reference(f);
        return fault;
    }
};

struct Snapshot {
    std::vector<int> pages;
    std::vector<bool> bits;
    int hand;
    bool operator==(const Snapshot& o) const { return pages == o.pages && bits == o.bits && hand == o.hand; }
};
Snapshot snapshot(const ClockRing& r)
{
    Snapshot s{{}, {}, r.hand()};
    for (int f = 0; f < r.frames(); ++f) {
        s.pages.push_back(r.page(f));
        s.bits.push_back(r.bit(f));
    }
    return s;
}

std::vector<int> ints(std::initializer_list<int> l)
{
    return std::vector<int>(l);
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestClockRing : public QObject {
    Q_OBJECT
private slots:
    // Warm, 3 frames, the string 0 3 1 4 1 0 2 3 over 8 pages: each row
    // replays the string up to one reference and compares the ring after it.
    void warmTable_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<bool>("fault");
        QTest::addColumn<std::vector<int>>("cleared");
        QTest::newRow("after the Load") << 0 << "^0* 1* 2*" << false << ints({});
        QTest::newRow("1: 0 hits") << 1 << "^0* 1* 2*" << false << ints({});
        QTest::newRow("2: 3 clears all three, replaces 0") << 2 << "3* ^1 2" << true << ints({0, 1, 2});
        QTest::newRow("3: 1 hits, the hand stays") << 3 << "3* ^1* 2" << false << ints({});
        QTest::newRow("4: 4 clears 1, replaces 2") << 4 << "^3* 1 4*" << true << ints({1});
        QTest::newRow("5: 1 hits") << 5 << "^3* 1* 4*" << false << ints({});
        QTest::newRow("6: 0 clears all three, replaces 3") << 6 << "0* ^1 4" << true << ints({0, 1, 2});
        QTest::newRow("7: 2 replaces 1") << 7 << "0* 2* ^4" << true << ints({});
        QTest::newRow("8: 3 replaces 4") << 8 << "^0* 2* 3*" << true << ints({});
    }
    void warmTable()
    {
        QFETCH(int, count);
        QFETCH(QString, ring);
        QFETCH(bool, fault);
        QFETCH(std::vector<int>, cleared);
        const int string[] = {0, 3, 1, 4, 1, 0, 2, 3};
        Memory m(3, 8);
        bool lastFault = false;
        std::vector<int> lastCleared;
        for (int i = 0; i < count; ++i) {
            lastCleared.clear();
            lastFault = m.reference(string[i], &lastCleared);
        }
        QCOMPARE(picture(m.ring), ring);
        QCOMPARE(lastFault, fault);
        QCOMPARE(lastCleared, cleared);
    }

    // The ring in the window's place gives the replay engine's faults,
    // reference by reference.
    void faultsOfTheReplay()
    {
        std::mt19937 rng(7);
        for (int run = 0; run < 200; ++run) {
            const int pages = std::uniform_int_distribution<int>(2, 12)(rng);
            const int frames = std::uniform_int_distribution<int>(1, pages - 1)(rng);
            std::vector<PageNumber> refs{0}; // the Load's own reference
            const int length = std::uniform_int_distribution<int>(1, 80)(rng);
            for (int i = 0; i < length; ++i)
                refs.push_back(static_cast<PageNumber>(std::uniform_int_distribution<int>(0, pages - 1)(rng)));
            Memory m(frames, pages);
            std::vector<int> cumulative;
            int faults = 0;
            for (const PageNumber p : refs)
                cumulative.push_back(faults += m.reference(static_cast<int>(p)) ? 1 : 0);
            const ReplayResult r = ReplayReferences(StrategyId::Clock, frames, pages, refs);
            QCOMPARE(faults, r.faults);
            QCOMPARE(cumulative, r.cumulative);
        }
    }

    // The ring keeps the CLOCK policy's rule (ClockHand): under CLOCK alone
    // it gives up the frames the stepwise memory gives up, reference by
    // reference, and its hand clears as many bits as the policy counts.
    void victimsOfTheStepwiseMemory()
    {
        std::mt19937 rng(13);
        int faults = 0;
        for (int run = 0; run < 200; ++run) {
            const int pages = std::uniform_int_distribution<int>(2, 12)(rng);
            const int frames = std::uniform_int_distribution<int>(1, pages - 1)(rng);
            std::vector<PageNumber> refs{0};
            const int length = std::uniform_int_distribution<int>(1, 80)(rng);
            for (int i = 0; i < length; ++i)
                refs.push_back(static_cast<PageNumber>(std::uniform_int_distribution<int>(0, pages - 1)(rng)));
            PolicySetup setup;
            setup.references = refs.data();
            setup.referenceCount = refs.size();
            StepwiseMemory memory(StrategyId::Clock, frames, pages, setup);
            Memory m(frames, pages);
            for (const PageNumber p : refs) {
                std::vector<int> cleared;
                const bool fault = m.reference(static_cast<int>(p), &cleared);
                VictimFigures figures;
                const StepOutcome out = memory.reference(static_cast<int>(p), &figures);
                QCOMPARE(fault, out.fault);
                QCOMPARE(m.frameOf[p], out.frame);
                if (fault) {
                    QCOMPARE(qint64(cleared.size()), qint64(figures.value));
                    QCOMPARE(m.ring.hand(), (out.frame + 1) % frames);
                    ++faults;
                }
            }
        }
        QVERIFY(faults > 1000);
    }

    // A victim chosen elsewhere: the page comes in with its bit set by its
    // reference, the hand stays.
    void victimChosenElsewhere()
    {
        Memory m(3, 8);
        m.reference(5, nullptr, 1);
        QCOMPARE(picture(m.ring), QString("^0* 5* 2*"));
        m.reference(6, nullptr, 2);
        m.reference(7); // under CLOCK again: a full round from frame 0
        QCOMPARE(picture(m.ring), QString("7* ^5 6"));
    }

    void emptyAndOutside()
    {
        ClockRing r;
        QCOMPARE(r.frames(), 0);
        std::vector<int> cleared;
        QCOMPARE(r.chooseVictim(&cleared), -1);
        QVERIFY(cleared.empty());
        r.reference(0);
        r.pageIn(0, 3);
        QCOMPARE(r.frames(), 0);
        r.load(-2);
        QCOMPARE(r.frames(), 0);
        r.load(2);
        r.reference(2);
        r.reference(-1);
        r.pageIn(5, 1);
        QCOMPARE(picture(r), QString("^0* 1*"));
        QVERIFY(!r.bit(2));
        QCOMPARE(r.page(-1), -1);
        QCOMPARE(r.chooseVictim(nullptr), 0); // a round without a list of the cleared
        QCOMPARE(picture(r), QString("0* ^1"));
        r.load(1); // one frame: every fault clears it and takes it
        cleared.clear();
        QCOMPARE(r.chooseVictim(&cleared), 0);
        QCOMPARE(cleared, ints({0}));
        QCOMPARE(r.hand(), 0);
    }

    // Random commands of up to three references, some under another
    // strategy, some followed by one or two Loads (each with its reference
    // of page 0) before the undo, as the window allows; every undo must give
    // back the ring a full copy took at the checkpoint.
    void undoGivesBackTheCheckpoint()
    {
        std::mt19937 rng(11);
        auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        int restored = 0, acrossLoads = 0;
        for (int run = 0; run < 60; ++run) {
            const int pages = pick(2, 10);
            const int frames = pick(1, pages - 1);
            Memory m(frames, pages);
            for (int command = 0; command < 60; ++command) {
                const Snapshot before = snapshot(m.ring);
                const std::vector<int> frameOf = m.frameOf;
                m.ring.checkpoint();
                const int references = pick(0, 3);
                for (int i = 0; i < references; ++i)
                    m.reference(pick(0, pages - 1), nullptr, pick(0, 2) == 0 ? pick(0, frames - 1) : -1);
                const int loads = pick(0, 5) == 0 ? pick(1, 2) : 0;
                for (int l = 0; l < loads; ++l) {
                    m.ring.load(frames);
                    m.frameOf.assign(static_cast<std::size_t>(pages), -1);
                    for (int f = 0; f < frames; ++f)
                        m.frameOf[static_cast<std::size_t>(f)] = f;
                    m.reference(0);
                }
                if (pick(0, 2) != 0)
                    continue; // no undo: the next command's checkpoint replaces this one
                QVERIFY(m.ring.restore());
                QVERIFY(snapshot(m.ring) == before);
                QVERIFY(!m.ring.restore()); // used up
                m.frameOf = frameOf;
                ++restored;
                acrossLoads += loads > 0 ? 1 : 0;
            }
        }
        QVERIFY(restored > 500);
        QVERIFY(acrossLoads > 50);
    }

    // The undo of a command followed by one or two Loads gives back the ring
    // of the checkpoint, before the Loads; without a checkpoint there is
    // nothing to give back.
    void undoAcrossLoads_data()
    {
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("referencesAfter");
        QTest::newRow("one Load") << 1 << 0;
        QTest::newRow("one Load, references after it") << 1 << 3;
        QTest::newRow("two Loads, references between") << 2 << 2;
    }
    void undoAcrossLoads()
    {
        QFETCH(int, loads);
        QFETCH(int, referencesAfter);
        Memory m(3, 8);
        for (const int p : {3, 1, 4})
            m.reference(p);
        const Snapshot before = snapshot(m.ring);
        m.ring.checkpoint();
        m.reference(5);
        m.reference(0);
        for (int l = 0; l < loads; ++l) {
            m.ring.load(3);
            m.frameOf.assign(8, -1);
            for (int f = 0; f < 3; ++f)
                m.frameOf[static_cast<std::size_t>(f)] = f;
            for (int i = 0; i < referencesAfter; ++i)
                m.reference(4 + i);
        }
        QVERIFY(!(snapshot(m.ring) == before));
        QVERIFY(m.ring.canRestore());
        QVERIFY(m.ring.restore());
        QVERIFY(snapshot(m.ring) == before);
        QCOMPARE(picture(m.ring), QString("^3* 1 4*"));
        QVERIFY(!m.ring.restore());
        QVERIFY(snapshot(m.ring) == before);
    }

    void noCheckpointNoUndo()
    {
        ClockRing r;
        r.load(3);
        QVERIFY(!r.canRestore());
        QVERIFY(!r.restore());
        r.checkpoint();
        r.clear(); // the reset drops it
        QVERIFY(!r.restore());
        r.load(2);
        r.checkpoint();
        r.chooseVictim(nullptr);
        QVERIFY(r.restore());
        r.load(3); // a Load after the undo keeps nothing to give back
        QVERIFY(!r.restore());
        QCOMPARE(picture(r), QString("^0* 1* 2*"));
    }
};

QTEST_APPLESS_MAIN(TestClockRing)
#include "tst_clockring.moc"
