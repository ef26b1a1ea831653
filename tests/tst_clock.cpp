// CLOCK as the window's fifth strategy: its button and tab, the victims it
// chooses against the replay engine and against a ring of the test's own
// fed from the window's signals, strategy switches in the middle of a run,
// the undo, the run's record and the comparison's line of the run.
#include "analysis/StrategyReplay.h"
#include "features/ClockStrategy.h"
#include "features/CompareDialog.h"
#include "features/StatisticsBox.h"
#include "model/SimParams.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/SimTestSupport.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <optional>
#include <random>

namespace {

// The ring written the plain way, fed from the window's signals: under
// CLOCK it works out the victim itself and notes where the window's differs;
// under the four it takes the window's. Its undo is a copy taken when a run
// command starts.
class ExpectedRing {
public:
    ExpectedRing(TVMSimulator& w, const std::function<bool()>& underClock) : m_underClock(underClock)
    {
        QObject::connect(&w, &TVMSimulator::runLoaded, &m_context, [this](int n) {
            m_now.pages.resize(static_cast<std::size_t>(n));
            for (int f = 0; f < n; ++f)
                m_now.pages[static_cast<std::size_t>(f)] = f;
            m_now.bits.assign(static_cast<std::size_t>(n), true);
            m_now.hand = 0;
        });
        QObject::connect(&w, &TVMSimulator::simulationReset, &m_context, [this] { m_now = State(); });
        QObject::connect(&w, &TVMSimulator::commandStarted, &m_context, [this] { m_saved = m_now; });
        QObject::connect(&w, &TVMSimulator::commandUndone, &m_context, [this] { m_now = m_saved; });
        QObject::connect(&w, &TVMSimulator::pageIn, &m_context, [this](int page, int frame, int) {
            ++pageIns;
            if (m_underClock()) {
                const int n = static_cast<int>(m_now.bits.size());
                int passed = 0;
                while (m_now.bits[static_cast<std::size_t>(m_now.hand)]) {
                    m_now.bits[static_cast<std::size_t>(m_now.hand)] = false;
                    m_now.hand = (m_now.hand + 1) % n;
                    ++passed;
                }
                if (m_now.hand != frame)
                    mismatches << QString("page %1 into frame %2, CLOCK's victim %3").arg(page).arg(frame).arg(m_now.hand);
                m_now.hand = (m_now.hand + 1) % n;
                ++clockFaults;
                sweeps += passed > 0 ? 1 : 0;
            }
            m_now.pages[static_cast<std::size_t>(frame)] = page;
        });
        QObject::connect(&w, &TVMSimulator::pageReferenced, &m_context,
                         [this](int, bool, int frame) { m_now.bits[static_cast<std::size_t>(frame)] = true; });
    }

    // The tab's rows as "frame|page|bit", the hand's frame marked.
    QStringList rows() const
    {
        QStringList out;
        for (std::size_t f = 0; f < m_now.bits.size(); ++f)
            out << QString("%1%2|%3|%4")
                       .arg(int(f) == m_now.hand ? "► " : "")
                       .arg(f)
                       .arg(m_now.pages[f])
                       .arg(m_now.bits[f] ? 1 : 0);
        return out;
    }
    int hand() const { return m_now.hand; }

    QStringList mismatches;
    int pageIns = 0, clockFaults = 0, sweeps = 0;

private:
    struct State {
        std::vector<int> pages;
        std::vector<bool> bits;
        int hand = 0;
    };
    std::function<bool()> m_underClock;
    State m_now, m_saved;
    QObject m_context;
};

QStringList tabRows(const ClockStrategy& c)
{
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r)
        out << QString("%1|%2|%3").arg(c.cellText(r, ClockStrategy::FrameColumn),
                                       c.cellText(r, ClockStrategy::PageColumn),
                                       c.cellText(r, ClockStrategy::BitColumn));
    return out;
}

void accept(TVMSimulator& w, const QStringList& texts)
{
    QVERIFY(acceptParameters(w, texts));
    listProgram(w);
}

// Keeps a long run going: after the end of the file, and now and then,
// another listing row.
void moveOn(TVMSimulator& w, std::mt19937& rng, const SimulatorFeatures& f)
{
    const bool ended = f.recorder().lastStep().kind == StepSummary::Kind::EndOfFile;
    if (ended || rng() % 23 == 0)
        w.WorkMemoryGrid->setRow(1 + int(rng() % std::uint32_t(w.WorkMemoryGrid->rowCount() - 1)));
}

// A click on a strategy's radio button, as the user gives it.
void clickRadio(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

QAbstractButton* groupButton(TVMSimulator& w, int k)
{
    return w.UpLoadSt->findChildren<QRadioButton*>().value(k);
}

} // namespace

class TestClock : public QObject {
    Q_OBJECT
private:
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_catcher.emplace();
        SimParams = TSimParams();
        StepRegisters = TStepRegisters();
    }
    void cleanup() { m_catcher.reset(); }

    // CLOCK chosen before the Load and all along: every victim is the
    // ring's, the tab follows every step, the faults are the replay's,
    // reference by reference, every command is recorded under CLOCK, and the
    // comparison's line of the run equals its CLOCK line.
    void allAlongUnderClock_data()
    {
        QTest::addColumn<QStringList>("texts"); // pages, jumps, accesses, frames, KB
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("steps");
        QTest::newRow("10 pages, 3 frames") << QStringList{"10", "20", "20", "3", "1"} << 1 << 400;
        QTest::newRow("30 pages, 7 frames") << QStringList{"30", "60", "80", "7", "2"} << 2 << 600;
        QTest::newRow("one frame") << QStringList{"6", "5", "9", "1", "1"} << 3 << 200;
        QTest::newRow("40 pages, 25 frames") << QStringList{"40", "200", "150", "25", "1"} << 4 << 800;
    }
    void allAlongUnderClock()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, seed);
        QFETCH(int, steps);
        SeedRandom(std::uint64_t(seed));
        std::mt19937 rng{std::uint32_t(seed)};
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        ExpectedRing expected(w, [] { return true; });
        accept(w, texts);
        f.Clock->choose();
        w.LoadClick();
        QCOMPARE(tabRows(*f.Clock), expected.rows());
        for (int i = 0; i < steps; ++i) {
            w.RunClick();
            QCOMPARE(expected.mismatches, QStringList());
            QCOMPARE(tabRows(*f.Clock), expected.rows());
            moveOn(w, rng, f);
        }
        QVERIFY(expected.sweeps > 0);
        QCOMPARE(expected.clockFaults, expected.pageIns);

        const int frames = texts[3].toInt(), pages = texts[0].toInt();
        const std::vector<std::uint16_t>& run = f.recorder().referencePages();
        const ReplayResult replay =
            ReplayReferences(StrategyId::Clock, frames, pages, std::vector<PageNumber>(run.begin(), run.end()));
        QCOMPARE(replay.faults, f.recorder().faults());
        std::vector<int> own;
        int faults = 0;
        for (const bool fault : f.recorder().referenceFaults())
            own.push_back(faults += fault ? 1 : 0);
        QCOMPARE(own, replay.cumulative);
        for (std::size_t s = 1; s < f.recorder().steps().size(); ++s)
            QCOMPARE(f.recorder().steps()[s].summary.strategy, std::make_optional(StrategyId::Clock));

        TCompareDialog* d = f.CompareDialog;
        d->setRun(frames, pages, f.recorder().referencePages(), f.recorder().referenceFaults());
        QCOMPARE(d->cellText(4, 0), QString("CLOCK"));
        QCOMPARE(d->cellText(TCompareDialog::StrategyRows - 1, 0), QString("Ваш запуск"));
        QCOMPARE(d->cellText(TCompareDialog::StrategyRows - 1, 1), d->cellText(4, 1));
        QCOMPARE(d->cellText(TCompareDialog::StrategyRows - 1, 2), d->cellText(4, 2));
    }

    // Strategy switches in the middle of a run, undos and Loads among the
    // steps: the tab always equals the test's own ring fed with the same
    // references and victims, every CLOCK victim is the ring's, and every
    // command is recorded under the strategy it ran with.
    void switchesInTheMiddle_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("seed");
        QTest::newRow("12 pages, 4 frames") << QStringList{"12", "30", "30", "4", "1"} << 5;
        QTest::newRow("25 pages, 9 frames") << QStringList{"25", "80", "60", "9", "2"} << 6;
        QTest::newRow("5 pages, 2 frames") << QStringList{"5", "10", "10", "2", "1"} << 7;
    }
    void switchesInTheMiddle()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, seed);
        SeedRandom(std::uint64_t(seed));
        std::mt19937 rng{std::uint32_t(seed)};
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QVERIFY(showWindow(w));
        StrategyId strategy = StrategyId::Lru;
        ExpectedRing expected(w, [&strategy] { return strategy == StrategyId::Clock; });
        accept(w, texts);
        w.LoadClick();
        int undos = 0, loads = 0, switches = 0;
        for (int i = 0; i < 1500; ++i) {
            const std::uint32_t x = rng() % 100;
            if (x < 10) {
                const int k = int(rng() % 5); // the group's four items, then CLOCK
                strategy = StrategiesIn(StrategyPlace::Window)[static_cast<std::size_t>(k)];
                ++switches;
                if (strategy == StrategyId::Clock) {
                    if (rng() % 2)
                        clickRadio(f.Clock->Button);
                    else
                        f.Clock->choose();
                } else if (rng() % 2) {
                    clickRadio(groupButton(w, k));
                } else {
                    w.UpLoadSt->setItemIndex(k);
                }
                QCOMPARE(f.Clock->isChosen(), strategy == StrategyId::Clock);
                QCOMPARE(w.UpLoadSt->itemIndex(), strategy == StrategyId::Clock ? -1 : k);
            } else if (x < 18 && w.UnDoBtn->isEnabled()) {
                w.UnDoBtnClick();
                ++undos;
            } else if (x < 20) {
                w.LoadClick();
                ++loads;
            } else {
                w.RunClick();
                QCOMPARE(f.recorder().steps().back().summary.strategy, std::make_optional(strategy));
                moveOn(w, rng, f);
            }
            QCOMPARE(expected.mismatches, QStringList());
            QCOMPARE(tabRows(*f.Clock), expected.rows());
        }
        QVERIFY(expected.clockFaults > 5);
        QVERIFY(expected.pageIns > expected.clockFaults + 20);
        QVERIFY(undos > 20 && loads > 5 && switches > 50);
    }

    // The four strategies make the same tables with the feature attached as
    // without it, switches, undos and Loads included (RND draws from a clock
    // and takes no part).
    void fourStrategiesUnchanged()
    {
        const auto run = [](bool withFeatures) {
            SeedRandom(9);
            std::mt19937 rng(9);
            QList<QStringList> out;
            TVMSimulator w;
            if (withFeatures)
                attachFeatures(w);
            accept(w, {"15", "40", "40", "5", "1"});
            w.LoadClick();
            for (int i = 0; i < 600; ++i) {
                const std::uint32_t x = rng() % 100;
                if (x < 8)
                    w.UpLoadSt->setItemIndex(int(rng() % 3));
                else if (x < 14 && w.UnDoBtn->isEnabled())
                    w.UnDoBtnClick();
                else if (x < 16)
                    w.LoadClick();
                else
                    w.RunClick();
                if (rng() % 19 == 0)
                    w.WorkMemoryGrid->setRow(1 + int(rng() % std::uint32_t(w.WorkMemoryGrid->rowCount() - 1)));
                out << tables(w);
            }
            return out;
        };
        const QList<QStringList> plain = run(false);
        const QList<QStringList> featured = run(true);
        QCOMPARE(featured.size(), plain.size());
        for (int i = 0; i < plain.size(); ++i)
            QCOMPARE(featured[i], plain[i]);
    }

    // Undo of a step gives the tab back as it was, and the step made again
    // does the same as before; the ring follows under LRU as well.
    void undoOfAStep_data()
    {
        QTest::addColumn<bool>("clock");
        QTest::newRow("under CLOCK") << true;
        QTest::newRow("under LRU") << false;
    }
    void undoOfAStep()
    {
        QFETCH(bool, clock);
        SeedRandom(21);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        accept(w, {"12", "30", "40", "4", "1"});
        if (clock)
            f.Clock->choose();
        w.LoadClick();
        int handMoves = 0;
        for (int i = 0; i < 200; ++i) {
            const QStringList tabBefore = tabRows(*f.Clock);
            const QString handBefore = f.Clock->HandText->text();
            w.RunClick();
            const QStringList tabAfter = tabRows(*f.Clock);
            const QStringList tablesAfter = tables(w);
            handMoves += f.Clock->HandText->text() != handBefore ? 1 : 0;
            w.UnDoBtnClick();
            QCOMPARE(tabRows(*f.Clock), tabBefore);
            QCOMPARE(f.Clock->HandText->text(), handBefore);
            w.RunClick();
            QCOMPARE(tabRows(*f.Clock), tabAfter);
            QCOMPARE(tables(w), tablesAfter);
            if (f.recorder().lastStep().kind == StepSummary::Kind::EndOfFile)
                w.WorkMemoryGrid->setRow(1);
        }
        QCOMPARE(handMoves > 0, clock);
    }

    // A run command, one or two Loads, the undo: the tab as before the run
    // command, and the run goes on from there as the test's ring does.
    void undoAcrossLoads_data()
    {
        QTest::addColumn<int>("loads");
        QTest::newRow("one Load") << 1;
        QTest::newRow("two Loads") << 2;
    }
    void undoAcrossLoads()
    {
        QFETCH(int, loads);
        SeedRandom(22);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        ExpectedRing expected(w, [] { return true; });
        accept(w, {"8", "10", "10", "3", "1"});
        f.Clock->choose();
        w.LoadClick();
        for (int i = 0; i < 7; ++i)
            w.RunClick();
        const QStringList before = tabRows(*f.Clock);
        const QStringList tablesBefore = tables(w);
        QVERIFY(before != (QStringList{"► 0|0|1", "1|1|1", "2|2|1"}));
        w.RunClick();
        for (int l = 0; l < loads; ++l) {
            w.LoadClick();
            QCOMPARE(tabRows(*f.Clock), (QStringList{"► 0|0|1", "1|1|1", "2|2|1"}));
        }
        w.UnDoBtnClick();
        QCOMPARE(tables(w), tablesBefore);
        QCOMPARE(tabRows(*f.Clock), before);
        for (int i = 0; i < 20; ++i) {
            w.RunClick();
            QCOMPARE(expected.mismatches, QStringList());
            QCOMPARE(tabRows(*f.Clock), expected.rows());
        }
    }

    // Choosing CLOCK leaves none of the four chosen and shows only its tab;
    // one of the four takes it back and shows what the window shows for it
    // (nothing for RND). The run's record names the strategy of each step.
    void choosingAndTabs_data()
    {
        QTest::addColumn<int>("other");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("LRU") << 0 << true;
        QTest::newRow("LFU") << 1 << false;
        QTest::newRow("FIFO") << 2 << true;
        QTest::newRow("RND") << 3 << true;
        QTest::newRow("RND from the program") << 3 << false;
    }
    void choosingAndTabs()
    {
        QFETCH(int, other);
        QFETCH(bool, byMouse);
        SeedRandom(23);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QVERIFY(QTest::qWaitForWindowExposed((w.show(), &w)));
        runParameterCommand(w, {"7", "30", "10", "4", "5"});
        QWidget* sheets[] = {w.LRUStackPanel, w.LFUStackPanel, w.FIFOStackPanel, f.Clock->Sheet};
        const int clockTab = f.Clock->tabIndex();
        QCOMPARE(w.StackPanel->widget(clockTab), f.Clock->Sheet);
        QCOMPARE(w.StackPanel->tabText(clockTab), QString("CLOCK"));
        const auto shows = [&](int tab) { // -1: no tab at all
            for (int i = 0; i < w.StackPanel->count(); ++i) {
                if (w.StackPanel->isTabVisible(i) != (i == tab))
                    return false;
            }
            for (int i = 0; i < 4; ++i) {
                const int index = i == 3 ? clockTab : i;
                if (sheets[i]->isVisible() != (index == tab))
                    return false;
            }
            return tab < 0 || w.StackPanel->currentIndex() == tab;
        };
        QVERIFY(shows(0));
        w.UpLoadSt->setItemIndex(other);
        QVERIFY(shows(other == 3 ? -1 : other));
        w.LoadClick();

        if (byMouse)
            clickRadio(f.Clock->Button);
        else
            f.Clock->choose();
        QVERIFY(f.Clock->isChosen());
        QVERIFY(f.Clock->Button->isChecked());
        QCOMPARE(w.UpLoadSt->itemIndex(), -1);
        QVERIFY(w.UpLoadSt->findChildren<QRadioButton*>().size() == 4);
        for (QRadioButton* b : w.UpLoadSt->findChildren<QRadioButton*>())
            QVERIFY(!b->isChecked());
        QVERIFY(shows(clockTab));
        QVERIFY(f.Clock->Table->isVisible());
        clickRadio(f.Clock->Button); // chosen already: stays so
        QVERIFY(f.Clock->isChosen() && f.Clock->Button->isChecked());
        QVERIFY(shows(clockTab));
        w.RunClick();
        QCOMPARE(f.recorder().steps().back().summary.strategy, std::make_optional(StrategyId::Clock));

        if (byMouse)
            clickRadio(groupButton(w, other));
        else
            w.UpLoadSt->setItemIndex(other);
        QCOMPARE(w.UpLoadSt->itemIndex(), other);
        QVERIFY(!f.Clock->isChosen());
        QVERIFY(!f.Clock->Button->isChecked());
        QVERIFY(shows(other == 3 ? -1 : other));
        w.RunClick();
        QCOMPARE(f.recorder().steps().back().summary.strategy,
                 std::make_optional(StrategiesIn(StrategyPlace::Group)[static_cast<std::size_t>(other)]));

        // Back and forth once more, then the reset keeps the choice.
        f.Clock->choose();
        QVERIFY(shows(clockTab));
        w.Erase1Click();
        QVERIFY(f.Clock->isChosen());
        QCOMPARE(w.UpLoadSt->itemIndex(), -1);
    }

    // The tab before a Load, after it, and after the reset.
    void tabFollowsLoadAndReset()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QCOMPARE(f.Clock->rowCount(), 0);
        QCOMPARE(f.Clock->HandText->text(), QString("Стрелка: —"));
        accept(w, {"9", "10", "10", "5", "1"});
        w.LoadClick();
        QCOMPARE(tabRows(*f.Clock), (QStringList{"► 0|0|1", "1|1|1", "2|2|1", "3|3|1", "4|4|1"}));
        QCOMPARE(f.Clock->HandText->text(), QString("Стрелка: кадр 0"));
        QCOMPARE(f.Clock->Table->model()->headerData(0, Qt::Horizontal).toString(), QString("Кадр"));
        QCOMPARE(f.Clock->Table->model()->headerData(1, Qt::Horizontal).toString(), QString("Стр."));
        QCOMPARE(f.Clock->Table->model()->headerData(2, Qt::Horizontal).toString(), QString("Бит"));
        QCOMPARE(f.Clock->Table->model()->rowCount(), 5);
        w.Erase1Click();
        QCOMPARE(f.Clock->rowCount(), 0);
        QCOMPARE(f.Clock->Table->model()->rowCount(), 0);
        QCOMPARE(f.Clock->HandText->text(), QString("Стрелка: —"));
        QVERIFY(!f.Clock->ring().canRestore());
    }

    // The button below the group like a fifth item and next in the tab
    // order, the statistics box below it, and the table within its tab
    // without a horizontal scroll.
    void placement()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QVERIFY(QTest::qWaitForWindowExposed((w.show(), &w)));
        runParameterCommand(w, {"60", "30", "10", "50", "1"});
        const QRect button = f.Clock->Button->geometry();
        const QRect group = w.UpLoadSt->geometry();
        QCOMPARE(f.Clock->Button->parentWidget(), w.clientArea());
        QCOMPARE(button.left(), groupButton(w, 0)->mapTo(w.clientArea(), QPoint(0, 0)).x());
        QVERIFY(button.top() > group.bottom());
        QVERIFY(!button.intersects(f.StatBox->geometry()));
        QVERIFY(button.bottom() < f.StatBox->geometry().top());
        QVERIFY(w.clientArea()->rect().contains(f.StatBox->geometry()));
        QVERIFY(f.Clock->Button->sizeHint().width() <= button.width());
        QCOMPARE(groupButton(w, 3)->nextInFocusChain(), static_cast<QWidget*>(f.Clock->Button));

        w.LoadClick();
        f.Clock->choose();
        const QRect page = f.Clock->Sheet->rect();
        QVERIFY(page.contains(f.Clock->Table->geometry()));
        QVERIFY(page.contains(f.Clock->HandText->geometry()));
        QVERIFY(f.Clock->Table->horizontalHeader()->length() <= f.Clock->Table->viewport()->width());
        QVERIFY(f.Clock->HandText->sizeHint().width() <= f.Clock->HandText->width());
        // 50 frames do not fit: the hand is kept in view as it moves on.
        std::mt19937 rng{24};
        for (int i = 0; i < 3000 && f.Clock->ring().hand() < 30; ++i) {
            w.WorkMemoryGrid->setRow(1 + int(rng() % std::uint32_t(w.WorkMemoryGrid->rowCount() - 1)));
            w.RunClick();
        }
        QVERIFY(f.Clock->ring().hand() >= 30);
        const QModelIndex hand = f.Clock->Table->model()->index(f.Clock->ring().hand(), 0);
        QVERIFY(f.Clock->Table->viewport()->rect().contains(f.Clock->Table->visualRect(hand)));
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
