// The page table: its initial fill and the lock that keeps its current row
// on the page referenced last.
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/NumberText.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <utility>
#include <vector>

void TVMSimulator::InitPageTable()
{
    TVertGrid& grid = *PageState;
    const int pages = SimParams.VirtualPages;
    const int inMemory = SimParams.PhysicalPages;
    // Page p on row p+1: its number, and in memory in frame p or on disk.
    // The columns whole, title row first, are made once per size (and
    // titles) and shared by every Load since: a run's first write to a
    // column copies it, as it copies the columns the undo shares.
    static std::vector<QStringList> made(3);
    static int madePages = -1;
    static int madeInMemory = -1;
    bool same = madePages == pages && madeInMemory == inMemory;
    for (int c = 0; same && c < 3; ++c)
        same = made[static_cast<std::size_t>(c)].constFirst() == grid.cell(c, 0);
    if (!same) {
        QStringList numbers, statuses, frames;
        numbers.reserve(pages + 1);
        statuses.reserve(pages + 1);
        frames.reserve(pages + 1);
        numbers.append(grid.cell(0, 0));
        statuses.append(grid.cell(1, 0));
        frames.append(grid.cell(2, 0));
        const QString onDisk = SharedNumberText(-1, Width::PageFrame);
        for (int p = 0; p < pages; ++p) {
            numbers.append(SharedNumberText(p, Width::PageNumber));
            statuses.append(p < inMemory ? StatusMemory : StatusDisk);
            frames.append(p < inMemory ? SharedNumberText(p, Width::PageFrame) : onDisk);
        }
        made = {std::move(numbers), std::move(statuses), std::move(frames)};
        madePages = pages;
        madeInMemory = inMemory;
    }
    // Written at once with the row count they end with: the same cells as
    // emptying each row, writing it and growing the grid by a row. The
    // grid shrinks to one row within the batch, so that the current row
    // and the top row come back to row 1 (and the first reference finds it
    // in view) without the view being told of the rows in between.
    grid.beginUpdate();
    grid.replaceRows(1, grid.rowCount() - 1);
    grid.setRowCount(2);
    grid.replaceRowsWhole(1, pages, made);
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
