#pragma once
// A program as the simulator runs it, in plain values: the five numbers of
// the parameter dialog and the listing, one instruction a row. The window
// shows and reads back these values (ShowProgram, ProgramListing), the task
// files write and read them (analysis/TaskFile.h), the seeded listing draws
// them (analysis/SeededListing.h) and a task run follows them
// (analysis/TaskRun.h).
#include <QString>

namespace Program {
// An instruction takes 100 bytes; a KB of a page holds 10 of them.
constexpr int InstructionBytes = 100;
constexpr int InstructionsPerKb = 10;
} // namespace Program

// One instruction of a listing: its page and byte offset, the command, and
// the data page or the jump's target page and byte offset. Offsets are in
// bytes, as the listing shows them (multiples of 100).
struct ProgramRow {
    enum class Kind { Simple, Data, Jump };
    int page = 0;
    int offset = 0;
    Kind kind = Kind::Simple;
    int refPage = 0;   // Data: the data page; Jump: the target page; 0 otherwise
    int refOffset = 0; // Jump: the target's byte offset; 0 otherwise

    bool operator==(const ProgramRow& o) const
    {
        return page == o.page && offset == o.offset && kind == o.kind && refPage == o.refPage
            && refOffset == o.refOffset;
    }
    bool operator!=(const ProgramRow& o) const { return !(*this == o); }
};

// The command as the task files and the trace of a run name it: "simple",
// "data" or "jump".
inline QString ProgramKindKey(ProgramRow::Kind kind)
{
    switch (kind) {
    case ProgramRow::Kind::Data:
        return QStringLiteral("data");
    case ProgramRow::Kind::Jump:
        return QStringLiteral("jump");
    case ProgramRow::Kind::Simple:
        break;
    }
    return QStringLiteral("simple");
}

// The five numbers of the parameter dialog, in the order ApplyParameters
// (model/SimParams.h) takes them.
struct ProgramParameters {
    int virtualPages = 0;
    int jumps = 0;
    int pageSizeKb = 0;
    int physicalFrames = 0;
    int dataAccesses = 0;

    // The rows a listing of these parameters has: virtual pages × KB × 10.
    int expectedRows() const { return virtualPages * pageSizeKb * Program::InstructionsPerKb; }
    int instructionsPerPage() const { return pageSizeKb * Program::InstructionsPerKb; }

    bool operator==(const ProgramParameters& o) const
    {
        return virtualPages == o.virtualPages && jumps == o.jumps && pageSizeKb == o.pageSizeKb
            && physicalFrames == o.physicalFrames && dataAccesses == o.dataAccesses;
    }
    bool operator!=(const ProgramParameters& o) const { return !(*this == o); }
};
