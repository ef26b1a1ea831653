// The statistics box, the highlighted page-in and eviction rows, and the
// comparison of the strategies on the references the run actually made.
#include "model/SimParams.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "features/ClockStrategy.h"
#include "features/CompareDialog.h"
#include "features/StackDistanceChart.h"
#include "features/PageHighlight.h"
#include "features/FaultChart.h"
#include "features/StatisticsBox.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"
#include "support/WindowState.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace {

void accept(TVMSimulator& w, const QStringList& t) // pages, jumps, accesses, physical, kb
{
    QVERIFY(acceptParameters(w, t));
    listProgram(w);
}

// Make a listing row the given instruction; a jump's row is named by its
// page and offset index.
void writeJump(TVMSimulator& w, int fromPage, int fromOffset, int toPage, int toOffset)
{
    const int row = SimParams.InstructionsPerPage * fromPage + fromOffset + 1;
    setInstruction(*w.WorkMemoryGrid, row, Texts::Jump, toPage, toOffset);
}
void writeSimple(TVMSimulator& w, int row)
{
    setInstruction(*w.WorkMemoryGrid, row, Texts::Simple);
}
void writeData(TVMSimulator& w, int row, int dataPage)
{
    setInstruction(*w.WorkMemoryGrid, row, Texts::Data, dataPage);
}

// A chain of jumps starting at row 1 whose targets lie on the given pages,
// each at an offset of its own, so that step k references pages[k].
void writeReferenceString(TVMSimulator& w, const QList<int>& pages)
{
    int page = 0, offset = 0;
    for (int k = 0; k < pages.size(); ++k) {
        const int nextOffset = (k + 1) % (SimParams.InstructionsPerPage - 1);
        writeJump(w, page, offset, pages[k], nextOffset);
        page = pages[k];
        offset = nextOffset;
    }
}

// The box as the user sees it: its update arrives once the command is over.
StatisticsBox* box(SimulatorFeatures& f)
{
    QCoreApplication::sendPostedEvents();
    return f.StatBox;
}

// Chooses the strategy (by its key) as its radio button does: one of the
// window's group, or CLOCK beside it.
void choose(SimulatorFeatures& f, const QString& strategy)
{
    f.Clock->chooseStrategy(StrategyFromKey(strategy).value());
}

// Where the recorder's frames disagree with the window's tables, or an
// empty text.
QString bookDifference(const TVMSimulator& w, const FrameBook& book)
{
    const std::vector<FrameBook::Frame>& frames = book.frames();
    const int n = int(frames.size());
    const auto number = [](const QString& text) { return text.trimmed().toInt(); };
    const Tables t = capture(w);
    for (int r = 1; r < t.page[1].size(); ++r) {
        if (t.page[1][r] != Texts::Memory)
            continue;
        const int frame = number(t.page[2][r]);
        if (frame < 0 || frame >= n || frames[std::size_t(frame)].page != r - 1)
            return QString("page %1 is in frame %2").arg(r - 1).arg(frame);
    }
    // LRU: the most recently referenced frame first.
    for (int k = 1; k < t.lru.size(); ++k) {
        const auto& a = frames[std::size_t(number(t.lru[k - 1]))];
        const auto& b = frames[std::size_t(number(t.lru[k]))];
        if (a.lastOrder <= b.lastOrder)
            return QString("LRU item %1").arg(k);
    }
    // LFU: the highest counter first, the latest to reach it first among equals.
    for (int r = 1; r < t.lfu[0].size(); ++r) {
        const auto& entry = frames[std::size_t(number(t.lfu[1][r]))];
        if (entry.counter != number(t.lfu[0][r]))
            return QString("LFU counter of frame %1").arg(t.lfu[1][r].trimmed());
        if (r > 1) {
            const auto& above = frames[std::size_t(number(t.lfu[1][r - 1]))];
            if (above.counter < entry.counter || (above.counter == entry.counter && above.lastOrder <= entry.lastOrder))
                return QString("LFU row %1").arg(r);
        }
    }
    // FIFO: the last page brought in first.
    for (int k = 1; k < t.fifo.size(); ++k)
        if (frames[std::size_t(number(t.fifo[k - 1]))].loadStep < frames[std::size_t(number(t.fifo[k]))].loadStep)
            return QString("FIFO item %1").arg(k);
    return {};
}

struct Figures {
    QString commands, references, faults;
};
Figures shown(SimulatorFeatures& f)
{
    return {box(f)->Commands->text(), box(f)->References->text(), box(f)->Faults->text()};
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private:
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_catcher.emplace();
        SeedRandom(11);
    }
    void cleanup() { m_catcher.reset(); }

    void countersAndExplanation()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QVERIFY(!box(f)->CompareBtn->isEnabled());
        accept(w, {"6", "1", "1", "1", "1"});
        QVERIFY(!box(f)->CompareBtn->isEnabled());
        for (int r = 1; r <= 60; ++r)
            writeSimple(w, r);
        writeData(w, 1, 3); // row 1: data access to page 3, then page 0 again

        w.LoadClick();
        QCOMPARE(box(f)->Commands->text(), QString("Выполнено команд: 0"));
        QCOMPARE(box(f)->References->text(), QString("Обращений к страницам: 1"));
        QCOMPARE(box(f)->Faults->text(), QString("Страничных прерываний: 0 (0,0 %)"));
        QVERIFY(box(f)->CompareBtn->isEnabled());
        QVERIFY(box(f)->Explanation->text().startsWith("Загрузка"));

        w.RunClick(); // one frame: page 3 evicts page 0, page 0 evicts page 3
        QCOMPARE(box(f)->Commands->text(), QString("Выполнено команд: 1"));
        QCOMPARE(box(f)->References->text(), QString("Обращений к страницам: 3"));
        QCOMPARE(box(f)->Faults->text(), QString("Страничных прерываний: 2 (66,7 %)"));
        QCOMPARE(box(f)->Explanation->text(),
                 QString("Стр. 3 — страничное прерывание при обращении к данным: загружена в кадр 0, "
                         "выгружена стр. 0. LRU: её последнее обращение давнее всех — шаг 0.\n"
                         "Стр. 0 — страничное прерывание при выборке следующей команды: загружена в кадр 0, "
                         "выгружена стр. 3. LRU: её последнее обращение давнее всех — шаг 1."));
        const Figures afterFirst = shown(f);
        const QString firstExplanation = box(f)->Explanation->text();

        w.RunClick(); // row 2, simple: page 0 again, a hit
        QCOMPARE(box(f)->References->text(), QString("Обращений к страницам: 4"));
        QCOMPARE(box(f)->Faults->text(), QString("Страничных прерываний: 2 (50,0 %)"));
        QCOMPARE(box(f)->Explanation->text(), QString("Стр. 0 в памяти (кадр 0) — попадание."));

        w.UnDoBtnClick();
        QCOMPARE(shown(f).commands, afterFirst.commands);
        QCOMPARE(shown(f).references, afterFirst.references);
        QCOMPARE(shown(f).faults, afterFirst.faults);
        QCOMPARE(box(f)->Explanation->text(), firstExplanation);
        QCOMPARE(int(f.recorder().referencePages().size()), 3);

        // A run command, Load, then undo: what the box showed before the run.
        w.RunClick();
        w.LoadClick();
        QCOMPARE(box(f)->References->text(), QString("Обращений к страницам: 1"));
        w.UnDoBtnClick();
        QCOMPARE(shown(f).references, afterFirst.references);
        QCOMPARE(int(f.recorder().referencePages().size()), 3);

        w.Erase1Click();
        QVERIFY(!box(f)->CompareBtn->isEnabled());
        QCOMPARE(box(f)->References->text(), QString("Обращений к страницам: —"));
    }

    void explanationNamesTheRule_data()
    {
        QTest::addColumn<QString>("strategy"); // its key
        QTest::addColumn<int>("commands");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("whole"); // false: the explanation ends so
        // 3 frames; after the Load's page 0 the commands reference 1, 2, 3, 4,
        // 1, 2, 5 (docs/STRATEGIES.md has the rules).
        QTest::newRow("LRU") << "lru" << 4
                             << "Стр. 4 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
                                "выгружена стр. 1. LRU: её последнее обращение давнее всех — шаг 1; стр. 2 — "
                                "шаг 2, стр. 3 — шаг 3."
                             << true;
        QTest::newRow("LFU") << "lfu" << 4
                             << "Стр. 4 — страничное прерывание при выборке следующей команды: загружена в кадр 1, "
                                "выгружена стр. 1. LFU: наименьший счётчик — 1, у кадров 1, 2; первым до него "
                                "дошёл кадр 1 (шаг 1; кадр 2 — шаг 2) — последняя строка таблицы. Счётчик "
                                "принадлежит кадру: стр. 4 наследует 1, с этим обращением — 2."
                             << true;
        QTest::newRow("FIFO") << "fifo" << 6
                              << "Стр. 2 — страничное прерывание при выборке следующей команды: загружена в кадр 0, "
                                 "выгружена стр. 3. FIFO: из страниц в памяти она загружена первой — на шаге 3."
                              << true;
        QTest::newRow("RND") << "rnd" << 3 << ". RND: кадр выбран случайно среди кадров 0–2." << false;
        QTest::newRow("CLOCK") << "clock" << 3
                               << "Стр. 3 — страничное прерывание при выборке следующей команды: загружена в кадр "
                                  "0, выгружена стр. 0. CLOCK: стрелка сбросила биты обращения кадров 0, 1, 2, "
                                  "обошла круг и остановилась на кадре 0 — его бит она уже сбросила."
                               << true;
    }
    void explanationNamesTheRule()
    {
        QFETCH(QString, strategy);
        QFETCH(int, commands);
        QFETCH(QString, explanation);
        QFETCH(bool, whole);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        accept(w, {"6", "1", "1", "3", "1"});
        writeReferenceString(w, {1, 2, 3, 4, 1, 2, 5});
        choose(f, strategy);
        w.LoadClick();
        for (int i = 0; i < commands; ++i)
            w.RunClick();
        const QString shown = box(f)->Explanation->text();
        if (whole)
            QCOMPARE(shown, explanation);
        else
            QVERIFY2(shown.endsWith(explanation), qPrintable(shown));
    }

    void explanationShownFromItsTop()
    {
        // A long explanation reads whole, in a smaller type where it must;
        // a text longer than the smallest type allows scrolls, and the next
        // one starts at its top again; the text cannot be edited.
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        accept(w, {"6", "1", "1", "5", "1"});
        writeReferenceString(w, {5, 1, 2, 3, 4});
        w.UpLoadSt->setItemIndex(1); // LFU: the Load's frames tie at 0
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.LoadClick();
        w.RunClick();
        ExplanationText* text = box(f)->Explanation;
        QVERIFY(text->isReadOnly());
        QVERIFY(text->text().contains("у кадров 1, 2, 3, 4"));
        QTRY_VERIFY(text->whole());
        QVERIFY(text->font().pixelSize() >= ExplanationText::SmallestType);
        QCOMPARE(text->verticalScrollBar()->maximum(), 0);
        // The default window's box holds both references of an LFU fault
        // beside a hit in the largest type or a smaller one.
        QVERIFY(box(f)->ExplanationBox->height() >= 120);

        QStringList many;
        for (int i = 0; i < 12; ++i)
            many << text->text();
        text->setText(many.join('\n'));
        QScrollBar* bar = text->verticalScrollBar();
        QTRY_VERIFY2(bar->maximum() > 0, "twelve ties are longer than the box");
        QCOMPARE(text->font().pixelSize(), ExplanationText::SmallestType);
        bar->setValue(bar->maximum());
        w.RunClick();
        QVERIFY(box(f)->Explanation->text().contains("у кадров 2, 3, 4"));
        QCOMPARE(box(f)->Explanation->verticalScrollBar()->value(), 0);
        QTRY_VERIFY(text->whole());
        const QString shown = text->text();
        QTest::keyClicks(text, "abc");
        QCOMPARE(text->text(), shown);
    }

    void bookkeepingFollowsTheTables()
    {
        // Over a long run with switches among the five strategies, row jumps,
        // undos and Loads, the recorder's frames agree after every command
        // with the window's page table, LRU list, LFU table and FIFO list.
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        accept(w, {"12", "40", "40", "4", "1"});
        QRandomGenerator random(5);
        w.LoadClick();
        for (int i = 0; i < 600; ++i) {
            const int action = int(random.bounded(40));
            if (action == 0) {
                w.LoadClick();
            } else if (action < 4 && w.UnDoBtn->isEnabled()) {
                w.UnDoBtnClick();
            } else {
                f.Clock->chooseStrategy(StrategiesIn(StrategyPlace::Window)[static_cast<std::size_t>(i / 40 % 5)]);
                if (action < 7)
                    w.WorkMemoryGrid->setRow(1 + int(random.bounded(w.WorkMemoryGrid->rowCount() - 1)));
                w.RunClick();
            }
            const QString wrong = bookDifference(w, f.recorder().frameBook());
            QVERIFY2(wrong.isEmpty(), qPrintable(QString("after action %1: %2").arg(i).arg(wrong)));
        }
    }

    void endOfFileCountsTheCommandOnly()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        accept(w, {"2", "1", "1", "1", "1"});
        w.LoadClick();
        w.WorkMemoryGrid->setRow(w.WorkMemoryGrid->rowCount() - 1);
        writeSimple(w, w.WorkMemoryGrid->rowCount() - 1);
        w.RunClick();
        QCOMPARE(box(f)->Commands->text(), QString("Выполнено команд: 1"));
        QCOMPARE(box(f)->References->text(), QString("Обращений к страницам: 1"));
        QVERIFY(box(f)->Explanation->text().startsWith("Конец файла"));
    }

    void highlightedRows()
    {
        TVMSimulator w;
        attachFeatures(w);
        accept(w, {"6", "1", "1", "2", "1"});
        for (int r = 1; r <= 60; ++r)
            writeSimple(w, r);
        writeJump(w, 0, 0, 4, 0); // page 4 is on disk: LRU evicts frame 1 (page 1)
        w.LoadClick();
        const QStringList textsBefore = w.PageState->cols(1).toList();
        w.RunClick();
        QCOMPARE(w.PageState->rowColor(5), PageHighlight::pageInColor());
        QCOMPARE(w.PageState->rowColor(2), PageHighlight::evictedColor());
        for (int r : {0, 1, 3, 4, 6})
            QVERIFY(!w.PageState->rowColor(r).isValid());
        QCOMPARE(w.PageState->cell(1, 5), Texts::Memory); // only the drawing is extra
        QCOMPARE(w.PageState->cell(1, 2), Texts::Disk);

        w.UnDoBtnClick();
        for (int r = 0; r < w.PageState->rowCount(); ++r)
            QVERIFY(!w.PageState->rowColor(r).isValid());
        QCOMPARE(w.PageState->cols(1).toList(), textsBefore);

        w.RunClick();
        w.RunClick(); // a hit: the colours of the fault go
        for (int r = 0; r < w.PageState->rowCount(); ++r)
            QVERIFY(!w.PageState->rowColor(r).isValid());
        w.WorkMemoryGrid->setRow(1);
        w.RunClick();
        w.LoadClick();
        for (int r = 0; r < w.PageState->rowCount(); ++r)
            QVERIFY(!w.PageState->rowColor(r).isValid());
    }

    void comparisonOnAClassicString_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("strategy");
        // LRU, LFU, FIFO, optimum, CLOCK, AGING, the run; worked by hand from
        // the memory the Load leaves (docs/STRATEGIES.md has the rules).
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("3 frames under LRU") << 3 << 0 << QStringList{"8", "8", "7", "5", "7", "6", "8"};
        QTest::newRow("3 frames under FIFO") << 3 << 2 << QStringList{"8", "8", "7", "5", "7", "6", "7"};
        QTest::newRow("4 frames under LFU") << 4 << 1 << QStringList{"5", "5", "7", "3", "4", "4", "5"};
    }
    void comparisonOnAClassicString()
    {
        QFETCH(int, frames);
        QFETCH(int, strategy);
        QFETCH(QStringList, faults);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        accept(w, {"6", "1", "1", QString::number(frames), "1"});
        // Load references page 0, then the jumps reference 1,2,3,4,1,2,5,1,2,3,4,5.
        writeReferenceString(w, {1, 2, 3, 4, 1, 2, 5, 1, 2, 3, 4, 5});
        w.UpLoadSt->setItemIndex(strategy);
        w.LoadClick();
        for (int i = 0; i < 12; ++i)
            w.RunClick();
        QCOMPARE(f.recorder().references(), 13);
        QCOMPARE(f.recorder().faults(), faults[6].toInt());

        // What the dialog shows, read while it is open; it is closed first,
        // so that a failed check cannot leave it open.
        bool shown = false;
        QStringList shownFaults, names;
        QString ratio;
        std::vector<FaultChart::Series> series;
        QTimer::singleShot(0, &w, [&] {
            TCompareDialog* d = f.CompareDialog;
            shown = d->isVisible();
            for (int r = 0; r < TCompareDialog::StrategyRows; ++r) {
                shownFaults << d->cellText(r, 1);
                names << d->cellText(r, 0);
            }
            ratio = d->cellText(0, 2);
            series = d->Chart->series();
            d->accept();
        });
        f.CompareBtnClick();
        QVERIFY(shown);
        QCOMPARE(shownFaults, faults);
        QCOMPARE(names, (QStringList{"LRU", "LFU", "FIFO", "Оптимальная", "CLOCK", "AGING", "Ваш запуск"}));
        QCOMPARE(ratio, QString("%1 %").arg(QLocale(QLocale::Russian).toString(100.0 * faults[0].toInt() / 13, 'f', 1)));
        QCOMPARE(int(series.size()), 7);
        for (const auto& s : series) {
            QCOMPARE(int(s.cumulative.size()), 13);
            for (int i = 0; i < 13; ++i)
                QVERIFY(series[3].cumulative[i] <= s.cumulative[i]); // the optimum is never above
        }
    }

    void framesViewShowsBeladysAnomaly_data()
    {
        QTest::addColumn<bool>("cold");
        QTest::addColumn<QString>("anomaly"); // empty: none in FIFO or CLOCK
        // Belady's string after the Load's reference of page 0, 6 pages:
        // from empty frames FIFO faults 10 times with 3 frames, 11 with 4.
        QTest::newRow("cold start") << true << "FIFO: 10 сбоев при 3 кадрах, 11 при 4 — аномалия Белади";
        QTest::newRow("warm start") << false << "";
    }
    void framesViewShowsBeladysAnomaly()
    {
        QFETCH(bool, cold);
        QFETCH(QString, anomaly);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        accept(w, {"6", "1", "1", "3", "1"});
        writeReferenceString(w, {1, 2, 3, 4, 1, 2, 5, 1, 2, 3, 4, 5});
        w.UpLoadSt->setItemIndex(2);
        w.LoadClick();
        for (int i = 0; i < 12; ++i)
            w.RunClick();
        TCompareDialog* d = f.CompareDialog;
        d->setRun(3, 6, f.recorder().referencePages(), f.recorder().referenceFaults());
        d->setStart(cold ? ReplayStart::Cold : ReplayStart::Warm);
        QVERIFY(!d->sweepRunning()); // computed only when the view is shown
        d->Views->setCurrentIndex(TCompareDialog::FramesViewTab);
        QTRY_VERIFY_WITH_TIMEOUT(!d->sweepRunning(), 20000);

        const auto& series = d->FramesChart->series();
        QCOMPARE(int(series.size()), 8); // the comparison's eight strategies, MRU last
        for (const auto& s : series)
            QCOMPARE(s.x, (std::vector<double>{1, 2, 3, 4, 5}));
        const auto fifo = std::find_if(series.begin(), series.end(), [](const auto& s) { return s.name == "FIFO"; });
        QVERIFY(fifo != series.end());
        if (cold)
            QCOMPARE(fifo->cumulative[2] + 1, fifo->cumulative[3]);
        const QString text = d->FramesText->text();
        if (anomaly.isEmpty())
            QVERIFY2(text.startsWith("Аномалии Белади нет"), qPrintable(text));
        else
            QVERIFY2(text.contains(anomaly), qPrintable(text));

        // Beside the curve, the stack distances of the same references; from
        // empty frames they give LRU's curve itself.
        const StackDistanceHistogram& distances = d->Distances->histogram();
        QCOMPARE(distances.references, int(f.recorder().referencePages().size()));
        if (cold) {
            const auto lru = std::find_if(d->sweep().curves.begin(), d->sweep().curves.end(),
                                          [](const SweepCurve& c) { return c.strategy == StrategyId::Lru; });
            QVERIFY(lru != d->sweep().curves.end());
            for (std::size_t k = 0; k < lru->faults.size(); ++k)
                QCOMPARE(distances.lruFaults(d->sweep().minFrames + int(k)), lru->faults[k]);
        }

        // Switching the start again computes anew.
        d->setStart(cold ? ReplayStart::Warm : ReplayStart::Cold);
        QTRY_VERIFY_WITH_TIMEOUT(!d->sweepRunning(), 20000);
        QCOMPARE(d->sweep().curves.size(), std::size_t(8));
    }

    void comparisonAfterStrategySwitchAndRowSelection()
    {
        // The run's own line follows what was executed, switches included,
        // and the optimum stays at or below every line.
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        accept(w, {"20", "30", "30", "4", "1"});
        w.LoadClick();
        for (int i = 0; i < 300; ++i) {
            w.UpLoadSt->setItemIndex(i / 50 % 4);
            if (i % 37 == 0)
                w.WorkMemoryGrid->setRow(1 + (i * 7) % (w.WorkMemoryGrid->rowCount() - 1));
            w.RunClick();
        }
        f.CompareDialog->setRun(4, 20, f.recorder().referencePages(), f.recorder().referenceFaults());
        const auto& series = f.CompareDialog->Chart->series();
        QCOMPARE(series[TCompareDialog::StrategyRows - 1].cumulative.back(), f.recorder().faults());
        for (const auto& s : series)
            for (std::size_t i = 0; i < s.cumulative.size(); ++i)
                QVERIFY(series[3].cumulative[i] <= s.cumulative[i]);
    }
};

QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
