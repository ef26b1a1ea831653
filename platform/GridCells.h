#pragma once
// The cell texts of a string grid, kept column by column, each column an
// implicitly shared string list: a column is handed out without copying,
// and copied only when it is next written to.
//
// The texts are stored sparsely and know nothing of the grid's counts: a
// cell never written reads as "". A column is never longer than its last
// non-empty cell, so that an emptied column is again as long as its filled
// rows and can be handed out as it is.
#include <QString>
#include <QStringList>

#include <vector>

// Raises GridError "Grid index out of range".
[[noreturn]] void throwGridIndexError();

class GridCells {
public:
    // A cell's text; "" for a cell never written and for a negative index.
    const QString& at(int col, int row) const;
    // The stored rows of a column (an empty list for a column never
    // written); the rows beyond its end are empty.
    const QStringList& column(int col) const;

    // Writes a cell; a negative index raises GridError.
    void store(int col, int row, const QString& text);
    // Empties every stored cell of a row, in all columns.
    void clearRow(int row);
    // Empties rows 0 .. rows-1 of a column.
    void clearColumn(int col, int rows);
    // Moves the cells of row `from`, columns 0 .. cols-1, to row `to`; the
    // rows in between shift by one towards `from`. No text is copied.
    // Both rows must not be negative.
    void moveRow(int from, int to, int cols);
    // Rows first .. first+count-1 at once: every stored cell of them is
    // emptied, in all columns, then column c takes texts[c] (row first
    // first; a list shorter than count leaves the rest empty, a longer one
    // is cut). The same cells as clearRow() and store() row by row, the
    // texts taken over without copying. A negative index raises GridError.
    void replaceRows(int first, int count, std::vector<QStringList> texts);

private:
    // Column col, for writing: created when missing, at least `rows` long.
    QStringList& columnForWrite(int col, int rows);
    // Drops the empty cells at the end of a column.
    void trimColumn(int col);

    std::vector<QStringList> m_columns; // [col][row]
};
