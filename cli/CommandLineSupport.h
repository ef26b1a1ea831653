#pragma once
// What every command of the command line shares: its texts' context
// (CommandLine), the one line a command stops with (Failure, fail), the
// reading of options and numbers, of input files (bounded, "-" the standard
// input) and task files, and the one way an output file is written.
#include "analysis/Strategies.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

class QTextStream;

// The context of the command line's texts, and its help.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
public:
    static QString programHelp();
    static QString analyzeHelp();
    static QString taskHelp();
    static QString exitStatusHelp();
};

namespace CommandLineSupport {

constexpr int ExitInternalError = 1;
constexpr int ExitOutputFailed = 1; // the standard output could not be written
constexpr int ExitBadArguments = 2; // also an input refused, a named output not written
// The seed goes into the JSON document as an exact integer.
constexpr std::uint64_t MaxSeed = std::uint64_t(std::numeric_limits<qint64>::max());

// Why the command line stops: its one line, given where it is found and
// printed once, and the exit status.
struct Failure {
    QString line;
    int status = ExitBadArguments;
};

// Stops the command with "command: message" and status 2.
[[noreturn]] void fail(const QString& command, const QString& message);
// Writes the failure's one line on err, escaped once more as a whole so
// that whatever a message quotes it stays one line of plain text, and gives
// its exit status.
int report(const Failure& failure, QTextStream& err);

bool isDecimal(QStringView text);
// A decimal number without sign; a number too large for 64 bits reads as
// the largest one, which every range check refuses.
std::optional<std::uint64_t> decimal(QStringView text);

// The bytes of an input file, "-" the standard input, at most limit of them;
// message (translated, the file's name for %1 and the cause for %2) when it
// cannot be read or is refused.
QByteArray readInput(const QString& path, qint64 limit, const QString& command, const QString& message);

// Closed ranges of whole numbers, low and high.
using NumberRanges = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
// "1-3,6": numbers and closed ranges through commas, in the order given,
// each handed to check (if any) as it is read. The messages are translated,
// the quoted text for %1: wrong when an item is neither, reversed (the
// quoted range for %2) when a range starts above its end.
NumberRanges numberRanges(const QString& text, const QString& wrong, const QString& reversed, const QString& command,
                          const std::function<void(std::uint64_t low, std::uint64_t high)>& check = {});

// An option as written (before any "=value") and its name.
QString nameOf(const QString& argument);
// An option's name as it is written: -o, --frames.
QString written(const QString& name);
// The option's last name as it is written: --output for -o, --output.
QString written(const QCommandLineOption& option);

// Parses the arguments after the command's own words (given) with the
// command's options; every failure of the parser is one line of the
// command (the parser's own messages are English).
void parseOptions(QCommandLineParser& parser, const QStringList& given, const QList<QCommandLineOption>& valued,
                  const QCommandLineOption& help, const QString& command);
// Each option at most once.
void requireOnce(const QCommandLineParser& parser, const QList<QCommandLineOption>& valued, const QString& command);

// "(см. vmsim task --help)"
QString taskHelpHint();
// Each of the options given; hint (where the help is) ends the line.
void requireGiven(const QCommandLineParser& parser, const QList<QCommandLineOption>& options, const QString& hint,
                  const QString& command);
// No positional argument; hint ends the line.
void requireNoPositional(const QCommandLineParser& parser, const QString& hint, const QString& command);
// The option only where allowed, that is together with what with names.
void onlyWith(const QCommandLineParser& parser, const QCommandLineOption& option, bool allowed, const QString& with,
              const QString& command);
// Which of keys the option's value is, in any letter case: its index;
// message (translated, the value as given for %1) when it is none of them.
int optionChoice(const QCommandLineParser& parser, const QCommandLineOption& option, const QStringList& keys,
                 const QString& message, const QString& command);
// A whole number of an option, at least 0; its range is checked by the caller.
std::uint64_t optionNumber(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command);
// A whole number of an option from low to high.
std::uint64_t optionNumberIn(const QCommandLineParser& parser, const QCommandLineOption& option, std::uint64_t low,
                             std::uint64_t high, const QString& command);
std::uint64_t optionSeed(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command);
// A strategy of the task files, by its key in any letter case.
StrategyId optionStrategy(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command);

// Writes an output file. "-" is out, as text without a byte order mark and
// with LF line ends, as terminals and the next command of a pipe take it; a
// named file gets the bytes as they are (a trace keeps its BOM and CRLF, as
// the window saves it), whole or not at all, and a refused save its one line.
void writeOutput(const QString& path, const QByteArray& bytes, QTextStream& out, const QString& command);

// A task file's bytes, at most the task format's limit.
QByteArray readTaskFile(const QString& path, const QString& command);

} // namespace CommandLineSupport
