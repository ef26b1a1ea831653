#include "cli/CommandLineSupport.h"

#include "analysis/TaskFile.h"
#include "io/Errors.h"
#include "io/FileRead.h"
#include "io/FileSave.h"
#include "io/OutsideText.h"

#include <QTextStream>

#include <algorithm>

namespace CommandLineSupport {

void fail(const QString& command, const QString& message)
{
    throw Failure{command + QStringLiteral(": ") + message};
}

// Writes the failure's one line on err, escaped once more as a whole so
// that whatever a message quotes it stays one line of plain text, and gives
// its exit status.
int report(const Failure& failure, QTextStream& err)
{
    err << EscapeHidden(failure.line) << u'\n';
    err.flush();
    return failure.status;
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

// The bytes of an input file, "-" the standard input, at most limit of them;
// message (translated, the file's name for %1 and the cause for %2) when it
// cannot be read or is refused.
QByteArray readInput(const QString& path, qint64 limit, const QString& command, const QString& message)
{
    try {
        return ReadFileBounded(path, limit);
    } catch (const FileReadError& error) {
        fail(command, message.arg(QuoteOutside(path), error.text()));
    }
}

// "1-3,6": numbers and closed ranges through commas, in the order given,
// each handed to check (if any) as it is read. The messages are translated,
// the quoted text for %1: wrong when an item is neither, reversed (the
// quoted range for %2) when a range starts above its end.
NumberRanges numberRanges(const QString& text, const QString& wrong, const QString& reversed, const QString& command,
                          const std::function<void(std::uint64_t low, std::uint64_t high)>& check)
{
    NumberRanges ranges;
    for (const QString& item : text.split(u',')) {
        const QString part = item.trimmed();
        const qsizetype dash = part.indexOf(u'-');
        const auto low = decimal(QStringView(part).left(dash < 0 ? part.size() : dash).trimmed());
        const auto high = dash < 0 ? low : decimal(QStringView(part).mid(dash + 1).trimmed());
        if (!low || !high)
            fail(command, wrong.arg(QuoteOutside(text)));
        if (*low > *high)
            fail(command, reversed.arg(QuoteOutside(text), QuoteOutside(part)));
        if (check)
            check(*low, *high);
        ranges.emplace_back(*low, *high);
    }
    return ranges;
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

// The option's last name as it is written: --output for -o, --output.
QString written(const QCommandLineOption& option)
{
    return written(option.names().last());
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
        // What is left: a value given to an option without one (-h, or a
        // switch such as --distinct).
        for (const QString& argument : given) {
            if (argument == QStringLiteral("--"))
                break;
            const QString name = nameOf(argument);
            if (!argument.contains(u'=') || name.isEmpty() || help.names().contains(name))
                continue;
            if (std::none_of(valued.begin(), valued.end(), [&](const QCommandLineOption& o) { return o.names().contains(name); }))
                fail(command, CommandLine::tr("у параметра %1 не бывает значения").arg(QuoteOutside(argument.section(u'=', 0, 0))));
        }
        fail(command, CommandLine::tr("у параметра -h, --help не бывает значения"));
    }
    // "--refs --frames 3": the parser took --frames for the value of --refs.
    for (const QCommandLineOption& option : valued) {
        for (const QString& value : parser.values(option)) {
            const QString name = nameOf(value);
            if (!name.isEmpty() && (help.names().contains(name) || std::any_of(valued.begin(), valued.end(), [&](const QCommandLineOption& o) {
                                        return o.names().contains(name);
                                    })))
                fail(command, CommandLine::tr("у параметра %1 нет значения").arg(QuoteOutside(written(option))));
        }
    }
}

// Each option at most once.
void requireOnce(const QCommandLineParser& parser, const QList<QCommandLineOption>& valued, const QString& command)
{
    for (const QCommandLineOption& option : valued) {
        if (parser.values(option).size() > 1)
            fail(command, CommandLine::tr("параметр %1 задан больше одного раза").arg(written(option)));
    }
}

QString taskHelpHint()
{
    return CommandLine::tr("(см. vmsim task --help)");
}

// Each of the options given; hint (where the help is) ends the line.
void requireGiven(const QCommandLineParser& parser, const QList<QCommandLineOption>& options, const QString& hint,
                  const QString& command)
{
    for (const QCommandLineOption& option : options) {
        if (!parser.isSet(option))
            fail(command, CommandLine::tr("не задан %1 %2").arg(written(option), hint));
    }
}

// No positional argument; hint ends the line.
void requireNoPositional(const QCommandLineParser& parser, const QString& hint, const QString& command)
{
    if (!parser.positionalArguments().isEmpty())
        fail(command, CommandLine::tr("лишний аргумент %1 %2").arg(QuoteOutside(parser.positionalArguments().first()), hint));
}

// The option only where allowed, that is together with what with names.
void onlyWith(const QCommandLineParser& parser, const QCommandLineOption& option, bool allowed, const QString& with,
              const QString& command)
{
    if (parser.isSet(option) && !allowed)
        fail(command, CommandLine::tr("%1 задаётся только вместе с %2").arg(written(option), with));
}

// Which of keys the option's value is, in any letter case: its index;
// message (translated, the value as given for %1) when it is none of them.
int optionChoice(const QCommandLineParser& parser, const QCommandLineOption& option, const QStringList& keys,
                 const QString& message, const QString& command)
{
    const qsizetype index = keys.indexOf(parser.value(option).trimmed().toLower());
    if (index < 0)
        fail(command, message.arg(QuoteOutside(parser.value(option))));
    return int(index);
}

// A whole number of an option, at least 0; its range is checked by the caller.
std::uint64_t optionNumber(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command)
{
    const QString value = parser.value(option);
    const auto number = decimal(value.trimmed());
    if (!number)
        fail(command, CommandLine::tr("%1 %2: ожидается целое число без знака")
                          .arg(written(option), QuoteOutside(value)));
    return *number;
}

// A whole number of an option from low to high.
std::uint64_t optionNumberIn(const QCommandLineParser& parser, const QCommandLineOption& option, std::uint64_t low,
                             std::uint64_t high, const QString& command)
{
    const auto value = decimal(parser.value(option).trimmed());
    if (!value || *value < low || *value > high)
        fail(command, CommandLine::tr("%1 %2: ожидается целое число от %3 до %4")
                          .arg(written(option), QuoteOutside(parser.value(option)), QString::number(low), QString::number(high)));
    return *value;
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
    return readInput(path, TaskFormat::MaxFileBytes, command, CommandLine::tr("не удалось прочитать файл задания %1: %2"));
}

} // namespace CommandLineSupport
