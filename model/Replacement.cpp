// The bookkeeping of the replacement strategies: the LRU list, the FIFO
// list and the LFU table, and the choice of the victim frame.
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/ListBox.h"
#include "platform/NumberText.h"
#include "model/Random.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Frames from PhysicalPages-1 down to 0, as frame texts: one list (and
// one text per frame) shared by the lists and the LFU table, made again
// only for another number of frames.
const QStringList& framesDescending()
{
    static QStringList frames;
    const int count = SimParams.PhysicalPages;
    if (frames.size() != count) {
        QStringList made;
        made.reserve(count);
        for (int f = count - 1; f >= 0; --f)
            made.append(SharedNumberText(f, Width::ListFrame));
        frames = std::move(made);
    }
    return frames;
}

// Moves the item with the given text to the front and selects item 0.
void touchList(ListBox& list, const QString& text)
{
    const int k = list.indexOf(text);
    if (k > 0)
        list.move(k, 0); // the same items as removing item k and inserting it at 0
    list.setItemIndex(0);
}

std::uint16_t lastItemFrame(const ListBox& list)
{
    const QString text = list.item(list.count() - 1);
    return static_cast<std::uint16_t>(StrToInt(TrimmedView(text)));
}

} // namespace

void TVMSimulator::InitReplacementLists()
{
    LRUStack->setItems(framesDescending());
    LRUStack->setItemIndex(0);
    InitLfuTable();
    InitFifoStack();
}

void TVMSimulator::InitFifoStack()
{
    FIFOStack->setItems(framesDescending());
    FIFOStack->setItemIndex(0);
}

void TVMSimulator::InitLfuTable()
{
    TVertGrid& grid = *LFUStack;
    // Row 1 holds frame 0 with counter 0; inserting frames 1 ..
    // PhysicalPages-1 with counter 0 one after another puts each on row 1,
    // so the table ends with the frames in descending order. The columns
    // whole, title row first, are made once per number of frames (and
    // titles) and shared by every Load since.
    const int rows = std::max<int>(SimParams.PhysicalPages, 1);
    static std::vector<QStringList> made(2);
    static int madeRows = -1;
    static int madeFrames = -1;
    bool same = madeRows == rows && madeFrames == SimParams.PhysicalPages;
    for (int c = 0; same && c < 2; ++c)
        same = made[static_cast<std::size_t>(c)].constFirst() == grid.cell(c, 0);
    if (!same) {
        QStringList counters;
        counters.reserve(rows + 1);
        counters.append(grid.cell(0, 0));
        const QString zero = SharedNumberText(0, Width::LfuCounter);
        for (int row = 1; row <= rows; ++row)
            counters.append(zero);
        QStringList frames;
        frames.reserve(rows + 1);
        frames.append(grid.cell(1, 0));
        if (rows == SimParams.PhysicalPages)
            frames.append(framesDescending());
        else
            frames.append(SharedNumberText(0, Width::ListFrame));
        made = {std::move(counters), std::move(frames)};
        madeRows = rows;
        madeFrames = SimParams.PhysicalPages;
    }
    // Written at once, which gives the same rows without the quadratic
    // moves. The grid shrinks to one row within the batch, so that row 1
    // comes back current and in view without the view being told of the
    // rows in between.
    grid.beginUpdate();
    grid.replaceRows(1, grid.rowCount() - 1);
    grid.setRowCount(2);
    grid.replaceRowsWhole(1, rows, made);
    grid.setRowCount(rows + 1);
    grid.setRow(1);
    grid.endUpdate();
}

void TVMSimulator::TouchLru(std::uint16_t page)
{
    PageEntry entry;
    ReadPageRow(*PageState, page + 1, entry);
    touchList(*LRUStack, RightAligned(entry.Frame, Width::ListFrame));
}

void TVMSimulator::TouchFifo(std::uint16_t page)
{
    PageEntry entry;
    ReadPageRow(*PageState, page + 1, entry);
    touchList(*FIFOStack, RightAligned(entry.Frame, Width::ListFrame));
}

void TVMSimulator::TouchLfu(std::uint16_t page)
{
    PageEntry page_entry;
    ReadPageRow(*PageState, page + 1, page_entry);
    TVertGrid& grid = *LFUStack;
    const int r = grid.cols(1).indexOf(RightAligned(page_entry.Frame, Width::ListFrame));
    if (r <= 0)
        return;
    LfuEntry entry;
    ReadLfuRow(grid, r, entry);
    ++entry.Counter;
    // Taking row r out and inserting the entry again at its sorted place
    // (InsertLfuRow) only moves the rows in between: every row whose counter
    // is above the new one stands above r, so the new place n is at or above
    // r. Rows n .. r-1 move down by one, the entry goes to row n, and the
    // rows below r and the row count stay as they are. Only those rows are
    // touched, not the whole table twice, and the grid moves them without
    // copying their texts.
    const int n = LfuPlaceFor(grid, entry.Counter, r - 1);
    grid.beginUpdate();
    grid.moveRow(r, n);
    WriteLfuRow(grid, n, entry);
    grid.setRow(n);
    grid.endUpdate();
}

std::optional<StrategyId> TVMSimulator::groupStrategy() const
{
    const std::vector<StrategyId>& items = StrategiesIn(StrategyPlace::Group);
    const int item = UpLoadSt->itemIndex();
    if (item < 0 || item >= static_cast<int>(items.size()))
        return std::nullopt;
    return items[static_cast<std::size_t>(item)];
}

StrategyId TVMSimulator::strategyInForce() const
{
    if (const std::optional<StrategyId> item = groupStrategy())
        return *item;
    return UpLoadSt->itemIndex() < 0 && m_extraStrategy.chooser ? m_extraStrategy.id : StrategyId::Lru;
}

std::uint16_t TVMSimulator::ChooseVictimFrame()
{
    if (UpLoadSt->itemIndex() < 0 && m_extraStrategy.chooser) return m_extraStrategy.chooser();
    switch (groupStrategy().value_or(StrategyId::Lru)) {
    case StrategyId::Lfu: {
        LfuEntry entry;
        ReadLfuRow(*LFUStack, LFUStack->rowCount() - 1, entry);
        return entry.Frame;
    }
    case StrategyId::Fifo:
        return lastItemFrame(*FIFOStack);
    case StrategyId::Rnd:
        Randomize();
        return static_cast<std::uint16_t>(RandomInt(SimParams.PhysicalPages));
    case StrategyId::Lru:
    default:
        return lastItemFrame(*LRUStack);
    }
}
