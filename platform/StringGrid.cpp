#include "platform/StringGrid.h"

#include "platform/Errors.h"
#include "platform/ListMove.h"
#include "platform/WholeTextMatch.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

QString outOfRangeText()
{
    return QStringLiteral("Grid index out of range");
}

// Horizontal inset of a cell's text from the cell's left edge.
constexpr int kTextInset = 2;

bool isBlankOrControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// Draws cell texts to the pixel as drawText(rect, AlignLeft | AlignVCenter
// | TextSingleLine, text) does, but lays each text out only once: laying a
// text out (font shaping) is the dearest part of painting a cell, and a
// grid shows the same few texts again and again.
class CellTextCache {
public:
    void draw(QPainter* painter, const QRect& rect, const QString& text);

private:
    struct Entry {
        QStaticText layout;
        QSizeF size; // the text's bounds as drawText lays it out
    };
    static constexpr int Capacity = 4096;
    QHash<QString, Entry> m_entries;
    QFont m_font;
};

void CellTextCache::draw(QPainter* painter, const QRect& rect, const QString& text)
{
    constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (m_entries.size() >= Capacity || painter->font() != m_font) {
        m_entries.clear();
        m_font = painter->font();
    }
    auto it = m_entries.find(text);
    if (it == m_entries.end()) {
        Entry entry;
        const QRectF bounds = painter->boundingRect(QRectF(0, 0, 1e6, 1e6),
                                                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        entry.size = bounds.size();
        entry.layout.setTextFormat(Qt::PlainText);
        entry.layout.setText(text);
        entry.layout.prepare(painter->transform(), m_font);
        it = m_entries.insert(text, entry);
    }
    // Centred vertically as drawText centres one line.
    const QPointF topLeft(rect.x(), rect.y() + (rect.height() - it->size.height()) / 2);
    if (!QRectF(rect).contains(QRectF(topLeft, it->size))) {
        // A text that does not fit is clipped to its cell; that is rare and
        // left to drawText.
        painter->drawText(rect, flags, text);
        return;
    }
    painter->drawStaticText(topLeft, it->layout);
}

} // namespace

// ---------------------------------------------------------------------------
// Model: the scrollable rows 1 .. RowCount-1 of the grid as rows 0 .. n-1.
// It reports the counts it last told the view, which lag behind the grid's
// inside a batch; data() reads the grid's live cells.

class StringGridModel : public QAbstractTableModel {
public:
    explicit StringGridModel(StringGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_cols;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Tells the view about the difference between the reported counts and
    // the given ones, with one insert or remove per dimension.
    // Returns true when rows were removed.
    bool setCounts(int rows, int cols);

    // Repainting by rows. A change marks only the grid rows it touches (row
    // 0 is the header); repaintNow() paints the marked rows at once. The
    // viewport is told about the marked rows once the current command is
    // over (a queued call, handled before the next paint), in one region
    // for all the changes of the command.
    static void updateRows(StringGrid& grid, int first, int last);
    // Tells the viewport about the rows marked since the last call.
    void postMarkedRows();
    // The viewport rectangle of grid rows first .. last, clipped to the
    // viewport; empty when none of them is in view.
    static QRect rowsRect(const StringGrid& grid, int first, int last);
    // The viewport was painted: every posted row is up to date.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The selection the view last showed, and the rows marked since the
    // viewport was last painted: first and last grid row of each change,
    // whether the viewport has been told, and the scroll position then.
    struct MarkedRows {
        int first, last, scroll;
        bool posted;
    };
    StringGrid::Selection shownSelection;
    std::vector<MarkedRows> markedRows;

private:
    StringGrid* m_grid;
    bool m_postQueued = false;
    int m_rows = 0;
    int m_cols = 0;
};

void StringGridModel::updateRows(StringGrid& grid, int first, int last)
{
    // Inside a batch endUpdate() repaints everything; a hidden grid is
    // painted whole when it is shown.
    if (grid.m_updateDepth > 0 || !grid.isVisible())
        return;
    if (first > last)
        std::swap(first, last);
    if (first <= 0) {
        grid.horizontalHeader()->viewport()->update();
        first = 1;
    }
    last = std::min(last, grid.m_model->rowCount());
    if (first > last)
        return;
    // Rows marked already need nothing more: those not yet posted are
    // placed when they are posted, those posted are in place unless the
    // view scrolled since.
    StringGridModel& model = *grid.m_model;
    auto& marked = model.markedRows;
    const int scroll = grid.verticalScrollBar()->value();
    for (const MarkedRows& rows : marked) {
        if (rows.first <= first && last <= rows.last && (!rows.posted || rows.scroll == scroll))
            return;
    }
    // Many changes before the next paint: the whole viewport is marked.
    constexpr std::size_t MaxMarks = 32;
    if (marked.size() >= MaxMarks) {
        grid.viewport()->update();
        marked.assign(1, {1, model.rowCount(), scroll, true});
        return;
    }
    marked.push_back({first, last, scroll, false});
    if (!model.m_postQueued) {
        model.m_postQueued = true;
        QMetaObject::invokeMethod(&model, [&model] { model.postMarkedRows(); }, Qt::QueuedConnection);
    }
}

void StringGridModel::postMarkedRows()
{
    m_postQueued = false;
    const int scroll = m_grid->verticalScrollBar()->value();
    QRegion region;
    for (MarkedRows& rows : markedRows) {
        if (rows.posted)
            continue;
        region += rowsRect(*m_grid, rows.first, rows.last);
        rows.posted = true;
        rows.scroll = scroll;
    }
    if (!region.isEmpty())
        m_grid->viewport()->update(region);
}

QRect StringGridModel::rowsRect(const StringGrid& grid, int first, int last)
{
    // Scrollable grid row r is row r - 1 of the view.
    last = std::min(last, grid.m_model->rowCount());
    if (first < 1 || first > last)
        return {};
    const int top = grid.rowViewportPosition(first - 1);
    const int bottom = grid.rowViewportPosition(last - 1) + grid.rowHeight(last - 1);
    const QRect viewport = grid.viewport()->rect();
    return QRect(0, top, viewport.width(), bottom - top).intersected(viewport);
}

bool StringGridModel::eventFilter(QObject* watched, QEvent* event)
{
    // A paint covers everything the viewport had been told; rows not yet
    // posted still wait for their turn.
    if (event->type() == QEvent::Paint && watched == m_grid->viewport()) {
        markedRows.erase(std::remove_if(markedRows.begin(), markedRows.end(),
                                        [](const MarkedRows& rows) { return rows.posted; }),
                         markedRows.end());
    }
    return false;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = index.row() + 1;
    if (row >= m_grid->m_rowCount || col >= m_grid->m_colCount)
        return {};
    const bool fixed = col < m_grid->m_fixedCols;
    const StringGrid::Selection& sel = m_grid->m_selection;
    const bool selected = !fixed && row >= std::min(sel.top, sel.bottom)
                          && row <= std::max(sel.top, sel.bottom);
    switch (role) {
    case Qt::DisplayRole:
        return m_grid->cellRef(col, row);
    case Qt::BackgroundRole:
        if (selected) {
            // A coloured row keeps its colour, darkened, while it is current.
            if (const auto it = m_grid->m_rowColors.constFind(row); it != m_grid->m_rowColors.constEnd())
                return QBrush(it.value().darker(170));
            return QBrush(m_grid->palette().color(QPalette::Highlight));
        }
        if (const auto it = m_grid->m_rowColors.constFind(row); it != m_grid->m_rowColors.constEnd())
            return QBrush(it.value());
        if (fixed)
            return QBrush(m_grid->palette().color(QPalette::Button));
        return {};
    case Qt::ForegroundRole:
        if (selected)
            return QBrush(m_grid->palette().color(QPalette::HighlightedText));
        if (fixed)
            return QBrush(m_grid->palette().color(QPalette::ButtonText));
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_grid->m_colCount)
        return {};
    if (role == Qt::DisplayRole)
        return m_grid->cellRef(section, 0);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

bool StringGridModel::setCounts(int rows, int cols)
{
    if (cols > m_cols) {
        beginInsertColumns(QModelIndex(), m_cols, cols - 1);
        m_cols = cols;
        endInsertColumns();
    } else if (cols < m_cols) {
        beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
        m_cols = cols;
        endRemoveColumns();
    }
    bool removed = false;
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
        removed = true;
    }
    return removed;
}

// ---------------------------------------------------------------------------
// Cell painter: background, clipped text and the grid lines on the right and
// bottom edges of the cell, as the line options ask.

class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    StringGrid* m_grid;
    mutable CellTextCache m_texts;
};

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QRect r = option.rect;
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid())
        painter->fillRect(r, background.value<QBrush>());

    const bool fixed = index.column() < m_grid->m_fixedCols;
    const bool vertLine = fixed ? m_grid->m_fixedVert : m_grid->m_vert;
    const bool horzLine = fixed ? m_grid->m_fixedHorz : m_grid->m_horz;

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QVariant foreground = index.data(Qt::ForegroundRole);
        painter->setPen(foreground.isValid() ? foreground.value<QBrush>().color()
                                             : option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        const QRect textRect = r.adjusted(kTextInset, 0, vertLine ? -1 : 0, horzLine ? -1 : 0);
        m_texts.draw(painter, textRect, text);
    }
    if (vertLine || horzLine) {
        painter->setPen(option.palette.color(QPalette::Mid));
        if (vertLine)
            painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        if (horzLine)
            painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
}

// ---------------------------------------------------------------------------
// Title row: the horizontal header, exactly one row high, painted like the
// fixed cells.

class StringGridHeader : public QHeaderView {
public:
    explicit StringGridHeader(StringGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {}

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(m_grid->m_defaultRowHeight);
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    StringGrid* m_grid;
    mutable CellTextCache m_texts;
};

void StringGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QColor rowColor = m_grid->rowColor(0);
    painter->fillRect(rect, rowColor.isValid() ? rowColor : palette().color(QPalette::Button));
    const QString text = logicalIndex < m_grid->m_colCount ? m_grid->cellRef(logicalIndex, 0) : QString();
    const bool vertLine = m_grid->m_fixedVert;
    const bool horzLine = m_grid->m_fixedHorz;
    if (!text.isEmpty()) {
        painter->setPen(palette().color(QPalette::ButtonText));
        const QRect textRect = rect.adjusted(kTextInset, 0, vertLine ? -1 : 0, horzLine ? -1 : 0);
        m_texts.draw(painter, textRect, text);
    }
    if (vertLine || horzLine) {
        painter->setPen(palette().color(QPalette::Dark));
        if (vertLine)
            painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        if (horzLine)
            painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
}

// ---------------------------------------------------------------------------
// GridStrings

namespace {

// Splits a delimited text into fields and hands each to sink, which returns
// false to stop early. A NUL character ends the text.
template <typename Sink>
void parseDelimited(const QString& text, QChar quote, QChar delimiter, Sink&& sink)
{
    qsizetype n = text.indexOf(QChar(0));
    if (n < 0)
        n = text.size();
    qsizetype i = 0;
    while (i < n && isBlankOrControl(text.at(i)))
        ++i;
    while (i < n) {
        QString field;
        if (text.at(i) == quote) {
            // Quoted: up to the closing quote, a doubled quote standing for
            // one; an unterminated quote runs to the end of the text.
            ++i;
            while (i < n) {
                qsizetype close = text.indexOf(quote, i);
                if (close < 0 || close >= n)
                    close = n;
                if (field.isEmpty())
                    field = text.mid(i, close - i);
                else
                    field.append(QStringView(text).mid(i, close - i));
                i = close;
                if (i >= n)
                    break;
                if (i + 1 < n && text.at(i + 1) == quote) {
                    field.append(quote);
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i).unicode() > 32 && text.at(i) != delimiter)
                ++i;
            field = text.mid(start, i - start);
        }
        if (!sink(std::move(field)))
            return;
        while (i < n && isBlankOrControl(text.at(i)))
            ++i;
        if (i < n && text.at(i) == delimiter) {
            ++i;
            if (i == n && !sink(QString()))
                return;
            while (i < n && isBlankOrControl(text.at(i)))
                ++i;
        }
    }
}

} // namespace

GridStrings::GridStrings(StringGrid* grid, Axis axis, int index)
    : m_grid(grid), m_axis(axis), m_index(index)
{
}

const QString& GridStrings::at(int i) const
{
    return m_axis == Axis::Row ? m_grid->cellRef(i, m_index) : m_grid->cellRef(m_index, i);
}

void GridStrings::store(int i, const QString& s)
{
    if (m_axis == Axis::Row)
        m_grid->storeCell(i, m_index, s);
    else
        m_grid->storeCell(m_index, i, s);
}

void GridStrings::changed()
{
    if (m_axis == Axis::Row)
        m_grid->cellsChanged(m_index == 0, m_index != 0);
    else
        m_grid->cellsChanged(true, true);
}

int GridStrings::count() const
{
    return m_axis == Axis::Row ? m_grid->m_colCount : m_grid->m_rowCount;
}

QString GridStrings::get(int i) const
{
    return at(i);
}

void GridStrings::put(int i, const QString& s)
{
    store(i, s);
    changed();
}

QStringList GridStrings::toList() const
{
    const int n = count();
    if (m_axis == Axis::Column && m_index >= 0) {
        const auto& columns = m_grid->m_columns;
        const auto col = static_cast<std::size_t>(m_index);
        if (col >= columns.size())
            return QStringList(n, QString());
        const QStringList& column = columns[col];
        // A column exactly RowCount long is handed out as it is: the list
        // shares the grid's texts until the grid writes the column again.
        if (column.size() == n)
            return column;
        if (column.size() > n)
            return column.mid(0, n);
        QStringList list = column;
        list.resize(n); // rows never stored read as empty
        return list;
    }
    QStringList list;
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.append(at(i));
    return list;
}

void GridStrings::clear()
{
    if (m_index < 0)
        return;
    auto& columns = m_grid->m_columns;
    const auto index = static_cast<qsizetype>(m_index);
    if (m_axis == Axis::Row) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            QStringList& column = columns[c];
            if (index < column.size() && !std::as_const(column).at(index).isEmpty()) {
                column[index] = QString();
                m_grid->trimColumn(static_cast<int>(c));
            }
        }
    } else if (static_cast<std::size_t>(m_index) < columns.size()) {
        QStringList& column = columns[static_cast<std::size_t>(m_index)];
        const qsizetype rows = m_grid->m_rowCount;
        if (column.size() <= rows) {
            // Every stored cell is emptied: the column holds nothing more.
            column = QStringList();
        } else {
            for (qsizetype r = 0; r < rows; ++r)
                column[r] = QString();
        }
    }
    changed();
}

int GridStrings::add(const QString& s)
{
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (at(i).isEmpty()) {
            put(i, s.isEmpty() ? QStringLiteral(" ") : s);
            return i;
        }
    }
    return -1;
}

void GridStrings::addStrings(const QStringList& list)
{
    // Every cell before pos is known to be filled, so the search for the
    // next empty cell goes on from there: one pass over the view in all.
    const int n = count();
    const QString blank = QStringLiteral(" ");
    int pos = 0;
    bool written = false;
    for (const QString& s : list) {
        while (pos < n && !at(pos).isEmpty())
            ++pos;
        if (pos >= n)
            break; // no empty cell left: this and the remaining strings are dropped
        store(pos++, s.isEmpty() ? blank : s);
        written = true;
    }
    if (written)
        changed();
}

void GridStrings::assign(const QStringList& list)
{
    const int n = static_cast<int>(std::min<qsizetype>(count(), list.size()));
    for (int i = 0; i < n; ++i)
        store(i, list.at(i));
    if (n > 0)
        changed();
}

void GridStrings::setDelimitedText(const QString& text)
{
    clear();
    // The fields go straight into the cells, by the same rule as
    // addStrings(), without a list in between.
    const int n = count();
    const QString blank = QStringLiteral(" ");
    int pos = 0;
    bool written = false;
    parseDelimited(text, m_quote, m_delimiter, [&](QString field) {
        while (pos < n && !at(pos).isEmpty())
            ++pos;
        if (pos >= n)
            return false;
        store(pos++, field.isEmpty() ? blank : field);
        written = true;
        return true;
    });
    if (written)
        changed();
}

int GridStrings::indexOf(const QString& s) const
{
    const WholeTextMatch matches(s);
    const int n = count();
    if (m_axis == Axis::Column && m_index >= 0) {
        // Straight down the stored column; rows never stored read as empty.
        const auto& columns = m_grid->m_columns;
        const auto col = static_cast<std::size_t>(m_index);
        const QStringList none;
        const QStringList& column = col < columns.size() ? columns[col] : none;
        const int stored = static_cast<int>(std::min<qsizetype>(column.size(), n));
        for (int i = 0; i < stored; ++i) {
            if (matches(column.at(i)))
                return i;
        }
        return stored < n && s.isEmpty() ? stored : -1;
    }
    for (int i = 0; i < n; ++i) {
        if (matches(at(i)))
            return i;
    }
    return -1;
}

void GridStrings::insert(int, const QString&)
{
    throw GridError(QStringLiteral("Cannot insert or delete rows from grid"));
}

void GridStrings::remove(int)
{
    throw GridError(QStringLiteral("Cannot insert or delete rows from grid"));
}

QStringList GridStrings::splitDelimited(const QString& text, QChar quote, QChar delimiter)
{
    QStringList fields;
    parseDelimited(text, quote, delimiter, [&fields](QString field) {
        fields.append(std::move(field));
        return true;
    });
    return fields;
}

// ---------------------------------------------------------------------------
// StringGrid

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), m_model(nullptr)
{
    m_model = new StringGridModel(this);
    setHorizontalHeader(new StringGridHeader(this));
    m_model->setCounts(m_rowCount - 1, m_colCount);
    setModel(m_model);
    setItemDelegate(new StringGridDelegate(this));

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
    horizontal->setDefaultSectionSize(m_defaultColWidth);
    horizontal->setFixedHeight(m_defaultRowHeight);

    m_selection = wholeRow(m_row);
    m_model->shownSelection = m_selection;
    viewport()->installEventFilter(m_model);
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

void StringGrid::setDefaultColWidth(int w)
{
    w = std::max(0, w);
    if (w == m_defaultColWidth)
        return;
    m_defaultColWidth = w;
    horizontalHeader()->setDefaultSectionSize(w);
    applyColumnWidths();
}

int StringGrid::colWidth(int col) const
{
    if (col >= 0 && static_cast<std::size_t>(col) < m_colWidths.size() && m_colWidths[static_cast<std::size_t>(col)] >= 0)
        return m_colWidths[static_cast<std::size_t>(col)];
    return m_defaultColWidth;
}

void StringGrid::setColWidth(int col, int w)
{
    if (col < 0)
        throw GridError(outOfRangeText());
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
    m_fixedVert = fixedVert;
    m_fixedHorz = fixedHorz;
    m_vert = vert;
    m_horz = horz;
    cellsChanged(true, true);
}

const QString& StringGrid::cellRef(int col, int row) const
{
    static const QString empty;
    if (row < 0 || col < 0 || static_cast<std::size_t>(col) >= m_columns.size())
        return empty;
    const QStringList& column = m_columns[static_cast<std::size_t>(col)];
    if (row >= column.size())
        return empty;
    return column.at(row);
}

QString StringGrid::cell(int col, int row) const
{
    return cellRef(col, row);
}

void StringGrid::storeCell(int col, int row, const QString& text)
{
    if (col < 0 || row < 0)
        throw GridError(outOfRangeText());
    if (text.isEmpty()) {
        // An absent cell already reads as empty.
        if (static_cast<std::size_t>(col) >= m_columns.size())
            return;
        QStringList& column = m_columns[static_cast<std::size_t>(col)];
        if (row >= column.size() || std::as_const(column).at(row).isEmpty())
            return;
        column[row] = text;
        trimColumn(col);
        return;
    }
    QStringList& column = columnForWrite(col, row);
    if (row == column.size())
        column.append(text);
    else {
        if (row > column.size())
            column.resize(row + 1);
        column[row] = text;
    }
}

QStringList& StringGrid::columnForWrite(int col, int rows)
{
    const auto c = static_cast<std::size_t>(col);
    if (c >= m_columns.size())
        m_columns.resize(c + 1);
    QStringList& column = m_columns[c];
    if (column.size() < rows)
        column.resize(rows);
    return column;
}

void StringGrid::trimColumn(int col)
{
    QStringList& column = m_columns[static_cast<std::size_t>(col)];
    qsizetype n = column.size();
    while (n > 0 && std::as_const(column).at(n - 1).isEmpty())
        --n;
    if (n == 0)
        column = QStringList();
    else if (n < column.size())
        column.resize(n);
}

void StringGrid::moveRow(int from, int to)
{
    if (from < 0 || to < 0)
        throw GridError(outOfRangeText());
    if (from == to)
        return;
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    const int cols = std::min<int>(m_colCount, static_cast<int>(m_columns.size()));
    for (int c = 0; c < cols; ++c) {
        // Rows at or beyond a column's end are empty: nothing moves there.
        if (m_columns[static_cast<std::size_t>(c)].size() <= low)
            continue;
        MoveListItem(columnForWrite(c, high + 1), from, to);
        trimColumn(c);
    }
    StringGridModel::updateRows(*this, low, high);
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    storeCell(col, row, text);
    cellChanged(col, row);
}

void StringGrid::cellChanged(int /*col*/, int row)
{
    // Only the row changed: the other rows are not painted again.
    StringGridModel::updateRows(*this, row, row);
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

void StringGrid::selectionRectChanged()
{
    if (m_updateDepth > 0)
        return;
    // The rows that lose the highlight and the rows that gain it.
    const Selection shown = m_model->shownSelection;
    StringGridModel::updateRows(*this, shown.top, shown.bottom);
    StringGridModel::updateRows(*this, m_selection.top, m_selection.bottom);
    m_model->shownSelection = m_selection;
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
        throw GridError(outOfRangeText());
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
    QRegion marked;
    const int scroll = verticalScrollBar()->value();
    for (auto& rows : m_model->markedRows) {
        marked += StringGridModel::rowsRect(*this, rows.first, rows.last);
        // Painted now: nothing to post later.
        rows.posted = true;
        rows.scroll = scroll;
    }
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
    m_model->shownSelection = m_selection;
}

void StringGrid::setRowColor(int row, const QColor& color)
{
    if (color.isValid())
        m_rowColors.insert(row, color);
    else if (m_rowColors.remove(row) == 0)
        return;
    cellChanged(0, row);
}

void StringGrid::clearRowColors()
{
    const QList<int> rows = m_rowColors.keys();
    m_rowColors.clear();
    for (const int row : rows)
        cellChanged(0, row);
}

QColor StringGrid::rowColor(int row) const
{
    return m_rowColors.value(row);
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
