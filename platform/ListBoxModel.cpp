/*
 * Stores no data of its own: every answer is read from the list box at the moment the view asks,
 * so the highlight follows the current index without any copy to update.
 */
#include "platform/ListBoxModel.h"

#include "platform/ListBox.h"

#include <QPalette>

ListBoxModel::ListBoxModel(ListBox* box) : QAbstractListModel(box), m_box(box)
{
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is an item, and items of a flat list have no children.
    return parent.isValid() ? 0 : m_box->count();
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_box->count())
        return {};
    const bool current = index.row() == m_box->itemIndex();
    switch (role) {
    case Qt::DisplayRole:
        return m_box->items().at(index.row());
    case Qt::BackgroundRole:
        // The Active group keeps the highlight's colours the same when the window is inactive.
        if (current)
            return m_box->palette().brush(QPalette::Active, QPalette::Highlight);
        return {};
    case Qt::ForegroundRole:
        if (current)
            return m_box->palette().brush(QPalette::Active, QPalette::HighlightedText);
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
