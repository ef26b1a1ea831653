/*
 * Runs the commands of vmsim that need no window: counting the page faults of replacement
 * strategies on a reference string, making a task file, tracing the run of one, and showing help
 * or the version. WantsCommandLine judges by the first argument whether a command or the window is
 * wanted; RunCommandLine takes out --lang, sets the language, and passes the remaining list to
 * analyze() or task(). A command turns its arguments into checked values, computes through the
 * analysis modules and writes its result last, so a refusal leaves the output stream empty.
 * Helpers at any depth refuse by throwing Failure, which RunCommandLine catches, prints as one
 * line and turns into the exit status. Commands receive the list with the program name at index 0
 * and the command at index 1, so they find their own options by fixed position.
 */
#include "cli/CommandLine.h"

#include "analysis/FrameSweep.h"
#include "analysis/RunTrace.h"
#include "analysis/SeededListing.h"
#include "analysis/StrategyReplay.h"
#include "analysis/TaskFile.h"
#include "analysis/TaskRun.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Used only where the computation itself came back incomplete or empty; whatever the user can
// correct ends with ExitBadArguments.
constexpr int ExitInternalError = 1;
constexpr int ExitBadArguments = 2;
// Page numbers are 16-bit, as in the run's own references.
constexpr int MaxPages = 65536;
// The seed goes into the JSON document as an exact integer.
constexpr std::uint64_t MaxSeed = std::uint64_t(std::numeric_limits<qint64>::max());


// Carries the translation context for the free functions below, which call CommandLine::tr because
// they have no class of their own. Moving a text to another context would detach it from its
// translation. No object of it is made here.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    static QString programHelp();
    static QString analyzeHelp();
    static QString taskHelp();
};

// Why the command line stops: its one line, given where it is found and
// printed once, and the exit status.
struct Failure {
    QString line;
    // The default lets fail() give the line alone. The two internal errors set the status
    // explicitly.
    int status = ExitBadArguments;
};

// Being noreturn lets callers dereference an optional right after their check, and lets a function
// that returns a value end in fail() without a return statement. The throw unwinds through the
// caller, so local files and buffers are released on the way.
[[noreturn]] void fail(const QString& command, const QString& message)
{
    throw Failure{command + QStringLiteral(": ") + message};
}

// Shorthand for the analyze parser and its list readers, which serve this one command. Helpers
// shared with the task commands take the command name as a parameter instead.
[[noreturn]] void failAnalyze(const QString& message)
{
    fail(QStringLiteral("vmsim analyze"), message);
}

// A name or a value from the arguments as a message quotes it.
QString quoted(const QString& text)
{
    return CommandLine::tr("«%1»").arg(text);
}

bool isDecimal(QStringView text)
{
    // The emptiness test is needed because all_of is true for an empty range. Only ASCII digits
    // pass, so a sign, an inner blank or a digit of another script is refused.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A decimal number without sign; a number too large for 64 bits reads as
// the largest one, which every range check refuses.
std::optional<std::uint64_t> decimal(QStringView text)
{
    // With the digits checked first, a failed conversion below can only mean overflow, never bad
    // characters. So "12a" gives nullopt, while 18446744073709551616, one more than 64 bits hold,
    // reads as 18446744073709551615.
    if (!isDecimal(text))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    return ok ? value : std::numeric_limits<std::uint64_t>::max();
}

// Feeds both the help text and the message about an unknown strategy, so the two list the same
// keys in the same order as the default run of analyze.
QString strategyKeys()
{
    QStringList keys;
    for (const ReplayStrategy s : AllReplayStrategies())
        keys << StrategyKey(s);
    return keys.join(QStringLiteral(", "));
}

enum class Format { Table, Csv, Json };

// A checked request, as parseAnalysis returns it: at least one reference, each below pages; pages
// from 2 to 65536; each frame count from 1 to pages - 1. compute() and the three writers rely on
// this and do not check again.
struct Analysis {
    std::vector<std::uint16_t> references;
    std::vector<ReplayStrategy> strategies; // in the order given, each once
    std::vector<int> frames;                // ascending, each once
    int pages = 0;
    ReplayStart start = ReplayStart::Warm;
    // Taken from a default ReplaySetup, so the default seed is defined in one place and the help
    // prints the same value.
    std::uint64_t seed = ReplaySetup().seed;
    Format format = Format::Table;
};

// The faults of one strategy: faults[k] with frames[k] of the analysis.
struct Curve {
    ReplayStrategy strategy;
    std::vector<int> faults;
};

// --frames: "3", "1-8", "3,4", "1-3,6": closed intervals, checked against
// the pages once their number is known.
std::vector<std::pair<std::uint64_t, std::uint64_t>> frameIntervals(const QString& text)
{
    // One text for each malformed item, built up front because it quotes the whole option rather
    // than the item at fault.
    const QString wrong = CommandLine::tr("--frames %1: ожидается число кадров, диапазон (1-8) "
                                          "или их список через запятую (3,4 или 1-3,6)")
                              .arg(quoted(text));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> intervals;
    for (const QString& item : text.split(u',')) {
        const QString part = item.trimmed();
        // Only the first dash splits the item. "1-8" gives 1 and 8; "1-2-3" leaves "2-3" as the
        // upper end, which is not decimal; "-3" leaves an empty lower end. The last two are
        // refused, as is the empty item after a trailing comma.
        const qsizetype dash = part.indexOf(u'-');
        const auto low = decimal(QStringView(part).left(dash < 0 ? part.size() : dash).trimmed());
        // A single count becomes an interval with equal ends: "1-3,6" gives (1,3) and (6,6), so
        // the caller needs no separate case for it.
        const auto high = dash < 0 ? low : decimal(QStringView(part).mid(dash + 1).trimmed());
        if (!low || !high)
            failAnalyze(wrong);
        if (*low > *high)
            failAnalyze(CommandLine::tr("--frames %1: в диапазоне %2 начало больше конца")
                            .arg(quoted(text), quoted(part)));
        // The ends stay 64-bit and unexpanded, since an interval such as 1-99999999999 has not
        // been compared with the number of pages yet.
        intervals.emplace_back(*low, *high);
    }
    return intervals;
}

// Reads the keys in any letter case and keeps the order given, which becomes the order of the
// result rows. A repeated strategy is dropped without a message: "lru,fifo,LRU" gives lru and
// fifo. An empty item, as in "lru,,fifo", is refused.
std::vector<ReplayStrategy> strategyList(const QString& text)
{
    std::vector<ReplayStrategy> strategies;
    for (const QString& item : text.split(u',')) {
        const QString key = item.trimmed().toLower();
        if (key.isEmpty())
            failAnalyze(CommandLine::tr("--strategies %1: пустое имя стратегии").arg(quoted(text)));
        const auto strategy = StrategyFromKey(key);
        if (!strategy)
            failAnalyze(CommandLine::tr("неизвестная стратегия %1; допустимы: %2").arg(quoted(item.trimmed()), strategyKeys()));
        // A linear search is enough, as the list never grows past the number of known strategies.
        if (std::find(strategies.begin(), strategies.end(), *strategy) == strategies.end())
            strategies.push_back(*strategy);
    }
    return strategies;
}

// Returns the text undivided; referenceList splits and checks it the same way as the value of
// --refs. An empty file is not refused here but there, where no reference is found.
QString readReferencesFile(const QString& path)
{
    // A missing path and a directory are told apart before opening, so that the user gets the
    // precise reason instead of the general message about reading.
    const QFileInfo info(path);
    if (!info.exists())
        failAnalyze(CommandLine::tr("файл обращений %1 не найден").arg(quoted(path)));
    if (info.isDir())
        failAnalyze(CommandLine::tr("%1 — каталог, а не файл обращений").arg(quoted(path)));
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // readAll() returns an empty array both for an empty file and for a failed read, so the
    // outcome is judged by the state of the file: not open means open() failed, an error code
    // means the read broke off.
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        failAnalyze(CommandLine::tr("файл обращений %1 не удаётся прочитать").arg(quoted(path)));
    return QString::fromUtf8(bytes);
}

// The page numbers, separated by blanks, commas or line ends; below
// pageCount when it is given, 16-bit in any case. where names the source in
// the messages.
std::vector<std::uint16_t> referenceList(const QString& text, const QString& where, std::optional<int> pageCount)
{
    // Static, so the pattern is compiled once. A run of blanks and commas counts as one separator,
    // and empty parts are skipped: "7, 0  1," yields 7, 0 and 1.
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    std::vector<std::uint16_t> references;
    for (const QString& item : text.split(separators, Qt::SkipEmptyParts)) {
        // Counted from 1 for the messages, and taken before the push, so it is the position of the
        // item being read.
        const auto number = references.size() + 1;
        const auto page = decimal(item);
        if (!page)
            failAnalyze(CommandLine::tr("%1: обращение №%2 %3 — не номер страницы")
                            .arg(where, QString::number(number), quoted(item)));
        // This check comes before the 16-bit one so that the message names --pages when the user
        // gave it. With --pages 8, page 8 is refused and page 7 passes.
        if (pageCount && *page >= std::uint64_t(*pageCount))
            failAnalyze(CommandLine::tr("%1: обращение №%2 к странице %3, а страниц %4 (--pages): номера от 0 до %5")
                            .arg(where, QString::number(number), item, QString::number(*pageCount),
                                 QString::number(*pageCount - 1)));
        if (*page >= std::uint64_t(MaxPages))
            failAnalyze(CommandLine::tr("%1: обращение №%2 к странице %3, а номера страниц — от 0 до %4")
                            .arg(where, QString::number(number), item, QString::number(MaxPages - 1)));
        // The narrowing loses nothing, because the checks above leave at most 65535.
        references.push_back(std::uint16_t(*page));
    }
    // Callers take the largest element and divide by the number of references, so an empty list
    // must not get past this point.
    if (references.empty())
        failAnalyze(CommandLine::tr("%1: нет ни одного обращения").arg(where));
    return references;
}

// An option as written (before any "=value") and its name.
QString nameOf(const QString& argument)
{
    // "--frames=3" gives "frames" and "-o" gives "o". A plain value such as "7" gives an empty
    // name, and so does a lone "-", which is why "--trace -" is not mistaken for an option.
    const QString option = argument.section(u'=', 0, 0);
    return option.startsWith(u'-') ? option.mid(option.startsWith(QStringLiteral("--")) ? 2 : 1) : QString();
}

// An option's name as it is written: -o, --frames.
QString written(const QString& name)
{
    // Callers pass the last of an option's names, which is the long one where there are two, so -o
    // is reported as --output.
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Parses the arguments after the command's own words (given) with the
// command's options; every failure of the parser is one line of the
// command (the parser's own messages are English).
void parseOptions(QCommandLineParser& parser, const QStringList& given, const QList<QCommandLineOption>& valued,
                  const QCommandLineOption& help, const QString& command)
{
    // The parser skips the first item as the program name, and given has already lost its own, so
    // one is put in front. Without it the first real argument would be ignored.
    if (!parser.parse(QStringList{QStringLiteral("vmsim")} + given)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            // The parser gives the bare name only. The fallback writes it with standard dashes;
            // the loop below prefers what the user typed, so "-foo=3" is reported as "-foo".
            QString writtenName = written(unknown.first());
            for (const QString& argument : given) {
                // After a bare "--" the parser treats arguments as positional, so an option-like
                // word there is not the one it complained about.
                if (argument == QStringLiteral("--"))
                    break;
                if (nameOf(argument) == unknown.first()) {
                    writtenName = argument.section(u'=', 0, 0);
                    break;
                }
            }
            fail(command, CommandLine::tr("неизвестный параметр %1 (см. %2 --help)").arg(quoted(writtenName), command));
        }
        // An option takes the next argument as its value whatever it is: a
        // value goes missing only after the last argument.
        const QString last = given.value(given.size() - 1);
        for (const QCommandLineOption& option : valued) {
            // A last argument that contains "=" did bring a value, so only a bare option name
            // counts as missing one. "--refs 1 --frames" is reported for --frames.
            if (!last.contains(u'=') && option.names().contains(nameOf(last)))
                fail(command, CommandLine::tr("у параметра %1 нет значения").arg(quoted(last)));
        }
        // What is left: a value given to the one option without one.
        fail(command, CommandLine::tr("у параметра -h, --help не бывает значения"));
    }
    // "--refs --frames 3": the parser took --frames for the value of --refs.
    for (const QCommandLineOption& option : valued) {
        // Runs after a successful parse. A value is suspicious only if it reads as one of this
        // command's own option names: "--frames" after "--refs" is refused, whereas "-5" is let
        // through here and left to the check of the value itself.
        for (const QString& value : parser.values(option)) {
            const QString name = nameOf(value);
            if (!name.isEmpty() && (help.names().contains(name) || std::any_of(valued.begin(), valued.end(), [&](const QCommandLineOption& o) {
                                        return o.names().contains(name);
                                    })))
                fail(command, CommandLine::tr("у параметра %1 нет значения").arg(quoted(written(option.names().last()))));
        }
    }
}

// Each option at most once.
void requireOnce(const QCommandLineParser& parser, const QList<QCommandLineOption>& valued, const QString& command)
{
    // values() gathers an option's values under each of its names, so "-o a --output b" counts as
    // two. Without this check a repeated option would go through with just one of its values used.
    // Help is not in the list, so repeating it does no harm.
    for (const QCommandLineOption& option : valued) {
        if (parser.values(option).size() > 1)
            fail(command, CommandLine::tr("параметр %1 задан больше одного раза").arg(written(option.names().last())));
    }
}

// The analysis the arguments ask for; none for --help.
std::optional<Analysis> parseAnalysis(const QStringList& arguments)
{
    // Works in a fixed order: syntax, stray arguments, help, repeated and missing options, then
    // the values. The first problem met is the one reported. No option gets a description, since
    // the help text comes from analyzeHelp().
    QCommandLineParser parser;
    // -refs is --refs, not -r -e -f -s.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption refs(QStringLiteral("refs"), QString(), QStringLiteral("refs"));
    const QCommandLineOption refsFile(QStringLiteral("refs-file"), QString(), QStringLiteral("file"));
    const QCommandLineOption frames(QStringLiteral("frames"), QString(), QStringLiteral("frames"));
    const QCommandLineOption start(QStringLiteral("start"), QString(), QStringLiteral("start"));
    const QCommandLineOption strategies(QStringLiteral("strategies"), QString(), QStringLiteral("list"));
    const QCommandLineOption pages(QStringLiteral("pages"), QString(), QStringLiteral("pages"));
    const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("seed"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("format"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    // One list serves both the parser and the checks on missing, swallowed and repeated values. A
    // new option with a value has to be added here, or it is neither recognised nor checked.
    const QList<QCommandLineOption> valued{refs, refsFile, frames, start, strategies, pages, seed, format};
    parser.addOptions(valued);
    parser.addOption(help);

    // Drops the program name and the word analyze. --lang is already gone from the list, so these
    // positions hold wherever the user wrote it.
    const QStringList given = arguments.mid(2);
    parseOptions(parser, given, valued, help, QStringLiteral("vmsim analyze"));
    if (!parser.positionalArguments().isEmpty())
        failAnalyze(CommandLine::tr("лишний аргумент %1 (см. vmsim analyze --help)").arg(quoted(parser.positionalArguments().first())));
    // Asked before the required options are checked, so that "vmsim analyze --help" works alone,
    // but after the parse, so that a mistyped option beside it is still reported.
    if (parser.isSet(help))
        return std::nullopt;
    requireOnce(parser, valued, QStringLiteral("vmsim analyze"));
    if (parser.isSet(refs) && parser.isSet(refsFile))
        failAnalyze(CommandLine::tr("обращения задаются либо --refs, либо --refs-file, но не обоими"));
    if (!parser.isSet(refs) && !parser.isSet(refsFile))
        failAnalyze(CommandLine::tr("не заданы обращения: нужен --refs или --refs-file (см. vmsim analyze --help)"));
    if (!parser.isSet(frames))
        failAnalyze(CommandLine::tr("не задано число кадров: нужен --frames (см. vmsim analyze --help)"));

    Analysis analysis;
    if (parser.isSet(format)) {
        // Any letter case, as the strategies' names.
        const QString value = parser.value(format).trimmed().toLower();
        if (value == QStringLiteral("table"))
            analysis.format = Format::Table;
        else if (value == QStringLiteral("csv"))
            analysis.format = Format::Csv;
        else if (value == QStringLiteral("json"))
            analysis.format = Format::Json;
        else
            failAnalyze(CommandLine::tr("неизвестный формат %1; допустимы: table, csv, json")
                            .arg(quoted(parser.value(format))));
    }
    if (parser.isSet(start)) {
        const auto value = StartFromKey(parser.value(start).trimmed().toLower());
        if (!value)
            failAnalyze(CommandLine::tr("неизвестное начало %1; допустимы: %2, %3")
                            .arg(quoted(parser.value(start)), StartKey(ReplayStart::Warm), StartKey(ReplayStart::Cold)));
        analysis.start = *value;
    }
    // The default includes rnd only if AllReplayStrategies() does; the JSON writer looks at this
    // list to decide whether a seed belongs in the document.
    analysis.strategies = parser.isSet(strategies) ? strategyList(parser.value(strategies)) : AllReplayStrategies();
    if (parser.isSet(seed)) {
        const auto value = decimal(parser.value(seed));
        if (!value || *value > MaxSeed)
            failAnalyze(CommandLine::tr("--seed %1: зерно должно быть целым числом от 0 до %2")
                            .arg(quoted(parser.value(seed)), QString::number(MaxSeed)));
        analysis.seed = *value;
    }
    // Stays empty when --pages is not given. That tells referenceList to check only the 16-bit
    // limit, and lets the count be derived from the references afterwards.
    std::optional<int> pageCount;
    if (parser.isSet(pages)) {
        const auto value = decimal(parser.value(pages));
        // At least 2 pages, because a frame count must be at least 1 and less than the number of
        // pages.
        if (!value || *value < 2 || *value > std::uint64_t(MaxPages))
            failAnalyze(CommandLine::tr("--pages %1: число страниц должно быть целым от 2 до %2")
                            .arg(quoted(parser.value(pages)), QString::number(MaxPages)));
        pageCount = int(*value);
    }
    const QString framesText = parser.value(frames);
    // The form of --frames is checked before the references are read; its range has to wait,
    // because without --pages the number of pages follows from the references. A malformed list is
    // thus reported without opening the file.
    const auto intervals = frameIntervals(framesText);

    const bool fromFile = parser.isSet(refsFile);
    const QString where = fromFile ? CommandLine::tr("файл %1").arg(quoted(parser.value(refsFile)))
                                   : QStringLiteral("--refs");
    analysis.references =
        referenceList(fromFile ? readReferencesFile(parser.value(refsFile)) : parser.value(refs), where, pageCount);
    // By default, every page up to the largest one referenced.
    analysis.pages = pageCount ? *pageCount : 1 + *std::max_element(analysis.references.begin(), analysis.references.end());
    // Only the derived count can fail here, as an explicit one is at least 2. For "0 0 0" the
    // largest page is 0, so pages is 1 and no frame count from 1 to 0 exists.
    if (analysis.pages < 2)
        failAnalyze(CommandLine::tr("%1: все обращения — к странице 0; задайте --pages не меньше 2").arg(where));

    // Both ends are checked before the interval is expanded. This bounds the loop below to fewer
    // than 65536 values and makes the cast to int exact; expanding first would let one huge upper
    // end fill the memory.
    for (const auto& [low, high] : intervals) {
        for (const std::uint64_t n : {low, high}) {
            if (n < 1 || n >= std::uint64_t(analysis.pages))
                failAnalyze(CommandLine::tr("--frames %1: число кадров %2 вне диапазона от 1 до %3 "
                                            "(на одно меньше числа страниц, %4)")
                                .arg(quoted(framesText), QString::number(n), QString::number(analysis.pages - 1),
                                     QString::number(analysis.pages)));
        }
        for (std::uint64_t n = low; n <= high; ++n)
            analysis.frames.push_back(int(n));
    }
    // Intervals may overlap or come in any order: "3,1-3" expands to 3, 1, 2, 3 and ends as 1, 2,
    // 3. compute() needs the ascending order without repeats to recognise a range by its ends.
    std::sort(analysis.frames.begin(), analysis.frames.end());
    analysis.frames.erase(std::unique(analysis.frames.begin(), analysis.frames.end()), analysis.frames.end());
    return analysis;
}

// A range of frame counts goes through the sweep (one pass for the stack
// algorithms, the others in parallel); separate counts are replayed one by one.
std::vector<Curve> compute(const Analysis& a)
{
    std::vector<Curve> curves;
    // In a sorted list without repeats the span equals the size exactly when no number is missing.
    // For 1-8 it is 8 - 1 + 1 = 8 with 8 entries, a range, and "3,4" counts as one too. For 1-3,6
    // it is 6 against 4 entries, so these are replayed singly. One count alone is never a range.
    const bool range = a.frames.size() > 1 && a.frames.back() - a.frames.front() + 1 == int(a.frames.size());
    if (range) {
        // The request carries the same pages, start, seed and references that the single replays
        // below get, so which branch is taken depends on the frame list alone.
        SweepRequest request;
        request.strategies = a.strategies;
        request.minFrames = a.frames.front();
        request.maxFrames = a.frames.back();
        request.virtualPages = a.pages;
        request.start = a.start;
        request.seed = a.seed;
        request.references = a.references;
        const SweepResult sweep = RunSweep(request);
        for (const SweepCurve& curve : sweep.curves)
            curves.push_back({curve.strategy, curve.faults});
    } else {
        for (const ReplayStrategy strategy : a.strategies) {
            Curve curve{strategy, {}};
            // Going through frames in order is what ties faults[k] to frames[k], the pairing the
            // writers index by.
            for (const int n : a.frames)
                curve.faults.push_back(Replay({strategy, n, a.pages, a.start, a.seed}, a.references).faults);
            curves.push_back(std::move(curve));
        }
    }
    return curves;
}

// Uses the strategy keys and a fixed English header, so the output is the same in either language;
// the table uses titles and translated headings instead.
QString csv(const Analysis& a, const std::vector<Curve>& curves)
{
    QString text = QStringLiteral("strategy,frames,references,faults\n");
    for (const Curve& curve : curves) {
        for (std::size_t k = 0; k < a.frames.size(); ++k)
            text += QStringLiteral("%1,%2,%3,%4\n")
                        .arg(StrategyKey(curve.strategy), QString::number(a.frames[k]),
                             QString::number(a.references.size()), QString::number(curve.faults[k]));
    }
    return text;
}

QString table(const Analysis& a, const std::vector<Curve>& curves)
{
    // The share with one decimal, its separator as the language writes it.
    const QString separator = CommandLine::tr(",", "the decimal separator of the shares in the table");
    // QString::number writes a dot whatever the locale, so replacing the dot is enough. For
    // example, 1 fault in 3 references is 33.333 percent, becomes "33.3", and then "33,3" where
    // the separator is a comma.
    const auto share = [&separator](double percent) {
        return QString::number(percent, 'f', 1).replace(u'.', separator);
    };
    QList<QStringList> rows{{CommandLine::tr("Стратегия"), CommandLine::tr("Кадров"), CommandLine::tr("Обращений"),
                             CommandLine::tr("Сбоев"), CommandLine::tr("Доля сбоев, %")}};
    // At least 1, as referenceList refuses an empty list, so the division for the share is
    // defined. The factor 100.0 makes it a floating-point division.
    const int references = int(a.references.size());
    for (const Curve& curve : curves) {
        for (std::size_t k = 0; k < a.frames.size(); ++k)
            rows.append({StrategyTitle(curve.strategy), QString::number(a.frames[k]), QString::number(references),
                         QString::number(curve.faults[k]),
                         share(100.0 * curve.faults[k] / references)});
    }
    // Widths start at 0 and are raised by each row, the headings included, so a column fits its
    // translated heading as well as its longest number.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    }
    QString text;
    for (const QStringList& row : rows) {
        // The name to the left, the numbers to the right.
        text += row[0].leftJustified(widths[0]);
        for (qsizetype c = 1; c < row.size(); ++c)
            text += QStringLiteral("  ") + row[c].rightJustified(widths[c]);
        text += u'\n';
    }
    return text;
}

QString json(const Analysis& a, const std::vector<Curve>& curves)
{
    // QJsonObject keeps its keys sorted, so the order of the inserts does not show in the output;
    // the arrays do keep theirs. Rows in results follow the strategies, then the frame counts.
    QJsonObject document;
    document.insert(QStringLiteral("pages"), a.pages);
    document.insert(QStringLiteral("start"), StartKey(a.start));
    // The seed is given only when rnd is among the strategies, so a reader must treat the key as
    // optional.
    if (std::find(a.strategies.begin(), a.strategies.end(), ReplayStrategy::Rnd) != a.strategies.end())
        document.insert(QStringLiteral("seed"), qint64(a.seed));
    document.insert(QStringLiteral("references"), qint64(a.references.size()));
    QJsonArray strategies;
    for (const ReplayStrategy s : a.strategies)
        strategies.append(StrategyKey(s));
    document.insert(QStringLiteral("strategies"), strategies);
    QJsonArray frames;
    for (const int n : a.frames)
        frames.append(n);
    document.insert(QStringLiteral("frames"), frames);
    QJsonArray results;
    for (const Curve& curve : curves) {
        for (std::size_t k = 0; k < a.frames.size(); ++k)
            results.append(QJsonObject{{QStringLiteral("strategy"), StrategyKey(curve.strategy)},
                                       {QStringLiteral("frames"), a.frames[k]},
                                       {QStringLiteral("references"), qint64(a.references.size())},
                                       {QStringLiteral("faults"), curve.faults[k]}});
    }
    document.insert(QStringLiteral("results"), results);
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

// Parses, computes, verifies, and only then writes. out stays untouched until a complete result
// exists, which keeps a failed command from leaving half a table behind.
int analyze(const QStringList& arguments, QTextStream& out)
{
    const std::optional<Analysis> parsed = parseAnalysis(arguments);
    if (!parsed) {
        out << CommandLine::analyzeHelp();
        return 0;
    }
    const Analysis& analysis = *parsed;
    const std::vector<Curve> curves = compute(analysis);
    // The writers index faults by the positions of frames without a bounds check, so a short curve
    // has to stop here. Failure is thrown directly because fail() would give the status for bad
    // arguments.
    if (curves.size() != analysis.strategies.size()
        || std::any_of(curves.begin(), curves.end(), [&](const Curve& c) { return c.faults.size() != analysis.frames.size(); }))
        throw Failure{QStringLiteral("vmsim analyze: ") + CommandLine::tr("внутренняя ошибка: расчёт вернул не все результаты"),
                      ExitInternalError};
    switch (analysis.format) {
    case Format::Table:
        out << table(analysis, curves);
        break;
    case Format::Csv:
        out << csv(analysis, curves);
        break;
    case Format::Json:
        out << json(analysis, curves);
        break;
    }
    return 0;
}

// vmsim task new / run: task files made from a seed, and the run of one
// as a trace.

QString taskHelpHint()
{
    return CommandLine::tr("(см. vmsim task --help)");
}

// A whole number of an option, at least 0; its range is checked by the caller.
std::uint64_t optionNumber(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command)
{
    const QString value = parser.value(option);
    // Blanks around the number are dropped, but a sign is refused. A number too large for 64 bits
    // comes back as the largest one, so a caller must compare with its own limit before narrowing.
    const auto number = decimal(value.trimmed());
    if (!number)
        fail(command, CommandLine::tr("%1 %2: ожидается целое число без знака")
                          .arg(written(option.names().last()), quoted(value)));
    return *number;
}

std::uint64_t optionSeed(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command)
{
    const auto value = decimal(parser.value(option).trimmed());
    if (!value || *value > MaxSeed)
        fail(command, CommandLine::tr("--seed %1: зерно должно быть целым числом от 0 до %2")
                          .arg(quoted(parser.value(option)), QString::number(MaxSeed)));
    return *value;
}

// A strategy key of the task file, in any letter case.
QString optionStrategy(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command)
{
    // Checked against the keys of the task file, not those of analyze, and returned in lower case,
    // the form in which the lookup found it.
    const QString key = parser.value(option).trimmed().toLower();
    if (!TaskStrategyKeys().contains(key))
        fail(command, CommandLine::tr("неизвестная стратегия %1; допустимы: %2")
                          .arg(quoted(parser.value(option)), TaskStrategyKeys().join(QStringLiteral(", "))));
    return key;
}

// Writes the whole file or nothing: a QSaveFile, committed once every byte
// is written, leaves the old file (or none) as it was on any failure.
void writeWhole(const QString& path, const QByteArray& bytes, const QString& what, const QString& command)
{
    // The directory checks only sharpen the message; the test of open, write and commit below
    // still decides.
    const QFileInfo info(path);
    if (info.isDir())
        fail(command, CommandLine::tr("%1 — каталог, а не %2").arg(quoted(path), what));
    if (!info.absoluteDir().exists())
        fail(command, CommandLine::tr("%1 не записан: нет каталога %2")
                          .arg(quoted(path), quoted(QDir::toNativeSeparators(info.absolutePath()))));
    QSaveFile file(path);
    // The order matters: commit() puts the new content in place of the old and is reached only if
    // open() succeeded and the full length was written. On an earlier failure the throw destroys
    // the QSaveFile uncommitted, which discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(command, CommandLine::tr("%1 не удаётся записать: нет прав на запись в каталог или нет места на диске")
                          .arg(quoted(path)));
}

QByteArray readTaskFile(const QString& path, const QString& command)
{
    // Existence and kind come before size, so a missing file is not reported as anything else. The
    // contents are returned as raw bytes; ParseTask judges them.
    const QFileInfo info(path);
    if (!info.exists())
        fail(command, CommandLine::tr("файл задания %1 не найден").arg(quoted(path)));
    if (info.isDir())
        fail(command, CommandLine::tr("%1 — каталог, а не файл задания").arg(quoted(path)));
    // Larger files are refused before they are read.
    if (info.size() > TaskFormat::MaxFileBytes)
        fail(command, CommandLine::tr("файл задания %1 слишком велик: %2 байт, а допустимо не больше %3 МБ")
                          .arg(quoted(path), QString::number(info.size()),
                               QString::number(TaskFormat::MaxFileBytes / (1024 * 1024))));
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        fail(command, CommandLine::tr("файл задания %1 не удаётся прочитать").arg(quoted(path)));
    return bytes;
}

// Checks its options in two layers: each number by itself, then the five together through
// ValidateTaskParameters. Only after both does it generate the listing and write the file, so a
// refusal leaves an existing output file as it was.
int taskNew(const QStringList& arguments, QTextStream& out)
{
    const QString command = QStringLiteral("vmsim task new");
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption pages(QStringLiteral("pages"), QString(), QStringLiteral("V"));
    const QCommandLineOption jumps(QStringLiteral("jumps"), QString(), QStringLiteral("J"));
    const QCommandLineOption accesses(QStringLiteral("accesses"), QString(), QStringLiteral("A"));
    const QCommandLineOption frames(QStringLiteral("frames"), QString(), QStringLiteral("P"));
    const QCommandLineOption kb(QStringLiteral("kb"), QString(), QStringLiteral("K"));
    const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("S"));
    const QCommandLineOption strategy(QStringLiteral("strategy"), QString(), QStringLiteral("X"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("file"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QList<QCommandLineOption> valued{pages, jumps, accesses, frames, kb, seed, strategy, output};
    parser.addOptions(valued);
    parser.addOption(help);
    // Skips three words here, the program name, task and new, where analyze skips two.
    parseOptions(parser, arguments.mid(3), valued, help, command);
    if (!parser.positionalArguments().isEmpty())
        fail(command, CommandLine::tr("лишний аргумент %1 %2").arg(quoted(parser.positionalArguments().first()), taskHelpHint()));
    if (parser.isSet(help)) {
        out << CommandLine::taskHelp();
        return 0;
    }
    requireOnce(parser, valued, command);
    // These six have no default. The strategy is left out because it has one, and the output is
    // tested separately because an empty file name must be refused too.
    for (const QCommandLineOption& option : {pages, jumps, accesses, frames, kb, seed}) {
        if (!parser.isSet(option))
            fail(command, CommandLine::tr("не задан %1 %2").arg(written(option.names().last()), taskHelpHint()));
    }
    if (!parser.isSet(output) || parser.value(output).isEmpty())
        fail(command, CommandLine::tr("не задан файл задания: нужен -o ФАЙЛ %1").arg(taskHelpHint()));

    // The numbers as the dialog takes them, and its checks.
    const auto count = [&](const QCommandLineOption& option) {
        // Only the fit into int is checked here, since a wrapped value could look valid to the
        // later checks. A 0 passes and is left to ValidateTaskParameters.
        const std::uint64_t value = optionNumber(parser, option, command);
        if (value > std::uint64_t(std::numeric_limits<int>::max()))
            fail(command, CommandLine::tr("%1 %2: число слишком велико")
                              .arg(written(option.names().last()), quoted(parser.value(option))));
        return int(value);
    };
    const int virtualPages = count(pages);
    const int jumpCount = count(jumps);
    const int accessCount = count(accesses);
    const int frameCount = count(frames);
    const int pageSizeKb = count(kb);
    const std::uint64_t seedValue = optionSeed(parser, seed, command);
    // Without --strategy the first key of the list is used, the same one the help prints as the
    // default.
    const QString strategyKey = parser.isSet(strategy) ? optionStrategy(parser, strategy, command) : TaskStrategyKeys().first();
    // A temporary Task that holds only the parameters, with no listing, so they can be judged
    // before anything is generated. The task that is written comes from GenerateTask.
    Task parameters;
    parameters.virtualPages = virtualPages;
    parameters.jumps = jumpCount;
    parameters.dataAccesses = accessCount;
    parameters.physicalFrames = frameCount;
    parameters.pageSizeKb = pageSizeKb;
    parameters.strategy = strategyKey;
    QString refused = ValidateTaskParameters(parameters);
    if (!refused.isEmpty()) {
        // The checks name the file's fields; here the options stand for them.
        const std::pair<const char*, const QCommandLineOption*> names[] = {
            {"virtualPages", &pages}, {"pageSizeKb", &kb},     {"physicalFrames", &frames},
            {"jumps", &jumps},        {"dataAccesses", &accesses}};
        // Swaps a quoted field for a quoted option, for example «parameters.pageSizeKb» for
        // «--kb». The quotes are looked up in the TaskFile context so that the pattern matches the
        // message in the current language; a field absent from the table would keep its name from
        // the file.
        for (const auto& [field, option] : names)
            refused.replace(QCoreApplication::translate("TaskFile", "«%1»").arg(QStringLiteral("parameters.") + QLatin1String(field)),
                            quoted(written(option->names().last())));
        fail(command, refused);
    }

    const Task task = GenerateTask(virtualPages, jumpCount, accessCount, frameCount, pageSizeKb, strategyKey, seedValue);
    writeWhole(parser.value(output), WriteTask(task), CommandLine::tr("файл задания"), command);
    return 0;
}

// Reads the task, computes the whole trace in memory, and only then opens the target. A bad task
// file or a failed run therefore never replaces an older trace.
int taskRun(const QStringList& arguments, QTextStream& out)
{
    const QString command = QStringLiteral("vmsim task run");
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption strategy(QStringLiteral("strategy"), QString(), QStringLiteral("X"));
    const QCommandLineOption steps(QStringLiteral("steps"), QString(), QStringLiteral("N"));
    const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("S"));
    const QCommandLineOption trace(QStringLiteral("trace"), QString(), QStringLiteral("file"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QList<QCommandLineOption> valued{strategy, steps, seed, trace};
    parser.addOptions(valued);
    parser.addOption(help);
    parseOptions(parser, arguments.mid(3), valued, help, command);
    const QStringList files = parser.positionalArguments();
    // Comes before help, so a surplus file is reported even next to --help; a missing file is
    // checked after it, so help needs none.
    if (files.size() > 1)
        fail(command, CommandLine::tr("лишний аргумент %1: файл задания один %2").arg(quoted(files[1]), taskHelpHint()));
    if (parser.isSet(help)) {
        out << CommandLine::taskHelp();
        return 0;
    }
    requireOnce(parser, valued, command);
    if (files.isEmpty())
        fail(command, CommandLine::tr("не задан файл задания %1").arg(taskHelpHint()));
    if (!parser.isSet(trace) || parser.value(trace).isEmpty())
        fail(command, CommandLine::tr("не задан файл трассы: нужен --trace ФАЙЛ.csv или --trace - для вывода на экран %1")
                          .arg(taskHelpHint()));

    // Only the options given are set. The others keep the defaults of TaskRunSetup, which is where
    // the help takes its default seed from as well.
    TaskRunSetup setup;
    if (parser.isSet(strategy))
        setup.strategy = optionStrategy(parser, strategy, command);
    if (parser.isSet(steps)) {
        const std::uint64_t value = optionNumber(parser, steps, command);
        // The limit is compared before the cast to int, so an oversized number is refused and not
        // wrapped. 0 is accepted.
        if (value > std::uint64_t(TaskRunLimits::MaxCommands))
            fail(command, CommandLine::tr("--steps %1: число команд должно быть целым от 0 до %2")
                              .arg(quoted(parser.value(steps)), QString::number(TaskRunLimits::MaxCommands)));
        setup.commands = int(value);
    }
    if (parser.isSet(seed))
        setup.seed = optionSeed(parser, seed, command);

    const QString path = files.first();
    const TaskParseResult parsed = ParseTask(readTaskFile(path, command));
    if (!parsed.ok)
        fail(command, CommandLine::tr("%1: %2").arg(quoted(path), parsed.error));
    QString error;
    const QByteArray csv = TaskTraceCsv(parsed.task, setup, &error);
    // An empty result is the sign of failure, with the reason in error. By then the arguments and
    // the file have been accepted, so this ends with the status for internal errors.
    if (csv.isEmpty())
        throw Failure{command + QStringLiteral(": ") + CommandLine::tr("внутренняя ошибка: %1").arg(error), ExitInternalError};
    const QString target = parser.value(trace);
    if (target == QStringLiteral("-")) {
        // Decoded with its byte order mark, which the stream writes again.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        out << QString(utf8.decode(csv));
    } else {
        writeWhole(target, csv, CommandLine::tr("файл трассы"), command);
    }
    return 0;
}

int task(const QStringList& arguments, QTextStream& out)
{
    // value() gives an empty string when the word is missing, which leads to the message about a
    // missing command below instead of an index out of range.
    const QString sub = arguments.value(2);
    if (sub == QStringLiteral("new"))
        return taskNew(arguments, out);
    if (sub == QStringLiteral("run"))
        return taskRun(arguments, out);
    const QString command = QStringLiteral("vmsim task");
    if (sub == QStringLiteral("-h") || sub == QStringLiteral("--help")) {
        if (arguments.size() > 3)
            fail(command, CommandLine::tr("лишний аргумент %1 после %2").arg(quoted(arguments[3]), sub));
        out << CommandLine::taskHelp();
        return 0;
    }
    if (sub.isEmpty())
        fail(command, CommandLine::tr("не задана команда: new или run %1").arg(taskHelpHint()));
    // Ends a function that returns int; no return is needed because fail() never comes back.
    fail(command, CommandLine::tr("неизвестная команда %1; допустимы: new, run, --help").arg(quoted(sub)));
}

// Takes --lang (also -lang, --lang=…) out of the arguments wherever it stands
// before a "--", and gives its key, "en" or "ru" (in any letter case), or an
// empty key when it is not given. No language is set yet, so its own
// failures are told in Russian.
QString takeLanguage(QStringList& arguments)
{
    const QString command = QStringLiteral("vmsim");
    QString key;
    bool given = false;
    // The index moves on only past arguments that stay. After a removal the next argument has slid
    // into position i, and stepping as well would skip it. It starts at 1 to leave the program
    // name alone.
    for (qsizetype i = 1; i < arguments.size();) {
        const QString argument = arguments.at(i);
        if (argument == QStringLiteral("--"))
            break;
        const QString name = argument.section(u'=', 0, 0);
        if (name != QStringLiteral("--lang") && name != QStringLiteral("-lang")) {
            ++i;
            continue;
        }
        if (given)
            fail(command, CommandLine::tr("параметр %1 задан больше одного раза").arg(QStringLiteral("--lang")));
        given = true;
        const bool withValue = argument.contains(u'=');
        if (!withValue && i + 1 >= arguments.size())
            fail(command, CommandLine::tr("--lang: ожидается en или ru"));
        // With "=" the value is the rest of the argument after the first one; otherwise it is the
        // next argument, whose presence was just checked. So "--lang=EN" and "--lang EN" both give
        // "en".
        const QString value = withValue ? argument.section(u'=', 1) : arguments.at(i + 1);
        key = value.trimmed().toLower();
        if (key != QStringLiteral("en") && key != QStringLiteral("ru"))
            fail(command, CommandLine::tr("--lang: ожидается en или ru, а не %1").arg(quoted(value)));
        // Removes one item for the joined form and two for the separate one, so "vmsim --lang en
        // analyze" becomes "vmsim analyze" and the command stands at index 1 again.
        arguments.remove(i, withValue ? 1 : 2);
    }
    return key;
}

// For the commands that take nothing further. Index 1 exists whenever the size exceeds 2, so both
// quoted arguments are there.
void requireNoMore(const QStringList& arguments)
{
    if (arguments.size() > 2)
        fail(QStringLiteral("vmsim"), CommandLine::tr("лишний аргумент %1 после %2").arg(quoted(arguments[2]), arguments[1]));
}

} // namespace

QString CommandLine::programHelp()
{
    return tr("vmsim — симулятор страничной виртуальной памяти.\n"
              "\n"
              "Использование:\n"
              "  vmsim                 открыть окно симулятора\n"
              "  vmsim analyze …       посчитать страничные прерывания стратегий замещения\n"
              "                        на строке обращений, без окна (vmsim analyze --help)\n"
              "  vmsim task new …      задание из зерна: параметры и листинг в файл .vmtask\n"
              "  vmsim task run …      трасса прогона задания в CSV — ключ ответов\n"
              "                        (vmsim task --help)\n"
              "  vmsim -h, --help      эта справка\n"
              "  vmsim -v, --version   версия программы\n")
           + tr("\n"
                "В любой команде:\n"
                "  --lang en|ru          язык сообщений и справки (по умолчанию — тот,\n"
                "                        что выбран в окне: «Язык / Language»)\n");
}

QString CommandLine::analyzeHelp()
{
    // Each arg() fills the lowest-numbered marker left: the strategy keys go to %1, the page limit
    // to %2, the seed limit to %3 and the default seed to %4, though %4 stands before %3 in the
    // text. A percent sign without a digit after it stays as it is, so a new literal one must not
    // be followed by a digit.
    return tr("Использование:\n"
              "  vmsim analyze --refs \"7 0 1 2 0 3\" | --refs-file ФАЙЛ\n"
              "                --frames 3 | --frames 1-8 | --frames 3,4\n"
              "                [--start warm|cold] [--strategies lru,fifo,opt,...]\n"
              "                [--pages V] [--seed S] [--format table|csv|json]\n"
              "\n"
              "Воспроизводит строку обращений к страницам под стратегиями замещения тем же\n"
              "расчётом, что и сравнение стратегий в окне, и считает страничные прерывания\n"
              "(сбои) при каждом заданном числе кадров. Окно не открывается, дисплей\n"
              "не нужен.\n"
              "\n"
              "Параметры:\n"
              "  --refs СТРОКА        номера страниц через пробелы, запятые или переводы строк\n"
              "  --refs-file ФАЙЛ     то же из файла (строк в нём может быть несколько);\n"
              "                       нужен ровно один из --refs и --refs-file\n"
              "  --frames КАДРЫ       число кадров (3), диапазон (1-8), список (3,4) или\n"
              "                       их сочетание (1-3,6); каждое от 1 до V-1\n"
              "  --start warm|cold    warm (по умолчанию): память, как её оставляет загрузка,\n"
              "                       страницы 0..кадры-1 уже в кадрах; cold: кадры пусты,\n"
              "                       первые страницы занимают их со сбоями\n"
              "  --strategies СПИСОК  стратегии через запятую, по умолчанию все в этом\n"
              "                       порядке: %1\n"
              "  --pages V            число виртуальных страниц, от 2 до %2; по умолчанию\n"
              "                       на одну больше наибольшей страницы в обращениях\n"
              "  --seed S             зерно генератора для rnd (по умолчанию %4),\n"
              "                       от 0 до %3\n"
              "  --format ВИД         table (по умолчанию): выровненная таблица со столбцами\n"
              "                       стратегия, кадров, обращений, сбоев, доля сбоев в %;\n"
              "                       csv: заголовок strategy,frames,references,faults и по\n"
              "                       строке на стратегию и число кадров; json: один документ\n"
              "                       с параметрами (pages, start, seed при rnd, references,\n"
              "                       strategies, frames) и теми же строками в results\n"
              "  -h, --help           эта справка\n"
              "\n"
              "Строки результатов идут по стратегиям в заданном порядке, а внутри каждой\n"
              "стратегии по числу кадров по возрастанию.\n"
              "\n"
              "Код выхода: 0, когда всё посчитано; 2 при неверных аргументах: тогда одна\n"
              "строка с причиной в stderr и ничего в stdout.\n")
        .arg(strategyKeys())
        .arg(MaxPages)
        .arg(MaxSeed)
        .arg(ReplaySetup().seed);
}

QString CommandLine::taskHelp()
{
    // The calls below fill the markers from the lowest number up, and a marker used twice, like
    // %2, is replaced in both places. The call with two arguments fills %6 and %7; the last one
    // takes the lowest marker still left, %11. Adding a marker means inserting its arg() at the
    // matching place in the chain.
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
              "  -o, --output ФАЙЛ    файл задания; он записывается целиком или не меняется\n"
              "\n"
              "task run выполняет задание, как окно: «Загрузка», затем «Выполнение» с первой\n"
              "строки листинга по ходу программы, N раз или до конца файла, и записывает\n"
              "трассу: по строке на каждое обращение к странице, первой — обращение\n"
              "загрузки к странице 0. CSV в UTF-8 с BOM, столбцы\n"
              "  %8\n"
              "  --strategy СТРАТЕГИЯ стратегия замещения (по умолчанию — стратегия задания)\n"
              "  --steps N            команд «Выполнение» не больше N, от 0 до %9\n"
              "                       (по умолчанию столько, сколько строк в листинге)\n"
              "  --seed S             зерно генератора случайных кадров для rnd\n"
              "                       (по умолчанию %11)\n"
              "  --trace ФАЙЛ         файл трассы; «-» — вывести трассу в stdout\n"
              "\n"
              "  -h, --help           эта справка\n"
              "\n"
              "Код выхода: 0, когда всё сделано; 2 при неверном аргументе или файле: тогда\n"
              "одна строка с причиной в stderr, и ни один файл не записывается.\n")
        .arg(TaskFormat::MaxVirtualPages)
        .arg(TaskFormat::MaxCount)
        .arg(TaskFormat::MaxPageSizeKb)
        .arg(TaskFormat::MaxPagesTimesKb)
        .arg(MaxSeed)
        .arg(TaskStrategyKeys().join(QStringLiteral(", ")), TaskStrategyKeys().first())
        .arg(QString::fromLatin1(TraceHeader))
        .arg(TaskRunLimits::MaxCommands)
        .arg(TaskRunSetup().seed);
}

// Works on the raw argv, so it can be asked before any Qt application object exists. Only the
// first argument counts: "vmsim -style fusion" opens the window, while "vmsim --lang en" goes to
// the command line.
bool WantsCommandLine(int argc, const char* const argv[])
{
    if (argc < 2)
        return false;
    // The options QApplication itself takes (X11's old ones included), with
    // one dash or two: they start the window. Every other first argument is
    // for the command line, so that a mistyped command gets its message
    // instead of a window.
    static const char* const windowOptions[] = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
        "qwindowicon", "qwindowtitle", "reverse", "session", "display", "geometry", "style", "stylesheet",
        "widgetcount", "nograb", "dograb", "sync", "name", "title", "visual", "ncols", "cmap", "fn", "font",
        "bg", "background", "fg", "foreground", "btn", "button", "im", "inputstyle", "fontengine"};
    const char* first = argv[1];
    // A first argument without a dash is always meant as a command, even an unknown word, which
    // RunCommandLine then refuses with a message.
    if (first[0] != '-')
        return true;
    // Skips one dash or two, so "-style" and "--style" compare alike. For a lone "-" the name is
    // empty, matches no option, and goes to the command line.
    const char* name = first + (first[1] == '-' ? 2 : 1);
    return std::none_of(std::begin(windowOptions), std::end(windowOptions),
                        [&](const char* option) { return std::strcmp(name, option) == 0; });
}

// Returns the exit status and never ends the process itself. Results go to out, and the single
// line of a refusal goes to err.
int RunCommandLine(const QStringList& given, QTextStream& out, QTextStream& err, const LanguageSetter& setLanguage)
{
    try {
        // The language first: every text after it is in that language.
        QStringList arguments = given;
        const QString language = takeLanguage(arguments);
        // Called with an empty key when --lang was not given, so the choice of a default language
        // is left to the setter. If --lang itself is refused, the setter is not called.
        if (setLanguage)
            setLanguage(language);
        const QString command = arguments.value(1);
        int status = 0;
        if (command == QStringLiteral("analyze")) {
            status = analyze(arguments, out);
        } else if (command == QStringLiteral("task")) {
            status = task(arguments, out);
        } else if (command == QStringLiteral("-h") || command == QStringLiteral("--help")) {
            requireNoMore(arguments);
            out << CommandLine::programHelp();
        } else if (command == QStringLiteral("-v") || command == QStringLiteral("--version")) {
            requireNoMore(arguments);
            // The literals are joined at compile time, so VMSIM_VERSION has to be a macro that
            // expands to a string literal.
            out << QStringLiteral("vmsim " VMSIM_VERSION "\n");
        } else if (command.isEmpty()) {
            // Also reached when --lang was the only thing given, since nothing is left at index 1
            // after its removal.
            fail(QStringLiteral("vmsim"), CommandLine::tr("не задана команда (см. vmsim --help)"));
        } else {
            fail(QStringLiteral("vmsim"),
                 CommandLine::tr("неизвестная команда %1; допустимы: analyze, task, --help, --version").arg(quoted(command)));
        }
        // Flushed before returning, so the text has left the stream's buffer by the time the
        // caller acts on the status.
        out.flush();
        // Catches Failure alone; an exception of another type passes on to the caller.
        return status;
    } catch (const Failure& failure) {
        err << failure.line << u'\n';
        err.flush();
        return failure.status;
    }
}
