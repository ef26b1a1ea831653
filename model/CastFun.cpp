/*
 * Translates between the padded texts of grid cells and the numeric records of the simulation, for
 * the listing, the page table and the LFU table. Reading trims and parses; writing right-aligns to
 * a fixed width. For the listing, ReadListingRow decodes the cells and ReadInstructionRow adds the
 * instruction that follows. LFU rows must stay sorted by counter, since LfuPlaceFor searches them
 * by halving.
 */
#include "model/CastFun.h"

#include "model/SimParams.h"
#include "platform/NumberText.h"
#include "platform/StringGrid.h"

#include <array>
#include <utility>
#include <vector>

namespace {
std::int32_t readNumber(const StringGrid& grid, int col, int row)
{
    const QString text = grid.cell(col, row);
    return StrToInt(TrimmedView(text));
}

// The command cell's text as the run command reads it.
QString commandText(const StringGrid& grid, int row)
{
    // The longest command name has 19 characters, so cutting at 20 cannot spoil a match.
    return TrimText(grid.cell(2, row)).left(20);
}

std::optional<ProgramRow::Kind> commandKind(const QString& command)
{
    if (command == CmdSimple)
        return ProgramRow::Kind::Simple;
    if (command == CmdData)
        return ProgramRow::Kind::Data;
    if (command == CmdJump)
        return ProgramRow::Kind::Jump;
    return std::nullopt;
}
} // namespace

QString SharedNumberText(std::int32_t value, int width)
{
    constexpr std::int32_t Shared = 65536;
    constexpr int Widths = 32;
    // The range check comes first, as both numbers serve as indexes below; -1, for example, is
    // made afresh.
    if (value < 0 || value >= Shared || width < 0 || width >= Widths)
        return RightAligned(value, width);
    // Per width, the texts made so far, by number.
    static std::array<std::vector<QString>, Widths> cache;
    std::vector<QString>& texts = cache[static_cast<std::size_t>(width)];
    const auto i = static_cast<std::size_t>(value);
    // Slots up to the number are added empty; asking for 9 first makes ten, of which one is
    // filled.
    if (i >= texts.size())
        texts.resize(i + 1);
    QString& text = texts[i];
    if (text.isNull())
        text = RightAligned(value, width);
    return text;
}

std::optional<ProgramRow::Kind> ReadListingCommand(const StringGrid& grid, int row)
{
    return commandKind(commandText(grid, row));
}

ListingRow ReadListingRow(const StringGrid& grid, int row)
{
    ListingRow decoded;
    ProgramRow& instruction = decoded.instruction;
    instruction.page = readNumber(grid, 0, row);
    instruction.offset = readNumber(grid, 1, row);
    decoded.command = commandText(grid, row);
    // An unknown text keeps its wording in command but counts as simple, so its reference cells
    // are left unread.
    instruction.kind = commandKind(decoded.command).value_or(ProgramRow::Kind::Simple);
    if (instruction.kind != ProgramRow::Kind::Simple)
        instruction.refPage = readNumber(grid, 3, row);
    if (instruction.kind == ProgramRow::Kind::Jump)
        instruction.refOffset = readNumber(grid, 4, row);
    return decoded;
}

void ReadInstructionRow(const StringGrid& grid, int row, InstructionRecord& rec)
{
    ListingRow decoded = ReadListingRow(grid, row);
    const ProgramRow& instruction = decoded.instruction;
    rec.Page = static_cast<std::uint16_t>(instruction.page);
    // Whole division turns bytes into an index: 300 gives 3, and 350 would also give 3.
    rec.Offset = static_cast<std::uint16_t>(instruction.offset / InstructionBytes);
    rec.Command = std::move(decoded.command);
    if (instruction.kind == ProgramRow::Kind::Jump) {
        rec.DataPage = -1;
        rec.NextPage = static_cast<std::uint16_t>(instruction.refPage);
        rec.NextOffset = static_cast<std::uint16_t>(instruction.refOffset / InstructionBytes);
        return;
    }
    rec.DataPage = instruction.kind == ProgramRow::Kind::Data ? instruction.refPage : -1;
    // With 10 instructions per page, page 3 index 9 is followed by page 4 index 0, but index 8 by
    // page 3 index 9.
    if (rec.Offset + 1 == SimParams.InstructionsPerPage) {
        rec.NextPage = static_cast<std::uint16_t>(rec.Page + 1);
        rec.NextOffset = 0;
    } else {
        rec.NextPage = rec.Page;
        rec.NextOffset = static_cast<std::uint16_t>(rec.Offset + 1);
    }
}

bool IsMemoryStatus(const QString& status)
{
    return TrimmedView(status) == StatusMemoryWord;
}

void ReadPageRow(const StringGrid& grid, int row, PageEntry& entry)
{
    // A text other than the memory word, even an empty one, reads as on disk.
    entry.Where = IsMemoryStatus(grid.cell(1, row)) ? 'M' : 'D';
    entry.Frame = readNumber(grid, 2, row);
}

void WritePageRow(StringGrid& grid, int row, const PageEntry& entry)
{
    grid.setCell(1, row, entry.Where == 'M' ? StatusMemory : StatusDisk);
    grid.setCell(2, row, RightAligned(entry.Frame, Width::PageFrame));
}

void ReadLfuRow(const StringGrid& grid, int row, LfuEntry& entry)
{
    entry.Counter = readNumber(grid, 0, row);
    entry.Frame = static_cast<std::uint16_t>(readNumber(grid, 1, row));
}

int LfuPlaceFor(const StringGrid& grid, std::int32_t counter, int lastRow)
{
    // The table is sorted by counter, highest first, so the last row whose
    // counter is strictly greater is found by binary search; the place is
    // right below it.
    int lo = 1;
    int hi = lastRow;
    int lastGreater = 0;
    // For counters 5, 3, 3, 1 and a new counter 3, row 2 is not greater but row 1 is, so the
    // result is 2. With lastRow 0 the loop is skipped and the result is 1.
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        LfuEntry probe;
        ReadLfuRow(grid, mid, probe);
        if (probe.Counter > counter) {
            lastGreater = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return lastGreater + 1;
}

void InsertLfuRow(StringGrid& grid, const LfuEntry& entry)
{
    // The place is sought before the grid grows, so that the search does not meet the new,
    // unfilled row.
    const int n = LfuPlaceFor(grid, entry.Counter, grid.rowCount() - 1);
    grid.setRowCount(grid.rowCount() + 1);
    for (int col = 0; col < grid.colCount(); ++col) {
        // Runs bottom up so that no cell is overwritten before it is copied; with n = 2 and three
        // old entries, row 3 goes to 4, then row 2 to 3.
        for (int r = grid.rowCount() - 2; r >= n; --r)
            grid.setCell(col, r + 1, grid.cell(col, r));
    }
    WriteLfuRow(grid, n, entry);
    grid.setRow(n);
}

void WriteLfuRow(StringGrid& grid, int row, const LfuEntry& entry)
{
    grid.setCell(0, row, RightAligned(entry.Counter, Width::LfuCounter));
    grid.setCell(1, row, RightAligned(entry.Frame, Width::ListFrame));
}
