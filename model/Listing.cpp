// The program listing: generating a random program file into the listing
// table.
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/NumberText.h"
#include "platform/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <vector>

namespace {
// Empties a row and writes its fields into columns 0, 1, ... (what filling
// the row from a text of quoted, semicolon-delimited fields gives when no
// field is empty or holds a quote, as here).
void writeRow(StringGrid& grid, int row, std::initializer_list<QString> fields)
{
    grid.rows(row).clear();
    int col = 0;
    for (const QString& field : fields)
        grid.setCell(col++, row, field);
}

// The texts of one instruction; offsets in bytes.
void writeInstruction(StringGrid& grid, int row, const ProgramRow& instruction)
{
    const QString pageText = RightAligned(instruction.page, Width::ListingPage);
    const QString offsetText = RightAligned(instruction.offset, Width::ListingOffset);
    switch (instruction.kind) {
    case ProgramRow::Kind::Simple:
        writeRow(grid, row, {pageText, offsetText, CmdSimple});
        break;
    case ProgramRow::Kind::Data:
        writeRow(grid, row, {pageText, offsetText, CmdData, RightAligned(instruction.refPage, Width::ListingRefPage)});
        break;
    case ProgramRow::Kind::Jump:
        writeRow(grid, row,
                 {pageText, offsetText, CmdJump, RightAligned(instruction.refPage, Width::ListingRefPage),
                  RightAligned(instruction.refOffset, Width::ListingRefOffset)});
        break;
    }
}
} // namespace

void TVMSimulator::GenerateListing()
{
    TVertGrid& grid = *WorkMemoryGrid;
    const TSimParams& p = SimParams;
    // Shrunk outside the batch, so that the view follows at once: the
    // selection and the top row come back to row 1.
    grid.setRowCount(2);
    grid.beginUpdate();

    Randomize();
    const int entries = p.Accesses + p.Jumps;
    // For each instruction number, the lowest entry that drew it: entries
    // below Accesses stand for data accesses, the others for jumps.
    std::vector<int> firstEntry(p.InstructionCount, -1);
    for (int e = 0; e < entries; ++e) {
        const int drawn = RandomInt(p.InstructionCount);
        if (drawn < static_cast<int>(firstEntry.size()) && firstEntry[drawn] < 0)
            firstEntry[drawn] = e;
    }

    std::uint16_t page = 0;
    std::uint16_t offset = 0;
    for (int j = 0; j < p.InstructionCount; ++j) {
        const int row = grid.rowCount() - 1;
        ProgramRow instruction;
        instruction.page = page;
        instruction.offset = static_cast<std::uint16_t>(InstructionBytes * offset);
        const int e = firstEntry[j];
        if (e >= 0 && e < p.Accesses) {
            instruction.kind = ProgramRow::Kind::Data;
            instruction.refPage = static_cast<std::uint16_t>(RandomInt(p.VirtualPages));
        } else if (e >= 0) {
            instruction.kind = ProgramRow::Kind::Jump;
            instruction.refPage = static_cast<std::uint16_t>(RandomInt(p.VirtualPages));
            instruction.refOffset = static_cast<std::uint16_t>(InstructionBytes * RandomInt(p.InstructionsPerPage - 1));
        }
        writeInstruction(grid, row, instruction);
        grid.setRowCount(grid.rowCount() + 1);
        if (++offset == p.InstructionsPerPage) {
            offset = 0;
            ++page;
        }
    }
    grid.setRowCount(grid.rowCount() - 1);
    grid.endUpdate();
}

void TVMSimulator::WriteListing(const std::vector<ProgramRow>& rows)
{
    TVertGrid& grid = *WorkMemoryGrid;
    grid.setRowCount(2);
    grid.beginUpdate();
    grid.rows(1).clear();
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        writeInstruction(grid, static_cast<int>(i) + 1, rows[i]);
    grid.endUpdate();
}

std::vector<ProgramRow> TVMSimulator::ProgramListing() const
{
    std::vector<ProgramRow> rows;
    const StringGrid& grid = *WorkMemoryGrid;
    if (SimParams.InstructionCount == 0 || grid.rowCount() - 1 != SimParams.InstructionCount)
        return rows;
    rows.reserve(static_cast<std::size_t>(grid.rowCount()));
    for (int r = 1; r < grid.rowCount(); ++r) {
        ProgramRow instruction;
        instruction.page = static_cast<std::uint16_t>(StrToInt(TrimmedView(grid.cell(0, r))));
        instruction.offset = static_cast<std::uint16_t>(StrToInt(TrimmedView(grid.cell(1, r))));
        const QString command = TrimText(grid.cell(2, r));
        if (command == CmdData) {
            instruction.kind = ProgramRow::Kind::Data;
            instruction.refPage = static_cast<std::uint16_t>(StrToInt(TrimmedView(grid.cell(3, r))));
        } else if (command == CmdJump) {
            instruction.kind = ProgramRow::Kind::Jump;
            instruction.refPage = static_cast<std::uint16_t>(StrToInt(TrimmedView(grid.cell(3, r))));
            instruction.refOffset = static_cast<std::uint16_t>(StrToInt(TrimmedView(grid.cell(4, r))));
        }
        rows.push_back(instruction);
    }
    return rows;
}
