#include "platform/AccessibleTable.h"

#include "platform/StringGrid.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

const char JoinedPartProperty[] = "vmsimAccessibleJoinedPart";
const char JoinedLabelsName[] = "vmsim_accessible_joined_labels";

// The labels read through the first of them, kept as its child.
class JoinedLabels : public QObject {
public:
    explicit JoinedLabels(QLabel* first) : QObject(first) { setObjectName(QLatin1String(JoinedLabelsName)); }
    std::vector<QPointer<QLabel>> labels;
    QString separator;
};

// A label's text as read: rich text as its plain words, the lines of a
// broken sentence as one.
QString ReadableText(const QLabel* label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return text.simplified();
}

// What a table needs beyond the source's texts: the selected rows, the
// current one and the places of the cells on screen. Without them a table
// has no selection and its cells cover the widget.
struct TableView {
    AccessibleTableSource texts;
    std::function<bool(int row)> rowSelected;
    std::function<int()> currentRow;            // -1: none
    std::function<QRect(int row, int column)> cellRect; // widget coordinates; row -1 the header
    std::function<QPoint(const QPoint& global)> cellAt;  // (column, row) under a screen point, row -1 the header
};

class AccessibleTable;

// One cell of a table, or (row -1) one of its column headers. The cells are
// no objects of their own: each is the table's, at its place.
class AccessibleCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    AccessibleCell(AccessibleTable* table, int row, int column) : m_table(table), m_row(row), m_column(column) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    AccessibleTable* m_table;
    int m_row;
    int m_column;
};

// A widget read as a table: its children are the column headers, then the
// cells row by row.
class AccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    AccessibleTable(QWidget* widget, TableView view)
        : QAccessibleWidget(widget, QAccessible::Table), m_view(std::move(view))
    {
    }
    ~AccessibleTable() override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    const TableView& view() const { return m_view; }
    QWidget* shown() const { return widget(); }

    // The interface of a cell (row -1: the header), made once per place.
    QAccessibleInterface* cell(int row, int column) const
    {
        if (column < 0 || column >= columnCount() || row < -1 || row >= rowCount())
            return nullptr;
        const quint64 key = (quint64(quint32(row + 1)) << 32) | quint32(column);
        const auto found = m_cells.constFind(key);
        if (found != m_cells.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* made = new AccessibleCell(const_cast<AccessibleTable*>(this), row, column);
        m_cells.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return columnCount() * (rowCount() + 1); }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || columns == 0)
            return nullptr;
        return cell(index / columns - 1, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessibleTableCellInterface* c =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!c || child->parent() != this)
            return -1;
        return (c->rowIndex() + 1) * columnCount() + c->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!m_view.cellAt)
            return nullptr;
        const QPoint place = m_view.cellAt(QPoint(x, y));
        return cell(place.y(), place.x());
    }
    QAccessibleInterface* focusChild() const override
    {
        if (!widget()->hasFocus() || !m_view.currentRow)
            return nullptr;
        return cell(m_view.currentRow(), 0);
    }

    // The table's own interface.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return row < 0 ? nullptr : cell(row, column);
    }
    int columnCount() const override { return std::max(0, m_view.texts.columnCount()); }
    int rowCount() const override { return std::max(0, m_view.texts.rowCount()); }
    QString columnDescription(int column) const override
    {
        return column >= 0 && column < columnCount() ? m_view.texts.header(column) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    bool isRowSelected(int row) const override
    {
        return row >= 0 && row < rowCount() && m_view.rowSelected && m_view.rowSelected(row);
    }
    bool isColumnSelected(int) const override { return false; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (!m_view.rowSelected)
            return rows;
        // The grids select one row: start from the current one.
        const int current = m_view.currentRow ? m_view.currentRow() : -1;
        if (isRowSelected(current))
            rows << current;
        for (int r = 0, n = rowCount(); r < n && rows.size() < 2; ++r) {
            if (r != current && isRowSelected(r))
                rows << r;
        }
        return rows;
    }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows()) {
            for (int c = 0, n = columnCount(); c < n; ++c)
                cells << cell(row, c);
        }
        return cells;
    }
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    // The selection is the program's: a screen reader reads it, never sets it.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells read their texts when asked and know their place only, so
    // a change of the rows leaves nothing to bring up to date.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    TableView m_view;
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

bool AccessibleCell::isValid() const
{
    return m_table->isValid() && m_column < m_table->columnCount() && m_row < m_table->rowCount();
}

QAccessibleInterface* AccessibleCell::parent() const
{
    return m_table;
}

QAccessibleInterface* AccessibleCell::table() const
{
    return m_table;
}

QString AccessibleCell::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    const TableView& view = m_table->view();
    return m_row < 0 ? view.texts.header(m_column) : view.texts.cell(m_row, m_column);
}

QRect AccessibleCell::rect() const
{
    const QWidget* widget = m_table->shown();
    if (!isValid() || !widget->isVisible())
        return {};
    const TableView& view = m_table->view();
    const QRect local = view.cellRect ? view.cellRect(m_row, m_column) : widget->rect();
    return QRect(widget->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State AccessibleCell::state() const
{
    QAccessible::State s;
    const QWidget* widget = m_table->shown();
    if (!isValid()) {
        s.invisible = true;
        return s;
    }
    s.invisible = !widget->isVisible();
    const TableView& view = m_table->view();
    if (view.cellRect && !view.cellRect(m_row, m_column).intersects(widget->rect()))
        s.offscreen = true;
    if (m_row >= 0) {
        s.selectable = static_cast<bool>(view.rowSelected);
        s.selected = isSelected();
        const bool current = view.currentRow && view.currentRow() == m_row;
        s.focusable = current;
        s.focused = current && widget->hasFocus();
        s.active = current;
    }
    return s;
}

bool AccessibleCell::isSelected() const
{
    return m_row >= 0 && m_table->isRowSelected(m_row);
}

QList<QAccessibleInterface*> AccessibleCell::columnHeaderCells() const
{
    if (m_row < 0)
        return {};
    return {m_table->cell(-1, m_column)};
}

// The string grid as a table: the view's model, whose rows are the grid's
// rows 1 .. RowCount-1 and whose horizontal header is the title row.
TableView GridView(StringGrid* grid)
{
    const QPointer<StringGrid> g(grid);
    TableView view;
    view.texts.rowCount = [g] { return g ? g->model()->rowCount() : 0; };
    view.texts.columnCount = [g] { return g ? g->model()->columnCount() : 0; };
    view.texts.header = [g](int column) {
        return g ? g->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    };
    view.texts.cell = [g](int row, int column) {
        return g ? g->model()->index(row, column).data(Qt::DisplayRole).toString() : QString();
    };
    view.rowSelected = [g](int row) {
        if (!g)
            return false;
        const StringGrid::Selection s = g->selection();
        return row + 1 >= std::min(s.top, s.bottom) && row + 1 <= std::max(s.top, s.bottom);
    };
    view.currentRow = [g] { return g ? g->row() - 1 : -1; };
    view.cellRect = [g](int row, int column) {
        if (!g)
            return QRect();
        const QHeaderView* header = g->horizontalHeader();
        if (row < 0) {
            const QRect r(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
            return r.translated(header->mapTo(g.data(), QPoint(0, 0)));
        }
        const QRect r = g->visualRect(g->model()->index(row, column));
        return r.translated(g->viewport()->mapTo(g.data(), QPoint(0, 0)));
    };
    view.cellAt = [g](const QPoint& global) {
        if (!g)
            return QPoint(-1, -2);
        const QHeaderView* header = g->horizontalHeader();
        const QPoint inHeader = header->mapFromGlobal(global);
        if (header->isVisible() && header->rect().contains(inHeader))
            return QPoint(header->logicalIndexAt(inHeader), -1);
        const QModelIndex index = g->indexAt(g->viewport()->mapFromGlobal(global));
        return index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -2);
    };
    return view;
}

// The first of joined labels reads them all; the others read nothing and
// are not shown.
class AccessibleJoinedLabel : public QAccessibleWidget {
public:
    explicit AccessibleJoinedLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const QLabel* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name)
            return label->property(JoinedPartProperty).toBool() ? QString() : JoinedAccessibleText(label);
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->property(JoinedPartProperty).toBool())
            s.invisible = true;
        return s;
    }
};

// The string grids' interface, by their class, before Qt's own for the
// item views they derive from.
QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (auto* grid = qobject_cast<StringGrid*>(object))
        return new AccessibleTable(grid, GridView(grid));
    return nullptr;
}

// Makes iface the interface of its widget from now on. The interface a
// widget was given before (Qt makes one when it announces a change, at
// construction say) is dropped; the new one goes with the widget.
void ReplaceInterface(QAccessibleInterface* iface)
{
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(iface->object()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    QAccessible::registerAccessibleInterface(iface);
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(Factory);
}

void SetAccessibleTable(QWidget* widget, AccessibleTableSource source)
{
    TableView view;
    view.texts = std::move(source);
    ReplaceInterface(new AccessibleTable(widget, std::move(view)));
}

void JoinAccessibleText(const std::vector<QLabel*>& labels, const QString& separator)
{
    if (labels.empty())
        return;
    auto* joined = new JoinedLabels(labels.front());
    joined->separator = separator;
    for (QLabel* label : labels) {
        joined->labels.emplace_back(label);
        label->setProperty(JoinedPartProperty, label != labels.front());
        ReplaceInterface(new AccessibleJoinedLabel(label));
    }
}

QString JoinedAccessibleText(const QLabel* first)
{
    const auto* joined = dynamic_cast<const JoinedLabels*>(
        first->findChild<QObject*>(QLatin1String(JoinedLabelsName), Qt::FindDirectChildrenOnly));
    if (!joined)
        return ReadableText(first);
    QStringList texts;
    for (const QPointer<QLabel>& label : joined->labels) {
        if (label && !label->isHidden()) {
            const QString text = ReadableText(label);
            if (!text.isEmpty())
                texts << text;
        }
    }
    return texts.join(joined->separator);
}

void NotifyCurrentRowChanged(StringGrid* grid)
{
    if (!QAccessible::isActive())
        return;
    const int row = grid->row() - 1;
    const int columns = grid->model()->columnCount();
    if (row < 0 || row >= grid->model()->rowCount() || columns == 0)
        return;
    // The child index of the row's first cell: the headers come first.
    const int child = (row + 1) * columns;
    if (grid->hasFocus()) {
        QAccessibleEvent focus(grid, QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }
    QAccessibleEvent selection(grid, QAccessible::Selection);
    selection.setChild(child);
    QAccessible::updateAccessibility(&selection);
}
