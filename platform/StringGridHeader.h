#pragma once
// The title row of the string grid: the horizontal header, exactly one row
// high, painted like the fixed cells.
#include "platform/CellPainter.h"

#include <QHeaderView>

class StringGrid;

class StringGridHeader : public QHeaderView {
public:
    explicit StringGridHeader(StringGrid* grid);

    // The lines of the fixed cells.
    void setLines(bool vert, bool horz);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    StringGrid* m_grid;
    bool m_vert = true, m_horz = true;
    mutable CellPainter m_cells;
};
