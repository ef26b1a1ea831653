#pragma once
// A string-list view over one row or one column of a string grid.
#include <QChar>
#include <QString>
#include <QStringList>

class StringGrid;

class GridStrings {
public:
    enum class Axis { Row, Column };
    GridStrings(StringGrid* grid, Axis axis, int index);

    // RowCount for a column view, ColCount for a row view.
    int count() const;
    QString get(int i) const;
    void put(int i, const QString& s);
    QStringList toList() const; // items 0 .. count-1

    // Row view: empties every stored cell of its row, also beyond ColCount.
    // Column view: empties rows 0 .. RowCount-1 of its column.
    void clear();
    // Writes s into the first empty cell below the count, lowest index
    // first; an empty s is stored as " ". Returns the index, or -1 (nothing
    // written) when no cell is empty.
    int add(const QString& s);
    // add() for each string in order: a string that finds no empty cell is
    // dropped, and so are all after it.
    void addStrings(const QStringList& list);
    // Copies position by position up to the smaller of both counts; neither
    // changes the grid's counts nor empties the cells beyond.
    void assign(const QStringList& list);
    // Empties the view, then adds the fields of text split at the delimiter
    // with the quote character (see splitDelimited).
    void setDelimitedText(const QString& text);
    void setQuoteChar(QChar c) { m_quote = c; }
    void setDelimiter(QChar c) { m_delimiter = c; }
    // The lowest index whose text equals s as a whole, ignoring letter case;
    // -1 if none.
    int indexOf(const QString& s) const;
    // Refused: raise GridError "Cannot insert or delete rows from grid".
    [[noreturn]] void insert(int i, const QString& s);
    [[noreturn]] void remove(int i);

    // Splits a delimited text into fields: blanks and control characters
    // before a field are skipped; a field that begins with the quote runs to
    // the matching closing quote (a doubled quote stands for one); any other
    // field ends at the delimiter or at the first character of code <= 32;
    // after a field, blanks, control characters and one delimiter are
    // skipped; a delimiter that is the very last character adds one empty
    // field.
    static QStringList splitDelimited(const QString& text, QChar quote, QChar delimiter);

private:
    // Cell i of the view, read and written without notifying the view;
    // changed() then reports a run of writes once.
    const QString& at(int i) const;
    void store(int i, const QString& s);
    void changed();
    // Writes s (an empty s as " ") into the first empty cell at or after
    // pos, without notifying the view, and moves pos past it. Returns false,
    // with nothing written, when no cell is empty. The cells before pos are
    // taken to be filled.
    bool storeInNextEmpty(int& pos, int count, const QString& s);

    StringGrid* m_grid;
    Axis m_axis;
    int m_index;
    QChar m_quote = QLatin1Char('"');
    QChar m_delimiter = QLatin1Char(',');
};
