#pragma once
// Conversions between table rows and the records the simulation works with.
#include "analysis/Program.h"

#include <QString>
#include <cstdint>
#include <optional>

class StringGrid;

// Widths of the number texts of each table. Rows are found by comparing
// whole texts, so every writer of a table uses that table's widths.
namespace Width {
constexpr int ListingPage = 8;
constexpr int ListingOffset = 10;
constexpr int ListingRefPage = 15;
constexpr int ListingRefOffset = 10;
constexpr int PageNumber = 10;
constexpr int PageFrame = 15;
constexpr int ListFrame = 5;
constexpr int LfuCounter = 5;
} // namespace Width

// The text of a number at one of the widths above, as RightAligned writes
// it, made once per number and width and then shared by every cell that
// shows it (for the numbers 0 .. 65535; others are made each time). The
// tables fill thousands of cells with the same few texts.
QString SharedNumberText(std::int32_t value, int width);

// Command names of the listing: the texts its cells hold and the run
// command reads, whatever the interface's language; the window shows them
// translated (context "TVMSimulator").
inline constexpr const char* CmdSimpleSource = QT_TRANSLATE_NOOP("TVMSimulator", "Простая команда");
inline constexpr const char* CmdDataSource = QT_TRANSLATE_NOOP("TVMSimulator", "Доступ к данным");
inline constexpr const char* CmdJumpSource = QT_TRANSLATE_NOOP("TVMSimulator", "Передача управления");
inline const QString CmdSimple = QString::fromUtf8(CmdSimpleSource);
inline const QString CmdData = QString::fromUtf8(CmdDataSource);
inline const QString CmdJump = QString::fromUtf8(CmdJumpSource);

// Status texts of the page table.
inline const QString StatusMemory = QStringLiteral("      Memory");
inline const QString StatusDisk = QStringLiteral("        Disk ");
inline const QString StatusMemoryWord = QStringLiteral("Memory");

// A decoded listing row.
struct InstructionRecord {
    std::uint16_t Page = 0;       // virtual page of the instruction
    std::uint16_t Offset = 0;     // offset index (byte offset / 100)
    QString Command;              // trimmed command text, at most 20 characters
    std::uint16_t NextPage = 0;   // page of the instruction to execute next
    std::uint16_t NextOffset = 0; // its offset index
    std::int32_t DataPage = -1;   // page of a data access; -1 when none
};

// A decoded page-table row.
struct PageEntry {
    char Where = 'D';        // 'M' in memory, 'D' on disk
    std::int32_t Frame = -1; // frame holding the page; -1 on disk
};

// A decoded row of the LFU table.
struct LfuEntry {
    std::uint16_t Frame = 0;
    std::int32_t Counter = 0;
};

// A listing row as its cells give it.
struct ListingRow {
    ProgramRow instruction; // a command that is none of the three is a simple one
    QString command;        // the command's text, trimmed, at most 20 characters
};

// The one decoder of the listing's rows, which the run command, the listing
// read back and the trace of a run all use. The command of row `row` alone,
// no number read: one of the three, or none for any other text.
std::optional<ProgramRow::Kind> ReadListingCommand(const StringGrid& grid, int row);
// The whole row: the page, the byte offset and the command, then the cells
// the command has: the data page, or the jump's target page and byte offset
// (the cells of the other commands are not read). Raises ConvertError on a
// cell it reads that holds no number.
ListingRow ReadListingRow(const StringGrid& grid, int row);

// Decodes listing row `row` for the run command (ReadListingRow), with the
// instruction to execute next; reads InstructionsPerPage from SimParams.
void ReadInstructionRow(const StringGrid& grid, int row, InstructionRecord& rec);

// True when a page-table status text means "in memory".
bool IsMemoryStatus(const QString& status);
void ReadPageRow(const StringGrid& grid, int row, PageEntry& entry);
void WritePageRow(StringGrid& grid, int row, const PageEntry& entry);

void ReadLfuRow(const StringGrid& grid, int row, LfuEntry& entry);
// Writes the counter and the frame of row `row`: the one writer of the
// LFU table's cells.
void WriteLfuRow(StringGrid& grid, int row, const LfuEntry& entry);
// The row at which an entry with this counter belongs among rows
// 1 .. lastRow of the sorted LFU table: right below the last row whose
// counter is strictly greater.
int LfuPlaceFor(const StringGrid& grid, std::int32_t counter, int lastRow);
// Inserts entry below the last row whose counter is strictly greater (above
// every row with an equal counter) and makes the new row current.
void InsertLfuRow(StringGrid& grid, const LfuEntry& entry);
