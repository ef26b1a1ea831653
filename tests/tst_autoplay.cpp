// Autoplay and "До прерывания": where they stop (the end of the file with
// its one message, a fault, a circle, an error, a dialog or a menu, every
// command of the user), that their commands are the commands of the button,
// and the statistics box's sentence about a run that goes round in circles.
#include "features/Autoplay.h"
#include "features/ClockStrategy.h"
#include "features/StatisticsBox.h"
#include "model/SimParams.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"
#include "support/WindowState.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

using Messages = QList<QPair<MessageType, QString>>;

// The window with its features, a listing of the given parameters (pages,
// jumps, accesses, frames, kb) rewritten by the test, loaded later.
struct Fixture {
    TVMSimulator w;
    SimulatorFeatures& f;
    Autoplay& play;
    Messages messages;
    MessageCatcher catcher{messages};

    explicit Fixture(const QStringList& parameters) : f(attachFeatures(w)), play(*f.Play)
    {
        if (!acceptParameters(w, parameters))
            qFatal("parameters refused");
        listProgram(w);
    }

    int ipp() const { return SimParams.InstructionsPerPage; }
    int rowOf(int page, int offset) const { return ipp() * page + offset + 1; }
    void simple(int row) { setInstruction(*w.WorkMemoryGrid, row, Texts::Simple); }
    void data(int row, int page) { setInstruction(*w.WorkMemoryGrid, row, Texts::Data, page); }
    void jump(int row, int toPage, int toOffset) { setInstruction(*w.WorkMemoryGrid, row, Texts::Jump, toPage, toOffset); }
    void allSimple()
    {
        for (int r = 1; r < w.WorkMemoryGrid->rowCount(); ++r)
            simple(r);
    }
    void select(int row) { w.WorkMemoryGrid->setRow(row); }
    int commands() const { return f.recorder().commands(); }
    int faults() const { return f.recorder().faults(); }
    int row() const { return w.WorkMemoryGrid->row(); }
    // The timer's ticks, driven by hand until the play stops; false when it
    // is still running after that many.
    bool ticksUntilIdle(int most = 1000)
    {
        for (int i = 0; i < most && play.running(); ++i)
            play.tick();
        return !play.running();
    }
    QString explanation()
    {
        QCoreApplication::sendPostedEvents();
        return f.StatBox->Explanation->text();
    }
};

// Every signal of the window, in order, as one line each.
struct SignalLog {
    QStringList lines;
    QObject context;
    explicit SignalLog(TVMSimulator& w)
    {
        auto add = [this](const QString& s) { lines.append(s); };
        QObject::connect(&w, &TVMSimulator::runLoaded, &context, [add](int n) { add(QString("load %1").arg(n)); });
        QObject::connect(&w, &TVMSimulator::commandStarted, &context,
                         [add](int r, StrategyId s) { add(QString("start %1 %2").arg(r).arg(StrategyKey(s))); });
        QObject::connect(&w, &TVMSimulator::pageIn, &context,
                         [add](int p, int f, int e) { add(QString("in %1 %2 %3").arg(p).arg(f).arg(e)); });
        QObject::connect(&w, &TVMSimulator::pageReferenced, &context,
                         [add](int p, bool fault, int f) { add(QString("ref %1 %2 %3").arg(p).arg(fault).arg(f)); });
        QObject::connect(&w, &TVMSimulator::commandFinished, &context,
                         [add](bool eof) { add(QString("finish %1").arg(eof)); });
        QObject::connect(&w, &TVMSimulator::commandUndone, &context, [add] { add("undo"); });
    }
};

const QStringList SmallListing = {"3", "1", "1", "2", "1"}; // 3 pages of 10 rows, 2 frames

} // namespace

class TestAutoplay : public QObject {
    Q_OBJECT
private slots:
    void init() { SeedRandom(3); }

    void controls()
    {
        Fixture x(SmallListing);
        Autoplay& p = x.play;
        // Disabled until the run command is, and with it.
        for (QObject* o : {static_cast<QObject*>(p.PlayBtn), static_cast<QObject*>(p.ToFaultBtn)})
            QVERIFY(!static_cast<QWidget*>(o)->isEnabled());
        QVERIFY(!p.PlayAction->isEnabled());
        p.play();
        QVERIFY(!p.running());
        x.w.LoadClick();
        QVERIFY(p.PlayBtn->isEnabled() && p.ToFaultBtn->isEnabled() && p.PlayAction->isEnabled()
                && p.ToFaultAction->isEnabled());

        // In "Прогон", with their keys.
        QVERIFY(x.f.RunMenu->actions().contains(p.PlayAction));
        QVERIFY(x.f.RunMenu->actions().contains(p.ToFaultAction));
        QCOMPARE(p.PlayAction->shortcut(), QKeySequence(Qt::Key_F6));
        QCOMPARE(p.ToFaultAction->shortcut(), QKeySequence(Qt::Key_F7));
        QVERIFY(p.PlayBtn->toolTip().contains("F6"));
        QVERIFY(p.ToFaultBtn->toolTip().contains("F7"));

        // The speed and its text.
        QCOMPARE(p.speed(), Autoplay::DefaultSpeed);
        QCOMPARE(p.SpeedText->text(), QString("5 шаг/с"));
        p.Speed->setValue(20);
        QCOMPARE(p.speed(), 20);
        QCOMPARE(p.SpeedText->text(), QString("20 шаг/с"));
        p.setSpeed(500);
        QCOMPARE(p.Speed->value(), Autoplay::MaxSpeed);

        // The texts of each state, each line inside its button, and the
        // column right of the strategy group.
        const auto fits = [](QPushButton* b) {
            const QFontMetrics m(b->font());
            const int room = b->width() - (b->icon().isNull() ? 0 : b->iconSize().width() + 4) - 8;
            for (const QString& line : b->text().split('\n'))
                if (m.horizontalAdvance(line) > room)
                    return false;
            return true;
        };
        QCOMPARE(p.PlayBtn->text(), QString("Пуск"));
        QCOMPARE(p.ToFaultBtn->text().simplified(), QString("До прерывания"));
        QVERIFY(fits(p.PlayBtn) && fits(p.ToFaultBtn));
        p.play();
        QCOMPARE(p.timer().interval(), 1000 / 50);
        QCOMPARE(p.PlayBtn->text(), QString("Пауза"));
        QCOMPARE(shownText(p.PlayAction), QString("Пауза"));
        QVERIFY(fits(p.PlayBtn));
        p.setSpeed(4);
        QCOMPARE(p.timer().interval(), 250);
        p.runToFault(); // from the play straight on to the fault
        QCOMPARE(p.mode(), Autoplay::Mode::ToFault);
        QCOMPARE(p.timer().interval(), 0);
        QCOMPARE(p.ToFaultBtn->text(), QString("Стоп"));
        QCOMPARE(shownText(p.ToFaultAction), QString("Стоп"));
        QCOMPARE(p.PlayBtn->text(), QString("Пауза"));
        QVERIFY(fits(p.ToFaultBtn));
        p.ToFaultBtn->click();
        QVERIFY(!p.running());
        QVERIFY(!p.timer().isActive());
        p.PlayAction->trigger();
        QCOMPARE(p.mode(), Autoplay::Mode::Play);
        p.PlayBtn->click();
        QVERIFY(!p.running());
        for (QWidget* c : {static_cast<QWidget*>(p.PlayBtn), static_cast<QWidget*>(p.ToFaultBtn),
                           static_cast<QWidget*>(p.Speed), static_cast<QWidget*>(p.SpeedText)}) {
            const QRect g(c->mapTo(x.w.clientArea(), QPoint(0, 0)), c->size());
            QVERIFY2(g.left() >= 600 && g.right() <= 688 && g.top() >= 292 && g.bottom() <= 457,
                     qPrintable(c->objectName()));
        }
        // The reset disables them again.
        x.w.Erase1Click();
        QVERIFY(!p.PlayBtn->isEnabled() && !p.ToFaultAction->isEnabled());
    }

    void keys()
    {
        Fixture x(SmallListing);
        x.allSimple();
        x.w.show();
        QVERIFY(QTest::qWaitForWindowActive(&x.w));
        x.w.LoadClick();
        QTest::keyClick(&x.w, Qt::Key_F6);
        QCOMPARE(x.play.mode(), Autoplay::Mode::Play);
        QTest::keyClick(&x.w, Qt::Key_F6);
        QVERIFY(!x.play.running());
        QTest::keyClick(&x.w, Qt::Key_F7);
        QCOMPARE(x.play.mode(), Autoplay::Mode::ToFault);
        QTest::keyClick(&x.w, Qt::Key_F7);
        QVERIFY(!x.play.running());
    }

    void endOfFileShowsItsOneMessage_data()
    {
        QTest::addColumn<bool>("toFault");
        QTest::newRow("Пуск") << false;
        QTest::newRow("До прерывания") << true;
    }
    void endOfFileShowsItsOneMessage()
    {
        QFETCH(bool, toFault);
        Fixture x(SmallListing);
        x.allSimple();
        x.w.LoadClick();
        x.select(x.rowOf(2, 4)); // page 2 is on disk: the first command faults
        x.w.BitRun->click();
        QCOMPARE(x.faults(), 1);
        toFault ? x.play.runToFault() : x.play.play();
        QVERIFY(x.ticksUntilIdle());
        QCOMPARE(x.messages, Messages({{MessageType::Information, Texts::EndOfFile}}));
        QCOMPARE(x.commands(), 1 + 5); // rows 26 .. 29, then row 30 meets the end of the file
        QCOMPARE(x.row(), 30);
        QVERIFY(!x.play.timer().isActive());
        QVERIFY(x.explanation().startsWith("Конец файла"));
    }

    void realBoxes_data()
    {
        QTest::addColumn<bool>("error");
        QTest::newRow("end of the file") << false;
        QTest::newRow("error") << true;
    }
    void realBoxes()
    {
        // The boxes as the user gets them, modal with their own event loop,
        // in which the zero-interval timer goes on ticking: one box, closed
        // here, and no command after it.
        QFETCH(bool, error);
        Fixture x(SmallListing);
        SetMessageHook({});
        x.allSimple();
        x.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&x.w));
        x.w.LoadClick();
        if (error) {
            x.w.WorkMemoryGrid->setCell(0, 4, "x"); // row 4 cannot be read
            x.select(1);
        } else {
            x.select(x.rowOf(2, 4));
            x.w.BitRun->click(); // the fault, then hits up to the end
        }
        const int before = x.commands();
        int boxes = 0;
        QTimer closer;
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, [&boxes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                box->accept();
            }
        });
        closer.start();
        x.play.runToFault();
        QTRY_VERIFY(!x.play.running());
        QVERIFY(!x.play.timer().isActive());
        QCOMPARE(boxes, 1);
        QCOMPARE(x.commands() - before, error ? 3 : 5);
    }

    void toFaultStopsAfterTheFault()
    {
        // Through the real timer, with its zero interval: rows 1 .. 9 of
        // page 0 hit, row 10 goes on to page 2 and faults; the fault's
        // command is the last.
        Fixture x({"3", "1", "1", "2", "1"});
        x.allSimple();
        x.jump(10, 2, 0);
        x.w.LoadClick();
        x.select(1);
        x.play.runToFault();
        QTRY_VERIFY(!x.play.running());
        QCOMPARE(x.commands(), 10);
        QCOMPARE(x.faults(), 1);
        QCOMPARE(x.row(), x.rowOf(2, 0));
        QVERIFY(x.f.recorder().referenceFaults().back());
        QVERIFY(x.messages.isEmpty());
        // Again: the next fault, the one after row 30's end.
        x.play.runToFault();
        QVERIFY(x.ticksUntilIdle());
        QCOMPARE(x.faults(), 1);
        QCOMPARE(x.messages.size(), 1);
    }

    void userCommandsStop_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* c : {"run button", "run menu", "undo", "Load", "reset", "parameters", "strategy",
                              "CLOCK", "picture", "listing click", "listing key", "row set", "dialog", "menu",
                              "error box"})
            QTest::newRow(c) << QString(c);
    }
    void userCommandsStop()
    {
        QFETCH(QString, command);
        Fixture x({"6", "1", "1", "3", "1"});
        x.allSimple();
        x.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&x.w));
        x.w.LoadClick();
        x.select(1);
        x.play.play();
        x.play.tick();
        x.play.tick();
        QCOMPARE(x.commands(), 2);
        QVERIFY(x.play.running());

        TVMSimulator& w = x.w;
        int expected = 2; // commands after the user's command
        std::unique_ptr<QMessageBox> box;
        if (command == "run button") {
            w.BitRun->click();
            expected = 3;
        } else if (command == "run menu") {
            w.Run->trigger();
            expected = 3;
        } else if (command == "undo") {
            w.UnDoBtn->click();
            expected = 1;
        } else if (command == "Load") {
            w.Load->trigger();
            expected = 0;
        } else if (command == "reset") {
            w.Erase1->trigger();
            expected = 0;
        } else if (command == "parameters") {
            runParameterCommand(w, {"6", "1", "1", "3", "1"});
            expected = 0;
        } else if (command == "strategy") {
            QRadioButton* fifo = w.UpLoadSt->findChildren<QRadioButton*>().at(2);
            QTest::mouseClick(fifo, Qt::LeftButton, {}, QPoint(8, fifo->height() / 2)); // on its circle
            QCOMPARE(w.UpLoadSt->itemIndex(), 2);
        } else if (command == "CLOCK") {
            QTest::mouseClick(x.f.Clock->Button, Qt::LeftButton, {}, QPoint(8, x.f.Clock->Button->height() / 2));
            QVERIFY(x.f.Clock->isChosen());
        } else if (command == "picture") {
            emit w.aboutToCapture(); // what the save command announces before the picture
        } else if (command == "listing click") {
            TVertGrid* g = w.WorkMemoryGrid;
            const QRect cell = g->visualRect(g->model()->index(6, 2));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(g->row(), 7);
        } else if (command == "listing key") {
            w.WorkMemoryGrid->setFocus();
            QTest::keyClick(w.WorkMemoryGrid, Qt::Key_Down);
            QCOMPARE(x.row(), 4);
        } else if (command == "row set") {
            x.select(8);
        } else if (command == "dialog") {
            box = std::make_unique<QMessageBox>(QMessageBox::Information, "t", "t", QMessageBox::Ok, &w);
            box->setWindowModality(Qt::ApplicationModal);
            box->show();
            QVERIFY(QApplication::activeModalWidget() == box.get());
        } else if (command == "menu") {
            x.f.RunMenu->popup(w.mapToGlobal(QPoint(100, 100)));
            QVERIFY(QApplication::activePopupWidget() != nullptr);
        } else if (command == "error box") {
            w.WorkMemoryGrid->setCell(0, 3, "x"); // the next row cannot be read: the command fails
        }
        x.play.tick();
        x.play.tick();
        QVERIFY(!x.play.running());
        QVERIFY(!x.play.timer().isActive());
        QCOMPARE(x.commands(), expected);
        if (command == "error box")
            QCOMPARE(x.messages.size(), 1);
        if (command == "menu")
            x.f.RunMenu->close();
    }

    void sameAsByHand_data()
    {
        QTest::addColumn<QString>("strategy"); // its key: the group's four and CLOCK
        QTest::addColumn<bool>("toFault");
        for (const StrategyId s : StrategiesIn(StrategyPlace::Window)) {
            const QByteArray name = StrategyKey(s).toLatin1();
            QTest::newRow(("play " + name).constData()) << StrategyKey(s) << false;
            QTest::newRow(("to fault " + name).constData()) << StrategyKey(s) << true;
        }
    }
    void sameAsByHand()
    {
        // The same listing twice, the random generator in the same state:
        // the commands autoplay gives, then as many clicks on the button.
        // The signals, the tables and the statistics must be the same.
        QFETCH(QString, strategy);
        QFETCH(bool, toFault);
        const QStringList parameters = {"12", "40", "40", "4", "1"};
        const auto choose = [strategy](Fixture& x) { x.f.Clock->chooseStrategy(StrategyFromKey(strategy).value()); };

        SeedRandom(21);
        Fixture autoRun(parameters);
        SignalLog autoLog(autoRun.w);
        choose(autoRun);
        autoRun.w.LoadClick();
        for (int round = 0; round < 25; ++round) {
            if (autoRun.row() >= autoRun.w.WorkMemoryGrid->rowCount() - 1 || autoRun.play.loops().looping())
                autoRun.select(1 + round % 7); // the user chooses another row
            if (toFault) {
                autoRun.play.runToFault();
                QVERIFY(autoRun.ticksUntilIdle(100000));
            } else {
                autoRun.play.play();
                for (int i = 0; i < 8 && autoRun.play.running(); ++i)
                    autoRun.play.tick();
                autoRun.play.stop();
            }
        }
        QCoreApplication::sendPostedEvents();
        const int commands = autoRun.commands();
        QVERIFY(commands > 40);

        SeedRandom(21);
        Fixture byHand(parameters);
        SignalLog handLog(byHand.w);
        choose(byHand);
        byHand.w.LoadClick();
        // The rows the user chose, taken from the autoplay's log.
        QList<int> rows;
        for (const QString& line : autoLog.lines)
            if (line.startsWith("start "))
                rows.append(line.section(' ', 1, 1).toInt());
        for (int r : rows) {
            if (byHand.row() != r)
                byHand.select(r);
            byHand.w.BitRun->click();
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(byHand.commands(), commands);
        QCOMPARE(handLog.lines, autoLog.lines);
        QCOMPARE(difference(capture(byHand.w), capture(autoRun.w), true), QString());
        QCOMPARE(byHand.f.StatBox->Commands->text(), autoRun.f.StatBox->Commands->text());
        QCOMPARE(byHand.f.StatBox->Faults->text(), autoRun.f.StatBox->Faults->text());
        QCOMPARE(byHand.explanation(), autoRun.explanation());
        QCOMPARE(byHand.messages, autoRun.messages);
    }

    void jumpToItself()
    {
        // Rows 1, 2 go on, row 3 jumps to itself: the play stops after it,
        // the box says so; a hand command on it says it again.
        Fixture x({"6", "1", "1", "1", "1"});
        x.allSimple();
        x.jump(3, 0, 2);
        x.w.LoadClick();
        x.select(1);
        x.play.play();
        QVERIFY(x.ticksUntilIdle(20));
        QCOMPARE(x.commands(), 3);
        const QString sentence = "Переход на себя в строке 3: выполнение зациклилось — выберите другую строку.";
        QVERIFY2(x.explanation().endsWith("\n" + sentence), qPrintable(x.explanation()));
        QCOMPARE(x.f.StatBox->notice(), sentence);
        x.play.runToFault();
        QVERIFY(x.ticksUntilIdle(20));
        QCOMPARE(x.commands(), 4);
        QVERIFY(x.explanation().endsWith(sentence));

        // Another row: the sentence goes, the undo brings it back, a Load
        // takes it away, an undo across that Load brings it back again.
        x.select(5);
        x.w.RunClick();
        QVERIFY(!x.explanation().contains("зациклилось"));
        x.w.UnDoBtnClick();
        QVERIFY(x.explanation().endsWith(sentence));
        x.select(5);
        x.w.RunClick();
        x.w.LoadClick();
        QVERIFY(!x.explanation().contains("зациклилось"));
        x.w.UnDoBtnClick();
        QVERIFY(x.explanation().endsWith(sentence));
        x.w.Erase1Click();
        QCOMPARE(x.f.StatBox->notice(), QString());
    }

    void circleOfRows_data()
    {
        QTest::addColumn<bool>("faultEachRound");
        QTest::newRow("no fault") << false;
        QTest::newRow("a fault each round") << true;
    }
    void circleOfRows()
    {
        // Rows 11 .. 14 on page 1, row 14 jumps back to row 11. One frame:
        // with row 12 reading data on page 3, every round faults twice and
        // runs on; without, the second round's first row is the circle.
        QFETCH(bool, faultEachRound);
        Fixture x({"6", "1", "1", "1", "1"});
        x.allSimple();
        x.jump(14, 1, 0);
        if (faultEachRound)
            x.data(12, 3);
        x.w.LoadClick();
        x.select(11); // page 1 is on disk: the first command faults
        x.play.play();
        if (faultEachRound) {
            for (int i = 0; i < 40; ++i)
                x.play.tick();
            QVERIFY(x.play.running());
            QCOMPARE(x.commands(), 40);
            QVERIFY(!x.explanation().contains("зациклилось"));
            x.play.stop();
            return;
        }
        QVERIFY(x.ticksUntilIdle(20));
        QCOMPARE(x.commands(), 5); // 11, 12, 13, 14, and 11 again
        QCOMPARE(x.f.StatBox->notice(), QString("Выполнение зациклилось: строки 11–14 повторяются без страничных "
                                               "прерываний — выберите другую строку."));
        // By hand as well; the undo of the command that closed it gives
        // back the state before it.
        x.w.RunClick();
        QVERIFY(x.explanation().contains("строки 11–14"));
        x.w.UnDoBtnClick();
        QVERIFY(x.explanation().contains("строки 11–14")); // command 5 closed it already
        // "До прерывания" on a circle stops there too, instead of running for ever.
        x.play.runToFault();
        QVERIFY(x.ticksUntilIdle(20));
        QCOMPARE(x.commands(), 6);
    }
};

QTEST_MAIN(TestAutoplay)
#include "tst_autoplay.moc"
