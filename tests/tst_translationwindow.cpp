// Tests of the address translation window: what it shows after every step
// against the model (analysis/Translation.h) on OSTEP's one-level example and
// on a two-level walk with a TLB, back by recomputation, the keys, the check
// mode's marks, and the arguments of `vmsim translate --window`.
#include "analysis/Translation.h"
#include "app/WindowStart.h"
#include "features/SimulatorFeatures.h"
#include "features/TaskFiles.h"
#include "support/FeaturesTestSupport.h"
#include "ui/Unit1.h"
#include "analysis/TranslationTask.h"
#include "cli/CommandLine.h"
#include "cli/TranslateCommand.h"
#include "features/TranslationWindow.h"
#include "io/Language.h"
#include "platform/Errors.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Drives a TranslationWindow through its public methods, actions and key presses, and compares
// what its widgets show with an independent run of the model on the same task. Two fixed tasks,
// one with a single level and no TLB and one with two levels and a TLB, feed nearly all the cases;
// a third is drawn from them. Rows of a `_data` function reach their test through QFETCH, so
// TranslationTask has to be a metatype before the first addColumn. Expected texts are in Russian,
// so a test that changes the program's language has to change it back.
Q_DECLARE_METATYPE(TranslationTask)

namespace {

// OSTEP, paging-linear-translate: a 16 KB space of 4 KB pages; page 3 in
// frame 6, so 0x3229 is 0x6229. Physical memory of 32 KB (8 frames).
TranslationTask Ostep(const std::vector<MemoryAccess>& references = {{0x3229, false}, {0x0fff, true}, {0x3000, false}})
{
    // 14 address bits less 12 offset bits leave a 2-bit page number, so there are four pages, 0 to
    // 3. The default references read page 3, write page 0 and read page 3 again; page 0 is not in
    // the map, so the second one has to load it.
    TranslationTask t;
    t.setup.addressBits = 14;
    t.setup.pageBits = 12;
    t.setup.physicalBits = 15;
    t.setup.map = {{3, 6}};
    t.references = references;
    return t;
}

// Two levels (the top 4 of the 8 page-number bits index the directory), a
// 4-entry 2-way TLB, 3 frames, pages 0-15 and 32-47 valid. Step 5 (page
// 0x20: directory 2, table 0) replaces page 2, written back; step 6 is
// invalid; steps 3, 7 and 9 are TLB hits (`vmsim translate` gives the same).
TranslationTask TwoLevels()
{
    TranslationTask t;
    t.setup.addressBits = 16;
    t.setup.pageBits = 8;
    t.setup.physicalBits = 12;
    // Three frames, although 12 physical bits with 256-byte pages would have room for 16. The
    // small number forces replacements by step 5.
    t.setup.frames = 3;
    t.setup.levels = 2;
    t.setup.topBits = 4;
    t.setup.tlbEntries = 4;
    t.setup.tlbWays = 2;
    // One flag for each of the 256 pages that 8 page-number bits can name; the loop then allows
    // 0-15 and 32-47, which leaves page 16 (0x1000) invalid for step 6.
    t.setup.valid.assign(256, false);
    for (int p = 0; p < 16; ++p)
        t.setup.valid[std::size_t(p)] = t.setup.valid[std::size_t(p + 32)] = true;
    // The page is the address divided by 256: 1, 2 (write), 1, 3, 32, 16, 1 (write), 2, 32. At
    // step 5 the frames hold 1, 2 and 3, last used at steps 3, 2 and 4, so LRU takes page 2.
    // Changing or reordering a reference shifts the victims, the TLB hits and the totals that the
    // expected texts are built on.
    t.references = {{0x0110, false}, {0x0220, true},  {0x0115, false}, {0x0330, false}, {0x2010, false},
                    {0x1000, false}, {0x0120, true},  {0x0250, false}, {0x2020, false}};
    return t;
}

// Lowercase digits without padding, so 0x0110 becomes "0x110"; texts searched with it must be
// written the same way.
QString hex(std::uint64_t v)
{
    return QStringLiteral("0x") + QString::number(v, 16);
}

// The row of the table whose column `column` reads `text`; -1: none.
int rowWith(const QTableWidget* table, int column, const QString& text)
{
    // Cells without an item are passed over, since QTableWidget gives null for them. The first
    // match wins, so the column should hold unique texts, such as page numbers.
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, column) && table->item(r, column)->text() == text)
            return r;
    }
    return -1;
}

// The row whose last column starts with the marker, or -1 when no row is marked. The last column
// is taken from the table itself because the one-level and two-level page tables differ in width.
int markedRow(const QTableWidget* table)
{
    const int last = table->columnCount() - 1;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, last) && table->item(r, last)->text().startsWith(u'◀'))
            return r;
    }
    return -1;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls each `_data` slot before its
// namesake. The window under test is a local of the test function, so every data row starts with a
// new one; the program's language is shared by all of them.
class TestTranslationWindow : public QObject {
    Q_OBJECT
private slots:
    void shownValuesFollowTheModel_data();
    void shownValuesFollowTheModel();
    void shownTexts_data();
    void shownTexts();
    void openFileReadsOrRefuses();
    void openedFromTheMenuAndTheStart();
    void languageSwitchKeepsTheStep();
    void keysStepAndUndo();
    void checkModeMarks_data();
    void checkModeMarks();
    void windowArguments_data();
    void windowArguments();
};

void TestTranslationWindow::shownValuesFollowTheModel_data()
{
    QTest::addColumn<TranslationTask>("task");
    QTest::newRow("OSTEP one level") << Ostep();
    QTest::newRow("two levels with a TLB") << TwoLevels();
    // A drawn task: NRU behind a 2-way random TLB, a fifth of the pages invalid.
    TranslationSetup drawn = TwoLevels().setup;
    // Drops the page list of TwoLevels, so that validPercent below decides which pages are valid.
    drawn.valid.clear();
    drawn.strategy.nru = true;
    drawn.nruPeriod = 5;
    drawn.tlbPolicy = TlbPolicy::Rnd;
    TranslationDraw draw;
    draw.count = 40;
    draw.validPercent = 80;
    draw.seed = 11;
    QTest::newRow("drawn NRU with a random TLB") << GenerateTranslationTask(drawn, draw);
}

// Every step forward and then every step back: the window's values are the
// model's, the TLB and page-table rows marked are those of the reference.
void TestTranslationWindow::shownValuesFollowTheModel()
{
    QFETCH(TranslationTask, task);
    TranslationWindow w;
    w.setTask(task);
    // The whole run is worked out once, apart from the window, and gives the expected outcome of
    // each step. Its totals are those of the end only, so they are compared after the last step.
    const TranslationRun run = RunTranslation(task.setup, task.references);
    const bool two = task.setup.levels == 2;
    // The two-level page table has two more columns ahead of the frame. M stands just before the
    // frame in both layouts; V is column 3 with two levels and column 1 with one.
    const int frameColumn = two ? 7 : 5;
    // Compares the window after k references with the model. A failed check returns from the
    // lambda only: the test is marked as failed, but the loops below go on to the next step.
    const auto checkAt = [&](int k) {
        QCOMPARE(w.position(), k);
        // Replays the first k references from the start, because the totals and the modified bits
        // are needed as they stood at step k. Going back is therefore checked against a state that
        // was never undone.
        TranslationMemory model(task.setup, &task.references);
        for (int i = 0; i < k; ++i)
            model.access(task.references[std::size_t(i)]);
        // With no valid reference counted yet, as at step 0, the formula's text is not compared.
        QVERIFY2(w.FormulaText->accessibleDescription().startsWith(FormulaOf(task.setup, model.totals()).text())
                     || model.totals().valid() == 0,
                 qPrintable(w.FormulaText->accessibleDescription()));
        QCOMPARE(w.HistoryList->count(), k);
        if (k == 0)
            return;
        // Step k is the k-th reference, at index k - 1; the same shift applies to the history
        // list.
        const TranslationStep& s = run.steps[std::size_t(k - 1)];
        const TranslationStep& shown = w.steps().back();
        QCOMPARE(shown.page, s.page);
        QCOMPARE(shown.frame, s.frame);
        QCOMPARE(shown.victim, s.victim);
        QCOMPARE(shown.physical, s.physical);
        QVERIFY(w.HistoryList->item(k - 1)->text().contains(hex(s.access.address)));
        const int pageRow = rowWith(w.PageTable, 0, QString::number(s.page));
        QVERIFY(pageRow >= 0);
        QCOMPARE(markedRow(w.PageTable), pageRow);
        // An invalid reference gets no frame and no physical address, and marks no TLB row, so the
        // checks end here. Its page still has a marked row in the page table, with V = 0.
        if (s.result == AccessOutcome::Invalid) {
            QVERIFY(w.PhysicalText->accessibleDescription().contains(QStringLiteral("недопустима")));
            QCOMPARE(w.PageTable->item(pageRow, two ? 3 : 1)->text(), QStringLiteral("0")); // V
            QCOMPARE(markedRow(w.TlbTable), -1);
            return;
        }
        QVERIFY(w.PhysicalText->accessibleDescription().contains(QStringLiteral("= ") + hex(s.physical)));
        QCOMPARE(w.PageTable->item(pageRow, frameColumn)->text(), QString::number(s.frame));
        QCOMPARE(w.PageTable->item(pageRow, frameColumn - 1)->text(), QString::number(int(model.modified(s.page)))); // M
        // Without a TLB its table has no rows at all. With one, a row is marked after a miss as
        // well as after a hit.
        if (s.tlb == TlbOutcome::None) {
            QCOMPARE(w.TlbTable->rowCount(), 0);
        } else {
            const int tlbRow = markedRow(w.TlbTable);
            QVERIFY(tlbRow >= 0);
            QCOMPARE(w.TlbTable->item(tlbRow, 2)->text(), QString::number(s.page));
            // Compares two truth values: the word for a hit must be there on a hit and must be
            // absent on a miss.
            QCOMPARE(w.TlbTable->item(tlbRow, 4)->text().contains(QStringLiteral("попадание")), s.tlb == TlbOutcome::Hit);
        }
    };
    checkAt(0);
    for (int k = 1; k <= w.count(); ++k) {
        w.stepForward();
        checkAt(k);
    }
    // Starts at count - 1 because the last position has just been checked, and ends at 0, where
    // the history must be empty again.
    for (int k = w.count() - 1; k >= 0; --k) {
        w.stepBack();
        checkAt(k);
    }
    // A jump over all the steps at once must end in the same state as single steps.
    w.goToStep(w.count());
    checkAt(w.count());
    QCOMPARE(w.memory().totals().faults, run.totals.faults);
    QCOMPARE(w.memory().totals().writeBacks, run.totals.writeBacks);
}

// `step` is the number of references done, so 5 shows the outcome of the fifth. `where` picks the
// part of the window to read, and `text` need only be contained in it.
void TestTranslationWindow::shownTexts_data()
{
    QTest::addColumn<TranslationTask>("task");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("text");
    QTest::newRow("OSTEP fields") << Ostep() << 1 << "address" << "номер страницы 11 (3), смещение 001000101001 (0x229)";
    QTest::newRow("OSTEP physical") << Ostep() << 1 << "physical"
                                    << "кадр 6 · 2^12 + смещение 0x229 = 0x6229: номер кадра 110, смещение 001000101001";
    // Step 2 writes 0x0fff, on page 0. Only frame 6 is taken by then, so page 0 goes to frame 0
    // and nothing is replaced.
    QTest::newRow("OSTEP free frame") << Ostep() << 2 << "victim" << "загружена в свободный кадр 0";
    QTest::newRow("two levels fields") << TwoLevels() << 5 << "address" << "индекс каталога 0010 (2), индекс в таблице 0000 (0)";
    QTest::newRow("two levels walk") << TwoLevels() << 5 << "walk" << "Таблица 2 [0] (обращение к памяти, 100 нс): V = 1, P = 0";
    QTest::newRow("write-back named") << TwoLevels() << 5 << "victim" << "Вытесняется страница 2 из кадра 1. Причина: LRU";
    QTest::newRow("write-back reason") << TwoLevels() << 5 << "victim" << "Запись на диск: M = 1";
    // Before step 8 the frames hold pages 1, 32 and 3, last used at steps 7, 5 and 4. Page 3 is
    // the victim, and it has only been read, so M = 0.
    QTest::newRow("clean victim") << TwoLevels() << 8 << "victim" << "Без записи на диск: M = 0";
    QTest::newRow("TLB hit skips the walk") << TwoLevels() << 3 << "walk" << "попадание — страница 1 в кадре 0; обход таблиц не нужен";
    QTest::newRow("invalid") << TwoLevels() << 6 << "walk" << "V = 0: страница 16 не входит в допустимые";
    // Of the nine references the invalid one is left out, which gives 8. Three TLB hits make 3/8 =
    // 0.375, five faults make 5/8 = 0.625, and one write-back in five faults makes 0.2. The sum is
    // 10 + 125 + 37.5 + 0.625·10400000 = 6500172.5.
    QTest::newRow("formula") << TwoLevels() << 9 << "formula"
                             << "EAT = 10 + (1 − 0.375)·2·100 + (1 − 0.625)·100 + 0.625·((1 − 0.2)·8000000 + 0.2·20000000) = 6500172.5 ns";
}

void TestTranslationWindow::shownTexts()
{
    QFETCH(TranslationTask, task);
    QFETCH(int, step);
    QFETCH(QString, where);
    QFETCH(QString, text);
    TranslationWindow w;
    w.setTask(task);
    w.goToStep(step);
    QString shown;
    // A name not listed here falls through to the walk, whose lines are joined so that the text
    // may stand in any of them.
    if (where == QLatin1String("address"))
        shown = w.AddressText->accessibleDescription();
    else if (where == QLatin1String("physical"))
        shown = w.PhysicalText->accessibleDescription();
    else if (where == QLatin1String("victim"))
        shown = w.VictimText->accessibleDescription();
    else if (where == QLatin1String("formula"))
        shown = w.FormulaText->accessibleDescription();
    else
        for (int i = 0; i < w.WalkList->count(); ++i)
            shown += w.WalkList->item(i)->text() + u'\n';
    QVERIFY2(shown.contains(text), qPrintable(shown));
}

void TestTranslationWindow::openFileReadsOrRefuses()
{
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("two.vmtrans"));
    const QString bad = folder.filePath(QStringLiteral("bad.vmtrans"));
    QFile f(good);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(WriteTranslationTask(TwoLevels()));
    // Closing writes out the buffered bytes; the window opens the file by its path and would
    // otherwise find it incomplete.
    f.close();
    QFile b(bad);
    QVERIFY(b.open(QIODevice::WriteOnly));
    // The closing brace is left out, so this is not valid JSON.
    b.write("{\"format\": \"vmsim-translation\"");
    b.close();
    TranslationWindow w;
    w.openFile(good);
    QCOMPARE(w.count(), int(TwoLevels().references.size()));
    QCOMPARE(w.task().setup.levels, 2);
    // A position other than 0, so that a task loaded anew or cleared by a refused file would show
    // in the checks below.
    w.goToStep(3);
    // One file that cannot be parsed and one that does not exist. Both must throw an error naming
    // the file, and leave the open task and its step as they were.
    for (const QString& path : {bad, folder.filePath(QStringLiteral("missing.vmtrans"))}) {
        try {
            w.openFile(path);
            QFAIL("a refused file was taken");
        } catch (const PlatformError& error) {
            QVERIFY2(error.text().contains(QFileInfo(path).fileName()), qPrintable(error.text()));
        }
        QCOMPARE(w.position(), 3);
        QCOMPARE(w.count(), int(TwoLevels().references.size()));
    }
}

// "Задание" → "Трансляция адресов…" makes the window once and shows it; the
// start of `vmsim translate --window` and of `vmsim FILE.vmtrans` shows it
// alone with the task, the file read once the event loop runs.
void TestTranslationWindow::openedFromTheMenuAndTheStart()
{
    {
        TVMSimulator main;
        SimulatorFeatures& f = attachFeatures(main);
        QVERIFY(f.Tasks->TranslationAction->isEnabled());
        f.Tasks->TranslationAction->trigger();
        auto* w = main.findChild<TranslationWindow*>();
        QVERIFY(w != nullptr);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Трансляция адресов"));
        // The second trigger must find the window already made; findChildren would count a second
        // one, as the windows are children of the main window.
        f.Tasks->TranslationAction->trigger();
        QCOMPARE(main.findChildren<TranslationWindow*>().size(), 1);
    }
    {
        TVMSimulator main;
        SimulatorFeatures& f = attachFeatures(main);
        ShowTranslation(f, TwoLevels(), QString());
        auto* w = main.findChild<TranslationWindow*>();
        QVERIFY(w && w->isVisible() && !main.isVisible());
        QCOMPARE(w->count(), int(TwoLevels().references.size()));
    }
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("ostep.vmtrans"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(WriteTranslationTask(Ostep()));
    out.close();
    TVMSimulator main;
    SimulatorFeatures& f = attachFeatures(main);
    ShowTranslation(f, TranslationTask{}, file);
    auto* w = main.findChild<TranslationWindow*>();
    QVERIFY(w != nullptr);
    // Waits with the event loop running, because the count does not become 3 until the file has
    // been read. The title is checked afterwards for the same reason.
    QTRY_COMPARE(w->count(), int(Ostep().references.size()));
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("ostep.vmtrans")));
}

void TestTranslationWindow::languageSwitchKeepsTheStep()
{
    TranslationWindow w;
    w.setTask(TwoLevels());
    w.goToStep(5);
    w.setCheckMode(true);
    // QPointer turns null once its button is deleted, which shows that the controls were rebuilt
    // and not just given new texts.
    const QPointer<QPushButton> before = w.FirstButton;
    QVERIFY(SwitchLanguage(Language::English));
    QVERIFY(before.isNull()); // made again in English
    QCOMPARE(w.position(), 5);
    // isVisibleTo asks whether the group would be seen if the window were shown; plain isVisible
    // would be false here, as this window never is.
    QVERIFY(w.checkMode() && w.CheckAction->isChecked() && w.CheckGroup->isVisibleTo(&w));
    QCOMPARE(w.HistoryList->count(), 5);
    QVERIFY(w.VictimText->accessibleDescription().contains(QStringLiteral("2")));
    // Also puts back the language that the later tests expect: they compare Russian texts.
    QVERIFY(SwitchLanguage(Language::Russian));
    QCOMPARE(w.position(), 5);
    // Just the page table and the TLB table: two rebuilds must leave no earlier tables behind.
    QCOMPARE(w.findChildren<QTableWidget*>().size(), 2);
    w.setCheckMode(false);
    w.stepForward();
    QCOMPARE(w.position(), 6);
}

void TestTranslationWindow::keysStepAndUndo()
{
    TranslationWindow w;
    w.setTask(TwoLevels());
    w.show();
    // Keys go to the window once it is on the screen, so the test waits for that before the first
    // one.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::keyClick(&w, Qt::Key_F5);
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(w.position(), 2);
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.position(), 1);
    // Play goes on from step 1 by itself to the last, and must then stop; the long limit leaves
    // time for the eight steps in between.
    w.togglePlay();
    QVERIFY(w.playing());
    QTRY_COMPARE_WITH_TIMEOUT(w.position(), w.count(), 15000);
    QTRY_VERIFY(!w.playing());
}

// `right` of `asked` is the expected score of the first reference. Five answers are asked without
// a TLB and six with one, so the TLB value in the OSTEP rows does not count.
void TestTranslationWindow::checkModeMarks_data()
{
    QTest::addColumn<TranslationTask>("task");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<int>("tlb");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("victim");
    QTest::addColumn<QString>("physical");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("asked");
    const int hit = int(AccessOutcome::Hit), fault = int(AccessOutcome::Fault), invalid = int(AccessOutcome::Invalid);
    const int tlbHit = int(TlbOutcome::Hit), tlbMiss = int(TlbOutcome::Miss);
    QTest::newRow("OSTEP all right") << Ostep() << "3" << "0x229" << tlbHit << hit << "" << "0x6229" << 5 << 5;
    // The same answers in other notations: 0b11 is 3, 553 is 0x229, and 25129 is 6·4096 + 553. A
    // dash means no victim, as an empty field does.
    QTest::newRow("OSTEP decimal and binary") << Ostep() << "0b11" << "553" << tlbHit << hit << "-" << "25129" << 5 << 5;
    // The address follows from the wrong page, 2·4096 + 0x229 = 0x2229, yet both answers are
    // marked wrong: 5 - 2 = 3.
    QTest::newRow("OSTEP page and address wrong") << Ostep() << "2" << "0x229" << tlbHit << hit << "" << "0x2229" << 3 << 5;
    QTest::newRow("OSTEP fault said, victim named") << Ostep() << "3" << "0x229" << tlbHit << fault << "1" << "0x6229" << 3 << 5;
    auto invalidTask = Ostep({{0x3229, false}});
    // Four flags for the four pages, with page 3 not allowed. The map is emptied too, since it
    // would still place that page in frame 6.
    invalidTask.setup.valid = {true, true, true, false};
    invalidTask.setup.map.clear();
    QTest::newRow("invalid named") << invalidTask << "3" << "0x229" << tlbHit << invalid << "" << "недопустимый" << 5 << 5;
    QTest::newRow("invalid in English") << invalidTask << "3" << "0x229" << tlbHit << invalid << "" << "Invalid" << 5 << 5;
    QTest::newRow("invalid given an address") << invalidTask << "3" << "0x229" << tlbHit << fault << "" << "0x229" << 3 << 5;
    // 0x0110 is page 1, offset 16. It is loaded into frame 0, so the physical address is the
    // offset alone, 0x10.
    QTest::newRow("TLB miss right") << TwoLevels() << "1" << "16" << tlbMiss << fault << "" << "0x10" << 6 << 6;
    QTest::newRow("TLB hit wrong") << TwoLevels() << "0x1" << "0x10" << tlbHit << fault << "" << "0x10" << 5 << 6;
    // The victim is filled in on purpose: nothing is replaced at the first step, so an empty field
    // there would be a right answer and the score would not be 0.
    QTest::newRow("empty answer") << TwoLevels() << "" << "" << tlbHit << hit << "5" << "" << 0 << 6;
}

void TestTranslationWindow::checkModeMarks()
{
    QFETCH(TranslationTask, task);
    QFETCH(QString, page);
    QFETCH(QString, offset);
    QFETCH(int, tlb);
    QFETCH(int, result);
    QFETCH(QString, victim);
    QFETCH(QString, physical);
    QFETCH(int, right);
    QFETCH(int, asked);
    TranslationWindow w;
    w.setTask(task);
    w.setCheckMode(true);
    // In check mode the step is made by answering, so the forward button is off while a question
    // waits.
    QVERIFY(!w.ForwardButton->isEnabled());
    QVERIFY(w.QuestionText->text().contains(hex(task.references[0].address)));
    QCOMPARE(w.TlbAnswer->isEnabled(), task.setup.tlbEntries > 0);
    w.PageAnswer->setText(page);
    w.OffsetAnswer->setText(offset);
    // Answers are chosen by the outcome stored with the item, not by its place or text, so the
    // order and the language of the list do not matter.
    w.TlbAnswer->setCurrentIndex(w.TlbAnswer->findData(tlb));
    w.ResultAnswer->setCurrentIndex(w.ResultAnswer->findData(result));
    w.VictimAnswer->setText(victim);
    w.PhysicalAnswer->setText(physical);
    // Return in the last field hands in the answers: they are marked, the step is made and the
    // fields are cleared for the next question.
    QTest::keyClick(w.PhysicalAnswer, Qt::Key_Return);
    QCOMPARE(w.position(), 1);
    QCOMPARE(w.lastMarks().right(), right);
    QCOMPARE(w.lastMarks().asked(), asked);
    QCOMPARE(w.rightAnswers(), right);
    QVERIFY(w.MarksText->accessibleDescription().contains(QStringLiteral("Верно %1 из %2").arg(right).arg(asked)));
    QVERIFY(w.PageAnswer->text().isEmpty());
    // Back and asked again: the score stays, the question returns.
    w.stepBack();
    QCOMPARE(w.position(), 0);
    QCOMPARE(w.rightAnswers(), right);
}

// `references` is the number of references in the checked task, and is 0 wherever the window does
// not open.
void TestTranslationWindow::windowArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("references");
    const QStringList ostep{QStringLiteral("--va-bits"), QStringLiteral("14"), QStringLiteral("--page-bits"),
                            QStringLiteral("12"), QStringLiteral("--pa-bits"), QStringLiteral("15")};
    QTest::newRow("addresses") << ostep + QStringList{"--window", "--map", "3:6", "--addresses", "0x3229, w 0x1369"} << true << 2;
    QTest::newRow("language") << QStringList{"--lang", "en", "--window"} + ostep + QStringList{"--addresses", "1"} << true << 1;
    QTest::newRow("bad language") << QStringList{"--lang=xx", "--window"} + ostep + QStringList{"--addresses", "1"} << false << 0;
    QTest::newRow("with a format") << ostep + QStringList{"--window", "--format", "csv", "--addresses", "1"} << false << 0;
    QTest::newRow("from stdin") << ostep + QStringList{"--window", "--addresses-file", "-"} << false << 0;
    QTest::newRow("help") << QStringList{"--window", "--help"} << false << 0;
    // 0x4000 is 2^14, the first address past a 14-bit space.
    QTest::newRow("out of the space") << ostep + QStringList{"--window", "--addresses", "0x4000"} << false << 0;
    QTest::newRow("no window asked") << ostep + QStringList{"--addresses", "1"} << false << 0;
}

void TestTranslationWindow::windowArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, opens);
    QFETCH(int, references);
    const QStringList all = QStringList{QStringLiteral("vmsim"), QStringLiteral("translate")} + arguments;
    std::vector<QByteArray> bytes;
    std::vector<const char*> argv;
    for (const QString& a : all)
        bytes.push_back(a.toLocal8Bit());
    // A second loop, so that pointers are taken once `bytes` is complete. They point into its
    // arrays, which must stay unchanged as long as argv is used.
    for (const QByteArray& b : bytes)
        argv.push_back(b.constData());
    // Asks only whether --window is there, so it is true even for arguments that are then refused.
    // The full check comes next, and it alone decides whether the window opens.
    QCOMPARE(IsTranslateWindowStart(int(argv.size()), argv.data()), all.contains(QStringLiteral("--window")));
    TranslationTask task;
    QCOMPARE(CheckTranslateWindowStart(all, task), opens);
    QCOMPARE(int(task.references.size()), references);
    // Leaves the refused starts: help is no error, and without --window the command line does its
    // usual work.
    if (!opens && all.contains(QStringLiteral("--window")) && !all.contains(QStringLiteral("--help"))) {
        // The command line then says why, in one line, status 2.
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        // The sizes differ only if --lang=xx was among the arguments, which is how that row is
        // told apart and skipped.
        QStringList withoutLanguage = all;
        withoutLanguage.removeAll(QStringLiteral("--lang=xx"));
        if (withoutLanguage.size() != all.size())
            return; // --lang is the command line's (tst_cli)
        QCOMPARE(RunCommandLine(all, out, err), 2);
        QVERIFY(outText.isEmpty());
        QCOMPARE(errText.count(u'\n'), 1);
    }
}

// Makes the application object that widgets need and runs the slots. The class is defined in a
// .cpp file, so its generated moc code has to be included below it.
QTEST_MAIN(TestTranslationWindow)
#include "tst_translationwindow.moc"
