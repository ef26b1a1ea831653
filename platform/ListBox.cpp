/*
 * Keeps the items and the current index itself and reports changes to the Qt view in two ways.
 * Changes to the number of items are wrapped in the model's begin and end calls; a move or a new
 * current item only marks rows for repainting. Mouse and keyboard both end in setItemIndex(),
 * which also scrolls the item into view.
 */
#include "platform/ListBox.h"

#include "platform/ListBoxModel.h"
#include "platform/ListMove.h"
#include "platform/WholeTextMatch.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

ListBox::ListBox(QWidget* parent)
    : QListView(parent),
      m_model(new ListBoxModel(this)),
      m_repaints(this, [this](int first, int last) {
          // The items placed where they are now, as far as they still exist.
          first = qMax(first, 0);
          // The list may have shrunk since the rows were marked.
          last = qMin(last, count() - 1);
          return first <= last ? rowsRect(first, last) : QRect();
      })
{
    setModel(m_model);
    // The highlight comes from m_itemIndex through the model, so the view's own selection is
    // switched off.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
}

ListBox::~ListBox() = default;

void ListBox::refreshRows(int first, int last)
{
    // Callers may pass -1 for "no current item"; it is dropped here.
    if (first < 0 || first >= count() || !isVisible())
        return;
    // The view reads texts and highlight when it paints, and the items keep
    // their count and size, so repainting the rows is all it needs.
    m_repaints.mark(first, qMin(last, count() - 1));
}

int ListBox::rowHeight()
{
    // Stays 0 while the list is empty and is measured once there is an item.
    if (m_rowHeight <= 0 && count() > 0)
        m_rowHeight = qMax(1, sizeHintForRow(0));
    return m_rowHeight;
}

QRect ListBox::rowsRect(int first, int last)
{
    const int h = rowHeight();
    // In viewport coordinates: with rows 20 high and scrolled by 30, rows 3 to 4 start at 3 * 20 -
    // 30 = 30 and are 40 high.
    return QRect(0, first * h - verticalOffset(), viewport()->width(), h * (last - first + 1));
}

void ListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_rowHeight = 0;
    QListView::changeEvent(event);
}

void ListBox::clear()
{
    m_model->beginResetModel();
    m_items.clear();
    // Reset before endResetModel(), so that a view reading the model then finds no stale
    // highlight.
    m_itemIndex = -1;
    m_model->endResetModel();
}

void ListBox::append(const QString& s)
{
    insert(count(), s);
}

void ListBox::insert(int i, const QString& s)
{
    i = qBound(0, i, count());
    m_model->beginInsertRows({}, i, i);
    m_items.insert(i, s);
    // The same item stays current: with item 2 current, an insertion at 2 makes it 3.
    if (m_itemIndex >= i)
        ++m_itemIndex;
    m_model->endInsertRows();
}

void ListBox::remove(int i)
{
    if (i < 0 || i >= count())
        return;
    m_model->beginRemoveRows({}, i, i);
    m_items.removeAt(i);
    if (m_itemIndex == i)
        m_itemIndex = -1;
    else if (m_itemIndex > i)
        --m_itemIndex;
    m_model->endRemoveRows();
}

void ListBox::move(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    // The items and the current item end as remove(from) then insert(to)
    // leave them, but the count stays: the view only repaints the rows in
    // between instead of laying out the whole list again.
    MoveListItem(m_items, from, to);
    if (m_itemIndex == from) {
        // As after remove(), the moved item is no longer current.
        m_itemIndex = -1;
    } else {
        // Moving 1 to 4 turns current item 3 into 2; moving 4 to 1 turns 2 into 3. With no current
        // item, -1 passes both tests unchanged.
        if (m_itemIndex > from)
            --m_itemIndex;
        if (m_itemIndex >= to)
            ++m_itemIndex;
    }
    refreshRows(qMin(from, to), qMax(from, to));
}

void ListBox::setItems(const QStringList& items)
{
    m_model->beginResetModel();
    m_items = items;
    m_itemIndex = -1;
    m_model->endResetModel();
}

int ListBox::indexOf(const QString& s) const
{
    const WholeTextMatch matches(s);
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (matches(m_items.at(i)))
            return i;
    }
    return -1;
}

void ListBox::setItemIndex(int i)
{
    if (i < 0 || i >= count())
        i = -1;
    if (i == m_itemIndex)
        return;
    const int old = m_itemIndex;
    m_itemIndex = i;
    if (old >= 0 && i >= 0 && qAbs(old - i) == 1) {
        refreshRows(qMin(old, i), qMax(old, i)); // neighbours: one rectangle
    } else {
        refreshRows(old, old);
        refreshRows(i, i);
    }
    if (i >= 0 && isVisible()) {
        const QRect row = rowsRect(i, i);
        // A row only partly visible is scrolled into view as well.
        if (row.top() < 0 || row.bottom() >= viewport()->height())
            scrollTo(m_model->index(i));
    }
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // A click below the last item keeps the current one.
    if (index.isValid())
        setItemIndex(index.row());
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    int target = m_itemIndex;
    switch (event->key()) {
    // With no current item, Up and Down both lead to the first.
    case Qt::Key_Up: target = qMax(0, m_itemIndex - 1); break;
    case Qt::Key_Down: target = m_itemIndex + 1; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count() - 1; break;
    default:
        QListView::keyPressEvent(event);
        return;
    }
    // Down on the last item stays there. An empty list is left out because qBound needs an upper
    // limit not below the lower.
    if (count() > 0)
        setItemIndex(qBound(0, target, count() - 1));
    event->accept();
}
