#include "platform/StringGrid.h"

#include "platform/AccessibleTable.h"

#include "platform/StringGridDelegate.h"
#include "platform/StringGridHeader.h"
#include "platform/StringGridModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), m_repaints(this, [this](int first, int last) { return rowsRect(first, last); })
{
    m_model = new StringGridModel(this);
    m_header = new StringGridHeader(this);
    setHorizontalHeader(m_header);
    m_model->setCounts(m_rowCount - 1, m_colCount);
    setModel(m_model);
    m_delegate = new StringGridDelegate(this);
    setItemDelegate(m_delegate);

    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A two-pixel sunken border, the same in every style.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);

    QHeaderView* vertical = verticalHeader();
    vertical->hide();
    vertical->setMinimumSectionSize(1);
    vertical->setSectionResizeMode(QHeaderView::Fixed);
    vertical->setDefaultSectionSize(m_defaultRowHeight);

    QHeaderView* horizontal = horizontalHeader();
    horizontal->setMinimumSectionSize(0);
    horizontal->setSectionResizeMode(QHeaderView::Fixed);
    horizontal->setSectionsClickable(false);
    horizontal->setSectionsMovable(false);
    horizontal->setHighlightSections(false);
    horizontal->setStretchLastSection(false);
    horizontal->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontal->setDefaultSectionSize(DefaultColWidth);
    horizontal->setFixedHeight(m_defaultRowHeight);

    m_selection = wholeRow(m_row);
    m_shownSelection = m_selection;
    applyColumnWidths();
    updateGeometries();
}

StringGrid::~StringGrid() = default;

void StringGrid::setRowCount(int n)
{
    n = std::max(1, n);
    if (n == m_rowCount)
        return;
    m_rowCount = n;
    // The current row and the selection may not lie beyond the last row.
    m_row = std::min(m_row, n - 1);
    const Selection old = m_selection;
    m_selection.top = std::min(m_selection.top, n - 1);
    m_selection.bottom = std::min(m_selection.bottom, n - 1);
    // Inside a batch the view still scrolls over the old rows; the top row
    // follows the lower count now, as the view does outside a batch.
    if (m_updateDepth > 0 && topRow() > maxTopRow())
        m_pendingTopRow = maxTopRow();
    structureChanged();
    if (old.top != m_selection.top || old.bottom != m_selection.bottom)
        selectionRectChanged();
}

void StringGrid::setColCount(int n)
{
    n = std::max(1, n);
    if (n == m_colCount)
        return;
    m_colCount = n;
    // Rows are selected whole: the selection spans the scrollable columns.
    const Selection row = wholeRow(m_selection.top);
    m_selection.left = row.left;
    m_selection.right = row.right;
    m_col = std::clamp(m_col, row.left, row.right);
    structureChanged();
    selectionRectChanged();
}

void StringGrid::setFixedCols(int n)
{
    n = std::max(0, n);
    if (n == m_fixedCols)
        return;
    m_fixedCols = n;
    const Selection row = wholeRow(m_selection.top);
    m_selection.left = row.left;
    m_selection.right = row.right;
    m_col = row.left;
    cellsChanged(true, true);
}

void StringGrid::setDefaultRowHeight(int h)
{
    h = std::max(1, h);
    if (h == m_defaultRowHeight)
        return;
    m_defaultRowHeight = h;
    verticalHeader()->setDefaultSectionSize(h);
    horizontalHeader()->setFixedHeight(h);
    updateGeometries();
}

int StringGrid::colWidth(int col) const
{
    if (col >= 0 && static_cast<std::size_t>(col) < m_colWidths.size() && m_colWidths[static_cast<std::size_t>(col)] >= 0)
        return m_colWidths[static_cast<std::size_t>(col)];
    return DefaultColWidth;
}

void StringGrid::setColWidth(int col, int w)
{
    if (col < 0)
        throwGridIndexError();
    const auto c = static_cast<std::size_t>(col);
    if (c >= m_colWidths.size())
        m_colWidths.resize(c + 1, -1);
    m_colWidths[c] = std::max(0, w);
    if (col < m_model->columnCount())
        horizontalHeader()->resizeSection(col, m_colWidths[c]);
}

void StringGrid::applyColumnWidths()
{
    QHeaderView* header = horizontalHeader();
    const int n = std::min(m_model->columnCount(), header->count());
    for (int c = 0; c < n; ++c) {
        const int w = colWidth(c);
        if (header->sectionSize(c) != w)
            header->resizeSection(c, w);
    }
}

void StringGrid::setLineOptions(bool fixedVert, bool fixedHorz, bool vert, bool horz)
{
    m_delegate->setLines(fixedVert, fixedHorz, vert, horz);
    m_header->setLines(fixedVert, fixedHorz);
    cellsChanged(true, true);
}

QString StringGrid::cell(int col, int row) const
{
    return m_cells.at(col, row);
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    m_cells.store(col, row, text);
    // Only the row changed: the other rows are not painted again.
    markRows(row, row);
}

void StringGrid::moveRow(int from, int to)
{
    if (from < 0 || to < 0)
        throwGridIndexError();
    if (from == to)
        return;
    m_cells.moveRow(from, to, m_colCount);
    markRows(from, to);
}

void StringGrid::replaceRows(int first, int count, std::vector<QStringList> texts)
{
    m_cells.replaceRows(first, count, std::move(texts));
    if (count > 0)
        markRows(first, first + count - 1);
}

void StringGrid::replaceRowsCoded(int first, int count, std::vector<CodedTexts> texts)
{
    m_cells.replaceRowsCoded(first, count, std::move(texts));
    if (count > 0)
        markRows(first, first + count - 1);
}

void StringGrid::replaceRowsWhole(int first, int count, std::vector<QStringList> columns)
{
    m_cells.replaceRowsWhole(first, count, std::move(columns));
    if (count > 0)
        markRows(first, first + count - 1);
}

void StringGrid::cellsChanged(bool titleRow, bool bodyRows)
{
    // The view reads the cells live; a repaint is all it needs. Inside a
    // batch the repaint comes with endUpdate().
    if (m_updateDepth > 0)
        return;
    if (titleRow)
        horizontalHeader()->viewport()->update();
    if (bodyRows)
        viewport()->update();
}

void StringGrid::markRows(int first, int last)
{
    // Inside a batch endUpdate() repaints everything; a hidden grid is
    // painted whole when it is shown.
    if (m_updateDepth > 0 || !isVisible())
        return;
    if (first > last)
        std::swap(first, last);
    if (first <= 0) {
        horizontalHeader()->viewport()->update();
        first = 1;
    }
    last = std::min(last, m_model->rowCount());
    if (first > last)
        return;
    m_repaints.mark(first, last);
}

QRect StringGrid::rowsRect(int first, int last) const
{
    // Scrollable grid row r is row r - 1 of the view.
    first = std::max(first, 1);
    last = std::min(last, m_model->rowCount());
    if (first > last)
        return {};
    const int top = rowViewportPosition(first - 1);
    const int bottom = rowViewportPosition(last - 1) + rowHeight(last - 1);
    const QRect area = viewport()->rect();
    return QRect(0, top, area.width(), bottom - top).intersected(area);
}

void StringGrid::selectionRectChanged()
{
    if (m_updateDepth > 0)
        return;
    // The rows that lose the highlight and the rows that gain it.
    markRows(m_shownSelection.top, m_shownSelection.bottom);
    markRows(m_selection.top, m_selection.bottom);
    const bool rowMoved = m_shownSelection.top != m_selection.top;
    m_shownSelection = m_selection;
    if (rowMoved) // a screen reader follows the current row
        NotifyCurrentRowChanged(this);
}

void StringGrid::structureChanged()
{
    if (m_updateDepth == 0)
        syncModel();
}

void StringGrid::syncModel()
{
    const int oldCols = m_model->columnCount();
    const bool removedRows = m_model->setCounts(m_rowCount - 1, m_colCount);
    if (m_model->columnCount() > oldCols)
        applyColumnWidths();
    // After a removal the view lays itself out later; do it now so that the
    // scroll bar, and with it the top row, is clamped at once.
    if (removedRows)
        executeDelayedItemsLayout();
}

StringGrid::Selection StringGrid::wholeRow(int row) const
{
    const int right = m_colCount - 1;
    return Selection{std::min(m_fixedCols, right), row, right, row};
}

bool StringGrid::askSelect(int col, int row)
{
    bool canSelect = true;
    if (m_onSelectCell) {
        // A copy, so that a handler may replace itself while it runs.
        const SelectCellHandler handler = m_onSelectCell;
        handler(col, row, canSelect);
    }
    return canSelect;
}

void StringGrid::setRow(int r)
{
    if (r == m_row)
        return;
    if (r < 0 || r >= m_rowCount)
        throwGridIndexError();
    if (!askSelect(m_col, r))
        return;
    m_row = r;
    m_selection = wholeRow(r);
    selectionRectChanged();
    scrollRowIntoView(r);
}

void StringGrid::userSelect(int col, int row)
{
    if (row == m_row || row < 0 || row >= m_rowCount)
        return;
    if (!askSelect(col, row))
        return;
    m_row = row;
    m_col = col;
    m_selection = wholeRow(row);
    selectionRectChanged();
    scrollRowIntoView(row);
}

void StringGrid::setSelection(const Selection& s)
{
    m_selection = s;
    m_row = s.top;
    m_col = s.left;
    selectionRectChanged();
}

int StringGrid::fittingRows() const
{
    // From the widget's own geometry rather than the viewport's, which a
    // hidden widget only brings up to date when it is shown.
    const int header = horizontalHeader()->isHidden() ? 0 : m_defaultRowHeight;
    return std::max(0, (contentsRect().height() - header) / m_defaultRowHeight);
}

int StringGrid::maxTopRow() const
{
    return std::max(1, m_rowCount - std::max(1, fittingRows()));
}

int StringGrid::topRow() const
{
    if (m_pendingTopRow > 0)
        return m_pendingTopRow;
    return verticalScrollBar()->value() + 1;
}

void StringGrid::setTopRow(int r)
{
    const int target = std::clamp(r, 1, maxTopRow());
    if (m_updateDepth > 0) {
        m_pendingTopRow = target;
        return;
    }
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() < target - 1)
        updateGeometries();
    bar->setValue(target - 1);
    // A hidden widget's scroll range may still be out of date; the value is
    // then applied when the widget gets its real size.
    m_pendingTopRow = bar->value() == target - 1 ? 0 : target;
}

int StringGrid::visibleRowCount() const
{
    return std::max(0, std::min(fittingRows(), m_rowCount - topRow()));
}

void StringGrid::scrollRowIntoView(int r)
{
    const int top = topRow();
    const int visible = std::max(1, fittingRows());
    if (r < top)
        setTopRow(r);
    else if (r >= top + visible)
        setTopRow(r - visible + 1);
}

void StringGrid::repaintNow()
{
    // Repainting a part of a window paints all of its pending changes at
    // once. So asking for the marked rows that are in view is enough: the
    // rows a scroll uncovered (the view moves the others on screen), the
    // title row and the rest of the grid that is out of date are painted
    // with them, and the rows that did not change are not painted again.
    // With no marked row in view the whole grid is repainted.
    const QRegion marked = m_repaints.regionToRepaint();
    if (marked.isEmpty()) {
        horizontalHeader()->viewport()->repaint();
        viewport()->repaint();
        return;
    }
    viewport()->repaint(marked);
}

void StringGrid::beginUpdate()
{
    ++m_updateDepth;
}

void StringGrid::endUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    syncModel();
    if (m_pendingTopRow > 0) {
        const int top = m_pendingTopRow;
        m_pendingTopRow = 0;
        setTopRow(top);
    }
    horizontalHeader()->viewport()->update();
    viewport()->update();
    m_shownSelection = m_selection;
}

void StringGrid::setRowColor(int row, const QColor& color)
{
    const auto it = std::find_if(m_rowColors.begin(), m_rowColors.end(),
                                 [row](const std::pair<int, QColor>& entry) { return entry.first == row; });
    if (color.isValid()) {
        if (it != m_rowColors.end())
            it->second = color;
        else
            m_rowColors.emplace_back(row, color);
    } else if (it != m_rowColors.end()) {
        m_rowColors.erase(it);
    } else {
        return;
    }
    markRows(row, row);
}

void StringGrid::clearRowColors()
{
    if (m_rowColors.empty())
        return;
    for (const auto& entry : m_rowColors)
        markRows(entry.first, entry.first);
    m_rowColors.clear();
}

QColor StringGrid::rowColor(int row) const
{
    for (const auto& entry : m_rowColors)
        if (entry.first == row)
            return entry.second;
    return QColor();
}

void StringGrid::setCellAnnotation(CellAnnotationProvider provider)
{
    m_annotation = std::move(provider);
    annotationsChanged();
}

StringGrid::CellAnnotation StringGrid::cellAnnotation(int col, int row) const
{
    if (!m_annotation || col < 0 || row < 1)
        return {};
    return m_annotation(col, row);
}

void StringGrid::annotationsChanged()
{
    // Every scrollable row; the repaint covers only those in view.
    if (m_rowCount > 1)
        markRows(1, m_rowCount - 1);
}

void StringGrid::setDisplayText(DisplayTextProvider provider)
{
    m_displayText = std::move(provider);
    m_model->displayTextsChanged();
    cellsChanged(true, true);
}

QString StringGrid::displayText(int col, int row) const
{
    QString text = m_cells.at(col, row);
    if (!m_displayText)
        return text;
    return m_displayText(col, row, text);
}

int StringGrid::gridRowAt(int y) const
{
    const int viewRow = rowAt(y);
    if (viewRow < 0)
        return -1;
    const int row = viewRow + 1;
    return row < m_rowCount ? row : -1;
}

// Mouse and keyboard only ask for moves through userSelect(); the item
// view's own current-index and selection handling is never run.

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int row = gridRowAt(pos.y());
    const int col = columnAt(pos.x());
    if (row < 0 || col < m_fixedCols || col >= m_colCount)
        return;
    m_dragging = true;
    userSelect(col, row);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    int row = gridRowAt(pos.y());
    if (pos.y() < 0)
        row = std::max(1, topRow() - 1);
    else if (pos.y() >= viewport()->height())
        row = std::min(m_rowCount - 1, topRow() + visibleRowCount());
    if (row >= 1)
        userSelect(m_col, row);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    const int first = fixedRows();
    const int last = m_rowCount - 1;
    const int page = std::max(1, fittingRows());
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        target = std::max(first, m_row - 1);
        break;
    case Qt::Key_Down:
        target = std::min(last, m_row + 1);
        break;
    case Qt::Key_PageUp:
        target = std::max(first, m_row - page);
        break;
    case Qt::Key_PageDown:
        target = std::min(last, m_row + page);
        break;
    case Qt::Key_Home:
        target = first;
        break;
    case Qt::Key_End:
        target = last;
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
    if (last >= first)
        userSelect(m_col, target);
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (m_pendingTopRow > 0 && m_updateDepth == 0) {
        const int top = m_pendingTopRow;
        m_pendingTopRow = 0;
        setTopRow(top);
    }
}
