#pragma once
// A grid of text cells in the manner of a classic string grid.
//
// The grid's own state (cells, counts, current cell, selection, top row) is
// what the program reads and writes; the Qt view only mirrors it. Cell texts
// are stored sparsely and independently of RowCount/ColCount: lowering a count
// hides cells but keeps their texts, raising it again shows them.
//
// The texts are kept column by column, each column an implicitly shared
// string list: a column's list (GridStrings::toList) is handed out without
// copying, and the grid copies the column only when it next writes to it.
//
// Row 0 is the single fixed title row (drawn as the view's horizontal
// header); rows 1 .. RowCount-1 are the scrollable rows. The whole current
// row is highlighted (row select); nothing is editable.
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

class StringGrid;
class StringGridModel;

// A string-list view over one row or one column of a grid.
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
    // add() for each string in order.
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

    StringGrid* m_grid;
    Axis m_axis;
    int m_index;
    QChar m_quote = QLatin1Char('"');
    QChar m_delimiter = QLatin1Char(',');
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    struct Selection {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // Consulted before every move of the current cell (mouse, keyboard, or
    // setRow); set canSelect to false to refuse the move.
    using SelectCellHandler = std::function<void(int col, int row, bool& canSelect)>;

    explicit StringGrid(QWidget* parent);
    ~StringGrid() override;

    // Counts. A value below 1 is taken as 1. Lowering RowCount moves a
    // current row below the new last row up to that last row.
    int rowCount() const { return m_rowCount; }
    void setRowCount(int n);
    int colCount() const { return m_colCount; }
    void setColCount(int n);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);
    int fixedRows() const { return 1; }

    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int h);
    int defaultColWidth() const { return m_defaultColWidth; }
    void setDefaultColWidth(int w);
    int colWidth(int col) const;
    void setColWidth(int col, int w);

    // Line options: fixed vertical, fixed horizontal, vertical, horizontal.
    void setLineOptions(bool fixedVert, bool fixedHorz, bool vert, bool horz);

    // Cell texts, addressed (col, row). A cell never written reads as "".
    // Writing outside the counts stores the text all the same; a negative
    // index raises GridError "Grid index out of range".
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    // Moves the cells of row `from`, columns 0 .. ColCount-1, to row `to`;
    // the rows in between shift by one towards `from`. The same cells as
    // copying each row in between onto its neighbour and writing the moved
    // row into `to`, but without copying texts. Counts, current row and
    // selection stay as they are. A negative row raises GridError "Grid
    // index out of range".
    void moveRow(int from, int to);

    GridStrings rows(int row) { return GridStrings(this, GridStrings::Axis::Row, row); }
    GridStrings cols(int col) { return GridStrings(this, GridStrings::Axis::Column, col); }

    // The current-row property. Setting the current row: nothing when it
    // already is current; otherwise raises GridError "Grid index out of
    // range" unless 0 <= r < RowCount, asks the select-cell handler, and on
    // yes makes r current, selects the whole row and scrolls it into view.
    int row() const { return m_row; }
    void setRow(int r);
    int col() const { return m_col; }

    // The selection rectangle; top is the current row when one row is
    // selected. Setting it moves current cell and anchor directly: no
    // handler, no range test, no scrolling.
    Selection selection() const { return m_selection; }
    void setSelection(const Selection& s);

    // The first scrollable row shown below the title row, and the number of
    // fully visible scrollable rows.
    int topRow() const;
    void setTopRow(int r);
    int visibleRowCount() const;
    // Repaints the grid at once.
    void repaintNow();

    void setOnSelectCell(SelectCellHandler handler) { m_onSelectCell = std::move(handler); }

    // Batches view notifications: between beginUpdate() and endUpdate() the
    // cells and counts change as usual but the view is told only once, at
    // the end. Calls nest.
    void beginUpdate();
    void endUpdate();

    // Drawing only: a background colour for one row (an invalid colour
    // removes it), and removal of all such colours. Never changes a text.
    void setRowColor(int row, const QColor& color);
    void clearRowColors();
    QColor rowColor(int row) const;

protected:
    // The item-view overload stays reachable; the grid itself never uses it.
    using QTableView::setSelection;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class GridStrings;
    friend class StringGridModel;
    friend class StringGridDelegate;
    friend class StringGridHeader;

    // A move of the current cell asked for by the user (mouse or keyboard).
    void userSelect(int col, int row);
    bool askSelect(int col, int row);
    void scrollRowIntoView(int r);
    void structureChanged();
    void cellChanged(int col, int row);
    void selectionRectChanged();
    // Writes a cell without telling the view; the caller reports the change
    // with cellsChanged() once for a whole run of writes.
    void storeCell(int col, int row, const QString& text);
    const QString& cellRef(int col, int row) const;
    void cellsChanged(bool titleRow, bool bodyRows);
    // Tells the view the counts that differ from those it was last told.
    void syncModel();
    void applyColumnWidths();
    // Number of scrollable rows that fit in the viewport.
    int fittingRows() const;
    int maxTopRow() const;
    Selection wholeRow(int row) const;
    // Grid row under a viewport position, or -1.
    int gridRowAt(int y) const;

    // Column col, for writing: created when missing, at least `rows` long.
    QStringList& columnForWrite(int col, int rows);
    // Drops the empty cells at the end of a column, so that a column that
    // was emptied is again as long as its filled rows; the list handed out
    // by GridStrings::toList() can then be the column itself.
    void trimColumn(int col);

    StringGridModel* m_model;
    std::vector<QStringList> m_columns; // [col][row]
    int m_rowCount = 5;
    int m_colCount = 5;
    int m_fixedCols = 1;
    int m_defaultRowHeight = 24;
    int m_defaultColWidth = 64;
    std::vector<int> m_colWidths;
    int m_row = 1;
    int m_col = 1;
    Selection m_selection{1, 1, 4, 1};
    SelectCellHandler m_onSelectCell;
    int m_updateDepth = 0;
    int m_pendingTopRow = 0; // a top row set inside a batch, 0 when none
    bool m_fixedVert = true, m_fixedHorz = true, m_vert = true, m_horz = true;
    QHash<int, QColor> m_rowColors;
    bool m_dragging = false;
};
