#pragma once
// The item model behind a list box's view: the list box's items, the
// current one highlighted. The list box resets it when its items change,
// or tells it of the one row it inserted or removed.
#include <QAbstractListModel>

class ListBox;

class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(ListBox* box);

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    using QAbstractListModel::beginResetModel;
    using QAbstractListModel::endResetModel;
    using QAbstractListModel::beginInsertRows;
    using QAbstractListModel::endInsertRows;
    using QAbstractListModel::beginRemoveRows;
    using QAbstractListModel::endRemoveRows;

private:
    ListBox* m_box;
};
