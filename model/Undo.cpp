// The tables as one value (TableSnapshot), its capture and restore, and the
// one-step undo built on them: the snapshot every run command takes, and its
// restore.
#include "platform/ListBox.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QString& blankText()
{
    static const QString blank = QStringLiteral(" ");
    return blank;
}

// The same text object (shared), not only the same characters: after a run
// command nearly every cell still holds the very text the snapshot holds.
bool sameObject(const QString& a, const QString& b)
{
    return a.data_ptr() == b.data_ptr();
}

bool sameText(const QString& a, const QString& b)
{
    return a.size() == b.size()
           && (a.constData() == b.constData()
               || std::memcmp(a.constData(), b.constData(), static_cast<std::size_t>(a.size()) * sizeof(QChar)) == 0);
}

// The text row of a column is to have: the snapshot's, an empty one as one
// blank (the way the undo has always refilled a column), none past the
// snapshot's end.
const QString& wanted(const QStringList& saved, int row)
{
    static const QString none;
    if (row >= saved.size())
        return none;
    const QString& text = saved.at(row);
    return text.isEmpty() ? blankText() : text;
}

// Appends the rows below the row count whose text is not the wanted one.
void differingRows(StringGrid& grid, int col, const QStringList& saved, std::vector<int>& rows)
{
    const int count = grid.rowCount();
    const int filled = static_cast<int>(std::min<qsizetype>(saved.size(), count));
    const QStringList now = grid.cols(col).toList(); // shared, released before any write
    const QString* have = now.constData();
    const QString* want = saved.constData();
    // Mostly the same text objects: those are passed over a block at a time
    // by comparing the objects themselves (equal objects hold the same
    // text; unequal ones are compared by text), and only an empty one of
    // them is written, as a blank. The page table's first column is even the
    // very list of the snapshot.
    constexpr int Block = 16;
    const bool sameList = have == want;
    int row = 0;
    while (row < filled) {
        const int end = std::min(filled, row + Block);
        const bool sameObjects =
            sameList
            || std::memcmp(static_cast<const void*>(have + row), static_cast<const void*>(want + row),
                           sizeof(QString) * static_cast<std::size_t>(end - row))
                   == 0;
        for (; row < end; ++row) {
            const QString& text = want[row];
            if (sameObjects ? !text.isEmpty()
                            : sameText(have[row], text.isEmpty() ? blankText() : text))
                continue;
            rows.push_back(row);
        }
    }
    for (; row < count; ++row) {
        if (!have[row].isEmpty())
            rows.push_back(row);
    }
}

// Moves back the rows a run command moved. The command moves a touched row
// of the LFU table up to its place (the rows in between one down) and
// writes it, at most twice; so the table differs from the snapshot by a few
// rows taken out and put in elsewhere, and every other row holds the
// snapshot's very texts, shifted. Those rows are found by comparing the
// text objects of one column and moved to the places of the rows taken out,
// which leaves those few rows to write instead of every row in between.
// Only a shortcut: the columns are compared and written afterwards all the
// same. The grid moves its rows whole, so this is done only where the
// snapshot holds every column of the grid.
void moveRowsBack(StringGrid& grid, const QStringList* saved, int cols)
{
    constexpr std::size_t MostRows = 4;
    if (cols < 1 || grid.colCount() != cols)
        return;
    int filled = grid.rowCount();
    for (int c = 0; c < cols; ++c)
        filled = std::min(filled, static_cast<int>(saved[c].size()));
    std::vector<int> taken; // the rows the command put in, ascending
    std::vector<int> holes; // the snapshot's rows that were taken out, ascending
    {
        const QStringList now = grid.cols(cols - 1).toList();
        const QString* have = now.constData();
        const QString* want = saved[cols - 1].constData();
        int first = 0;
        while (first < filled && sameObject(have[first], want[first]))
            ++first;
        int last = filled - 1;
        while (last > first && sameObject(have[last], want[last]))
            --last;
        if (last - first < 2)
            return;
        // Both in the same order but for the rows taken out and put in.
        const int most = static_cast<int>(MostRows);
        int j = first;
        for (int i = first; i <= last; ++i) {
            if (j <= last && sameObject(have[i], want[j])) {
                ++j;
                continue;
            }
            int skip = 1;
            while (skip <= most && !(j + skip <= last && sameObject(have[i], want[j + skip])))
                ++skip;
            if (skip <= most) {
                for (int h = 0; h < skip; ++h)
                    holes.push_back(j + h);
                j += skip + 1;
            } else {
                taken.push_back(i);
            }
            if (taken.size() > MostRows || holes.size() > MostRows)
                return;
        }
        for (; j <= last; ++j)
            holes.push_back(j);
        if (taken.empty() || holes.size() != taken.size())
            return;
    }
    for (std::size_t k = taken.size(); k-- > 0;)
        grid.moveRow(taken[k], holes[k]);
}

// Whether more than `most` rows of the column hold other text objects than
// the snapshot's: the sign of rows moved rather than a few cells written.
bool manyObjectsDiffer(StringGrid& grid, int col, const QStringList& saved, std::size_t most)
{
    const int filled = static_cast<int>(std::min<qsizetype>(saved.size(), grid.rowCount()));
    const QStringList now = grid.cols(col).toList();
    const QString* have = now.constData();
    const QString* want = saved.constData();
    std::size_t found = 0;
    for (int row = 0; row < filled; ++row) {
        if (!sameObject(have[row], want[row]) && ++found > most)
            return true;
    }
    return false;
}

// Gives every row of the grid's columns below the row count the wanted
// text; the rows from the row count on stay as they are. These are the
// cells that emptying the rows and filling them again from saved leaves,
// but only the cells that differ are written, in one batch, which repaints
// the whole grid at its end.
void restoreColumns(StringGrid& grid, const QStringList* saved, int cols)
{
    // A run command writes a few cells of a column, unless it moved rows.
    constexpr std::size_t Few = 16;
    grid.beginUpdate();
    if (cols > 0 && manyObjectsDiffer(grid, cols - 1, saved[cols - 1], Few))
        moveRowsBack(grid, saved, cols);
    std::vector<int> differing;
    for (int c = 0; c < cols; ++c) {
        differing.clear();
        differingRows(grid, c, saved[c], differing);
        for (const int row : differing)
            grid.setCell(c, row, wanted(saved[c], row));
    }
    grid.endUpdate();
}

} // namespace

TableSnapshot TVMSimulator::captureTables() const
{
    TableSnapshot s;
    s.UndoRow = WorkMemoryGrid->row();
    s.SavedLru = LRUStack->items();
    s.SavedFifo = FIFOStack->items();
    s.SavedLruItem = LRUStack->itemIndex();
    s.SavedFifoItem = FIFOStack->itemIndex();
    s.SavedPageNumbers = PageState->cols(0).toList();
    s.SavedPageStates = PageState->cols(1).toList();
    s.SavedPageFrames = PageState->cols(2).toList();
    s.SavedPageRow = static_cast<std::uint16_t>(PageState->row());
    s.SavedLfuCounters = LFUStack->cols(0).toList();
    s.SavedLfuFrames = LFUStack->cols(1).toList();
    s.SavedLfuRow = static_cast<std::uint16_t>(LFUStack->row());
    return s;
}

void TVMSimulator::restoreTables(const TableSnapshot& s)
{
    WorkMemoryGrid->setRow(s.UndoRow);
    LRUStack->setItems(s.SavedLru);
    FIFOStack->setItems(s.SavedFifo);

    // The columns in their order; the copies share the snapshot's texts.
    const QStringList page[] = {s.SavedPageNumbers, s.SavedPageStates, s.SavedPageFrames};
    const QStringList lfu[] = {s.SavedLfuCounters, s.SavedLfuFrames};
    restoreColumns(*PageState, page, 3);
    restoreColumns(*LFUStack, lfu, 2);
    LFUStack->setRow(s.SavedLfuRow);

    LRUStack->setItemIndex(s.SavedLruItem);
    FIFOStack->setItemIndex(s.SavedFifoItem);
    SelectPageRow(s.SavedPageRow - 1);
}

void TVMSimulator::takeSnapshot(int row)
{
    Undo = captureTables();
    Undo.UndoRow = row;
    UnDoBtn->setEnabled(true);
}

void TVMSimulator::UnDoBtnClick()
{
    // The lists come back with the LRU list's first item current and none
    // of the FIFO list's, whatever was current when the snapshot was taken.
    TableSnapshot s = Undo;
    s.SavedLruItem = 0;
    s.SavedFifoItem = -1;
    restoreTables(s);
    UnDoBtn->setEnabled(false);
    emit commandUndone();
}
