// The instruction step: Load, the run command, page references and the
// page-fault service.
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QPushButton>

// Runs the simulated program one command at a time. Loading sets up the tables and references page
// 0; a run command reads the selected listing row, references its data page, if any, then the page
// of the next instruction, and selects that instruction's row. References go through TouchPage,
// which on a fault has PageIn take over a frame before the replacement records are updated.
// PageState is shared by these steps, with page p in row p + 1.
void TVMSimulator::LoadClick()
{
    InitReplacementLists();
    InitPageTable();
    Run->setEnabled(true);
    BitRun->setEnabled(true);
    emit runLoaded(SimParams.PhysicalPages);
    TouchPage(0);
}

void TVMSimulator::RunClick()
{
    StepInstruction();
}

void TVMSimulator::StepInstruction()
{
    TVertGrid& listing = *WorkMemoryGrid;
    const StringGrid::Selection selection = listing.selection();
    const int r = selection.top;
    InstructionRecord rec;
    ReadInstructionRow(listing, r, rec);
    StepRegisters.NextPage = rec.NextPage;
    StepRegisters.NextOffset = rec.NextOffset;
    takeSnapshot(r);
    emit commandStarted(r, strategyInForce());

    // Row 0 is the title, hence the + 1: with 4 instructions per page, page 2 and offset 3 give
    // row 4 * 2 + 3 + 1 = 12.
    const auto u = static_cast<std::uint16_t>(SimParams.InstructionsPerPage * StepRegisters.NextPage
                                              + StepRegisters.NextOffset + 1);
    if (u > SimParams.InstructionCount) {
        emit commandFinished(true);
        ShowMessage(MessageType::Information, tr(" Конец Файла... "));
        return;
    }
    // -1 means no data reference. The data page goes first, so its fault can affect which frame
    // the instruction page then gets.
    if (rec.DataPage != -1)
        TouchPage(static_cast<std::uint16_t>(rec.DataPage));
    TouchPage(StepRegisters.NextPage);
    emit commandFinished(false);

    StringGrid::Selection next = selection;
    next.top = u;
    next.bottom = u;
    listing.setSelection(next);

    const int visible = listing.visibleRowCount();
    if (u > listing.topRow() + visible) {
        listing.setTopRow(u - visible);
        listing.repaintNow();
    }
    if (listing.topRow() > u) {
        listing.setTopRow(u);
        listing.repaintNow();
    }
}

void TVMSimulator::TouchPage(std::uint16_t page)
{
    const bool fault = !IsMemoryStatus(PageState->cell(1, page + 1));
    // FIFO follows arrival, so a hit leaves it alone; LRU and LFU are touched on hits too.
    if (fault) {
        PageIn(page);
        TouchFifo(page);
    }
    SelectPageRow(page);
    TouchLru(page);
    TouchLfu(page);
    emit pageReferenced(page, fault, frameOfPage(page));
}

std::int32_t TVMSimulator::frameOfPage(std::uint16_t page) const
{
    PageEntry entry;
    ReadPageRow(*PageState, page + 1, entry);
    return entry.Frame;
}

void TVMSimulator::PageIn(std::uint16_t page)
{
    const std::uint16_t victim = ChooseVictimFrame();
    const int r = PageState->cols(2).indexOf(RightAligned(victim, Width::PageFrame));
    if (r < 1) {
        // Cannot happen while every frame is named by one page-table row;
        // leave the table as it is rather than write a wrong row.
        throw PlatformError(tr("Физическая страница %1 не найдена в таблице страниц.")
                                .arg(victim));
    }
    // The evicted page gives up the frame as the new one takes it, keeping one row per frame for
    // the search above.
    WritePageRow(*PageState, r, PageEntry{'D', -1});
    WritePageRow(*PageState, page + 1, PageEntry{'M', victim});
    emit pageIn(page, victim, r - 1);
}
