#include "model/CastFun.h"

#include "model/SimParams.h"
#include "platform/NumberText.h"
#include "platform/StringGrid.h"

#include <array>
#include <vector>

namespace {
std::int32_t readNumber(const StringGrid& grid, int col, int row)
{
    const QString text = grid.cell(col, row);
    return StrToInt(TrimmedView(text));
}
} // namespace

QString SharedNumberText(std::int32_t value, int width)
{
    constexpr std::int32_t Shared = 65536;
    constexpr int Widths = 32;
    if (value < 0 || value >= Shared || width < 0 || width >= Widths)
        return RightAligned(value, width);
    // Per width, the texts made so far, by number.
    static std::array<std::vector<QString>, Widths> cache;
    std::vector<QString>& texts = cache[static_cast<std::size_t>(width)];
    const auto i = static_cast<std::size_t>(value);
    if (i >= texts.size())
        texts.resize(i + 1);
    QString& text = texts[i];
    if (text.isNull())
        text = RightAligned(value, width);
    return text;
}

void ReadInstructionRow(const StringGrid& grid, int row, InstructionRecord& rec)
{
    rec.Page = static_cast<std::uint16_t>(readNumber(grid, 0, row));
    rec.Offset = static_cast<std::uint16_t>(readNumber(grid, 1, row) / InstructionBytes);
    rec.Command = TrimText(grid.cell(2, row)).left(20);
    if (rec.Command == CmdJump) {
        rec.DataPage = -1;
        rec.NextPage = static_cast<std::uint16_t>(readNumber(grid, 3, row));
        rec.NextOffset = static_cast<std::uint16_t>(readNumber(grid, 4, row) / InstructionBytes);
        return;
    }
    rec.DataPage = rec.Command == CmdData ? readNumber(grid, 3, row) : -1;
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
    const int n = LfuPlaceFor(grid, entry.Counter, grid.rowCount() - 1);
    grid.setRowCount(grid.rowCount() + 1);
    for (int col = 0; col < grid.colCount(); ++col) {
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
