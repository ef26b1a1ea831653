/*
 * Serves the grid's live cells to the view, while the row and column counts are copies that change
 * only in setCounts(). Until the next setCounts() the two can differ, so data() and headerData()
 * test against the grid's counts, not the reported ones. Model row r stands for grid row r + 1;
 * the title row is reached only through headerData().
 */
#include "platform/StringGridModel.h"

#include "platform/StringGrid.h"

#include <QBrush>

#include <algorithm>

StringGridModel::StringGridModel(StringGrid* grid) : QAbstractTableModel(grid), m_grid(grid)
{
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    // Without the selectable flag the view keeps no selected items of its own; the highlight comes
    // from data(), which reads the grid's selection.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = index.row() + 1;
    if (row >= m_grid->rowCount() || col >= m_grid->colCount())
        return {};
    const bool fixed = col < m_grid->fixedCols();
    const StringGrid::Selection sel = m_grid->selection();
    // Top and bottom may come in either order: top 5 and bottom 3 select rows 3 to 5. Left and
    // right are ignored, so the highlight covers every column but the fixed ones.
    const bool selected = !fixed && row >= std::min(sel.top, sel.bottom)
                          && row <= std::max(sel.top, sel.bottom);
    switch (role) {
    case Qt::DisplayRole:
        return m_grid->displayText(col, row);
    case Qt::BackgroundRole: {
        const QColor rowColor = m_grid->rowColor(row);
        if (selected) {
            // A coloured row keeps its colour, darkened, while it is current.
            if (rowColor.isValid())
                return QBrush(rowColor.darker(170));
            return QBrush(m_grid->palette().color(QPalette::Highlight));
        }
        if (rowColor.isValid())
            return QBrush(rowColor);
        if (fixed)
            return QBrush(m_grid->palette().color(QPalette::Button));
        // The delegate takes an invalid value to mean that the cell has no background of its own,
        // and may then use the annotation's.
        return {};
    }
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
    if (orientation != Qt::Horizontal || section < 0 || section >= m_grid->colCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_grid->displayText(section, 0);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

bool StringGridModel::setCounts(int rows, int cols)
{
    if (cols > m_cols) {
        // Both ends of the range are inclusive, and the count must change between begin and end:
        // growing from 3 to 5 columns inserts 3 to 4, shrinking back removes 3 to 4.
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

void StringGridModel::displayTextsChanged()
{
    if (m_cols == 0)
        return;
    emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1), {Qt::DisplayRole});
}
