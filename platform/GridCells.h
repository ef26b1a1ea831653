#pragma once
// The cell texts of a string grid, kept column by column, each column an
// implicitly shared string list: a column is handed out without copying,
// and copied only when it is next written to.
//
// The texts are stored sparsely and know nothing of the grid's counts: a
// cell never written reads as "". A column is never longer than its last
// non-empty cell, so that an emptied column is again as long as its filled
// rows and can be handed out as it is.
//
// A column may also be held coded (replaceRowsCoded): a few rows of text
// above, then one small code per row into a list of texts that many rows
// share, such as the listing's page numbers. Its cells read the same as
// those of the plain column; a coded column is made plain the first time
// it is handed out whole or written other than by replaceRows().
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// Raises GridError "Grid index out of range".
[[noreturn]] void throwGridIndexError();

// Rows of one column as codes: row i reads texts[codes[i]].
struct CodedTexts {
    QStringList texts;
    std::vector<std::uint32_t> codes;
};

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
    // The same cells as replaceRows() with texts[c] the texts its codes
    // name, every code below texts[c].texts.size(); a column whose stored
    // rows from `first` on all lie in the range keeps the codes and shares
    // the texts instead of holding a text per row.
    void replaceRowsCoded(int first, int count, std::vector<CodedTexts> texts);
    // The same cells as replaceRows(first, count, texts') where texts'[c] is
    // columns[c] from row `first` on, when rows 0 .. first-1 of columns[c]
    // hold what the column holds there: the column then takes the list
    // itself, shared, where its stored rows from `first` on all lie in the
    // range.
    void replaceRowsWhole(int first, int count, std::vector<QStringList> columns);

private:
    // A column held as codes: rows 0 .. head.size()-1 as texts, the rows
    // below them as codes into texts. Never ends in an empty cell.
    struct Coded {
        QStringList head;
        QStringList texts;
        std::vector<std::uint32_t> codes;
    };
    bool isCoded(std::size_t c) const { return c < m_coded.size() && m_coded[c].has_value(); }
    // The number of stored rows of column c.
    qsizetype storedRows(std::size_t c) const;
    // Makes column c plain (its texts one per row in m_columns).
    void decode(std::size_t c) const;
    // Rows first .. first+count-1 of column c: emptied, then given (cut to
    // count), as replaceRows() describes it.
    void replaceInColumn(std::size_t c, int first, int count, QStringList given);
    // Drops the empty rows at the end of a coded column.
    void trimCoded(std::size_t c);
    // Column col, for writing: created when missing, at least `rows` long.
    QStringList& columnForWrite(int col, int rows);
    // Drops the empty cells at the end of a column.
    void trimColumn(int col);

    // [col][row]; a coded column's list is empty. Decoded on demand by the
    // readers that hand a column out whole.
    mutable std::vector<QStringList> m_columns;
    mutable std::vector<std::optional<Coded>> m_coded;
};
