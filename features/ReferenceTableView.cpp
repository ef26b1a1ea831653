/*
 * Shows how several strategies serve one string of references, as a table revealed step by step.
 * The model stacks the strategies' blocks into one run of rows, with a column per reference, and
 * its step says how many columns are uncovered. The view is no standard item view: it measures
 * fonts, turns scroll positions into columns and paints the cells itself from the model's kinds,
 * texts and colours. Model signals make it measure or repaint. A click is only reported as a step
 * number; the view does not change the step.
 */
#include "features/ReferenceTableView.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// The colours of the marks; each cell also carries its sign.
const QColor FaultColour(0xf4, 0xc7, 0xc3);
const QColor BroughtInColour(0xc8, 0xe6, 0xc9);
const QColor VictimColour(0xff, 0xe0, 0xb2);
const QColor ReferenceColour(0xe8, 0xea, 0xf0);
const QColor CurrentColour(0x1a, 0x4f, 0xa0);
const QString MinusSign = QStringLiteral("\u2212");

} // namespace

ReferenceTableModel::ReferenceTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReferenceTableModel::setTable(ReferenceTable table, PageLabel label)
{
    beginResetModel();
    m_table = std::move(table);
    m_label = std::move(label);
    // The cache is keyed by strategy and column alone, so pages kept from the former table would
    // pass for those of the new one.
    m_pages.clear();
    m_step = 0;
    m_faultsSoFar.assign(m_table.strategies.size(), 0);
    endResetModel();
    // Sent even if the step was 0 before, so listeners also learn of a new table.
    emit stepChanged(m_step);
}

int ReferenceTableModel::references() const
{
    // The first strategy's length stands for all: the strategies must have been run on the same
    // references, or indexing the others by column would go out of range.
    return m_table.strategies.empty() ? 0 : int(m_table.strategies.front().steps().size());
}

void ReferenceTableModel::setStep(int step)
{
    // Out-of-range requests stop at the ends: 0 covers every column, references() uncovers them
    // all.
    step = std::clamp(step, 0, references());
    if (step == m_step)
        return;
    const int from = std::min(step, m_step);
    const int to = std::max(step, m_step);
    // Counts only the columns between the old and new step, so a single step costs the same at any
    // point of a long table. Going from 5 to 8 adds the faults of columns 5, 6 and 7; going back
    // from 8 to 5 subtracts the same three. m_step must keep its old value until this loop ends,
    // as it gives the direction.
    for (std::size_t s = 0; s < m_table.strategies.size(); ++s) {
        int faults = 0;
        const auto& steps = m_table.strategies[s].steps();
        for (int i = from; i < to; ++i)
            faults += steps[std::size_t(i)].fault ? 1 : 0;
        m_faultsSoFar[s] += step > m_step ? faults : -faults;
    }
    m_step = step;
    if (to > from)
        emit dataChanged(index(0, from), index(rowCount() - 1, to - 1));
    // The strategy titles contain the fault counts, so the row headers change with the step too.
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    emit stepChanged(m_step);
}

QString ReferenceTableModel::label(int page) const
{
    return m_label ? m_label(PageNumber(page)) : QString::number(page);
}

// Sums the blocks above the given strategy. Passing the number of strategies gives the total of
// rows, which is how rowCount uses it.
int ReferenceTableModel::firstRow(int strategy) const
{
    int row = 0;
    for (int s = 0; s < strategy && std::size_t(s) < m_table.strategies.size(); ++s)
        row += m_table.strategies[std::size_t(s)].frames() + ExtraRows;
    return row;
}

// Walks down the blocks, taking each one's rows off until the row falls inside one. In a block
// with 3 frames, row 0 holds the references, rows 1 to 3 are frames 0 to 2, row 4 is the fault row
// and what follows is the victim row. A row past the last block gives a default RowInfo.
ReferenceTableModel::RowInfo ReferenceTableModel::rowInfo(int row) const
{
    RowInfo info;
    for (std::size_t s = 0; s < m_table.strategies.size(); ++s) {
        const int rows = m_table.strategies[s].frames() + ExtraRows;
        if (row < rows) {
            info.strategy = int(s);
            const int frames = rows - ExtraRows;
            info.kind = row == 0 ? RowKind::Reference
                      : row <= frames ? RowKind::Frame
                      : row == frames + 1 ? RowKind::Fault
                                          : RowKind::Victim;
            info.frame = info.kind == RowKind::Frame ? row - 1 : -1;
            return info;
        }
        row -= rows;
    }
    return info;
}

// Returns a reference into the cache. A later call may clear or rearrange the cache, so use the
// result at once and do not keep it.
const std::vector<int>& ReferenceTableModel::pagesAfter(int strategy, int column) const
{
    // The strategy fills the upper 32 bits and the column the lower, so pairs cannot collide:
    // strategy 1, column 5 gives 4294967301.
    const quint64 key = (quint64(strategy) << 32) | quint32(column);
    auto it = m_pages.find(key);
    if (it == m_pages.end()) {
        // The painter asks for the columns in view: a few hundred at most.
        if (m_pages.size() > 4096)
            m_pages.clear();
        it = m_pages.insert(key, m_table.strategies[std::size_t(strategy)].framesAfter(column));
    }
    return it.value();
}

// Decides what a cell shows; texts and colours both follow from it, so they cannot disagree. The
// column must be below references(), as it indexes the steps directly.
ReferenceTableModel::CellKind ReferenceTableModel::cellKind(int row, int column) const
{
    const RowInfo info = rowInfo(row);
    // Tested before the step, so the whole reference string is readable from the start while the
    // results stay covered.
    if (info.kind == RowKind::Reference)
        return CellKind::Reference;
    // Columns count from 0 and the step counts uncovered columns: at step 3, columns 0 to 2 show
    // results.
    if (column >= m_step)
        return CellKind::Future;
    const StrategyTable& s = m_table.strategies[std::size_t(info.strategy)];
    const ReferenceTableStep& step = s.steps()[std::size_t(column)];
    switch (info.kind) {
    case RowKind::Frame:
        // Comes before the page lookup, since the frame also holds a page after the fault and
        // would otherwise be taken for an unchanged one. A negative page number marks a frame
        // still empty.
        if (step.fault && step.frame == info.frame)
            return CellKind::BroughtIn;
        return pagesAfter(info.strategy, column)[std::size_t(info.frame)] < 0 ? CellKind::Empty : CellKind::Page;
    case RowKind::Fault: return step.fault ? CellKind::Fault : CellKind::Hit;
    case RowKind::Victim: return step.victim >= 0 ? CellKind::Victim : CellKind::NoVictim;
    case RowKind::Reference: break;
    }
    return CellKind::Reference;
}

QString ReferenceTableModel::cellText(int row, int column) const
{
    const RowInfo info = rowInfo(row);
    const StrategyTable& s = m_table.strategies[std::size_t(info.strategy)];
    const ReferenceTableStep& step = s.steps()[std::size_t(column)];
    switch (cellKind(row, column)) {
    case CellKind::Reference: return label(int(step.reference));
    case CellKind::Page: return label(pagesAfter(info.strategy, column)[std::size_t(info.frame)]);
    case CellKind::BroughtIn: return QLatin1Char('+') + label(int(step.reference));
    case CellKind::Fault: return QStringLiteral("F");
    case CellKind::Victim: return MinusSign + label(step.victim);
    // These four kinds all read as blank; code that must tell a hit from a covered cell asks for
    // KindRole.
    case CellKind::Empty:
    case CellKind::Hit:
    case CellKind::NoVictim:
    case CellKind::Future: break;
    }
    return QString();
}

int ReferenceTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children: the table stays flat.
    return parent.isValid() ? 0 : firstRow(int(m_table.strategies.size()));
}

int ReferenceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : references();
}

QVariant ReferenceTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return cellText(index.row(), index.column());
    case KindRole: return int(cellKind(index.row(), index.column()));
    case Qt::BackgroundRole:
        switch (cellKind(index.row(), index.column())) {
        case CellKind::Reference: return ReferenceColour;
        case CellKind::BroughtIn: return BroughtInColour;
        case CellKind::Fault: return FaultColour;
        case CellKind::Victim: return VictimColour;
        // No colour is given for the other kinds; the view then fills the cell with the palette's
        // base colour.
        default: return {};
        }
    default: return {};
    }
}

QVariant ReferenceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Horizontal)
        return QString::number(section + 1);
    if (section < 0 || section >= rowCount())
        return {};
    const RowInfo info = rowInfo(section);
    const StrategyTable& s = m_table.strategies[std::size_t(info.strategy)];
    switch (info.kind) {
    case RowKind::Reference:
        // Counts faults up to the current step, not those of the whole run, so the title does not
        // give away the outcome.
        return tr("%1 — прерываний: %2").arg(StrategyTitle(s.strategy())).arg(m_faultsSoFar[std::size_t(info.strategy)]);
    case RowKind::Frame: return tr("Кадр %1").arg(info.frame);
    case RowKind::Fault: return tr("Прерывание");
    case RowKind::Victim: return tr("Выгружена");
    }
    return {};
}

ReferenceTableView::ReferenceTableView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ReferenceTableView"));
    setFocusPolicy(Qt::StrongFocus);
    // The scroll bars count pixels, not columns or rows.
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    measure();
}

// The old model's connections are cut first, or its signals would go on updating this view. The
// model is neither deleted nor given a new parent here.
void ReferenceTableView::setModel(ReferenceTableModel* model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        const auto changed = [this] {
            measure();
            viewport()->update();
        };
        connect(m_model, &QAbstractItemModel::modelReset, this, changed);
        // A step leaves the column widths as they are, so changed cells only need a repaint.
        // Changed headers are measured again, since a fault count growing from 9 to 10 widens its
        // title.
        connect(m_model, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
        connect(m_model, &QAbstractItemModel::headerDataChanged, this, changed);
    }
    measure();
    viewport()->update();
}

// Derives every size from the fonts and texts, then the scroll ranges from the sizes. The fixed
// margins keep the column width above zero, which the divisions by it rely on.
void ReferenceTableView::measure()
{
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics bm(bold);
    m_rowHeight = fm.height() + 6;
    m_gap = m_rowHeight / 2;
    // Cells are measured in bold because marked cells and references are drawn so. Three digits
    // are the least width, so short labels do not give cramped columns.
    int widest = bm.horizontalAdvance(QStringLiteral("888"));
    int header = fm.horizontalAdvance(tr("Прерывание"));
    if (m_model) {
        const ReferenceTable& t = m_model->table();
        // The widest label: of the references (every page in a frame is one of them).
        int longest = 0;
        if (!t.strategies.empty()) {
            // Up to 8191 references are all measured; 10000 give a stride of 2 and 5000 samples.
            const auto& steps = t.strategies.front().steps();
            // Labels of one input share their form; a sample finds the widest.
            const std::size_t stride = std::max<std::size_t>(1, steps.size() / 4096);
            for (std::size_t i = 0; i < steps.size(); i += stride)
                longest = std::max(longest, bm.horizontalAdvance(m_model->label(int(steps[i].reference))));
        }
        widest = std::max(widest, longest + bm.horizontalAdvance(QStringLiteral("+")));
        // The step numbers above the columns must fit as well, and the last is the longest.
        widest = std::max(widest, bm.horizontalAdvance(QString::number(m_model->references())));
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (m_model->rowInfo(r).kind == ReferenceTableModel::RowKind::Reference)
                header = std::max(header, bm.horizontalAdvance(m_model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString()));
        }
    }
    m_columnWidth = widest + 10;
    m_headerWidth = header + 16;
    updateScrollBars();
}

// One line on top is kept for the step numbers, and each block after the first is pushed down by a
// gap. With rows of 20, gaps of 10 and blocks of 6 rows, row 5 starts at 120 and row 6 at 150. The
// row count itself is accepted and gives the end of the table plus one gap, here 280 for two
// blocks, which contentHeight and the current step's frame subtract again.
int ReferenceTableView::rowTop(int row) const
{
    int block = 0;
    if (m_model && row > 0)
        block = m_model->rowInfo(std::min(row, m_model->rowCount() - 1)).strategy + (row >= m_model->rowCount() ? 1 : 0);
    return m_rowHeight + row * m_rowHeight + block * m_gap;
}

int ReferenceTableView::contentHeight() const
{
    return m_model ? rowTop(m_model->rowCount()) - m_gap + 2 : m_rowHeight;
}

void ReferenceTableView::updateScrollBars()
{
    const int columns = m_model ? m_model->columnCount() : 0;
    const qint64 width = qint64(columns) * m_columnWidth;
    // The title strip does not scroll, so only the width beside it counts as visible. With 100
    // columns of 40 and 1000 visible the bar ends at 3000, where the last column meets the right
    // edge.
    const int visible = std::max(0, viewport()->width() - m_headerWidth);
    // A million columns of 40 pixels fit a scroll bar's int.
    horizontalScrollBar()->setRange(0, int(std::max<qint64>(0, width - visible)));
    horizontalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setRange(0, std::max(0, contentHeight() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

// Takes a column counted from 0 and scrolls by the least needed. With columns of 40, 200 visible
// and the bar at 0, column 7 spans 280 to 320, so the bar moves to 120.
void ReferenceTableView::ensureColumnVisible(int column)
{
    // At least one column's width, or in a very narrow window the column's left edge would be
    // scrolled out of sight.
    const int visible = std::max(m_columnWidth, viewport()->width() - m_headerWidth);
    const qint64 left = qint64(column) * m_columnWidth;
    QScrollBar* bar = horizontalScrollBar();
    if (left < bar->value())
        bar->setValue(int(left));
    else if (left + m_columnWidth > bar->value() + visible)
        bar->setValue(int(left + m_columnWidth - visible));
}

// Both ends are inclusive and count columns cut by an edge: scrolled to 100 with columns of 40 and
// 200 visible, it gives 2 to 7. The pair 0, -1 means none, and loops up to the last column then do
// nothing.
std::pair<int, int> ReferenceTableView::columnsInView() const
{
    if (!m_model || m_model->columnCount() == 0)
        return {0, -1};
    const int x = horizontalScrollBar()->value();
    const int first = x / m_columnWidth;
    const int last = std::min(m_model->columnCount() - 1,
                              (x + std::max(0, viewport()->width() - m_headerWidth)) / m_columnWidth);
    return {first, last};
}

void ReferenceTableView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes the scroll ranges only; cell sizes do not depend on it.
    updateScrollBars();
}

void ReferenceTableView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The row titles are translated, so a new language can change their width just as a new font
    // does.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange)
        measure();
}

// Draws titles and a range of columns, for the screen and for renderTable alike. The offset is the
// corner of the title strip; firstColumn is placed right beside that strip whatever its number, so
// the caller's offset covers only the part of a column scrolled away. An empty range draws the
// titles alone.
void ReferenceTableView::paintPart(QPainter& p, int firstColumn, int lastColumn, QPoint offset, bool markCurrent) const
{
    const QPalette& pal = palette();
    QFont normal = font();
    QFont bold = font();
    bold.setBold(true);
    const int rows = m_model ? m_model->rowCount() : 0;
    const int step = m_model ? m_model->step() : 0;
    const int cellsLeft = offset.x() + m_headerWidth;
    // The step numbers on top.
    p.setPen(pal.color(QPalette::WindowText));
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const QRect r(cellsLeft + (c - firstColumn) * m_columnWidth, offset.y(), m_columnWidth, m_rowHeight);
        const bool current = markCurrent && c == step - 1;
        p.setFont(current ? bold : normal);
        p.setPen(current ? CurrentColour : pal.color(QPalette::PlaceholderText));
        p.drawText(r, Qt::AlignCenter, QString::number(c + 1));
    }
    for (int row = 0; row < rows; ++row) {
        const int top = offset.y() + rowTop(row);
        const auto info = m_model->rowInfo(row);
        const bool reference = info.kind == ReferenceTableModel::RowKind::Reference;
        p.setFont(reference ? bold : normal);
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(QRect(offset.x() + 4, top, m_headerWidth - 8, m_rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   m_model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString());
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const QRect r(cellsLeft + (c - firstColumn) * m_columnWidth, top, m_columnWidth, m_rowHeight);
            const auto kind = m_model->cellKind(row, c);
            const QVariant background = m_model->data(m_model->index(row, c), Qt::BackgroundRole);
            if (background.isValid())
                p.fillRect(r, background.value<QColor>());
            else
                p.fillRect(r, pal.color(QPalette::Base));
            p.setPen(pal.color(QPalette::Mid));
            // A one-pixel outline reaches one pixel beyond the rectangle's size, so it is drawn
            // smaller to stay within the cell.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            const bool marked = kind == ReferenceTableModel::CellKind::BroughtIn
                             || kind == ReferenceTableModel::CellKind::Fault
                             || kind == ReferenceTableModel::CellKind::Victim;
            p.setFont(marked || reference ? bold : normal);
            // References not yet reached are pale: at step 3, those from column 3 on.
            p.setPen(reference && c >= step ? pal.color(QPalette::PlaceholderText) : QColor(Qt::black));
            p.drawText(r, Qt::AlignCenter, m_model->cellText(row, c));
        }
    }
    // The current step: a frame round its column.
    if (markCurrent && step >= 1 && step - 1 >= firstColumn && step - 1 <= lastColumn && rows > 0) {
        const int x = cellsLeft + (step - 1 - firstColumn) * m_columnWidth;
        QPen pen(CurrentColour);
        pen.setWidth(3);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Drawn after all the cells, which would otherwise paint over it. It runs from the step
        // number down to the last block, leaving out the gap that rowTop adds at the end.
        p.drawRect(QRect(x + 1, offset.y() + 1, m_columnWidth - 2, rowTop(rows) - m_gap - 2));
    }
}

void ReferenceTableView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    if (!m_model || m_model->columnCount() == 0)
        return;
    const auto [first, last] = columnsInView();
    const int x = horizontalScrollBar()->value();
    const int y = verticalScrollBar()->value();
    // Cells first, clipped right of the row titles; the titles stay in place.
    p.save();
    p.setClipRect(QRect(m_headerWidth, 0, viewport()->width() - m_headerWidth, viewport()->height()));
    // Scrolled to 100 with columns of 40, the first column is 2 and the shift is -20, so its left
    // half falls under the titles and is clipped.
    paintPart(p, first, last, QPoint(-(x - first * m_columnWidth), -y), true);
    p.restore();
    p.fillRect(QRect(0, 0, m_headerWidth, viewport()->height()), palette().color(QPalette::Window));
    p.setClipRect(QRect(0, 0, m_headerWidth, viewport()->height()));
    // The last column lies before the first, so this pass paints only the titles. They follow the
    // vertical scroll but not the horizontal one.
    paintPart(p, first, first - 1, QPoint(0, -y), false);
}

QSize ReferenceTableView::tableSize() const
{
    const int columns = m_model ? m_model->columnCount() : 0;
    return QSize(m_headerWidth + columns * m_columnWidth + 1, contentHeight());
}

// Paints the whole table from the origin, whatever is scrolled into view, without marking the
// current step. The target must be as large as tableSize().
void ReferenceTableView::renderTable(QPainter& painter) const
{
    painter.fillRect(QRect(QPoint(), tableSize()), Qt::white);
    if (m_model)
        paintPart(painter, 0, m_model->columnCount() - 1, QPoint(), false);
}

void ReferenceTableView::mousePressEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mousePressEvent(event);
    if (!m_model || event->button() != Qt::LeftButton)
        return;
    const int x = int(event->position().x()) - m_headerWidth;
    if (x < 0)
        return;
    // The height of the click does not matter: step numbers and gaps count for their column too.
    // With titles 100 wide, columns of 40 and the bar at 80, a click at 150 gives column 3.
    const int column = (x + horizontalScrollBar()->value()) / m_columnWidth;
    if (column < m_model->columnCount())
        emit columnClicked(column + 1);
}
