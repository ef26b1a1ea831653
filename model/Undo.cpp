// The one-step undo: the snapshot every run command takes, and its restore.
#include "platform/ListBox.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QPushButton>

namespace {
// Empties every cell of a column and fills it again so that entry k lands
// in row k.
void restoreColumn(TVertGrid& grid, int col, const QStringList& saved)
{
    GridStrings column = grid.cols(col);
    column.clear();
    column.addStrings(saved);
}
} // namespace

void TVMSimulator::takeSnapshot(int row)
{
    UndoRow = row;
    SavedLru = LRUStack->items();
    SavedFifo = FIFOStack->items();
    SavedPageNumbers = PageState->cols(0).toList();
    SavedPageStates = PageState->cols(1).toList();
    SavedPageFrames = PageState->cols(2).toList();
    SavedPageRow = static_cast<std::uint16_t>(PageState->row());
    SavedLfuRow = static_cast<std::uint16_t>(LFUStack->row());
    SavedLfuCounters = LFUStack->cols(0).toList();
    SavedLfuFrames = LFUStack->cols(1).toList();
    UnDoBtn->setEnabled(true);
}

void TVMSimulator::UnDoBtnClick()
{
    WorkMemoryGrid->setRow(UndoRow);
    LRUStack->setItems(SavedLru);
    FIFOStack->setItems(SavedFifo);

    PageState->beginUpdate();
    restoreColumn(*PageState, 0, SavedPageNumbers);
    restoreColumn(*PageState, 1, SavedPageStates);
    restoreColumn(*PageState, 2, SavedPageFrames);
    PageState->endUpdate();

    LFUStack->beginUpdate();
    restoreColumn(*LFUStack, 0, SavedLfuCounters);
    restoreColumn(*LFUStack, 1, SavedLfuFrames);
    LFUStack->endUpdate();
    LFUStack->setRow(SavedLfuRow);

    LRUStack->setItemIndex(0);
    SelectPageRow(SavedPageRow - 1);
    UnDoBtn->setEnabled(false);
    emit commandUndone();
}
