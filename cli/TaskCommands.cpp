/*
 * Carries out the `vmsim task` commands: RunTaskCommand chooses a handler by the third argument,
 * and the handler parses its options, checks them, computes the result and then writes it. new,
 * batch and quiz share one path, from VariantOptions through readVariant to drawVariants, so the
 * same numbers and seed are read alike by all three. Refusals leave through fail as a Failure that
 * these functions let pass to their caller. Data goes to the output first and notes to err after
 * it. The listing command alone keeps state between calls: a painter and the checked bytes of a
 * task, both set through SetTaskListingPainter.
 */
#include "cli/TaskCommands.h"

#include "analysis/ClassRecords.h"
#include "analysis/FairVariants.h"
#include "analysis/QuizWriter.h"
#include "analysis/RunTrace.h"
#include "analysis/SeededListing.h"
#include "analysis/TaskFile.h"
#include "analysis/TaskRun.h"
#include "cli/CommandLineSupport.h"
#include "io/Errors.h"
#include "io/FileRead.h"
#include "io/FileSave.h"
#include "io/OutsideText.h"

#include <QDir>
#include <QIODevice>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

using namespace CommandLineSupport;

namespace {

// The variants of one class at most (batch's --count, quiz's --count).
constexpr int MaxClassCount = 999;
// The commands a quiz asks about by default.
constexpr int DefaultQuizSteps = 10;
// A class.csv read back, at most.
constexpr qint64 MaxClassFileBytes = 4 * 1024 * 1024;
// The answers files of a class read at most.
constexpr int MaxAnswersFiles = 10000;

// batch writes the list under this name and grade looks for it under the same one in the --key
// folder.
const QString ClassFileName = QStringLiteral("class.csv");

// The options of `task new` that batch and quiz share: the five numbers,
// the seed, the strategy and the bounds of a fair variant.
struct VariantOptions {
    // The descriptions are empty because the help printed is the text of taskHelp, not one built
    // by the parser. A new option therefore needs its lines there.
    QCommandLineOption pages{QStringLiteral("pages"), QString(), QStringLiteral("V")};
    QCommandLineOption jumps{QStringLiteral("jumps"), QString(), QStringLiteral("J")};
    QCommandLineOption accesses{QStringLiteral("accesses"), QString(), QStringLiteral("A")};
    QCommandLineOption frames{QStringLiteral("frames"), QString(), QStringLiteral("P")};
    QCommandLineOption kb{QStringLiteral("kb"), QString(), QStringLiteral("K")};
    QCommandLineOption seed{QStringLiteral("seed"), QString(), QStringLiteral("S")};
    QCommandLineOption strategy{QStringLiteral("strategy"), QString(), QStringLiteral("X")};
    QCommandLineOption faults{QStringLiteral("faults"), QString(), QStringLiteral("MIN-MAX")};
    QCommandLineOption steps{QStringLiteral("steps"), QString(), QStringLiteral("N")};
    QCommandLineOption strategies{QStringLiteral("strategies"), QString(), QStringLiteral("list")};
    QCommandLineOption distinct{QStringLiteral("distinct")};

    // The options that take a value, for registering, parsing and the check for repeats.
    // `distinct` is a flag and is passed separately; a valued option missing from this list would
    // be unknown to the parser.
    QList<QCommandLineOption> valued() const { return {pages, jumps, accesses, frames, kb, seed, strategy, faults, steps, strategies}; }
};

// What those options ask for.
struct VariantRequest {
    Task parameters; // the five numbers and the strategy, no listing
    std::uint64_t seed = 0;
    std::optional<VariantBounds> bounds; // with --faults
    std::optional<int> steps;            // --steps as given
};

std::vector<StrategyId> taskStrategyList(const QString& text, const QString& command)
{
    // Keeps the order given and accepts either case and spaces: ` LRU, fifo` gives lru, fifo. The
    // result has at least one element, since splitting an empty text yields one empty item, which
    // is refused.
    std::vector<StrategyId> list;
    for (const QString& item : text.split(u',')) {
        const QString key = item.trimmed().toLower();
        const std::optional<StrategyId> strategy = StrategyFromKey(key);
        if (key.isEmpty() || !strategy || !IsOfferedIn(*strategy, StrategyPlace::TaskFile))
            fail(command, CommandLine::tr("--strategies %1: неизвестная стратегия %2; допустимы: %3")
                              .arg(QuoteOutside(text), QuoteOutside(item.trimmed()), StrategyKeysIn(StrategyPlace::TaskFile)));
        // Compared by identifier after lowering the case, so `lru,LRU` is a repeat.
        if (std::find(list.begin(), list.end(), *strategy) != list.end())
            fail(command, CommandLine::tr("--strategies %1: стратегия %2 названа дважды").arg(QuoteOutside(text), key));
        list.push_back(*strategy);
    }
    return list;
}

// Reads the variant options; quizSteps: the quiz's --steps, which counts
// without --faults too, with its default.
VariantRequest readVariant(const QCommandLineParser& parser, const VariantOptions& o, const QString& command,
                           std::optional<int> quizSteps = std::nullopt)
{
    // Comes first because the reads below take these six options as given. --strategy is not among
    // them, as it has a default.
    requireGiven(parser, {o.pages, o.jumps, o.accesses, o.frames, o.kb, o.seed}, taskHelpHint(), command);
    // The numbers as the dialog takes them, and its checks.
    const auto count = [&](const QCommandLineOption& option) {
        // The 64-bit value is compared before it is narrowed. Without that, 4294967298 (2^32 + 2)
        // would turn into 2 in a 32-bit int and pass as a plausible number.
        const std::uint64_t value = optionNumber(parser, option, command);
        if (value > std::uint64_t(std::numeric_limits<int>::max()))
            fail(command, CommandLine::tr("%1 %2: число слишком велико")
                              .arg(written(option), QuoteOutside(parser.value(option))));
        return int(value);
    };
    VariantRequest request;
    Task& parameters = request.parameters;
    parameters.virtualPages = count(o.pages);
    parameters.jumps = count(o.jumps);
    parameters.dataAccesses = count(o.accesses);
    parameters.physicalFrames = count(o.frames);
    parameters.pageSizeKb = count(o.kb);
    request.seed = optionSeed(parser, o.seed, command);
    // The default is the first strategy offered for task files, the same one taskHelp names as the
    // default.
    parameters.strategy =
        parser.isSet(o.strategy) ? optionStrategy(parser, o.strategy, command) : StrategiesIn(StrategyPlace::TaskFile).front();
    // An empty text means the five numbers are accepted; otherwise it is the message to refuse
    // with.
    QString refused = ValidateTaskParameters(parameters);
    if (!refused.isEmpty()) {
        // The checks name the file's fields; here the options stand for them.
        const std::pair<const char*, const QCommandLineOption*> names[] = {
            {"virtualPages", &o.pages}, {"pageSizeKb", &o.kb},     {"physicalFrames", &o.frames},
            {"jumps", &o.jumps},        {"dataAccesses", &o.accesses}};
        for (const auto& [field, option] : names) {
            // The field as the checks quote it, in their quotation marks or
            // in those of the values from outside.
            const QString name = QStringLiteral("parameters.") + QLatin1String(field);
            // A message about the field parameters.jumps thus speaks of --jumps, which is what the
            // user typed.
            const QString replacement = QuoteOutside(written(*option));
            refused.replace(QCoreApplication::translate("TaskFile", "«%1»").arg(name), replacement);
            refused.replace(QuoteOutside(name), replacement);
        }
        fail(command, refused);
    }

    if (parser.isSet(o.steps)) {
        const std::uint64_t value = optionNumber(parser, o.steps, command);
        // Zero is refused here, unlike in task run, because a check or a quiz over no commands has
        // nothing to look at.
        if (value < 1 || value > std::uint64_t(TaskRunLimits::MaxCommands))
            fail(command, CommandLine::tr("--steps %1: число команд должно быть целым от 1 до %2")
                              .arg(QuoteOutside(parser.value(o.steps)), QString::number(TaskRunLimits::MaxCommands)));
        request.steps = int(value);
    }
    if (!parser.isSet(o.faults)) {
        // Without bounds the options that shape them mean nothing.
        for (const QCommandLineOption& option : {o.strategies, o.distinct})
            if (parser.isSet(option))
                fail(command, CommandLine::tr("%1 задаётся только вместе с --faults").arg(written(option)));
        // The quiz alone passes `quizSteps`: there --steps also says how many commands to ask
        // about. For new and batch it has no use without bounds.
        if (parser.isSet(o.steps) && !quizSteps)
            fail(command, CommandLine::tr("--steps задаётся только вместе с --faults"));
        return request;
    }
    const QString range = parser.value(o.faults).trimmed();
    // The first dash splits the range and both halves are trimmed, so `8-12` and `8 - 12` both
    // give 8 and 12. Without a dash both halves are empty optionals and the format is refused.
    const qsizetype dash = range.indexOf(u'-');
    const auto low = dash < 0 ? std::nullopt : decimal(QStringView(range).left(dash).trimmed());
    const auto high = dash < 0 ? std::nullopt : decimal(QStringView(range).mid(dash + 1).trimmed());
    // Only the upper end is compared with the int limit: the next check refuses a lower end above
    // it, so both fit by the time they are narrowed.
    if (!low || !high || *high > std::uint64_t(std::numeric_limits<int>::max()))
        fail(command, CommandLine::tr("--faults %1: ожидается диапазон числа сбоев МИН-МАКС, например 8-12")
                          .arg(QuoteOutside(parser.value(o.faults))));
    if (*low > *high)
        fail(command, CommandLine::tr("--faults %1: начало больше конца").arg(QuoteOutside(parser.value(o.faults))));
    // A --steps given wins over the quiz's default. new and batch have no default, so for them
    // --faults without --steps is refused.
    const std::optional<int> steps = request.steps ? request.steps : quizSteps;
    if (!steps)
        fail(command, CommandLine::tr("--faults требует --steps N: сколько команд прогона проверять"));
    VariantBounds bounds;
    bounds.minFaults = int(*low);
    bounds.maxFaults = int(*high);
    bounds.steps = *steps;
    if (parser.isSet(o.strategies))
        bounds.strategies = taskStrategyList(parser.value(o.strategies), command);
    bounds.distinct = parser.isSet(o.distinct);
    // Counted through BoundStrategies, the list that the notes and the class file also use, rather
    // than from the option's text. With fewer than two strategies there are no fault counts to
    // tell apart.
    if (bounds.distinct && BoundStrategies(bounds, parameters).size() < 2)
        fail(command, CommandLine::tr("--distinct требует хотя бы двух стратегий в --strategies"));
    request.bounds = bounds;
    return request;
}

// Whether what went to out (the standard output) has reached it: the notes
// on err come only after the data, and none after a failed write, whose
// one line the command line gives.
bool reachedOut(QTextStream& out)
{
    // The stream buffers its text, so its status tells of a failed write only once the buffer has
    // been pushed out.
    out.flush();
    return out.status() == QTextStream::Ok;
}

// "lru 12, fifo 14"
QString faultsText(const std::vector<StrategyId>& strategies, const std::vector<int>& faults)
{
    QStringList parts;
    // The two lists are paired by position. The shorter one ends the loop, so an empty `faults`
    // gives an empty text.
    for (std::size_t k = 0; k < strategies.size() && k < faults.size(); ++k)
        parts.append(StrategyKey(strategies[k]) + u' ' + QString::number(faults[k]));
    return parts.join(QStringLiteral(", "));
}

// One variant of a class, as drawn.
struct DrawnVariant {
    std::uint64_t seed = 0;
    Task task;
    QString identifier;
    // The order matters: faultsText and the columns of the class file match these numbers to
    // strategies by position.
    std::vector<int> faults; // by the bounds' strategies; empty without bounds
};

// The variants of a class: each the first seed from the one after the
// previous variant's that is fair by the bounds and gives a task the class
// does not hold yet. A search that finds none is the command's failure.
std::vector<DrawnVariant> drawVariants(const VariantRequest& request, int count, const QString& command)
{
    std::vector<DrawnVariant> variants;
    // `fresh` below holds this set by reference, so each variant accepted narrows the search for
    // the next one.
    std::set<QString> identifiers;
    const Task& p = request.parameters;
    // The seed is the one argument that changes between calls, so the variants of a class share
    // the five numbers and the strategy.
    const auto make = [&p](std::uint64_t seed) {
        return GenerateTask(p.virtualPages, p.jumps, p.dataAccesses, p.physicalFrames, p.pageSizeKb, p.strategy, seed);
    };
    const auto fresh = [&identifiers](const Task& task) { return identifiers.count(TaskVariantId(task)) == 0; };
    std::uint64_t from = request.seed;
    for (int k = 0; k < count; ++k) {
        // Points into `request`, which outlives the loop. Null stands for no --faults, and then
        // `fresh` is the one condition this function adds.
        const VariantBounds* bounds = request.bounds ? &*request.bounds : nullptr;
        // A start above MaxSeed is not searched at all; the default SeedSearch goes through the
        // same handling as a search without a result.
        SeedSearch search = from <= MaxSeed ? FindFairSeed(make, from, MaxSeed, bounds, fresh) : SeedSearch();
        if (!search.found) {
            // From seed 100 with 5 tries the last one tested is 104. Counting at least one try
            // keeps the end of the range told from falling below its start.
            const std::uint64_t last = from + std::uint64_t(std::max(search.tries, 1)) - 1;
            QString what = CommandLine::tr("ни одно не даёт нового варианта");
            if (bounds) {
                QStringList keys;
                for (const StrategyId s : BoundStrategies(*bounds, p))
                    keys.append(StrategyKey(s));
                // The markers are filled by number, not by their place in the sentence: %3, the
                // steps, stands first in the text but is the third value given. With bounds 8 to
                // 12 over 20 commands, %1 is 8, %2 is 12 and %3 is 20. A translation may move the
                // markers but not renumber them.
                what = CommandLine::tr("ни одно не даёт варианта, где первые команды (%3) идут без цикла и конца "
                                       "файла и дают от %1 до %2 сбоев (%4)%5; измените --faults или --steps")
                           .arg(bounds->minFaults)
                           .arg(bounds->maxFaults)
                           .arg(bounds->steps)
                           .arg(keys.join(QStringLiteral(", ")),
                                bounds->distinct ? CommandLine::tr(", с разными числами сбоев") : QString());
            }
            // A single variant needs no number; in a class the number told counts from 1, like the
            // file names of batch.
            const QString which = count > 1 ? CommandLine::tr("вариант %1: ").arg(k + 1) : QString();
            fail(command, which + CommandLine::tr("проверено зёрен: %1 (от %2 до %3) — %4")
                                      .arg(search.tries)
                                      .arg(QString::number(from), QString::number(last), what));
        }
        DrawnVariant v;
        v.seed = search.seed;
        // Has to come before the next line, which moves the task out of `search`.
        v.identifier = TaskVariantId(search.task);
        v.task = std::move(search.task);
        v.faults = std::move(search.faults);
        identifiers.insert(v.identifier);
        variants.push_back(std::move(v));
        // There is no seed after MaxSeed to go on from, so the class cannot be completed. k counts
        // from 0 and the variant that fails is the next one: after the fifth is drawn, k is 4 and
        // the message names variant 6. On the last variant the limit does no harm, as nothing more
        // is drawn.
        if (variants.back().seed == MaxSeed && k + 1 < count)
            fail(command, CommandLine::tr("вариант %1: зёрна кончились на %2").arg(k + 2).arg(QString::number(MaxSeed)));
        // Starting one past the seed found makes the seeds of a class strictly increasing, and a
        // seed already rejected is not tried again.
        from = variants.back().seed + 1;
    }
    return variants;
}

// The line task new, batch and quiz tell of a variant: its seed, its
// identifier and, with bounds, its faults.
QString variantNote(const DrawnVariant& v, const VariantRequest& request)
{
    // Without bounds `faults` is empty and the note ends with the identifier.
    QString note = CommandLine::tr("зерно %1, вариант %2").arg(QString::number(v.seed), v.identifier);
    if (request.bounds)
        note += CommandLine::tr(", сбоев (команд: %1): %2")
                    .arg(request.bounds->steps)
                    .arg(faultsText(BoundStrategies(*request.bounds, v.task), v.faults));
    return note;
}

// A parser with the variant options, the command's own and -h.
struct Parsed {
    // QCommandLineParser cannot be copied, so a handler keeps this struct as a local and
    // parseTaskCommand fills it by reference. The help option is kept beside the parser because
    // asking whether it was set takes the option itself.
    QCommandLineParser parser;
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
};

// Parses; true when the help was asked for (and written).
bool parseTaskCommand(Parsed& p, const QStringList& arguments, const QList<QCommandLineOption>& valued,
                      const QList<QCommandLineOption>& flags, const QString& command, QTextStream& out)
{
    // Makes `-seed 5` mean `--seed 5` rather than a run of one-letter options s, e, e and d.
    p.parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.parser.addOptions(valued);
    p.parser.addOptions(flags);
    p.parser.addOption(p.help);
    // The first three arguments are the program, `task` and the name of the command.
    parseOptions(p.parser, arguments.mid(3), valued, p.help, command);
    // Answered before repeats or missing options are looked at, so `vmsim task new --help` works
    // with nothing else given. The handlers return 0 on true without going further.
    if (p.parser.isSet(p.help)) {
        out << CommandLine::taskHelp();
        return true;
    }
    requireOnce(p.parser, valued, command);
    return false;
}

QString requireOutput(const QCommandLineParser& parser, const QCommandLineOption& output, const QString& command,
                      const QString& what)
{
    // An empty value, as from `-o ""`, is treated like a missing option. `what` is the handler's
    // own sentence, to which the hint about the help is added.
    if (!parser.isSet(output) || parser.value(output).isEmpty())
        fail(command, what + u' ' + taskHelpHint());
    return parser.value(output);
}

// The number of variants for batch and quiz, 1 to 999. The file names of batch rely on the upper
// limit, since their numbers are at most three digits wide.
int count(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command)
{
    if (!parser.isSet(option))
        fail(command, CommandLine::tr("не задан --count: сколько вариантов составить %1").arg(taskHelpHint()));
    const std::uint64_t value = optionNumber(parser, option, command);
    if (value < 1 || value > std::uint64_t(MaxClassCount))
        fail(command, CommandLine::tr("--count %1: число вариантов должно быть целым от 1 до %2")
                          .arg(QuoteOutside(parser.value(option)), QString::number(MaxClassCount)));
    return int(value);
}

// One definition, so that -o and --output mean the same in new, listing, batch, grade and quiz.
// task run has --trace in its place.
QCommandLineOption outputOption()
{
    return QCommandLineOption(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("file"));
}

int taskNew(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("vmsim task new");
    VariantOptions o;
    const QCommandLineOption output = outputOption();
    Parsed p;
    if (parseTaskCommand(p, arguments, o.valued() << output, {o.distinct}, command, out))
        return 0;
    requireNoPositional(p.parser, taskHelpHint(), command);
    const VariantRequest request = readVariant(p.parser, o, command);
    // Checked before the drawing, so a forgotten -o is refused without waiting for a search
    // through the seeds.
    const QString path = requireOutput(p.parser, output, command, CommandLine::tr("не задан файл задания: нужен -o ФАЙЛ"));
    // front() has an element here: drawVariants returns as many variants as it was asked for or
    // leaves through fail.
    const DrawnVariant variant = drawVariants(request, 1, command).front();
    writeOutput(path, WriteTask(variant.task), out, command);
    // The seed a search took, and the variant it gave.
    if (request.bounds && reachedOut(out))
        err << command << QStringLiteral(": ") << variantNote(variant, request) << u'\n';
    return 0;
}

// What the two parts of `vmsim task listing` pass on (SetTaskListingPainter,
// CheckedListingTask).
TaskListingPainter& listingPainter()
{
    // Returned by reference, so the one function serves both to read and to set the painter. An
    // empty painter means that none has been set yet.
    static TaskListingPainter painter;
    return painter;
}

// Optional rather than a plain array, so that bytes not handed over differ from a file that is
// empty.
std::optional<QByteArray>& listingTaskBytes()
{
    static std::optional<QByteArray> bytes;
    return bytes;
}

// Works in up to two calls. Without a painter it reads and checks the task, keeps the bytes and
// returns ExitListingNeedsPainter. Once SetTaskListingPainter has supplied a painter and those
// bytes, a call with the same arguments paints and writes the PDF. Keeping the bytes matters for a
// task on stdin, which cannot be read a second time.
int taskListing(const QStringList& arguments, QTextStream& out)
{
    const QString command = QStringLiteral("vmsim task listing");
    const QCommandLineOption output = outputOption();
    Parsed p;
    if (parseTaskCommand(p, arguments, {output}, {}, command, out))
        return 0;
    const QCommandLineParser& parser = p.parser;
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        fail(command, CommandLine::tr("лишний аргумент %1: файл задания один %2").arg(QuoteOutside(files[1]), taskHelpHint()));
    if (files.isEmpty())
        fail(command, CommandLine::tr("не задан файл задания %1").arg(taskHelpHint()));
    const QString path = requireOutput(parser, output, command,
                                       CommandLine::tr("не задан файл листинга: нужен -o ФАЙЛ.pdf или -o - для вывода в stdout"));
    const QString& file = files.front();
    // Read once: by main() before the painter's part of the program is
    // loaded, which takes the bytes main() has checked.
    const QByteArray bytes = listingTaskBytes() ? *listingTaskBytes() : readTaskFile(file, command);
    // Parsed in both calls, because what is handed over is the bytes and not the Task.
    const TaskParseResult parsed = ParseTask(bytes);
    if (!parsed.ok)
        fail(command, CommandLine::tr("%1: %2").arg(QuoteOutside(file), parsed.error));
    // The arguments and the task have been checked by now, so mistakes in them are told before a
    // painter is asked for.
    if (!listingPainter()) {
        listingTaskBytes() = bytes;
        return ExitListingNeedsPainter;
    }
    // A task from stdin has no file name, so the painter gets an empty one; otherwise it gets the
    // name without its folders.
    const QByteArray pdf = listingPainter()(parsed.task, IsStandardStream(file) ? QString() : QFileInfo(file).fileName());
    if (IsStandardStream(path)) {
        // The document's bytes as they are, not as text.
        out.flush();
        // The bytes go past the text stream to its device. That is why the stream was flushed
        // first: text still in its buffer would otherwise land after the PDF.
        if (QIODevice* device = out.device()) {
            // Nothing is written if the flush has already failed. A short count and the -1 of an
            // error both differ from the size, and either one marks the stream, which is how the
            // caller can learn of the failure.
            if (out.status() == QTextStream::Ok && device->write(pdf) != pdf.size())
                out.setStatus(QTextStream::WriteFailed);
        } else {
            // A stream over a string has no device. Latin-1 turns each byte into the one character
            // with the same value, so the bytes can be recovered from the text.
            out << QString::fromLatin1(pdf);
        }
        return 0;
    }
    writeOutput(path, pdf, out, command);
    return 0;
}

// Makes one recorded run of the task and derives both the trace and the remarks from that
// recording. With --summary it runs the task again for each strategy. Remarks go to err, so a
// trace sent to stdout stays pure CSV.
int taskRun(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("vmsim task run");
    const QCommandLineOption strategy(QStringLiteral("strategy"), QString(), QStringLiteral("X"));
    const QCommandLineOption steps(QStringLiteral("steps"), QString(), QStringLiteral("N"));
    const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("S"));
    const QCommandLineOption trace(QStringLiteral("trace"), QString(), QStringLiteral("file"));
    const QCommandLineOption summary(QStringLiteral("summary"));
    Parsed p;
    if (parseTaskCommand(p, arguments, {strategy, steps, seed, trace}, {summary}, command, out))
        return 0;
    const QCommandLineParser& parser = p.parser;
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        fail(command, CommandLine::tr("лишний аргумент %1: файл задания один %2").arg(QuoteOutside(files[1]), taskHelpHint()));
    if (files.isEmpty())
        fail(command, CommandLine::tr("не задан файл задания %1").arg(taskHelpHint()));
    if (!parser.isSet(trace) || parser.value(trace).isEmpty())
        fail(command, CommandLine::tr("не задан файл трассы: нужен --trace ФАЙЛ.csv или --trace - для вывода на экран %1")
                          .arg(taskHelpHint()));

    // Starts with the defaults; just the options given replace a value. With no --strategy the run
    // uses the one named in the task.
    TaskRunSetup setup;
    if (parser.isSet(strategy))
        setup.strategy = optionStrategy(parser, strategy, command);
    if (parser.isSet(steps)) {
        const std::uint64_t value = optionNumber(parser, steps, command);
        // 0 is allowed here, and the value is unsigned, so the upper limit is the one check needed
        // before narrowing.
        if (value > std::uint64_t(TaskRunLimits::MaxCommands))
            fail(command, CommandLine::tr("--steps %1: число команд должно быть целым от 0 до %2")
                              .arg(QuoteOutside(parser.value(steps)), QString::number(TaskRunLimits::MaxCommands)));
        setup.commands = int(value);
    }
    if (parser.isSet(seed))
        setup.seed = optionSeed(parser, seed, command);

    const QString path = files.first();
    const TaskParseResult parsed = ParseTask(readTaskFile(path, command));
    if (!parsed.ok)
        fail(command, CommandLine::tr("%1: %2").arg(QuoteOutside(path), parsed.error));
    const Task& task = parsed.task;
    RunRecorder recorder;
    const TaskRunResult result = RunTask(task, setup, recorder);
    // The task has passed ParseTask, so a run that fails is not put down to the user's input. The
    // Failure is thrown directly to give it the status ExitInternalError.
    if (!result.ok)
        throw Failure{command + QStringLiteral(": ") + CommandLine::tr("внутренняя ошибка: %1").arg(result.error), ExitInternalError};
    const QByteArray csv = WriteTraceCsv(TraceOf(recorder, [&task](int row) { return TaskRowCommand(task, row); }));
    // Worked out from the same recording as the CSV, so the steps named in the remarks belong to
    // the trace just written.
    const RunCourse course = CourseOfRun(task, recorder);
    writeOutput(parser.value(trace), csv, out, command);

    // Notes, once the trace is written: the run is what it is, but a
    // teacher wants to know of a circle or an early end.
    if (!reachedOut(out))
        return 0;
    // A loopStep of 0 means no circle was found. A jump to itself has its own wording because it
    // concerns a single row, whereas the other message names rows that repeat.
    if (course.loopStep > 0 && course.selfJump)
        err << command << QStringLiteral(": ")
            << CommandLine::tr("замечание: на команде %1 выполнение зациклилось — переход на себя в строке %2")
                   .arg(course.loopStep)
                   .arg(course.loopRows)
            << u'\n';
    else if (course.loopStep > 0)
        err << command << QStringLiteral(": ")
            << CommandLine::tr("замечание: на команде %1 выполнение зациклилось — строки %2 повторяются без страничных "
                               "прерываний")
                   .arg(course.loopStep)
                   .arg(course.loopRows)
            << u'\n';
    // Tested apart from the circle, not as another branch of it. It explains why a trace may have
    // fewer commands than --steps asked for.
    if (course.endOfFile)
        err << command << QStringLiteral(": ")
            << CommandLine::tr("замечание: команда %1 дошла до конца файла, прогон кончился раньше").arg(course.commands)
            << u'\n';
    if (parser.isSet(summary)) {
        const std::vector<StrategyId> all = StrategiesIn(StrategyPlace::TaskFile);
        std::vector<int> faults;
        for (const StrategyId s : all) {
            // A copy for each strategy: the steps and the seed stay those of the main run and only
            // the strategy differs, which makes the numbers comparable.
            TaskRunSetup each = setup;
            each.strategy = s;
            faults.push_back(RunCourseOf(task, each).faults);
        }
        err << command << QStringLiteral(": ")
            << CommandLine::tr("сбоев (команд: %1, без обращения загрузки): %2").arg(course.commands).arg(faultsText(all, faults))
            << u'\n';
    }
    return 0;
}

// The folder batch writes into: made when it does not exist (its parent
// must), or one that exists and is empty. true when it was made.
bool prepareFolder(const QString& path, const QString& command)
{
    const QFileInfo info(path);
    // exists() follows links, so a link to a missing target counts as absent. Asking isSymLink()
    // as well sends it to the check below, where it is refused as not being a folder.
    if (info.exists() || info.isSymLink()) {
        if (!info.isDir())
            fail(command, CommandLine::tr("-o %1: это не папка").arg(QuoteOutside(path)));
        // Hidden and system entries count too, so a folder that merely looks empty is refused and
        // nothing in it can be overwritten.
        if (!QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            fail(command, CommandLine::tr("-o %1: папка не пуста; нужна новая или пустая папка").arg(QuoteOutside(path)));
        // The caller removes the folder after a failed save just when this function made it, so
        // false protects one that was there before.
        return false;
    }
    if (!QDir().mkdir(path))
        fail(command, CommandLine::tr("-o %1: не удалось создать папку").arg(QuoteOutside(path)));
    return true;
}

int taskBatch(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("vmsim task batch");
    VariantOptions o;
    const QCommandLineOption countOption(QStringLiteral("count"), QString(), QStringLiteral("N"));
    const QCommandLineOption output = outputOption();
    Parsed p;
    if (parseTaskCommand(p, arguments, o.valued() << countOption << output, {o.distinct}, command, out))
        return 0;
    requireNoPositional(p.parser, taskHelpHint(), command);
    const int variants = count(p.parser, countOption, command);
    const VariantRequest request = readVariant(p.parser, o, command);
    const QString folder = requireOutput(p.parser, output, command, CommandLine::tr("не задана папка класса: нужен -o ПАПКА"));
    // A class is many files, which one stream cannot hold.
    if (IsStandardStream(folder))
        fail(command, CommandLine::tr("-o -: класс пишется в папку, а не в stdout"));

    // Everything is computed before the first file is written.
    const std::vector<DrawnVariant> drawn = drawVariants(request, variants, command);
    // These become the strategies of class.csv, and each entry's faults have to follow the same
    // order. Without bounds there is a single one, the strategy of the tasks.
    const std::vector<StrategyId> strategies =
        request.bounds ? BoundStrategies(*request.bounds, request.parameters) : std::vector<StrategyId>{request.parameters.strategy};
    // The width is chosen for the whole class: 30 variants give variant-01, 120 give variant-001.
    // With equal widths, sorting by name is sorting by number.
    const int width = variants > 99 ? 3 : 2;
    std::vector<std::pair<QString, QByteArray>> files;
    std::vector<ClassVariant> list;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const DrawnVariant& v = drawn[k];
        const QString name = QStringLiteral("variant-%1").arg(int(k) + 1, width, 10, QLatin1Char('0'));
        files.emplace_back(name + QStringLiteral(".vmtask"), WriteTask(v.task));
        // The key: the trace task run writes of the file with its defaults.
        files.emplace_back(name + QStringLiteral("-key.csv"), TaskTraceCsv(v.task, TaskRunSetup()));
        ClassVariant entry{name, v.seed, v.identifier, v.faults};
        // Without bounds the search has counted no faults, so a run with the default setup
        // supplies the one number that goes with the one strategy above.
        if (!request.bounds) {
            TaskRunSetup setup;
            entry.faults = {RunCourseOf(v.task, setup).faults};
        }
        list.push_back(entry);
    }
    // Added last and so saved last: the list appears in the folder after the files it names.
    files.emplace_back(ClassFileName, WriteClassCsv(strategies, list));

    // The folder is touched only now, so a search that finds no seed leaves no empty folder
    // behind.
    const bool made = prepareFolder(folder, command);
    std::vector<QString> saved;
    try {
        for (const auto& [name, bytes] : files) {
            const QString path = QDir(folder).filePath(name);
            SaveFileBytes(bytes, path);
            // Recorded after the save has returned, so the clean-up below removes files this
            // command has written and no others.
            saved.push_back(path);
        }
    } catch (const FileError& error) {
        // Halfway: what was written goes, and the folder if it was made.
        for (const QString& path : saved)
            QFile::remove(path);
        // rmdir removes an empty folder, which is why the files have to go first.
        if (made)
            QDir().rmdir(folder);
        fail(command, error.text());
    }
    // `list` was filled from `drawn` in the same loop, so one index fits both. The notes start
    // only when the whole class has been saved.
    for (std::size_t k = 0; k < drawn.size(); ++k)
        err << command << QStringLiteral(": ") << list[k].name << QStringLiteral(": ") << variantNote(drawn[k], request) << u'\n';
    return 0;
}

// Joins the answers files of a folder with the class list of batch by the identifier of the
// variant. A file that cannot be read or parsed stops the command; one that merely does not count
// is skipped with a note.
int taskGrade(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("vmsim task grade");
    const QCommandLineOption key(QStringLiteral("key"), QString(), QStringLiteral("folder"));
    const QCommandLineOption output = outputOption();
    Parsed p;
    if (parseTaskCommand(p, arguments, {key, output}, {}, command, out))
        return 0;
    const QStringList folders = p.parser.positionalArguments();
    if (folders.size() > 1)
        fail(command, CommandLine::tr("лишний аргумент %1: папка ответов одна %2").arg(QuoteOutside(folders[1]), taskHelpHint()));
    if (folders.isEmpty())
        fail(command, CommandLine::tr("не задана папка с файлами ответов %1").arg(taskHelpHint()));
    if (!p.parser.isSet(key) || p.parser.value(key).isEmpty())
        fail(command, CommandLine::tr("не задана папка класса: нужен --key ПАПКА %1").arg(taskHelpHint()));
    const QString target = requireOutput(p.parser, output, command, CommandLine::tr("не задан файл итогов: нужен -o ФАЙЛ или -o -"));

    const QString classPath = QDir(p.parser.value(key)).filePath(ClassFileName);
    // The size limit is given to the reader, so a huge file is refused rather than parsed. The
    // text passed along is the message for a failed read.
    const ClassReadResult classList = ReadClassCsv(readInput(classPath, MaxClassFileBytes, command,
                                                             CommandLine::tr("не удалось прочитать список класса %1: %2")));
    if (!classList.ok)
        fail(command, CommandLine::tr("%1: %2").arg(QuoteOutside(classPath), classList.error));

    const QString answers = folders.first();
    const QFileInfo answersInfo(answers);
    if (!answersInfo.isDir())
        fail(command, CommandLine::tr("%1: папки ответов нет или это не папка").arg(QuoteOutside(answers)));
    // Sorted by name because the order decides which of two works by one student is counted: the
    // first one.
    const QStringList names = QDir(answers).entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Hidden, QDir::Name);
    if (names.isEmpty())
        fail(command, CommandLine::tr("%1: в папке нет файлов ответов *.csv").arg(QuoteOutside(answers)));
    if (names.size() > MaxAnswersFiles)
        fail(command, CommandLine::tr("%1: файлов ответов больше %2").arg(QuoteOutside(answers)).arg(MaxAnswersFiles));

    // Every file is read and checked before anything is told or written.
    std::vector<std::pair<QString, AnswersSum>> sums;
    for (const QString& name : names) {
        const QString path = QDir(answers).filePath(name);
        const AnswersReadResult read = ReadAnswersCsv(readInput(path, MaxAnswersFileBytes, command,
                                                                CommandLine::tr("не удалось прочитать файл ответов %1: %2")));
        if (!read.ok)
            fail(command, CommandLine::tr("%1: %2").arg(QuoteOutside(path), read.error));
        // Keeps the path with the result, as the notes below name the file concerned.
        sums.emplace_back(path, read.sum);
    }
    std::vector<GradeLine> lines;
    std::vector<std::pair<std::pair<QString, QString>, QString>> seen; // (student, group) → file
    QStringList notes;
    for (const auto& [path, sum] : sums) {
        // The identifier ties an answers file to its variant, so renaming the answers file changes
        // nothing.
        const auto variant = std::find_if(classList.variants.begin(), classList.variants.end(),
                                          [&](const ClassVariant& v) { return v.identifier == sum.variant; });
        if (variant == classList.variants.end()) {
            notes.append(CommandLine::tr("%1: вариант %2 не из этого класса — не учтён").arg(QuoteOutside(path), sum.variant));
            // Skipped before the student is entered in `seen`. If a.csv holds a foreign variant
            // and b.csv a proper one by the same student, b.csv is counted and not taken for a
            // repeat.
            continue;
        }
        // Student and group together make the key, compared exactly: the same name in another
        // group is another person, and a different spelling is too.
        const std::pair<QString, QString> who{sum.student, sum.group};
        const auto before = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == who; });
        if (before != seen.end()) {
            notes.append(CommandLine::tr("%1: повтор работы %2 (группа %3), первая — %4 — не учтён")
                             .arg(QuoteOutside(path), QuoteOutside(sum.student), QuoteOutside(sum.group), QuoteOutside(before->second)));
            continue;
        }
        seen.emplace_back(who, path);
        // The table shows the variant's name from class.csv, such as variant-01, instead of its
        // identifier.
        lines.push_back(GradeLine{sum.student, sum.group, variant->name, sum.form, sum.right, sum.questions, sum.tries});
    }
    writeOutput(target, WriteGradeCsv(lines), out, command);
    if (!reachedOut(out))
        return 0;
    // Skipped works do not change the status: the table has been written and the command still
    // returns 0.
    for (const QString& note : notes)
        err << command << QStringLiteral(": ") << note << u'\n';
    return 0;
}

int taskQuiz(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = QStringLiteral("vmsim task quiz");
    VariantOptions o;
    const QCommandLineOption countOption(QStringLiteral("count"), QString(), QStringLiteral("K"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("moodle|gift"));
    const QCommandLineOption output = outputOption();
    Parsed p;
    if (parseTaskCommand(p, arguments, o.valued() << countOption << format << output, {o.distinct}, command, out))
        return 0;
    requireNoPositional(p.parser, taskHelpHint(), command);
    const int variants = count(p.parser, countOption, command);
    // The last argument lets --steps stand without --faults and supplies the number of commands
    // when only --faults is given.
    const VariantRequest request = readVariant(p.parser, o, command, DefaultQuizSteps);
    // The same choice that readVariant makes for the bounds, so with --faults the commands checked
    // are exactly the ones asked about.
    const int steps = request.steps.value_or(DefaultQuizSteps);
    if (!p.parser.isSet(format))
        fail(command, CommandLine::tr("не задан --format: moodle или gift %1").arg(taskHelpHint()));
    // optionChoice gives the position in the list passed to it, so 0 is moodle. Reordering that
    // list would swap the two formats.
    const bool moodle = optionChoice(p.parser, format, {QStringLiteral("moodle"), QStringLiteral("gift")},
                                     CommandLine::tr("--format %1: допустимы moodle и gift"), command)
        == 0;
    const QString target = requireOutput(p.parser, output, command, CommandLine::tr("не задан файл вопросов: нужен -o ФАЙЛ или -o -"));

    std::vector<QuizVariant> quiz;
    const std::vector<DrawnVariant> drawn = drawVariants(request, variants, command);
    // The seed is the default one of a run, as in `task run` without --seed, so a random strategy
    // picks its frames from the same seed in both.
    for (const DrawnVariant& v : drawn)
        quiz.push_back(QuizVariantOf(v.task, steps, TaskRunSetup().seed));
    writeOutput(target, moodle ? WriteMoodleQuiz(quiz) : WriteGiftQuiz(quiz), out, command);
    if (!reachedOut(out))
        return 0;
    for (const DrawnVariant& v : drawn)
        err << command << QStringLiteral(": ") << variantNote(v, request) << u'\n';
    return 0;
}

} // namespace

int RunTaskCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // value(2) gives an empty string when the argument is missing, which the isEmpty() check
    // further down reports as no command given.
    const QString sub = arguments.value(2);
    if (sub == QStringLiteral("new"))
        return taskNew(arguments, out, err);
    if (sub == QStringLiteral("run"))
        return taskRun(arguments, out, err);
    if (sub == QStringLiteral("batch"))
        return taskBatch(arguments, out, err);
    if (sub == QStringLiteral("grade"))
        return taskGrade(arguments, out, err);
    if (sub == QStringLiteral("quiz"))
        return taskQuiz(arguments, out, err);
    if (sub == QStringLiteral("listing"))
        return taskListing(arguments, out);
    // From here on no command has matched, so messages carry the common prefix without a command's
    // name.
    const QString command = QStringLiteral("vmsim task");
    if (sub == QStringLiteral("-h") || sub == QStringLiteral("--help")) {
        // Nothing may follow the help option here, whereas `task new --help` and the like are
        // handled by the parser of that command.
        if (arguments.size() > 3)
            fail(command, CommandLine::tr("лишний аргумент %1 после %2").arg(QuoteOutside(arguments[3]), sub));
        out << CommandLine::taskHelp();
        return 0;
    }
    if (sub.isEmpty())
        fail(command, CommandLine::tr("не задана команда: new, run, batch, grade, quiz или listing %1").arg(taskHelpHint()));
    // fail does not return, which is why the function can end without a return statement.
    fail(command, CommandLine::tr("неизвестная команда %1; допустимы: new, run, batch, grade, quiz, listing, --help").arg(QuoteOutside(sub)));
}

void SetTaskListingPainter(TaskListingPainter painter, std::optional<QByteArray> checkedTask)
{
    // Both values are replaced together. Passing no bytes clears those of an earlier call, and
    // taskListing then reads the file named in its arguments.
    listingPainter() = std::move(painter);
    listingTaskBytes() = std::move(checkedTask);
}

QByteArray CheckedListingTask()
{
    // Returns a copy and leaves the stored bytes in place. An empty array stands for none kept.
    return listingTaskBytes().value_or(QByteArray());
}

bool IsTaskListing(int argc, const char* const argv[])
{
    // The count is tested before argv[1] and argv[2] are read. It works on the raw arguments, so
    // it needs no application object.
    return argc >= 3 && std::strcmp(argv[1], "task") == 0 && std::strcmp(argv[2], "listing") == 0;
}

QString CommandLine::taskHelp()
{
    // Each of the three texts numbers its markers from %1 and is filled before they are joined. An
    // arg() call fills the lowest number still left, so the order of the calls matters: in this
    // first text no %10 exists, and after the limit on commands at %9 the default seed goes to %11
    // and the size in megabytes to %12. The numbers come from the constants the checks use, so a
    // changed limit shows up here by itself.
    return tr("Использование:\n"
              "  vmsim task new --pages V --jumps J --accesses A --frames P --kb K --seed S\n"
              "                 [--strategy СТРАТЕГИЯ] -o ФАЙЛ.vmtask\n"
              "  vmsim task run ФАЙЛ.vmtask [--strategy СТРАТЕГИЯ] [--steps N] [--seed S]\n"
              "                 --trace ФАЙЛ.csv | --trace -\n"
              "\n"
              "task new составляет задание: пять чисел диалога параметров с его проверками\n"
              "и листинг, который генератор составляет из зерна. Одно зерно даёт один и тот\n"
              "же файл на любой машине и в любой версии программы, другое — другой вариант.\n"
              "  --pages V            количество виртуальных страниц, от 2 до %1\n"
              "  --jumps J            количество операций перехода, от 1 до %2\n"
              "  --accesses A         количество операций доступа к данным, от 1 до %2\n"
              "  --frames P           количество кадров (физических страниц), меньше V\n"
              "  --kb K               размер страницы в КБ, от 1 до %3; V × K не больше %4\n"
              "  --seed S             зерно, от 0 до %5\n"
              "  --strategy СТРАТЕГИЯ стратегия задания: %6\n"
              "                       (по умолчанию %7)\n"
              "  -o, --output ФАЙЛ    файл задания; он записывается целиком или не меняется;\n"
              "                       «-» — вывести задание в stdout\n"
              "\n"
              "task run выполняет задание, как окно: «Загрузка», затем «Выполнение» с первой\n"
              "строки листинга по ходу программы, N раз или до конца файла, и записывает\n"
              "трассу: по строке на каждое обращение к странице, первой — обращение\n"
              "загрузки к странице 0. CSV в UTF-8 с BOM и концами строк CRLF, столбцы\n"
              "  %8\n"
              "  ФАЙЛ.vmtask          файл задания, не больше %12 МБ; «-» — из stdin\n"
              "  --strategy СТРАТЕГИЯ стратегия замещения (по умолчанию — стратегия задания)\n"
              "  --steps N            команд «Выполнение» не больше N, от 0 до %9\n"
              "                       (по умолчанию столько, сколько строк в листинге)\n"
              "  --seed S             зерно генератора случайных кадров для rnd\n"
              "                       (по умолчанию %11)\n"
              "  --trace ФАЙЛ         файл трассы; «-» — вывести трассу в stdout (без BOM,\n"
              "                       концы строк LF)\n"
              "\n"
              "  -h, --help           эта справка\n")
               .arg(TaskFormat::MaxVirtualPages)
               .arg(TaskFormat::MaxCount)
               .arg(TaskFormat::MaxPageSizeKb)
               .arg(TaskFormat::MaxPagesTimesKb)
               .arg(MaxSeed)
               .arg(StrategyKeysIn(StrategyPlace::TaskFile), StrategyKey(StrategiesIn(StrategyPlace::TaskFile).front()))
               .arg(QString::fromLatin1(TraceHeader))
               .arg(TaskRunLimits::MaxCommands)
               .arg(TaskRunSetup().seed)
               .arg(TaskFormat::MaxFileBytes / (1024 * 1024))
        + tr("\n"
             "Честные варианты и класс:\n"
             "  vmsim task new … --faults МИН-МАКС --steps N [--strategies lru,fifo]\n"
             "                 [--distinct] -o ФАЙЛ.vmtask\n"
             "  vmsim task run ФАЙЛ.vmtask … --summary\n"
             "  vmsim task batch --count N --seed S [параметры task new] -o ПАПКА\n"
             "  vmsim task grade ПАПКА-ОТВЕТОВ --key ПАПКА -o ФАЙЛ.csv | -o -\n"
             "  vmsim task quiz --count K --seed S [параметры task new] [--steps N]\n"
             "                 --format moodle|gift -o ФАЙЛ | -o -\n"
             "\n"
             "  --faults МИН-МАКС    task new перебирает зёрна S, S+1, … (не больше %1) и\n"
             "                       берёт первое, при котором первые N команд прогона не\n"
             "                       зацикливаются (правило окна), не доходят до конца файла\n"
             "                       и дают от МИН до МАКС сбоев (обращение загрузки не\n"
             "                       считается) под каждой стратегией; зерно и вариант —\n"
             "                       в stderr; не нашлось — код 2\n"
             "  --steps N            сколько команд проверять, от 1 до %2\n"
             "  --strategies СПИСОК  стратегии проверки через запятую (по умолчанию —\n"
             "                       стратегия задания): %3\n"
             "  --distinct           числа сбоев стратегий должны различаться\n"
             "  --summary            task run: сбои каждой стратегии в stderr\n"
             "\n"
             "task run пишет в stderr замечание, если прогон зациклился или дошёл до конца\n"
             "файла (код 0).\n"
             "\n"
             "task batch составляет класс в новой или пустой папке: variant-01.vmtask …,\n"
             "ключи ответов variant-01-key.csv … (трасса task run по умолчанию) и class.csv\n"
             "(variant,seed,identifier и faults_<стратегия>); каждый вариант — следующее\n"
             "подходящее зерно после зерна предыдущего. Сбой посередине убирает написанное.\n"
             "  --count N            число вариантов, от 1 до %4\n"
             "\n"
             "task grade читает файлы ответов *.csv, сохранённые окном в режиме проверки,\n"
             "с заголовком\n"
             "  %5\n"
             "находит вариант каждого по идентификатору в class.csv папки --key и пишет\n"
             "итоги класса: student,group,variant,form,right,questions,tries. Файлы чужих\n"
             "вариантов и повторные работы студента называются в stderr и не учитываются.\n"
             "\n"
             "task quiz пишет K вопросов о первых N командах (по умолчанию %6) вариантов:\n"
             "какие обращения вызывают прерывание, какие страницы уходят на диск, сколько\n"
             "всего прерываний. moodle — Moodle XML (вопрос «Вложенные ответы» на вариант),\n"
             "gift — GIFT; каждый вопрос называет идентификатор варианта.\n")
              .arg(MaxSeedTries)
              .arg(TaskRunLimits::MaxCommands)
              .arg(StrategyKeysIn(StrategyPlace::TaskFile))
              .arg(MaxClassCount)
              .arg(QLatin1String(AnswersHeader))
              .arg(DefaultQuizSteps)
        + tr("\n"
             "Листинг для печати:\n"
             "  vmsim task listing ФАЙЛ.vmtask -o ФАЙЛ.pdf | -o -\n"
             "\n"
             "task listing пишет PDF (A4) для работы на бумаге: имя файла задания,\n"
             "идентификатор варианта, пять параметров и стратегию, затем все строки\n"
             "листинга, как их показывает окно; страницы пронумерованы, заголовок таблицы\n"
             "повторяется на каждой. «-» вместо ФАЙЛ.vmtask — из stdin, -o - — в stdout.\n")
        + exitStatusHelp();
}
