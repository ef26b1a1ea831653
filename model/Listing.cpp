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
        const QString pageText = RightAligned(page, Width::ListingPage);
        const QString offsetText = RightAligned(InstructionBytes * offset, Width::ListingOffset);
        const int e = firstEntry[j];
        if (e < 0) {
            writeRow(grid, row, {pageText, offsetText, CmdSimple});
        } else if (e < p.Accesses) {
            const int dataPage = RandomInt(p.VirtualPages);
            writeRow(grid, row, {pageText, offsetText, CmdData, RightAligned(dataPage, Width::ListingRefPage)});
        } else {
            const int targetPage = RandomInt(p.VirtualPages);
            const int targetOffset = RandomInt(p.InstructionsPerPage - 1);
            writeRow(grid, row,
                     {pageText, offsetText, CmdJump, RightAligned(targetPage, Width::ListingRefPage),
                      RightAligned(InstructionBytes * targetOffset, Width::ListingRefOffset)});
        }
        grid.setRowCount(grid.rowCount() + 1);
        if (++offset == p.InstructionsPerPage) {
            offset = 0;
            ++page;
        }
    }
    grid.setRowCount(grid.rowCount() - 1);
    grid.endUpdate();
}
