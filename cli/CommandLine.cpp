#include "cli/CommandLine.h"

#include "analysis/FrameSweep.h"
#include "analysis/StrategyReplay.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int ExitInternalError = 1;
constexpr int ExitBadArguments = 2;
// Page numbers are 16-bit, as in the run's own references.
constexpr int MaxPages = 65536;
// The seed goes into the JSON document as an exact integer.
constexpr std::uint64_t MaxSeed = std::uint64_t(std::numeric_limits<qint64>::max());


class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    static QString programHelp();
    static QString analyzeHelp();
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

QString quoted(const QString& text)
{
    return QStringLiteral("«%1»").arg(text);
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

QString strategyKeys()
{
    QStringList keys;
    for (const ReplayStrategy s : AllReplayStrategies())
        keys << StrategyKey(s);
    return keys.join(QStringLiteral(", "));
}

enum class Format { Table, Csv, Json };

struct Analysis {
    std::vector<std::uint16_t> references;
    std::vector<ReplayStrategy> strategies; // in the order given, each once
    std::vector<int> frames;                // ascending, each once
    int pages = 0;
    ReplayStart start = ReplayStart::Warm;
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
    const QString wrong = CommandLine::tr("--frames %1: ожидается число кадров, диапазон (1-8) "
                                          "или их список через запятую (3,4 или 1-3,6)")
                              .arg(quoted(text));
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
                            .arg(quoted(text), quoted(part)));
        intervals.emplace_back(*low, *high);
    }
    return intervals;
}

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
        if (std::find(strategies.begin(), strategies.end(), *strategy) == strategies.end())
            strategies.push_back(*strategy);
    }
    return strategies;
}

QString readReferencesFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        failAnalyze(CommandLine::tr("файл обращений %1 не найден").arg(quoted(path)));
    if (info.isDir())
        failAnalyze(CommandLine::tr("%1 — каталог, а не файл обращений").arg(quoted(path)));
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        failAnalyze(CommandLine::tr("файл обращений %1 не удаётся прочитать").arg(quoted(path)));
    return QString::fromUtf8(bytes);
}

// The page numbers, separated by blanks, commas or line ends; below
// pageCount when it is given, 16-bit in any case. where names the source in
// the messages.
std::vector<std::uint16_t> referenceList(const QString& text, const QString& where, std::optional<int> pageCount)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    std::vector<std::uint16_t> references;
    for (const QString& item : text.split(separators, Qt::SkipEmptyParts)) {
        const auto number = references.size() + 1;
        const auto page = decimal(item);
        if (!page)
            failAnalyze(CommandLine::tr("%1: обращение №%2 %3 — не номер страницы")
                            .arg(where, QString::number(number), quoted(item)));
        if (pageCount && *page >= std::uint64_t(*pageCount))
            failAnalyze(CommandLine::tr("%1: обращение №%2 к странице %3, а страниц %4 (--pages): номера от 0 до %5")
                            .arg(where, QString::number(number), item, QString::number(*pageCount),
                                 QString::number(*pageCount - 1)));
        if (*page >= std::uint64_t(MaxPages))
            failAnalyze(CommandLine::tr("%1: обращение №%2 к странице %3, а номера страниц — от 0 до %4")
                            .arg(where, QString::number(number), item, QString::number(MaxPages - 1)));
        references.push_back(std::uint16_t(*page));
    }
    if (references.empty())
        failAnalyze(CommandLine::tr("%1: нет ни одного обращения").arg(where));
    return references;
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
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QList<QCommandLineOption> valued{refs, refsFile, frames, start, strategies, pages, seed, format};
    parser.addOptions(valued);
    parser.addOption(help);

    // An option as written (before any "=value") and its name.
    const auto nameOf = [](const QString& argument) {
        const QString option = argument.section(u'=', 0, 0);
        return option.startsWith(u'-') ? option.mid(option.startsWith(QStringLiteral("--")) ? 2 : 1) : QString();
    };
    // The parser's own messages are English: every failure is told here.
    const QStringList given = arguments.mid(2);
    if (!parser.parse(QStringList{arguments.value(0)} + given)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            QString written = (unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown.first();
            for (const QString& argument : given) {
                if (argument == QStringLiteral("--"))
                    break;
                if (nameOf(argument) == unknown.first()) {
                    written = argument.section(u'=', 0, 0);
                    break;
                }
            }
            failAnalyze(CommandLine::tr("неизвестный параметр %1 (см. vmsim analyze --help)").arg(quoted(written)));
        }
        // An option takes the next argument as its value whatever it is: a
        // value goes missing only after the last argument.
        const QString last = given.value(given.size() - 1);
        for (const QCommandLineOption& option : valued) {
            if (!last.contains(u'=') && nameOf(last) == option.names().first())
                failAnalyze(CommandLine::tr("у параметра %1 нет значения").arg(quoted(last)));
        }
        // What is left: a value given to the one option without one.
        failAnalyze(CommandLine::tr("у параметра -h, --help не бывает значения"));
    }
    // "--refs --frames 3": the parser took --frames for the value of --refs.
    for (const QCommandLineOption& option : valued) {
        for (const QString& value : parser.values(option)) {
            const QString name = nameOf(value);
            if (!name.isEmpty() && (help.names().contains(name) || std::any_of(valued.begin(), valued.end(), [&](const QCommandLineOption& o) {
                                        return o.names().contains(name);
                                    })))
                failAnalyze(CommandLine::tr("у параметра %1 нет значения").arg(quoted(QStringLiteral("--") + option.names().first())));
        }
    }
    if (!parser.positionalArguments().isEmpty())
        failAnalyze(CommandLine::tr("лишний аргумент %1 (см. vmsim analyze --help)").arg(quoted(parser.positionalArguments().first())));
    if (parser.isSet(help))
        return std::nullopt;
    for (const QCommandLineOption& option : valued) {
        if (parser.values(option).size() > 1)
            failAnalyze(CommandLine::tr("параметр --%1 задан больше одного раза").arg(option.names().first()));
    }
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
    analysis.strategies = parser.isSet(strategies) ? strategyList(parser.value(strategies)) : AllReplayStrategies();
    if (parser.isSet(seed)) {
        const auto value = decimal(parser.value(seed));
        if (!value || *value > MaxSeed)
            failAnalyze(CommandLine::tr("--seed %1: зерно должно быть целым числом от 0 до %2")
                            .arg(quoted(parser.value(seed)), QString::number(MaxSeed)));
        analysis.seed = *value;
    }
    std::optional<int> pageCount;
    if (parser.isSet(pages)) {
        const auto value = decimal(parser.value(pages));
        if (!value || *value < 2 || *value > std::uint64_t(MaxPages))
            failAnalyze(CommandLine::tr("--pages %1: число страниц должно быть целым от 2 до %2")
                            .arg(quoted(parser.value(pages)), QString::number(MaxPages)));
        pageCount = int(*value);
    }
    const QString framesText = parser.value(frames);
    const auto intervals = frameIntervals(framesText);

    const bool fromFile = parser.isSet(refsFile);
    const QString where = fromFile ? CommandLine::tr("файл %1").arg(quoted(parser.value(refsFile)))
                                   : QStringLiteral("--refs");
    analysis.references =
        referenceList(fromFile ? readReferencesFile(parser.value(refsFile)) : parser.value(refs), where, pageCount);
    // By default, every page up to the largest one referenced.
    analysis.pages = pageCount ? *pageCount : 1 + *std::max_element(analysis.references.begin(), analysis.references.end());
    if (analysis.pages < 2)
        failAnalyze(CommandLine::tr("%1: все обращения — к странице 0; задайте --pages не меньше 2").arg(where));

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
    std::sort(analysis.frames.begin(), analysis.frames.end());
    analysis.frames.erase(std::unique(analysis.frames.begin(), analysis.frames.end()), analysis.frames.end());
    return analysis;
}

// A range of frame counts goes through the sweep (one pass for the stack
// algorithms, the others in parallel); separate counts are replayed one by one.
std::vector<Curve> compute(const Analysis& a)
{
    std::vector<Curve> curves;
    const bool range = a.frames.size() > 1 && a.frames.back() - a.frames.front() + 1 == int(a.frames.size());
    if (range) {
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
            for (const int n : a.frames)
                curve.faults.push_back(Replay({strategy, n, a.pages, a.start, a.seed}, a.references).faults);
            curves.push_back(std::move(curve));
        }
    }
    return curves;
}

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
    const QLocale russian(QLocale::Russian);
    QList<QStringList> rows{{CommandLine::tr("Стратегия"), CommandLine::tr("Кадров"), CommandLine::tr("Обращений"),
                             CommandLine::tr("Сбоев"), CommandLine::tr("Доля сбоев, %")}};
    const int references = int(a.references.size());
    for (const Curve& curve : curves) {
        for (std::size_t k = 0; k < a.frames.size(); ++k)
            rows.append({StrategyTitle(curve.strategy), QString::number(a.frames[k]), QString::number(references),
                         QString::number(curve.faults[k]),
                         russian.toString(100.0 * curve.faults[k] / references, 'f', 1)});
    }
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
    QJsonObject document;
    document.insert(QStringLiteral("pages"), a.pages);
    document.insert(QStringLiteral("start"), StartKey(a.start));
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

int analyze(const QStringList& arguments, QTextStream& out)
{
    const std::optional<Analysis> parsed = parseAnalysis(arguments);
    if (!parsed) {
        out << CommandLine::analyzeHelp();
        return 0;
    }
    const Analysis& analysis = *parsed;
    const std::vector<Curve> curves = compute(analysis);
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
              "  vmsim -h, --help      эта справка\n"
              "  vmsim -v, --version   версия программы\n");
}

QString CommandLine::analyzeHelp()
{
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
    if (first[0] != '-')
        return true;
    const char* name = first + (first[1] == '-' ? 2 : 1);
    return std::none_of(std::begin(windowOptions), std::end(windowOptions),
                        [&](const char* option) { return std::strcmp(name, option) == 0; });
}

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = arguments.value(1);
    try {
        int status = 0;
        if (command == QStringLiteral("analyze")) {
            status = analyze(arguments, out);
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
                 CommandLine::tr("неизвестная команда %1; допустимы: analyze, --help, --version").arg(quoted(command)));
        }
        out.flush();
        return status;
    } catch (const Failure& failure) {
        err << failure.line << u'\n';
        err.flush();
        return failure.status;
    }
}
