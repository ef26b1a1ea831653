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

// The listing's columns, row 1 first, written into the grid at once: the
// texts that writing each row as its fields gives (the row emptied, then
// the fields into columns 0, 1, ...; offsets in bytes). They go into the
// grid as codes into lists of texts made once per number (and shared by
// every listing since), not as a text per cell.
class ListingColumns {
public:
    static constexpr std::size_t Columns = 5;

    // Code 0 is the empty text, code v + 1 the text of number v; the
    // command column's codes are 1 (simple), 2 (data) and 3 (jump). Made in
    // one pass, without a branch per row.
    explicit ListingColumns(const std::vector<ProgramRow>& rows)
    {
        const std::size_t count = rows.size();
        std::uint32_t* codes[Columns];
        for (std::size_t c = 0; c < Columns; ++c) {
            m_codes[c].resize(count);
            codes[c] = m_codes[c].data();
        }
        std::uint32_t largest[Columns] = {};
        for (std::size_t i = 0; i < count; ++i) {
            const ProgramRow& row = rows[i];
            const bool data = row.kind == ProgramRow::Kind::Data;
            const bool jump = row.kind == ProgramRow::Kind::Jump;
            const std::uint32_t code[Columns] = {
                numberCode(row.page), numberCode(row.offset), jump ? 3u : data ? 2u : 1u,
                data || jump ? numberCode(row.refPage) : 0u, jump ? numberCode(row.refOffset) : 0u};
            for (std::size_t c = 0; c < Columns; ++c) {
                codes[c][i] = code[c];
                largest[c] = std::max(largest[c], code[c]);
            }
        }
        for (std::size_t c = 0; c < Columns; ++c)
            m_largest[c] = static_cast<int>(largest[c]) - 1;
    }

    // Rows 1 .. the rows given, the grid's rows below them as they are.
    void writeInto(StringGrid& grid)
    {
        static const QStringList commands{QString(), CmdSimple, CmdData, CmdJump};
        const int rows = static_cast<int>(m_codes[0].size());
        std::vector<CodedTexts> texts(Columns);
        for (std::size_t c = 0; c < Columns; ++c) {
            texts[c].texts = c == 2 ? commands : numberTexts(c, m_largest[c]);
            texts[c].codes = std::move(m_codes[c]);
        }
        grid.replaceRowsCoded(1, rows, std::move(texts));
    }

private:
    // The code of a number of the listing, which holds 16-bit numbers.
    static std::uint32_t numberCode(int value)
    {
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(value)) + 1;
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

    std::vector<std::uint32_t> m_codes[Columns];
    int m_largest[Columns] = {}; // the largest number of each column; -1 for none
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
    ListingColumns(listing).writeInto(grid);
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
    ListingColumns(rows).writeInto(grid);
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
