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
    return a.constData() == b.constData() && a.size() == b.size();
}

bool sameText(const QString& a, const QString& b)
{
    return a.size() == b.size()
           && (a.constData() == b.constData()
               || std::memcmp(a.constData(), b.constData(), static_cast<std::size_t>(a.size()) * sizeof(QChar)) == 0);
}

// The rows below the row count that the snapshot has for every column.
int filledRows(const StringGrid& grid, const QStringList* saved, int cols)
{
    int filled = grid.rowCount();
    for (int c = 0; c < cols; ++c)
        filled = std::min(filled, static_cast<int>(saved[c].size()));
    return filled;
}

// Moves back the rows a run command moved. The command moves a touched row
// of the LFU table up to its place (the rows in between one down) and
// writes it, at most twice; so the table differs from the snapshot by a few
// rows taken out and put in elsewhere, and every other row holds the
// snapshot's very texts, shifted. Those rows are found by comparing the
// text objects and moved to the places of the rows taken out, which leaves
// these few rows to write instead of every row in between. Only a shortcut:
// the columns are compared and written afterwards all the same. The grid
// moves its rows whole, so this is done only where the snapshot holds every
// column of the grid.
void moveRowsBack(StringGrid& grid, const QStringList* saved, int cols)
{
    constexpr std::size_t MostRows = 4;
    if (grid.colCount() != cols)
        return;
    const int filled = filledRows(grid, saved, cols);
    std::vector<int> taken; // the rows the command put in, ascending
    std::vector<int> holes; // the snapshot's rows that were taken out, ascending
    {
        std::vector<QStringList> now;
        for (int c = 0; c < cols; ++c)
            now.push_back(grid.cols(c).toList());
        const auto same = [&](int row, int savedRow) {
            for (int c = 0; c < cols; ++c) {
                if (!sameObject(now[static_cast<std::size_t>(c)].at(row), saved[c].at(savedRow)))
                    return false;
            }
            return true;
        };
        int first = 0;
        while (first < filled && same(first, first))
            ++first;
        int last = filled - 1;
        while (last > first && same(last, last))
            --last;
        if (last - first < 2)
            return;
        // Both in the same order but for the rows taken out and put in.
        int j = first;
        for (int i = first; i <= last; ++i) {
            if (j <= last && same(i, j)) {
                ++j;
                continue;
            }
            int skip = 1;
            while (skip <= static_cast<int>(MostRows) && !(j + skip <= last && same(i, j + skip)))
                ++skip;
            if (skip <= static_cast<int>(MostRows)) {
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
        if (holes.size() != taken.size() || taken.size() > MostRows)
            return;
    } // the shared copies go before the grid writes its columns
    for (std::size_t k = taken.size(); k-- > 0;)
        grid.moveRow(taken[k], holes[k]);
}

// Gives every row of the column below the row count the text of the same
// row of saved, an empty one as one blank, a row past its end empty; the
// rows from the row count on stay as they are. These are the cells that
// emptying the rows and filling them again from saved leaves (the way the
// undo has always refilled a column), but only the rows that differ are
// written. Meant inside the grid's batch (beginUpdate), which repaints the
// whole grid at its end.
void restoreColumn(StringGrid& grid, int col, const QStringList& saved)
{
    const QString& blank = blankText();
    const int rows = grid.rowCount();
    const int filled = static_cast<int>(std::min<qsizetype>(saved.size(), rows));
    std::vector<int> differing;
    {
        // Read through a shared copy of the column, released before the
        // writes, so that they do not copy the column first.
        const QStringList now = grid.cols(col).toList();
        const QString* have = now.constData();
        const QString* want = saved.constData();
        for (int row = 0; row < filled; ++row) {
            if (sameObject(have[row], want[row]) && !want[row].isEmpty())
                continue;
            if (!sameText(have[row], want[row].isEmpty() ? blank : want[row]))
                differing.push_back(row);
        }
        for (int row = filled; row < rows; ++row) {
            if (!have[row].isEmpty())
                differing.push_back(row);
        }
    }
    static const QString none;
    for (const int row : differing)
        grid.setCell(col, row, row >= filled ? none : saved.at(row).isEmpty() ? blank : saved.at(row));
}

// The columns of a grid, in one batch.
void restoreColumns(StringGrid& grid, const QStringList* saved, int cols)
{
    grid.beginUpdate();
    moveRowsBack(grid, saved, cols);
    for (int c = 0; c < cols; ++c)
        restoreColumn(grid, c, saved[c]);
    grid.endUpdate();
}

} // namespace

TableSnapshot TVMSimulator::captureTables() const
{
    TableSnapshot s;
    s.listingRow = WorkMemoryGrid->row();
    s.lru = LRUStack->items();
    s.fifo = FIFOStack->items();
    s.lruItem = LRUStack->itemIndex();
    s.fifoItem = FIFOStack->itemIndex();
    for (int c = 0; c < 3; ++c)
        s.pageColumns[c] = PageState->cols(c).toList();
    s.pageRow = static_cast<std::uint16_t>(PageState->row());
    for (int c = 0; c < 2; ++c)
        s.lfuColumns[c] = LFUStack->cols(c).toList();
    s.lfuRow = static_cast<std::uint16_t>(LFUStack->row());
    return s;
}

void TVMSimulator::restoreTables(const TableSnapshot& s)
{
    WorkMemoryGrid->setRow(s.listingRow);
    LRUStack->setItems(s.lru);
    FIFOStack->setItems(s.fifo);

    restoreColumns(*PageState, s.pageColumns, 3);
    restoreColumns(*LFUStack, s.lfuColumns, 2);
    LFUStack->setRow(s.lfuRow);

    LRUStack->setItemIndex(s.lruItem);
    FIFOStack->setItemIndex(s.fifoItem);
    SelectPageRow(s.pageRow - 1);
}

void TVMSimulator::takeSnapshot(int row)
{
    Undo = captureTables();
    Undo.listingRow = row;
    UnDoBtn->setEnabled(true);
}

void TVMSimulator::UnDoBtnClick()
{
    // The lists come back with the LRU list's first item current and none
    // of the FIFO list's, whatever was current when the snapshot was taken.
    TableSnapshot s = Undo;
    s.lruItem = 0;
    s.fifoItem = -1;
    restoreTables(s);
    UnDoBtn->setEnabled(false);
    emit commandUndone();
}
