// The watch for a run that goes round in circles, fed with scripted
// commands: a jump to itself, a circle of several rows, no alarm while a
// fault comes every round or while the flow is broken, and the undo.
#include "analysis/LoopDetector.h"

#include <QtTest>

#include <random>

namespace {

// One command of a script, written "row>next": "3>4" executes row 3 and
// selects row 4; "3*>4" faults on the way; "9>-" meets the end of the file.
// "L" is a Load, "!" a command cut short by an error.
struct Command {
    enum class Kind { Step, Load, Interrupted } kind = Kind::Step;
    int row = 0;
    bool fault = false;
    int next = -1;
};

QList<Command> parse(const QString& script)
{
    QList<Command> commands;
    for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Command c;
        if (word == QLatin1String("L")) {
            c.kind = Command::Kind::Load;
        } else if (word == QLatin1String("!")) {
            c.kind = Command::Kind::Interrupted;
        } else {
            const QStringList parts = word.split(QLatin1Char('>'));
            QString row = parts.value(0);
            c.fault = row.endsWith(QLatin1Char('*'));
            if (c.fault)
                row.chop(1);
            c.row = row.toInt();
            c.next = parts.value(1) == QLatin1String("-") ? -1 : parts.value(1).toInt();
        }
        commands.append(c);
    }
    return commands;
}

void feed(LoopDetector& d, const Command& c)
{
    switch (c.kind) {
    case Command::Kind::Load: d.runLoaded(); break;
    case Command::Kind::Interrupted: d.interrupted(); break;
    case Command::Kind::Step:
        d.checkpoint();
        d.step(c.row, c.fault, c.next);
        break;
    }
}

// After each command: "" for no circle, "=" for a jump to itself, or the
// rows of the circle.
QStringList verdicts(LoopDetector& d, const QList<Command>& commands)
{
    QStringList out;
    for (const Command& c : commands) {
        feed(d, c);
        if (!d.looping()) {
            out.append(QString());
        } else {
            QString text = d.loop().kind == LoopDetector::Loop::Kind::SelfJump ? QStringLiteral("=") : QString();
            text += RowRanges(d.loopRows());
            out.append(text);
        }
    }
    return out;
}

// Commands before a Load, then a seeded run of 2000 with circles, faults
// and other rows chosen.
QList<Command> seededRun()
{
    std::mt19937 random(11);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    QList<Command> script = parse(QStringLiteral("3>4 4>5 5>3 3>4 L"));
    int row = 1;
    for (int i = 0; i < 2000; ++i) {
        Command c;
        c.row = pick(0, 99) < 5 ? pick(1, 12) : row;
        c.fault = pick(0, 99) < 8;
        c.next = pick(0, 99) < 2 ? -1 : pick(0, 99) < 70 ? c.row % 12 + 1 : pick(1, 12);
        row = c.next < 0 ? c.row : c.next;
        script.append(c);
    }
    return script;
}

QString verdictNow(const LoopDetector& d)
{
    if (!d.looping())
        return QString();
    return (d.loop().kind == LoopDetector::Loop::Kind::SelfJump ? QStringLiteral("=") : QString())
           + RowRanges(d.loopRows());
}

} // namespace

class TestLoopDetector : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("at");        // the command that closes the first circle, -1 none
        QTest::addColumn<QString>("rows");  // its verdict

        QTest::newRow("jump to itself") << "1>2 2>5 5>5" << 2 << "=5";
        QTest::newRow("jump to itself that faults") << "1>2 2*>2" << 1 << "=2";
        QTest::newRow("circle of four") << "3>4 4>5 5>6 6>3 3>4" << 4 << "3–6";
        // Faults in the first round: the circle closes at the first row
        // executed after the last of them, one command after row 3 comes back.
        QTest::newRow("faults in the first round only") << "3*>4 4*>5 5>3 3>4 4>5" << 4 << "3–5";
        QTest::newRow("fault every round") << "3>4 4*>5 5>3 3>4 4*>5 5>3 3>4 4*>5 5>3" << -1 << "";
        QTest::newRow("fault when the row comes back") << "3>4 4>5 5>3 3*>4 4>5 5>3 3>4" << 6 << "3–5";
        QTest::newRow("rows apart, named as ranges") << "1>2 2>3 3>20 20>21 21>40 40>1 1>2" << 6 << "1–3, 20, 21, 40";
        // The user chose another row: the flow from there is not the one
        // that led to the row before.
        QTest::newRow("another row chosen") << "3>4 4>5 3>4 4>5 5>3" << -1 << "";
        QTest::newRow("another row chosen, then round") << "3>4 4>5 3>4 4>5 5>3 3>4" << 5 << "3–5";
        QTest::newRow("a Load in the circle") << "3>4 4>3 L 3>4 4>3" << -1 << "";
        QTest::newRow("a Load, then round") << "3>4 4>3 L 3>4 4>3 3>4" << 5 << "3, 4";
        QTest::newRow("an error in the circle") << "3>4 4>3 ! 3>4 4>3" << -1 << "";
        QTest::newRow("end of the file repeated") << "9>10 10>- 10>- 10>-" << -1 << "";
        QTest::newRow("a row past any listing") << "5>6 2000000>5 5>6" << -1 << "";
    }
    void verdicts()
    {
        QFETCH(QString, script);
        QFETCH(int, at);
        QFETCH(QString, rows);
        LoopDetector d;
        const QStringList out = ::verdicts(d, parse(script));
        int first = -1;
        for (int i = 0; i < out.size() && first < 0; ++i)
            if (!out[i].isEmpty())
                first = i;
        QCOMPARE(first, at);
        if (at >= 0)
            QCOMPARE(out[at], rows);
    }

    void circleGoesOnBeingReported()
    {
        // Every further command of the circle closes it again.
        LoopDetector d;
        const QStringList out = ::verdicts(d, parse("1>2 2>3 3>1 1>2 2>3 3>1 1>2"));
        QCOMPARE(out, QStringList({"", "", "", "1–3", "1–3", "1–3", "1–3"}));
    }

    void sentences()
    {
        LoopDetector d;
        QCOMPARE(DescribeLoop(d), QString());
        ::verdicts(d, parse("4>7 7>7"));
        QCOMPARE(DescribeLoop(d),
                 QString("Переход на себя в строке 7: выполнение зациклилось — выберите другую строку."));
        d.reset();
        ::verdicts(d, parse("12>13 13>14 14>15 15>16 16>17 17>12 12>13"));
        QCOMPARE(DescribeLoop(d), QString("Выполнение зациклилось: строки 12–17 повторяются без страничных "
                                          "прерываний — выберите другую строку."));
        d.reset();
        QVERIFY(!d.looping());
        QCOMPARE(d.steps(), std::size_t(0));
    }

    void rowRanges_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("maxRanges");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QList<int>{7} << 6 << "7";
        QTest::newRow("pair") << QList<int>{7, 8} << 6 << "7, 8";
        QTest::newRow("range") << QList<int>{7, 8, 9} << 6 << "7–9";
        QTest::newRow("mixed") << QList<int>{1, 2, 3, 5, 9, 10, 12, 13, 14, 15} << 6 << "1–3, 5, 9, 10, 12–15";
        QTest::newRow("capped") << QList<int>{1, 3, 5, 7, 9} << 3 << "1, 3, 5, … (всего 5)";
    }
    void rowRanges()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, maxRanges);
        QFETCH(QString, text);
        QCOMPARE(RowRanges(std::vector<int>(rows.begin(), rows.end()), maxRanges), text);
    }

    void undoGivesTheStateBack_data()
    {
        QTest::addColumn<bool>("loadBeforeUndo");
        QTest::newRow("undo") << false;
        QTest::newRow("undo across a Load") << true;
    }
    void undoGivesTheStateBack()
    {
        // A seeded run over a small listing with circles, faults, other
        // rows chosen and Loads; the same run again with an extra command
        // undone before each command (after a Load too, in the second
        // row) must give the same verdicts.
        QFETCH(bool, loadBeforeUndo);
        std::mt19937 random(7);
        const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        QList<Command> script;
        int row = 1;
        for (int i = 0; i < 3000; ++i) {
            Command c;
            const int what = pick(0, 99);
            if (what < 2) {
                c.kind = Command::Kind::Load;
            } else if (what < 3) {
                c.kind = Command::Kind::Interrupted;
            } else {
                c.row = what < 8 ? pick(1, 12) : row;
                c.fault = pick(0, 99) < 8;
                c.next = pick(0, 99) < 2 ? -1 : pick(0, 99) < 70 ? c.row % 12 + 1 : pick(1, 12);
                row = c.next < 0 ? c.row : c.next;
            }
            script.append(c);
        }
        LoopDetector plain;
        const QStringList expected = ::verdicts(plain, script);
        QVERIFY2(expected.count(QString()) < expected.size() - 100, "the script closes circles");

        LoopDetector undone;
        QStringList out;
        for (const Command& c : script) {
            const bool before = undone.looping();
            const std::vector<int> rowsBefore = undone.loopRows();
            undone.checkpoint();
            undone.step(pick(1, 12), pick(0, 1) == 0, pick(1, 12));
            if (loadBeforeUndo)
                undone.runLoaded();
            undone.restore();
            undone.restore(); // one undo only: the second does nothing
            QCOMPARE(undone.looping(), before);
            QCOMPARE(undone.loopRows(), rowsBefore);
            out += ::verdicts(undone, {c});
        }
        QCOMPARE(out, expected);
    }

    void rewindGivesTheStepBack_data()
    {
        QTest::addColumn<int>("step"); // the step since the Load to go back to
        QTest::newRow("to the Load") << 0;
        QTest::newRow("into the run") << 777;
        QTest::newRow("one back") << 1999;
        QTest::newRow("where it stands") << 2000;
    }
    void rewindGivesTheStepBack()
    {
        // Commands before a Load, then a seeded run of 2000 with circles,
        // faults and other rows chosen: back to a step, the rest of the run
        // fed again gives the verdicts of the run fed once.
        QFETCH(int, step);
        const QList<Command> script = seededRun();
        LoopDetector plain;
        const QStringList expected = ::verdicts(plain, script);

        LoopDetector moved;
        ::verdicts(moved, script);
        QVERIFY(!moved.rewind(2001)); // no such step
        QVERIFY(moved.rewind(static_cast<std::size_t>(step)));
        const int loadAt = 5; // the script's index of the Load
        QCOMPARE(moved.steps(), static_cast<std::size_t>(loadAt - 1 + step));
        const QStringList rest = ::verdicts(moved, script.mid(loadAt + step));
        QCOMPARE(rest, expected.mid(loadAt + step));
        // Back once more, further, after the rest was fed again.
        QVERIFY(moved.rewind(0));
        QCOMPARE(::verdicts(moved, script.mid(loadAt)), expected.mid(loadAt));
    }

    // What a move back set aside comes back with a move forward, also after
    // the commands right after the step were fed again; dropped, it gives
    // nothing back.
    void rewindForwardTakesTheFutureBack_data()
    {
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("forward");
        QTest::addColumn<int>("fedBetween"); // commands of the run fed again after going back
        QTest::newRow("the Load to the end") << 0 << 2000 << 0;
        QTest::newRow("to the middle and on") << 500 << 1500 << 0;
        QTest::newRow("one step on") << 1999 << 2000 << 0;
        QTest::newRow("after steps fed again") << 300 << 1700 << 25;
    }
    void rewindForwardTakesTheFutureBack()
    {
        QFETCH(int, back);
        QFETCH(int, forward);
        QFETCH(int, fedBetween);
        const QList<Command> script = seededRun();
        const int loadAt = 5;
        LoopDetector plain;
        const QStringList expected = ::verdicts(plain, script);

        LoopDetector moved;
        ::verdicts(moved, script);
        QVERIFY(moved.rewind(static_cast<std::size_t>(back)));
        QCOMPARE(moved.futureSteps(), static_cast<std::size_t>(2000 - back));
        ::verdicts(moved, script.mid(loadAt + back, fedBetween));
        QCOMPARE(moved.futureSteps(), static_cast<std::size_t>(2000 - back - fedBetween));
        QVERIFY(!moved.rewind(2001));
        QVERIFY(moved.rewind(static_cast<std::size_t>(forward)));
        QCOMPARE(moved.steps(), static_cast<std::size_t>(loadAt - 1 + forward));
        QCOMPARE(verdictNow(moved), expected.at(loadAt - 1 + forward));
        // Back and forward again, then the rest fed: as the run fed once.
        QVERIFY(moved.rewind(static_cast<std::size_t>(back)));
        QVERIFY(moved.rewind(static_cast<std::size_t>(forward)));
        QCOMPARE(::verdicts(moved, script.mid(loadAt + forward)), expected.mid(loadAt + forward));

        LoopDetector dropped;
        ::verdicts(dropped, script);
        QVERIFY(dropped.rewind(static_cast<std::size_t>(back)));
        dropped.dropFuture();
        QVERIFY(!dropped.rewind(static_cast<std::size_t>(forward)));
        QCOMPARE(dropped.steps(), static_cast<std::size_t>(loadAt - 1 + back));
        QCOMPARE(::verdicts(dropped, script.mid(loadAt + back)), expected.mid(loadAt + back));
    }
};

QTEST_GUILESS_MAIN(TestLoopDetector)
#include "tst_loopdetector.moc"
