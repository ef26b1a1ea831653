// The page table: its initial fill and the lock that keeps its current row
// on the page referenced last.
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/NumberText.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

void TVMSimulator::InitPageTable()
{
    TVertGrid& grid = *PageState;
    for (int r = 1; r < grid.rowCount(); ++r)
        grid.rows(r).clear();
    // Shrunk outside the batch, so that the view follows at once and the
    // first reference finds row 1 in view.
    grid.setRowCount(2);
    grid.beginUpdate();
    for (int p = 0; p < SimParams.VirtualPages; ++p) {
        const bool inMemory = p < SimParams.PhysicalPages;
        const int row = grid.rowCount() - 1;
        // Same cells as filling the row from its quoted, delimited text.
        grid.rows(row).clear();
        grid.setCell(0, row, RightAligned(p, Width::PageNumber));
        WritePageRow(grid, row, inMemory ? PageEntry{'M', p} : PageEntry{'D', -1});
        grid.setRowCount(grid.rowCount() + 1);
    }
    grid.setRowCount(grid.rowCount() - 1);
    grid.endUpdate();
}

void TVMSimulator::SelectPageRow(std::int32_t page)
{
    // The lock is consulted while the row moves, so it must already allow
    // the new row.
    SelectedPage = page;
    PageState->setRow(page + 1);
}

void TVMSimulator::PageStateSelectCell(int ACol, int ARow, bool& CanSelect) const
{
    Q_UNUSED(ACol);
    if (ARow != SelectedPage + 1)
        CanSelect = false;
}
