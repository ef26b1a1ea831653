// The program listing: generating a random program file into the listing
// table.
#include "analysis/SeededListing.h"
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/NumberText.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The listing's columns, row 1 first, built before they are written into
// the grid at once: the texts that writing each row as its fields gives
// (the row emptied, then the fields into columns 0, 1, ...; offsets in
// bytes). They go into the grid as codes into lists of texts made once per
// number (and shared by every listing since), not as a text per cell.
class ListingColumns {
public:
    explicit ListingColumns(int rows)
    {
        for (std::vector<std::uint32_t>& column : m_codes)
            column.reserve(static_cast<std::size_t>(rows));
    }

    void add(const ProgramRow& instruction)
    {
        addNumber(0, instruction.page);
        addNumber(1, instruction.offset);
        switch (instruction.kind) {
        case ProgramRow::Kind::Simple:
            m_codes[2].push_back(1);
            m_codes[3].push_back(0);
            m_codes[4].push_back(0);
            break;
        case ProgramRow::Kind::Data:
            m_codes[2].push_back(2);
            addNumber(3, instruction.refPage);
            m_codes[4].push_back(0);
            break;
        case ProgramRow::Kind::Jump:
            m_codes[2].push_back(3);
            addNumber(3, instruction.refPage);
            addNumber(4, instruction.refOffset);
            break;
        }
    }

    // Rows 1 .. the rows added, the grid's rows below them as they are.
    void writeInto(StringGrid& grid)
    {
        static const QStringList commands{QString(), CmdSimple, CmdData, CmdJump};
        const int rows = static_cast<int>(m_codes[0].size());
        std::vector<CodedTexts> texts(std::size(m_codes));
        for (std::size_t c = 0; c < std::size(m_codes); ++c) {
            texts[c].texts = c == 2 ? commands : numberTexts(c, m_largest[c]);
            texts[c].codes = std::move(m_codes[c]);
        }
        grid.replaceRowsCoded(1, rows, std::move(texts));
    }

private:
    // Code 0 is the empty text, code v + 1 the text of number v.
    void addNumber(std::size_t column, std::uint16_t value)
    {
        m_codes[column].push_back(static_cast<std::uint32_t>(value) + 1);
        m_largest[column] = std::max<int>(m_largest[column], value);
    }

    // The texts of column c's numbers 0 .. at least `largest`, after the
    // empty text; grown when a listing needs more.
    static QStringList numberTexts(std::size_t c, int largest)
    {
        static const int widths[] = {Width::ListingPage, Width::ListingOffset, 0, Width::ListingRefPage,
                                     Width::ListingRefOffset};
        static QStringList made[std::size(widths)];
        QStringList& texts = made[c];
        if (texts.isEmpty())
            texts.append(QString());
        for (qsizetype v = texts.size() - 1; v <= largest; ++v)
            texts.append(SharedNumberText(static_cast<std::int32_t>(v), widths[c]));
        return texts;
    }

    std::vector<std::uint32_t> m_codes[5];
    int m_largest[5] = {};
};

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
    const std::vector<ProgramRow> listing = DrawListing(shape, [](int n) { return RandomInt(n); });

    // Row j+1 for instruction j, written at once with the row count it
    // ends with: the cells and counts of growing the grid by a row after
    // each one.
    ListingColumns columns(p.InstructionCount);
    for (const ProgramRow& row : listing)
        columns.add(row);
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
    for (int r = 1; r < grid.rowCount(); ++r)
        rows.push_back(ReadListingRow(grid, r).instruction);
    return rows;
}
