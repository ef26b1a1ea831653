#pragma once
// The trace of a run: one line per page reference since the Load, the
// Load's own reference of page 0 first, as a CSV file that spreadsheets
// open as it is (UTF-8 with a byte order mark, RFC 4180: commas, CRLF line
// ends, fields quoted where they need it). The window writes it from its
// recorder, the command line from the run of a task file; the columns are
// in docs/TASKFILE.md.
#include "analysis/RunRecorder.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

struct TraceLine {
    int step = 0;          // the command's number since the Load, the Load 0
    int row = 0;           // the listing row it executed (1 = the first); 0 for the Load (written empty)
    QString command;       // "load", "simple", "data" or "jump"
    int page = 0;          // the page referenced
    bool fault = false;    // "fault" or "hit"
    int frame = -1;        // the frame that holds the page afterwards
    int evicted = -1;      // the page sent back to disk, -1 for none
    std::optional<StrategyId> strategy; // written as its key ("lru", …); none for the Load
    int faults = 0;        // the faults since the Load, this line's included

    bool operator==(const TraceLine& o) const
    {
        return step == o.step && row == o.row && command == o.command && page == o.page && fault == o.fault
            && frame == o.frame && evicted == o.evicted && strategy == o.strategy && faults == o.faults;
    }
};

// The header line, exactly.
inline constexpr const char* TraceHeader = "step,row,command,page,result,frame,evicted,strategy,faults";

// The command of a listing row as the trace names it: "simple", "data" or
// "jump".
using TraceCommandOf = std::function<QString(int row)>;

// The lines of the recorder's run, at most maxLines of them (all when
// negative). Empty before the first Load.
std::vector<TraceLine> TraceOf(const RunRecorder& recorder, const TraceCommandOf& commandOf, int maxLines = -1);
// The number of lines TraceOf would give without a limit.
int TraceLineCount(const RunRecorder& recorder);

// A field as RFC 4180 wants it: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line break.
QString CsvField(const QString& text);

// The CSV file: BOM, header, one record per line.
QByteArray WriteTraceCsv(const std::vector<TraceLine>& lines);
