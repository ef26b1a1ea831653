#include "platform/StringGridDelegate.h"

#include "platform/StringGrid.h"

#include <QPainter>

StringGridDelegate::StringGridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), m_grid(grid)
{
}

void StringGridDelegate::setLines(bool fixedVert, bool fixedHorz, bool vert, bool horz)
{
    m_fixedVert = fixedVert;
    m_fixedHorz = fixedHorz;
    m_vert = vert;
    m_horz = horz;
}

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QRect r = option.rect;
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid())
        painter->fillRect(r, background.value<QBrush>());

    const bool fixed = index.column() < m_grid->fixedCols();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QVariant foreground = index.data(Qt::ForegroundRole);
        painter->setPen(foreground.isValid() ? foreground.value<QBrush>().color()
                                             : option.palette.color(QPalette::Text));
        painter->setFont(option.font);
    }
    m_cells.paint(painter, r, text, option.palette.color(QPalette::Mid), fixed ? m_fixedVert : m_vert,
                  fixed ? m_fixedHorz : m_horz);
}
