/*
 * Runs the simulator's text commands: it picks the command from the arguments, and for analyze it
 * replays a string of page references under replacement strategies and prints the fault counts as
 * a table, CSV, JSON or frame-by-frame grid. RunCommandLineOnStandardStreams prepares the streams
 * and calls RunCommandLine, which takes out --lang, sets the language, dispatches on the command
 * word and turns thrown failures into exit statuses. parseAnalysis builds a checked Analysis; the
 * grid is drawn straight from it, while the other formats go through compute, which moves the
 * references out. WantsCommandLine and WindowTaskFile choose between window and command line from
 * the raw argv, so their words must agree with the dispatch.
 */
#include "cli/CommandLine.h"

#include "cli/CommandLineSupport.h"
#include "cli/TaskCommands.h"

#include "analysis/Comparison.h"
#include "analysis/FrameSweep.h"
#include "analysis/ReferenceInput.h"
#include "analysis/ReferenceTable.h"
#include "analysis/RunTrace.h"
#include "analysis/SeededListing.h"
#include "analysis/StrategyReplay.h"
#include "analysis/TaskFile.h"
#include "analysis/TaskRun.h"
#include "cli/TranslateCommand.h"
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

using namespace CommandLineSupport;

// Page numbers below 65536, as in the run's own references (the window's
// pages are 16-bit), though the replays keep 32-bit numbers.
constexpr int MaxPages = 65536;
// A reference file is read whole, at most this much: some 100 million
// references, beyond which the replay itself would take too long anyway.
constexpr qint64 MaxReferenceFileBytes = ReferenceFileLimit;
// The largest page of --page-size: 1 GiB.
constexpr std::uint64_t MaxPageSize = std::uint64_t(1) << 30;
// --width of --format grid.
constexpr int MinGridWidth = 20;
constexpr int MaxGridWidth = 1000;
constexpr int DefaultGridWidth = 80;
// The cells of --format grid (references × frames × strategies) at most:
// the textbook table is for strings one reads.
constexpr std::uint64_t MaxGridCells = 20'000'000;


// Being noreturn lets the callers dereference an optional right after the check that calls this,
// without an else branch.
[[noreturn]] void failAnalyze(const QString& message)
{
    fail(QStringLiteral("vmsim analyze"), message);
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
    // The result is put into the option column of analyzeHelp, so the continuation line carries
    // that column's indent; moving the column there means changing the spaces here.
    const QString onRequest = StrategyKeysBeyond(StrategyPlace::AnalyzeOption, StrategyPlace::Analyze);
    const QString keys = StrategyKeysIn(StrategyPlace::Analyze);
    return onRequest.isEmpty() ? keys
                               : keys + CommandLine::tr(";\n                       по запросу также: %1").arg(onRequest);
}

// The order matters: parseAnalysis casts the index of the matched key to this type, so "json", at
// index 2 of its list, becomes Json. A new format has to take the same position in both places.
enum class Format { Table, Csv, Json, Grid };

// Filled by parseAnalysis alone, which fails instead of returning a half-checked one. After that,
// pages is at least 2 and each frame count lies between 1 and pages - 1.
struct Analysis {
    std::vector<PageNumber> references;  // taken over by the comparison
    ReferenceInput input;               // the rest of what was read: the pages' labels
    // The order fixes the order of the output rows and of the grid's tables.
    std::vector<StrategyId> strategies; // in the order given, each once
    std::vector<int> frames;                // ascending, each once
    int pages = 0;
    // Cold by default, as the textbooks count; warm is the run's own Load.
    ReplayStart start = ReplayStart::Cold;
    // Taken from a default ReplaySetup, the same source analyzeHelp prints as the default seed, so
    // the two cannot drift apart.
    std::uint64_t seed = ReplaySetup().seed;
    Format format = Format::Table;
    int width = DefaultGridWidth; // --format grid
};

// --frames: "3", "1-8", "3,4", "1-3,6": closed intervals, checked against
// the pages once their number is known.
NumberRanges frameIntervals(const QString& text)
{
    return numberRanges(text,
                        CommandLine::tr("--frames %1: ожидается число кадров, диапазон (1-8) "
                                        "или их список через запятую (3,4 или 1-3,6)"),
                        CommandLine::tr("--frames %1: в диапазоне %2 начало больше конца"), QStringLiteral("vmsim analyze"));
}

// Spaces and letter case are ignored and a repeated name keeps its first place: "lru, FIFO,lru"
// gives lru, fifo. An empty item, as a trailing comma leaves, is refused.
std::vector<StrategyId> strategyList(const QString& text)
{
    std::vector<StrategyId> strategies;
    for (const QString& item : text.split(u',')) {
        const QString key = item.trimmed().toLower();
        if (key.isEmpty())
            failAnalyze(CommandLine::tr("--strategies %1: пустое имя стратегии").arg(QuoteOutside(text)));
        const auto strategy = StrategyFromKey(key);
        // A key can be known to the program and still not be offered for this option, so both
        // conditions are needed. The dereference is reached only when a strategy was found.
        if (!strategy || !IsOfferedIn(*strategy, StrategyPlace::AnalyzeOption))
            failAnalyze(CommandLine::tr("неизвестная стратегия %1; допустимы: %2").arg(QuoteOutside(item.trimmed()), strategyKeys()));
        if (std::find(strategies.begin(), strategies.end(), *strategy) == strategies.end())
            strategies.push_back(*strategy);
    }
    return strategies;
}

// The analysis the arguments ask for; none for --help.
std::optional<Analysis> parseAnalysis(const QStringList& arguments)
{
    // The checks run from cheap to costly: syntax, missing or conflicting options, single values,
    // then the reference file, and last the checks that need the number of pages.
    QCommandLineParser parser;
    // -refs is --refs, not -r -e -f -s.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The descriptions stay empty because analyzeHelp holds the help text. The third argument is
    // the value's name, and a non-empty one is what tells QCommandLineParser that the option takes
    // a value.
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
    // This list feeds the parser, parseOptions and the check for repeats. An option with a value
    // that is left out of it would be unknown to the parser; dataOnly and help take none and are
    // added on their own.
    const QList<QCommandLineOption> valued{refs, refsFile, frames, start, strategies, pages, seed, format, input, pageSize, width};
    parser.addOptions(valued);
    parser.addOption(dataOnly);
    parser.addOption(help);

    const QString command = QStringLiteral("vmsim analyze");
    // Drops the program name and the word analyze; --lang has already been removed by
    // takeLanguage, so the parser need not know it.
    const QStringList given = arguments.mid(2);
    parseOptions(parser, given, valued, help, command);
    if (!parser.positionalArguments().isEmpty())
        failAnalyze(CommandLine::tr("лишний аргумент %1 (см. vmsim analyze --help)").arg(QuoteOutside(parser.positionalArguments().first())));
    // Leaves before the checks for required options, so that --help works without --refs or
    // --frames.
    if (parser.isSet(help))
        return std::nullopt;
    // QCommandLineParser::value gives only the last value of a repeated option, so repeats have to
    // be caught before any value is read below.
    requireOnce(parser, valued, command);
    // Together with the next check this leaves exactly one source of references, which the choice
    // by fromFile further down relies on.
    if (parser.isSet(refs) && parser.isSet(refsFile))
        failAnalyze(CommandLine::tr("обращения задаются либо --refs, либо --refs-file, но не обоими"));
    if (!parser.isSet(refs) && !parser.isSet(refsFile))
        failAnalyze(CommandLine::tr("не заданы обращения: нужен --refs или --refs-file (см. vmsim analyze --help)"));
    if (!parser.isSet(frames))
        failAnalyze(CommandLine::tr("не задано число кадров: нужен --frames (см. vmsim analyze --help)"));

    // Starts from the defaults of the struct; each option that is given overwrites its own field.
    Analysis analysis;
    if (parser.isSet(format)) {
        // Any letter case, as the strategies' names; the keys in Format's order.
        analysis.format = Format(optionChoice(parser, format, {QStringLiteral("table"), QStringLiteral("csv"),
                                                               QStringLiteral("json"), QStringLiteral("grid")},
                                              CommandLine::tr("неизвестный формат %1; допустимы: table, csv, json, grid"),
                                              command));
    }
    if (parser.isSet(width)) {
        // Needs the format decoded above: --width is tied to the grid, whatever the order of the
        // two options on the command line.
        onlyWith(parser, width, analysis.format == Format::Grid, QStringLiteral("--format grid"), command);
        const auto value = decimal(parser.value(width).trimmed());
        // The bounds are compared as unsigned 64-bit numbers before the value is narrowed to int,
        // so a huge number is refused and not cut down to a valid one.
        if (!value || *value < std::uint64_t(MinGridWidth) || *value > std::uint64_t(MaxGridWidth))
            failAnalyze(CommandLine::tr("--width %1: ширина должна быть целым числом от %2 до %3")
                            .arg(QuoteOutside(parser.value(width)), QString::number(MinGridWidth), QString::number(MaxGridWidth)));
        analysis.width = int(*value);
    }
    // Collects how the text is to be read; ReadReferences gets it further down, once the source
    // and the page limit have been added.
    ReferenceReadOptions reading;
    if (parser.isSet(input)) {
        const auto value = ReferenceFormatFromKey(parser.value(input).trimmed().toLower());
        if (!value)
            failAnalyze(CommandLine::tr("неизвестный вид входа %1; допустимы: %2")
                            .arg(QuoteOutside(parser.value(input)), ReferenceFormatKeys()));
        reading.format = *value;
    }
    // Both ties are checked against the decoded --input, or its default when the option is absent,
    // so they have to follow the block above.
    onlyWith(parser, pageSize, reading.format != ReferenceFormat::Pages, QStringLiteral("--input addresses|lackey"), command);
    onlyWith(parser, dataOnly, reading.format == ReferenceFormat::Lackey, QStringLiteral("--input lackey"), command);
    if (parser.isSet(pageSize)) {
        const auto value = decimal(parser.value(pageSize).trimmed());
        // n & (n - 1) clears the lowest set bit, which leaves 0 for a power of two: 4096 & 4095 is
        // 0, but 6144 & 6143 is 4096. Zero would pass that test too, hence its own check.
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
    // The default set is StrategyPlace::Analyze, while strategyList accepts the keys of
    // AnalyzeOption, so some strategies may run only when they are named.
    analysis.strategies = parser.isSet(strategies) ? strategyList(parser.value(strategies)) : StrategiesIn(StrategyPlace::Analyze);
    if (parser.isSet(seed)) {
        const auto value = decimal(parser.value(seed));
        if (!value || *value > MaxSeed)
            failAnalyze(CommandLine::tr("--seed %1: зерно должно быть целым числом от 0 до %2")
                            .arg(QuoteOutside(parser.value(seed)), QString::number(MaxSeed)));
        analysis.seed = *value;
    }
    // Stays empty without --pages; the number of pages is then derived from the references after
    // they are read.
    std::optional<int> pageCount;
    if (parser.isSet(pages)) {
        const auto value = decimal(parser.value(pages));
        // Two is the least that works: the frame count must be at least 1 and smaller than the
        // number of pages.
        if (!value || *value < 2 || *value > std::uint64_t(MaxPages))
            failAnalyze(CommandLine::tr("--pages %1: число страниц должно быть целым от 2 до %2")
                            .arg(QuoteOutside(parser.value(pages)), QString::number(MaxPages)));
        pageCount = int(*value);
    }
    // The syntax of --frames is checked before the file is read, so a typing error costs no long
    // read. Comparing the numbers with the page count has to wait until the references are known.
    const QString framesText = parser.value(frames);
    const auto intervals = frameIntervals(framesText);

    const bool fromFile = parser.isSet(refsFile);
    // Names the source of the references in error messages, both those of ReadReferences and the
    // one about a single page below.
    const QString where = fromFile ? CommandLine::tr("файл %1").arg(QuoteOutside(parser.value(refsFile)))
                                   : QStringLiteral("--refs");
    {
        // The file's bytes go once the references are read from them.
        const QByteArray text = fromFile ? readInput(parser.value(refsFile), MaxReferenceFileBytes, QStringLiteral("vmsim analyze"),
                                                     CommandLine::tr("не удалось прочитать файл обращений %1: %2"))
                                         : parser.value(refs).toUtf8();
        // The explicit page count goes to the reader as well, together with the overall limit that
        // applies when none was given.
        reading.pageCount = pageCount;
        reading.maxPages = MaxPages;
        reading.where = where;
        reading.byPosition = !fromFile;
        ReferenceReadResult read = ReadReferences(text, reading);
        // Past this point the references are taken as readable and not empty: the default page
        // count below dereferences the result of max_element.
        if (!read.ok)
            failAnalyze(read.error);
        // Moves the whole input first and then the references out of it. From here
        // analysis.references is the list to use; analysis.input serves for its labels and format.
        analysis.input = std::move(read.input);
        analysis.references = std::move(analysis.input.references);
    }
    // By default, every page up to the largest one referenced (the dense
    // pages of a trace: as many as it uses).
    analysis.pages = pageCount ? *pageCount
                               : analysis.input.format == ReferenceFormat::Pages
                                   ? 1 + int(*std::max_element(analysis.references.begin(), analysis.references.end()))
                                   : int(analysis.input.originalPages.size());
    // Reached when --pages is absent, as an explicit count is already at least 2. For --refs "0 0
    // 0" the largest page is 0, so the count is 1 and no frame count could be smaller.
    if (analysis.pages < 2)
        failAnalyze(CommandLine::tr("%1: все обращения — к странице 0; задайте --pages не меньше 2").arg(where));

    // Both ends are checked before the range is expanded, so --frames 1-4000000000 ends in a
    // message and not in a huge vector. It also makes the narrowing to int below harmless, since
    // each n is below analysis.pages.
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
    // Overlapping intervals are merged here: "3,1-4" expands to 3, 1, 2, 3, 4 and becomes 1, 2, 3,
    // 4. std::unique removes only neighbours, so the sort has to come first.
    std::sort(analysis.frames.begin(), analysis.frames.end());
    analysis.frames.erase(std::unique(analysis.frames.begin(), analysis.frames.end()), analysis.frames.end());
    if (analysis.format == Format::Grid) {
        // Counts a cell per reference, frame and strategy: 20 references with 3 and 4 frames under
        // 3 strategies make (3 + 4) * 20 * 3 = 420. It runs here, after the references are read
        // and the frame counts are free of duplicates, and before grid allocates anything.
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
    // Takes the frame's index counted from 0, so the last label of a table with n frames is that
    // of n - 1.
    const auto frameLabel = [](int f) { return CommandLine::tr("кадр %1").arg(f); };
    // One table per frame count, each covering all the strategies. The output is grouped by
    // strategy first, so all the tables are built and kept before any text is written.
    std::vector<ReferenceTable> tables;
    for (const int n : a.frames) {
        ReferenceTableRequest request;
        request.strategies = a.strategies;
        request.frames = n;
        request.virtualPages = a.pages;
        request.start = a.start;
        request.seed = a.seed;
        // Passes a pointer to the analysis's own list without copying it. This works because the
        // grid path never calls compute, which would have emptied the list.
        request.references = &a.references;
        tables.push_back(BuildReferenceTable(request));
    }
    // Every page is labelled once; the widest label sets the columns.
    std::vector<QString> labels(std::size_t(a.pages));
    // Starts at 1, the width of the "-" and "F" marks, so these fit even beside one-digit pages.
    qsizetype cell = 1;
    for (int p = 0; p < a.pages; ++p) {
        labels[std::size_t(p)] = a.input.pageLabel(PageNumber(p));
        cell = std::max(cell, labels[std::size_t(p)].size());
    }
    // The label column must hold the two fixed labels, whose length changes with the language, and
    // the longest frame label, hence the loop over the frame counts.
    qsizetype labelWidth = std::max(referencesLabel.size(), faultsLabel.size());
    for (const int n : a.frames)
        labelWidth = std::max(labelWidth, frameLabel(n - 1).size());
    // Each column takes its cell and one space before it: width 80 with a label of 9 and cells of
    // 1 gives (80 - 9) / 2 = 35 columns. The minimum of 1 covers labels too wide for the line;
    // with 0 the block loop below would never advance.
    const qsizetype perBlock = std::max<qsizetype>(1, (a.width - labelWidth) / (cell + 1));
    const auto line = [&](const QString& label, const QStringList& cells) {
        QString text = label.leftJustified(labelWidth);
        for (const QString& c : cells)
            text += u' ' + c.rightJustified(cell);
        // Empty fault marks are padded to full cells, so a line can end in a run of spaces, which
        // is cut off here.
        while (text.endsWith(u' '))
            text.chop(1);
        return text + u'\n';
    };
    const QString empty = QStringLiteral("-");
    const QString mark = QStringLiteral("F");
    QString text;
    // Index s is used both for the requested strategies and for table.strategies, which therefore
    // have to be in the same order.
    for (std::size_t s = 0; s < a.strategies.size(); ++s) {
        for (const ReferenceTable& table : tables) {
            const StrategyTable& t = table.strategies[s];
            const std::vector<ReferenceTableStep>& steps = t.steps();
            // Puts a blank line between tables, but none before the first.
            if (!text.isEmpty())
                text += u'\n';
            text += CommandLine::tr("%1 — кадров: %2, сбоев: %3\n")
                        .arg(StrategyTitle(t.strategy()), QString::number(t.frames()), QString::number(t.faults()));
            // The frames before the first reference: a negative number is an empty frame. The
            // vector lives outside the block loop because each block continues from the state the
            // previous one left.
            std::vector<int> pages = t.framesAfter(-1);
            for (std::size_t begin = 0; begin < steps.size(); begin += std::size_t(perBlock)) {
                // The last block may be shorter: 50 steps with 35 columns give the blocks 0 to 34
                // and 35 to 49.
                const std::size_t end = std::min(steps.size(), begin + std::size_t(perBlock));
                if (begin > 0)
                    text += u'\n';
                QStringList references;
                QStringList marks;
                // The steps are walked column by column but the text is written row by row, so the
                // cells are gathered per frame and written out after the block.
                std::vector<QStringList> frames(std::size_t(t.frames()));
                for (std::size_t i = begin; i < end; ++i) {
                    const ReferenceTableStep& step = steps[i];
                    // The frames are carried forward from the faults alone, since a hit changes
                    // none of them. With pages {7, 0, -1}, a fault on page 4 in frame 1 gives {7,
                    // 4, -1}. It has to come before the cells are taken, as a column shows the
                    // state after its reference.
                    if (step.fault)
                        pages[std::size_t(step.frame)] = int(step.reference);
                    // The labels cover pages 0 to a.pages - 1; a reference outside them is shown
                    // as its plain number instead of reading past the vector.
                    references << (step.reference < labels.size() ? labels[step.reference] : QString::number(step.reference));
                    // A hit adds an empty string and not nothing, otherwise the later marks would
                    // slide to the left under the wrong references.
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
    // From here a.references must not be used; json takes the number of references from the
    // Comparison for that reason.
    request.references = std::move(a.references);
    return CompareAtFrames(std::move(request));
}

// Uses the strategies' keys and a fixed header, not the translated titles, so the output does not
// change with --lang. A row reads like fifo,3,20,15; line.faults[k] belongs to c.frames[k].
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
    // The header is the first row of the same list, so its words take part in the column widths
    // and are aligned like the data.
    QList<QStringList> rows{{CommandLine::tr("Стратегия"), CommandLine::tr("Кадров"), CommandLine::tr("Обращений"),
                             CommandLine::tr("Сбоев"), CommandLine::tr("Доля сбоев, %")}};
    const int references = c.references;
    for (const ComparisonLine& line : c.lines) {
        for (std::size_t k = 0; k < c.frames.size(); ++k)
            rows.append({StrategyTitle(line.strategy), QString::number(c.frames[k]), QString::number(references),
                         QString::number(line.faults[k]), ShareText(FaultShare(line.faults[k], references), separator)});
    }
    // The widths need a full pass over the rows before any line can be written, because a later
    // row may be the widest.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype col = 0; col < row.size(); ++col)
            widths[col] = std::max(widths[col], row[col].size());
    }
    QString text;
    for (const QStringList& row : rows) {
        // The name to the left, the numbers to the right.
        text += row[0].leftJustified(widths[0]);
        // Starts at 1, since the name in column 0 is already written; the two spaces separate the
        // columns.
        for (qsizetype col = 1; col < row.size(); ++col)
            text += QStringLiteral("  ") + row[col].rightJustified(widths[col]);
        text += u'\n';
    }
    return text + startLine(start);
}

QString json(const Analysis& a, const Comparison& c)
{
    QJsonObject document;
    // QJsonObject keeps its keys sorted, so the order of these inserts does not show in the
    // printed document.
    document.insert(QStringLiteral("pages"), a.pages);
    document.insert(QStringLiteral("start"), StartKey(a.start));
    // The seed is written only when Rnd is among the strategies. The cast is needed because
    // QJsonValue has no constructor for an unsigned 64-bit number.
    if (std::find(a.strategies.begin(), a.strategies.end(), StrategyId::Rnd) != a.strategies.end())
        document.insert(QStringLiteral("seed"), qint64(a.seed));
    document.insert(QStringLiteral("references"), qint64(c.references));
    QJsonArray strategies;
    // Unlike the object's keys, an array keeps its order, so this records the order in which the
    // strategies were asked for.
    for (const StrategyId s : a.strategies)
        strategies.append(StrategyKey(s));
    document.insert(QStringLiteral("strategies"), strategies);
    QJsonArray frames;
    for (const int n : c.frames)
        frames.append(n);
    document.insert(QStringLiteral("frames"), frames);
    QJsonArray results;
    // The results are flat rows, each repeating its strategy, frame count and number of
    // references, with the same content and order as the CSV lines.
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

// Writes to out only after parseAnalysis has accepted the arguments, so a refused argument leaves
// the standard output empty, as the help promises for status 2.
int analyze(const QStringList& arguments, QTextStream& out)
{
    std::optional<Analysis> parsed = parseAnalysis(arguments);
    if (!parsed) {
        out << CommandLine::analyzeHelp();
        return 0;
    }
    Analysis& analysis = *parsed;
    // The grid needs the steps and not just the totals, so it leaves before compute runs and moves
    // the references away.
    if (analysis.format == Format::Grid) {
        out << grid(analysis);
        return 0;
    }
    const Comparison comparison = compute(analysis);
    // csv, table and json index faults[k] without checking, so a comparison with missing rows or
    // counts has to be stopped here. It is reported as an internal error because the arguments
    // were already accepted.
    if (comparison.lines.size() != analysis.strategies.size()
        || std::any_of(comparison.lines.begin(), comparison.lines.end(),
                       [&](const ComparisonLine& l) { return l.faults.size() != analysis.frames.size(); }))
        throw Failure{QStringLiteral("vmsim analyze: ") + CommandLine::tr("внутренняя ошибка: расчёт вернул не все результаты"),
                      ExitInternalError};
    switch (analysis.format) {
    case Format::Table:
        out << table(comparison, analysis.start);
        break;
    // Never reached, as the grid has returned above; listed so that the switch names each value of
    // Format.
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
// Takes --lang (also -lang, --lang=…) out of the arguments wherever it stands
// before a "--", and gives its key, "en" or "ru" (in any letter case), or an
// empty key when it is not given. No language is set yet, so its own
// failures are told in Russian.
QString takeLanguage(QStringList& arguments)
{
    const QString command = QStringLiteral("vmsim");
    QString key;
    bool given = false;
    // Begins after the program name and has no increment of its own: removing an item moves the
    // next one to position i, so only a skipped argument advances. For example vmsim --lang en
    // analyze becomes vmsim analyze.
    for (qsizetype i = 1; i < arguments.size();) {
        const QString argument = arguments.at(i);
        if (argument == QStringLiteral("--"))
            break;
        // Cuts at the first "=", so --lang=en and --lang give the same name, while a longer option
        // such as --language does not match.
        const QString name = argument.section(u'=', 0, 0);
        if (name != QStringLiteral("--lang") && name != QStringLiteral("-lang")) {
            ++i;
            continue;
        }
        // A second --lang is refused even if it names the same language.
        if (given)
            fail(command, CommandLine::tr("параметр %1 задан больше одного раза").arg(QStringLiteral("--lang")));
        given = true;
        const bool withValue = argument.contains(u'=');
        if (!withValue && i + 1 >= arguments.size())
            fail(command, CommandLine::tr("--lang: ожидается en или ru"));
        // With "=", everything after the first one is the value. Otherwise the next argument is
        // taken whatever it looks like, so in --lang --help the word --help is refused as a
        // language.
        const QString value = withValue ? argument.section(u'=', 1) : arguments.at(i + 1);
        key = value.trimmed().toLower();
        if (key != QStringLiteral("en") && key != QStringLiteral("ru"))
            fail(command, CommandLine::tr("--lang: ожидается en или ru, а не %1").arg(QuoteOutside(value)));
        // Removes one item for --lang=en and two for --lang en, so that the commands never see the
        // option.
        arguments.remove(i, withValue ? 1 : 2);
    }
    return key;
}

void requireNoMore(const QStringList& arguments)
{
    // Positions 0 and 1 are the program name and the option itself, so the first surplus argument
    // is at 2.
    if (arguments.size() > 2)
        fail(QStringLiteral("vmsim"), CommandLine::tr("лишний аргумент %1 после %2").arg(QuoteOutside(arguments[2]), arguments[1]));
}

#ifdef Q_OS_UNIX
// The standard output as the command line writes it: straight to its file
// descriptor, every write checked to the last byte, and the error code of a
// failed one kept for the message (a QFile keeps only the system's text).
class DescriptorOutput final : public QIODevice {
public:
    // Unbuffered, so that QIODevice hands each write on to writeData at once and a failure is not
    // held back in a buffer. The descriptor is only borrowed: this class never closes it.
    explicit DescriptorOutput(int fd) : m_fd(fd) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // Treated as a stream without positions, like a pipe or a terminal, so Qt does not try to seek
    // in it.
    bool isSequential() const override { return true; }
    int failure() const { return m_failure; }

protected:
    // The device is opened for writing only, but the function is pure virtual in QIODevice and has
    // to exist.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // write may take less than it is given: if 4096 of 10000 bytes go through, the next turn
        // starts at data + 4096 with 5904 left. The full size is returned only when all of it has
        // been written.
        for (qint64 done = 0; done < size;) {
            const ssize_t written = ::write(m_fd, data + done, static_cast<size_t>(size - done));
            // A signal interrupted the call before any byte was written, so the same piece is
            // tried again.
            if (written < 0 && errno == EINTR)
                continue;
            // A result of 0 also counts as a failure, or the loop could repeat without end. errno
            // says nothing in that case, so the code is stored as 0, unknown.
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
    // Stays 0 as long as no write fails and also when the cause is unknown, so 0 alone does not
    // prove success; the stream's status tells that.
    int m_failure = 0;
};
#endif

// The error code of the failed write to out's device: kept by the program's
// own device, else found from the text a Qt device keeps; 0 when unknown.
int outputFailure(const QIODevice* device)
{
#ifdef Q_OS_UNIX
    // dynamic_cast gives null for a null device as well, so that case falls through to the 0
    // below.
    if (const auto* own = dynamic_cast<const DescriptorOutput*>(device))
        return own->failure();
#endif
    return device ? SystemCodeOfText(device->errorString()) : 0;
}

QString outputFailureLine(int code)
{
    // The line carries no newline of its own; both callers add it.
    return QStringLiteral("vmsim: ") + CommandLine::tr("не удалось вывести результат: %1").arg(SystemReason(code));
}

} // namespace

QString CommandLine::programHelp()
{
    // tr looks a translation up by the complete source text, so a change to one of these pieces
    // loses the translation of that piece until it is updated, while the others keep theirs.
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
           + tr("  vmsim translate …     перевод адресов: таблица страниц, TLB, сбои, время\n"
                "                        доступа, без окна (vmsim translate --help)\n")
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
    // The numbers are written out by hand and have to be kept in step with ExitOutputFailed,
    // ExitInternalError and the status report returns for a Failure.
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
    // Each chained arg replaces the lowest-numbered marker still left, so the calls at the end
    // must follow the numbers %1 to %8 and not the order in the text, where %5 comes first. A
    // percent sign with no digit after it stays as it is.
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

// Gives the name of the file the window should open, or an empty string when the first argument is
// absent, an option, a command word or a name that does not exist.
QString WindowTaskFile(int argc, const char* const argv[])
{
    if (argc < 2 || argv[1][0] == '-')
        return QString();
    // The words RunCommandLine dispatches on are commands even when a file
    // of that name lies in the current folder (./analyze names the file).
    static const char* const commandWords[] = {"analyze", "task", "translate", "exercise"};
    // Only the bare word is held back: analyze is a command, while ./analyze differs in strcmp and
    // can name a file. A command added to RunCommandLine has to be added to this list too.
    if (std::any_of(std::begin(commandWords), std::end(commandWords),
                    [&](const char* word) { return std::strcmp(argv[1], word) == 0; }))
        return QString();
    // Whatever lies at the name, a folder or a device too: the window's
    // open then says why it is no task. A name that exists nowhere stays
    // the command line's, an unknown word with its one line and status 2.
    const QString name = QFile::decodeName(argv[1]);
    // Existence is all that is checked, neither the extension nor the content.
    return QFileInfo::exists(name) ? name : QString();
}

// True when the arguments are for RunCommandLine, false when the window should start. So --help
// gives true, -style false, an existing task file false, and a mistyped word that names no file
// true.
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
    // A plain word goes to the window exactly when WindowTaskFile finds something under that name,
    // so the two functions cannot disagree about a file.
    if (first[0] != '-')
        return WindowTaskFile(argc, argv).isEmpty();
    // Skips one dash or two, so -platform and --platform both compare as platform. A lone "-"
    // leaves an empty name, which matches no option and goes to the command line.
    const char* name = first + (first[1] == '-' ? 2 : 1);
    return std::none_of(std::begin(windowOptions), std::end(windowOptions),
                        [&](const char* option) { return std::strcmp(name, option) == 0; });
}

int RunCommandLine(const QStringList& given, QTextStream& out, QTextStream& err, const LanguageSetter& setLanguage)
{
    // The language is handled inside the try as well, so a bad --lang is reported like any other
    // failure.
    try {
        // The language first: every text after it is in that language.
        QStringList arguments = given;
        const QString language = takeLanguage(arguments);
        // Called even without --lang, with an empty key, so the setter has to accept that; an
        // empty setter is skipped.
        if (setLanguage)
            setLanguage(language);
        // QStringList::value gives an empty string past the end, so vmsim --lang en, which has no
        // word left after the removal, ends in the message about a missing command.
        const QString command = arguments.value(1);
        int status = 0;
        if (command == QStringLiteral("analyze")) {
            status = analyze(arguments, out);
        } else if (command == QStringLiteral("task")) {
            status = RunTaskCommand(arguments, out, err);
        } else if (command == QStringLiteral("translate")) {
            status = RunTranslateCommand(arguments, out);
        } else if (command == QStringLiteral("-h") || command == QStringLiteral("--help")) {
            requireNoMore(arguments);
            out << CommandLine::programHelp();
        } else if (command == QStringLiteral("-v") || command == QStringLiteral("--version")) {
            requireNoMore(arguments);
            // The literals are joined by the compiler, so VMSIM_VERSION has to be defined as a
            // quoted string.
            out << QStringLiteral("vmsim " VMSIM_VERSION "\n");
        } else if (command.isEmpty()) {
            fail(QStringLiteral("vmsim"), CommandLine::tr("не задана команда (см. vmsim --help)"));
        } else {
            fail(QStringLiteral("vmsim"),
                 CommandLine::tr("неизвестная команда %1; допустимы: analyze, task, translate, --help, --version").arg(QuoteOutside(command)));
        }
        // QTextStream buffers its text, so a failed write may show only after this flush; checking
        // the status before it could miss a full disk.
        out.flush();
        if (out.status() != QTextStream::Ok) {
            // The device is asked at once, before the message is built, and a failed output
            // replaces the command's own status.
            const int code = outputFailure(out.device());
            // The reader of a pipe has gone (SIGPIPE ignored): nobody is
            // left to read the rest, and nothing is wrong to report.
            if (code != EPIPE) {
                err << outputFailureLine(code) << u'\n';
                err.flush();
            }
            // A closed pipe gives this status too, just without a message.
            return ExitOutputFailed;
        }
        return status;
    } catch (const Failure& failure) {
        return report(failure, err);
    } catch (const std::bad_alloc&) {
        // ENOMEM is passed so that the message uses the system's own wording for lack of memory.
        err << QStringLiteral("vmsim: ") << CommandLine::tr("внутренняя ошибка: %1").arg(SystemReason(ENOMEM)) << u'\n';
        err.flush();
        return ExitInternalError;
    }
}

// Keeps descriptors 0 to 2 occupied. open returns the lowest free number, so with the standard
// output closed the next file opened would become descriptor 1 and receive the program's output.
// It therefore has to run before anything else is opened.
void HoldClosedStandardStreams()
{
#ifdef Q_OS_UNIX
    // /dev/null opened the other way round: reading the standard output or
    // writing the standard input fails with EBADF, as on a closed one.
    const std::pair<int, int> streams[] = {{STDIN_FILENO, O_WRONLY}, {STDOUT_FILENO, O_RDONLY}, {STDERR_FILENO, O_RDONLY}};
    for (const auto& [fd, direction] : streams) {
        // F_GETFD changes nothing and fails with EBADF on a closed descriptor; one that is open,
        // or that fails for another reason, is left alone.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int holder = ::open("/dev/null", direction);
        // When open returned fd itself, the place is already held and closing it would free it
        // again. Otherwise the descriptor is copied to fd and the spare one is closed.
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
    // Used in place of a QFile so that outputFailure can ask for the exact error code and need not
    // search for it by the message text.
    DescriptorOutput output(STDOUT_FILENO);
#else
    QFile output;
    output.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
#endif
    // Declared after the device, so it is destroyed before it, and its last flush still has a
    // device to write to.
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
        // A failed dup, as with a closed standard output, is not counted as an error. Neither is
        // EINTR, which does not mean that written data was lost.
        if (copy >= 0 && ::close(copy) != 0 && errno != EINTR) {
            // Saved at once, because writing to err may change errno.
            const int code = errno;
            if (code != EPIPE)
                err << outputFailureLine(code) << u'\n';
            status = ExitOutputFailed;
        }
    }
#endif
    return status;
}
