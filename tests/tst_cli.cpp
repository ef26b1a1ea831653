// The command line: what `vmsim analyze` prints for each format, how it reads
// frame lists and reference files, what `vmsim task new` and `vmsim task run`
// write, and that every bad argument gives one line on stderr, status 2,
// nothing on stdout and no file. "-" as the standard streams, inputs that are
// no regular file or too large, and a failed standard output run in a child
// process (this test started again as the command line), within a time
// bound.
#include "analysis/FairVariants.h"
#include "analysis/SeededListing.h"
#include "analysis/StrategyReplay.h"
#include "analysis/TaskFile.h"
#include "analysis/TaskRun.h"
#include "cli/CommandLine.h"
#include "cli/TaskCommands.h"
#include "io/OutsideText.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <QtTest>

#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The first argument that makes this test program the command line.
constexpr char ChildOption[] = "--run-command-line";
// A child still running after this long waits for ever: the test fails.
constexpr int ChildTimeoutMs = 30000;

// Twenty references whose largest page is 7, so `analyze` takes 8 pages when none are given, which
// json() checks. The counts 15, 12 and 9 for FIFO, LRU and OPT in 3 frames and the cells of the
// grids all hang on this exact string; changing one number means working out those expectations
// again.
const QString Textbook = QStringLiteral("7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1");
// Twelve references to pages 1 to 5. FIFO faults 9 times on them in 3 frames and 10 times in 4, so
// a row over 3-4 shows a count that rises with the frames. The largest page makes 6 pages by
// default, which leaves room for both frame counts.
const QString Belady = QStringLiteral("1 2 3 4 1 2 5 1 2 3 4 5");

// What one command line run inside this process gave. The status starts at -1, a value none of the
// tests expects, and run() puts the returned status in its place.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs the command line within the test process, with strings in place of the two output streams.
// The program's name goes in front of the arguments as it would in argv, so a test lists just what
// follows `vmsim`. The language setter is empty unless a test wants to see which key it is given.
Outcome run(const QStringList& arguments, const LanguageSetter& setLanguage = {})
{
    Outcome outcome;
    {
        // Both streams write into the strings of the outcome by pointer. The inner block ends them
        // before the outcome is returned, so that no stream still refers to a string the caller
        // has taken over.
        QTextStream out(&outcome.out);
        QTextStream err(&outcome.err);
        outcome.status = RunCommandLine(QStringList{QStringLiteral("vmsim")} + arguments, out, err, setLanguage);
    }
    return outcome;
}

// The notes `task run` gives on stderr of a run: the circle it goes round
// without a fault, its end of the file before the commands asked for.
QString runNotes(const Task& task, const TaskRunSetup& setup)
{
    // The expected notes are worked out from the course of the same task and setup, not written
    // down as fixed text. A test can thus compare stderr exactly for any strategy, seed or step
    // count, and an empty result means that the run has nothing to say.
    const RunCourse course = RunCourseOf(task, setup);
    QString notes;
    // A step of 0 stands for a run without a circle. The step fills %1 first and the text then
    // fills %2, which is either a jump to its own row or the rows that repeat. This note comes
    // before the one about the end of the file when a run has both.
    if (course.loopStep > 0)
        notes += QStringLiteral("vmsim task run: замечание: на команде %1 выполнение зациклилось — %2\n")
                     .arg(course.loopStep)
                     .arg(course.selfJump ? QStringLiteral("переход на себя в строке ") + course.loopRows
                                          : QStringLiteral("строки ") + course.loopRows
                                                + QStringLiteral(" повторяются без страничных прерываний"));
    if (course.endOfFile)
        notes += QStringLiteral("vmsim task run: замечание: команда %1 дошла до конца файла, прогон кончился раньше\n")
                     .arg(course.commands);
    return notes;
}

// The counterpart of Outcome for a run in a process of its own. The streams stay raw bytes, since
// the tests look at byte order marks and carriage returns, which a conversion to text could hide.
// The status means something once ended is true, so the tests check ended first.
struct ChildOutcome {
    bool ended = false;
    int status = -1; // -1 when killed by a signal
    QByteArray out;
    QByteArray err;
};

// The standard output of runChild closed before the program starts.
const QString ClosedOutput = QStringLiteral("(closed)");

// Runs the command line in a child process on its own standard streams, as
// the program runs it: its standard input the file input (none: empty), its
// standard output the file output (none: read here; ClosedOutput: none at
// all). A child that has not ended within the time bound is killed, and
// ended is false.
ChildOutcome runChild(const QStringList& arguments, const QString& input = {}, const QString& output = {})
{
    // The child is this same executable with ChildOption as its first argument. main() sees it
    // there, takes it out and runs the command line instead of the tests, so real descriptors are
    // used without the program itself having to be found on the disk.
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(QStringList{QString::fromLatin1(ChildOption)} + arguments);
    // Without an input file the child reads from the null device and meets the end of the input at
    // once. With QProcess's default pipe, a command that read its standard input would wait for
    // data that no test sends.
    child.setStandardInputFile(input.isEmpty() ? QProcess::nullDevice() : input);
    // ClosedOutput is a mark compared by value, not a file name. It has to be tested before the
    // general case, which would otherwise pass "(closed)" to QProcess as the name of a file to
    // write.
    if (output == ClosedOutput) {
#ifdef Q_OS_UNIX
        // The modifier runs in the child after QProcess has set up the three standard streams and
        // before the program is started. Closing the descriptor any earlier would be undone by
        // that setup. Code at this point may call just functions allowed between fork and exec,
        // and close() is one of them.
        child.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
#endif
    } else if (!output.isEmpty()) {
        // With its output sent to a file the child has nothing for QProcess to read, so the out
        // member of the outcome stays empty. The tests that name an output file look at the status
        // and stderr alone.
        child.setStandardOutputFile(output);
    }
    child.start();
    ChildOutcome outcome;
    // While it waits, QProcess also collects what the child writes to its pipes, so a long output
    // does not fill a pipe and stall the child. False comes back when the time runs out, and also
    // when the program could not be started.
    outcome.ended = child.waitForFinished(ChildTimeoutMs);
    if (!outcome.ended) {
        // After the kill a second wait lets the system report the end of the process. Without it
        // the QProcess would be destroyed with its child still running, and the exit status asked
        // for below would not yet be known.
        child.kill();
        child.waitForFinished();
    }
    // A killed or crashed child has no exit code of its own, so the status stays -1 and cannot be
    // taken for 0, 1 or 2.
    if (child.exitStatus() == QProcess::NormalExit)
        outcome.status = child.exitCode();
    outcome.out = child.readAllStandardOutput();
    outcome.err = child.readAllStandardError();
    return outcome;
}

// Whether the message shows every character: no control, no bidirectional
// mark (its line end aside).
bool allVisible(QString message)
{
    // One line end belongs to a message, so just one is taken off. For "a\n\n" the second stays
    // and goes through the same test as the other characters. The parameter is a copy, and the
    // caller's message keeps its line end for the failure text.
    if (message.endsWith(u'\n'))
        message.chop(1);
    // The text is examined one UTF-16 unit at a time. An empty message passes, as no unit in it is
    // hidden, so the caller checks separately that there is a message at all.
    return std::none_of(message.cbegin(), message.cend(), [](QChar c) { return IsHiddenCharacter(c.unicode()); });
}

// The text of a CSV file as the standard output carries it: no byte order
// mark, LF line ends.
QByteArray asStandardOutput(QByteArray bytes)
{
    // The mark is looked for at the start alone, where a file carries it. "\xEF\xBB\xBFa\r\nb\r\n"
    // becomes "a\nb\n", while a carriage return without a line feed after it stays and would show
    // up in a comparison.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes.replace("\r\n", "\n");
}

// The output of a run that must succeed, with nothing on stderr.
QString output(const QStringList& arguments)
{
    // A failed run, or one that wrote to stderr, gives an empty string after its status and
    // message have gone to the test log. Compared with an expected text that is not empty, it then
    // fails the test with the cause printed just above.
    const Outcome outcome = run(arguments);
    if (outcome.status != 0 || !outcome.err.isEmpty())
        qWarning().noquote() << "status" << outcome.status << outcome.err;
    return outcome.status == 0 && outcome.err.isEmpty() ? outcome.out : QString();
}

// Puts the header before the rows and ends the last row with LF as well: csv({"fifo,3,12,9"}) is
// "strategy,frames,references,faults\nfifo,3,12,9\n". Tests compare the whole text, so a changed
// header or a lost last line end fails them.
QString csv(const QStringList& rows)
{
    return QStringLiteral("strategy,frames,references,faults\n") + rows.join(u'\n') + u'\n';
}

// The frames column of a csv output.
QList<int> framesOf(const QString& csvText)
{
    // The loop starts at 1 to pass over the header, and takes the second field of each row:
    // "lru,3,10,8" gives 3. The order and repeats of the rows are kept, so a caller that wants
    // each frame count once asks for a single strategy. An empty text gives an empty list.
    QList<int> frames;
    const QStringList lines = csvText.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i)
        frames << lines[i].section(u',', 1, 1).toInt();
    return frames;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table, and the slot without the ending runs once per row and fetches the columns by
// name. initTestCase() makes the input files before all of them, so the tables may use their
// paths, and cleanup() empties the output folder after each row. Most rows run in this process
// through run(); those that need real standard streams use runChild().
class TestCli : public QObject {
    Q_OBJECT
    // A task file and a file that is not one to run; the folder the commands
    // write into, which a refused command must leave empty.
    QTemporaryDir m_inputs;
    QTemporaryDir m_outputs;
    // The file holds exactly what WriteTask gives for m_taskValue. A test can run the command on
    // the file and work out the expected result from the value, without reading the file back.
    QString m_task;
    // JSON that breaks off before its closing brace, so the parser refuses it as not JSON at all,
    // before any field is looked at.
    QString m_broken;
    QString m_fifo; // a named pipe nobody writes to
    const Task m_taskValue = GenerateTask(9, 6, 20, 3, 1, StrategyId::Fifo, 77);

    // This and written() just join a name to a folder; nothing is created. The tests rely on that
    // for paths that must not exist, such as none.vmtask among the inputs or missing/new.vmtask,
    // whose folder is absent.
    QString input(const QString& name) const { return m_inputs.filePath(name); }
    QString written(const QString& name) const { return m_outputs.filePath(name); }

    // A file that is missing or cannot be opened gives the same empty bytes as an empty file. The
    // callers compare the result with content that is not empty or parse it, so either case fails
    // there.
    static QByteArray contents(const QString& path)
    {
        // Opened without the Text flag, so that CRLF comes back as two bytes on every platform.
        // taskRun() compares a saved trace byte for byte and needs its line ends untouched.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The checks return from this function alone: after a failure Qt Test has recorded it, but the
    // caller goes on with its next statement. An existing file of the same name is replaced from
    // its first byte, since WriteOnly truncates.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    void initTestCase()
    {
        // A failure in here ends the whole run before the first test, because each test after it
        // counts on these folders and files.
        QVERIFY(m_inputs.isValid() && m_outputs.isValid());
        m_task = input(QStringLiteral("task.vmtask"));
        m_broken = input(QStringLiteral("broken.vmtask"));
        writeFile(m_task, WriteTask(m_taskValue));
        writeFile(m_broken, "{\"format\": \"vmsim-task\"");
        // What a file may hold for a message to quote: the title of the
        // terminal set, the screen cleared, the text turned red.
        writeFile(input(QStringLiteral("hidden.vmtask")), "{\"format\": \"\\u001b]0;owned\\u0007\\u001b[2J\\u001b[31mX\"}");
        writeFile(input(QStringLiteral("hidden-refs.txt")), "1 2\n3 \x1B]0;owned\x07\x1B[2J 4");
        // The literal is split after \xAE because a hexadecimal escape takes in all the hex digits
        // that follow, and the digits 21 would become part of it. The second item of the file is
        // thus the mark U+202E followed by 21.
        writeFile(input(QStringLiteral("bidi-refs.txt")), "1 \xE2\x80\xAE" "21\n");
        // One item of 100000 letters after a valid page. The message has to quote the first 40 of
        // them and an ellipsis, so that a single wrong item cannot fill the terminal.
        writeFile(input(QStringLiteral("long-refs.txt")), "1 " + QByteArray(100000, 'x'));
        writeFile(input(QStringLiteral("bad-addresses.txt")), "0x10\n  0xZZ\n");
        // One byte over the limits, sparse: nothing of them is on the disk.
        for (const auto& [name, size] : {std::pair{"big-refs.txt", qint64(256) * 1024 * 1024 + 1},
                                         std::pair{"big.vmtask", qint64(16) * 1024 * 1024 + 1}}) {
            // resize() sets the length without writing any data. The sizes are 268435457 and
            // 16777217 bytes, each one more than the limit, and the messages in
            // badArguments_data() quote these very numbers.
            QFile file(input(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
        }
#ifdef Q_OS_UNIX
        // The path is set on Unix alone and stays empty elsewhere, so the rows that use it stand
        // under the same condition. Nobody opens the pipe for writing, which means that a command
        // opening it in the usual blocking way for reading would hang.
        m_fifo = input(QStringLiteral("fifo"));
        QCOMPARE(mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
#endif
    }
    void cleanup()
    {
        // Each test starts with an empty output folder.
        QDir outputs(m_outputs.path());
        // Qt Test calls cleanup() after each row of a table, not just after each function. A
        // trace.csv or new.vmtask written by one row therefore cannot make the next one pass, and
        // badArguments() can demand an empty folder.
        for (const QString& name : outputs.entryList(QDir::Files))
            outputs.remove(name);
    }

    void csvOutput_data()
    {
        // The names and types given here have to match those in QFETCH and QTEST of the slot
        // without _data; a mismatch shows up when the test runs, not when it is compiled. The same
        // holds for the other tables in this class.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        const QString analyze = QStringLiteral("analyze");
        // The fault counts are the textbook ones (cold start).
        QTest::newRow("20 references in 3 frames, cold")
            << QStringList{analyze, "--refs", Textbook, "--frames", "3", "--start", "cold", "--strategies", "fifo,lru,opt", "--format", "csv"}
            << csv({"fifo,3,20,15", "lru,3,20,12", "opt,3,20,9"});
        // The extra frame makes FIFO worse: 9 faults in 3 frames and 10 in 4. A range gives one
        // row per frame count, in rising order.
        QTest::newRow("Belady's anomaly, a range")
            << QStringList{analyze, "--refs", Belady, "--frames", "3-4", "--start", "cold", "--strategies", "fifo", "--format", "csv"}
            << csv({"fifo,3,12,9", "fifo,4,12,10"});
        // The strategies keep the order of the argument, OPT before LRU, while the frames 4,3 come
        // out as 3 and 4. The rows go through all frame counts of one strategy before the next
        // strategy begins.
        QTest::newRow("strategies as given, frames ascending")
            << QStringList{analyze, "--refs", Belady, "--frames", "4,3", "--start", "cold", "--strategies", "opt,lru", "--format", "csv"}
            << csv({"opt,3,12,7", "opt,4,12,6", "lru,3,12,10", "lru,4,12,8"});
        QTest::newRow("a strategy twice counts once, any case")
            << QStringList{analyze, "--refs", Belady, "--frames", "3", "--start", "cold", "--strategies", "fifo,FIFO", "--format", "csv"}
            << csv({"fifo,3,12,9"});
        // MRU only on request, here over a range of frame counts (the sweep).
        QTest::newRow("mru on request, a range")
            << QStringList{analyze, "--refs", Textbook, "--frames", "3-4", "--start", "cold", "--strategies", "mru,lru", "--format", "csv"}
            << csv({"mru,3,20,16", "mru,4,20,12", "lru,3,20,12", "lru,4,20,8"});
        // Warm on request: pages 0 .. frames-1 are in memory from the start.
        QTest::newRow("warm start")
            << QStringList{analyze, "--refs", "0 1 2 3", "--frames", "3", "--strategies", "lru", "--start", "warm", "--format", "csv"}
            << csv({"lru,3,4,1"});
        // Cold by default, as the textbooks count.
        QTest::newRow("cold start by default")
            << QStringList{analyze, "--refs", "0 1 2 3", "--frames", "3", "--strategies", "lru", "--format", "csv"}
            << csv({"lru,3,4,4"});
        // Belady's string as a teacher types it: the anomaly without --start.
        QTest::newRow("Belady's anomaly by default")
            << QStringList{analyze, "--refs", Belady, "--frames", "3-4", "--strategies", "fifo", "--format", "csv"}
            << csv({"fifo,3,12,9", "fifo,4,12,10"});
        // The other inputs: addresses (4096-byte pages by default, the pages
        // numbered in the order of their first use) and a lackey trace.
        QTest::newRow("addresses")
            << QStringList{analyze, "--input", "addresses", "--refs", "0x7000\n4096\n0x7fff\n 8192 \n0x1000", "--frames", "1-2",
                           "--strategies", "lru", "--format", "csv"}
            << csv({"lru,1,5,5", "lru,2,5,4"});
        // With 16 bytes to a page the addresses 0, 15, 16, 31 and 0 fall on pages 0, 0, 1, 1 and
        // 0. A single frame then faults on the first, third and fifth reference, which makes 3
        // faults in 5. The kind of input is in capitals to show that its case does not matter.
        QTest::newRow("addresses, 16-byte pages")
            << QStringList{analyze, "--input", "ADDRESSES", "--page-size", "16", "--refs", "0\n15\n16\n0x1F\n0", "--frames", "1",
                           "--strategies", "fifo", "--format", "csv"}
            << csv({"fifo,1,5,3"});
        // In pages of 4096 bytes the store of 8 bytes at 04000ffc runs over a page border and
        // counts as two references, to pages 0x4000 and 0x4001. The modify line counts once and
        // the banner line not at all, so five accesses give six references.
        const QString lackey = QStringLiteral("==1== Lackey\nI  04000000,3\n L 04001000,8\n S 04000ffc,8\n M 04001000,4\nI  04000003,2\n");
        // The pages are 4000, 4001, 4000, 4001, 4001 and 4000 in hex. In one frame only the fifth
        // reference finds its page in place, hence 5 faults in 6 references.
        QTest::newRow("lackey") << QStringList{analyze, "--input", "lackey", "--refs", lackey, "--frames", "1",
                                               "--strategies", "fifo", "--format", "csv"}
                                << csv({"fifo,1,6,5"});
        // Without the two instruction fetches the pages 4001, 4000, 4001 and 4001 remain. The last
        // one is a hit, so 3 of the 4 references fault. The crossing store still counts twice.
        QTest::newRow("lackey, data only") << QStringList{analyze, "--input", "lackey", "--data-only", "--refs", lackey,
                                                          "--frames", "1", "--strategies", "fifo", "--format", "csv"}
                                           << csv({"fifo,1,4,3"});
        // The same run as the row that leaves --start out, with the same 4 faults. Under a warm
        // start pages 0 to 2 would be in memory and page 3 alone would fault.
        QTest::newRow("cold start named") << QStringList{analyze,  "--refs", "0 1 2 3", "--frames", "3", "--strategies",
                                                   "lru",    "--start", "cold", "--format", "csv"}
                                    << csv({"lru,3,4,4"});
        // Besides the joined form of each option, this row separates the references by commas
        // without blanks, which has to read as the same list as "0 1 2 3".
        QTest::newRow("options written with =")
            << QStringList{analyze, "--refs=0,1,2,3", "--frames=3", "--start=cold", "--strategies=lru", "--format=csv"}
            << csv({"lru,3,4,4"});
    }
    void csvOutput()
    {
        // The whole output is compared, so the header, the order of the rows and the last line end
        // count as much as the numbers. A run that failed arrives here as an empty string and
        // cannot equal any of the expected texts.
        QFETCH(QStringList, arguments);
        QTEST(output(arguments), "expected");
    }

    void defaults()
    {
        // Every strategy in the program's order; table unless told.
        const QString all = output({"analyze", "--refs", Textbook, "--frames", "3", "--format", "csv"});
        // One frame count gives one row per strategy, so the first column lists the strategies
        // once each, in the order the program uses. The expected list comes from StrategiesIn, so
        // the test keeps holding when a strategy is added to that list.
        QStringList keys;
        for (const QString& line : all.split(u'\n', Qt::SkipEmptyParts).mid(1))
            keys << line.section(u',', 0, 0);
        QStringList expected;
        for (const StrategyId s : StrategiesIn(StrategyPlace::Analyze))
            expected << StrategyKey(s);
        QCOMPARE(keys, expected);
        // Without --format the output begins with the heading of the table's first column, which
        // neither csv nor JSON does.
        QVERIFY(output({"analyze", "--refs", Textbook, "--frames", "3"}).startsWith(tr("Стратегия")));
        // The JSON names the start, cold unless told.
        QCOMPARE(QJsonDocument::fromJson(output({"analyze", "--refs", Textbook, "--frames", "3", "--format", "json"}).toUtf8())
                     .object()
                     .value("start")
                     .toString(),
                 QStringLiteral("cold"));
        // Names in any letter case, as for the strategies.
        QCOMPARE(output({"analyze", "--refs", Textbook, "--frames", "3", "--start", "COLD", "--format", "CSV",
                         "--strategies", "FIFO"}),
                 output({"analyze", "--refs", Textbook, "--frames", "3", "--start", "cold", "--format", "csv",
                         "--strategies", "fifo"}));
    }

    // The expected lists are sorted and free of repeats whatever the order in the argument:
    // "3,3,2-4" gives 2, 3, 4 and "6,1-3" gives 1, 2, 3, 6.
    void frameLists_data()
    {
        QTest::addColumn<QString>("frames");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("one") << "3" << QList<int>{3};
        // The references 0 to 9 make 10 pages, and a frame count has to stay below the number of
        // pages. So 9 is the last one accepted here.
        QTest::newRow("the largest, pages - 1") << "9" << QList<int>{9};
        QTest::newRow("range") << "1-3" << QList<int>{1, 2, 3};
        QTest::newRow("range of one") << "2-2" << QList<int>{2};
        QTest::newRow("list") << "3,4" << QList<int>{3, 4};
        QTest::newRow("range and list") << "1-3,6" << QList<int>{1, 2, 3, 6};
        QTest::newRow("unordered") << "6,1-3" << QList<int>{1, 2, 3, 6};
        QTest::newRow("overlapping") << "3,3,2-4" << QList<int>{2, 3, 4};
        QTest::newRow("blanks around") << " 1 - 2 , 9 " << QList<int>{1, 2, 9};
    }
    void frameLists()
    {
        QFETCH(QString, frames);
        // A single strategy makes the frames column list each count once. LRU stands for any of
        // them, as the faults are not looked at.
        const QString text = output({"analyze", "--refs", "0 1 2 3 4 5 6 7 8 9", "--frames", frames, "--strategies",
                                     "lru", "--format", "csv"});
        QTEST(framesOf(text), "expected");
    }

    // Separate frame counts are replayed one by one, a range goes through the
    // sweep: both give the same faults.
    void separateCountsAgreeWithTheRange_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("warm") << "warm";
        QTest::newRow("cold") << "cold";
    }
    void separateCountsAgreeWithTheRange()
    {
        QFETCH(QString, start);
        // The seed is fixed so that RND draws the same numbers in both runs; the strategies are
        // left out, so all those run by default take part. The largest page is 6, which makes 7
        // pages and allows the frame counts 1 to 6 used below.
        const QStringList common{"analyze", "--refs", "0 4 1 5 2 0 3 4 6 1 0 5 2 6 3 1 4 0 2 5", "--start", start,
                                 "--seed", "7", "--format", "csv"};
        const QStringList range = output(common + QStringList{"--frames", "1-6"}).split(u'\n', Qt::SkipEmptyParts);
        const QStringList separate = output(common + QStringList{"--frames", "2,5"}).split(u'\n', Qt::SkipEmptyParts);
        // One header and six rows per strategy: with seven strategies, for example, 43 lines. The
        // check also catches a failed run, which would leave no lines, before first() is called on
        // the list.
        QCOMPARE(range.size(), 1 + 6 * int(StrategiesIn(StrategyPlace::Analyze).size()));
        // The header is kept and the rows for 2 and 5 frames are picked in the order of the long
        // output. As both outputs go strategy by strategy with rising frames, the picked lines
        // have to equal the output for "2,5" line for line.
        QStringList picked{range.first()};
        for (const QString& line : range.mid(1)) {
            const int frames = line.section(u',', 1, 1).toInt();
            if (frames == 2 || frames == 5)
                picked << line;
        }
        QCOMPARE(separate, picked);
    }

    void pagesDefault_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("pages");
        // The default is the largest page plus one: 0, 1 and 5 give 6 pages, although just three
        // different ones are used. The next row has the largest page first, which shows that the
        // last reference does not decide it.
        QTest::newRow("one more than the largest page") << QStringList{"--refs", "0 1 5"} << 6;
        QTest::newRow("largest first") << QStringList{"--refs", "3 0"} << 4;
        // Page 65535 is the last number that fits 16 bits and gives 65536 pages.
        // badArguments_data() holds the other side of the border: a reference to page 65536 is
        // refused, and so is --pages 65537.
        QTest::newRow("the largest page number") << QStringList{"--refs", "65535"} << 65536;
        // A given number wins over the one worked out from the references, which would be 6 here.
        // It may be larger than needed, and pages 6 to 9 are then simply not referenced.
        QTest::newRow("given") << QStringList{"--refs", "0 1 5", "--pages", "10"} << 10;
        QTest::newRow("given, every page referenced") << QStringList{"--refs", "0 1", "--pages", "2"} << 2;
    }
    void pagesDefault()
    {
        QFETCH(QStringList, arguments);
        // The JSON is used because the csv has no column for the number of pages. One frame is
        // allowed in each row, as each has at least 2 pages. A failed run gives no JSON, the value
        // reads as 0, and the comparison fails.
        const QString text = output(QStringList{"analyze", "--frames", "1", "--format", "json"} + arguments);
        QTEST(QJsonDocument::fromJson(text.toUtf8()).object().value("pages").toInt(), "pages");
    }

    void referencesFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("one line") << QByteArray("7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1");
        QTest::newRow("several lines") << QByteArray("7 0 1 2 0\n3 0 4 2 3\n0 3 2 1 2\n0 1 7 0 1\n");
        // A comma with a line end after it, a tab, and a blank before a comma each separate two
        // numbers without an empty item between them. The blank line at the end adds nothing
        // either.
        QTest::newRow("commas, tabs, CRLF") << QByteArray("7,0,1,2,0,3,\r\n0\t4 2 3 0 3 ,2 1\r\n2 0 1 7 0 1\r\n\r\n");
        // As a text editor may save it: a byte order mark, no-break spaces,
        // a line separator.
        QTest::newRow("a byte order mark, Unicode blanks")
            << QByteArray("\xEF\xBB\xBF" "7 0 1 2 0\xC2\xA0" "3 0 4 2 3\xE2\x80\xA8" "0 3 2 1 2\xE3\x80\x80" "0 1 7 0 1");
    }
    void referencesFile()
    {
        QFETCH(QByteArray, content);
        // The file is closed before the command runs, so that its bytes are on the disk and not in
        // a buffer of this object. The name stays valid after close(), and the file is removed
        // when the object goes at the end of the row.
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(content);
        file.close();
        const QStringList options{"--frames", "2-4", "--start", "cold", "--format", "csv"};
        const QString fromFile = output(QStringList{"analyze", "--refs-file", file.fileName()} + options);
        // output() gives an empty string for a failed run, and two failed runs would compare equal
        // below. This check makes sure that there is a result to compare.
        QVERIFY(!fromFile.isEmpty());
        // The same numbers given directly are the measure, so the rows differ only in how the file
        // separates them. No fault counts are needed here; csvOutput() checks those.
        QCOMPARE(fromFile, output(QStringList{"analyze", "--refs", Textbook} + options));
    }

    void json_data()
    {
        QTest::addColumn<QString>("strategies");
        QTest::addColumn<bool>("seed");
        QTest::newRow("with rnd: the seed") << "lru,rnd" << true;
        QTest::newRow("without rnd: no seed") << "fifo,opt" << false;
    }
    void json()
    {
        QFETCH(QString, strategies);
        QFETCH(bool, seed);
        // The seed is passed in both rows, yet the JSON may name it just in the one with RND, the
        // strategy that draws random numbers. The same list of arguments serves the csv run at the
        // end, which keeps the two formats comparable.
        const QStringList common{"analyze", "--refs", Textbook, "--frames", "3,5", "--start", "cold",
                                 "--strategies", strategies, "--seed", "42"};
        QJsonParseError error{};
        const QJsonDocument document =
            QJsonDocument::fromJson(output(common + QStringList{"--format", "json"}).toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject o = document.object();
        // Worked out from the references: the largest page of the textbook string is 7, so 8
        // pages.
        QCOMPARE(o.value("pages").toInt(), 8);
        QCOMPARE(o.value("start").toString(), QString("cold"));
        QCOMPARE(o.contains("seed"), seed);
        // Read as a 64-bit integer, the width a seed needs, since seeds go up to
        // 9223372036854775807.
        if (seed)
            QCOMPARE(o.value("seed").toInteger(), qint64(42));
        QCOMPARE(o.value("references").toInt(), 20);
        QCOMPARE(o.value("strategies").toArray(), QJsonArray::fromStringList(strategies.split(u',')));
        QCOMPARE(o.value("frames").toArray(), (QJsonArray{3, 5}));
        // The results are the csv's rows, in its order.
        QStringList rows{"strategy,frames,references,faults"};
        for (const QJsonValue& r : o.value("results").toArray()) {
            const QJsonObject row = r.toObject();
            // Exactly four members, so that a field added to the results does not go unnoticed:
            // the rebuilt line below would leave it out without a word.
            QCOMPARE(row.size(), 4);
            rows << QStringLiteral("%1,%2,%3,%4")
                        .arg(row.value("strategy").toString())
                        .arg(row.value("frames").toInt())
                        .arg(row.value("references").toInt())
                        .arg(row.value("faults").toInt());
        }
        // The rows rebuilt from the JSON, with the header in front and a line end behind, have to
        // be the csv output character for character. With RND this works because both runs have
        // the seed 42.
        QCOMPARE(rows.join(u'\n') + u'\n', output(common + QStringList{"--format", "csv"}));
    }

    void table()
    {
        const QString text = output({"analyze", "--refs", Textbook, "--frames", "3-4", "--start", "cold", "--strategies", "fifo,opt"});
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        // One heading, two strategies with two frame counts each, and the line that names the
        // start: 1 + 4 + 1. Blank lines are dropped by the split and do not count.
        QCOMPARE(lines.size(), 6);
        // Aligned: the numbers end in the same column, the last one.
        for (const QString& line : lines.mid(0, 5))
            QCOMPARE(line.size(), lines.first().size());
        // The start the figures are for, under them.
        QCOMPARE(lines[5], QStringLiteral("Начало: cold — кадры пусты"));
        QCOMPARE(output({"analyze", "--refs", Textbook, "--frames", "3", "--start", "warm"}).split(u'\n', Qt::SkipEmptyParts).last(),
                 QStringLiteral("Начало: warm — память, как её оставляет загрузка"));
        QCOMPARE(lines[0].split(u' ', Qt::SkipEmptyParts).first(), tr("Стратегия"));
        const QStringList fifo3 = lines[1].split(u' ', Qt::SkipEmptyParts);
        // The last column is the share of faults in percent, with one decimal and a comma: 15 of
        // 20 references are 75,0 and, for OPT below, 9 of 20 are 45,0.
        QCOMPARE(fifo3, (QStringList{StrategyTitle(StrategyId::Fifo), "3", "20", "15", "75,0"}));
        QCOMPARE(lines[3].split(u' ', Qt::SkipEmptyParts),
                 (QStringList{StrategyTitle(StrategyId::Opt), "3", "20", "9", "45,0"}));
    }

    // The textbook tables, every cell: the references, the page in each
    // frame after them, the faults.
    void grid_data()
    {
        // Each block has the references in its first line, a line per frame with the page held
        // after each reference ("-" while empty), and F under each fault; blanks at the end of a
        // line are cut. Blocks wrap at --width: the labels take 9 columns and a one-digit page 2,
        // so 30 columns hold ten references (9 + 20 = 29) and an eleventh would need 31. The
        // twelve references of Belady's string thus split into ten and two.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // The list ends with --strategies, so a row adds just the strategy's name. The option has
        // to stay last, or the name would be taken for the value of another one.
        const QStringList textbook{"analyze", "--refs", Textbook, "--frames", "3", "--format", "grid", "--strategies"};
        const QString cold = QStringLiteral("\nНачало: cold — кадры пусты\n");
        // FIFO replaces the page loaded first, whatever was used since. The fourth reference, 2,
        // takes frame 0 from page 7; the sixth, 3, takes frame 1 from page 0, although the
        // reference just before it was to page 0. So the seventh, 0, faults again.
        QTest::newRow("FIFO, 3 frames") << textbook + QStringList{"fifo"}
                                        << "FIFO — кадров: 3, сбоев: 15\n"
                                           "обращение 7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1\n"
                                           "кадр 0    7 7 7 2 2 2 2 4 4 4 0 0 0 0 0 0 0 7 7 7\n"
                                           "кадр 1    - 0 0 0 0 3 3 3 2 2 2 2 2 1 1 1 1 1 0 0\n"
                                           "кадр 2    - - 1 1 1 1 0 0 0 3 3 3 3 3 2 2 2 2 2 1\n"
                                           "сбой      F F F F   F F F F F F     F F     F F F\n" + cold;
        // LRU replaces the page unused for longest. At the sixth reference, 3, that is page 1 in
        // frame 2, since page 0 was used just before; the seventh, 0, is therefore a hit, where
        // FIFO faults.
        QTest::newRow("LRU, 3 frames") << textbook + QStringList{"lru"}
                                       << "LRU — кадров: 3, сбоев: 12\n"
                                          "обращение 7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1\n"
                                          "кадр 0    7 7 7 2 2 2 2 4 4 4 0 0 0 1 1 1 1 1 1 1\n"
                                          "кадр 1    - 0 0 0 0 0 0 0 0 3 3 3 3 3 3 0 0 0 0 0\n"
                                          "кадр 2    - - 1 1 1 3 3 3 2 2 2 2 2 2 2 2 2 7 7 7\n"
                                          "сбой      F F F F   F   F F F F     F   F   F\n" + cold;
        // OPT replaces the page whose next use is farthest away. At the fourth reference, 2, page
        // 7 is not needed before the eighteenth, so it leaves frame 0; at the sixth, 3, page 1
        // goes, as it is next used at the fourteenth while 0 and 2 come back sooner.
        QTest::newRow("OPT, 3 frames") << textbook + QStringList{"opt"}
                                       << "Оптимальная — кадров: 3, сбоев: 9\n"
                                          "обращение 7 0 1 2 0 3 0 4 2 3 0 3 2 1 2 0 1 7 0 1\n"
                                          "кадр 0    7 7 7 2 2 2 2 2 2 2 2 2 2 2 2 2 2 7 7 7\n"
                                          "кадр 1    - 0 0 0 0 0 0 4 4 4 0 0 0 0 0 0 0 0 0 0\n"
                                          "кадр 2    - - 1 1 1 3 3 3 3 3 3 3 3 1 1 1 1 1 1 1\n"
                                          "сбой      F F F F   F   F     F     F       F\n" + cold;
        // Belady's anomaly, in blocks of 30 columns: one more frame, one more fault.
        QTest::newRow("Belady, FIFO, 3 and 4 frames, wrapped")
            << QStringList{"analyze", "--refs", Belady, "--frames", "3-4", "--strategies", "fifo", "--format", "grid", "--width", "30"}
            << "FIFO — кадров: 3, сбоев: 9\n"
               "обращение 1 2 3 4 1 2 5 1 2 3\n"
               "кадр 0    1 1 1 4 4 4 5 5 5 5\n"
               "кадр 1    - 2 2 2 1 1 1 1 1 3\n"
               "кадр 2    - - 3 3 3 2 2 2 2 2\n"
               "сбой      F F F F F F F     F\n"
               "\n"
               "обращение 4 5\n"
               "кадр 0    5 5\n"
               "кадр 1    3 3\n"
               "кадр 2    4 4\n"
               "сбой      F\n"
               "\n"
               "FIFO — кадров: 4, сбоев: 10\n"
               "обращение 1 2 3 4 1 2 5 1 2 3\n"
               "кадр 0    1 1 1 1 1 1 5 5 5 5\n"
               "кадр 1    - 2 2 2 2 2 2 1 1 1\n"
               "кадр 2    - - 3 3 3 3 3 3 2 2\n"
               "кадр 3    - - - 4 4 4 4 4 4 3\n"
               "сбой      F F F F     F F F F\n"
               "\n"
               "обращение 4 5\n"
               "кадр 0    4 4\n"
               "кадр 1    1 5\n"
               "кадр 2    2 2\n"
               "кадр 3    3 3\n"
               "сбой      F F\n" + cold;
        // Columns as wide as the widest page; the original pages of a trace in hex.
        QTest::newRow("the widest page, warm") << QStringList{"analyze", "--refs", "0 10 0 2", "--frames", "2", "--strategies", "lru",
                                                              "--start", "warm", "--format", "grid"}
                                               << "LRU — кадров: 2, сбоев: 2\n"
                                                  "обращение  0 10  0  2\n"
                                                  "кадр 0     0  0  0  0\n"
                                                  "кадр 1     1 10 10  2\n"
                                                  "сбой          F     F\n"
                                                  "\nНачало: warm — память, как её оставляет загрузка\n";
        // The three addresses lie on pages 7, 1 and 7. The grid shows these pages of the trace,
        // not the numbers 0 and 1 they get in the order of first use. Columns grow to the three
        // characters of 0x7, and the F stands under the last of them.
        QTest::newRow("addresses in hex") << QStringList{"analyze", "--input", "addresses", "--refs", "0x7000\n0x1fff\n0x7004",
                                                         "--frames", "1", "--strategies", "fifo", "--format", "grid"}
                                          << "FIFO — кадров: 1, сбоев: 3\n"
                                             "обращение 0x7 0x1 0x7\n"
                                             "кадр 0    0x7 0x1 0x7\n"
                                             "сбой        F   F   F\n" + cold;
    }
    void grid()
    {
        QFETCH(QStringList, arguments);
        QTEST(output(arguments), "expected");
    }

    void taskNew_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("strategy");
        QTest::addColumn<quint64>("seed");
        // Numbers all different, so that options taken for one another show.
        QTest::newRow("the default strategy") << QStringList{"--seed", "31"} << "lru" << quint64(31);
        // This row uses the long --output, chosen in taskNew() by the presence of CLOCK. It also
        // covers a seed of 0, which is a valid value and not a missing one.
        QTest::newRow("a strategy in capitals, --output") << QStringList{"--strategy", "CLOCK", "--seed", "0"} << "clock"
                                                          << quint64(0);
        // 9223372036854775807 is 2^63 - 1, the last seed accepted; one more is refused in
        // badArguments_data(). It has to survive the way through the task file without losing
        // digits, which a floating-point number on the way would cost it.
        QTest::newRow("the largest seed") << QStringList{"--seed", "9223372036854775807", "--strategy", "rnd"} << "rnd"
                                          << quint64(9223372036854775807ULL);
    }
    void taskNew()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, strategy);
        QFETCH(quint64, seed);
        const QString path = written(QStringLiteral("new.vmtask"));
        // Both spellings of the option have to lead to the same file. The others use -o, the CLOCK
        // row --output, and the order of the remaining options changes from row to row as well.
        const QStringList target = options.contains("CLOCK") ? QStringList{"--output", path} : QStringList{"-o", path};
        const Outcome outcome = run(QStringList{"task", "new", "--pages", "11", "--jumps", "7", "--accesses", "23",
                                                "--frames", "4", "--kb", "2"}
                                    + options + target);
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.out, QString());
        QCOMPARE(outcome.err, QString());
        // The file is read back by the program's own parser, so the test does not depend on the
        // layout of the JSON. A parse error is shown as the reason of the failure.
        const TaskParseResult parsed = ParseTask(contents(path));
        QVERIFY2(parsed.ok, qPrintable(parsed.error));
        // The arguments follow the options above: 11 pages, 7 jumps, 23 accesses, 4 frames and 2
        // KB. As these numbers differ from one another, two options swapped on the way would give
        // another task, and the comparison would fail.
        QVERIFY(parsed.task == GenerateTask(11, 7, 23, 4, 2, StrategyFromKey(strategy).value(), seed));
    }

    void taskRun_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("strategy"); // empty: the task's own
        QTest::addColumn<int>("commands");
        QTest::addColumn<quint64>("seed");
        // With no option the run takes the task's own strategy, the number of commands given by
        // ListingCommands, and the seed 1. An empty key in the second column stands for the
        // strategy stored in the task.
        QTest::newRow("the defaults") << QStringList{} << "" << TaskRunLimits::ListingCommands << quint64(1);
        QTest::newRow("rnd, its seed, a few steps") << QStringList{"--strategy", "Rnd", "--seed", "12", "--steps", "40"}
                                                    << "rnd" << 40 << quint64(12);
        // No command is executed, so the trace holds the header and what belongs to the load at
        // step 0. Zero has to be taken as a value and not as "use the default".
        QTest::newRow("the Load alone") << QStringList{"--steps", "0", "--strategy", "lfu"} << "lfu" << 0 << quint64(1);
    }
    void taskRun()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, strategy);
        QFETCH(int, commands);
        QFETCH(quint64, seed);
        TaskRunSetup setup;
        setup.strategy = StrategyFromKey(strategy); // none for an empty key: the task's own
        setup.commands = commands;
        setup.seed = seed;
        // The expected bytes come straight from the function that makes the trace, so the test
        // checks what the command line does with options, streams and line ends. The check of the
        // first bytes below makes sure the format itself is the known one.
        const QByteArray expected = TaskTraceCsv(m_taskValue, setup);
        QVERIFY(expected.startsWith("\xEF\xBB\xBFstep,row,command,page,result,frame,evicted,strategy,faults\r\n0,,load,0,"));

        // To stdout: the same text without the byte order mark, with LF.
        const Outcome shown = run(QStringList{"task", "run", m_task, "--trace", "-"} + options);
        QCOMPARE(shown.status, 0);
        // The notes go to stderr, apart from the trace, so the csv on stdout stays whole for a
        // program that reads it. A run with notes still ends with status 0.
        QCOMPARE(shown.err, runNotes(m_taskValue, setup));
        QCOMPARE(shown.out.toUtf8(), asStandardOutput(expected));
        // To a file: the bytes, as the window saves them.
        const QString path = written(QStringLiteral("trace.csv"));
        // Here --trace stands before the task file, while the run above has the file first. Both
        // orders have to be read alike, with the file found as the one argument that belongs to no
        // option.
        const Outcome saved = run(QStringList{"task", "run", "--trace", path, m_task} + options);
        QCOMPARE(saved.status, 0);
        QCOMPARE(saved.out, QString());
        QCOMPARE(saved.err, shown.err);
        // A saved file keeps its byte order mark and CRLF line ends, unlike the text on stdout.
        // Comparing raw bytes is what makes the difference visible.
        QCOMPARE(contents(path), expected);
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The text is searched for inside the message and is not the whole of it. Rows that matter
        // for their beginning include the "vmsim analyze:" or "vmsim task new:" before it.
        QTest::addColumn<QString>("told"); // a part of the line
        const QString analyze = QStringLiteral("analyze");
        const QStringList refs{analyze, "--refs", "0 1 2 3"};
        // The names offered for `analyze` in their order. MRU is accepted when asked for but is
        // not in this list.
        const QString keys = QStringLiteral("lru, lfu, fifo, opt, clock, aging, rnd");
        QTest::newRow("unknown strategy") << refs + QStringList{"--frames", "2", "--strategies", "lru,xyz"}
                                          << "vmsim analyze: неизвестная стратегия «xyz»; допустимы: " + keys;
        QTest::newRow("empty strategy") << refs + QStringList{"--frames", "2", "--strategies", "lru,,fifo"} << "пустое имя";
        // The references 0 to 3 make 4 pages, so 1 to 3 frames are allowed. 0 and 4 are the
        // nearest values outside, and a range such as 1-9 is refused for its end, not cut down to
        // what fits.
        QTest::newRow("frames 0") << refs + QStringList{"--frames", "0"} << "число кадров 0 вне диапазона от 1 до 3";
        QTest::newRow("frames = pages") << refs + QStringList{"--frames", "4"} << "число кадров 4 вне";
        QTest::newRow("frames > pages in a range") << refs + QStringList{"--frames", "1-9"} << "число кадров 9 вне";
        QTest::newRow("frames = given pages") << refs + QStringList{"--frames", "6", "--pages", "6"} << "от 1 до 5";
        // A number too long for 64 bits is still a number: the message says that it is out of
        // range, not that it is malformed. A conversion that gave 0 on overflow would lead to a
        // wrong text here.
        QTest::newRow("frames beyond 64 bits") << refs + QStringList{"--frames", "99999999999999999999999"} << "вне диапазона";
        // Each of these breaks the form of the list itself: an empty text, an open range, a sign,
        // two dashes, an empty item or a decimal point. addRow puts the text into the row's name,
        // so a failure shows which one it was.
        for (const char* wrong : {"", "3-", "-3", "a", "1-2-3", "3,,4", "2.5", "+3", "1..3"})
            QTest::addRow("malformed frames \"%s\"", wrong) << refs + QStringList{"--frames", wrong} << "--frames «";
        QTest::newRow("descending range") << refs + QStringList{"--frames", "3-1"} << "«3-1» начало больше конца";
        QTest::newRow("reference not a number") << QStringList{analyze, "--refs", "1 x 2", "--frames", "1"} << "обращение №2 «x»";
        // The value begins with a dash and is still taken as the value of --refs, so the complaint
        // is about the reference. The row with a missing value shows the other case, where the
        // next argument is --frames.
        QTest::newRow("negative reference") << QStringList{analyze, "--refs", "-1 2", "--frames", "1"} << "обращение №1 «-1»";
        QTest::newRow("reference = pages") << QStringList{analyze, "--refs", "0 5", "--pages", "5", "--frames", "1"}
                                           << "обращение №2 к странице 5";
        QTest::newRow("reference beyond 16 bits") << QStringList{analyze, "--refs", "1 65536", "--frames", "1"}
                                                  << "к странице 65536";
        QTest::newRow("reference beyond 64 bits")
            << QStringList{analyze, "--refs", "99999999999999999999999", "--frames", "1"} << "к странице 99999999999999999999999";
        // Separators alone leave an empty list, which is refused rather than counted as a run with
        // no faults.
        QTest::newRow("no references") << QStringList{analyze, "--refs", " , ", "--frames", "1"} << "нет ни одного обращения";
        // Page 0 alone makes 1 page, and a frame count has to be at least 1 and below the number
        // of pages, so none is possible. The message therefore points to --pages, the option that
        // can help.
        QTest::newRow("only page 0, default pages") << QStringList{analyze, "--refs", "0 0", "--frames", "1"} << "--pages";
        QTest::newRow("no file") << QStringList{analyze, "--refs-file", "/nonexistent/refs.txt", "--frames", "1"}
                                 << "не удалось прочитать файл обращений «/nonexistent/refs.txt»: файл не найден";
        QTest::newRow("a folder, not a file") << QStringList{analyze, "--refs-file", QDir::tempPath(), "--frames", "1"}
                                              << "это папка, а не файл";
        // Over the limit: refused by its size, before anything is read.
        QTest::newRow("a reference file over 256 MB")
            << QStringList{analyze, "--refs-file", input("big-refs.txt"), "--frames", "1"}
            << "«" + input("big-refs.txt") + "»: файл слишком велик: 268435457 байт, а допустимо не больше 256 МБ";
        QTest::newRow("a task file over 16 MB") << QStringList{"task", "run", input("big.vmtask"), "--trace", "-"}
                                                << "файл слишком велик: 16777217 байт, а допустимо не больше 16 МБ";
        // Whatever an argument or a file holds, the message quotes it visibly.
        QTest::newRow("an escape in a strategy") << refs + QStringList{"--frames", "1", "--strategies", "lru,\x1B[31mRED"}
                                                 << "неизвестная стратегия «\\u001B[31mRED»";
        QTest::newRow("a line end in an argument") << refs + QStringList{"--frames", "1", "a\nb"}
                                                   << "лишний аргумент «a\\u000Ab»";
        QTest::newRow("an escape in an unknown option") << refs + QStringList{"--frames", "1", "--\x1B]0;x\x07"}
                                                        << "параметр «--\\u001B]0;x\\u0007»";
        QTest::newRow("an escape in a command") << QStringList{"\x1B[2J"} << "неизвестная команда «\\u001B[2J»";
        QTest::newRow("an escape in --lang") << QStringList{"--lang", "\x1B[31m"} << "а не «\\u001B[31m»";
        QTest::newRow("an escape in --refs") << QStringList{analyze, "--refs", "1 \x1B[2J", "--frames", "1"}
                                             << "--refs: обращение №2 «\\u001B[2J» — не номер страницы";
        QTest::newRow("escapes in a reference file")
            << QStringList{analyze, "--refs-file", input("hidden-refs.txt"), "--frames", "1"}
            << "обращение №4 «\\u001B]0;owned\\u0007\\u001B[2J» — не номер страницы";
        QTest::newRow("a bidirectional mark in a reference file")
            << QStringList{analyze, "--refs-file", input("bidi-refs.txt"), "--frames", "1"} << "обращение №2 «\\u202E21»";
        QTest::newRow("an endless item, cut") << QStringList{analyze, "--refs-file", input("long-refs.txt"), "--frames", "1"}
                                              << "обращение №2 «" + QString(40, u'x') + "…» — не номер страницы";
        QTest::newRow("an escape in a file name")
            << QStringList{analyze, "--refs-file", "/nonexistent/\x1B]0;owned\x07", "--frames", "1"}
            << "«/nonexistent/\\u001B]0;owned\\u0007»: файл не найден";
        QTest::newRow("escapes in a task file") << QStringList{"task", "run", input("hidden.vmtask"), "--trace", "-"}
                                                << "\\u001B]0;owned\\u0007\\u001B[2J\\u001B[31mX";
        QTest::newRow("no --refs") << QStringList{analyze, "--frames", "1"} << "--refs-file";
        QTest::newRow("both --refs and --refs-file")
            << refs + QStringList{"--refs-file", "/nonexistent/refs.txt", "--frames", "1"} << "но не обоими";
        QTest::newRow("no --frames") << refs << "--frames";
        QTest::newRow("an option twice") << refs + QStringList{"--frames", "1", "--frames", "2"} << "больше одного раза";
        QTest::newRow("unknown option") << refs + QStringList{"--frames", "1", "--bogus"} << "параметр «--bogus»";
        QTest::newRow("unknown short option") << refs + QStringList{"--frames", "1", "-x"} << "параметр «-x»";
        QTest::newRow("unknown option with a value") << refs + QStringList{"--frames", "1", "--frame=2"} << "параметр «--frame»";
        QTest::newRow("missing value") << refs + QStringList{"--frames"} << "у параметра «--frames» нет значения";
        // An argument that looks like an option is not swallowed as a value. Otherwise --frames
        // would become the reference list, and the complaint would be about a page number instead
        // of the value left out.
        QTest::newRow("missing value before an option") << QStringList{analyze, "--refs", "--frames", "1"}
                                                        << "у параметра «--refs» нет значения";
        QTest::newRow("value to --help") << QStringList{analyze, "--help=yes"} << "не бывает значения";
        QTest::newRow("extra argument") << refs + QStringList{"--frames", "1", "extra"} << "лишний аргумент «extra»";
        QTest::newRow("bad start") << refs + QStringList{"--frames", "1", "--start", "hot"} << "«hot»; допустимы: warm, cold";
        QTest::newRow("bad format") << refs + QStringList{"--frames", "1", "--format", "xml"} << "«xml»; допустимы: table, csv, json, grid";
        QTest::newRow("bad input") << refs + QStringList{"--frames", "1", "--input", "xml"}
                                   << "неизвестный вид входа «xml»; допустимы: pages, addresses, lackey";
        // 1000 lies between 512 and 1024, so it is in the range and fails only for not being a
        // power of two. The upper end, 1073741824, is 2^30.
        QTest::newRow("a page size not a power of two")
            << refs + QStringList{"--frames", "1", "--input", "addresses", "--page-size", "1000"}
            << "--page-size «1000»: размер страницы должен быть степенью двойки от 1 до 1073741824 байт";
        QTest::newRow("a page size of 0") << refs + QStringList{"--frames", "1", "--input", "lackey", "--page-size", "0"}
                                          << "--page-size «0»";
        // An option without effect is refused instead of being ignored: page numbers have no page
        // size, --data-only needs lackey, and --width needs the grid.
        QTest::newRow("a page size for page numbers") << refs + QStringList{"--frames", "1", "--page-size", "4096"}
                                                      << "--page-size задаётся только вместе с --input addresses|lackey";
        QTest::newRow("--data-only without lackey") << refs + QStringList{"--frames", "1", "--input", "addresses", "--data-only"}
                                                    << "--data-only задаётся только вместе с --input lackey";
        QTest::newRow("--width without grid") << refs + QStringList{"--frames", "1", "--width", "40"}
                                              << "--width задаётся только вместе с --format grid";
        QTest::newRow("a width too small") << refs + QStringList{"--frames", "1", "--format", "grid", "--width", "19"}
                                           << "--width «19»: ширина должна быть целым числом от 20 до 1000";
        // Page 65535 makes 65536 pages, so all the frame counts up to 65535 are valid by
        // themselves. The refusal comes from the size of the tables they would need, which has its
        // own limit.
        QTest::newRow("a grid too large") << QStringList{analyze, "--refs", "0 65535", "--frames", "1-65535", "--format", "grid"}
                                          << "--format grid: в таблице";
        // Positions count characters from 1: in "1 x 2" the x is the second reference and the
        // third character. Text given with --refs gets such a position, a file its line and
        // column.
        QTest::newRow("the place in --refs") << QStringList{analyze, "--refs", "1 x 2", "--frames", "1"}
                                             << "--refs: обращение №2 «x» — не номер страницы (позиция 3)";
        // The first line is 9 characters and its line end the tenth, so the wrong line begins at
        // position 11. The count runs on through the text and does not start again on each line.
        QTest::newRow("a lackey line, its place")
            << QStringList{analyze, "--input", "lackey", "--refs", "I  0400,3\nX 1,2", "--frames", "1"}
            << "--refs: «X 1,2» — не строка трассы lackey: ожидается I, L, S или M, адрес и размер (« L 04222cac,8») (позиция 11)";
        // The banner is no access and --data-only drops the fetch, so a trace that is valid line
        // by line still leaves no references. It gets the same message as an empty list.
        QTest::newRow("a trace of fetches alone, data only")
            << QStringList{analyze, "--input", "lackey", "--data-only", "--refs", "==7== x\nI  0400,3", "--frames", "1"}
            << "--refs: нет ни одного обращения";
        QTest::newRow("an address in a file: line and column")
            << QStringList{analyze, "--input", "addresses", "--refs-file", input("bad-addresses.txt"), "--frames", "1"}
            << "«" + input("bad-addresses.txt") + "»: «0xZZ» — не адрес: ожидается десятичное число или 0x и шестнадцатеричные цифры (строка 2, столбец 3)";
        // 9223372036854775808 is 2^63, one more than the largest seed. A sign, an exponent and an
        // empty text are refused too, so a seed is made of digits alone.
        for (const char* wrong : {"abc", "-1", "1e3", "9223372036854775808", ""})
            QTest::addRow("bad seed \"%s\"", wrong) << refs + QStringList{"--frames", "1", "--seed", wrong} << "--seed «";
        // 1 and 65537 are the neighbours of the allowed numbers, 2 to 65536. At least 2 pages are
        // needed because one frame must still be fewer than the pages.
        for (const char* wrong : {"1", "0", "abc", "65537", ""})
            QTest::addRow("bad pages \"%s\"", wrong) << refs + QStringList{"--frames", "1", "--pages", wrong} << "--pages «";
        const QString out = written(QStringLiteral("new.vmtask"));
        const QStringList numbers{"--pages", "9", "--jumps", "6", "--accesses", "20", "--frames", "3", "--kb", "1"};
        // `made` is complete but for its output and `newTask` is a command that would succeed. The
        // rows below change one thing each, so the message can come from nothing else.
        const QStringList made = QStringList{"task", "new"} + numbers + QStringList{"--seed", "5"};
        const QStringList newTask = made + QStringList{"-o", out};
        // Replaces the value that follows an option in a copy of the valid command. The option has
        // to be in the list: for a missing one indexOf gives -1, and the word at position 0,
        // "task", would be overwritten.
        const auto changed = [&newTask](const QString& option, const QString& value) {
            QStringList arguments = newTask;
            arguments[arguments.indexOf(option) + 1] = value;
            return arguments;
        };
        QTest::newRow("task new: no seed") << QStringList{"task", "new"} + numbers + QStringList{"-o", out}
                                           << "vmsim task new: не задан --seed";
        QTest::newRow("task new: no -o") << made << "нужен -o ФАЙЛ";
        QTest::newRow("task new: pages not a number") << changed("--pages", "9a") << "--pages «9a»: ожидается целое";
        QTest::newRow("task new: negative jumps") << changed("--jumps", "-1") << "--jumps «-1»: ожидается целое";
        // 4294967296 is 2^32. Stored in 32 bits it would wrap to 0, so it has to be refused as too
        // large before it is turned into a smaller type.
        QTest::newRow("task new: accesses beyond 32 bits") << changed("--accesses", "4294967296") << "слишком велико";
        QTest::newRow("task new: no jumps") << changed("--jumps", "0") << "параметр «--jumps» (количество переходов) = 0: допустимы значения от 1 до 65535";
        QTest::newRow("task new: pages of 66 KB") << changed("--kb", "66") << "«--kb» (размер страницы в КБ) = 66: допустимы значения от 1 до 65";
        QTest::newRow("task new: frames = pages") << changed("--frames", "9") << "«--frames» = 9 не меньше числа виртуальных страниц 9";
        // Two values change here, so one is set by hand after changed(). 101 pages of 65 KB make
        // 6565, over the limit of 6553, while 100 pages would make 6500; each value is allowed on
        // its own and just the product is refused.
        QStringList tooLong = changed("--kb", "65");
        tooLong[tooLong.indexOf("--pages") + 1] = "101";
        QTest::newRow("task new: pages × KB over 6553") << tooLong << "«--pages» × «--kb» = 6565 больше 6553";
        // OPT is known to `analyze` but not to a task, whose list has five strategies in an order
        // of its own. The names offered have to be those of the command that was called.
        QTest::newRow("task new: unknown strategy") << newTask + QStringList{"--strategy", "opt"}
                                                    << "неизвестная стратегия «opt»; допустимы: lru, lfu, fifo, rnd, clock";
        QTest::newRow("task new: bad seed") << changed("--seed", "9223372036854775808") << "--seed «";
        // A missing folder is reported, not created. The message names the file and the folder, so
        // the user sees which part of the path is wrong.
        QTest::newRow("task new: no such folder") << changed("-o", written("missing/new.vmtask"))
                                                  << "vmsim task new: Не удалось записать файл «" + written("missing/new.vmtask")
                                                         + "»: папка «" + written("missing") + "» не существует";
        QTest::newRow("task new: a folder") << changed("-o", m_outputs.path()) << "под этим именем уже есть папка";
#ifdef Q_OS_UNIX
        // A target that is no regular file: the test's own named pipe (a save
        // that went wrong would put a file in place of a device).
        QTest::newRow("task new: a named pipe") << changed("-o", m_fifo)
                                                << "«" + m_fifo + "»: это именованный канал, а не обычный файл";
#endif
        QTest::newRow("task new: an escape in the file name")
            << changed("-o", written("missing\x1B[2J/new.vmtask")) << "«" + written("missing\\u001B[2J/new.vmtask") + "»";
        QTest::newRow("task new: unknown option") << newTask + QStringList{"--page", "3"} << "параметр «--page»";
        QTest::newRow("task new: an extra argument") << newTask + QStringList{"more"} << "лишний аргумент «more»";
        QTest::newRow("task new: -o without a value") << made + QStringList{"-o"} << "у параметра «-o» нет значения";
        QTest::newRow("task new: an option twice") << newTask + QStringList{"--seed", "6"} << "--seed задан больше одного раза";

        const QString trace = written(QStringLiteral("trace.csv"));
        // A local list named run, which hides the function run() inside this table. It is a valid
        // command, and each row that starts from it adds one wrong thing.
        const QStringList run{"task", "run", m_task, "--trace", trace};
        QTest::newRow("task run: no file") << QStringList{"task", "run", "--trace", trace} << "не задан файл задания";
        QTest::newRow("task run: two files") << run + QStringList{m_task} << "лишний аргумент";
        QTest::newRow("task run: no --trace") << QStringList{"task", "run", m_task} << "нужен --trace";
        QTest::newRow("task run: no such file") << QStringList{"task", "run", input("none.vmtask"), "--trace", trace}
                                                << "не удалось прочитать файл задания «" + input("none.vmtask") + "»: файл не найден";
        QTest::newRow("task run: a folder") << QStringList{"task", "run", m_inputs.path(), "--trace", trace}
                                            << "это папка, а не файл";
        QTest::newRow("task run: not a task file") << QStringList{"task", "run", m_broken, "--trace", trace}
                                                   << "файл задания — не JSON";
        // AGING is valid for `analyze` but not for a task. The trace file is named in the command
        // all the same, and badArguments() checks that it was not created before the refusal.
        QTest::newRow("task run: unknown strategy") << run + QStringList{"--strategy", "aging"} << "стратегия «aging»";
        // One more than the 100000 steps allowed. The other end, 0, is valid and stands in
        // taskRun_data().
        QTest::newRow("task run: too many steps") << run + QStringList{"--steps", "100001"} << "от 0 до 100000";
        QTest::newRow("task run: steps not a number") << run + QStringList{"--steps", "ten"} << "--steps «ten»";
        QTest::newRow("task run: bad seed") << run + QStringList{"--seed", "-3"} << "--seed «-3»";
        QTest::newRow("task run: no such folder")
            << QStringList{"task", "run", m_task, "--trace", written("missing/trace.csv")} << "не существует";
#ifdef Q_OS_UNIX
        QTest::newRow("task run: a named pipe") << QStringList{"task", "run", m_task, "--trace", m_fifo}
                                                << "это именованный канал, а не обычный файл";
#endif
        QTest::newRow("task run: --trace before an option") << QStringList{"task", "run", m_task, "--trace", "--steps", "3"}
                                                            << "у параметра «--trace» нет значения";
        const QString pdf = written(QStringLiteral("listing.pdf"));
        // A valid listing command, the base for the rows with an extra file, a second -o and a
        // foreign option. These are refused while the arguments are checked, before there is any
        // need for a painter.
        const QStringList listing{"task", "listing", m_task, "-o", pdf};
        QTest::newRow("task listing: no file") << QStringList{"task", "listing", "-o", pdf}
                                               << "vmsim task listing: не задан файл задания";
        QTest::newRow("task listing: two files") << listing + QStringList{m_task} << "лишний аргумент «" + m_task + "»";
        QTest::newRow("task listing: no -o") << QStringList{"task", "listing", m_task} << "не задан файл листинга: нужен -o ФАЙЛ.pdf";
        QTest::newRow("task listing: -o without a value") << QStringList{"task", "listing", m_task, "-o"}
                                                          << "у параметра «-o» нет значения";
        QTest::newRow("task listing: -o twice") << listing + QStringList{"-o", pdf} << "задан больше одного раза";
        QTest::newRow("task listing: an option of task run") << listing + QStringList{"--steps", "3"}
                                                             << "неизвестный параметр «--steps»";
        QTest::newRow("task listing: no such file") << QStringList{"task", "listing", input("none.vmtask"), "-o", pdf}
                                                    << "не удалось прочитать файл задания «" + input("none.vmtask") + "»: файл не найден";
        QTest::newRow("task listing: a folder") << QStringList{"task", "listing", m_inputs.path(), "-o", pdf}
                                                << "это папка, а не файл";
        QTest::newRow("task listing: not a task file") << QStringList{"task", "listing", m_broken, "-o", pdf}
                                                       << "файл задания — не JSON";
        QTest::newRow("task: no command") << QStringList{"task"} << "vmsim task: не задана команда";
        QTest::newRow("task: unknown command") << QStringList{"task", "make"} << "неизвестная команда «make»";
        // Help is given when -h or --help comes with other options, but a stray word after `task
        // --help` is refused. The same goes for a word after --version or -h at the top level.
        QTest::newRow("task --help and more") << QStringList{"task", "--help", "new"} << "лишний аргумент «new»";
        QTest::newRow("no command") << QStringList{} << "vmsim: не задана команда";
        QTest::newRow("unknown command") << QStringList{"analyse"} << "vmsim: неизвестная команда «analyse»";
        QTest::newRow("--version and more") << QStringList{"--version", "x"} << "vmsim: лишний аргумент «x»";
        QTest::newRow("--help and more") << QStringList{"-h", "analyze"} << "vmsim: лишний аргумент «analyze»";
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        const Outcome outcome = run(arguments);
#ifdef Q_OS_UNIX
        // lstat looks at the entry itself and does not open it, so it cannot block on the pipe.
        // The check comes after each row, because a save that replaced the target by renaming
        // would leave a regular file in the place of the pipe.
        struct stat fifo;
        QVERIFY2(lstat(QFile::encodeName(m_fifo).constData(), &fifo) == 0 && S_ISFIFO(fifo.st_mode), "the named pipe is gone");
#endif
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.out, QString());
        // Exactly one line end, and at the very end: no second line, no blank line and no message
        // cut short. The beginning is the same for every command, as all of them start their
        // messages with the program's name.
        QVERIFY2(outcome.err.startsWith(QStringLiteral("vmsim")) && outcome.err.endsWith(u'\n')
                     && outcome.err.count(u'\n') == 1,
                 qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(told), qPrintable(outcome.err));
        QVERIFY2(allVisible(outcome.err), qPrintable(outcome.err));
        // Hidden files are listed as well, so a temporary file left behind by a save that was
        // given up would also be found.
        QCOMPARE(QDir(m_outputs.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // `task listing` whose arguments and task pass: without a painter (the
    // program's first part, on Qt Core) nothing is written and the task's
    // bytes are kept for the second; with one, its bytes go to the file or,
    // as they are, to the standard output; a save that fails is one line.
    void taskListing()
    {
        const QString pdf = written(QStringLiteral("listing.pdf"));
        const Outcome checked = run({"task", "listing", m_task, "-o", pdf});
        // A status of its own tells the caller that the arguments and the task are in order and
        // that the drawing is still to be done. Nothing is printed, because for the user the
        // command has not ended yet.
        QCOMPARE(checked.status, ExitListingNeedsPainter);
        QCOMPARE(checked.out + checked.err, QString());
        QCOMPARE(CheckedListingTask(), WriteTask(m_taskValue));
        QVERIFY(!QFile::exists(pdf));

        QStringList painted;
        // The bytes include 0x01, 0xFF and bare line feeds, which a conversion to UTF-8 or to CRLF
        // would change. The size is taken without the zero byte that ends the literal.
        static const char bytes[] = "%PDF-1.4\n\x01\xFF\n%%EOF\n";
        const QByteArray document(bytes, sizeof bytes - 1);
        // The painter notes each call and returns fixed bytes, so the test sees what it was asked
        // to draw without making a real PDF. It holds references to locals of this function and
        // must not be called after they are gone.
        SetTaskListingPainter(
            [&](const Task& task, const QString& fileName) {
                painted << fileName + u' ' + TaskVariantId(task);
                return document;
            },
            WriteTask(m_taskValue));
        const Outcome saved = run({"task", "listing", m_task, "-o", pdf});
        QCOMPARE(saved.status, 0);
        QCOMPARE(saved.out + saved.err, QString());
        QCOMPARE(contents(pdf), document);
        const Outcome shown = run({"task", "listing", m_task, "-o", "-"});
        QCOMPARE(shown.status, 0);
        // Latin-1 turns each character back into one byte, so this shows that the document reached
        // the stream byte by byte: 0xFF arrives as the character U+00FF. Decoding it as UTF-8 on
        // the way would have replaced that byte.
        QCOMPARE(shown.out.toLatin1(), document);
        // One call for the file and one for the standard output, each with the file's name without
        // its folder and with the variant of the task. The comparison stands before the failed
        // save, whose own call, if it comes to one, is not counted.
        QCOMPARE(painted, QStringList(2, QStringLiteral("task.vmtask ") + TaskVariantId(m_taskValue)));
        const QString missing = written(QStringLiteral("missing/listing.pdf"));
        const Outcome failed = run({"task", "listing", m_task, "-o", missing});
        // The painter is taken back before the results of the failed save are checked, so that it
        // does not stay set for later tests with references to this function's locals.
        SetTaskListingPainter({});
        // A file that cannot be saved gives status 2, as a bad argument does. Status 1 is kept for
        // a standard output that fails, which failedStandardOutput() checks.
        QCOMPARE(failed.status, 2);
        QCOMPARE(failed.out, QString());
        QVERIFY2(failed.err.startsWith(QStringLiteral("vmsim task listing: ")) && failed.err.count(u'\n') == 1,
                 qPrintable(failed.err));
        QVERIFY(!QFile::exists(missing));
        QFile::remove(pdf);
    }

    // "-": the standard input for every input, the standard output for every
    // output, which carries no byte order mark and ends its lines with LF.
    void standardStreams_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input"); // the standard input; none when empty
        QTest::addColumn<QByteArray>("expected");
        // 20 commands, before the run goes round in circles (and is told so).
        TaskRunSetup twenty;
        // Twenty commands are few enough that this task has no note to give, which the next line
        // confirms. standardStreams() demands an empty stderr, and a note about a circle would
        // fail its rows.
        twenty.commands = 20;
        QCOMPARE(runNotes(m_taskValue, twenty), QString());
        const QByteArray trace = asStandardOutput(TaskTraceCsv(m_taskValue, twenty));
        QVERIFY(!trace.isEmpty());
        QTest::newRow("task run: the task from stdin, the trace to stdout")
            << QStringList{"task", "run", "-", "--trace", "-", "--steps", "20"} << WriteTask(m_taskValue) << trace;
        QTest::newRow("task run: a named task, the trace to stdout")
            << QStringList{"task", "run", m_task, "--steps", "20", "--trace", "-"} << QByteArray() << trace;
        // The options repeat the numbers m_taskValue was made with: 9 pages, 6 jumps, 20 accesses,
        // 3 frames, 1 KB, FIFO and the seed 77. The output therefore has to equal the text written
        // for that value; a change in one place needs the other.
        QTest::newRow("task new: the task to stdout")
            << QStringList{"task", "new", "--pages", "9", "--jumps", "6", "--accesses", "20", "--frames", "3", "--kb", "1",
                           "--seed", "77", "--strategy", "fifo", "-o", "-"}
            << QByteArray() << WriteTask(m_taskValue);
        QTest::newRow("analyze: the references from stdin")
            << QStringList{"analyze", "--refs-file", "-", "--frames", "3", "--start", "cold", "--strategies", "fifo,lru,opt",
                           "--format", "csv"}
            << QByteArray("7 0 1 2 0 3 0 4 2 3\r\n0 3 2 1 2 0 1 7 0 1\r\n")
            << csv({"fifo,3,20,15", "lru,3,20,12", "opt,3,20,9"}).toUtf8();
    }
    void standardStreams()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QString inputFile;
        // The bytes for the standard input go through a file in the output folder, which cleanup()
        // removes after the row. With no input the name stays empty, and runChild() gives the
        // child the null device.
        if (!input.isEmpty()) {
            inputFile = written(QStringLiteral("stdin"));
            writeFile(inputFile, input);
        }
        const ChildOutcome outcome = runChild(arguments, inputFile);
        // Checked before the status: a child that was killed has the status -1, and the message
        // here names the real cause.
        QVERIFY2(outcome.ended, "the command line did not end");
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.err, QByteArray());
        QCOMPARE(outcome.out, expected);
        QVERIFY(!outcome.out.startsWith("\xEF\xBB\xBF") && !outcome.out.contains('\r'));
        // No file named "-" is written.
        QVERIFY(!QFile::exists(QStringLiteral("-")));
    }

    // Inputs that are no regular file, or an endless standard input: refused
    // at once, status 2 and their line; a named pipe nobody writes to and an
    // endless device are never waited on or read for ever (the child is
    // killed past the time bound, which fails the test).
    void refusedStreams_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input"); // the standard input's file; none when empty
        QTest::addColumn<QString>("told");
#ifdef Q_OS_UNIX
        // The list ends with --refs-file, so each row adds just the name of the file to refuse.
        const QStringList analyze{"analyze", "--frames", "1", "--refs-file"};
        QTest::newRow("a named pipe as the task file") << QStringList{"task", "run", m_fifo, "--trace", "-"} << QString()
                                                       << "это именованный канал, а не обычный файл";
        QTest::newRow("a named pipe as the reference file") << analyze + QStringList{m_fifo} << QString()
                                                            << "это именованный канал, а не обычный файл";
        QTest::newRow("/dev/zero as the task file") << QStringList{"task", "run", "/dev/zero", "--trace", "-"} << QString()
                                                    << "«/dev/zero»: это устройство, а не обычный файл";
        QTest::newRow("/dev/zero as the reference file") << analyze + QStringList{"/dev/zero"} << QString()
                                                         << "«/dev/zero»: это устройство, а не обычный файл";
        // Through the standard input, the stream is read up to the limit.
        QTest::newRow("an endless standard input as the task file")
            << QStringList{"task", "run", "-", "--trace", "-"} << "/dev/zero"
            << "vmsim task run: не удалось прочитать файл задания «-»: данных больше, чем допустимо: 16 МБ";
#endif
    }
    void refusedStreams()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QString, told);
        const ChildOutcome outcome = runChild(arguments, input);
        QVERIFY2(outcome.ended, "the command line did not end");
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.out, QByteArray());
        // The text is decoded for comparison with the Russian message. One line end in all, and at
        // the end, shows that the refusal is a single line here as it is for run() in
        // badArguments().
        const QString err = QString::fromUtf8(outcome.err);
        QVERIFY2(err.count(u'\n') == 1 && err.endsWith(u'\n') && err.contains(told), qPrintable(err));
    }

    // A standard output that cannot be written: status 1 and one line with
    // the cause, whatever the command had to write.
    void failedStandardOutput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output"); // the standard output
        QTest::addColumn<QString>("cause");  // empty: the system's text
        // On Linux each write to this device fails as if the disk were full, so the error comes
        // without filling a real one. The commands listed write texts of very different length; a
        // short one may fail not before its buffer is flushed, and that error has to be reported
        // too.
        const QString full = QStringLiteral("/dev/full");
        const QString noSpace = QStringLiteral("на диске нет места");
        QTest::newRow("--help") << QStringList{"--help"} << full << noSpace;
        QTest::newRow("--version") << QStringList{"--version"} << full << noSpace;
        QTest::newRow("analyze") << QStringList{"analyze", "--refs", Textbook, "--frames", "3"} << full << noSpace;
        QTest::newRow("task run --trace -") << QStringList{"task", "run", m_task, "--trace", "-"} << full << noSpace;
        QTest::newRow("task new -o -") << QStringList{"task", "new", "--pages", "9", "--jumps", "6", "--accesses", "20",
                                                      "--frames", "3", "--kb", "1", "--seed", "1", "-o", "-"}
                                       << full << noSpace;
#ifdef Q_OS_UNIX
        // Closed: the output goes to no file the program opens after.
        QTest::newRow("task run --trace -, closed") << QStringList{"task", "run", m_task, "--trace", "-"} << ClosedOutput
                                                    << qt_error_string(EBADF);
#endif
    }
    void failedStandardOutput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, cause);
        // Where the device does not exist the row is skipped instead of failing. ClosedOutput is
        // no path, so it is left out of the test for existence.
        if (!QFile::exists(output) && output != ClosedOutput)
            QSKIP("no /dev/full here");
        const ChildOutcome outcome = runChild(arguments, QString(), output);
        QVERIFY2(outcome.ended, "the command line did not end");
        QCOMPARE(outcome.status, 1);
        // The whole of stderr is compared, so a note about the run printed beside the error would
        // fail the row. The line names the program alone, not the command, as the cause lies in
        // the stream and not in what was asked for.
        QCOMPARE(QString::fromUtf8(outcome.err), QStringLiteral("vmsim: не удалось вывести результат: ") + cause + u'\n');
    }

    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("told");
        // Every help ends with the exit statuses and what "-" means.
        const QStringList exits{"Код выхода:\n  0  всё сделано\n  1  не удалось вывести результат в stdout", "  2  неверный аргумент",
                                "Имя файла «-» — это stdin для входного файла и stdout"};
        const QStringList program = QStringList{"vmsim analyze", "vmsim task new", "vmsim task run", "--help", "--version"} + exits;
        // The blank after an option's name matters: "--refs " is not found in "--refs-file ", so
        // each of the two needs its own entry in the help.
        const QStringList analyze = QStringList{"--refs ", "--refs-file ", "--frames ", "--start ", "--strategies ", "--pages ",
                                                "--seed ", "--format ", "strategy,frames,references,faults",
                                                "lru, lfu, fifo, opt, clock, aging, rnd;\n                       по запросу также: mru",
                                                "не больше 256 МБ; «-» — из stdin"}
                                    + exits;
        QTest::newRow("--help") << QStringList{"--help"} << program;
        QTest::newRow("-h") << QStringList{"-h"} << program;
        QTest::newRow("analyze --help") << QStringList{"analyze", "--help"} << analyze;
        // A request for help is served before the other options are judged: --frames 0 alone would
        // be refused with status 2. The rows with --steps -1 and --count x show the same for
        // `task`.
        QTest::newRow("analyze -h, with other options") << QStringList{"analyze", "--frames", "0", "-h"} << analyze;
        // All the `task` commands share one help text, so the rows for new, run, batch, grade and
        // quiz look for the same parts.
        const QStringList task = QStringList{"--pages ", "--jumps ", "--accesses ", "--frames ", "--kb ", "--seed ", "--strategy ",
                                             "-o, --output ", "--steps ", "--trace ", "lru, lfu, fifo, rnd, clock",
                                             "step,row,command,page,result,frame,evicted,strategy,faults",
                                             "«-» — вывести задание в stdout", "не больше 16 МБ; «-» — из stdin",
                                             "«-» — вывести трассу в stdout", "--faults МИН-МАКС", "--strategies СПИСОК",
                                             "--distinct", "--summary", "--count N", "не больше 10000",
                                             "vmsim task batch --count N", "vmsim task grade ПАПКА-ОТВЕТОВ --key ПАПКА",
                                             "--format moodle|gift",
                                             "variant,form,student,group,step,row,question,answer,expected,right,tries"}
                                 + exits;
        QTest::newRow("task --help") << QStringList{"task", "--help"} << task;
        QTest::newRow("task new -h") << QStringList{"task", "new", "-h"} << task;
        QTest::newRow("task batch -h") << QStringList{"task", "batch", "-h"} << task;
        QTest::newRow("task grade --help") << QStringList{"task", "grade", "--help"} << task;
        QTest::newRow("task quiz -h") << QStringList{"task", "quiz", "--count", "x", "-h"} << task;
        QTest::newRow("task run --help, with other options") << QStringList{"task", "run", "x", "--steps", "-1", "--help"}
                                                             << task;
    }
    void help()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, told);
        const Outcome outcome = run(arguments);
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.err, QString());
        // The parts are looked for one by one and in any order, so the help may be rearranged. The
        // part missing is the message of the failure.
        for (const QString& part : told)
            QVERIFY2(outcome.out.contains(part), qPrintable(part));
    }

    // --lang anywhere in any command: taken out of the arguments, its key
    // given to the setter once, the command run as without it.
    void languageOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The same command without --lang. The test runs both and compares them, so no output has
        // to be written down here.
        QTest::addColumn<QStringList>("plain");
        QTest::addColumn<QString>("key");
        const QStringList analyze{"analyze", "--refs", Textbook, "--frames", "3", "--format", "csv"};
        QTest::newRow("first") << QStringList{"--lang", "en"} + analyze << analyze << "en";
        QTest::newRow("last") << analyze + QStringList{"--lang", "ru"} << analyze << "ru";
        QTest::newRow("between options, with =")
            << QStringList{"analyze", "--refs", Textbook, "--lang=en", "--frames", "3", "--format", "csv"} << analyze << "en";
        // One dash, a blank before the value and capitals are all accepted, but the setter gets
        // the plain key "en" and does not have to clean it up itself.
        QTest::newRow("one dash, capitals") << analyze + QStringList{"-lang", " EN"} << analyze << "en";
        const QStringList taskRun{"task", "run", m_task, "--trace", "-"};
        QTest::newRow("task run") << QStringList{"task", "run", "--lang", "en", m_task, "--trace", "-"} << taskRun << "en";
        QTest::newRow("--help") << QStringList{"--lang", "ru", "--help"} << QStringList{"--help"} << "ru";
        // The setter is called although the command turns out to be unknown, so the language is
        // set by the time the message about it is printed.
        QTest::newRow("a bad argument") << QStringList{"--lang", "ru", "analyse"} << QStringList{"analyse"} << "ru";
        // Without the option the setter is still called, once and with an empty key, which leaves
        // the choice to whatever was kept before.
        QTest::newRow("not given: the kept choice") << analyze << analyze << "";
    }
    void languageOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, plain);
        QStringList keys;
        const Outcome outcome = run(arguments, [&keys](const QString& key) { keys << key; });
        // value(0) gives an empty string both for an empty key and for no call at all. The size on
        // the next line tells these apart: exactly one call is required.
        QTEST(keys.value(0), "key");
        QCOMPARE(keys.size(), 1);
        const Outcome expected = run(plain);
        QCOMPARE(outcome.status, expected.status);
        QCOMPARE(outcome.out, expected.out);
        QCOMPARE(outcome.err, expected.err);
    }

    // A bad --lang: its one Russian line and status 2 before anything is
    // done, and no language set.
    void badLanguage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        const QStringList analyze{"analyze", "--refs", Textbook, "--frames", "3"};
        QTest::newRow("another language") << QStringList{"--lang", "de"} + analyze << "vmsim: --lang: ожидается en или ru, а не «de»";
        QTest::newRow("empty, with =") << analyze + QStringList{"--lang="} << "vmsim: --lang: ожидается en или ru, а не «»";
        // --lang takes the next argument as its value whatever it looks like, so the message
        // quotes --refs. The commands' own options report a missing value in such a place.
        QTest::newRow("an option for a value") << QStringList{"analyze", "--lang", "--refs", Textbook, "--frames", "3"}
                                               << "vmsim: --lang: ожидается en или ru, а не «--refs»";
        QTest::newRow("no value") << analyze + QStringList{"--lang"} << "vmsim: --lang: ожидается en или ru";
        QTest::newRow("twice") << QStringList{"--lang", "en"} + analyze + QStringList{"--lang", "en"}
                               << "vmsim: параметр --lang задан больше одного раза";
        // After "--" every argument is the command's own.
        QTest::newRow("after --") << QStringList{"task", "run", "--trace", "-", "--", "--lang", "en"}
                                  << "vmsim task run: лишний аргумент «en»";
    }
    void badLanguage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        QStringList keys;
        const Outcome outcome = run(arguments, [&keys](const QString& key) { keys << key; });
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.out, QString());
        QVERIFY2(outcome.err.startsWith(QStringLiteral("vmsim")) && outcome.err.contains(told)
                     && outcome.err.count(u'\n') == 1,
                 qPrintable(outcome.err));
        // A bad --lang must not reach the setter at all. The one row whose message does not name
        // --lang has it after "--", where it is read as the task file and "en" as one argument too
        // many; no language counts as given there, so the setter is called once with an empty key.
        QCOMPARE(keys, told.contains(QStringLiteral("--lang")) ? QStringList() : QStringList{QString()});
    }

    void version_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--version") << "--version";
        QTest::newRow("-v") << "-v";
    }
    void version()
    {
        QFETCH(QString, option);
        // The version comes from the same macro the build defines, joined as a literal, so the
        // test holds for any version number. output() also checks status 0 and an empty stderr.
        QCOMPARE(output({option}), QStringLiteral("vmsim " VMSIM_VERSION "\n"));
    }

    void wantsCommandLine_data()
    {
        // Raw bytes, since the decision is made on argv before there is an application object.
        // Just the first argument decides: "analyze" after "-platform offscreen" still means the
        // window.
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<bool>("commandLine");
        QTest::newRow("none: the window") << QByteArrayList{} << false;
        QTest::newRow("analyze") << QByteArrayList{"analyze", "--refs", "1"} << true;
        QTest::newRow("--help") << QByteArrayList{"--help"} << true;
        QTest::newRow("-h") << QByteArrayList{"-h"} << true;
        QTest::newRow("--version") << QByteArrayList{"--version"} << true;
        QTest::newRow("-v") << QByteArrayList{"-v"} << true;
        QTest::newRow("Qt's -platform") << QByteArrayList{"-platform", "offscreen"} << false;
        QTest::newRow("Qt's --platform") << QByteArrayList{"--platform", "offscreen"} << false;
        QTest::newRow("Qt's -style") << QByteArrayList{"-style", "fusion"} << false;
        QTest::newRow("Qt's --reverse") << QByteArrayList{"--reverse"} << false;
        QTest::newRow("a command only first") << QByteArrayList{"-platform", "offscreen", "analyze"} << false;
        QTest::newRow("Qt's -session") << QByteArrayList{"-session", "1234"} << false;
        // A mistyped command reaches the command line, which names it.
        QTest::newRow("a word like a command") << QByteArrayList{"Analyze"} << true;
        QTest::newRow("a misspelt command") << QByteArrayList{"analyse"} << true;
        // An unknown option is not always left to the window: --analyze goes to the command line,
        // which can tell the user what is wrong, while Qt's own options such as --platform and
        // --reverse do not.
        QTest::newRow("a command as an option") << QByteArrayList{"--analyze"} << true;
    }
    void wantsCommandLine()
    {
        QFETCH(QByteArrayList, arguments);
        // Built like the argv of main(): the program's name first and a null pointer last, which
        // is not counted, hence the size less one. The pointers lead into the fetched arguments,
        // which live until the end of this function.
        std::vector<const char*> argv{"vmsim"};
        for (const QByteArray& a : arguments)
            argv.push_back(a.constData());
        argv.push_back(nullptr);
        QTEST(WantsCommandLine(int(argv.size()) - 1, argv.data()), "commandLine");
    }
};

// Started with ChildOption first, the program is the command line on its
// standard streams (for the tests in a child process); otherwise the tests.
int main(int argc, char* argv[])
{
    // The option counts in the first place alone, where runChild() puts it. Anywhere else it would
    // go to Qt Test like any other argument.
    const bool child = argc > 1 && std::strcmp(argv[1], ChildOption) == 0;
    // This has to come before anything else opens a file. On Unix a new file gets the lowest free
    // descriptor, so with the standard output closed the next one opened could become number 1,
    // and the output would be written into it.
    if (child)
        HoldClosedStandardStreams();
    QCoreApplication app(argc, argv);
    if (child) {
        // Position 0 is the program's name and position 1 is ChildOption, which is taken out. What
        // is left looks as if the real program had been started with those arguments.
        QStringList arguments = QCoreApplication::arguments();
        arguments.removeAt(1);
        return RunCommandLineOnStandardStreams(arguments);
    }
    // The application object exists by now, which runChild() needs: it asks for the path of this
    // executable to start it again. The result of the tests becomes the exit code, 0 when all of
    // them pass.
    TestCli test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cli.moc"
