// `vmsim exercise …`: the arguments checked before the window opens; what
// passes is the opening the window takes, a bad argument one line on err
// and status 2, the help on out.
#include "cli/ExerciseStart.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// The status is 2 for a refused argument, 0 after the help, and -1 when the arguments pass and the
// window is to open with the opening filled in.
struct Checked {
    int status = 0;
    ExerciseOpening opening;
    QString out, err;
};

// Prepending twice puts the program name first and the subcommand second, ahead of the arguments
// under test. Both streams write straight into the strings of c, which is declared before them and
// so outlives them.
Checked check(QStringList arguments)
{
    arguments.prepend(QStringLiteral("exercise"));
    arguments.prepend(QStringLiteral("vmsim"));
    Checked c;
    QTextStream out(&c.out), err(&c.err);
    c.status = CheckExerciseStart(arguments, c.opening, out, err);
    return c;
}

} // namespace

class TestExerciseStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown") << QStringList{"--bogus"} << "неизвестный параметр";
        QTest::newRow("no value") << QStringList{"--frames"} << "нет значения";
        QTest::newRow("frames") << QStringList{"--frames", "65"} << "от 1 до 64";
        // The two spellings, a separate value and one after an equals sign, count as the same
        // option.
        QTest::newRow("twice") << QStringList{"--frames", "3", "--frames=4"} << "больше одного раза";
        QTest::newRow("start") << QStringList{"--start", "hot"} << "«hot»";
        QTest::newRow("strategy") << QStringList{"--strategies", "lru,nru"} << "«nru»";
        // Names are matched without regard to case, so LRU repeats lru.
        QTest::newRow("strategy twice") << QStringList{"--strategies", "lru,LRU"} << "названа дважды";
        QTest::newRow("input") << QStringList{"--input", "bytes"} << "«bytes»";
        QTest::newRow("page size") << QStringList{"--input", "addresses", "--page-size", "3000"} << "степенью двойки";
        // With no --input the references are plain page numbers, which have no page size.
        QTest::newRow("page size of pages") << QStringList{"--page-size", "4096"} << "--input addresses|lackey";
        QTest::newRow("data only") << QStringList{"--input", "addresses", "--data-only"} << "--input lackey";
        // Positions count characters from 1, spaces included: 7 is at 1, 0 at 3 and x at 5.
        QTest::newRow("refs") << QStringList{"--refs", "7 0 x"} << "(позиция 5)";
        QTest::newRow("empty refs") << QStringList{"--refs", " "} << "--refs";
        QTest::newRow("missing") << QStringList{"nowhere.vmex"} << "не найден";
        // Neither name is created by the test; the second file is what must be reported, not a
        // file that cannot be found.
        QTest::newRow("two files") << QStringList{"a", "b"} << "файл уже задан";
        QTest::newRow("language") << QStringList{"--lang", "de"} << "en или ru";
    }
    // Exactly one newline means one message for each refused command line, even where more than
    // one thing could be said, and nothing may reach out.
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const Checked c = check(arguments);
        QCOMPARE(c.status, 2);
        QVERIFY2(c.err.contains(named), qPrintable(c.err));
        QVERIFY(c.err.startsWith(QLatin1String("vmsim exercise: ")));
        QCOMPARE(c.err.count(QLatin1Char('\n')), 1);
        QVERIFY(c.out.isEmpty());
    }

    // The file is left empty, yet the last check accepts it as an exercise, so the contents are
    // not read at this stage. References and the input kind clash with an exercise file, while
    // --frames and --start may go with it and are passed on in the opening.
    void fileWithOptions()
    {
        const QString name = m_dir.filePath(QStringLiteral("e.vmex"));
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        Checked c = check({name, "--refs", "1 2"});
        QCOMPARE(c.status, 2);
        QVERIFY(c.err.contains(QStringLiteral("и файл, и --refs")));
        c = check({name, "--input", "lackey"});
        QCOMPARE(c.status, 2);
        QVERIFY(c.err.contains(QStringLiteral("вместе с файлом упражнения")));
        c = check({name, "--frames", "4", "--start", "warm"});
        QCOMPARE(c.status, -1);
        QCOMPARE(c.opening.file, name);
        QVERIFY(c.opening.fileIsExercise);
        QCOMPARE(c.opening.frames, std::optional<int>(4));
        QCOMPARE(c.opening.start, std::optional<ReplayStart>(ReplayStart::Warm));
    }

    void opening()
    {
        // Covers a value with spaces after an equals sign, and a strategy list with a space after
        // its comma. The order of the list is kept: FIFO, then OPT.
        const Checked c = check({"--refs=1 2 3 4 1 2 5", "--frames", "3", "--strategies", "fifo, opt", "--lang", "ru"});
        QCOMPARE(c.status, -1);
        QVERIFY(c.err.isEmpty());
        QCOMPARE(c.opening.refs, std::optional<QString>(QStringLiteral("1 2 3 4 1 2 5")));
        QCOMPARE(c.opening.frames, std::optional<int>(3));
        QCOMPARE(*c.opening.strategies, (std::vector<StrategyId>{StrategyId::Fifo, StrategyId::Opt}));
        QVERIFY(c.opening.file.isEmpty());
        // The value of --refs starts with a space, as data lines of a lackey trace do, and must
        // still be taken as a value. Page size and data only are both accepted with this input.
        const Checked trace = check({"--input", "lackey", "--page-size", "8192", "--data-only", "--refs", " L 0400,4"});
        QCOMPARE(trace.status, -1);
        QCOMPARE(trace.opening.pageSize, std::optional<std::uint64_t>(8192));
        QVERIFY(trace.opening.dataOnly);
    }

    void help()
    {
        // The help wins over the options before it and ends with status 0, so no window opens.
        const Checked c = check({"--frames", "3", "--help"});
        QCOMPARE(c.status, 0);
        QVERIFY(c.out.contains(QStringLiteral("vmsim exercise [ФАЙЛ]")));
        QVERIFY(c.err.isEmpty());
    }

    // The start of the program must choose one path from the raw arguments: an exercise start is
    // not a console command, and its words must not be taken for a task file to open. The counts
    // passed must match the arrays, which have no closing null pointer.
    void isTheWindowsStart()
    {
        const char* exercise[] = {"vmsim", "exercise", "--frames", "3"};
        QVERIFY(IsExerciseStart(4, exercise));
        QVERIFY(!WantsCommandLine(4, exercise));
        QVERIFY(WindowTaskFile(4, exercise).isEmpty());
        const char* analyze[] = {"vmsim", "analyze"};
        QVERIFY(!IsExerciseStart(2, analyze));
    }

private:
    // Made with the test object and deleted with it, along with the file that fileWithOptions
    // writes.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestExerciseStart)
#include "tst_exercisestart.moc"
