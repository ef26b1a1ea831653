/*
 * Paints the grid's row 0 as header sections, asking the grid for height, colour and text each
 * time; only the line flags are kept here.
 */
#include "platform/StringGridHeader.h"

#include "platform/StringGrid.h"

#include <QPainter>

StringGridHeader::StringGridHeader(StringGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
}

void StringGridHeader::setLines(bool vert, bool horz)
{
    m_vert = vert;
    m_horz = horz;
}

QSize StringGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(m_grid->defaultRowHeight());
    return size;
}

void StringGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QColor rowColor = m_grid->rowColor(0);
    painter->fillRect(rect, rowColor.isValid() ? rowColor : palette().color(QPalette::Button));
    // Inside a batch the header can still have sections for columns the grid has already dropped;
    // those are painted without text.
    const QString text = logicalIndex < m_grid->colCount() ? m_grid->displayText(logicalIndex, 0) : QString();
    if (!text.isEmpty())
        painter->setPen(palette().color(QPalette::ButtonText));
    m_cells.paint(painter, rect, text, palette().color(QPalette::Dark), m_vert, m_horz);
}
