// The commands of a class: fair variants (`task new --faults`), the notes and
// the summary of `task run`, a class at once (`task batch`) graded from the
// students' answers files (`task grade`, on the fixture in fixtures/answers),
// the quizzes read back and held to `task run`, and every bad argument or
// file with its one line, status 2 and nothing written.
#include "analysis/ClassRecords.h"
#include "analysis/CsvRecords.h"
#include "analysis/FairVariants.h"
#include "analysis/RunTrace.h"
#include "analysis/SeededListing.h"
#include "analysis/TaskFile.h"
#include "analysis/TaskRun.h"
#include "cli/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <limits>
#include <sys/resource.h>

namespace {

// First argument that turns this test program into the command line itself. batchFailsHalfway
// passes it to the child process and main looks for it at argv[1] alone, so it has to stand before
// the command's own arguments.
constexpr char ChildOption[] = "--run-command-line";

// What one command left behind. The status starts at -1, a value no test here expects, so an
// outcome that was never filled in cannot pass for success (0) or refusal (2).
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Runs a command inside the test process. The program's name is put in front, since RunCommandLine
// is given the whole argument list as a process would have it, and both streams are caught in
// strings.
Outcome run(const QStringList& arguments)
{
    // The inner block ends the life of both text streams before the outcome is returned.
    // QTextStream buffers what it writes, and its destructor flushes into the strings; without the
    // block the end of the output could be missing.
    Outcome outcome;
    {
        QTextStream out(&outcome.out);
        QTextStream err(&outcome.err);
        outcome.status = RunCommandLine(QStringList{QStringLiteral("vmsim")} + arguments, out, err);
    }
    return outcome;
}

// A file that cannot be opened gives the same empty bytes as an empty file, so equal contents
// alone do not prove that the files exist. batchAndGrade therefore checks the folder's listing and
// the command's status first.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns nothing because QVERIFY and QCOMPARE leave the function they stand in with a plain
// return. A failure here marks the running test as failed, but the caller still goes on to its
// next line.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening for writing alone truncates, so a path may be used again, as runNotes does with its
    // second task. The destructor closes the file, which puts all bytes in place before a command
    // reads it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The parameters of every variant here: a small program of 100 rows.
const QStringList Numbers{"--pages", "10", "--jumps", "5", "--accesses", "20", "--frames", "4", "--kb", "1"};

// Builds in memory the task that the command line makes from Numbers: 10 pages, 5 jumps, 20
// accesses, 4 frames, 1 KB. The two must change together, or the comparisons of parsed files with
// taskOf(seed) fail. The default strategy is the one task new and batch use when no --strategy is
// given.
Task taskOf(std::uint64_t seed, StrategyId strategy = StrategyId::Lru)
{
    return GenerateTask(10, 5, 20, 4, 1, strategy, seed);
}

// The lines of a trace as task run writes it, after the Load: per reference
// its result and the page it sent back (-1 for none).
struct Reference {
    // The defaults describe a hit that sent no page back. Besides -1 for no page, quiz() uses -2
    // for a reference whose page it has not read yet.
    bool fault = false;
    int victim = -1;
    bool operator==(const Reference& o) const { return fault == o.fault && victim == o.victim; }
};
// Gets the references by running the real command, so the other checks are held to what task run
// prints. Without a strategy the one in the task's file applies. A failed run or unreadable CSV
// gives an empty list, which a caller has to tell from a run without references.
std::vector<Reference> traceReferences(const Task& task, std::optional<StrategyId> strategy, int commands)
{
    // The trace as `vmsim task run` writes it of the task's file.
    QTemporaryDir folder;
    // The folder and the task in it vanish when the function returns; the trace itself goes to
    // standard output and needs no file.
    const QString file = folder.filePath(QStringLiteral("task.vmtask"));
    writeFile(file, WriteTask(task));
    QStringList arguments{"task", "run", file, "--trace", "-"};
    if (strategy)
        arguments << "--strategy" << StrategyKey(*strategy);
    // For the listing's own count --steps is left out, so the run has the length task run takes by
    // default. runNotes needs this, since the command it checks is started without --steps too.
    if (commands != TaskRunLimits::ListingCommands)
        arguments << "--steps" << QString::number(commands);
    const Outcome traced = run(arguments);
    const CsvReadResult csv = ReadCsv(traced.out.toUtf8(), 1000000);
    std::vector<Reference> references;
    if (traced.status != 0 || !csv.ok)
        return references;
    // Record 0 is the header, so reading starts at 1.
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        const QStringList& f = csv.records[r];
        // Records numbered 0 belong to the Load and are left out, which keeps them out of the
        // fault counts too.
        if (f[0] == QStringLiteral("0"))
            continue;
        // Field 4 holds the result and field 6 the page sent back. An empty field 6 becomes -1
        // here because toInt() would turn it into 0, which is a page number.
        references.push_back({f[4] == QStringLiteral("fault"), f[6].isEmpty() ? -1 : f[6].toInt()});
    }
    return references;
}

// Counts over what traceReferences kept, so the Load is not among the faults. The summary of task
// run, class.csv and the quiz totals are compared with this same count.
int faultsOf(const std::vector<Reference>& references)
{
    return int(std::count_if(references.begin(), references.end(), [](const Reference& r) { return r.fault; }));
}

// The seeds and identifiers the notes of task new, batch and quiz tell.
std::vector<std::pair<std::uint64_t, QString>> notedVariants(const QString& err)
{
    // The pairs keep the order of the notes in the text, so the k-th pair belongs to the k-th
    // variant; quiz() relies on that. Text without a note gives an empty list, which the callers'
    // size checks report.
    std::vector<std::pair<std::uint64_t, QString>> noted;
    static const QRegularExpression note(QStringLiteral("зерно (\\d+), вариант ([0-9A-F]{4}-[0-9A-F]{4})"));
    for (auto it = note.globalMatch(err); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        noted.emplace_back(m.captured(1).toULongLong(), m.captured(2));
    }
    return noted;
}

} // namespace

// The tests share one temporary folder and the class that initTestCase makes in it. They may read
// that class but must leave its files as they are: batchAndGrade compares the exact listing and
// badArguments counts seven files after each of its rows. The folder "out" has to stay empty as
// well, because one refusal depends on it.
class TestTaskClass : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_class; // a class made by batch, the key of the answers fixture
    // VMSIM_FIXTURES is joined to the next literal by the preprocessor and compiler, so the build
    // has to define it as a quoted string.
    const QString m_fixture = QStringLiteral(VMSIM_FIXTURES "/answers");

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Three variants from seed 1 on, with 6 to 12 faults in the first 20 commands under both lru
    // and fifo. These values decide which seeds are taken, and so the identifiers that
    // batchAndGrade and the answers fixture expect; a change here means renewing both.
    static QStringList batchOf(const QString& folder)
    {
        return QStringList{"task", "batch", "--count", "3", "--seed", "1"} + Numbers
               + QStringList{"--faults", "6-12", "--steps", "20", "--strategies", "lru,fifo", "-o", folder};
    }

private slots:
    // QtTest calls this once before the test functions and runs none of them if it fails, so the
    // others may take the class for granted.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_class = path(QStringLiteral("class"));
        const Outcome made = run(batchOf(m_class));
        QVERIFY2(made.status == 0, qPrintable(made.err));
    }

    // task new --faults: the first seed from --seed whose first --steps
    // commands neither loop nor meet the end of the file and fault within
    // the bounds under each strategy, held to task run's traces; or, when
    // no seed within the bound does, one line and status 2.
    void fairVariant_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("strategies"); // empty: the task's own
        QTest::addColumn<bool>("distinct");
        QTest::addColumn<QString>("refused");    // a part of the line; empty: a variant is found
        QTest::newRow("the task's strategy") << QStringList{"--seed", "1"} << 6 << 12 << 20 << "" << false << "";
        QTest::newRow("two strategies, distinct") << QStringList{"--seed", "1"} << 6 << 12 << 20 << "lru,fifo" << true << "";
        // Low and high are both 9, which checks that the bounds include their ends: a range of one
        // count must still be met.
        QTest::newRow("one count exactly, clock, from seed 40")
            << QStringList{"--seed", "40", "--strategy", "clock"} << 9 << 9 << 25 << "" << false << "";
        QTest::newRow("all five strategies, a long run")
            << QStringList{"--seed", "3"} << 10 << 40 << 60 << "lru,lfu,fifo,rnd,clock" << false << "";
        // The search gives up after 10000 seeds, here 1 to 10000, and the line has to tell how
        // many were tried, the bounds, the strategy and which options to change.
        QTest::newRow("a range no seed meets")
            << QStringList{"--seed", "1"} << 39 << 40 << 20 << "" << false
            << "vmsim task new: проверено зёрен: 10000 (от 1 до 10000) — ни одно не даёт варианта, где первые "
               "команды (20) идут без цикла и конца файла и дают от 39 до 40 сбоев (lru); измените --faults или --steps";
        // The start lies two below 9223372036854775807, the greatest signed 64-bit number. Only
        // ...805, ...806 and ...807 are left, so the search must stop after 3 seeds instead of
        // running past the end.
        QTest::newRow("the last seeds")
            << QStringList{"--seed", "9223372036854775805"} << 39 << 40 << 20 << "" << false
            << "проверено зёрен: 3 (от 9223372036854775805 до 9223372036854775807)";
        // With bounds 0-0 both strategies could only count 0 faults, and --distinct forbids equal
        // counts, so no seed can ever do. The line has to name that condition too.
        QTest::newRow("equal counts refused") << QStringList{"--seed", "1"} << 0 << 0 << 20 << "lru,fifo" << true
                                              << ", с разными числами сбоев; измените";
    }
    void fairVariant()
    {
        QFETCH(QStringList, options);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, steps);
        QFETCH(QString, strategies);
        QFETCH(bool, distinct);
        QFETCH(QString, refused);
        const QString file = path(QStringLiteral("fair.vmtask"));
        // The rows share one path. Without the removal, a file from an earlier row would break the
        // check that a refusal writes nothing, or be read as this row's result.
        QFile::remove(file);
        // The row's options come after Numbers and the bounds after them. Each row's options begin
        // with --seed and its value, which the last loop of this test reads back by position.
        QStringList arguments = QStringList{"task", "new"} + Numbers + options
                                + QStringList{"--faults", QStringLiteral("%1-%2").arg(low).arg(high), "--steps",
                                              QString::number(steps), "-o", file};
        if (!strategies.isEmpty())
            arguments << "--strategies" << strategies;
        if (distinct)
            arguments << "--distinct";
        // Times the whole command, refusals included, where the search goes through all the seeds
        // it is allowed. The limit is generous, so it catches a search without an end rather than
        // a slow machine.
        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = run(arguments);
        QVERIFY2(clock.elapsed() < 20000, "the search is not bounded");
        QCOMPARE(outcome.out, QString());
        // A refusal is checked in full here: status 2, one line holding the expected part, and no
        // file. The rest of the test needs a variant, so it is left out for these rows.
        if (!refused.isEmpty()) {
            QCOMPARE(outcome.status, 2);
            QVERIFY2(outcome.err.contains(refused) && outcome.err.count(u'\n') == 1, qPrintable(outcome.err));
            QVERIFY(!QFile::exists(file));
            return;
        }
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
        const auto noted = notedVariants(outcome.err);
        QCOMPARE(noted.size(), std::size_t(1));
        const TaskParseResult parsed = ParseTask(contents(file));
        QVERIFY(parsed.ok);
        const std::uint64_t seed = noted.front().first;
        QCOMPARE(noted.front().second, TaskVariantId(parsed.task));
        // The seed told in the note must rebuild the same task. The strategy is taken from the
        // parsed file, because a row may set it with --strategy, as the clock row does.
        QVERIFY(parsed.task == taskOf(seed, parsed.task.strategy));

        // Held to the traces of task run: the faults after the Load, no end
        // of the file and no note of a loop within the commands.
        std::vector<std::optional<StrategyId>> keys;
        // An empty entry stands for a run without --strategy, that is, the strategy in the file.
        // The loop below adds nothing in that case, since splitting an empty string and skipping
        // empty parts gives no keys.
        if (strategies.isEmpty())
            keys.push_back(std::nullopt);
        for (const QString& key : strategies.split(u',', Qt::SkipEmptyParts))
            keys.push_back(StrategyFromKey(key));
        std::vector<int> counts;
        for (const std::optional<StrategyId>& s : keys) {
            const std::vector<Reference> references = traceReferences(parsed.task, s, steps);
            const int faults = faultsOf(references);
            QVERIFY2(faults >= low && faults <= high, qPrintable(QString::number(faults)));
            counts.push_back(faults);
            // The same commands run once more with the trace sent to a file, this time for the
            // sake of stderr: task run would tell there of a loop or an early end.
            QStringList told{QStringLiteral("--steps"), QString::number(steps), QStringLiteral("--trace"), path("t.csv")};
            if (s)
                told << QStringLiteral("--strategy") << StrategyKey(*s);
            const Outcome traced = run(QStringList{"task", "run", file} + told);
            QCOMPARE(traced.status, 0);
            QCOMPARE(traced.err, QString()); // neither a loop nor an early end
        }
        if (distinct) {
            // adjacent_find compares neighbours only, so the counts are sorted first. Counts of 7,
            // 9, 7 would pass unsorted, but as 7, 7, 9 the equal pair is found.
            std::sort(counts.begin(), counts.end());
            QVERIFY(std::adjacent_find(counts.begin(), counts.end()) == counts.end());
        }
        // The first such seed: none before it keeps the bounds.
        VariantBounds bounds{low, high, steps, {}, distinct};
        // Only named strategies go into the bounds. For the task's own strategy the list stays
        // empty, just as the command was given no --strategies.
        for (const auto& s : keys)
            if (s)
                bounds.strategies.push_back(*s);
        // Walks from the seed given on the command line up to the one found, and none on the way
        // may be fair. Starting at 40 with 43 found, it would check 40, 41 and 42; if the first
        // seed was taken, the loop does nothing.
        for (std::uint64_t before = options.at(1).toULongLong(); before < seed; ++before)
            QVERIFY2(!CheckVariant(taskOf(before, parsed.task.strategy), bounds).fair, qPrintable(QString::number(before)));
    }

    // task run tells an early end of the run and, with --summary, the faults
    // of every strategy (as their traces count them) on stderr, status 0.
    void runNotes()
    {
        const Task ending = taskOf(2); // meets the end of the file at its 16th command
        const QString file = path(QStringLiteral("ending.vmtask"));
        writeFile(file, WriteTask(ending));
        const Outcome outcome = run({"task", "run", file, "--trace", path("ending.csv"), "--summary"});
        QCOMPARE(outcome.status, 0);
        QString faults;
        // Builds the expected list from separate runs, one per strategy, joined by commas. The
        // order is that of StrategiesIn, and the text is compared whole, so the summary has to
        // list the strategies in the same order.
        for (const StrategyId s : StrategiesIn(StrategyPlace::TaskFile))
            faults += (faults.isEmpty() ? QString() : QStringLiteral(", ")) + StrategyKey(s) + u' '
                      + QString::number(faultsOf(traceReferences(ending, s, TaskRunLimits::ListingCommands)));
        // The whole of stderr is compared: the note on the early end first, the summary after it.
        // The summary tells 16 commands because the run ended there.
        QCOMPARE(outcome.err, QStringLiteral("vmsim task run: замечание: команда 16 дошла до конца файла, прогон кончился "
                                             "раньше\nvmsim task run: сбоев (команд: 16, без обращения загрузки): ")
                                  + faults + u'\n');
        // A jump to its own row is told as such.
        Task self = ending;
        // Row 0 lies at page 0, offset 0, so a jump to that address leads back to itself. The note
        // numbers rows from 1 and therefore speaks of row 1.
        self.listing[0].kind = ProgramRow::Kind::Jump;
        self.listing[0].refPage = 0;
        self.listing[0].refOffset = 0;
        // The row turned into a jump is counted as one, so that the task's number of jumps keeps
        // up with its listing. This holds as long as row 0 of this seed was not a jump before.
        self.jumps += 1;
        writeFile(file, WriteTask(self));
        const Outcome circle = run({"task", "run", file, "--trace", path("self.csv"), "--steps", "5"});
        QCOMPARE(circle.status, 0);
        QCOMPARE(circle.err, QStringLiteral("vmsim task run: замечание: на команде 1 выполнение зациклилось — переход на себя в строке 1\n"));
    }

    // A class of three: the variants, their keys as task run writes them,
    // class.csv with the identifiers and the faults; graded from the fixture.
    void batchAndGrade()
    {
        QDir folder(m_class);
        // The exact list shows that nothing else was left in the folder. In name order the key
        // stands before its task, because "-" sorts before ".".
        QCOMPARE(folder.entryList(QDir::Files, QDir::Name),
                 QStringList({"class.csv", "variant-01-key.csv", "variant-01.vmtask", "variant-02-key.csv",
                              "variant-02.vmtask", "variant-03-key.csv", "variant-03.vmtask"}));
        const ClassReadResult list = ReadClassCsv(contents(folder.filePath("class.csv")));
        QVERIFY2(list.ok, qPrintable(list.error));
        QCOMPARE(list.variants.size(), std::size_t(3));
        // Read a second time as plain CSV to see the columns themselves: one fault column per
        // strategy, in the order given to --strategies.
        const CsvReadResult table = ReadCsv(contents(folder.filePath("class.csv")), 10);
        QCOMPARE(table.records.front(), QStringList({"variant", "seed", "identifier", "faults_lru", "faults_fifo"}));
        // The identifiers the answers fixture names.
        QStringList identifiers;
        for (std::size_t k = 0; k < 3; ++k) {
            const ClassVariant& v = list.variants[k];
            const QString name = QStringLiteral("variant-0%1").arg(k + 1);
            QCOMPARE(v.name, name);
            const TaskParseResult parsed = ParseTask(contents(folder.filePath(name + ".vmtask")));
            QVERIFY(parsed.ok);
            // The variants keep the default strategy, lru, although their faults were bounded
            // under lru and fifo: --strategies bounds the search and does not go into the task.
            QVERIFY(parsed.task == taskOf(v.seed));
            QCOMPARE(v.identifier, TaskVariantId(parsed.task));
            identifiers << v.identifier;
            // The key: task run's trace of the file, byte for byte.
            const QString trace = path(QStringLiteral("trace.csv"));
            // No --steps is given, so the key covers the default run and not just the 20 commands
            // over which the faults are bounded. The status is checked first, since a run that
            // wrote nothing would leave the trace of the variant before.
            QCOMPARE(run({"task", "run", folder.filePath(name + ".vmtask"), "--trace", trace}).status, 0);
            QCOMPARE(contents(folder.filePath(name + "-key.csv")), contents(trace));
            const QStringList& record = table.records[k + 1];
            // Record 0 is the header, hence k + 1 above; fields 3 and 4 are the lru and fifo
            // counts. The 20 has to match the --steps in batchOf.
            QCOMPARE(record[3].toInt(), faultsOf(traceReferences(parsed.task, StrategyId::Lru, 20)));
            QCOMPARE(record[4].toInt(), faultsOf(traceReferences(parsed.task, StrategyId::Fifo, 20)));
            if (k > 0)
                QVERIFY(v.seed > list.variants[k - 1].seed);
        }
        // Fixed values, because the answers files in the fixture name these variants. If
        // generation, the choice of seeds or the identifier changes, this list and the fixture
        // have to be renewed together.
        QCOMPARE(identifiers, QStringList({"E597-B5F4", "5997-2D18", "7B56-BAB3"}));

        // Grading to standard output gives plain lines ending in a line feed, without the BOM and
        // CRLF that a file gets. The status is 0 although two answers files are set aside; they
        // are told on stderr and leave the other marks as they are.
        const Outcome graded = run({"task", "grade", m_fixture, "--key", m_class, "-o", "-"});
        QCOMPARE(graded.status, 0);
        QCOMPARE(graded.out, QStringLiteral("student,group,variant,form,right,questions,tries\n"
                                            "Иванов Иван,ПИ-21,variant-01,exam,2,3,4\n"
                                            "\"Петрова, Анна\",ПИ-22,variant-02,practice,1,2,5\n"));
        QCOMPARE(graded.err,
                 QStringLiteral("vmsim task grade: «%1/resubmitted-ivanov.csv»: повтор работы «Иванов Иван» (группа «ПИ-21»), "
                                "первая — «%1/ivanov.csv» — не учтён\n"
                                "vmsim task grade: «%1/stranger.csv»: вариант ABCD-0000 не из этого класса — не учтён\n")
                     .arg(m_fixture));
        // A name a spreadsheet would take for a formula stays text.
        QCOMPARE(WriteGradeCsv({GradeLine{"=HYPERLINK(\"x\")", "@g", "variant-01", "exam", 1, 1, 1}, GradeLine{"-1", "ПИ", "v", "exam", 0, 1, 1}}),
                 QByteArray("\xEF\xBB\xBFstudent,group,variant,form,right,questions,tries\r\n"
                            "\"'=HYPERLINK(\"\"x\"\")\",'@g,variant-01,exam,1,1,1\r\n'-1,ПИ,v,exam,0,1,1\r\n"));
        // To a file: the CSV with its BOM and CRLF, as the trace.
        const QString summary = path(QStringLiteral("marks.csv"));
        QCOMPARE(run({"task", "grade", m_fixture, "--key", m_class, "-o", summary}).status, 0);
        QVERIFY(contents(summary).startsWith("\xEF\xBB\xBFstudent,group,variant,form,right,questions,tries\r\n"));
    }

    // A write that fails halfway (the files' size limited, in a child)
    // leaves no file of the class and not the folder it made.
    void batchFailsHalfway()
    {
#ifdef Q_OS_UNIX
        // The folder must not exist yet: only one that the command made itself is expected to be
        // gone at the end.
        const QString folder = path(QStringLiteral("halfway"));
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments(QStringList{QString::fromLatin1(ChildOption)} + QStringList{"task", "batch", "--count", "2", "--seed", "1"}
                           + Numbers + QStringList{"-o", folder});
        // variant-01.vmtask (5,899 bytes) and its key pass, variant-02.vmtask
        // (5,937) does not.
        child.setChildProcessModifier([] {
            // By default SIGXFSZ kills a process that writes past its size limit. Ignored, it lets
            // the write fail with an error instead, so the command can report it and clean up. The
            // ignored state outlives the start of the new program, and so does the limit.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit holds per file, not for their sum: 5,899 bytes fit under 5,900 and 5,937
            // do not. If the form of the task file changes, this number has to be set anew between
            // the two sizes. The modifier runs in the child alone, so the tests' own process keeps
            // its limits.
            const rlimit limit{5900, 5900};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        child.start();
        QVERIFY(child.waitForFinished(30000));
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QCOMPARE(child.exitCode(), 2);
        // The file named must be the second variant's. That shows that the first one had been
        // written, and so that there was something to take back.
        QVERIFY2(err.startsWith(QStringLiteral("vmsim task batch: Не удалось записать файл «") + folder + "/variant-02.vmtask"),
                 qPrintable(err));
        QVERIFY(!QFileInfo::exists(folder));
#else
        QSKIP("the size limit of a process is Unix's");
#endif
    }

    // The quizzes read back: per variant, the result and the page sent back
    // of every reference and the total, as task run's trace of the same
    // commands has them; the XML well-formed by xmllint.
    void quiz_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("steps");
        // No --steps is passed, so the 10 here is the number of commands the quiz is expected to
        // ask about by default.
        QTest::newRow("moodle") << "moodle" << QStringList{} << 10;
        QTest::newRow("gift, fair variants, 15 commands")
            << "gift" << QStringList{"--faults", "4-9", "--steps", "15", "--strategy", "fifo"} << 15;
    }
    void quiz()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, options);
        QFETCH(int, steps);
        const QString file = path("quiz." + format);
        const Outcome outcome = run(QStringList{"task", "quiz", "--count", "3", "--seed", "5", "--format", format, "-o", file}
                                    + Numbers + options);
        QVERIFY2(outcome.status == 0, qPrintable(outcome.err));
        const auto noted = notedVariants(outcome.err);
        QCOMPARE(noted.size(), std::size_t(3));
        const QString text = QString::fromUtf8(contents(file));
        // The strategy is needed to rebuild the tasks from their seeds below; it is lru unless the
        // row's options name fifo.
        const StrategyId strategy = options.contains("fifo") ? StrategyId::Fifo : StrategyId::Lru;

        // Per variant: the references as the quiz marks them, and the total.
        std::vector<std::vector<Reference>> asked;
        // Asked, totals and names run in parallel, one entry per variant in the order of the file.
        // Both branches fill them, and the comparison at the end is the same for both formats.
        std::vector<int> totals;
        QStringList names;
        if (format == QStringLiteral("moodle")) {
            const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
            // A machine without xmllint fails the test instead of skipping it, so the check cannot
            // drop out unnoticed.
            QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is needed");
            QCOMPARE(QProcess::execute(xmllint, {"--noout", file}), 0);
            QXmlStreamReader xml(text);
            QString element;
            QString type;
            while (!xml.atEnd()) {
                xml.readNext();
                // Clearing the name at an end tag keeps the white space between elements from
                // being taken for the text of the element just closed. The question's type stays
                // until the next question starts, since it applies to all that question's
                // children.
                if (xml.isEndElement())
                    element.clear();
                if (xml.isStartElement()) {
                    element = xml.name().toString();
                    if (element == QStringLiteral("question"))
                        type = xml.attributes().value(QStringLiteral("type")).toString();
                    continue;
                }
                if (!xml.isCDATA() && !xml.isCharacters())
                    continue;
                if (type == QStringLiteral("cloze") && element == QStringLiteral("idnumber"))
                    names << xml.text().toString();
                // In a cloze question the text with the answer fields is the CDATA part. One such
                // part is taken as one variant, so any further CDATA there would show up in the
                // size check on asked.
                if (type != QStringLiteral("cloze") || !xml.isCDATA())
                    continue;
                // {1:MULTICHOICE:=right~wrong} then {1:NUMERICAL:=page:0} per reference, the total last.
                static const QRegularExpression field(QStringLiteral("\\{1:(MULTICHOICE|NUMERICAL):([^}]*)\\}"));
                std::vector<Reference> references;
                int total = -1;
                // Holds the right choice between a result field and the page field that follows
                // it. A number met while this is empty belongs to no reference, and that is the
                // total.
                QString pending;
                for (auto it = field.globalMatch(xml.text()); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    if (m.captured(1) == QStringLiteral("MULTICHOICE")) {
                        const QStringList choices = m.captured(2).split(u'~');
                        QCOMPARE(choices.size(), 2);
                        // The right choice is the one marked with "=". value(0) gives an empty
                        // string when there is none, so the next check reports it instead of an
                        // index running out of range.
                        pending = choices.filter(QRegularExpression("^=")).value(0);
                        QVERIFY(!pending.isEmpty());
                        continue;
                    }
                    QVERIFY(m.captured(2).startsWith(u'=') && m.captured(2).endsWith(QStringLiteral(":0")));
                    // Drops the "=" in front and the tolerance ":0" at the end: "=7:0" becomes 7,
                    // and "=-1:0" becomes -1, the value for no page sent back.
                    const int number = m.captured(2).mid(1).chopped(2).toInt();
                    if (pending.isEmpty()) {
                        total = number;
                    } else {
                        references.push_back({pending == QStringLiteral("=страничное прерывание"), number});
                        pending.clear();
                    }
                }
                asked.push_back(references);
                totals.push_back(total);
            }
            // atEnd() is true after an error as well, so a broken text would end the loop quietly;
            // this tells it from a proper end.
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        } else {
            // Blank lines part the questions; ::name:: first.
            for (QString question : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
                // A comment line names the variant before its questions.
                while (question.startsWith(QStringLiteral("//")))
                    question = question.section(u'\n', 1);
                static const QRegularExpression title(QStringLiteral("^::Вариант ([0-9A-F]{4}-[0-9A-F]{4}) — ([^:]*)::"));
                const QRegularExpressionMatch m = title.match(question);
                // Parts without such a title are not questions about a variant and are passed
                // over.
                if (!m.hasMatch())
                    continue;
                const QString what = m.captured(2);
                // This question opens a variant: it lists the references to choose the faults
                // from. The later ones, on pages and the total, belong to the variant opened last,
                // so their order in the file matters.
                if (what == QStringLiteral("прерывания")) {
                    names << m.captured(1);
                    asked.emplace_back();
                    double positive = 0;
                    static const QRegularExpression choice(QStringLiteral("\\n  ~%(-?[0-9.]+)%([^\\n]*)"));
                    for (auto it = choice.globalMatch(question); it.hasNext();) {
                        const QRegularExpressionMatch c = it.next();
                        const double weight = c.captured(1).toDouble();
                        // Only the right choices have a weight above zero, and together they must
                        // give the full 100 per cent. The small tolerance below is for rounded
                        // shares: three of 33.33333 make 99.99999.
                        positive += std::max(0.0, weight);
                        // The choice "none of them" is no reference and stays out of the list,
                        // though its weight counts towards the 100. The others are faults if their
                        // weight is positive, and wait with -2 for their page.
                        if (!c.captured(2).startsWith(QStringLiteral("ни одно")))
                            asked.back().push_back({weight > 0, -2});
                    }
                    QVERIFY(qAbs(positive - 100) < 0.001);
                    continue;
                }
                QVERIFY(question.endsWith(u'}'));
                // Takes what follows the last "{#" and drops the closing brace: "{#7}" gives 7.
                const int number = question.section(QStringLiteral("{#"), -1).chopped(1).toInt();
                if (what == QStringLiteral("всего")) {
                    totals.push_back(number);
                    continue;
                }
                // The next reference without its page yet.
                QVERIFY(!asked.empty());
                auto& references = asked.back();
                // The page questions carry no position that is read here, so each fills the first
                // reference still at -2. They have to follow the order of the references; one left
                // over would keep its -2 and differ from the trace.
                const auto open = std::find_if(references.begin(), references.end(), [](const Reference& r) { return r.victim == -2; });
                QVERIFY(open != references.end());
                open->victim = number;
            }
        }
        QCOMPARE(names.size(), 3);
        QCOMPARE(asked.size(), std::size_t(3));
        QCOMPARE(totals.size(), std::size_t(3));
        for (std::size_t k = 0; k < 3; ++k) {
            const Task task = taskOf(noted[k].first, strategy);
            QCOMPARE(names[int(k)], noted[k].second);
            QCOMPARE(names[int(k)], TaskVariantId(task));
            const std::vector<Reference> expected = traceReferences(task, std::nullopt, steps);
            // traceReferences gives an empty list when its run fails, and two empty lists would
            // compare equal.
            QVERIFY(!expected.empty());
            QCOMPARE(asked[k], expected);
            QCOMPARE(totals[k], faultsOf(expected));
        }
    }

    // Strict reading of the answers files: each fault named by its line.
    void answersFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        const QByteArray header = QByteArray(AnswersHeader) + "\r\n";
        const QByteArray good = "E597-B5F4,exam,Иванов,ПИ-21,1,1,result,hit,hit,1,1\r\n";
        QTest::newRow("another header") << QByteArray("variant,form,student\r\nE597-B5F4,exam,A\r\n") << "строка 1: заголовок не variant,form,";
        QTest::newRow("no answers") << header << "ни одного ответа";
        QTest::newRow("an empty file") << QByteArray() << "файл пуст";
        QTest::newRow("not UTF-8") << header + "E597-B5F4,exam,\xFF,g,1,1,q,a,e,1,1\r\n" << "не в UTF-8";
        QTest::newRow("a field short") << header + "E597-B5F4,exam,A,g,1,1,q,a,e,1\r\n" << "строка 2: полей 10, а в заголовке 11";
        QTest::newRow("a quote left open") << header + "E597-B5F4,exam,\"A,g,1,1,q,a,e,1,1\r\n" << "строка 2: кавычка не закрыта";
        QTest::newRow("a quote inside a field") << header + "E597-B5F4,exam,A\"B,g,1,1,q,a,e,1,1\r\n" << "кавычка внутри поля";
        QTest::newRow("a blank line") << header + good + "\r\n" + good << "строка 3: пустая строка";
        QTest::newRow("a lower-case identifier") << header + "e597-b5f4,exam,A,g,1,1,q,a,e,1,1\r\n" << "строка 2: variant = «e597-b5f4»";
        QTest::newRow("an unknown form") << header + "E597-B5F4,test,A,g,1,1,q,a,e,1,1\r\n" << "form = «test»: ожидается exam или practice";
        QTest::newRow("no student") << header + "E597-B5F4,exam, ,g,1,1,q,a,e,1,1\r\n" << "student = « »: не названо";
        // One file holds the answers of one student. The first answer sets the name, and a later
        // line that differs is told with both names and the line of the first.
        QTest::newRow("another student below") << header + good + "E597-B5F4,exam,Петров,ПИ-21,2,2,q,a,e,1,1\r\n"
                                               << "строка 3: student = «Петров»: не то же, что в строке 2 («Иванов»)";
        QTest::newRow("another variant below") << header + good + "5997-2D18,exam,Иванов,ПИ-21,2,2,q,a,e,1,1\r\n" << "строка 3: variant";
        QTest::newRow("a step not a number") << header + "E597-B5F4,exam,A,g,x,1,q,a,e,1,1\r\n" << "step = «x»";
        QTest::newRow("row 0") << header + "E597-B5F4,exam,A,g,1,0,q,a,e,1,1\r\n" << "row = «0»: ожидается номер строки";
        QTest::newRow("no question") << header + "E597-B5F4,exam,A,g,1,1,,a,e,1,1\r\n" << "question = «»";
        QTest::newRow("right neither 1 nor 0") << header + "E597-B5F4,exam,A,g,1,1,q,a,e,yes,1\r\n" << "right = «yes»: ожидается 1 или 0";
        QTest::newRow("negative tries") << header + "E597-B5F4,exam,A,g,1,1,q,a,e,1,-1\r\n" << "tries = «-1»";
        QTest::newRow("an escape in a name") << header + "E597-B5F4,exam,A,g\x1B[2J,1,1,q,a,e,1,1\r\n" + "E597-B5F4,exam,A,g,1,1,q,a,e,1,1\r\n"
                                             << "group = «g»: не то же, что в строке 2 («g\\u001B[2J»)";
    }
    void answersFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        const AnswersReadResult read = ReadAnswersCsv(bytes);
        QVERIFY(!read.ok);
        QVERIFY2(read.error.contains(told), qPrintable(read.error));
        // task grade refuses the whole class with the file's name.
        const QString answers = path(QStringLiteral("bad-answers"));
        // The folder is made by the first row and kept for the next ones. Each row overwrites the
        // same bad.csv, so the command finds exactly one answers file, the faulty one.
        QDir().mkpath(answers);
        writeFile(answers + "/bad.csv", bytes);
        const Outcome outcome = run({"task", "grade", answers, "--key", m_class, "-o", path("marks-bad.csv")});
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.out, QString());
        // The whole command is refused for one bad file, unlike the repeated and foreign works in
        // batchAndGrade, which are only set aside. The line begins with the file's path, and no
        // marks are written.
        QVERIFY2(outcome.err.startsWith("vmsim task grade: «" + answers + "/bad.csv»: ") && outcome.err.count(u'\n') == 1,
                 qPrintable(outcome.err));
        QVERIFY(!QFile::exists(path("marks-bad.csv")));
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        const QString out = path(QStringLiteral("out/x"));
        // A complete command to which the rows add their bad option, so that the refusal comes
        // from that option and not from something missing.
        const QStringList fresh = QStringList{"task", "new", "--seed", "1"} + Numbers + QStringList{"-o", out};
        QTest::newRow("new: --faults without --steps") << fresh + QStringList{"--faults", "1-3"} << "--faults требует --steps N";
        QTest::newRow("new: --faults one number") << fresh + QStringList{"--faults", "5", "--steps", "9"} << "--faults «5»: ожидается диапазон";
        QTest::newRow("new: --faults backwards") << fresh + QStringList{"--faults", "9-3", "--steps", "9"} << "«9-3»: начало больше конца";
        QTest::newRow("new: --faults negative") << fresh + QStringList{"--faults", "-3-4", "--steps", "9"} << "--faults «-3-4»";
        QTest::newRow("new: --steps 0") << fresh + QStringList{"--faults", "1-3", "--steps", "0"} << "--steps «0»: число команд должно быть целым от 1 до 100000";
        QTest::newRow("new: --steps without --faults") << fresh + QStringList{"--steps", "9"} << "--steps задаётся только вместе с --faults";
        QTest::newRow("new: --strategies without --faults") << fresh + QStringList{"--strategies", "lru"} << "--strategies задаётся только";
        QTest::newRow("new: --distinct without --faults") << fresh + QStringList{"--distinct"} << "--distinct задаётся только";
        QTest::newRow("new: --distinct with one strategy") << fresh + QStringList{"--faults", "1-3", "--steps", "9", "--distinct"}
                                                           << "--distinct требует хотя бы двух стратегий";
        QTest::newRow("new: a strategy of no task") << fresh + QStringList{"--faults", "1-3", "--steps", "9", "--strategies", "lru,opt"}
                                                    << "неизвестная стратегия «opt»; допустимы: lru, lfu, fifo, rnd, clock";
        QTest::newRow("new: a value to --distinct") << fresh + QStringList{"--faults", "1-3", "--steps", "9", "--distinct=yes"}
                                                    << "у параметра «--distinct» не бывает значения";
        QTest::newRow("run: a value to --summary") << QStringList{"task", "run", m_class + "/variant-01.vmtask", "--trace", "-", "--summary=1"}
                                                   << "у параметра «--summary» не бывает значения";
        QTest::newRow("new: a strategy twice") << fresh + QStringList{"--faults", "1-3", "--steps", "9", "--strategies", "lru,LRU"}
                                               << "стратегия lru названа дважды";
        const QStringList batch = QStringList{"task", "batch", "--seed", "1"} + Numbers;
        QTest::newRow("batch: no --count") << batch + QStringList{"-o", out} << "не задан --count";
        QTest::newRow("batch: --count 0") << batch + QStringList{"--count", "0", "-o", out} << "--count «0»: число вариантов должно быть целым от 1 до 999";
        QTest::newRow("batch: --count 1000") << batch + QStringList{"--count", "1000", "-o", out} << "от 1 до 999";
        QTest::newRow("batch: no -o") << batch + QStringList{"--count", "2"} << "нужен -o ПАПКА";
        QTest::newRow("batch: -o -") << batch + QStringList{"--count", "2", "-o", "-"} << "класс пишется в папку";
        QTest::newRow("batch: a folder not empty") << batch + QStringList{"--count", "2", "-o", m_class} << "папка не пуста";
        QTest::newRow("batch: a file") << batch + QStringList{"--count", "2", "-o", m_class + "/class.csv"} << "это не папка";
        // The parent folder "none" does not exist; the command may make the class folder itself
        // but not the path leading to it.
        QTest::newRow("batch: no parent folder") << batch + QStringList{"--count", "2", "-o", path("none/class")} << "не удалось создать папку";
        QTest::newRow("batch: no seed") << QStringList{"task", "batch", "--count", "2", "-o", out} + Numbers << "не задан --seed";
        QTest::newRow("batch: a range no seed meets")
            << batch + QStringList{"--count", "2", "--faults", "39-40", "--steps", "20", "-o", out}
            << "vmsim task batch: вариант 1: проверено зёрен: 10000";
        const QStringList grade{"task", "grade", m_fixture, "--key", m_class, "-o", out};
        QTest::newRow("grade: no answers folder") << QStringList{"task", "grade", "--key", m_class, "-o", out} << "не задана папка с файлами ответов";
        QTest::newRow("grade: two answers folders") << grade + QStringList{m_class} << "лишний аргумент";
        QTest::newRow("grade: no --key") << QStringList{"task", "grade", m_fixture, "-o", out} << "нужен --key ПАПКА";
        QTest::newRow("grade: no -o") << QStringList{"task", "grade", m_fixture, "--key", m_class} << "нужен -o ФАЙЛ или -o -";
        QTest::newRow("grade: no class.csv") << QStringList{"task", "grade", m_fixture, "--key", m_fixture, "-o", out}
                                             << "не удалось прочитать список класса «" + m_fixture + "/class.csv»: файл не найден";
        QTest::newRow("grade: answers not a folder") << QStringList{"task", "grade", m_class + "/class.csv", "--key", m_class, "-o", out}
                                                     << "папки ответов нет или это не папка";
        // The folder "out" serves as the answers here. It exists and is empty because badArguments
        // makes it before the command runs and checks after each row that nothing was left in it.
        QTest::newRow("grade: a folder without answers") << QStringList{"task", "grade", path("out"), "--key", m_class, "-o", out}
                                                         << "в папке нет файлов ответов *.csv";
        QTest::newRow("grade: the class as answers") << QStringList{"task", "grade", m_class, "--key", m_class, "-o", out}
                                                     << "class.csv»: строка 1: заголовок не variant,form,student";
        const QStringList quiz = QStringList{"task", "quiz", "--count", "2", "--seed", "1"} + Numbers;
        QTest::newRow("quiz: no --format") << quiz + QStringList{"-o", out} << "не задан --format: moodle или gift";
        QTest::newRow("quiz: an unknown format") << quiz + QStringList{"--format", "xml", "-o", out} << "--format «xml»: допустимы moodle и gift";
        QTest::newRow("quiz: no -o") << quiz + QStringList{"--format", "gift"} << "нужен -o ФАЙЛ или -o -";
        QTest::newRow("quiz: no --count") << QStringList{"task", "quiz", "--seed", "1", "--format", "gift", "-o", out} + Numbers
                                          << "не задан --count";
        QTest::newRow("quiz: --steps beyond") << quiz + QStringList{"--format", "gift", "--steps", "100001", "-o", out} << "от 1 до 100000";
        QTest::newRow("task: an unknown command") << QStringList{"task", "print"}
                                                  << "неизвестная команда «print»; допустимы: new, run, batch, grade, quiz, listing, --help";
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        // The folder has to exist, or a command could fail merely because there is no place for
        // its output, and the check that it stayed empty would mean nothing.
        QDir().mkpath(path("out"));
        const Outcome outcome = run(arguments);
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.out, QString());
        QVERIFY2(outcome.err.startsWith(QStringLiteral("vmsim")) && outcome.err.count(u'\n') == 1, qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(told), qPrintable(outcome.err));
        // Hidden entries are listed too, so a temporary file left behind is noticed as well as a
        // finished one.
        QCOMPARE(QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        // Seven files are class.csv and a task and a key for each of the three variants. Several
        // rows point commands at this folder, and a refused command must not add to it or take
        // from it.
        QCOMPARE(QDir(m_class).entryList(QDir::Files).size(), 7);
    }
};

// Started with ChildOption first, the program is the command line on its
// standard streams (for the tests in a child process); otherwise the tests.
int main(int argc, char* argv[])
{
    const bool child = argc > 1 && std::strcmp(argv[1], ChildOption) == 0;
    QCoreApplication app(argc, argv);
    if (child) {
        QStringList arguments = QCoreApplication::arguments();
        // Without the option the list has the same form as in run(): the program's name first,
        // then the command.
        arguments.removeAt(1);
        return RunCommandLineOnStandardStreams(arguments);
    }
    // Made only on this path, so a child process does not create the temporary folder that the
    // test object holds.
    TestTaskClass test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_taskclass.moc"
