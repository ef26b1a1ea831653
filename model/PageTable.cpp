// The page table: its initial fill and the lock that keeps its current row
// on the page referenced last.
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/NumberText.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <utility>

void TVMSimulator::InitPageTable()
{
    TVertGrid& grid = *PageState;
    grid.replaceRows(1, grid.rowCount() - 1);
    // Shrunk outside the batch, so that the view follows at once and the
    // first reference finds row 1 in view.
    grid.setRowCount(2);
    grid.beginUpdate();
    // Page p on row p+1: its number, and in memory in frame p or on disk.
    // Written at once with the row count they end with: the same cells as
    // emptying each row, writing it and growing the grid by a row.
    const int pages = SimParams.VirtualPages;
    QStringList numbers, statuses, frames;
    numbers.reserve(pages);
    statuses.reserve(pages);
    frames.reserve(pages);
    for (int p = 0; p < pages; ++p) {
        const bool inMemory = p < SimParams.PhysicalPages;
        numbers.append(SharedNumberText(p, Width::PageNumber));
        statuses.append(inMemory ? StatusMemory : StatusDisk);
        frames.append(SharedNumberText(inMemory ? p : -1, Width::PageFrame));
    }
    grid.replaceRows(1, pages, {std::move(numbers), std::move(statuses), std::move(frames)});
    grid.setRowCount(pages + 1);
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
