#pragma once
// The cell painter of the string grid: background, clipped text and the
// grid lines on the right and bottom edges of the cell, as the line options
// ask, and the grid's cell annotations (StringGrid::setCellAnnotation).
#include "platform/CellPainter.h"

#include <QStyledItemDelegate>

class StringGrid;

class StringGridDelegate : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(StringGrid* grid);

    // The lines of the fixed columns and of the others.
    void setLines(bool fixedVert, bool fixedHorz, bool vert, bool horz);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    StringGrid* m_grid;
    bool m_fixedVert = true, m_fixedHorz = true, m_vert = true, m_horz = true;
    mutable CellPainter m_cells;
};
