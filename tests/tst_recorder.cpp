// The run recorder, fed with event scripts as the main window would send
// them: the figures, the reference string, the per-command records, the
// explanation of the last command, and the one checkpoint an undo returns
// to, across a Load too.
#include "analysis/RunRecorder.h"
#include "analysis/RunTrace.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Plays a script of events separated by blanks:
//   Z      reset             L<n>      Load with n frames
//   C<r>,<s>  command on row r under the strategy of key s (C7,fifo)
//   I<p>,<f>,<e>  page p brought into frame f, page e evicted
//   R<p>,<0|1>,<f>  reference to page p (fault or not), now in frame f
//   F / E  command finished with references / at the end of the file
//   U      undo
void play(RunRecorder& r, const QString& script)
{
    for (const QString& event : script.split(' ', Qt::SkipEmptyParts)) {
        const QStringList n = event.mid(1).split(',');
        const auto at = [&n](int i) { return n.value(i).toInt(); };
        switch (event.at(0).toLatin1()) {
        case 'Z': r.reset(); break;
        case 'L': r.runLoaded(at(0)); break;
        case 'C': r.commandStarted(at(0), StrategyFromKey(n.value(1)).value()); break;
        case 'I': r.pageIn(static_cast<std::uint16_t>(at(0)), at(1), at(2)); break;
        case 'R': r.pageReferenced(static_cast<std::uint16_t>(at(0)), at(1) != 0, at(2)); break;
        case 'F': r.commandFinished(false); break;
        case 'E': r.commandFinished(true); break;
        case 'U': r.commandUndone(); break;
        default: QFAIL(qPrintable("unknown event " + event));
        }
    }
}

QString pages(const RunRecorder& r)
{
    QStringList out;
    for (std::size_t i = 0; i < r.referencePages().size(); ++i)
        out << QString::number(r.referencePages()[i]) + (r.referenceFaults()[i] ? "!" : "");
    return out.join(' ');
}

// A Load with 2 frames, then a command that faults page 5 into frame 0
// (page 0 out) and references page 1 in frame 1.
const QString LoadAndFault = "L2 R0,0,0 C7,fifo I5,0,0 R5,1,0 R1,0,1 F";
const QString LoadAndFaultText = "Стр. 5 — страничное прерывание при обращении к данным: загружена в кадр 0, "
                                 "выгружена стр. 0. FIFO: из страниц в памяти она загружена первой — при "
                                 "Загрузке, как и стр. 1; Загрузка заполняет кадры по порядку с 0, поэтому из них "
                                 "первой уходит страница кадра с меньшим номером.\nСтр. 1 в памяти (кадр 1) — "
                                 "попадание.";

// The frames as "page/load step/last reference step/counter", "-" for no
// reference since the Load.
QString frames(const RunRecorder& r)
{
    QStringList out;
    for (const FrameBook::Frame& f : r.frameBook().frames())
        out << QStringLiteral("%1/%2/%3/%4")
                   .arg(f.page)
                   .arg(f.loadStep)
                   .arg(f.lastStep < 0 ? QStringLiteral("-") : QString::number(f.lastStep))
                   .arg(f.counter);
    return out.join(' ');
}

// A seeded run of 3000 commands over 8 frames (faults, hits, the end of the
// file, three strategies), one script a command.
QStringList seededCommands()
{
    std::mt19937 random(5);
    const auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<int> inFrame{0, 1, 2, 3, 4, 5, 6, 7};
    QStringList commands;
    const QStringList keys{"lru", "lfu", "fifo"};
    for (int i = 0; i < 3000; ++i) {
        QString c = QString("C%1,%2").arg(pick(1, 50)).arg(keys[pick(0, 2)]);
        if (pick(0, 99) < 3) {
            commands << c + " E";
            continue;
        }
        for (int n = pick(1, 2); n > 0; --n) {
            const int page = pick(0, 20);
            const auto at = std::find(inFrame.begin(), inFrame.end(), page);
            if (at != inFrame.end()) {
                c += QString(" R%1,0,%2").arg(page).arg(at - inFrame.begin());
            } else {
                const int victim = pick(0, 7);
                c += QString(" I%1,%2,%3 R%1,1,%2").arg(page).arg(victim).arg(inFrame[victim]);
                inFrame[static_cast<std::size_t>(victim)] = page;
            }
        }
        commands << c + " F";
    }
    return commands;
}

// Every record as the log and the explanation read it: the row, the
// figures before it and the sentence of each step.
QStringList records(const RunRecorder& r)
{
    QStringList out;
    for (const StepRecord& s : r.steps())
        out << QString("%1 %2 %3 %4: %5")
                   .arg(s.row)
                   .arg(s.firstReference)
                   .arg(s.faultsBefore)
                   .arg(s.summary.strategy ? StrategyKey(*s.summary.strategy) : QString("-"))
                   .arg(ExplainStep(s.summary));
    return out;
}

} // namespace

class TestRecorder : public QObject {
    Q_OBJECT
private slots:
    void scripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("commands");
        QTest::addColumn<int>("faults");
        QTest::addColumn<QString>("references"); // pages, "!" after a fault
        QTest::addColumn<QString>("rows");       // the listing row of each record
        QTest::addColumn<QString>("explanation");

        QTest::newRow("nothing loaded") << "" << false << 0 << 0 << "" << "" << "";
        QTest::newRow("load") << "L2 R0,0,0" << true << 0 << 0 << "0" << "0"
                              << "Загрузка: страницы 0–1 в кадрах 0–1; стр. 0 в памяти — попадание.";
        QTest::newRow("a fault and a hit") << LoadAndFault << true << 1 << 1 << "0 5! 1" << "0 7" << LoadAndFaultText;
        QTest::newRow("end of file counts the command only")
            << LoadAndFault + " C9,lru E" << true << 2 << 1 << "0 5! 1" << "0 7 9"
            << "Конец файла: следующей команды нет, обращений к памяти не было.";
        QTest::newRow("undo returns to the checkpoint")
            << LoadAndFault + " C8,lru I1,1,1 R1,1,1 F U" << true << 1 << 1 << "0 5! 1" << "0 7" << LoadAndFaultText;
        QTest::newRow("undo across a load gives the old run back")
            << LoadAndFault + " L3 R0,0,0 U" << true << 0 << 0 << "0" << "0"
            << "Загрузка: страницы 0–1 в кадрах 0–1; стр. 0 в памяти — попадание.";
        QTest::newRow("a second load forgets the first run")
            << LoadAndFault + " L3 R0,0,0 C4,lfu R0,0,0 F L3 R0,0,0" << true << 0 << 0 << "0" << "0"
            << "Загрузка: страницы 0–2 в кадрах 0–2; стр. 0 в памяти — попадание.";
        QTest::newRow("a command cut short explains nothing new")
            << LoadAndFault + " C3,lfu R1,0,1" << true << 2 << 1 << "0 5! 1 1" << "0 7 3" << LoadAndFaultText;
        QTest::newRow("reset") << LoadAndFault + " Z" << false << 0 << 0 << "" << "" << "";
    }
    void scripts()
    {
        QFETCH(QString, script);
        RunRecorder r;
        play(r, script);
        QTEST(r.active(), "active");
        QTEST(r.commands(), "commands");
        QTEST(r.faults(), "faults");
        QTEST(pages(r), "references");
        QCOMPARE(r.references(), int(r.referencePages().size()));
        QStringList rows;
        for (const StepRecord& s : r.steps())
            rows << QString::number(s.row);
        QTEST(rows.join(' '), "rows");
        QTEST(r.explanation(), "explanation");
    }

    void frameBookkeeping_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("frames");
        const QString afterFault = "5/1/1/2 1/0/1/1";
        QTest::newRow("load: only page 0 referenced") << "L3 R0,0,0" << "0/0/0/1 1/0/-/0 2/0/-/0";
        QTest::newRow("a page brought in keeps its frame's counter") << LoadAndFault << afterFault;
        QTest::newRow("undo") << LoadAndFault + " C8,lru I4,1,1 R4,1,1 R4,0,1 F U" << afterFault;
        QTest::newRow("undo of a command cut short") << LoadAndFault + " C8,lru I4,1,1 R4,1,1 U" << afterFault;
        QTest::newRow("undo across a load") << LoadAndFault + " C8,lru I4,1,1 R4,1,1 F L3 R0,0,0 U" << afterFault;
        QTest::newRow("undo across two loads") << LoadAndFault + " L3 R0,0,0 L1 R0,0,0 U" << "0/0/0/1 1/0/-/0";
        QTest::newRow("a frame outside the memory changes nothing")
            << "L2 R0,0,0 C1,lru I3,7,1 R3,1,7 R3,0,-1 F" << "0/0/0/1 1/0/-/0";
        QTest::newRow("reset") << LoadAndFault + " Z" << "";
    }
    void frameBookkeeping()
    {
        QFETCH(QString, script);
        RunRecorder r;
        play(r, script);
        QTEST(frames(r), "frames");
    }

    void rewindGivesTheStepBack_data()
    {
        QTest::addColumn<int>("step"); // the step since the Load to go back to
        QTest::newRow("to the Load") << 0;
        QTest::newRow("on a copy of the frame book") << 1024;
        QTest::newRow("between copies") << 2345;
        QTest::newRow("one back") << 2999;
        QTest::newRow("where it stands") << 3000;
    }
    void rewindGivesTheStepBack()
    {
        // A seeded run of 3000 commands over 8 frames (faults, hits, the end
        // of the file, three strategies): back to a step, the record is the
        // one made of the commands up to it; the rest of the run played
        // again gives the record of the whole run.
        QFETCH(int, step);
        const QStringList commands = seededCommands();
        const QString load = "L8 R0,0,0 ";
        RunRecorder whole;
        play(whole, load + commands.join(' '));
        RunRecorder upTo;
        play(upTo, load + commands.mid(0, step).join(' '));

        RunRecorder moved;
        play(moved, "L3 R0,0,0 C1,lru R1,0,1 F " + load + commands.join(' '));
        QVERIFY(moved.bookCopies() <= RunRecorder::MaxBookCopies);
        QVERIFY(!moved.rewind(3001)); // no such step
        QVERIFY(moved.rewind(step));
        QVERIFY(moved.frameBook() == upTo.frameBook());
        QCOMPARE(moved.commands(), upTo.commands());
        QCOMPARE(moved.faults(), upTo.faults());
        QCOMPARE(pages(moved), pages(upTo));
        QCOMPARE(moved.steps().size(), upTo.steps().size());
        QCOMPARE(moved.explanation(), upTo.explanation());
        play(moved, commands.mid(step).join(' '));
        QVERIFY(moved.frameBook() == whole.frameBook());
        QCOMPARE(pages(moved), pages(whole));
        QCOMPARE(moved.explanation(), whole.explanation());
        if (step == 3000)
            return; // no command after the move: nothing to undo
        // The undo of the last command played after the move.
        play(moved, "U");
        RunRecorder oneLess;
        play(oneLess, load + commands.mid(0, 2999).join(' '));
        QVERIFY(moved.frameBook() == oneLess.frameBook());
        QCOMPARE(moved.explanation(), oneLess.explanation());
    }

    // What a move back set aside comes back with a move forward, also after
    // the commands right after the step were given again (the history's
    // announcement: each record takes the place of the future's first);
    // dropped, it gives nothing back.
    void rewindForwardTakesTheFutureBack_data()
    {
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("forward");
        QTest::addColumn<int>("givenBetween"); // commands of the run given again after going back
        QTest::newRow("the Load to the end") << 0 << 3000 << 0;
        QTest::newRow("the middle to the end") << 1500 << 3000 << 0;
        QTest::newRow("across copies of the frame book") << 1000 << 2345 << 0;
        QTest::newRow("one step on") << 2999 << 3000 << 0;
        QTest::newRow("after steps given again") << 300 << 2999 << 40;
    }
    void rewindForwardTakesTheFutureBack()
    {
        QFETCH(int, back);
        QFETCH(int, forward);
        QFETCH(int, givenBetween);
        const QStringList commands = seededCommands();
        const QString load = "L8 R0,0,0 ";
        RunRecorder whole;
        play(whole, load + commands.join(' '));
        RunRecorder upTo;
        play(upTo, load + commands.mid(0, forward).join(' '));

        RunRecorder moved;
        play(moved, load + commands.join(' '));
        QVERIFY(moved.rewind(back));
        QCOMPARE(moved.futureSteps(), 3000 - back);
        QCOMPARE(moved.commands(), back);
        play(moved, commands.mid(back, givenBetween).join(' '));
        QCOMPARE(moved.futureSteps(), 3000 - back - givenBetween);
        QVERIFY(!moved.rewind(3001)); // beyond the future
        QCOMPARE(moved.commands(), back + givenBetween);
        QVERIFY(moved.rewind(forward));
        QVERIFY(moved.frameBook() == upTo.frameBook());
        QCOMPARE(moved.commands(), upTo.commands());
        QCOMPARE(moved.faults(), upTo.faults());
        QCOMPARE(moved.references(), upTo.references());
        QCOMPARE(pages(moved), pages(upTo));
        QCOMPARE(records(moved), records(upTo));
        QCOMPARE(moved.explanation(), upTo.explanation());
        QCOMPARE(moved.futureSteps(), 3000 - forward);
        // The rest given again: the record of the whole run.
        play(moved, commands.mid(forward).join(' '));
        QVERIFY(moved.frameBook() == whole.frameBook());
        QCOMPARE(pages(moved), pages(whole));
        QCOMPARE(records(moved), records(whole));
        QVERIFY(moved.bookCopies() <= RunRecorder::MaxBookCopies);

        RunRecorder dropped;
        play(dropped, load + commands.join(' '));
        QVERIFY(dropped.rewind(back));
        dropped.dropFuture();
        QVERIFY(!dropped.rewind(forward));
        QCOMPARE(dropped.commands(), back);
        QCOMPARE(dropped.futureSteps(), 0);
        QCOMPARE(records(dropped), records(upTo).mid(0, back + 1));
        // An undo is a command of its own: it drops the future too.
        RunRecorder undone;
        play(undone, load + commands.join(' '));
        QVERIFY(undone.rewind(back));
        play(undone, commands.mid(back, 1).join(' ') + " U");
        QCOMPARE(undone.commands(), back);
        QVERIFY(!undone.rewind(forward));
    }

    void faultPercent()
    {
        RunRecorder r;
        QCOMPARE(r.faultPercent(), 0.0);
        play(r, LoadAndFault);
        QCOMPARE(r.faultPercent(), 100.0 / 3);
    }

    // The trace file: the Load's line with its empty fields, a fault that
    // evicted a page, a hit, the end of the file without a line, the
    // running total; a command text that needs quoting; the line limit.
    void traceCsv_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QString>("body"); // the lines after the header, "|" for CRLF
        QTest::newRow("nothing loaded") << "" << -1 << "";
        QTest::newRow("a fault, a hit, the end")
            << LoadAndFault + " C9,clock E C2,rnd R0,0,0 F" << -1
            << "0,,load,0,hit,0,,,0|1,7,\"da,\"\"ta\"\"\",5,fault,0,0,fifo,1|1,7,\"da,\"\"ta\"\"\",1,hit,1,,fifo,1|"
               "3,2,simple,0,hit,0,,rnd,1|";
        QTest::newRow("cut at two lines") << LoadAndFault << 2
                                          << "0,,load,0,hit,0,,,0|1,7,\"da,\"\"ta\"\"\",5,fault,0,0,fifo,1|";
    }
    void traceCsv()
    {
        QFETCH(QString, script);
        QFETCH(int, maxLines);
        RunRecorder r;
        play(r, script);
        const auto commandOf = [](int row) { return row == 7 ? QStringLiteral("da,\"ta\"") : QStringLiteral("simple"); };
        const QByteArray csv = WriteTraceCsv(TraceOf(r, commandOf, maxLines));
        QVERIFY(csv.startsWith("\xEF\xBB\xBFstep,row,command,page,result,frame,evicted,strategy,faults\r\n"));
        QTEST(QString::fromUtf8(csv.mid(3 + qstrlen(TraceHeader) + 2)).replace("\r\n", "|"), "body");
        if (maxLines < 0)
            QCOMPARE(int(TraceOf(r, commandOf).size()), TraceLineCount(r));
    }
};

QTEST_GUILESS_MAIN(TestRecorder)
#include "tst_recorder.moc"
