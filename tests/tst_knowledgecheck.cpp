// The check mode "Проверка знаний" on a hand-made program whose every step
// is worked out below: the questions of each step, rows of answers and the
// marks and score they earn, the run command given by button, menu and key,
// the undo taking a step's answers back, the history's moves showing the
// score of the steps shown, Load and reset starting afresh, the tables the
// same as without the mode under every strategy, the dock and the score line,
// and the answers given from the keyboard.
#include "analysis/CheckQuestions.h"
#include "features/ClockStrategy.h"
#include "features/ExamAids.h"
#include "features/FramePages.h"
#include "features/KnowledgeCheck.h"
#include "features/RunHistory.h"
#include "features/RunLogPanel.h"
#include "features/StatisticsBox.h"
#include "features/TaskFiles.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/WindowState.h"
#include "support/MarkingTranslator.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QtTest>

#include <optional>

namespace {

// 4 pages of 1 KB (10 instructions each, 40 in all), 2 frames. Under LRU:
//
//  step row  command                 references      victim   memory after
//  Load                              0 hit                    0 1
//  1    1    data, page 2            2 fault, 0 hit  1        0 2
//  2    2    jump to page 3, 0       3 fault         2        0 3
//  3    31   simple                  3 hit                    0 3
//  4    32   data, page 0            0 hit, 3 hit             0 3
//  5    33   data, page 1            1 fault, 3 hit  0        1 3
//  6    34   jump to page 3, 900     3 hit                    1 3
//  7    40   simple, last            end of the file
//
// The answers that are right, one step per item: "H" hit, "F<page>" fault
// with the page sent back to disk.
const QStringList RightAnswers{"F1 H", "F2", "H", "H H", "F0 H", "H"};

std::vector<ProgramRow> program()
{
    std::vector<ProgramRow> rows;
    for (int j = 0; j < 40; ++j)
        rows.push_back(ProgramRow{static_cast<std::uint16_t>(j / 10), static_cast<std::uint16_t>(j % 10 * 100),
                                  ProgramRow::Kind::Simple, 0, 0});
    const auto set = [&rows](int row, ProgramRow::Kind kind, int ref, int refOffset) {
        ProgramRow& r = rows[static_cast<std::size_t>(row - 1)];
        r.kind = kind;
        r.refPage = static_cast<std::uint16_t>(ref);
        r.refOffset = static_cast<std::uint16_t>(refOffset);
    };
    set(1, ProgramRow::Kind::Data, 2, 0);
    set(2, ProgramRow::Kind::Jump, 3, 0);
    set(32, ProgramRow::Kind::Data, 0, 0);
    set(33, ProgramRow::Kind::Data, 1, 0);
    set(34, ProgramRow::Kind::Jump, 3, 900);
    return rows;
}

void openProgram(TVMSimulator& w)
{
    w.ShowProgram({4, 2, 1, 2, 3}, program());
}

KnowledgeCheck& check(SimulatorFeatures& f)
{
    return *f.Check;
}

// The questions as the user sees them: the dock refreshes once the command
// is over.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Gives one step's answers in the dock: per reference "-" none, "H" hit, "F"
// fault, "F<page>" fault and the page chosen to go back to disk.
void answer(KnowledgeCheck& c, const QString& step)
{
    settle();
    const QStringList said = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(said.size(), c.questions().count);
    for (int i = 0; i < said.size(); ++i) {
        const auto box = static_cast<std::size_t>(i + 2 - said.size()); // the last box asks the last reference
        QVERIFY(!c.ReferenceBox[box]->isHidden());
        const QString& a = said.at(i);
        if (a == QLatin1String("H"))
            c.HitButton[box]->click();
        if (a.startsWith(QLatin1Char('F'))) {
            c.FaultButton[box]->click();
            QVERIFY(c.VictimBox[box]->isEnabled());
        }
        if (a.size() > 1) {
            const int at = c.VictimBox[box]->findData(a.mid(1).toInt());
            QVERIFY2(at > 0, qPrintable(a));
            c.VictimBox[box]->setCurrentIndex(at);
        }
    }
}

QChar letter(CheckVerdict v)
{
    switch (v) {
    case CheckVerdict::Right: return QLatin1Char('R');
    case CheckVerdict::Wrong: return QLatin1Char('W');
    case CheckVerdict::Unanswered: return QLatin1Char('U');
    case CheckVerdict::NotAsked: break;
    }
    return QLatin1Char('N');
}

// The marks of the step shown, per reference the hit-or-fault question's
// and the victim question's: R right, W wrong, U unanswered, N not asked.
QString marksText(const KnowledgeCheck& c)
{
    const CheckStepMarks* m = c.lastMarks();
    if (!m)
        return QStringLiteral("none");
    QStringList refs;
    for (int i = 0; i < m->done.noteCount; ++i)
        refs << QString(letter(m->marks[static_cast<std::size_t>(i)].hitOrFault))
                    + letter(m->marks[static_cast<std::size_t>(i)].victim);
    return refs.join(QLatin1Char(' '));
}

// The run command, the three ways in turn: the button, the menu, the key.
void runCommand(TVMSimulator& w, int way)
{
    switch (way % 3) {
    case 0: w.BitRun->click(); break;
    case 1: w.Run->trigger(); break;
    default: QTest::keyClick(&w, Qt::Key_F5); break;
    }
}

// The answers on record of the steps shown, a line each: "step question
// answer/expected tries".
QStringList recordText(const KnowledgeCheck& c)
{
    QStringList out;
    for (const AnswerLine& l : c.answerLines())
        out << QStringLiteral("%1 %2 %3/%4 %5").arg(l.step).arg(AnswerQuestionKey(l), l.answer, l.expected).arg(l.tries);
    return out;
}

// What of the window's aids is in sight or in reach, in a few letters: P the
// pages beside the frames and their headings, L the LFU table's notes, E
// the explanation, J the log's table, C the comparison, U the undo, H the
// history's controls and commands.
QString aidsText(TVMSimulator& w, SimulatorFeatures& f)
{
    QString out;
    const FramePages& p = *f.Pages;
    if (!p.LruPages->isHidden() && !p.FifoPages->isHidden() && !p.LruHeading->isHidden() && !p.FifoHeading->isHidden())
        out += QLatin1Char('P');
    if (!w.LFUStack->cellAnnotation(1, 1).text.isEmpty())
        out += QLatin1Char('L');
    if (!f.StatBox->Explanation->isHidden())
        out += QLatin1Char('E');
    if (!f.LogPanel->View->isHidden())
        out += QLatin1Char('J');
    if (f.StatBox->CompareBtn->isEnabled())
        out += QLatin1Char('C');
    if (w.UnDoBtn->isEnabled())
        out += QLatin1Char('U');
    const RunHistory& h = *f.History;
    if (!h.BackBtn->isHidden() && !h.ForwardBtn->isHidden() && !h.Slider->isHidden() && h.BackAction->isVisible()
        && h.ForwardAction->isVisible())
        out += QLatin1Char('H');
    return out;
}

struct Fixture {
    TVMSimulator w;
    SimulatorFeatures& f = attachFeatures(w);
    KnowledgeCheck& c = check(f);

    explicit Fixture(bool on = true)
    {
        openProgram(w);
        if (on)
            c.modeAction()->trigger();
        w.LoadClick();
        settle();
    }
    // Answers and runs the steps, one answer string each.
    void steps(const QStringList& answers)
    {
        for (int i = 0; i < answers.size(); ++i) {
            answer(c, answers.at(i));
            w.RunClick();
        }
        settle();
    }
};

} // namespace

class TestKnowledgeCheck : public QObject {
    Q_OBJECT
private:
    QStringList m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_messages.clear();
        m_catcher.emplace(m_messages);
        SeedRandom(3);
    }
    void cleanup() { m_catcher.reset(); }

    // Each step asks about its references in order, with the pages that can
    // go back to disk; the row at the end of the file asks nothing.
    void questionsOfEachStep()
    {
        Fixture x;
        struct Asked {
            int row;
            QList<int> pages;
            QList<int> candidates;
        };
        const QList<Asked> expected{{1, {2, 0}, {0, 1, 2}}, {2, {3}, {0, 2}}, {31, {3}, {0, 3}},
                                    {32, {0, 3}, {0, 3}},   {33, {1, 3}, {0, 1, 3}}, {34, {3}, {1, 3}}};
        for (const Asked& e : expected) {
            settle();
            const CheckQuestions& q = x.c.questions();
            QCOMPARE(q.row, e.row);
            QVERIFY(!q.endOfFile);
            QList<int> pages, candidates;
            for (int i = 0; i < q.count; ++i)
                pages << q.pages[static_cast<std::size_t>(i)];
            for (const std::uint16_t p : q.candidates)
                candidates << p;
            QCOMPARE(pages, e.pages);
            QCOMPARE(candidates, e.candidates);
            // The box of the next instruction's page is always the second.
            QCOMPARE(x.c.ReferenceBox[0]->isHidden(), q.count < 2);
            QVERIFY(!x.c.ReferenceBox[1]->isHidden());
            // A box offers every candidate but its own page, which faults
            // only when it is not in memory.
            const auto offered = [&e](int page) { return 1 + e.candidates.size() - (e.candidates.contains(page) ? 1 : 0); };
            QCOMPARE(x.c.VictimBox[1]->count(), offered(e.pages.last()));
            QCOMPARE(x.c.VictimBox[1]->findData(e.pages.last()), -1);
            if (q.count == 2)
                QCOMPARE(x.c.VictimBox[0]->count(), offered(e.pages.first()));
            x.w.RunClick();
        }
        settle();
        QCOMPARE(x.c.questions().row, 40);
        QVERIFY(x.c.questions().endOfFile);
        QVERIFY(x.c.ReferenceBox[0]->isHidden() && x.c.ReferenceBox[1]->isHidden());
        x.w.RunClick();
        settle();
        QCOMPARE(m_messages, QStringList{" Конец Файла... "});
        QCOMPARE(x.c.asked(), 0);
        QVERIFY(x.c.lastMarks() && x.c.lastMarks()->done.kind == StepSummary::Kind::EndOfFile);

        // Another row chosen in the listing, by the mouse or the keys, asks
        // about that row.
        x.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&x.w));
        TVertGrid* listing = x.w.WorkMemoryGrid;
        const QModelIndex top = listing->indexAt(QPoint(5, 5));
        QTest::mouseClick(listing->viewport(), Qt::LeftButton, {},
                          listing->visualRect(listing->model()->index(top.row() + 1, 0)).center());
        settle();
        QVERIFY(listing->selection().top != 40);
        QCOMPARE(x.c.questions().row, listing->selection().top);
        QTest::keyClick(listing, Qt::Key_Down);
        settle();
        QCOMPARE(x.c.questions().row, listing->selection().top);
    }

    void marksAndScore_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("asked");
        const QStringList allRight{"RR RN", "RR", "RN", "RN RN", "RR RN", "RN"};
        QTest::newRow("all right") << RightAnswers << allRight << 12 << 12;
        QTest::newRow("nothing answered")
            << QStringList{"- -", "-", "-", "- -", "- -", "-"}
            << QStringList{"UU UN", "UU", "UN", "UN UN", "UU UN", "UN"} << 0 << 0;
        QTest::newRow("wrong victims") << QStringList{"F0 H", "F0", "H", "H H", "F3 H", "H"}
                                       << QStringList{"RW RN", "RW", "RN", "RN RN", "RW RN", "RN"} << 9 << 12;
        // A fault taken for a hit leaves its victim unanswered.
        QTest::newRow("every fault a hit") << QStringList{"H H", "H", "H", "H H", "H H", "H"}
                                           << QStringList{"WU RN", "WU", "RN", "RN RN", "WU RN", "RN"} << 6 << 9;
        // A victim named for a hit is no question of its own.
        QTest::newRow("every hit a fault") << QStringList{"F1 F2", "F2", "F0", "F3 F0", "F0 F1", "F1"}
                                           << QStringList{"RR WN", "RR", "WN", "WN WN", "RR WN", "WN"} << 6 << 12;
        QTest::newRow("faults without victims") << QStringList{"F H", "F", "H", "H H", "F H", "H"}
                                                << QStringList{"RU RN", "RU", "RN", "RN RN", "RU RN", "RN"} << 9 << 9;
        QTest::newRow("some answered") << QStringList{"F1 -", "-", "H", "- H", "F3 H", "-"}
                                       << QStringList{"RR UN", "UU", "RN", "UN RN", "RW RN", "UN"} << 6 << 7;
    }
    // Rows of answers give their marks step by step and the score, with the
    // run command given by the button, the menu and F5 in turn.
    void marksAndScore()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, marks);
        QFETCH(int, right);
        QFETCH(int, asked);
        Fixture x;
        x.w.show();
        x.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&x.w));
        QStringList shown;
        for (int i = 0; i < answers.size(); ++i) {
            answer(x.c, answers.at(i));
            if (QTest::currentTestFailed())
                return;
            runCommand(x.w, i);
            settle();
            shown << marksText(x.c);
            // Every reference shows its sentence of the explanation.
            const CheckStepMarks* m = x.c.lastMarks();
            QVERIFY(m);
            for (int n = 0; n < m->done.noteCount; ++n)
                QVERIFY(x.c.ResultText->text().contains(ExplainReference(m->done, n).toHtmlEscaped()));
        }
        QCOMPARE(shown, marks);
        QCOMPARE(x.c.right(), right);
        QCOMPARE(x.c.asked(), asked);
        const QString score = QStringLiteral("верно %1 из %2").arg(right).arg(asked);
        QCOMPARE(x.c.scoreText(), score);
        QVERIFY(x.c.ScoreText->text().contains(score));
        QCOMPARE(x.f.StatBox->Score->text(), "Проверка знаний: " + score);
        QVERIFY(x.f.StatBox->Score->isVisible());
        // The answers went with their command: the next one starts blank.
        for (std::size_t b = 0; b < 2; ++b)
            QVERIFY(!x.c.HitButton[b]->isChecked() && !x.c.FaultButton[b]->isChecked());
    }

    // Answers about other pages than the command references (the questions
    // of another row or memory) count as unanswered.
    void answersToOtherQuestions()
    {
        StepSummary done;
        done.kind = StepSummary::Kind::References;
        done.addNote(ReferenceNote{2, true, 1, 1, {}});
        done.addNote(ReferenceNote{0, false, 0, -1, {}});
        const CheckAnswers said{CheckAnswer{CheckAnswer::Said::Fault, 1}, CheckAnswer{CheckAnswer::Said::Hit, -1}};
        const CheckQuestions asked = AskCommand(1, 2, 0, false, {0, 1});
        QCOMPARE(MarkCommand(asked, said, done).right, 3);
        for (const CheckQuestions& other :
             {AskCommand(1, 3, 0, false, {0, 1}), AskCommand(1, -1, 0, false, {0, 1}),
              AskCommand(1, 2, 0, true, {0, 1})}) {
            const CheckStepMarks m = MarkCommand(other, said, done);
            QCOMPARE(m.asked, 0);
            QCOMPARE(m.marks[0].hitOrFault, CheckVerdict::Unanswered);
            QCOMPARE(m.marks[0].victim, CheckVerdict::Unanswered);
        }
    }

    // The undo takes the undone step's marks back with it; the step asks
    // again, blank, and its new answers count instead.
    void undoTakesTheAnswersBack()
    {
        Fixture x;
        x.steps({RightAnswers[0]});
        QCOMPARE(x.c.scoreText(), QString("верно 3 из 3"));
        x.steps({RightAnswers[1]});
        QCOMPARE(x.c.scoreText(), QString("верно 5 из 5"));
        x.w.UnDoBtnClick();
        settle();
        QCOMPARE(x.c.scoreText(), QString("верно 3 из 3"));
        QCOMPARE(x.f.StatBox->Score->text(), QString("Проверка знаний: верно 3 из 3"));
        QCOMPARE(marksText(x.c), QString("RR RN"));
        QCOMPARE(x.c.questions().row, 2);
        QVERIFY(!x.c.FaultButton[1]->isChecked());
        x.steps({"H"});
        QCOMPARE(x.c.scoreText(), QString("верно 3 из 4"));
        QCOMPARE(marksText(x.c), QString("WU"));
    }

    // A move in the history announces the steps again: the score is that of
    // the steps up to the one shown, never counted twice, and a command
    // after going back replaces the marks of the steps after it.
    void historyShowsTheScoreOfTheStepsShown()
    {
        Fixture x;
        x.steps({RightAnswers[0], "H", RightAnswers[2], "H H"});
        QCOMPARE(x.c.scoreText(), QString("верно 6 из 7"));
        QVERIFY(x.f.History->goTo(2));
        settle();
        QCOMPARE(x.c.scoreText(), QString("верно 3 из 4"));
        QCOMPARE(marksText(x.c), QString("WU"));
        QCOMPARE(x.c.questions().row, 31);
        QVERIFY(x.f.History->goTo(4));
        settle();
        QCOMPARE(x.c.scoreText(), QString("верно 6 из 7"));
        x.f.History->back();
        x.f.History->forward();
        settle();
        QCOMPARE(x.c.scoreText(), QString("верно 6 из 7"));
        QVERIFY(x.f.History->goTo(0));
        settle();
        QCOMPARE(x.c.scoreText(), QString("верно 0 из 0"));
        QCOMPARE(marksText(x.c), QString("none"));
        QVERIFY(x.f.History->goTo(1));
        x.steps({"F"});
        QCOMPARE(x.c.scoreText(), QString("верно 4 из 4"));
        QCOMPARE(x.f.History->lastStep(), 2);
        QVERIFY(x.f.History->goTo(1));
        settle();
        QCOMPARE(x.c.scoreText(), QString("верно 3 из 3"));
    }

    // A Load and a reset start afresh; an undo across a Load gives back the
    // marks before it, less the undone step's.
    void loadAndResetStartAfresh()
    {
        Fixture x;
        x.steps({RightAnswers[0], RightAnswers[1]});
        QCOMPARE(x.c.scoreText(), QString("верно 5 из 5"));
        x.w.LoadClick();
        settle();
        QCOMPARE(x.c.scoreText(), QString("верно 0 из 0"));
        QCOMPARE(marksText(x.c), QString("none"));
        QCOMPARE(x.c.questions().row, 31);
        x.w.UnDoBtnClick();
        settle();
        QCOMPARE(x.c.scoreText(), QString("верно 3 из 3"));
        QCOMPARE(x.c.questions().row, 2);
        x.w.LoadClick();
        x.steps({"F1"});
        QCOMPARE(x.c.scoreText(), QString("верно 2 из 2"));
        x.w.Erase1Click();
        settle();
        QCOMPARE(x.c.scoreText(), QString("верно 0 из 0"));
        QCOMPARE(x.c.questions().count, 0);
        QVERIFY(x.c.ReferenceBox[0]->isHidden() && x.c.ReferenceBox[1]->isHidden());
        QVERIFY(x.c.CommandText->text().contains("Загрузите"));
    }

    void sameTablesAsWithoutTheMode_data()
    {
        QTest::addColumn<QString>("strategy"); // its key
        for (const StrategyId s : StrategiesIn(StrategyPlace::Window))
            QTest::newRow(qPrintable(StrategyTitle(s))) << StrategyKey(s);
    }
    // The mode changes nothing of the simulation: step by step the tables
    // are those of a window without it. The window without it also tells
    // the right answers, which the mode marks right under every strategy.
    void sameTablesAsWithoutTheMode()
    {
        QFETCH(QString, strategy);
        Fixture on(true);
        Fixture off(false);
        for (Fixture* x : {&on, &off})
            x->f.Clock->chooseStrategy(StrategyFromKey(strategy).value());
        int asked = 0;
        for (int step = 1; step <= 7; ++step) {
            SeedRandom(static_cast<std::uint32_t>(step));
            off.w.RunClick();
            const StepSummary& done = off.f.recorder().steps().back().summary;
            QStringList said;
            for (int n = 0; n < done.noteCount; ++n) {
                const ReferenceNote& note = done.notes[static_cast<std::size_t>(n)];
                said << (note.fault ? QStringLiteral("F%1").arg(note.evicted) : QStringLiteral("H"));
                asked += note.fault ? 2 : 1;
            }
            answer(on.c, said.join(QLatin1Char(' ')));
            SeedRandom(static_cast<std::uint32_t>(step));
            on.w.RunClick();
            settle();
            const QString diff = difference(capture(on.w), capture(off.w), true);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(diff)));
            QCOMPARE(statesOf(on.w), statesOf(off.w));
        }
        QCOMPARE(on.c.asked(), asked);
        QCOMPARE(on.c.right(), asked);
        QCOMPARE(off.c.asked(), 0);
    }

    // "Задание → Проверка знаний" shows the dock beside the window, which
    // widens by it (with the log too), and the score line; off, both go.
    void dockAndScoreLine()
    {
        Fixture x(false);
        x.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&x.w));
        QAction* mode = x.c.modeAction();
        QCOMPARE(shownText(mode), QString("Проверка знаний"));
        QVERIFY(mode->isCheckable() && !mode->isChecked());
        QCOMPARE(x.f.TaskMenu->actions().last(), mode);
        QVERIFY(!x.c.active() && x.c.isHidden());
        QVERIFY(x.f.StatBox->Score->isHidden());
        const QSize client = x.w.clientArea()->size();
        const QRect box = x.f.StatBox->geometry();
        const int width = x.w.width();
        for (bool withLog : {false, true}) {
            if (withLog)
                x.f.LogPanel->showAction()->trigger();
            const int before = x.w.width();
            mode->trigger();
            QVERIFY(x.c.active() && x.c.isVisible());
            QCOMPARE(x.w.dockWidgetArea(&x.c), Qt::RightDockWidgetArea);
            QTRY_COMPARE(x.w.width(), before + x.c.addedWidth());
            QTRY_COMPARE(x.w.clientArea()->size(), client);
            QCOMPARE(x.f.StatBox->geometry(), box);
            QVERIFY(x.c.geometry().left() >= x.w.clientArea()->geometry().right());
            QVERIFY(x.f.StatBox->Score->isVisible());
            QCOMPARE(x.f.StatBox->Score->text(), QString("Проверка знаний: верно 0 из 0"));
            // The line fits the box.
            QVERIFY(x.f.StatBox->Score->fontMetrics().horizontalAdvance("Проверка знаний: верно 99 из 99")
                    <= x.f.StatBox->Score->width());
            // Closed by its own button the second time.
            if (withLog)
                QVERIFY(!x.c.close() || x.c.isHidden());
            else
                mode->trigger();
            QVERIFY(!x.c.active() && !mode->isChecked());
            QTRY_COMPARE(x.w.clientArea()->size(), client);
            QVERIFY(x.f.StatBox->Score->isHidden());
            QTRY_COMPARE(x.w.width(), before);
        }
        x.f.LogPanel->showAction()->trigger();
        QTRY_COMPARE(x.w.width(), width);
        // Steps run while it is off are not marked.
        x.w.RunClick();
        mode->trigger();
        settle();
        QCOMPARE(marksText(x.c), QString("none"));
        QVERIFY(x.c.ResultText->text().contains("без проверки"));
    }

    // The answers from the keyboard: Alt and the box's letter reach its
    // buttons, the arrows choose, Tab reaches the page to send back, and F5
    // runs the command from the dock. The boxes' letters are no menu's.
    void answersFromTheKeyboard()
    {
        Fixture x;
        x.w.show();
        x.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&x.w));
        settle();
        QSet<QChar> bar;
        for (const QAction* a : x.w.menuBar()->actions()) {
            const int at = a->text().indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < a->text().size())
                bar.insert(a->text().at(at + 1).toUpper());
        }
        const auto press = [](QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            // Letters beyond ASCII carry their text; the other keys (arrows,
            // Tab) are Qt's own codes above the character range.
            if (key < 0x80 || key > 0xffff)
                QTest::keyClick(to, key, modifiers);
            else
                QTest::sendKeyEvent(QTest::Click, to, key, QString(QChar(key).toLower()), modifiers);
        };
        const auto focused = [] { return QApplication::focusWidget(); };
        QChar letters[2];
        for (int b = 0; b < 2; ++b) {
            const QString title = x.c.ReferenceBox[static_cast<std::size_t>(b)]->title();
            letters[b] = title.at(title.indexOf(QLatin1Char('&')) + 1).toUpper();
            QVERIFY2(!bar.contains(letters[b]), qPrintable(title));
        }
        QVERIFY(letters[0] != letters[1]);
        // Step 1: a fault of the data page 2, page 1 sent back; then a hit.
        press(x.w.WorkMemoryGrid, static_cast<Qt::Key>(letters[0].unicode()), Qt::AltModifier);
        QTRY_VERIFY(x.c.ReferenceBox[0]->isAncestorOf(focused()));
        QCOMPARE(focused(), x.c.HitButton[0]);
        press(focused(), Qt::Key_Space);
        QVERIFY(x.c.HitButton[0]->isChecked());
        press(focused(), Qt::Key_Right);
        QTRY_VERIFY(x.c.FaultButton[0]->isChecked());
        press(focused(), Qt::Key_Tab);
        QTRY_COMPARE(focused(), x.c.VictimBox[0]);
        while (x.c.VictimBox[0]->currentData().toInt() != 1 && x.c.VictimBox[0]->currentIndex() + 1 < x.c.VictimBox[0]->count())
            press(focused(), Qt::Key_Down);
        QCOMPARE(x.c.VictimBox[0]->currentData().toInt(), 1);
        press(focused(), static_cast<Qt::Key>(letters[1].unicode()), Qt::AltModifier);
        QTRY_VERIFY(x.c.ReferenceBox[1]->isAncestorOf(focused()));
        press(focused(), Qt::Key_Space);
        QVERIFY(x.c.HitButton[1]->isChecked());
        press(focused(), Qt::Key_F5);
        settle();
        QCOMPARE(x.w.WorkMemoryGrid->selection().top, 2);
        QCOMPARE(marksText(x.c), QString("RR RN"));
        QCOMPARE(x.c.scoreText(), QString("верно 3 из 3"));
    }

    // A switch of the language with the next step's answers given: the
    // dock's texts, the questions, the marks of the last step, the score and
    // the score line are made anew in the new language, the answers stay and
    // still count, and the way back gives the same texts again.
    // The exam form hides the window's aids while a step's questions are
    // open and shows them once its answers are fixed or nothing is asked;
    // the undo and the history stay out of reach while the exam is in force
    // (the undo in its place, disabled), the mode on or off; new parameters
    // end an exam left off. Practice hides nothing.
    void examHidesTheAids_data()
    {
        QTest::addColumn<QString>("form");
        // After the first step: "answer" the next step's answers (fixed in
        // the exam), "another" row chosen then, "run" the command, "end" every step to the end of the
        // file, "off" the mode, "reset" the program given anew, "practice"
        // the mode turned on in practice.
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("aids"); // aidsText()
        QTest::newRow("practice, questions open") << "practice" << "" << "PLEJCUH";
        QTest::newRow("practice, answers given") << "practice" << "answer" << "PLEJCUH";
        QTest::newRow("exam, questions open") << "exam" << "" << "";
        QTest::newRow("exam, answers given") << "exam" << "answer" << "PLEJC";
        QTest::newRow("exam, answers given and the command run") << "exam" << "answer run" << "";
        QTest::newRow("exam, answers given, another row") << "exam" << "answer another" << "PLEJC";
        QTest::newRow("exam, end of the file") << "exam" << "end" << "PLEJC";
        QTest::newRow("exam, mode turned off") << "exam" << "off" << "";
        QTest::newRow("exam turned off, new parameters") << "exam" << "off reset" << "PEJH";
        QTest::newRow("exam, then practice") << "exam" << "practice" << "PLEJCUH";
    }
    void examHidesTheAids()
    {
        QFETCH(QString, form);
        QFETCH(QString, then);
        QFETCH(QString, aids);
        Fixture x(false);
        x.f.LogPanel->showAction()->trigger();
        // The LFU table in sight, so that its notes are read.
        x.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&x.w));
        x.w.StackPanel->setCurrentWidget(x.w.LFUStackPanel);
        x.c.start(CheckStart{*CheckFormFromKey(form), {QStringLiteral("Иванов"), QStringLiteral("ИВТ-21")}});
        x.steps({RightAnswers[0]});
        QVERIFY(x.c.active());
        const QStringList actions = then.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& a : actions) {
            if (a == QLatin1String("answer")) {
                answer(x.c, RightAnswers[1]);
                if (form == QLatin1String("exam")) {
                    QVERIFY(x.c.AcceptBtn->isVisibleTo(&x.c));
                    x.c.AcceptBtn->click();
                    // Fixed: the answers can no longer change.
                    QVERIFY(!x.c.HitButton[1]->isEnabled() && !x.c.FaultButton[1]->isEnabled());
                    QVERIFY(!x.c.AcceptBtn->isEnabled());
                } else {
                    QVERIFY(!x.c.AcceptBtn->isVisibleTo(&x.c));
                }
            } else if (a == QLatin1String("another")) {
                // Another row chosen after the answers were fixed: its
                // questions cannot be answered, the aids stay in sight.
                x.w.WorkMemoryGrid->setSelection({0, 31, 4, 31});
                x.c.flush();
                QCOMPARE(x.c.questions().row, 31);
                QVERIFY(!x.c.HitButton[1]->isEnabled());
            } else if (a == QLatin1String("run")) {
                x.w.RunClick();
            } else if (a == QLatin1String("end")) {
                x.steps(RightAnswers.mid(1));
                QVERIFY(x.c.questions().endOfFile);
            } else if (a == QLatin1String("off")) {
                x.c.modeAction()->trigger();
                QVERIFY(!x.c.active());
            } else if (a == QLatin1String("reset")) {
                openProgram(x.w);
            } else if (a == QLatin1String("practice")) {
                x.c.start(CheckStart{CheckForm::Practice, x.c.identity()});
            } else {
                QFAIL(qPrintable(a));
            }
            settle();
        }
        QCOMPARE(aidsText(x.w, x.f), aids);
        QCOMPARE(x.f.Exam->concealed(), !aids.contains(QLatin1Char('P')));
        // The undo's place and text are the window's.
        QCOMPARE(x.w.UnDoBtn->geometry(), QRect(468, 180, 145, 25));
        QVERIFY(!x.w.UnDoBtn->isHidden());
        // The history's keys are gone with its commands in the exam.
        if (!aids.contains(QLatin1Char('H')) && x.f.History->lastStep() > 0) {
            const int at = x.f.History->position();
            QTest::keyClick(&x.w, Qt::Key_Left, Qt::AltModifier);
            settle();
            QCOMPARE(x.f.History->position(), at);
        }
    }

    // Under RND the exam asks no victim (nobody can know it), practice does.
    void noVictimQuestionUnderRndInTheExam_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("marks");
        QTest::newRow("exam") << "exam" << "RN RN";
        QTest::newRow("practice") << "practice" << "RU RU";
    }
    void noVictimQuestionUnderRndInTheExam()
    {
        QFETCH(QString, form);
        QFETCH(QString, marks);
        Fixture x(false);
        x.f.Clock->chooseStrategy(StrategyId::Rnd);
        x.c.start(CheckStart{*CheckFormFromKey(form), {QStringLiteral("Иванов"), QString()}});
        settle();
        QCOMPARE(x.c.questions().askVictim, form == QLatin1String("practice"));
        QCOMPARE(x.c.VictimBox[0]->isHidden(), form == QLatin1String("exam"));
        // Seeded so, RND sends page 0 back for page 2: both references fault.
        x.steps({"F F"});
        QCOMPARE(marksText(x.c), marks);
        QCOMPARE(x.c.scoreText(), QString("верно 2 из 2"));
    }

    // Every answer is on record with its tries: an undo, a move in the
    // history and the command given again keep the tries, and the lines are
    // those of the steps the window shows. "a:<answers>" answers and runs,
    // "u" the undo, "b"/"f" the history's ◄ and ►, "g<k>" a move to step k.
    void triesThroughUndoAndHistory_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("record");
        const QStringList step1{"1 data:result fault/fault 1", "1 data:victim 1/1 1", "1 next:result hit/hit 1"};
        QTest::newRow("right at once") << QStringList{"a:F1 H"} << step1;
        QTest::newRow("wrong, undone, right")
            << QStringList{"a:F0 H", "u", "a:F1 H"}
            << QStringList{"1 data:result fault/fault 2", "1 data:victim 1/1 2", "1 next:result hit/hit 2"};
        QTest::newRow("undone: not shown, tries kept")
            << QStringList{"a:F1 H", "a:H", "u"} << step1;
        QTest::newRow("undone, given again without answers")
            << QStringList{"a:F1 H", "a:H", "u", "a:-"}
            << (QStringList(step1) << "2 next:result /fault 1" << "2 next:victim /2 0");
        QTest::newRow("back and forward in the history")
            << QStringList{"a:F1 H", "a:F2", "b", "f"}
            << (QStringList(step1) << "2 next:result fault/fault 1" << "2 next:victim 2/2 1");
        QTest::newRow("back in the history, then a new command")
            << QStringList{"a:F1 H", "a:F2", "b", "a:F0"}
            << (QStringList(step1) << "2 next:result fault/fault 2" << "2 next:victim 0/2 2");
        QTest::newRow("to the Load and back to the last step")
            << QStringList{"a:F1 H", "a:F2", "g0", "g2"}
            << (QStringList(step1) << "2 next:result fault/fault 1" << "2 next:victim 2/2 1");
        QTest::newRow("at the Load nothing is shown") << QStringList{"a:F1 H", "g0"} << QStringList{};
    }
    void triesThroughUndoAndHistory()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, record);
        Fixture x;
        for (const QString& item : script) {
            if (item.startsWith(QLatin1String("a:"))) {
                const QString said = item.mid(2);
                if (said != QLatin1String("-"))
                    answer(x.c, said);
                x.w.RunClick();
            } else if (item == QLatin1String("u")) {
                x.w.UnDoBtnClick();
            } else if (item == QLatin1String("b")) {
                x.f.History->back();
            } else if (item == QLatin1String("f")) {
                x.f.History->forward();
            } else if (item.startsWith(QLatin1Char('g'))) {
                QVERIFY(x.f.History->goTo(item.mid(1).toInt()));
            }
            settle();
        }
        QCOMPARE(recordText(x.c), record);
        // The answers' CSV writes the same lines.
        QCOMPARE(x.f.Tasks->answersCsv().count("\r\n"), record.size() + 1);
    }

    void languageSwitchKeepsTheAnswers()
    {
        Fixture x;
        x.steps({RightAnswers.at(0)});
        answer(x.c, RightAnswers.at(1));
        const auto texts = [&x] {
            return QStringList{x.c.windowTitle(),        x.c.ScoreText->text(),        x.c.CommandText->text(),
                               x.c.ResultText->text(),   x.c.ReferenceBox[1]->title(), x.c.FaultButton[1]->text(),
                               x.c.VictimBox[1]->currentText(), x.f.StatBox->Score->text()};
        };
        const QStringList russian = texts();
        MarkingTranslator marking({QStringLiteral("KnowledgeCheck"), QStringLiteral("StepExplanation")});
        struct Installed {
            QTranslator& translator;
            ~Installed() { QCoreApplication::removeTranslator(&translator); }
        } installed{marking};
        QCoreApplication::installTranslator(&marking);
        settle();
        for (const QString& text : texts())
            QVERIFY2(text.contains(QLatin1Char('[')), qPrintable(text));
        QVERIFY(x.c.ResultText->text().contains(MarkingTranslator::marked(QStringLiteral("попадание"))));
        QVERIFY(x.c.FaultButton[1]->isChecked() && x.c.VictimBox[1]->isEnabled());
        QCOMPARE(x.c.VictimBox[1]->currentData().toInt(), 2);

        QCoreApplication::removeTranslator(&marking);
        settle();
        QCOMPARE(texts(), russian);
        x.w.RunClick();
        settle();
        QCOMPARE(marksText(x.c), QString("RR"));
        QCOMPARE(x.c.scoreText(), QString("верно 5 из 5"));
    }
};

QTEST_MAIN(TestKnowledgeCheck)
#include "tst_knowledgecheck.moc"
