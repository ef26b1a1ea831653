// The program listing: generating a random program file into the listing
// table.
#include "analysis/SeededListing.h"
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/NumberText.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <iterator>
#include <utility>
#include <vector>

namespace {

// The listing's columns, row 1 first, built before they are written into
// the grid at once: the texts that writing each row as its fields gives
// (the row emptied, then the fields into columns 0, 1, ...; offsets in
// bytes), the texts of the same number shared.
class ListingColumns {
public:
    explicit ListingColumns(int rows)
    {
        for (QStringList& column : m_columns)
            column.reserve(rows);
    }

    void add(const ProgramRow& instruction)
    {
        m_columns[0].append(SharedNumberText(instruction.page, Width::ListingPage));
        m_columns[1].append(SharedNumberText(instruction.offset, Width::ListingOffset));
        QString refPage;
        QString refOffset;
        switch (instruction.kind) {
        case ProgramRow::Kind::Simple:
            m_columns[2].append(CmdSimple);
            break;
        case ProgramRow::Kind::Data:
            m_columns[2].append(CmdData);
            refPage = SharedNumberText(instruction.refPage, Width::ListingRefPage);
            break;
        case ProgramRow::Kind::Jump:
            m_columns[2].append(CmdJump);
            refPage = SharedNumberText(instruction.refPage, Width::ListingRefPage);
            refOffset = SharedNumberText(instruction.refOffset, Width::ListingRefOffset);
            break;
        }
        m_columns[3].append(refPage);
        m_columns[4].append(refOffset);
    }

    // Rows 1 .. the rows added, the grid's rows below them as they are.
    void writeInto(StringGrid& grid)
    {
        const int rows = static_cast<int>(m_columns[0].size());
        std::vector<QStringList> texts;
        texts.reserve(std::size(m_columns));
        for (QStringList& column : m_columns)
            texts.push_back(std::move(column));
        grid.replaceRows(1, rows, std::move(texts));
    }

private:
    QStringList m_columns[5];
};

// A drawn row as the window's listing holds it.
ProgramRow ToProgramRow(const TaskRow& row)
{
    ProgramRow instruction;
    instruction.page = static_cast<std::uint16_t>(row.page);
    instruction.offset = static_cast<std::uint16_t>(row.offset);
    switch (row.kind) {
    case TaskRow::Kind::Simple:
        break;
    case TaskRow::Kind::Data:
        instruction.kind = ProgramRow::Kind::Data;
        instruction.refPage = static_cast<std::uint16_t>(row.targetPage);
        break;
    case TaskRow::Kind::Jump:
        instruction.kind = ProgramRow::Kind::Jump;
        instruction.refPage = static_cast<std::uint16_t>(row.targetPage);
        instruction.refOffset = static_cast<std::uint16_t>(row.targetOffset);
        break;
    }
    return instruction;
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
    const ListingShape shape{p.VirtualPages, p.Jumps, p.Accesses, p.InstructionCount, p.InstructionsPerPage};
    const std::vector<TaskRow> listing = DrawListing(shape, [](int n) { return RandomInt(n); });

    // Row j+1 for instruction j, written at once with the row count it
    // ends with: the cells and counts of growing the grid by a row after
    // each one.
    ListingColumns columns(p.InstructionCount);
    for (const TaskRow& row : listing)
        columns.add(ToProgramRow(row));
    columns.writeInto(grid);
    grid.setRowCount(p.InstructionCount + 1);
    grid.endUpdate();
}

void TVMSimulator::WriteListing(const std::vector<ProgramRow>& rows)
{
    TVertGrid& grid = *WorkMemoryGrid;
    grid.setRowCount(2);
    grid.beginUpdate();
    grid.replaceRows(1, 1);
    grid.setRowCount(static_cast<int>(rows.size()) + 1);
    ListingColumns columns(static_cast<int>(rows.size()));
    for (const ProgramRow& row : rows)
        columns.add(row);
    columns.writeInto(grid);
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
