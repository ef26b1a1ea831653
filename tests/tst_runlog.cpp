// The log of the run ("Журнал") against the run recorder it shows: through
// random command sequences, an undo, an undo across a Load and a reset; a
// long run fed to the recorder directly; the dock beside the window and its
// width; the user guide (F1) in both languages, its pictures, links and
// worked examples.
#include "analysis/RunRecorder.h"
#include "analysis/StrategyReplay.h"
#include "features/ClockStrategy.h"
#include "features/HelpWindow.h"
#include "features/RunLog.h"
#include "features/RunLogPanel.h"
#include "features/StatisticsBox.h"
#include "model/SimParams.h"
#include "io/Language.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/CommandDriver.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include <optional>

namespace {

// The parts of a guide a reader depends on: its headings (level and text),
// its tables, the names of its pictures with whether each one loaded, its
// links and the anchors they may reach.
struct GuideOutline {
    QStringList headings;
    int tables = 0;
    QStringList images;
    QStringList missingImages;
    QStringList links;
    QStringList anchors;
};

GuideOutline outlineOf(QTextDocument& doc)
{
    GuideOutline o;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (const int level = block.blockFormat().headingLevel())
            o.headings << QString("%1 %2").arg(level).arg(block.text());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            o.anchors << format.anchorNames();
            if (!format.anchorHref().isEmpty())
                o.links << format.anchorHref();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                o.images << name;
                const QVariant image = doc.resource(QTextDocument::ImageResource, QUrl(name));
                if (qvariant_cast<QImage>(image).isNull() && qvariant_cast<QPixmap>(image).isNull())
                    o.missingImages << name;
            }
        }
    }
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        o.tables += qobject_cast<QTextTable*>(frame) ? 1 : 0;
    return o;
}

// What the log must show, worked out from the recorder's steps alone.
QStringList expectedLines(const RunRecorder& r, const TVMSimulator& w)
{
    QStringList lines;
    int faults = 0;
    const StepRecords& steps = r.steps();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const StepSummary& sum = steps[s].summary;
        const bool load = sum.kind == StepSummary::Kind::Load;
        for (int n = 0; n < sum.noteCount; ++n) {
            const ReferenceNote& note = sum.notes[static_cast<std::size_t>(n)];
            faults += note.fault ? 1 : 0;
            lines << QStringList{QString::number(s),
                                 load ? QString() : QString::number(steps[s].row),
                                 load ? QStringLiteral("Загрузка") : w.WorkMemoryGrid->cell(2, steps[s].row),
                                 QString::number(note.page),
                                 note.fault ? QStringLiteral("прерывание") : QStringLiteral("попадание"),
                                 QString::number(note.frame),
                                 note.fault ? QString::number(note.evicted) : QString(),
                                 load ? QString() : RunLog::strategyName(sum.strategy),
                                 QString::number(faults)}
                         .join(QLatin1Char('|'));
        }
    }
    return lines;
}

// The log's lines, every column as shown.
QStringList shownLines(const RunLog& log)
{
    QStringList lines;
    for (int i = 0; i < log.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < RunLog::ColumnCount; ++c)
            cells << log.data(log.index(i, c)).toString();
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// The log as the user sees it: its refresh comes once the command is over.
RunLog& logOf(SimulatorFeatures& f)
{
    QCoreApplication::sendPostedEvents();
    return *f.LogPanel->log();
}

// A chain of jumps from row 1 whose targets lie on the given pages, so that
// run command k references pages[k] alone.
void writeReferenceString(TVMSimulator& w, const QList<int>& pages)
{
    int page = 0, offset = 0;
    for (int k = 0; k < pages.size(); ++k) {
        const int nextOffset = (k + 1) % (SimParams.InstructionsPerPage - 1);
        setInstruction(*w.WorkMemoryGrid, SimParams.InstructionsPerPage * page + offset + 1, Texts::Jump,
                       pages[k], nextOffset);
        page = pages[k];
        offset = nextOffset;
    }
}

// A loaded program of plain commands on 6 pages, with row 1 a data access
// to page 3 (two references in one command).
void loadProgram(TVMSimulator& w, int frames)
{
    QVERIFY(acceptParameters(w, parameterTexts(6, 1, 1, frames, 1)));
    listProgram(w);
    for (int r = 1; r < w.WorkMemoryGrid->rowCount(); ++r)
        setInstruction(*w.WorkMemoryGrid, r, Texts::Simple);
    setInstruction(*w.WorkMemoryGrid, 1, Texts::Data, 3);
    w.LoadClick();
}

} // namespace

class TestRunLog : public QObject {
    Q_OBJECT
private:
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_catcher.emplace();
        SeedRandom(5);
    }
    void cleanup() { m_catcher.reset(); }

    // Every command of a random sequence (parameters, Load, steps, undos,
    // resets, end of file, strategy switches), with the log refreshed after
    // some commands only, so that a refresh often catches up on several.
    void followsRandomRuns_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::newRow("seed 3") << quint64(3);
        QTest::newRow("seed 41") << quint64(41);
        QTest::newRow("seed 977") << quint64(977);
    }
    void followsRandomRuns()
    {
        QFETCH(quint64, seed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        SimParams = TSimParams();
        StepRegisters = TStepRegisters();
        SeedRandom(seed);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        RunLog& log = *f.LogPanel->log();
        QAbstractItemModelTester tester(&log, QAbstractItemModelTester::FailureReportingMode::QtTest);
        CommandDriver driver(w, f, seed, folder.path());
        int longest = 0;
        for (int i = 0; i < 1500; ++i) {
            QVERIFY2(driver.run(1), qPrintable(driver.failure()));
            if (i % 3 != 0)
                continue;
            QCoreApplication::sendPostedEvents();
            QCOMPARE(shownLines(log), expectedLines(f.recorder(), w));
            longest = std::max(longest, log.rowCount());
        }
        QVERIFY(longest > 20); // the run got somewhere
    }

    void undoRemovesTheUndoneStep_data()
    {
        QTest::addColumn<bool>("refreshedAfterLoad");
        QTest::newRow("the log refreshed after the Load") << true;
        QTest::newRow("the undo before the log's refresh") << false;
    }
    void undoRemovesTheUndoneStep()
    {
        QFETCH(bool, refreshedAfterLoad);
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        loadProgram(w, 2);
        QCOMPARE(logOf(f).rowCount(), 1);
        for (int i = 0; i < 6; ++i)
            w.RunClick();
        const QStringList before = shownLines(logOf(f));
        QCOMPARE(before.size(), 1 + 2 + 5); // the Load, row 1 with its data access, five plain rows
        QCOMPARE(before, expectedLines(f.recorder(), w));
        QVERIFY(before[1].startsWith("1|1|Доступ к данным|3|прерывание|"));

        // One step and its undo: the lines before it, exactly.
        QSignalSpy resets(&logOf(f), &QAbstractItemModel::modelReset);
        QSignalSpy removed(&logOf(f), &QAbstractItemModel::rowsRemoved);
        w.WorkMemoryGrid->setRow(1);
        w.RunClick();
        QCOMPARE(logOf(f).rowCount(), before.size() + 2);
        w.UnDoBtnClick();
        QCOMPARE(shownLines(logOf(f)), before);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(removed.count(), 1);

        // A step, its undo and another step before the log's refresh: the
        // other step's lines in the place of the first one's.
        w.WorkMemoryGrid->setRow(1);
        w.RunClick();
        QCOMPARE(logOf(f).rowCount(), before.size() + 2);
        w.UnDoBtnClick();
        w.WorkMemoryGrid->setRow(3);
        w.RunClick();
        QCOMPARE(shownLines(logOf(f)), expectedLines(f.recorder(), w));
        QCOMPARE(logOf(f).rowCount(), before.size() + 1);
        w.UnDoBtnClick();
        QCOMPARE(shownLines(logOf(f)), before);

        // A step, a Load, then the undo of the step: the run before the
        // step comes back across the Load.
        w.RunClick();
        const QStringList withStep = shownLines(logOf(f));
        w.LoadClick();
        if (refreshedAfterLoad)
            QCOMPARE(shownLines(logOf(f)), QStringList{"0||Загрузка|0|попадание|0|||0"});
        w.UnDoBtnClick();
        QCOMPARE(shownLines(logOf(f)), before);
        QCOMPARE(shownLines(logOf(f)), expectedLines(f.recorder(), w));
        QVERIFY(withStep.size() > before.size());

        // A Load and a step with no refresh between them: the step's lines
        // follow the Load's, not the old run's.
        w.LoadClick();
        w.RunClick();
        QCOMPARE(shownLines(logOf(f)), expectedLines(f.recorder(), w));
        QCOMPARE(logOf(f).rowCount(), 1 + f.recorder().lastStep().noteCount);

        w.Erase1Click();
        QCOMPARE(logOf(f).rowCount(), 0);
    }

    void strategyAndCommandColumns()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        loadProgram(w, 1);
        const QStringList names{"LRU", "LFU", "FIFO", "RND"};
        for (int s = 0; s < 4; ++s) {
            w.UpLoadSt->setItemIndex(s);
            w.RunClick();
        }
        const RunLog& log = logOf(f);
        // Row 1: data page 3 into the one frame, then page 0 back.
        QCOMPARE(log.text(1, RunLog::EvictedColumn), QString("0"));
        QCOMPARE(log.text(2, RunLog::EvictedColumn), QString("3"));
        QCOMPARE(log.text(2, RunLog::FaultsColumn), QString("2"));
        for (int line = 1; line < log.rowCount(); ++line)
            QCOMPARE(log.text(line, RunLog::StrategyColumn), names[log.stepOf(line) - 1]);
        QCOMPARE(log.text(3, RunLog::CommandColumn), Texts::Simple);
        QCOMPARE(log.text(3, RunLog::RowColumn), QString("2"));
        QCOMPARE(log.text(0, RunLog::StrategyColumn), QString());
        QCOMPARE(RunLog::strategyName(StrategyId::Clock), QString("CLOCK"));
        QCOMPARE(RunLog::strategyName(std::nullopt), QString());
        QCOMPARE(log.text(log.rowCount(), RunLog::PageColumn), QString()); // past the end: nothing
    }

    // A fault's line: a pale red background in every column, its result
    // bold and dark red; a hit's line keeps the view's own colours.
    void faultsStandOut()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        loadProgram(w, 2);
        w.RunClick(); // row 1: data page 3 faults, page 0 hits
        const RunLog& log = logOf(f);
        QCOMPARE(log.rowCount(), 3);
        const auto cell = [&log](int line, int column, int role) { return log.data(log.index(line, column), role); };
        for (int line = 0; line < log.rowCount(); ++line) {
            const bool fault = log.text(line, RunLog::ResultColumn) == "прерывание";
            QCOMPARE(log.faultAt(line), fault);
            QCOMPARE(fault, line == 1);
            for (int column = 0; column < RunLog::ColumnCount; ++column) {
                const QVariant background = cell(line, column, Qt::BackgroundRole);
                QCOMPARE(background.isValid(), fault);
                if (fault)
                    QCOMPARE(background.value<QBrush>().color(), QColor(RunLog::FaultBackground));
            }
            const QVariant font = cell(line, RunLog::ResultColumn, Qt::FontRole);
            QCOMPARE(font.isValid() && font.value<QFont>().bold(), fault);
            QCOMPARE(cell(line, RunLog::ResultColumn, Qt::ForegroundRole).isValid(), fault);
            QVERIFY(!cell(line, RunLog::PageColumn, Qt::FontRole).isValid());
        }
        QCOMPARE(cell(1, RunLog::ResultColumn, Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(RunLog::FaultText));
        // The command's text whole under the pointer.
        QCOMPARE(cell(1, RunLog::CommandColumn, Qt::ToolTipRole).toString(), log.text(1, RunLog::CommandColumn));
        QVERIFY(!log.faultAt(log.rowCount()));
    }

    // 100,000 references fed to the recorder directly: each command adds
    // its lines, an undo takes them off, neither rebuilds the log, and the
    // view holds no widget per line.
    void longRun()
    {
        RunRecorder r;
        RunLog log(r);
        r.runLoaded(4);
        r.pageReferenced(0, false, 0);
        log.runReplaced();
        log.refresh();
        QCOMPARE(log.rowCount(), 1);
        int faults = 0;
        for (int c = 1; c < 50000; ++c) {
            r.commandStarted(c, StrategiesIn(StrategyPlace::Window)[static_cast<std::size_t>(c % 5)]);
            for (int k = 0; k < 2; ++k) {
                const auto page = static_cast<std::uint16_t>((c * 7 + k * 3) % 11);
                const bool fault = (c + k) % 3 == 0;
                if (fault) {
                    r.pageIn(page, c % 4, (c + 5) % 11);
                    ++faults;
                }
                r.pageReferenced(page, fault, c % 4);
            }
            r.commandFinished(false);
        }
        r.commandStarted(50000, StrategyId::Lru);
        r.pageReferenced(9, false, 2);
        r.commandFinished(false);
        log.refresh();
        QCOMPARE(log.rowCount(), 100000);
        const int last = log.rowCount() - 1;
        QCOMPARE(log.data(log.index(last, RunLog::StepColumn)).toString(), QString("50000"));
        QCOMPARE(log.data(log.index(last, RunLog::PageColumn)).toString(), QString("9"));
        QCOMPARE(log.data(log.index(last, RunLog::ResultColumn)).toString(), QString("попадание"));
        QCOMPARE(log.data(log.index(last, RunLog::FaultsColumn)).toString(), QString::number(faults));
        QCOMPARE(log.data(log.index(last - 1, RunLog::EvictedColumn)).toString(),
                 log.text(last - 1, RunLog::ResultColumn) == "прерывание" ? QString::number((49999 + 5) % 11)
                                                                          : QString());

        QTableView view;
        view.setModel(&log);
        view.resize(500, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.scrollToBottom();
        QVERIFY(view.findChildren<QWidget*>().size() < 40);

        QSignalSpy resets(&log, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&log, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&log, &QAbstractItemModel::rowsRemoved);
        r.commandStarted(7, StrategyId::Lfu);
        r.pageReferenced(1, false, 1);
        r.pageReferenced(2, false, 2);
        r.commandFinished(false);
        log.refresh();
        QCOMPARE(log.rowCount(), 100002);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted[0][1].toInt(), 100000);
        QCOMPARE(inserted[0][2].toInt(), 100001);
        r.commandUndone();
        log.refresh();
        QCOMPARE(log.rowCount(), 100000);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed[0][1].toInt(), 100000);
        QCOMPARE(resets.count(), 0);
        log.refresh(); // nothing new: nothing changes
        QCOMPARE(inserted.count() + removed.count(), 2);
    }

    // The window's own menu items first and in their order, then "Вид" and
    // "Справка"; the log hidden at start, and the window wider by the
    // dock's width while it is shown, its client area and controls as they
    // were.
    void menusAndDock()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList captions;
        for (const QAction* a : w.menuBar()->actions())
            captions << shownText(a);
        QCOMPARE(captions.mid(0, 5), (QStringList{"Инициализация", "Загрузка", "Выполнение", "Авторы", "Выход"}));
        QCOMPARE(captions.indexOf("Вид"), 6);
        QCOMPARE(captions.indexOf("Справка"), 8);
        QCOMPARE(f.ViewMenu->actions(), QList<QAction*>{f.LogPanel->showAction()});
        QAction* show = f.LogPanel->showAction();
        QCOMPARE(shownText(show), QString("Журнал"));
        QVERIFY(show->isCheckable() && !show->isChecked());
        QCOMPARE(show->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
        QCOMPARE(f.HelpAction->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(f.HelpMenu->actions().contains(f.HelpAction));

        QVERIFY(f.LogPanel->isHidden());
        QCOMPARE(w.frameGeometry().size(), QSize(690, 637));
        const QSize client = w.clientArea()->size();
        const QRect box = f.StatBox->geometry();
        const QPoint listing = w.WorkMemoryGrid->mapTo(&w, QPoint(0, 0));
        const int width = w.width();
        QVERIFY(!(f.LogPanel->features() & QDockWidget::DockWidgetFloatable));

        for (int round = 0; round < 2; ++round) {
            show->trigger();
            QVERIFY(f.LogPanel->isVisible());
            QVERIFY(show->isChecked());
            QCOMPARE(w.dockWidgetArea(f.LogPanel), Qt::RightDockWidgetArea);
            QTRY_COMPARE(w.width(), width + f.LogPanel->addedWidth());
            QVERIFY(f.LogPanel->addedWidth() >= f.LogPanel->width());
            QTRY_COMPARE(w.clientArea()->size(), client);
            QCOMPARE(f.StatBox->geometry(), box);
            QCOMPARE(w.WorkMemoryGrid->mapTo(&w, QPoint(0, 0)), listing);
            QVERIFY(f.LogPanel->geometry().left() >= w.clientArea()->geometry().right());

            // Closed by the menu the first time, by the dock's close button the second.
            if (round == 0)
                show->trigger();
            else
                QVERIFY(!f.LogPanel->close() || f.LogPanel->isHidden());
            QVERIFY(f.LogPanel->isHidden());
            QVERIFY(!show->isChecked());
            QTRY_COMPARE(w.width(), width);
            QTRY_COMPARE(w.clientArea()->size(), client);
            // The bevel below the menu bar spans the client area again.
            QTRY_COMPARE(w.Bevel1->width(), client.width());
        }
    }

    void logShowsTheNewestLine()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        loadProgram(w, 2);
        for (int i = 0; i < 60; ++i)
            w.RunClick();
        f.LogPanel->showAction()->trigger();
        QTableView* view = f.LogPanel->View;
        QCoreApplication::sendPostedEvents();
        QScrollBar* bar = view->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        w.RunClick();
        QCoreApplication::sendPostedEvents();
        QTRY_COMPARE(bar->value(), bar->maximum());
        // Scrolled up by the user: the log stays there.
        bar->setValue(0);
        w.RunClick();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(bar->value(), 0);
        QCOMPARE(logOf(f).rowCount(), int(f.recorder().referencePages().size()));
    }

    void helpOpensWithF1()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(f.Help->isHidden());
        QCOMPARE(shownText(f.HelpAction), QString("Руководство пользователя"));
        QTest::keyClick(&w, Qt::Key_F1);
        QTRY_VERIFY(f.Help->isVisible());
        QVERIFY(f.Help->isWindow());
        QVERIFY(!f.Help->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The guide in Russian, titled by its first heading.
        QCOMPARE(f.Help->windowTitle(), QString("Руководство пользователя"));
        const QString text = f.Help->Browser->toPlainText();
        for (const char* name : {"LRU", "LFU", "FIFO", "RND", "CLOCK", "AGING", "Загрузка", "кадр",
                                 "Проверка знаний", "vmsim analyze", "vmsim task new", "vmsim task run", "--lang"})
            QVERIFY2(text.contains(QString::fromUtf8(name)), name);
        QVERIFY(text.contains("то же, что физическая страница"));
        // Open again from the menu while it is open: the one window, in front.
        f.HelpAction->trigger();
        QCOMPARE(w.findChildren<HelpWindow*>().size(), 1);
        QVERIFY(f.Help->isVisible());
        // The main window's commands stay usable beside it.
        QVERIFY(w.Simparameters1->isEnabled());
        // Escape closes it, as a dialog.
        f.Help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.Help));
        QTest::keyClick(f.Help->Browser, Qt::Key_Escape);
        QTRY_VERIFY(f.Help->isHidden());
    }

    // Each guide: its sections, every picture loaded from the program's
    // resources, every link of its contents reaching a heading, and the
    // English one the translation of the Russian one, section for section,
    // table for table, picture for picture.
    void guidesAreWhole()
    {
        QWidget parent;
        HelpWindow ru(&parent, HelpWindow::guidePage(Language::Russian));
        HelpWindow en(&parent, HelpWindow::guidePage(Language::English));
        const GuideOutline r = outlineOf(*ru.Browser->document());
        const GuideOutline e = outlineOf(*en.Browser->document());
        QCOMPARE(ru.windowTitle(), QString("Руководство пользователя"));
        QCOMPARE(en.windowTitle(), QString("User Guide"));
        for (const char* heading : {"2 Первый запуск шаг за шагом", "2 Что показывает окно", "3 Листинг («Содержание файла»)",
                                    "3 Таблица Виртуальных Страниц", "3 Вкладки стратегий", "3 Статистика",
                                    "2 Правила стратегий", "3 CLOCK — второй шанс",
                                    "2 Сравнение стратегий и аномалия Белади", "2 Задания и проверка знаний",
                                    "2 Командная строка"})
            QVERIFY2(r.headings.contains(QString::fromUtf8(heading)), heading);
        for (const GuideOutline* o : {&r, &e}) {
            QVERIFY(!o->images.isEmpty());
            QCOMPARE(o->missingImages, QStringList());
            QVERIFY(o->links.size() >= 8);
            for (const QString& link : o->links) {
                QVERIFY2(link.startsWith('#'), qPrintable(link));
                QVERIFY2(o->anchors.contains(link.mid(1)), qPrintable(link));
            }
        }
        auto levels = [](const QStringList& headings) {
            QString l;
            for (const QString& h : headings)
                l += h.at(0);
            return l;
        };
        QCOMPARE(levels(e.headings), levels(r.headings));
        QCOMPARE(e.tables, r.tables);
        // The same pictures in the same places; the English guide may show
        // a picture made in English, "name-en.png" for "name.png".
        QStringList englishAsRussian = e.images;
        for (QString& name : englishAsRussian)
            if (name.endsWith(QLatin1String("-en.png")))
                name = name.chopped(7) + QLatin1String(".png");
        QCOMPARE(englishAsRussian, r.images);
        QCOMPARE(e.links.size(), r.links.size());
    }

    // A switch of the language shows the other guide at once, open or not,
    // with its title and the command's text; the way back shows the same
    // Russian guide as before.
    void guideFollowsTheLanguage()
    {
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.show();
        f.HelpAction->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(f.Help));
        const QString russian = f.Help->Browser->toPlainText();
        QWidget parent;
        HelpWindow english(&parent, HelpWindow::guidePage(Language::English));

        QVERIFY(SwitchLanguage(Language::English));
        QTRY_COMPARE(f.Help->windowTitle(), QString("User Guide"));
        QCOMPARE(f.Help->Browser->toPlainText(), english.Browser->toPlainText());
        QTRY_COMPARE(shownText(f.HelpAction), QCoreApplication::translate("HelpWindow", "Руководство пользователя"));
        f.Help->close();

        QVERIFY(SwitchLanguage(Language::Russian));
        QTRY_COMPARE(f.Help->windowTitle(), QString("Руководство пользователя"));
        QCOMPARE(f.Help->Browser->toPlainText(), russian);
        QTRY_COMPARE(shownText(f.HelpAction), QString("Руководство пользователя"));
    }

    void missingHelpPageSaysSo()
    {
        QWidget parent;
        HelpWindow help(&parent, QStringLiteral(":/help/no-such-page.md"));
        QVERIFY(help.Browser->toPlainText().contains("не найдена"));
        QCOMPARE(help.windowTitle(), QString("Справка"));
    }

    // The worked examples of the guide, run in the window (LRU, LFU, FIFO)
    // and replayed (all four): the Load's reference of page 0, then four
    // references on three frames; each line page, result, frame, evicted
    // page.
    void workedExamplesOfTheHelp_data()
    {
        QTest::addColumn<QString>("strategy"); // its key
        QTest::addColumn<QList<int>>("references");
        QTest::addColumn<QStringList>("lines");
        const QString load = "0 попадание 0 ";
        QTest::newRow("LRU") << "lru" << QList<int>{3, 0, 4, 1}
                             << QStringList{load, "3 прерывание 1 1", "0 попадание 0 ", "4 прерывание 2 2",
                                            "1 прерывание 1 3"};
        QTest::newRow("LFU") << "lfu" << QList<int>{2, 3, 2, 4}
                             << QStringList{load, "2 попадание 2 ", "3 прерывание 1 1", "2 попадание 2 ",
                                            "4 прерывание 0 0"};
        QTest::newRow("FIFO") << "fifo" << QList<int>{3, 0, 4, 1}
                              << QStringList{load, "3 прерывание 0 0", "0 прерывание 1 1", "4 прерывание 2 2",
                                             "1 прерывание 0 3"};
        QTest::newRow("CLOCK") << "clock" << QList<int>{3, 1, 4, 0}
                               << QStringList{load, "3 прерывание 0 0", "1 попадание 1 ", "4 прерывание 2 2",
                                              "0 прерывание 1 1"};
    }
    void workedExamplesOfTheHelp()
    {
        QFETCH(QString, strategy);
        QFETCH(QList<int>, references);
        QFETCH(QStringList, lines);
        const StrategyId id = StrategyFromKey(strategy).value();
        // The guide gives these very references.
        QWidget parent;
        const HelpWindow guide(&parent, HelpWindow::guidePage(Language::Russian));
        QStringList named;
        for (int page : references)
            named << QString::number(page);
        QVERIFY(guide.Browser->toPlainText().contains("обращения " + named.join(", ")));

        std::vector<PageNumber> string{0};
        std::vector<int> faults;
        int count = 0;
        for (int k = 0; k < lines.size(); ++k) {
            if (k > 0)
                string.push_back(static_cast<PageNumber>(references[k - 1]));
            count += lines[k].contains("прерывание") ? 1 : 0;
            faults.push_back(count);
        }
        QCOMPARE(ReplayReferences(id, 3, 6, string).cumulative, faults);
        if (id == StrategyId::Clock)
            return; // CLOCK's frames are checked by hand in docs/STRATEGIES.md's terms

        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        QVERIFY(acceptParameters(w, parameterTexts(6, 1, 1, 3, 1)));
        listProgram(w);
        writeReferenceString(w, references);
        f.Clock->chooseStrategy(id);
        w.LoadClick();
        for (int k = 0; k < references.size(); ++k)
            w.RunClick();
        const RunLog& log = logOf(f);
        QStringList shown;
        for (int i = 0; i < log.rowCount(); ++i)
            shown << QStringList{log.text(i, RunLog::PageColumn), log.text(i, RunLog::ResultColumn),
                                 log.text(i, RunLog::FrameColumn), log.text(i, RunLog::EvictedColumn)}
                         .join(' ');
        QCOMPARE(shown, lines);
    }
};

QTEST_MAIN(TestRunLog)
#include "tst_runlog.moc"
