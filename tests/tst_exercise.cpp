// The exercise window: the textbook strings give the textbook tables, cell
// for cell as the window's table model shows them (the frames, the fault
// marks, the pages brought in and sent back, each with its sign); the table
// is the stepwise memory's on random strings, cold and warm, for every
// strategy; each step's sentence names its victim by the strategy's rule;
// bad input names its place and changes nothing; the table saved as CSV,
// PNG and SVG; the window opened from the menu "Задание"; the frames tab
// (the faults at every frame count and the stack distances) against the
// engine, Belady's anomaly named; files read through the trace loading, a
// cancelled reading changing nothing.
#include "analysis/StepwiseMemory.h"
#include "analysis/StrategyReplay.h"
#include "analysis/StackDistance.h"
#include "features/ExerciseWindow.h"
#include "features/FaultChart.h"
#include "features/FramesView.h"
#include "features/StackDistanceChart.h"
#include "features/TraceLoading.h"
#include "features/ReferenceTableView.h"
#include "features/TaskFiles.h"
#include "platform/MessageBox.h"
#include "support/FeaturesTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QGroupBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <random>

// QTest keeps the values of a data column in QVariants, and the rows of framesTab_data carry a
// ReplayStart, so the type has to be known to Qt's meta-type system.
Q_DECLARE_METATYPE(ReplayStart)

namespace {

using Kind = ReferenceTableModel::CellKind;

// Twenty references, so step 20 is the end wherever this string is used. The columns of the table
// count from 0 and the steps from 1: column 3 is step 4, the first reference (page 2) that finds
// three frames full.
const QString Textbook = QStringLiteral("7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1");
// Twelve references to five pages. FIFO has 9 faults on it with 3 frames and 10 with 4, and
// several tests below rely on those two totals.
const QString Belady = QStringLiteral("1 2 3 4 1 2 5 1 2 3 4 5");

// Takes the window through the same path as a user: the form, the text, then the building. An
// ExerciseError from build() is not caught here, so a test that passes bad input has to call the
// window itself. The strategies come out in the comparison's order, whatever their order in the
// argument.
void build(ExerciseWindow& w, const QString& refs, int frames, std::vector<StrategyId> strategies,
           ReplayStart start = ReplayStart::Cold)
{
    // The fields not set below keep the form's defaults.
    ExerciseForm form;
    form.frames = frames;
    form.start = start;
    form.strategies = std::move(strategies);
    // The form and the text go in first because build() makes the table from both; after build()
    // the window stands at step 0.
    w.setForm(form);
    w.setReferenceText(refs);
    w.build();
}

// Every shown cell of strategy s, row by row: what a test compares.
QStringList shownCells(const ReferenceTableModel& m, int strategy)
{
    // One strategy's block is its row of references, a row per frame, the row of fault marks and
    // the row of victims. With 3 frames that is 6 rows, and the returned list has the same order:
    // index 0 the references, index frames + 2 the victims.
    QStringList rows;
    const int first = m.firstRow(strategy);
    // The frame count is read from the strategy's own table, so the block is measured right
    // whatever the form says by now.
    const int count = m.table().strategies[std::size_t(strategy)].frames() + ReferenceTableModel::ExtraRows;
    for (int r = first; r < first + count; ++r) {
        QStringList cells;
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.cellText(r, c);
        // An empty cell still adds its separator, so a row keeps its column positions: three empty
        // cells before a text give three leading spaces.
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

// Each test makes its own windows on the stack, so no table, step or form passes from one test to
// the next. The expected values come from three sides: tables written out by hand, the stepwise
// memory run beside the window, and whole replays of the engine.
class TestExercise : public QObject {
    Q_OBJECT
private slots:
    void init() { m_messages.clear(); }

    // The tables of docs/STRATEGIES.md and the textbooks, cold. A row per
    // frame ("-" empty), then the marks (F a fault, . a hit).
    void textbookTables_data()
    {
        // A row gives the frames after each step and the marks only. The victims and the plus
        // signs are not listed; the test derives them from neighbouring columns.
        QTest::addColumn<QString>("refs");
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<int>("faults");
        // FIFO, step 4: page 2 takes frame 0 from page 7, the first one loaded. The hit on page 0
        // at step 5 does not renew it, so at step 6 page 3 still replaces it in frame 1.
        QTest::newRow("fifo-3") << Textbook << StrategyId::Fifo << 3
                                << QStringList{"7 7 7 2 2 2 2 4 4 4 0 0 0 0 0 0 0 7 7 7",
                                               "- 0 0 0 0 3 3 3 2 2 2 2 2 1 1 1 1 1 0 0",
                                               "- - 1 1 1 1 0 0 0 3 3 3 3 3 2 2 2 2 2 1"}
                                << "FFFF.FFFFFF..FF..FFF" << 15;
        // The same hit on page 0 counts here: at step 6 the last uses are page 1 at step 3, page 2
        // at step 4 and page 0 at step 5, so page 3 goes to frame 2 in place of page 1.
        QTest::newRow("lru-3") << Textbook << StrategyId::Lru << 3
                               << QStringList{"7 7 7 2 2 2 2 4 4 4 0 0 0 1 1 1 1 1 1 1",
                                              "- 0 0 0 0 0 0 0 0 3 3 3 3 3 3 0 0 0 0 0",
                                              "- - 1 1 1 3 3 3 2 2 2 2 2 2 2 2 2 7 7 7"}
                               << "FFFF.F.FFFF..F.F.F.." << 12;
        // At step 4 the next uses are page 0 at step 5, page 1 at step 14 and page 7 at step 18,
        // so page 7 leaves.
        QTest::newRow("opt-3") << Textbook << StrategyId::Opt << 3
                               << QStringList{"7 7 7 2 2 2 2 2 2 2 2 2 2 2 2 2 2 7 7 7",
                                              "- 0 0 0 0 0 0 4 4 4 0 0 0 0 0 0 0 0 0 0",
                                              "- - 1 1 1 3 3 3 3 3 3 3 3 1 1 1 1 1 1 1"}
                               << "FFFF.F.F..F..F...F.." << 9;
        // At step 4 the three bits are all set, so the hand clears them in a full round and takes
        // frame 0. The hit at step 5 sets the bit of frame 1 again; at step 6 the hand clears it
        // and stops at frame 2, whose bit is still clear.
        QTest::newRow("clock-3") << Textbook << StrategyId::Clock << 3
                                 << QStringList{"7 7 7 2 2 2 2 4 4 4 4 3 3 3 3 0 0 0 0 0",
                                                "- 0 0 0 0 0 0 0 2 2 2 2 2 1 1 1 1 7 7 7",
                                                "- - 1 1 1 3 3 3 3 3 0 0 0 0 2 2 2 2 2 1"}
                                 << "FFFF.F.FF.FF.FFF.F.F" << 14;
        // Step 14 tells this row from the optimal one: pages 3, 0, 4 and 2 were last used at steps
        // 12, 11, 8 and 13, so LRU puts page 1 over page 4 in frame 2.
        QTest::newRow("lru-4") << Textbook << StrategyId::Lru << 4
                               << QStringList{"7 7 7 7 7 3 3 3 3 3 3 3 3 3 3 3 3 7 7 7",
                                              "- 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                                              "- - 1 1 1 1 1 4 4 4 4 4 4 1 1 1 1 1 1 1",
                                              "- - - 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2"}
                               << "FFFF.F.F.....F...F.." << 8;
        // The total is LRU's, but the tables differ. At step 14 neither page 3 nor page 4 is used
        // again, and the tie goes to the lower frame: page 1 replaces page 3 in frame 0. Changing
        // how ties are settled would change this table and leave the 8 faults.
        QTest::newRow("opt-4") << Textbook << StrategyId::Opt << 4
                               << QStringList{"7 7 7 7 7 3 3 3 3 3 3 3 3 1 1 1 1 1 1 1",
                                              "- 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                                              "- - 1 1 1 1 1 4 4 4 4 4 4 4 4 4 4 7 7 7",
                                              "- - - 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2"}
                               << "FFFF.F.F.....F...F.." << 8;
        // Belady's anomaly: FIFO faults more with 4 frames than with 3.
        QTest::newRow("belady-fifo-3") << Belady << StrategyId::Fifo << 3
                                       << QStringList{"1 1 1 4 4 4 5 5 5 5 5 5", "- 2 2 2 1 1 1 1 1 3 3 3",
                                                      "- - 3 3 3 2 2 2 2 2 4 4"}
                                       << "FFFFFFF..FF." << 9;
        // With the fourth frame, steps 5 and 6 hit, but then page 5 pushes out page 1 just before
        // it is wanted. Each later load pushes out the page needed next, so steps 7 to 12 all
        // fault.
        QTest::newRow("belady-fifo-4") << Belady << StrategyId::Fifo << 4
                                       << QStringList{"1 1 1 1 1 1 5 5 5 5 4 4", "- 2 2 2 2 2 2 1 1 1 1 5",
                                                      "- - 3 3 3 3 3 3 2 2 2 2", "- - - 4 4 4 4 4 4 3 3 3"}
                                       << "FFFF..FFFFFF" << 10;
    }
    void textbookTables()
    {
        QFETCH(QString, refs);
        QFETCH(StrategyId, strategy);
        QFETCH(int, frames);
        QFETCH(QStringList, rows);
        QFETCH(QString, marks);
        QFETCH(int, faults);
        ExerciseWindow w;
        build(w, refs, frames, {strategy});
        ReferenceTableModel& m = *w.tableModel();
        // The references as texts, one per column, since the cells are compared as texts.
        const QStringList pages = refs.split(QLatin1Char(' '));
        QCOMPARE(m.columnCount(), pages.size());
        // The window has one strategy here, so its block is the whole table and row numbers need
        // no offset from firstRow().
        QCOMPARE(m.rowCount(), frames + ReferenceTableModel::ExtraRows);
        // Before the first step only the references are shown.
        QCOMPARE(w.step(), 0);
        // At step 0 the first frame's row is checked in each column: its cells are of the future
        // kind and empty, while the reference above is already readable.
        for (int c = 0; c < m.columnCount(); ++c) {
            QCOMPARE(m.cellText(0, c), pages[c]);
            QCOMPARE(m.cellKind(1, c), Kind::Future);
            QCOMPARE(m.cellText(1, c), QString());
        }
        // All the columns have to be reached before the comparison, because a column past the
        // current step shows nothing in its frame rows.
        w.goToStep(m.references());
        QCOMPARE(m.table().strategies[0].faults(), faults);
        QCOMPARE(m.faultsSoFar(0), faults);
        // The heading of the strategy's first row ends with its faults, which at the last step are
        // the total.
        QVERIFY(m.headerData(0, Qt::Vertical, Qt::DisplayRole).toString().endsWith(QString::number(faults)));
        std::vector<QStringList> cells;
        for (const QString& row : rows)
            cells.push_back(row.split(QLatin1Char(' ')));
        for (int c = 0; c < m.columnCount(); ++c) {
            const bool fault = marks[c] == QLatin1Char('F');
            QCOMPARE(m.cellText(frames + 1, c), fault ? QStringLiteral("F") : QString());
            QCOMPARE(m.cellKind(frames + 1, c), fault ? Kind::Fault : Kind::Hit);
            // Filled in by the frame whose page changed, if there is one. It stays empty on a hit
            // and on a load into a free frame, and the victim row is held to it after the loop
            // over the frames.
            QString victim;
            for (int f = 0; f < frames; ++f) {
                const QString expected = cells[std::size_t(f)][c];
                // Before the first reference a cold memory is empty, so column 0 has "-" as its
                // predecessor.
                const QString before = c > 0 ? cells[std::size_t(f)][c - 1] : QStringLiteral("-");
                // The page came in at this step if the step faulted and the frame holds the page
                // now but did not one column earlier. In fifo-3 at step 4, frame 0 goes from 7 to
                // 2: the cell must read "+2" and the victim is 7 with a minus sign.
                const bool broughtIn = fault && expected == pages[c] && before != pages[c];
                const QString text = m.cellText(1 + f, c);
                if (expected == QLatin1String("-")) {
                    QCOMPARE(text, QString());
                    QCOMPARE(m.cellKind(1 + f, c), Kind::Empty);
                } else if (broughtIn) {
                    // The page brought in: its colour and its sign.
                    QCOMPARE(text, QLatin1Char('+') + expected);
                    QCOMPARE(m.cellKind(1 + f, c), Kind::BroughtIn);
                    // The colour comes from the model, so it can be checked without painting the
                    // view.
                    QVERIFY(m.data(m.index(1 + f, c), Qt::BackgroundRole).isValid());
                    if (before != QLatin1String("-"))
                        victim = QStringLiteral("\u2212") + before;
                } else {
                    QCOMPARE(text, expected);
                    QCOMPARE(m.cellKind(1 + f, c), Kind::Page);
                }
            }
            // The victim's sign is U+2212, the true minus, not the hyphen of the keyboard; a
            // hyphen in the model's text would fail here.
            QCOMPARE(m.cellText(frames + 2, c), victim);
            QCOMPARE(m.cellKind(frames + 2, c), victim.isEmpty() ? Kind::NoVictim : Kind::Victim);
        }
    }

    // Several strategies one below the other, each with its total; a step
    // back shows the faults so far and hides the columns after it.
    void strategiesOneBelowTheOther()
    {
        ExerciseWindow w;
        build(w, Textbook, 3, {StrategyId::Lru, StrategyId::Fifo, StrategyId::Opt});
        ReferenceTableModel& m = *w.tableModel();
        // Three strategies, each with 3 frame rows and 3 more for the references, the marks and
        // the victims.
        QCOMPARE(m.rowCount(), 3 * 6);
        QCOMPARE(m.firstRow(1), 6);
        // Row 6 is the second strategy's references, so row 7 is its frame 0.
        QCOMPARE(m.rowInfo(7).strategy, 1);
        QCOMPARE(m.rowInfo(7).frame, 0);
        w.goToStep(20);
        QCOMPARE(m.faultsSoFar(0), 12);
        QCOMPARE(m.faultsSoFar(1), 15);
        QCOMPARE(m.faultsSoFar(2), 9);
        // The explanation at the last step also carries the totals, with LRU's 12 among them.
        QVERIFY(w.explanation().contains(QStringLiteral("LRU 12")));
        w.goToStep(5);
        // FIFO's marks begin "FFFF.", so after five steps it has 4 faults of its final 15: the
        // count follows the step shown, not the whole table.
        QCOMPARE(m.faultsSoFar(1), 4);
        // Column 4 is step 5, a hit: page 2 stands in frame 0 since the step before, so it has no
        // plus sign.
        QCOMPARE(m.cellText(6 + 1, 4), QStringLiteral("2"));
        // Column 5 is step 6, one past the current step.
        QCOMPARE(m.cellKind(6 + 1, 5), Kind::Future);
        w.stepBack();
        QCOMPARE(w.step(), 4);
        QCOMPARE(m.cellKind(6 + 1, 4), Kind::Future);
        // Step 4 is where page 2 was loaded, and the plus sign is still there when the step is
        // reached from behind.
        QCOMPARE(m.cellText(6 + 1, 3), QStringLiteral("+2"));
        // FIFO and the optimal strategy also hit at step 5 and fault at step 6, so the result
        // would be the same for any of the three.
        w.toNextFault(); // LRU: 0 hits at step 5, 3 faults at step 6
        QCOMPARE(w.step(), 6);
    }

    // Each step's sentence names the victim by the rule of its strategy, in
    // the main window's words.
    void explanations_data()
    {
        // The steps here count from 1, as in the sentences themselves.
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("fifo") << StrategyId::Fifo << 4
                              << "FIFO — Стр. 2 — страничное прерывание: загружена в кадр 0, выгружена стр. 7. "
                                 "FIFO: из страниц в памяти она загружена первой — на шаге 1.";
        // Besides the victim's last use the sentence lists the other pages in memory, the longest
        // unused first.
        QTest::newRow("lru") << StrategyId::Lru << 6
                             << "LRU — Стр. 3 — страничное прерывание: загружена в кадр 2, выгружена стр. 1. "
                                "LRU: её последнее обращение давнее всех — шаг 3; стр. 2 — шаг 4, стр. 0 — шаг 5.";
        // The strategy's title is put in from StrategyTitle, so renaming the strategy does not
        // break this row.
        QTest::newRow("opt") << StrategyId::Opt << 4
                             << QString("%1 — Стр. 2 — страничное прерывание: загружена в кадр 0, выгружена стр. 7. "
                                        "%1: к стр. 7 обратятся позже, чем к остальным, — на шаге 18.")
                                    .arg(StrategyTitle(StrategyId::Opt));
        QTest::newRow("hit") << StrategyId::Lru << 5 << "LRU — Стр. 0 в памяти (кадр 1) — попадание.";
        // A load into a free frame has no victim, so the sentence ends without a strategy's rule.
        QTest::newRow("fill") << StrategyId::Clock << 2
                              << "CLOCK — Стр. 0 — страничное прерывание: загружена в свободный кадр 1.";
        QTest::newRow("clock") << StrategyId::Clock << 6
                               << "CLOCK — Стр. 3 — страничное прерывание: загружена в кадр 2, выгружена стр. 1. "
                                  "CLOCK: стрелка сбросила бит обращения кадра 1 и остановилась на кадре 2 — его "
                                  "бит был сброшен.";
    }
    void explanations()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(int, step);
        QFETCH(QString, sentence);
        ExerciseWindow w;
        build(w, Textbook, 3, {strategy});
        w.goToStep(step);
        // With one strategy its sentence is the second line. value() gives an empty string if the
        // text has fewer lines, so a short explanation fails the comparison and does not stop the
        // program.
        const QStringList lines = w.explanation().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(1), sentence);
        // Back to the same step from further on: the same sentence.
        w.goToStep(20);
        // Stepping back must give the state of that step again, with nothing left over from the
        // later ones; CLOCK's bits and LRU's last uses would show it in the sentence.
        w.goToStep(step);
        QCOMPARE(w.explanation().split(QLatin1Char('\n')).value(1), sentence);
    }

    // On random strings, cold and warm, every strategy: each cell is what the
    // stepwise memory has after that reference.
    void tableIsTheStepwiseMemorys()
    {
        // A fixed seed makes the 24 strings the same in each run. The numbers are taken with %
        // straight from the generator, whose sequence the C++ standard fixes, so a failing trial
        // can be repeated elsewhere.
        std::mt19937 gen(27);
        const auto& all = StrategiesIn(StrategyPlace::Comparison);
        for (int trial = 0; trial < 24; ++trial) {
            // From 2 to 10 pages and from 1 to 6 frames, so some trials can have more frames than
            // pages and leave frames free.
            const int pages = 2 + int(gen() % 9);
            const int frames = 1 + int(gen() % 6);
            // Even trials start cold and odd ones warm, twelve of each.
            const ReplayStart start = trial % 2 ? ReplayStart::Warm : ReplayStart::Cold;
            QStringList refs;
            std::vector<PageNumber> numbers;
            const int length = 1 + int(gen() % 60);
            for (int i = 0; i < length; ++i) {
                numbers.push_back(PageNumber(gen() % unsigned(pages)));
                refs << QString::number(numbers.back());
            }
            ExerciseWindow w;
            build(w, refs.join(QLatin1Char(',')), frames, all, start);
            w.goToStep(length);
            const ReferenceTableModel& m = *w.tableModel();
            // The page count follows from the highest page that occurs, not from the range drawn
            // from: a short string may never reach page pages - 1. The string has at least one
            // reference, so there is a maximum to take.
            const int used = 1 + int(*std::max_element(numbers.begin(), numbers.end()));
            for (std::size_t s = 0; s < all.size(); ++s) {
                PolicySetup setup;
                setup.start = start;
                // The window and this memory have to draw the same random numbers, or RND would
                // choose other victims and the cells would differ without either being wrong.
                setup.seed = ReplaySetup().seed;
                // The whole string is handed over before the first step, since the optimal
                // strategy looks ahead. It goes as a pointer and a length, so numbers must stay
                // unchanged while the memory is in use.
                setup.references = numbers.data();
                setup.referenceCount = numbers.size();
                StepwiseMemory memory(all[s], frames, used, setup);
                const int first = m.firstRow(int(s));
                // The row offsets below are counted from memory.frames(), so the two frame counts
                // have to agree before any cell is compared.
                QCOMPARE(m.table().strategies[s].frames(), memory.frames());
                int faults = 0;
                for (int c = 0; c < length; ++c) {
                    // One call per column, in order: the call moves the memory on, and pageIn()
                    // below then reads the state after this reference.
                    const StepOutcome out = memory.reference(int(numbers[std::size_t(c)]));
                    faults += out.fault ? 1 : 0;
                    for (int f = 0; f < memory.frames(); ++f) {
                        const int page = memory.pageIn(f);
                        // A negative page means a free frame, which the table shows as an empty
                        // cell.
                        QString expected = page < 0 ? QString() : QString::number(page);
                        if (out.fault && out.frame == f)
                            expected.prepend(QLatin1Char('+'));
                        // The sign belongs only to the frame that the fault filled; the other
                        // frames show their page bare, in that column too.
                        QCOMPARE(m.cellText(first + 1 + f, c), expected);
                    }
                    QCOMPARE(m.cellText(first + 1 + memory.frames(), c), out.fault ? QStringLiteral("F") : QString());
                    QCOMPARE(m.cellText(first + 2 + memory.frames(), c),
                             out.evictedPage < 0 ? QString() : QStringLiteral("\u2212%1").arg(out.evictedPage));
                }
                QCOMPARE(m.faultsSoFar(int(s)), faults);
            }
        }
    }

    // A trace: its pages shown by their own numbers in hex.
    void traceShowsItsOwnPages()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("trace.txt"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first line is no reference. The other four are an instruction, a load, a store and a
        // modify; the modify counts as one reference. Divided by 0x1000, the addresses give pages
        // 0x4010, 0x4020, 0x4010 and 0x4030.
        file.write("==1== lackey\nI  04010000,4\n L 04020010,8\n S 04010004,4\n M 04030000,4\n");
        file.close();
        ExerciseWindow w;
        ExerciseForm form;
        form.format = ReferenceFormat::Lackey;
        form.frames = 2;
        form.strategies = {StrategyId::Fifo};
        // The form goes in before the file is opened, because the file is read in the format the
        // form names.
        w.setForm(form);
        w.openReferenceFile(name);
        const ReferenceTableModel& m = *w.tableModel();
        QCOMPARE(shownCells(m, 0).first(), QStringLiteral("0x4010 0x4020 0x4010 0x4030"));
        w.goToStep(4);
        // Two frames: 0x4010 is loaded, stays through the next load and is hit at step 3. At step
        // 4 FIFO still sends it out as the first loaded, and 0x4030 takes frame 0.
        QCOMPARE(shownCells(m, 0).at(1), QStringLiteral("+0x4010 0x4010 0x4010 +0x4030"));
        // Row 4 is the victim row, 2 frames and 2 rows after the references. Steps 1 to 3 have no
        // victim, hence the three spaces.
        QCOMPARE(shownCells(m, 0).at(4), QStringLiteral("   \u22120x4010"));
        // Data only leaves out the instruction line, so three of the four references remain.
        form.dataOnly = true;
        w.setForm(form);
        w.build();
        QCOMPARE(m.columnCount(), 3);
    }

    // Bad input gets a message naming its place and changes nothing.
    void badInputChangesNothing_data()
    {
        QTest::addColumn<QString>("refs");
        QTest::addColumn<bool>("noStrategy");
        // Says what is opened: empty for no file at all, "<missing>" for a name under which
        // nothing was written, "vmex:" before the text of an exercise file, anything else the text
        // of a references file.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("named");
        // Positions count from 1 and include the spaces: in "7 0 x 1" the letter is the fifth
        // character.
        QTest::newRow("letter") << "7 0 x 1" << false << QString() << "(позиция 5)";
        QTest::newRow("empty") << "   " << false << QString() << "строка обращений";
        QTest::newRow("no strategy") << "1 2 3" << true << QString() << "стратегию";
        // Line and column count from 1 as well: q is the third character of the second line.
        QTest::newRow("bad line") << QString() << false << "1 2\n3 q\n" << "(строка 2, столбец 3)";
        QTest::newRow("missing file") << QString() << false << "<missing>" << "missing.txt";
        QTest::newRow("bad exercise") << QString() << false << "vmex:{\"format\": \"vmsim-exercise\"}"
                                      << "нет поля «version»";
    }
    void badInputChangesNothing()
    {
        QFETCH(QString, refs);
        QFETCH(bool, noStrategy);
        QFETCH(QString, file);
        QFETCH(QString, named);
        ExerciseWindow w;
        // A good exercise stands first, at a step in the middle, so that a refusal has a table, a
        // step and an explanation it could spoil.
        build(w, Textbook, 3, {StrategyId::Lru, StrategyId::Fifo});
        w.goToStep(7);
        const QStringList before = shownCells(*w.tableModel(), 1);
        const QString explained = w.explanation();
        QTemporaryDir dir;
        ExerciseForm form = w.form();
        if (noStrategy)
            form.strategies.clear();
        // The form without strategies is already set when build() refuses it, so the table shown
        // must not depend on the form until a build succeeds.
        w.setForm(form);
        QString message;
        try {
            if (!file.isEmpty()) {
                // All the file rows use this one name; the row "missing file" just never writes it
                // and expects the name in its message.
                const QString name = dir.filePath(QStringLiteral("missing.txt"));
                const bool exercise = file.startsWith(QLatin1String("vmex:"));
                if (file != QLatin1String("<missing>")) {
                    QFile f(name);
                    QVERIFY(f.open(QIODevice::WriteOnly));
                    // The mark "vmex:" is five characters long and is not part of the file.
                    f.write(file.mid(exercise ? 5 : 0).toUtf8());
                }
                if (exercise)
                    w.openExercise(name);
                else
                    w.openReferenceFile(name);
            } else {
                w.setReferenceText(refs);
                w.build();
            }
        } catch (const ExerciseError& e) {
            // If nothing is thrown the message stays empty, and the check below fails, since each
            // row names a part of the message.
            message = e.text();
        }
        QVERIFY2(message.contains(named), qPrintable(message));
        // The message has to fit on one line.
        QVERIFY(!message.contains(QLatin1Char('\n')));
        QCOMPARE(w.step(), 7);
        QCOMPARE(shownCells(*w.tableModel(), 1), before);
        QCOMPARE(w.explanation(), explained);
    }

    // The frames tab: the sweep of the exercise's references from its own
    // start, every strategy's curve equal to the engine's replays, LRU's
    // from cold the stack distances' curve, the exercise's frame count marked
    // and given to the histogram, Belady's anomaly named where FIFO has it.
    void framesTab_data()
    {
        QTest::addColumn<QString>("refs");
        QTest::addColumn<int>("frames");
        QTest::addColumn<ReplayStart>("start");
        // An empty string is contained in any text, so the rows that leave it empty check the
        // curves but not the sentence below the chart.
        QTest::addColumn<QString>("anomaly"); // a part of the text below the chart
        QTest::newRow("Belady, cold") << Belady << 3 << ReplayStart::Cold
                                      << "FIFO: 9 сбоев при 3 кадрах, 10 при 4 — аномалия Белади";
        QTest::newRow("textbook, cold") << Textbook << 3 << ReplayStart::Cold << "Аномалии Белади нет";
        QTest::newRow("textbook, warm, 4 frames") << Textbook << 4 << ReplayStart::Warm << QString();
        // 300 references to pages 0 to 11. The seed is fixed, but a distribution may differ
        // between standard libraries; the test compares with a replay of the same string, so it
        // holds for whatever string comes out.
        QString random;
        std::mt19937 gen(2027);
        for (int i = 0; i < 300; ++i)
            random += QString::number(std::uniform_int_distribution<int>(0, 11)(gen)) + QLatin1Char(' ');
        QTest::newRow("random, cold") << random << 5 << ReplayStart::Cold << QString();
        QTest::newRow("random, warm") << random << 6 << ReplayStart::Warm << QString();
    }
    void framesTab()
    {
        QFETCH(QString, refs);
        QFETCH(int, frames);
        QFETCH(ReplayStart, start);
        QFETCH(QString, anomaly);
        ExerciseWindow w;
        build(w, refs, frames, {StrategyId::Lru, StrategyId::Fifo}, start);
        FramesView* view = w.framesView();
        QVERIFY(!view->sweepRunning()); // computed when the tab is shown
        // Showing the tab starts the sweep, which is not finished when this call returns; the wait
        // below keeps the event loop running until the result is valid.
        w.tabs()->setCurrentIndex(ExerciseWindow::FramesTab);
        QCOMPARE(w.tabs()->tabText(ExerciseWindow::FramesTab), QStringLiteral("Кадры и расстояния"));
        QTRY_VERIFY_WITH_TIMEOUT(view->sweepValid(), 20000);
        QCOMPARE(view->start(), start);
        const std::vector<PageNumber>& references = w.input().references;
        const int pages = w.input().pagesUsed();
        const SweepResult& sweep = view->sweep();
        QCOMPARE(sweep.curves.size(), StrategiesIn(StrategyPlace::Comparison).size());
        for (const SweepCurve& curve : sweep.curves) {
            // Each strategy has one value per frame count, pages - 1 of them; index k stands for
            // minFrames + k frames.
            QCOMPARE(int(curve.faults.size()), pages - 1);
            for (std::size_t k = 0; k < curve.faults.size(); ++k) {
                // Each point of the curve is checked by a whole replay of its own, with the same
                // start as the exercise.
                ReplaySetup setup;
                setup.strategy = curve.strategy;
                setup.frames = sweep.minFrames + int(k);
                setup.virtualPages = pages;
                setup.start = start;
                // RND chooses by chance, so its values are not held to a single replay; its curve
                // is checked for length alone.
                QVERIFY2(curve.strategy == StrategyId::Rnd || curve.faults[k] == Replay(setup, references).faults,
                         qPrintable(StrategyTitle(curve.strategy) + QStringLiteral(" at %1").arg(setup.frames)));
            }
            // LRU with n frames holds the n pages used last, so one pass over the stack distances
            // gives its faults at each frame count. This is so from empty frames only: a warm
            // start has pages in memory which no reference has brought.
            if (curve.strategy == StrategyId::Lru && start == ReplayStart::Cold)
                QCOMPARE(curve.faults, StackDistances(references).lruCurve(pages - 1));
        }
        QCOMPARE(view->Distances->plot()->frames(), std::optional<int>(frames));
        // The first references to a page, which have no distance, count here too.
        QCOMPARE(view->Distances->histogram().references, int(references.size()));
        QVERIFY2(view->FramesText->text().contains(anomaly), qPrintable(view->FramesText->text()));
        QCOMPARE(view->FramesChart->series().size(), sweep.curves.size());
        // A new exercise forgets the sweep; shown, the tab computes it again.
        build(w, Belady, 4, {StrategyId::Fifo}, ReplayStart::Cold);
        // The frames tab is still in front, so the new sweep starts without switching tabs. A text
        // left from the earlier exercise would fail the next check in the textbook rows.
        QTRY_VERIFY_WITH_TIMEOUT(view->sweepValid(), 20000);
        QVERIFY(view->FramesText->text().contains(QStringLiteral("аномалия Белади")));
    }

    // Files of references are read through the trace loading: a file read,
    // refused (its place named) or cancelled; refused or cancelled, the
    // window keeps its table, its input and its step.
    void loading_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("named");   // the message's part; empty: opened
        // The string of Belady's anomaly with a reference on each line; the test relies on its 9
        // faults with 3 frames.
        QTest::newRow("read") << QByteArray("1\n2\n3\n4\n1\n2\n5\n1\n2\n3\n4\n5\n") << false << QString();
        QTest::newRow("bad line") << QByteArray("1 2\n3 q\n") << false << "(строка 2, столбец 3)";
        QTest::newRow("missing") << QByteArray() << false << "Не удалось открыть файл обращений";
        QByteArray large;
        // A line takes at most 5 bytes, four digits and the newline, so the reserved room is
        // enough for the million lines without growing.
        large.reserve(8 * 1000000);
        for (int i = 0; i < 1000000; ++i)
            large += QByteArray::number(i % 4999) + '\n';
        // The file is this long so that the reading is still going on when the cancel arrives. A
        // cancelled reading is no error, so no message is expected.
        QTest::newRow("cancelled") << large << true << QString();
    }
    void loading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cancel);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("refs.txt"));
        if (!bytes.isEmpty()) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }
        ExerciseWindow w;
        build(w, Textbook, 3, {StrategyId::Fifo});
        w.goToStep(5);
        const QStringList before = shownCells(*w.tableModel(), 0);
        const QString source = w.SourceLabel->text();
        // The address is kept, not a copy: after a failed or cancelled reading the window must
        // still hold the very same input object.
        const ReferenceInput* input = &w.input();
        bool opened = false;
        QString message;
        // The timer is set before the file is opened, because openReferenceFile() returns only
        // when the reading is over. It fires while the loading lets events through.
        if (cancel) {
            // "Отмена" as soon as the reading has begun.
            QTimer::singleShot(0, &w, [&w] {
                QVERIFY(w.loading()->running());
                w.loading()->cancel();
            });
        }
        try {
            // The three outcomes differ here: true when opened, false when cancelled, an
            // ExerciseError when refused.
            opened = w.openReferenceFile(name);
        } catch (const ExerciseError& e) {
            message = e.text();
        }
        QVERIFY(!w.loading()->running());
        if (named.isEmpty() && !cancel) {
            QVERIFY(opened);
            // The form still has 3 frames and FIFO, and the file replaces the textbook string, so
            // this is the 9 of Belady's string.
            QCOMPARE(w.table().strategies[0].faults(), 9);
            QVERIFY(w.SourceLabel->text().contains(QStringLiteral("refs.txt")));
            // Another kind of input reads the file again, through the loading too.
            ExerciseForm form = w.form();
            form.format = ReferenceFormat::Addresses;
            // With two addresses to a page, 1 2 3 4 5 fall on pages 0 1 1 2 2. Several references
            // now share a page, but there must still be twelve of them.
            form.pageSize = 2;
            w.setForm(form);
            w.build();
            QCOMPARE(w.input().references.size(), std::size_t(12));
            return;
        }
        QVERIFY(!opened);
        // The second half makes the message empty exactly when none is expected: a cancel that
        // raised an error would fail here, although any text contains an empty string.
        QVERIFY2(message.contains(named) && (named.isEmpty() == message.isEmpty()), qPrintable(message));
        QVERIFY(!message.contains(QLatin1Char('\n')));
        QCOMPARE(&w.input(), input);
        QCOMPARE(w.step(), 5);
        QCOMPARE(shownCells(*w.tableModel(), 0), before);
        QCOMPARE(w.SourceLabel->text(), source);
    }

    // The saves: CSV with its fixed header, PNG and SVG of the table as shown;
    // a name without a picture's suffix refused.
    void saves()
    {
        QTemporaryDir dir;
        ExerciseWindow w;
        build(w, Belady, 3, {StrategyId::Fifo, StrategyId::Lru});
        // Step 12 is the end of the string, so the saved table has no column still to come.
        w.goToStep(12);
        const QString csv = dir.filePath(QStringLiteral("t.csv"));
        w.saveCsv(csv);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        // The header has one frame column for each frame of the exercise, here three.
        QCOMPARE(lines.at(0), QByteArray("strategy,step,reference,result,victim,frame0,frame1,frame2"));
        // In the comparison's order: LRU first.
        QCOMPARE(lines.at(1), QByteArray("lru,1,1,fault,,1,,"));
        QCOMPARE(lines.at(16), QByteArray("fifo,4,4,fault,1,4,2,3"));
        // The header, twelve lines for each of two strategies, and the empty piece that split()
        // leaves after the last newline.
        QCOMPARE(lines.size(), 1 + 2 * 12 + 1);
        const QString png = dir.filePath(QStringLiteral("t.png"));
        w.savePicture(png);
        QImage image(png);
        // The picture has the size of the whole table, not of the part the view has room for.
        QCOMPARE(image.size(), w.tableView()->tableSize());
        const QString svg = dir.filePath(QStringLiteral("t.svg"));
        w.savePicture(svg);
        QFile s(svg);
        QVERIFY(s.open(QIODevice::ReadOnly));
        QVERIFY(s.readAll().contains("<svg"));
        bool refused = false;
        try {
            w.savePicture(dir.filePath(QStringLiteral("t.bmp")));
        } catch (const FileError&) {
            refused = true;
        }
        QVERIFY(refused);
        // The refusal comes before anything is written, so no empty file is left behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("t.bmp"))));
    }

    // An exercise saved and opened in another window: the same table, form
    // and references; a trace's by its own page numbers.
    void exerciseFileRoundTrip_data()
    {
        QTest::addColumn<bool>("trace");
        QTest::newRow("string") << false;
        QTest::newRow("trace") << true;
    }
    void exerciseFileRoundTrip()
    {
        QFETCH(bool, trace);
        QTemporaryDir dir;
        ExerciseWindow a;
        if (trace) {
            const QString refs = dir.filePath(QStringLiteral("addresses.txt"));
            QFile f(refs);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // In pages of 0x1000 bytes these are 1, 2, 1, 9 and 2. The numbers have gaps, which
            // shows whether the file keeps the trace's own page numbers.
            f.write("0x1000\n0x2fff\n0x1004\n0x9000\n0x2000\n");
            f.close();
            ExerciseForm form;
            form.format = ReferenceFormat::Addresses;
            form.frames = 2;
            form.start = ReplayStart::Warm;
            // RND is here on purpose: the second window must draw the same victims for the two
            // tables to agree.
            form.strategies = {StrategyId::Lfu, StrategyId::Rnd};
            a.setForm(form);
            a.openReferenceFile(refs);
        } else {
            build(a, Belady, 4, {StrategyId::Fifo, StrategyId::Clock, StrategyId::Aging});
        }
        const QString name = dir.filePath(QStringLiteral("e.vmex"));
        a.saveExercise(name);
        ExerciseWindow b;
        b.openExercise(name);
        // The exercises are compared as values; the checks after it look at what the window has
        // made of them.
        QVERIFY(b.currentExercise() == a.currentExercise());
        QCOMPARE(b.form().frames, a.form().frames);
        QCOMPARE(b.form().start, a.form().start);
        QCOMPARE(b.form().strategies, a.form().strategies);
        // Both windows go to the same step first, since the cells shown depend on it. For the
        // trace step 5 is the end, for the string it lies in the middle.
        a.goToStep(5);
        b.goToStep(5);
        for (int s = 0; s < int(a.table().strategies.size()); ++s)
            QCOMPARE(shownCells(*b.tableModel(), s), shownCells(*a.tableModel(), s));
        QCOMPARE(b.csv(), a.csv());
        // A string goes back into the edit.
        QCOMPARE(b.RefsEdit->text() == Belady, !trace);
    }

    // The command line's opening: a string with its settings, a file.
    void opening()
    {
        ExerciseWindow w;
        // The fields left unset keep their defaults, so an opening needs to name just what it
        // changes.
        ExerciseOpening o;
        o.refs = Belady;
        o.frames = 4;
        o.strategies = std::vector<StrategyId>{StrategyId::Fifo};
        w.open(o);
        QCOMPARE(w.table().strategies.size(), std::size_t(1));
        QCOMPARE(w.table().strategies[0].faults(), 10);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("b.vmex"));
        w.saveExercise(name);
        ExerciseOpening file;
        file.file = name;
        // The name alone does not decide how the file is read; this flag does.
        file.fileIsExercise = true;
        file.frames = 3;
        ExerciseWindow v;
        v.open(file);
        // The file was saved with 4 frames, which give 10 faults. The 9 show that the frame count
        // of the opening wins over the one in the file.
        QCOMPARE(v.table().strategies[0].faults(), 9);
    }

    // The check mode: questions about the first strategy, the answers marked
    // at the step forward, the score of the steps up to the one shown.
    void checkMode()
    {
        ExerciseWindow w;
        // Shown in the comparison's order: FIFO before the optimal one.
        build(w, Textbook, 3, {StrategyId::Opt, StrategyId::Fifo});
        w.setCheckMode(true);
        // The window is never shown in this test, so isVisible() would be false for anything in
        // it; isVisibleTo() tells whether the box would appear with the window.
        QVERIFY(w.QuestionBox->isVisibleTo(&w));
        QVERIFY(w.QuestionLabel->text().contains(QStringLiteral("FIFO")));
        QCOMPARE(w.questions().count, 1);
        QCOMPARE(int(w.questions().pages[0]), 7);
        // While a free frame remains nothing is sent back, so no victims are offered and the
        // answers below give -1 for the victim.
        QVERIFY(w.questions().candidates.empty());
        // Steps 1-3 fill the frames: a fault each, no victim to name.
        for (int i = 0; i < 3; ++i) {
            w.setAnswer({CheckAnswer::Said::Fault, -1});
            w.stepForward();
        }
        // The first number is the right answers, the second the questions asked.
        QCOMPARE(w.score(), (CheckRecord::Score{3, 3}));
        // Step 4 (page 2): FIFO sends 7 back; the candidates are the pages in memory.
        QCOMPARE(w.questions().candidates, (std::vector<std::uint16_t>{0, 1, 7}));
        w.setAnswer({CheckAnswer::Said::Fault, 0});
        w.stepForward();
        // A fault with a victim is two questions. Naming the fault is right and page 0 is wrong,
        // so 3 of 3 becomes 4 of 5.
        QCOMPARE(w.score(), (CheckRecord::Score{4, 5}));
        QVERIFY2(w.checkText().contains(QStringLiteral("выгружена стр. 7")), qPrintable(w.checkText()));
        // Step 5 (page 0) hits; answered as a fault it is wrong.
        w.setAnswer({CheckAnswer::Said::Fault, 1});
        w.stepForward();
        // A hit is one question, even when the answer names a victim: 4 of 5 becomes 4 of 6.
        QCOMPARE(w.score(), (CheckRecord::Score{4, 6}));
        // Back a step: the score of the steps shown; again forward, answered anew.
        w.stepBack();
        QCOMPARE(w.score(), (CheckRecord::Score{4, 5}));
        w.setAnswer({CheckAnswer::Said::Hit, -1});
        w.stepForward();
        // The new answer replaces the old one for step 5 and is not added to it: 5 of 6, not 5 of
        // 7.
        QCOMPARE(w.score(), (CheckRecord::Score{5, 6}));
        // A jump asks nothing of the steps it passes.
        w.goToStep(20);
        QCOMPARE(w.score(), (CheckRecord::Score{5, 6}));
        // After the last step there is no next reference to ask about.
        QCOMPARE(w.questions().count, 0);
        // The exercise file keeps the switch.
        QVERIFY(w.currentExercise().check);
        w.setCheckMode(false);
        QVERIFY(!w.currentExercise().check);
        QVERIFY(!w.QuestionBox->isVisibleTo(&w));
    }

    // A long trace: the view paints only the columns in view and follows
    // the current step.
    void longStringScrolls()
    {
        ExerciseWindow w;
        QStringList refs;
        // 97 is prime and does not divide 7919, so the string runs through all 97 pages before it
        // repeats. The largest product, about 158 million, fits in an int.
        for (int i = 0; i < 20000; ++i)
            refs << QString::number((i * 7919) % 97);
        build(w, refs.join(QLatin1Char(' ')), 8, {StrategyId::Lru, StrategyId::Clock});
        w.show();
        // The columns in view follow from the size of the viewport, so the window has to be on the
        // screen before they are asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.tableModel()->columnCount(), 20000);
        const auto [first, last] = w.tableView()->columnsInView();
        QCOMPARE(first, 0);
        QVERIFY(last < 200);
        w.goToStep(15000);
        const auto [from, to] = w.tableView()->columnsInView();
        // Step 15000 is column 14999.
        QVERIFY(from <= 14999 && 14999 <= to);
        QVERIFY(to - from < 200);
        // repaint() paints at once, so the drawing of columns far from the start runs inside this
        // test and not after it.
        w.tableView()->viewport()->repaint();
    }

    // The keys of the main window step here; autoplay goes to the end.
    void keysAndAutoplay()
    {
        ExerciseWindow w;
        build(w, Belady, 3, {StrategyId::Fifo});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Shortcuts work in the active window, so the window is activated before any key is sent.
        w.activateWindow();
        QTest::keyClick(&w, Qt::Key_F5);
        QTest::keyClick(&w, Qt::Key_Right, Qt::AltModifier);
        // F5 and Alt+Right have each gone one step forward.
        QCOMPARE(w.step(), 2);
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.step(), 1);
        QTest::keyClick(&w, Qt::Key_F7); // the next fault: step 2
        QCOMPARE(w.step(), 2);
        w.SpeedBox->setValue(50);
        QTest::keyClick(&w, Qt::Key_F6);
        QVERIFY(w.playing());
        // The steps are made by events, so the test has to keep the event loop running while it
        // waits for the twelfth and last step.
        QTRY_COMPARE_WITH_TIMEOUT(w.step(), 12, 5000);
        // Playing has to stop together with the last step: this is checked without any further
        // waiting.
        QVERIFY(!w.playing());
        // The step box works both ways, so a number set in it moves the window, here back from the
        // end.
        w.StepBox->setValue(3);
        QCOMPARE(w.step(), 3);
    }

    // "Задание → Упражнение: строка обращений…" opens the window.
    void openedFromTheMenu()
    {
        TVMSimulator window;
        SimulatorFeatures& features = attachFeatures(window);
        QVERIFY(features.TaskMenu->actions().contains(features.Tasks->ExerciseAction));
        features.Tasks->ExerciseAction->trigger();
        // The window is looked up among the children of the main window, so it belongs to it and
        // is destroyed with it.
        ExerciseWindow* w = window.findChild<ExerciseWindow*>();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Упражнение: строка обращений"));
        features.Tasks->ExerciseAction->trigger();
        // The second choice of the menu item brings back the same window and makes no new one.
        QCOMPARE(window.findChildren<ExerciseWindow*>().size(), 1);
        w->close();
    }

private:
    QStringList m_messages;
};

// Makes the main() with the QApplication that the windows need. The include after it brings in
// moc's code, which a Q_OBJECT class declared in a .cpp file needs to link.
QTEST_MAIN(TestExercise)
#include "tst_exercise.moc"
