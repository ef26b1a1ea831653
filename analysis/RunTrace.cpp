/*
 * Flattens the recorder's steps into one line per noted reference, then turns such lines into CSV
 * bytes. TraceOf walks the steps in order and carries the fault count along, so each line is
 * complete by itself and WriteTraceCsv needs no recorder. TraceLineCount sums the same note
 * counts, so comparing it with the size of a limited trace tells whether lines were cut.
 */
#include "analysis/RunTrace.h"

#include <QStringList>

QString CsvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // The inner quotes are doubled before the outer pair is added, otherwise the outer pair would
    // be doubled too: a"b becomes "a""b".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

QString numberOrEmpty(int value)
{
    // 0 is a real frame or page number and is written; only negative values become an empty field.
    return value >= 0 ? QString::number(value) : QString();
}

} // namespace

std::vector<TraceLine> TraceOf(const RunRecorder& recorder, const TraceCommandOf& commandOf, int maxLines)
{
    std::vector<TraceLine> lines;
    const StepRecords& steps = recorder.steps();
    int faults = 0;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const StepRecord& step = steps[s];
        const bool load = step.summary.kind == StepSummary::Kind::Load;
        // The command of the row is asked once per step that has lines.
        QString command;
        for (int n = 0; n < step.summary.noteCount; ++n) {
            // Tested before each line, so a limit of 0 gives no lines and a limit can fall between
            // two references of one step.
            if (maxLines >= 0 && static_cast<int>(lines.size()) >= maxLines)
                return lines;
            // The Load never reaches commandOf, and an empty function leaves the command blank
            // instead of being called.
            if (n == 0)
                command = load ? QStringLiteral("load") : commandOf ? commandOf(step.row) : QString();
            const ReferenceNote& note = step.summary.notes[static_cast<std::size_t>(n)];
            if (note.fault)
                ++faults;
            TraceLine line;
            line.step = static_cast<int>(s);
            line.row = load ? 0 : step.row;
            line.command = command;
            line.page = note.page;
            line.fault = note.fault;
            line.frame = note.frame;
            line.evicted = note.fault ? note.evicted : -1;
            line.strategy = load ? std::nullopt : step.summary.strategy;
            line.faults = faults;
            lines.push_back(line);
        }
    }
    return lines;
}

int TraceLineCount(const RunRecorder& recorder)
{
    int count = 0;
    for (const StepRecord& step : recorder.steps())
        count += step.summary.noteCount;
    return count;
}

QByteArray WriteTraceCsv(const std::vector<TraceLine>& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    // The 64 covers the byte order mark, the header and its line end (3 + 58 + 2 bytes); 40 a line
    // is only an estimate, and longer lines make the array grow.
    bytes.reserve(static_cast<qsizetype>(lines.size()) * 40 + 64);
    bytes += TraceHeader;
    bytes += "\r\n";
    for (const TraceLine& line : lines) {
        // The fields must stay in the order of TraceHeader, as nothing here ties a value to its
        // column name.
        const QStringList fields{QString::number(line.step),
                                 line.row > 0 ? QString::number(line.row) : QString(),
                                 CsvField(line.command),
                                 QString::number(line.page),
                                 line.fault ? QStringLiteral("fault") : QStringLiteral("hit"),
                                 numberOrEmpty(line.frame),
                                 numberOrEmpty(line.evicted),
                                 line.strategy ? StrategyKey(*line.strategy) : QString(),
                                 QString::number(line.faults)};
        bytes += fields.join(QLatin1Char(',')).toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}
