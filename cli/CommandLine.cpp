#include "cli/CommandLine.h"

#include "analysis/Comparison.h"
#include "analysis/FrameSweep.h"
#include "analysis/ReferenceInput.h"
#include "analysis/ReferenceTable.h"
#include "analysis/RunTrace.h"
#include "analysis/SeededListing.h"
#include "analysis/StrategyReplay.h"
#include "analysis/TaskFile.h"
#include "analysis/TaskRun.h"
#include "io/Errors.h"
#include "io/FileRead.h"
#include "io/FileSave.h"
#include "io/OutsideText.h"
#include "io/SystemReason.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr int ExitInternalError = 1;
constexpr int ExitOutputFailed = 1; // the standard output could not be written
constexpr int ExitBadArguments = 2; // also an input refused, a named output not written
// Page numbers below 65536, as in the run's own references (the window's
// pages are 16-bit), though the replays keep 32-bit numbers.
constexpr int MaxPages = 65536;
// The seed goes into the JSON document as an exact integer.
constexpr std::uint64_t MaxSeed = std::uint64_t(std::numeric_limits<qint64>::max());
// A reference file is read whole, at most this much: some 100 million
// references, beyond which the replay itself would take too long anyway.
constexpr qint64 MaxReferenceFileBytes = qint64(256) * 1024 * 1024;
// The largest page of --page-size: 1 GiB.
constexpr std::uint64_t MaxPageSize = std::uint64_t(1) << 30;
// --width of --format grid.
constexpr int MinGridWidth = 20;
constexpr int MaxGridWidth = 1000;
constexpr int DefaultGridWidth = 80;
// The cells of --format grid (references × frames × strategies) at most:
// the textbook table is for strings one reads.
constexpr std::uint64_t MaxGridCells = 20'000'000;


class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    static QString programHelp();
    static QString analyzeHelp();
    static QString taskHelp();
    static QString exitStatusHelp();
};

// Why the command line stops: its one line, given where it is found and
// printed once, and the exit status.
struct Failure {
    QString line;
    int status = ExitBadArguments;
};

[[noreturn]] void fail(const QString& command, const QString& message)
{
    throw Failure{command + QStringLiteral(": ") + message};
}

[[noreturn]] void failAnalyze(const QString& message)
{
    fail(QStringLiteral("vmsim analyze"), message);
}

bool isDecimal(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A decimal number without sign; a number too large for 64 bits reads as
// the largest one, which every range check refuses.
std::optional<std::uint64_t> decimal(QStringView text)
{
    if (!isDecimal(text))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    return ok ? value : std::numeric_limits<std::uint64_t>::max();
}

// Every strategy --strategies takes.
QString strategyKeys()
{
    return StrategyKeysIn(StrategyPlace::AnalyzeOption);
}

// The default strategies in their order, for the help, and those taken on
// request only on a line of their own.
QString defaultStrategyKeys()
{
    const QString onRequest = StrategyKeysBeyond(StrategyPlace::AnalyzeOption, StrategyPlace::Analyze);
    const QString keys = StrategyKeysIn(StrategyPlace::Analyze);
    return onRequest.isEmpty() ? keys
                               : keys + CommandLine::tr(";\n                       по запросу также: %1").arg(onRequest);
}

enum class Format { Table, Csv, Json, Grid };

struct Analysis {
    std::vector<PageNumber> references;  // taken over by the comparison
    ReferenceInput input;               // the rest of what was read: the pages' labels
    std::vector<StrategyId> strategies; // in the order given, each once
    std::vector<int> frames;                // ascending, each once
    int pages = 0;
    // Cold by default, as the textbooks count; warm is the run's own Load.
    ReplayStart start = ReplayStart::Cold;
    std::uint64_t seed = ReplaySetup().seed;
    Format format = Format::Table;
    int width = DefaultGridWidth; // --format grid
};

// --frames: "3", "1-8", "3,4", "1-3,6": closed intervals, checked against
// the pages once their number is known.
std::vector<std::pair<std::uint64_t, std::uint64_t>> frameIntervals(const QString& text)
{
    const QString wrong = CommandLine::tr("--frames %1: ожидается число кадров, диапазон (1-8) "
                                          "или их список через запятую (3,4 или 1-3,6)")
                              .arg(QuoteOutside(text));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> intervals;
    for (const QString& item : text.split(u',')) {
        const QString part = item.trimmed();
        const qsizetype dash = part.indexOf(u'-');
        const auto low = decimal(QStringView(part).left(dash < 0 ? part.size() : dash).trimmed());
        const auto high = dash < 0 ? low : decimal(QStringView(part).mid(dash + 1).trimmed());
        if (!low || !high)
            failAnalyze(wrong);
        if (*low > *high)
            failAnalyze(CommandLine::tr("--frames %1: в диапазоне %2 начало больше конца")
                            .arg(QuoteOutside(text), QuoteOutside(part)));
        intervals.emplace_back(*low, *high);
    }
    return intervals;
}

std::vector<StrategyId> strategyList(const QString& text)
{
    std::vector<StrategyId> strategies;
    for (const QString& item : text.split(u',')) {
        const QString key = item.trimmed().toLower();
        if (key.isEmpty())
            failAnalyze(CommandLine::tr("--strategies %1: пустое имя стратегии").arg(QuoteOutside(text)));
        const auto strategy = StrategyFromKey(key);
        if (!strategy || !IsOfferedIn(*strategy, StrategyPlace::AnalyzeOption))
            failAnalyze(CommandLine::tr("неизвестная стратегия %1; допустимы: %2").arg(QuoteOutside(item.trimmed()), strategyKeys()));
        if (std::find(strategies.begin(), strategies.end(), *strategy) == strategies.end())
            strategies.push_back(*strategy);
    }
    return strategies;
}

// The bytes of an input file, "-" the standard input, at most limit of them;
// message (a text of CommandLine's, the file's name for %1 and the cause for
// %2) when it cannot be read or is refused.
QByteArray readInput(const QString& path, qint64 limit, const QString& command, const char* message)
{
    try {
        return ReadFileBounded(path, limit);
    } catch (const FileReadError& error) {
        fail(command, CommandLine::tr(message).arg(QuoteOutside(path), error.text()));
    }
}

// An option as written (before any "=value") and its name.
QString nameOf(const QString& argument)
{
    const QString option = argument.section(u'=', 0, 0);
    return option.startsWith(u'-') ? option.mid(option.startsWith(QStringLiteral("--")) ? 2 : 1) : QString();
}

// An option's name as it is written: -o, --frames.
QString written(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Parses the arguments after the command's own words (given) with the
// command's options; every failure of the parser is one line of the
// command (the parser's own messages are English).
void parseOptions(QCommandLineParser& parser, const QStringList& given, const QList<QCommandLineOption>& valued,
                  const QCommandLineOption& help, const QString& command)
{
    if (!parser.parse(QStringList{QStringLiteral("vmsim")} + given)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            QString writtenName = written(unknown.first());
            for (const QString& argument : given) {
                if (argument == QStringLiteral("--"))
                    break;
                if (nameOf(argument) == unknown.first()) {
                    writtenName = argument.section(u'=', 0, 0);
                    break;
                }
            }
            fail(command, CommandLine::tr("неизвестный параметр %1 (см. %2 --help)").arg(QuoteOutside(writtenName), command));
        }
        // An option takes the next argument as its value whatever it is: a
        // value goes missing only after the last argument.
        const QString last = given.value(given.size() - 1);
        for (const QCommandLineOption& option : valued) {
            if (!last.contains(u'=') && option.names().contains(nameOf(last)))
                fail(command, CommandLine::tr("у параметра %1 нет значения").arg(QuoteOutside(last)));
        }
        // What is left: a value given to the one option without one.
        fail(command, CommandLine::tr("у параметра -h, --help не бывает значения"));
    }
    // "--refs --frames 3": the parser took --frames for the value of --refs.
    for (const QCommandLineOption& option : valued) {
        for (const QString& value : parser.values(option)) {
            const QString name = nameOf(value);
            if (!name.isEmpty() && (help.names().contains(name) || std::any_of(valued.begin(), valued.end(), [&](const QCommandLineOption& o) {
                                        return o.names().contains(name);
                                    })))
                fail(command, CommandLine::tr("у параметра %1 нет значения").arg(QuoteOutside(written(option.names().last()))));
        }
    }
}

// Each option at most once.
void requireOnce(const QCommandLineParser& parser, const QList<QCommandLineOption>& valued, const QString& command)
{
    for (const QCommandLineOption& option : valued) {
        if (parser.values(option).size() > 1)
            fail(command, CommandLine::tr("параметр %1 задан больше одного раза").arg(written(option.names().last())));
    }
}

// The analysis the arguments ask for; none for --help.
std::optional<Analysis> parseAnalysis(const QStringList& arguments)
{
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
    const QCommandLineOption input(QStringLiteral("input"), QString(), QStringLiteral("kind"));
    const QCommandLineOption pageSize(QStringLiteral("page-size"), QString(), QStringLiteral("bytes"));
    const QCommandLineOption width(QStringLiteral("width"), QString(), QStringLiteral("columns"));
    const QCommandLineOption dataOnly(QStringLiteral("data-only"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QList<QCommandLineOption> valued{refs, refsFile, frames, start, strategies, pages, seed, format, input, pageSize, width};
    parser.addOptions(valued);
    parser.addOption(dataOnly);
    parser.addOption(help);

    const QStringList given = arguments.mid(2);
    parseOptions(parser, given, valued, help, QStringLiteral("vmsim analyze"));
    if (!parser.positionalArguments().isEmpty())
        failAnalyze(CommandLine::tr("лишний аргумент %1 (см. vmsim analyze --help)").arg(QuoteOutside(parser.positionalArguments().first())));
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
        else if (value == QStringLiteral("grid"))
            analysis.format = Format::Grid;
        else
            failAnalyze(CommandLine::tr("неизвестный формат %1; допустимы: table, csv, json, grid")
                            .arg(QuoteOutside(parser.value(format))));
    }
    // What only goes with another option's value.
    const auto onlyWith = [&](const QCommandLineOption& option, bool allowed, const QString& with) {
        if (parser.isSet(option) && !allowed)
            failAnalyze(CommandLine::tr("%1 задаётся только вместе с %2").arg(written(option.names().last()), with));
    };
    if (parser.isSet(width)) {
        onlyWith(width, analysis.format == Format::Grid, QStringLiteral("--format grid"));
        const auto value = decimal(parser.value(width).trimmed());
        if (!value || *value < std::uint64_t(MinGridWidth) || *value > std::uint64_t(MaxGridWidth))
            failAnalyze(CommandLine::tr("--width %1: ширина должна быть целым числом от %2 до %3")
                            .arg(QuoteOutside(parser.value(width)), QString::number(MinGridWidth), QString::number(MaxGridWidth)));
        analysis.width = int(*value);
    }
    ReferenceReadOptions reading;
    if (parser.isSet(input)) {
        const auto value = ReferenceFormatFromKey(parser.value(input).trimmed().toLower());
        if (!value)
            failAnalyze(CommandLine::tr("неизвестный вид входа %1; допустимы: %2")
                            .arg(QuoteOutside(parser.value(input)), ReferenceFormatKeys()));
        reading.format = *value;
    }
    onlyWith(pageSize, reading.format != ReferenceFormat::Pages, QStringLiteral("--input addresses|lackey"));
    onlyWith(dataOnly, reading.format == ReferenceFormat::Lackey, QStringLiteral("--input lackey"));
    if (parser.isSet(pageSize)) {
        const auto value = decimal(parser.value(pageSize).trimmed());
        if (!value || *value == 0 || *value > MaxPageSize || (*value & (*value - 1)) != 0)
            failAnalyze(CommandLine::tr("--page-size %1: размер страницы должен быть степенью двойки от 1 до %2 байт")
                            .arg(QuoteOutside(parser.value(pageSize)), QString::number(MaxPageSize)));
        reading.pageSize = *value;
    }
    reading.dataOnly = parser.isSet(dataOnly);
    if (parser.isSet(start)) {
        const auto value = StartFromKey(parser.value(start).trimmed().toLower());
        if (!value)
            failAnalyze(CommandLine::tr("неизвестное начало %1; допустимы: %2, %3")
                            .arg(QuoteOutside(parser.value(start)), StartKey(ReplayStart::Warm), StartKey(ReplayStart::Cold)));
        analysis.start = *value;
    }
    analysis.strategies = parser.isSet(strategies) ? strategyList(parser.value(strategies)) : StrategiesIn(StrategyPlace::Analyze);
    if (parser.isSet(seed)) {
        const auto value = decimal(parser.value(seed));
        if (!value || *value > MaxSeed)
            failAnalyze(CommandLine::tr("--seed %1: зерно должно быть целым числом от 0 до %2")
                            .arg(QuoteOutside(parser.value(seed)), QString::number(MaxSeed)));
        analysis.seed = *value;
    }
    std::optional<int> pageCount;
    if (parser.isSet(pages)) {
        const auto value = decimal(parser.value(pages));
        if (!value || *value < 2 || *value > std::uint64_t(MaxPages))
            failAnalyze(CommandLine::tr("--pages %1: число страниц должно быть целым от 2 до %2")
                            .arg(QuoteOutside(parser.value(pages)), QString::number(MaxPages)));
        pageCount = int(*value);
    }
    const QString framesText = parser.value(frames);
    const auto intervals = frameIntervals(framesText);

    const bool fromFile = parser.isSet(refsFile);
    const QString where = fromFile ? CommandLine::tr("файл %1").arg(QuoteOutside(parser.value(refsFile)))
                                   : QStringLiteral("--refs");
    {
        // The file's bytes go once the references are read from them.
        const QByteArray text = fromFile ? readInput(parser.value(refsFile), MaxReferenceFileBytes, QStringLiteral("vmsim analyze"),
                                                     QT_TRANSLATE_NOOP("CommandLine", "не удалось прочитать файл обращений %1: %2"))
                                         : parser.value(refs).toUtf8();
        reading.pageCount = pageCount;
        reading.maxPages = MaxPages;
        reading.where = where;
        reading.byPosition = !fromFile;
        ReferenceReadResult read = ReadReferences(text, reading);
        if (!read.ok)
            failAnalyze(read.error);
        analysis.input = std::move(read.input);
        analysis.references = std::move(analysis.input.references);
    }
    // By default, every page up to the largest one referenced (the dense
    // pages of a trace: as many as it uses).
    analysis.pages = pageCount ? *pageCount
                               : analysis.input.format == ReferenceFormat::Pages
                                   ? 1 + int(*std::max_element(analysis.references.begin(), analysis.references.end()))
                                   : int(analysis.input.originalPages.size());
    if (analysis.pages < 2)
        failAnalyze(CommandLine::tr("%1: все обращения — к странице 0; задайте --pages не меньше 2").arg(where));

    for (const auto& [low, high] : intervals) {
        for (const std::uint64_t n : {low, high}) {
            if (n < 1 || n >= std::uint64_t(analysis.pages))
                failAnalyze(CommandLine::tr("--frames %1: число кадров %2 вне диапазона от 1 до %3 "
                                            "(на одно меньше числа страниц, %4)")
                                .arg(QuoteOutside(framesText), QString::number(n), QString::number(analysis.pages - 1),
                                     QString::number(analysis.pages)));
        }
        for (std::uint64_t n = low; n <= high; ++n)
            analysis.frames.push_back(int(n));
    }
    std::sort(analysis.frames.begin(), analysis.frames.end());
    analysis.frames.erase(std::unique(analysis.frames.begin(), analysis.frames.end()), analysis.frames.end());
    if (analysis.format == Format::Grid) {
        std::uint64_t cells = 0;
        for (const int n : analysis.frames)
            cells += std::uint64_t(n) * analysis.references.size() * analysis.strategies.size();
        if (cells > MaxGridCells)
            failAnalyze(CommandLine::tr("--format grid: в таблице %1 клеток (обращения × кадры × стратегии), "
                                        "а допустимо не больше %2")
                            .arg(QString::number(cells), QString::number(MaxGridCells)));
    }
    return analysis;
}

// The line that names the start, under the table and the grid.
QString startLine(ReplayStart start)
{
    return (start == ReplayStart::Cold ? CommandLine::tr("Начало: cold — кадры пусты")
                                       : CommandLine::tr("Начало: warm — память, как её оставляет загрузка"))
        + u'\n';
}

// The textbook table as text: per strategy and frame count a title with the
// faults, the line of references, a line per frame ("-" an empty frame) and
// the line of the faults ("F"), the columns right-aligned to the widest
// page, in blocks of as many columns as the width holds.
QString grid(const Analysis& a)
{
    const QString referencesLabel = CommandLine::tr("обращение");
    const QString faultsLabel = CommandLine::tr("сбой");
    const auto frameLabel = [](int f) { return CommandLine::tr("кадр %1").arg(f); };
    std::vector<ReferenceTable> tables;
    for (const int n : a.frames) {
        ReferenceTableRequest request;
        request.strategies = a.strategies;
        request.frames = n;
        request.virtualPages = a.pages;
        request.start = a.start;
        request.seed = a.seed;
        request.references = &a.references;
        tables.push_back(BuildReferenceTable(request));
    }
    // Every page is labelled once; the widest label sets the columns.
    std::vector<QString> labels(std::size_t(a.pages));
    qsizetype cell = 1;
    for (int p = 0; p < a.pages; ++p) {
        labels[std::size_t(p)] = a.input.pageLabel(PageNumber(p));
        cell = std::max(cell, labels[std::size_t(p)].size());
    }
    qsizetype labelWidth = std::max(referencesLabel.size(), faultsLabel.size());
    for (const int n : a.frames)
        labelWidth = std::max(labelWidth, frameLabel(n - 1).size());
    const qsizetype perBlock = std::max<qsizetype>(1, (a.width - labelWidth) / (cell + 1));
    const auto line = [&](const QString& label, const QStringList& cells) {
        QString text = label.leftJustified(labelWidth);
        for (const QString& c : cells)
            text += u' ' + c.rightJustified(cell);
        while (text.endsWith(u' '))
            text.chop(1);
        return text + u'\n';
    };
    const QString empty = QStringLiteral("-");
    const QString mark = QStringLiteral("F");
    QString text;
    for (std::size_t s = 0; s < a.strategies.size(); ++s) {
        for (const ReferenceTable& table : tables) {
            const StrategyTable& t = table.strategies[s];
            const std::vector<ReferenceTableStep>& steps = t.steps();
            if (!text.isEmpty())
                text += u'\n';
            text += CommandLine::tr("%1 — кадров: %2, сбоев: %3\n")
                        .arg(StrategyTitle(t.strategy()), QString::number(t.frames()), QString::number(t.faults()));
            std::vector<int> pages = t.framesAfter(-1);
            for (std::size_t begin = 0; begin < steps.size(); begin += std::size_t(perBlock)) {
                const std::size_t end = std::min(steps.size(), begin + std::size_t(perBlock));
                if (begin > 0)
                    text += u'\n';
                QStringList references;
                QStringList marks;
                std::vector<QStringList> frames(std::size_t(t.frames()));
                for (std::size_t i = begin; i < end; ++i) {
                    const ReferenceTableStep& step = steps[i];
                    if (step.fault)
                        pages[std::size_t(step.frame)] = int(step.reference);
                    references << (step.reference < labels.size() ? labels[step.reference] : QString::number(step.reference));
                    marks << (step.fault ? mark : QString());
                    for (int f = 0; f < t.frames(); ++f)
                        frames[std::size_t(f)] << (pages[std::size_t(f)] >= 0 ? labels[std::size_t(pages[std::size_t(f)])] : empty);
                }
                text += line(referencesLabel, references);
                for (int f = 0; f < t.frames(); ++f)
                    text += line(frameLabel(f), frames[std::size_t(f)]);
                text += line(faultsLabel, marks);
            }
        }
    }
    return text + u'\n' + startLine(a.start);
}

// The comparison the analysis asks for; it takes the references over.
Comparison compute(Analysis& a)
{
    ComparisonRequest request;
    request.strategies = a.strategies;
    request.frames = a.frames;
    request.virtualPages = a.pages;
    request.start = a.start;
    request.seed = a.seed;
    request.references = std::move(a.references);
    return CompareAtFrames(std::move(request));
}

QString csv(const Comparison& c)
{
    QString text = QStringLiteral("strategy,frames,references,faults\n");
    for (const ComparisonLine& line : c.lines) {
        for (std::size_t k = 0; k < c.frames.size(); ++k)
            text += QStringLiteral("%1,%2,%3,%4\n")
                        .arg(StrategyKey(line.strategy), QString::number(c.frames[k]),
                             QString::number(c.references), QString::number(line.faults[k]));
    }
    return text;
}

QString table(const Comparison& c, ReplayStart start)
{
    // The share with one decimal, its separator as the language writes it.
    const QString separator = CommandLine::tr(",", "the decimal separator of the shares in the table");
    QList<QStringList> rows{{CommandLine::tr("Стратегия"), CommandLine::tr("Кадров"), CommandLine::tr("Обращений"),
                             CommandLine::tr("Сбоев"), CommandLine::tr("Доля сбоев, %")}};
    const int references = c.references;
    for (const ComparisonLine& line : c.lines) {
        for (std::size_t k = 0; k < c.frames.size(); ++k)
            rows.append({StrategyTitle(line.strategy), QString::number(c.frames[k]), QString::number(references),
                         QString::number(line.faults[k]), ShareText(FaultShare(line.faults[k], references), separator)});
    }
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype col = 0; col < row.size(); ++col)
            widths[col] = std::max(widths[col], row[col].size());
    }
    QString text;
    for (const QStringList& row : rows) {
        // The name to the left, the numbers to the right.
        text += row[0].leftJustified(widths[0]);
        for (qsizetype col = 1; col < row.size(); ++col)
            text += QStringLiteral("  ") + row[col].rightJustified(widths[col]);
        text += u'\n';
    }
    return text + startLine(start);
}

QString json(const Analysis& a, const Comparison& c)
{
    QJsonObject document;
    document.insert(QStringLiteral("pages"), a.pages);
    document.insert(QStringLiteral("start"), StartKey(a.start));
    if (std::find(a.strategies.begin(), a.strategies.end(), StrategyId::Rnd) != a.strategies.end())
        document.insert(QStringLiteral("seed"), qint64(a.seed));
    document.insert(QStringLiteral("references"), qint64(c.references));
    QJsonArray strategies;
    for (const StrategyId s : a.strategies)
        strategies.append(StrategyKey(s));
    document.insert(QStringLiteral("strategies"), strategies);
    QJsonArray frames;
    for (const int n : c.frames)
        frames.append(n);
    document.insert(QStringLiteral("frames"), frames);
    QJsonArray results;
    for (const ComparisonLine& line : c.lines) {
        for (std::size_t k = 0; k < c.frames.size(); ++k)
            results.append(QJsonObject{{QStringLiteral("strategy"), StrategyKey(line.strategy)},
                                       {QStringLiteral("frames"), c.frames[k]},
                                       {QStringLiteral("references"), qint64(c.references)},
                                       {QStringLiteral("faults"), line.faults[k]}});
    }
    document.insert(QStringLiteral("results"), results);
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}

int analyze(const QStringList& arguments, QTextStream& out)
{
    std::optional<Analysis> parsed = parseAnalysis(arguments);
    if (!parsed) {
        out << CommandLine::analyzeHelp();
        return 0;
    }
    Analysis& analysis = *parsed;
    if (analysis.format == Format::Grid) {
        out << grid(analysis);
        return 0;
    }
    const Comparison comparison = compute(analysis);
    if (comparison.lines.size() != analysis.strategies.size()
        || std::any_of(comparison.lines.begin(), comparison.lines.end(),
                       [&](const ComparisonLine& l) { return l.faults.size() != analysis.frames.size(); }))
        throw Failure{QStringLiteral("vmsim analyze: ") + CommandLine::tr("внутренняя ошибка: расчёт вернул не все результаты"),
                      ExitInternalError};
    switch (analysis.format) {
    case Format::Table:
        out << table(comparison, analysis.start);
        break;
    case Format::Grid:
        break;
    case Format::Csv:
        out << csv(comparison);
        break;
    case Format::Json:
        out << json(analysis, comparison);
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
    const auto number = decimal(value.trimmed());
    if (!number)
        fail(command, CommandLine::tr("%1 %2: ожидается целое число без знака")
                          .arg(written(option.names().last()), QuoteOutside(value)));
    return *number;
}

std::uint64_t optionSeed(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command)
{
    const auto value = decimal(parser.value(option).trimmed());
    if (!value || *value > MaxSeed)
        fail(command, CommandLine::tr("--seed %1: зерно должно быть целым числом от 0 до %2")
                          .arg(QuoteOutside(parser.value(option)), QString::number(MaxSeed)));
    return *value;
}

// A strategy of the task files, by its key in any letter case.
StrategyId optionStrategy(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command)
{
    const std::optional<StrategyId> strategy = StrategyFromKey(parser.value(option).trimmed().toLower());
    if (!strategy || !IsOfferedIn(*strategy, StrategyPlace::TaskFile))
        fail(command, CommandLine::tr("неизвестная стратегия %1; допустимы: %2")
                          .arg(QuoteOutside(parser.value(option)), StrategyKeysIn(StrategyPlace::TaskFile)));
    return *strategy;
}

// Writes an output file. "-" is out, as text without a byte order mark and
// with LF line ends, as terminals and the next command of a pipe take it; a
// named file gets the bytes as they are (a trace keeps its BOM and CRLF, as
// the window saves it), whole or not at all, and a refused save its one line.
void writeOutput(const QString& path, const QByteArray& bytes, QTextStream& out, const QString& command)
{
    if (IsStandardStream(path)) {
        QByteArrayView text(bytes);
        if (text.startsWith("\xEF\xBB\xBF"))
            text = text.sliced(3);
        QString decoded = QString::fromUtf8(text);
        decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        out << decoded;
        return;
    }
    try {
        SaveFileBytes(bytes, path);
    } catch (const FileError& error) {
        fail(command, error.text());
    }
}

QByteArray readTaskFile(const QString& path, const QString& command)
{
    return readInput(path, TaskFormat::MaxFileBytes, command,
                     QT_TRANSLATE_NOOP("CommandLine", "не удалось прочитать файл задания %1: %2"));
}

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
    parseOptions(parser, arguments.mid(3), valued, help, command);
    if (!parser.positionalArguments().isEmpty())
        fail(command, CommandLine::tr("лишний аргумент %1 %2").arg(QuoteOutside(parser.positionalArguments().first()), taskHelpHint()));
    if (parser.isSet(help)) {
        out << CommandLine::taskHelp();
        return 0;
    }
    requireOnce(parser, valued, command);
    for (const QCommandLineOption& option : {pages, jumps, accesses, frames, kb, seed}) {
        if (!parser.isSet(option))
            fail(command, CommandLine::tr("не задан %1 %2").arg(written(option.names().last()), taskHelpHint()));
    }
    if (!parser.isSet(output) || parser.value(output).isEmpty())
        fail(command, CommandLine::tr("не задан файл задания: нужен -o ФАЙЛ %1").arg(taskHelpHint()));

    // The numbers as the dialog takes them, and its checks.
    const auto count = [&](const QCommandLineOption& option) {
        const std::uint64_t value = optionNumber(parser, option, command);
        if (value > std::uint64_t(std::numeric_limits<int>::max()))
            fail(command, CommandLine::tr("%1 %2: число слишком велико")
                              .arg(written(option.names().last()), QuoteOutside(parser.value(option))));
        return int(value);
    };
    const int virtualPages = count(pages);
    const int jumpCount = count(jumps);
    const int accessCount = count(accesses);
    const int frameCount = count(frames);
    const int pageSizeKb = count(kb);
    const std::uint64_t seedValue = optionSeed(parser, seed, command);
    const StrategyId strategyId =
        parser.isSet(strategy) ? optionStrategy(parser, strategy, command) : StrategiesIn(StrategyPlace::TaskFile).front();
    Task parameters;
    parameters.virtualPages = virtualPages;
    parameters.jumps = jumpCount;
    parameters.dataAccesses = accessCount;
    parameters.physicalFrames = frameCount;
    parameters.pageSizeKb = pageSizeKb;
    parameters.strategy = strategyId;
    QString refused = ValidateTaskParameters(parameters);
    if (!refused.isEmpty()) {
        // The checks name the file's fields; here the options stand for them.
        const std::pair<const char*, const QCommandLineOption*> names[] = {
            {"virtualPages", &pages}, {"pageSizeKb", &kb},     {"physicalFrames", &frames},
            {"jumps", &jumps},        {"dataAccesses", &accesses}};
        for (const auto& [field, option] : names) {
            // The field as the checks quote it, in their quotation marks or
            // in those of the values from outside.
            const QString name = QStringLiteral("parameters.") + QLatin1String(field);
            const QString replacement = QuoteOutside(written(option->names().last()));
            refused.replace(QCoreApplication::translate("TaskFile", "«%1»").arg(name), replacement);
            refused.replace(QuoteOutside(name), replacement);
        }
        fail(command, refused);
    }

    const Task task = GenerateTask(virtualPages, jumpCount, accessCount, frameCount, pageSizeKb, strategyId, seedValue);
    writeOutput(parser.value(output), WriteTask(task), out, command);
    return 0;
}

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
    if (files.size() > 1)
        fail(command, CommandLine::tr("лишний аргумент %1: файл задания один %2").arg(QuoteOutside(files[1]), taskHelpHint()));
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

    TaskRunSetup setup;
    if (parser.isSet(strategy))
        setup.strategy = optionStrategy(parser, strategy, command);
    if (parser.isSet(steps)) {
        const std::uint64_t value = optionNumber(parser, steps, command);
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
    QString error;
    const QByteArray csv = TaskTraceCsv(parsed.task, setup, &error);
    if (csv.isEmpty())
        throw Failure{command + QStringLiteral(": ") + CommandLine::tr("внутренняя ошибка: %1").arg(error), ExitInternalError};
    writeOutput(parser.value(trace), csv, out, command);
    return 0;
}

int task(const QStringList& arguments, QTextStream& out)
{
    const QString sub = arguments.value(2);
    if (sub == QStringLiteral("new"))
        return taskNew(arguments, out);
    if (sub == QStringLiteral("run"))
        return taskRun(arguments, out);
    const QString command = QStringLiteral("vmsim task");
    if (sub == QStringLiteral("-h") || sub == QStringLiteral("--help")) {
        if (arguments.size() > 3)
            fail(command, CommandLine::tr("лишний аргумент %1 после %2").arg(QuoteOutside(arguments[3]), sub));
        out << CommandLine::taskHelp();
        return 0;
    }
    if (sub.isEmpty())
        fail(command, CommandLine::tr("не задана команда: new или run %1").arg(taskHelpHint()));
    fail(command, CommandLine::tr("неизвестная команда %1; допустимы: new, run, --help").arg(QuoteOutside(sub)));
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
        const QString value = withValue ? argument.section(u'=', 1) : arguments.at(i + 1);
        key = value.trimmed().toLower();
        if (key != QStringLiteral("en") && key != QStringLiteral("ru"))
            fail(command, CommandLine::tr("--lang: ожидается en или ru, а не %1").arg(QuoteOutside(value)));
        arguments.remove(i, withValue ? 1 : 2);
    }
    return key;
}

void requireNoMore(const QStringList& arguments)
{
    if (arguments.size() > 2)
        fail(QStringLiteral("vmsim"), CommandLine::tr("лишний аргумент %1 после %2").arg(QuoteOutside(arguments[2]), arguments[1]));
}

#ifdef Q_OS_UNIX
// The standard output as the command line writes it: straight to its file
// descriptor, every write checked to the last byte, and the error code of a
// failed one kept for the message (a QFile keeps only the system's text).
class DescriptorOutput final : public QIODevice {
public:
    explicit DescriptorOutput(int fd) : m_fd(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    int failure() const { return m_failure; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        for (qint64 done = 0; done < size;) {
            const ssize_t written = ::write(m_fd, data + done, static_cast<size_t>(size - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                m_failure = written < 0 ? errno : 0;
                setErrorString(m_failure ? qt_error_string(m_failure) : QString());
                return -1;
            }
            done += written;
        }
        return size;
    }

private:
    int m_fd;
    int m_failure = 0;
};
#endif

// The error code of the failed write to out's device: kept by the program's
// own device, else found from the text a Qt device keeps; 0 when unknown.
int outputFailure(const QIODevice* device)
{
#ifdef Q_OS_UNIX
    if (const auto* own = dynamic_cast<const DescriptorOutput*>(device))
        return own->failure();
#endif
    return device ? SystemCodeOfText(device->errorString()) : 0;
}

QString outputFailureLine(int code)
{
    return QStringLiteral("vmsim: ") + CommandLine::tr("не удалось вывести результат: %1").arg(SystemReason(code));
}

} // namespace

QString CommandLine::programHelp()
{
    return tr("vmsim — симулятор страничной виртуальной памяти.\n"
              "\n"
              "Использование:\n"
              "  vmsim                 открыть окно симулятора\n"
              "  vmsim ФАЙЛ.vmtask     открыть окно с заданием из файла\n"
              "  vmsim analyze …       посчитать страничные прерывания стратегий замещения\n"
              "                        на строке обращений, без окна (vmsim analyze --help)\n"
              "  vmsim task new …      задание из зерна: параметры и листинг в файл .vmtask\n"
              "  vmsim task run …      трасса прогона задания в CSV — ключ ответов\n"
              "                        (vmsim task --help)\n"
              "  vmsim -h, --help      эта справка\n"
              "  vmsim -v, --version   версия программы\n")
           + tr("  vmsim exercise …      окно упражнения: таблица кадров по шагам для строки\n"
                "                        обращений или файла .vmex (vmsim exercise --help)\n")
           + tr("\n"
                "В любой команде:\n"
                "  --lang en|ru          язык сообщений и справки (по умолчанию — тот,\n"
                "                        что выбран в окне: «Язык / Language»)\n")
           + exitStatusHelp();
}

// The end of every command's help: the exit statuses and the streams.
QString CommandLine::exitStatusHelp()
{
    return tr("\n"
              "Код выхода:\n"
              "  0  всё сделано\n"
              "  1  не удалось вывести результат в stdout, или внутренняя ошибка\n"
              "  2  неверный аргумент; входной файл не удаётся прочитать, или он отвергнут;\n"
              "     названный файл результата не удаётся записать\n"
              "В stdout выводятся только данные, сообщения — в stderr: при ошибке одна\n"
              "строка с причиной. При коде 2 в stdout ничего не выводится и ни один файл\n"
              "не записывается. Имя файла «-» — это stdin для входного файла и stdout для\n"
              "файла результата; в stdout текст идёт без BOM, с концами строк LF.\n");
}

QString CommandLine::analyzeHelp()
{
    return tr("Использование:\n"
              "  vmsim analyze --refs \"7 0 1 2 0 3\" | --refs-file ФАЙЛ\n"
              "                [--input pages|addresses|lackey] [--page-size БАЙТ] [--data-only]\n"
              "                --frames 3 | --frames 1-8 | --frames 3,4\n"
              "                [--start cold|warm] [--strategies lru,fifo,opt,...]\n"
              "                [--pages V] [--seed S] [--format table|csv|json|grid] [--width N]\n"
              "\n"
              "Воспроизводит строку обращений к страницам под стратегиями замещения тем же\n"
              "расчётом, что и сравнение стратегий в окне, и считает страничные прерывания\n"
              "(сбои) при каждом заданном числе кадров. Окно не открывается, дисплей\n"
              "не нужен.\n"
              "\n"
              "Параметры:\n"
              "  --refs СТРОКА        номера страниц через пробелы, запятые или переводы строк\n"
              "  --refs-file ФАЙЛ     то же из файла (строк в нём может быть несколько,\n"
              "                       размер не больше %5 МБ; «-» — из stdin);\n"
              "                       нужен ровно один из --refs и --refs-file\n"
              "  --input ВИД          что в них: pages (по умолчанию) — номера страниц;\n"
              "                       addresses — по адресу в строке, десятичному или 0x…;\n"
              "                       lackey — вывод valgrind --tool=lackey --trace-mem=yes\n"
              "                       (строки ==PID== пропускаются; I — выборка команды,\n"
              "                       L — чтение, S — запись, M — одно обращение с записью;\n"
              "                       доступ через границу страниц — обращение к обеим).\n"
              "                       Страницы трассы нумеруются подряд в порядке первого\n"
              "                       обращения, в таблице grid — их номера в hex\n"
              "  --page-size БАЙТ     размер страницы для addresses и lackey, степень\n"
              "                       двойки (по умолчанию 4096)\n"
              "  --data-only          для lackey: без выборок команд (I)\n"
              "  --frames КАДРЫ       число кадров (3), диапазон (1-8), список (3,4) или\n"
              "                       их сочетание (1-3,6); каждое от 1 до V-1\n"
              "  --start cold|warm    cold (по умолчанию, как в учебниках): кадры пусты,\n"
              "                       первые страницы занимают их со сбоями; warm: память,\n"
              "                       как её оставляет загрузка, страницы 0..кадры-1 уже\n"
              "                       в кадрах (так сравнивает стратегии окно)\n"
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
              "                       strategies, frames) и теми же строками в results;\n"
              "                       grid: учебная таблица на каждую стратегию и число\n"
              "                       кадров — заголовок с числом сбоев, строка обращений,\n"
              "                       по строке на кадр (- — пустой кадр), строка отметок\n"
              "                       (F — сбой), блоками по ширине --width\n"
              "  --width N            ширина строк grid, от %6 до %7 (по умолчанию %8)\n"
              "  -h, --help           эта справка\n"
              "\n"
              "Строки результатов идут по стратегиям в заданном порядке, а внутри каждой\n"
              "стратегии по числу кадров по возрастанию. Таблица и grid заканчиваются\n"
              "строкой с началом (cold или warm).\n")
               .arg(defaultStrategyKeys())
               .arg(MaxPages)
               .arg(MaxSeed)
               .arg(ReplaySetup().seed)
               .arg(MaxReferenceFileBytes / (1024 * 1024))
               .arg(MinGridWidth)
               .arg(MaxGridWidth)
               .arg(DefaultGridWidth)
        + exitStatusHelp();
}

QString CommandLine::taskHelp()
{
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
        + exitStatusHelp();
}

QString WindowTaskFile(int argc, const char* const argv[])
{
    if (argc < 2 || argv[1][0] == '-')
        return QString();
    // The words RunCommandLine dispatches on are commands even when a file
    // of that name lies in the current folder (./analyze names the file).
    static const char* const commandWords[] = {"analyze", "task", "exercise"};
    if (std::any_of(std::begin(commandWords), std::end(commandWords),
                    [&](const char* word) { return std::strcmp(argv[1], word) == 0; }))
        return QString();
    // Whatever lies at the name, a folder or a device too: the window's
    // open then says why it is no task. A name that exists nowhere stays
    // the command line's, an unknown word with its one line and status 2.
    const QString name = QFile::decodeName(argv[1]);
    return QFileInfo::exists(name) ? name : QString();
}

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
    // `vmsim exercise …` opens the exercise window (cli/ExerciseStart.h).
    if (std::strcmp(first, "exercise") == 0)
        return false;
    if (first[0] != '-')
        return WindowTaskFile(argc, argv).isEmpty();
    const char* name = first + (first[1] == '-' ? 2 : 1);
    return std::none_of(std::begin(windowOptions), std::end(windowOptions),
                        [&](const char* option) { return std::strcmp(name, option) == 0; });
}

int RunCommandLine(const QStringList& given, QTextStream& out, QTextStream& err, const LanguageSetter& setLanguage)
{
    try {
        // The language first: every text after it is in that language.
        QStringList arguments = given;
        const QString language = takeLanguage(arguments);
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
            out << QStringLiteral("vmsim " VMSIM_VERSION "\n");
        } else if (command.isEmpty()) {
            fail(QStringLiteral("vmsim"), CommandLine::tr("не задана команда (см. vmsim --help)"));
        } else {
            fail(QStringLiteral("vmsim"),
                 CommandLine::tr("неизвестная команда %1; допустимы: analyze, task, --help, --version").arg(QuoteOutside(command)));
        }
        out.flush();
        if (out.status() != QTextStream::Ok) {
            const int code = outputFailure(out.device());
            // The reader of a pipe has gone (SIGPIPE ignored): nobody is
            // left to read the rest, and nothing is wrong to report.
            if (code != EPIPE) {
                err << outputFailureLine(code) << u'\n';
                err.flush();
            }
            return ExitOutputFailed;
        }
        return status;
    } catch (const Failure& failure) {
        // Escaped once more as a whole, so that whatever a message quotes it
        // stays one line of plain text.
        err << EscapeHidden(failure.line) << u'\n';
        err.flush();
        return failure.status;
    } catch (const std::bad_alloc&) {
        err << QStringLiteral("vmsim: ") << CommandLine::tr("внутренняя ошибка: %1").arg(SystemReason(ENOMEM)) << u'\n';
        err.flush();
        return ExitInternalError;
    }
}

void HoldClosedStandardStreams()
{
#ifdef Q_OS_UNIX
    // /dev/null opened the other way round: reading the standard output or
    // writing the standard input fails with EBADF, as on a closed one.
    const std::pair<int, int> streams[] = {{STDIN_FILENO, O_WRONLY}, {STDOUT_FILENO, O_RDONLY}, {STDERR_FILENO, O_RDONLY}};
    for (const auto& [fd, direction] : streams) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int holder = ::open("/dev/null", direction);
        if (holder >= 0 && holder != fd) {
            ::dup2(holder, fd);
            ::close(holder);
        }
    }
#endif
}

int RunCommandLineOnStandardStreams(const QStringList& arguments, const LanguageSetter& setLanguage)
{
#ifdef Q_OS_UNIX
    DescriptorOutput output(STDOUT_FILENO);
#else
    QFile output;
    output.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
#endif
    QTextStream out(&output);
    QTextStream err(stderr);
    int status = RunCommandLine(arguments, out, err, setLanguage);
#ifdef Q_OS_UNIX
    // A file system may report a failed write only when the file is closed
    // (a network share, a quota): every close flushes, that of a copy too,
    // which leaves the standard output itself open. A standard output closed
    // from the start has had nothing written to it, or its write has failed.
    if (status == 0) {
        const int copy = ::dup(STDOUT_FILENO);
        if (copy >= 0 && ::close(copy) != 0 && errno != EINTR) {
            const int code = errno;
            if (code != EPIPE)
                err << outputFailureLine(code) << u'\n';
            status = ExitOutputFailed;
        }
    }
#endif
    return status;
}
