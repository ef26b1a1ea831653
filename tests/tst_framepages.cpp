// The page in each frame beside the LRU and FIFO lists and in the LFU
// table's frame cells, with the next victim marked: against the page table
// after random runs with strategy switches, undos and Loads; the lists' items
// and the table's cells as a window without the feature has them; read only
// while a tab is shown, once per command; emptied by the reset.
#include "features/FramePages.h"
#include "model/SimParams.h"
#include "platform/ListBox.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/SimTestSupport.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <optional>
#include <random>

namespace {

// Lets the window handle what the command queued, and paint.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The page in each frame, read from the page table independently of the
// feature: row p + 1 is page p, "Memory" with its frame or "Disk" with -1.
QHash<int, int> pagesInFrames(const TVMSimulator& w)
{
    QHash<int, int> pages;
    const TVertGrid& table = *w.PageState;
    for (int r = 1; r < table.rowCount(); ++r) {
        if (table.cell(1, r).trimmed() == QLatin1String("Memory"))
            pages.insert(table.cell(2, r).trimmed().toInt(), r - 1);
    }
    return pages;
}

QString expectedText(const QHash<int, int>& pages, const QString& frameText)
{
    const auto it = pages.constFind(frameText.trimmed().toInt());
    return it == pages.constEnd() ? QString() : QString::number(*it);
}

// A list's column against the page table: every item's page, the mark on
// the last item, each row in view level with its item.
bool checkColumn(const TVMSimulator& w, const ListBox& list, const FramePageColumn& column, const char* what)
{
    const QHash<int, int> pages = pagesInFrames(w);
    for (int i = 0; i < list.count(); ++i) {
        const QString want = expectedText(pages, list.item(i));
        if (column.pageText(i) != want) {
            qWarning("%s item %d (frame %s): page '%s', expected '%s'", what, i, qPrintable(list.item(i)),
                     qPrintable(column.pageText(i)), qPrintable(want));
            return false;
        }
    }
    const int marked = pages.isEmpty() ? -1 : list.count() - 1;
    if (column.markedItem() != marked) {
        qWarning("%s: item %d marked, expected %d", what, column.markedItem(), marked);
        return false;
    }
    if (!column.isVisible())
        return true;
    const QWidget* sheet = column.parentWidget();
    for (int i = 0; i < list.count(); ++i) {
        const QRect item = list.visualRect(list.model()->index(i, 0));
        if (item.bottom() < 0 || item.top() >= list.viewport()->height())
            continue;
        const QRect row = column.itemRect(i).translated(column.pos());
        const QPoint itemTop = list.viewport()->mapTo(sheet, item.topLeft());
        if (row.top() != itemTop.y() || row.height() != item.height()) {
            qWarning("%s item %d: row at %d+%d, item at %d+%d", what, i, row.top(), row.height(), itemTop.y(),
                     item.height());
            return false;
        }
    }
    return true;
}

// The LFU table's notes against the page table, through the grid's own
// annotation hook: "стр. p" in every frame cell, the last row marked.
bool checkLfu(const TVMSimulator& w)
{
    const QHash<int, int> pages = pagesInFrames(w);
    const TVertGrid& grid = *w.LFUStack;
    const int last = grid.rowCount() - 1;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const StringGrid::CellAnnotation counter = grid.cellAnnotation(0, r);
        const StringGrid::CellAnnotation frame = grid.cellAnnotation(1, r);
        const QString page = expectedText(pages, grid.cell(1, r));
        const QString want = page.isEmpty() ? QString() : QStringLiteral("стр. ") + page;
        const bool marked = !pages.isEmpty() && r == last;
        if (frame.text != want || (!page.isEmpty() && frame.fallback != page)
            || counter.background.isValid() != marked || frame.background.isValid() != marked
            || counter.text.isEmpty() == marked) {
            qWarning("LFU row %d (frame %s): note '%s'/'%s'%s, expected '%s'%s", r, qPrintable(grid.cell(1, r)),
                     qPrintable(frame.text), qPrintable(counter.text), frame.background.isValid() ? " marked" : "",
                     qPrintable(want), marked ? " marked" : "");
            return false;
        }
    }
    return true;
}

bool checkAll(const TVMSimulator& w, const FramePages& p)
{
    return checkColumn(w, *w.LRUStack, *p.LruPages, "LRU") && checkColumn(w, *w.FIFOStack, *p.FifoPages, "FIFO")
           && checkLfu(w);
}

QImage onScreen(QWidget& w, const QRect& part)
{
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(part);
}

QImage rendered(QWidget& w, const QRect& part)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(part);
}

// The strategy panel's place in the window.
QRect stackPart(TVMSimulator& w)
{
    return QRect(w.StackPanel->mapTo(&w, QPoint(0, 0)), w.StackPanel->size());
}

int countPixels(const QImage& image, const QRect& rect, const QColor& color)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

FramePages& pagesOf(SimulatorFeatures& f)
{
    return *f.Pages;
}

} // namespace

class TestFramePages : public QObject {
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
    void cleanup()
    {
        m_catcher.reset();
        ReleaseRandomSeed();
    }

    // Random runs under LRU, LFU and FIFO with switches, undos, Loads,
    // chosen rows and scrolled lists; a twin window without the features
    // gets the same commands.
    void pagesFollowEveryCommand_data()
    {
        QTest::addColumn<QStringList>("parameters"); // pages, jumps, accesses, frames, KB
        QTest::addColumn<quint64>("seed");
        QTest::newRow("few frames") << QStringList{"7", "30", "10", "4", "5"} << quint64(3);
        QTest::newRow("lists that scroll") << QStringList{"40", "60", "60", "24", "1"} << quint64(5);
        QTest::newRow("one frame") << QStringList{"6", "20", "20", "1", "1"} << quint64(9);
    }
    void pagesFollowEveryCommand()
    {
        QFETCH(QStringList, parameters);
        QFETCH(quint64, seed);
        TVMSimulator w;
        FramePages& pages = pagesOf(attachFeatures(w));
        TVMSimulator twin;
        SeedRandom(seed);
        runParameterCommand(w, parameters);
        SeedRandom(seed);
        runParameterCommand(twin, parameters);
        QVERIFY(showWindow(w));
        QVERIFY(w.Load->isEnabled());

        // The headings stand level with the lists' own labels.
        QCOMPARE(pages.LruHeading->text(), QStringLiteral("Вирт. стр."));
        QCOMPARE(pages.LruHeading->y(), w.Label6->y());
        QCOMPARE(pages.FifoHeading->y(), w.Label7->y());
        QCOMPARE(pages.LruPages->geometry().top(), w.LRUStack->geometry().top());
        QCOMPARE(pages.FifoPages->geometry().bottom(), w.FIFOStack->geometry().bottom());
        QVERIFY(pages.LruPages->geometry().left() > w.LRUStack->geometry().right());
        QVERIFY(pages.LruPages->geometry().right() < w.LRUStackPanel->width());

        std::mt19937 rng(static_cast<std::uint32_t>(seed));
        const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const auto both = [&](const std::function<void(TVMSimulator&)>& command) {
            command(w);
            command(twin);
        };
        both([](TVMSimulator& v) { v.LoadClick(); });
        QStringList lruBeforeStep, fifoBeforeStep;
        int undos = 0, switches = 0;
        for (int step = 0; step < 150; ++step) {
            const int c = pick(20);
            QString what;
            if (c < 12) {
                what = QStringLiteral("run");
                lruBeforeStep.clear();
                fifoBeforeStep.clear();
                for (int i = 0; i < w.LRUStack->count(); ++i)
                    lruBeforeStep.append(pages.LruPages->pageText(i));
                for (int i = 0; i < w.FIFOStack->count(); ++i)
                    fifoBeforeStep.append(pages.FifoPages->pageText(i));
                QTest::mouseClick(w.BitRun, Qt::LeftButton);
                twin.RunClick();
            } else if (c < 14 && w.UnDoBtn->isEnabled()) {
                what = QStringLiteral("undo");
                QTest::mouseClick(w.UnDoBtn, Qt::LeftButton);
                twin.UnDoBtnClick();
                ++undos;
            } else if (c < 17) {
                const int strategy = pick(3);
                what = QStringLiteral("strategy %1").arg(strategy);
                both([strategy](TVMSimulator& v) { v.UpLoadSt->setItemIndex(strategy); });
                ++switches;
            } else if (c < 18) {
                const int row = 1 + pick(w.WorkMemoryGrid->rowCount() - 1);
                what = QStringLiteral("row %1").arg(row);
                both([row](TVMSimulator& v) { v.WorkMemoryGrid->setRow(row); });
            } else if (c < 19) {
                what = QStringLiteral("scroll");
                for (ListBox* list : {w.LRUStack, w.FIFOStack})
                    list->verticalScrollBar()->setValue(pick(list->verticalScrollBar()->maximum() + 1));
            } else {
                what = QStringLiteral("load");
                both([](TVMSimulator& v) { v.LoadClick(); });
            }
            settle();
            const QString context = QStringLiteral("step %1: %2").arg(step).arg(what);
            QVERIFY2(tables(w) == tables(twin), qPrintable(context + ": the tables differ from the twin's"));
            QVERIFY2(checkAll(w, pages), qPrintable(context));
            if (what == QLatin1String("undo") && !lruBeforeStep.isEmpty()) {
                // The undo gives back the pages shown before the run command.
                for (int i = 0; i < lruBeforeStep.size(); ++i)
                    QCOMPARE(pages.LruPages->pageText(i), lruBeforeStep.at(i));
                for (int i = 0; i < fifoBeforeStep.size(); ++i)
                    QCOMPARE(pages.FifoPages->pageText(i), fifoBeforeStep.at(i));
            }
            // What is on screen is what a fresh render shows: the columns
            // and the table's notes were repainted with the command.
            const QRect part = stackPart(w);
            if (onScreen(w, part) != rendered(w, part)) {
                onScreen(w, part).save(QStringLiteral("framepages-screen.png"));
                rendered(w, part).save(QStringLiteral("framepages-fresh.png"));
                QFAIL(qPrintable(context + ": the screen differs from a fresh render"));
            }
        }
        QVERIFY(undos > 0 && switches > 0);
    }

    // The mark as drawn: the marked row of a column and the LFU table's
    // last row in the victim's colour, and nothing else.
    void markDrawnOnTheVictim()
    {
        TVMSimulator w;
        FramePages& pages = pagesOf(attachFeatures(w));
        SeedRandom(4);
        runParameterCommand(w, {"8", "20", "20", "5", "1"});
        QVERIFY(showWindow(w));
        w.LoadClick();
        for (int i = 0; i < 6; ++i)
            w.RunClick();
        settle();
        const QColor victim = FramePageColumn::victimColor();

        const QImage column = pages.LruPages->grab().toImage();
        const QRect last = pages.LruPages->itemRect(w.LRUStack->count() - 1);
        QVERIFY(countPixels(column, last, victim) > last.width() * last.height() / 2);
        QCOMPARE(countPixels(column, pages.LruPages->itemRect(0), victim), 0);

        w.UpLoadSt->setItemIndex(1);
        settle();
        TVertGrid& lfu = *w.LFUStack;
        const QImage grid = lfu.grab().toImage();
        const auto cellRect = [&lfu](int col, int row) {
            return lfu.visualRect(lfu.model()->index(row - 1, col)).translated(lfu.viewport()->pos());
        };
        const int lastRow = lfu.rowCount() - 1;
        QVERIFY(lfu.row() != lastRow);
        for (int col : {0, 1})
            QVERIFY(countPixels(grid, cellRect(col, lastRow), victim) > 0);
        QCOMPARE(countPixels(grid, cellRect(0, 2), victim), 0);
        // The cells keep their texts; the notes are drawing only.
        QCOMPARE(lfu.model()->data(lfu.model()->index(lastRow - 1, 1)).toString(), lfu.cell(1, lastRow));
    }

    // The page table is read only while one of the three tabs is shown,
    // once per command however many references it made, and at once when a
    // tab is shown after commands made while it was hidden.
    void readsOnlyWhileATabIsShown()
    {
        TVMSimulator w;
        FramePages& pages = pagesOf(attachFeatures(w));
        SeedRandom(8);
        runParameterCommand(w, {"12", "40", "40", "6", "1"});
        w.LoadClick();
        for (int i = 0; i < 5; ++i)
            w.RunClick();
        settle();
        QCOMPARE(pages.reads(), 0); // the window is not shown

        QVERIFY(showWindow(w));
        settle();
        QCOMPARE(pages.reads(), 1);
        QVERIFY(checkAll(w, pages));

        for (int i = 0; i < 3; ++i) {
            w.RunClick();
            settle();
        }
        QCOMPARE(pages.reads(), 4);
        for (int i = 0; i < 3; ++i)
            w.RunClick();
        settle();
        QCOMPARE(pages.reads(), 5);
        QVERIFY(checkAll(w, pages));

        // RND has no tab: nothing is read until a tab is shown again.
        w.UpLoadSt->setItemIndex(3);
        QVERIFY(!w.LRUStackPanel->isVisible() && !w.LFUStackPanel->isVisible() && !w.FIFOStackPanel->isVisible());
        for (int i = 0; i < 4; ++i) {
            w.RunClick();
            settle();
        }
        w.UnDoBtnClick();
        settle();
        QCOMPARE(pages.reads(), 5);
        w.UpLoadSt->setItemIndex(1);
        QCOMPARE(pages.reads(), 6);
        QVERIFY(checkAll(w, pages));
        // Switching between shown tabs without a command reads nothing.
        w.UpLoadSt->setItemIndex(2);
        w.UpLoadSt->setItemIndex(0);
        settle();
        QCOMPARE(pages.reads(), 6);
    }

    // The reset empties the columns and notes, also beside the FIFO list and
    // the LFU table that keep their old items until the next Load.
    void resetEmptiesLoadRebuilds()
    {
        TVMSimulator w;
        FramePages& pages = pagesOf(attachFeatures(w));
        SeedRandom(2);
        runParameterCommand(w, {"10", "30", "30", "5", "1"});
        QVERIFY(showWindow(w));
        w.UpLoadSt->setItemIndex(2);
        w.LoadClick();
        for (int i = 0; i < 8; ++i)
            w.RunClick();
        settle();
        QVERIFY(pages.holdsPages());
        QCOMPARE(pages.FifoPages->markedItem(), 4);
        QVERIFY(checkAll(w, pages));

        w.Erase1->trigger();
        settle();
        QVERIFY(!pages.holdsPages());
        runParameterCommand(w, {"9", "30", "30", "3", "1"});
        settle();
        QVERIFY(w.FIFOStackPanel->isVisible());
        QCOMPARE(w.FIFOStack->count(), 5); // the old run's frames, until Load
        for (int i = 0; i < w.FIFOStack->count(); ++i)
            QCOMPARE(pages.FifoPages->pageText(i), QString());
        QCOMPARE(pages.FifoPages->markedItem(), -1);
        for (int r = 1; r < w.LFUStack->rowCount(); ++r) {
            QCOMPARE(w.LFUStack->cellAnnotation(1, r).text, QString());
            QVERIFY(!w.LFUStack->cellAnnotation(0, r).background.isValid());
        }

        w.LoadClick();
        settle();
        QCOMPARE(w.FIFOStack->count(), 3);
        QCOMPARE(pages.FifoPages->markedItem(), 2);
        QVERIFY(checkAll(w, pages));
    }

    // The largest tables: right after every command, and read at a small
    // cost.
    void largestTables()
    {
        TVMSimulator w;
        FramePages& pages = pagesOf(attachFeatures(w));
        SeedRandom(6);
        runParameterCommand(w, {"6553", "10000", "10000", "6552", "1"});
        QVERIFY(showWindow(w));
        w.LoadClick();
        settle();
        QElapsedTimer clock;
        qint64 readTime = 0;
        for (int strategy : {0, 1, 2}) {
            w.UpLoadSt->setItemIndex(strategy);
            for (int i = 0; i < 15; ++i) {
                w.RunClick();
                clock.start();
                settle();
                readTime += clock.nsecsElapsed();
            }
            if (strategy == 1)
                w.UnDoBtnClick();
            settle();
            QVERIFY(checkAll(w, pages));
        }
        qInfo("45 commands with the tables read and painted after each: %lld ms in all",
              static_cast<long long>(readTime / 1000000));
    }
};

QTEST_MAIN(TestFramePages)
#include "tst_framepages.moc"
