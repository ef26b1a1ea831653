#pragma once
// A grid of text cells in the manner of a classic string grid.
//
// The grid's own state (cells, counts, current cell, selection, top row) is
// what the program reads and writes; the Qt view only mirrors it. Cell texts
// are stored sparsely and independently of RowCount/ColCount (GridCells):
// lowering a count hides cells but keeps their texts, raising it again shows
// them.
//
// Row 0 is the single fixed title row (drawn as the view's horizontal
// header); rows 1 .. RowCount-1 are the scrollable rows. The whole current
// row is highlighted (row select); nothing is editable.
#include "platform/GridCells.h"
#include "platform/GridStrings.h"
#include "platform/RepaintPoster.h"

#include <QColor>
#include <QString>
#include <QTableView>

#include <functional>
#include <utility>
#include <vector>

class StringGridDelegate;
class StringGridHeader;
class StringGridModel;

class StringGrid : public QTableView {
    Q_OBJECT
public:
    struct Selection {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // Drawing-only extras of one cell: a short note drawn small at the right
    // of the cell's visible part, in the room its own text leaves free, and
    // a background under both. The cell's text stays as it is.
    struct CellAnnotation {
        QString text;      // "" for no note
        QString fallback;  // drawn when the text does not fit; elided on the left if it does not either
        QColor color;      // the note's colour; invalid: halfway between text and background
        QColor background; // invalid: none; a current or coloured row keeps its own
    };
    // Asked for each cell of the scrollable rows as it is painted.
    using CellAnnotationProvider = std::function<CellAnnotation(int col, int row)>;
    // Drawing only: the text shown for cell (col, row), row 0 being the
    // title row, given the cell's own text.
    using DisplayTextProvider = std::function<QString(int col, int row, const QString& text)>;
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
    int defaultColWidth() const { return DefaultColWidth; }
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

    // Rows first .. first+count-1 at once: every stored cell of them is
    // emptied (also beyond ColCount), then column c takes texts[c], row
    // first first (a shorter list leaves the rest of the rows empty). The
    // cells that emptying each row (rows(r).clear()) and writing its cells
    // one by one leave, repainted once; counts, current row and selection
    // stay as they are. A negative index raises GridError "Grid index out
    // of range".
    void replaceRows(int first, int count, std::vector<QStringList> texts = {});
    // replaceRows() with the texts given as codes into lists of texts that
    // many rows share (GridCells::replaceRowsCoded): the same cells, held
    // without a text per row.
    void replaceRowsCoded(int first, int count, std::vector<CodedTexts> texts);
    // replaceRows() with column c's texts taken from columns[c] from row
    // `first` on, the list whole holding the column's rows above `first`
    // too (GridCells::replaceRowsWhole): the same cells, and a list made
    // once can then be shared by the column as it is.
    void replaceRowsWhole(int first, int count, std::vector<QStringList> columns);

    GridStrings rows(int row) { return GridStrings(this, GridStrings::Axis::Row, row); }
    GridStrings cols(int col) { return GridStrings(this, GridStrings::Axis::Column, col); }

    // The current-row property. Setting the current row: nothing when it
    // already is current; otherwise raises GridError "Grid index out of
    // range" unless 0 <= r < RowCount, asks the select-cell handler, and on
    // yes makes r current, selects the whole row and scrolls it into view.
    int row() const { return m_row; }
    void setRow(int r);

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

    // Drawing only: the provider of cell annotations (an empty function:
    // none, the default). The grid asks it only while painting, so the
    // provider's answers must be current whenever the grid paints; after
    // they change, annotationsChanged() repaints the rows once the current
    // command is over.
    void setCellAnnotation(CellAnnotationProvider provider);
    bool hasCellAnnotation() const { return static_cast<bool>(m_annotation); }
    CellAnnotation cellAnnotation(int col, int row) const;
    void annotationsChanged();

    // Drawing only: the provider of the texts shown in place of the cells'
    // own (an empty function: the cells' texts, the default), asked for
    // every cell as it is painted or read through the view's model, the
    // title row included. cell() and everything that reads or writes the
    // cells keep the texts as they are. Setting a provider repaints the
    // grid and tells the view that every text may have changed.
    void setDisplayText(DisplayTextProvider provider);
    bool hasDisplayText() const { return static_cast<bool>(m_displayText); }
    // The text the grid shows for the cell.
    QString displayText(int col, int row) const;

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
    // The row and column views read and write the cells in place and
    // report their changes with cellsChanged().
    friend class GridStrings;

    // A move of the current cell asked for by the user (mouse or keyboard).
    void userSelect(int col, int row);
    bool askSelect(int col, int row);
    void scrollRowIntoView(int r);
    void structureChanged();
    void selectionRectChanged();
    // Repaints the given parts of the grid (the view reads the cells live).
    void cellsChanged(bool titleRow, bool bodyRows);
    // Repaints grid rows first .. last (in either order; row 0 is the
    // title row) once the current command is over.
    void markRows(int first, int last);
    // The viewport rectangle of the scrollable grid rows first .. last that
    // the view has, clipped to the viewport; empty when none is in view.
    QRect rowsRect(int first, int last) const;
    // Tells the view the counts that differ from those it was last told.
    void syncModel();
    void applyColumnWidths();
    // Number of scrollable rows that fit in the viewport.
    int fittingRows() const;
    int maxTopRow() const;
    Selection wholeRow(int row) const;
    // Grid row under a viewport position, or -1.
    int gridRowAt(int y) const;

    GridCells m_cells;
    RepaintPoster m_repaints;
    StringGridModel* m_model = nullptr;
    StringGridHeader* m_header = nullptr;
    StringGridDelegate* m_delegate = nullptr;
    int m_rowCount = 5;
    int m_colCount = 5;
    int m_fixedCols = 1;
    int m_defaultRowHeight = 24;
    static constexpr int DefaultColWidth = 64;
    std::vector<int> m_colWidths;
    int m_row = 1;
    int m_col = 1;
    Selection m_selection{1, 1, 4, 1};
    // The selection the view last showed.
    Selection m_shownSelection;
    SelectCellHandler m_onSelectCell;
    int m_updateDepth = 0;
    int m_pendingTopRow = 0; // a top row set inside a batch, 0 when none
    // The few coloured rows (a command colours two at most), as a small
    // list: cleared and refilled at every command without allocating.
    std::vector<std::pair<int, QColor>> m_rowColors;
    CellAnnotationProvider m_annotation;
    DisplayTextProvider m_displayText;
    bool m_dragging = false;
};
