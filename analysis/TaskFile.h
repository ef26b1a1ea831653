#pragma once
// The task file (.vmtask): one exercise as a teacher saves it — the five
// parameters of the dialog, the generated listing and the chosen strategy —
// in UTF-8 JSON. Writing is plain; reading checks the whole file against
// the rules of the parameter dialog and of the listing generator before it
// gives anything back, and names what is wrong in the language in force
// (Russian as written, or its English translation). The format, its
// fields and its messages are in docs/TASKFILE.md.
#include "analysis/CheckQuestions.h"
#include "analysis/Program.h"
#include "analysis/Strategies.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <vector>

namespace TaskFormat {
// The value of "format" and the one version this program reads and writes.
inline constexpr const char* Name = "vmsim-task";
constexpr int Version = 1;
// Larger files are refused before parsing: a file of the largest listing
// (65,530 rows) is about 5 MB.
constexpr qsizetype MaxFileBytes = 16 * 1024 * 1024;
// The dialog's ranges.
constexpr int MaxVirtualPages = 6553;
constexpr int MaxPageSizeKb = 65;
constexpr int MaxCount = 65535;      // jumps, data accesses, physical frames
constexpr int MaxPagesTimesKb = 6553; // virtual pages × KB: at most 65,530 instructions
constexpr int InstructionBytes = Program::InstructionBytes;
constexpr int InstructionsPerKb = Program::InstructionsPerKb;
} // namespace TaskFormat

// A task: the program (its five numbers, analysis/Program.h, and its
// listing) and the strategy to run it under.
struct Task : ProgramParameters {
    // One of the strategies offered in task files (StrategyPlace::TaskFile),
    // written as its key: "lru", "lfu", "fifo", "rnd" or "clock".
    StrategyId strategy = StrategyId::Lru;
    std::vector<ProgramRow> listing;
    // The form of the check mode that opening the task turns on ("check":
    // "exam" or "practice"); none: the file says nothing of it and opening
    // it leaves the mode as it is.
    std::optional<CheckForm> check;

    bool operator==(const Task& o) const
    {
        return ProgramParameters::operator==(o) && strategy == o.strategy && listing == o.listing
            && check == o.check;
    }
    bool operator!=(const Task& o) const { return !(*this == o); }
};

// Either a task (ok) or the message that says what is wrong.
struct TaskParseResult {
    bool ok = false;
    Task task;     // valid only when ok
    QString error; // empty when ok
};

// The JSON text of the task, UTF-8, indented, one listing row per line.
// Writes what it is given; a task that ParseTask would refuse is written
// as it is. Without a form of the check mode the text is that of the files
// written before the field existed.
QByteArray WriteTask(const Task& task);

// The short identifier of a variant: the first 8 hexadecimal digits, in
// capitals, of the SHA-256 of the task as WriteTask writes it without the
// form of the check mode (its parameters, strategy and listing), shown as
// "XXXX-XXXX": an exam and a practice of one program are one variant. The same task
// gives the same identifier on every machine and after any number of saves;
// tasks that differ in any of those give different ones (but for a chance of
// 1 in 2^32).
QString TaskVariantId(const Task& task);

// Reads and checks a whole task file. Never throws; any input gives either
// a task or an error message. The text must be strict JSON (RFC 8259, each
// name once in its object; a leading UTF-8 byte order mark is skipped): a
// fault there is named by its line and column, the column counted in
// characters. Names and values from the file are quoted with their control
// characters escaped, so a message is always one line.
TaskParseResult ParseTask(const QByteArray& bytes);

// The message of the first rule the task breaks, or an empty string:
// the checks ParseTask makes after the JSON has been read. The parameters
// and the strategy first (ranges, frames below pages, the file's size),
// then the listing (its size, each row, the counts of jumps and accesses).
QString ValidateTaskParameters(const Task& task);

struct JsonCheck;
// What the strict check of a file's JSON (analysis/StrictJson.h) found
// wrong at its place, in the words of the task file's messages ("объект не
// закрыт"), for the other files read the same way; not for a name given
// twice, which each file names by its own fields.
QString JsonFaultText(const JsonCheck& check);
// A JSON value's kind as the task file's messages name it ("число", "массив").
QString JsonTypeName(const QJsonValue& value);
QString ValidateTaskListing(const Task& task);
QString ValidateTask(const Task& task);

struct JsonCheck;
// What is wrong at the place the strict JSON check (analysis/StrictJson.h)
// stopped, as the task file's messages say it ("объект не закрыт"): for the
// other files of the program in the same words. Not for a name given twice,
// which each file names by its own fields.
QString DescribeJsonFault(const JsonCheck& check);
