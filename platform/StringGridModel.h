#pragma once
// The item model behind the string grid's view: the scrollable rows
// 1 .. RowCount-1 of the grid as rows 0 .. n-1, and row 0 as the horizontal
// header. It reports the counts it last told the view, which lag behind the
// grid's inside a batch; data() reads the grid's live cells, as the grid
// shows them (StringGrid::displayText).
#include <QAbstractTableModel>

class StringGrid;

class StringGridModel : public QAbstractTableModel {
public:
    explicit StringGridModel(StringGrid* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Tells the view about the difference between the reported counts and
    // the given ones, with one insert or remove per dimension.
    // Returns true when rows were removed.
    bool setCounts(int rows, int cols);
    // Tells the view that every shown text, the header's included, may have
    // changed (the grid's display texts did).
    void displayTextsChanged();

private:
    StringGrid* m_grid;
    int m_rows = 0;
    int m_cols = 0;
};
