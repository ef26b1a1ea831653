#include "platform/StringGridDelegate.h"

#include "platform/StringGrid.h"

#include <QFontMetrics>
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

namespace {
// Horizontal insets of a note: from the cell's right edge, and from the end
// of the cell's own text.
constexpr int NoteInset = 2;
constexpr int NoteGap = 3;
// The cell's own text starts this far from the cell's left edge (CellPainter).
constexpr int TextInset = 2;

QColor halfway(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The cell's font, a fifth smaller.
QFont noteFont(QFont font)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, font.pixelSize() * 4 / 5));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.8);
    return font;
}
} // namespace

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QRect r = option.rect;
    StringGrid::CellAnnotation note;
    if (m_grid->hasCellAnnotation())
        note = m_grid->cellAnnotation(index.column(), index.row() + 1);

    // A current or coloured row keeps its own background.
    const QVariant background = index.data(Qt::BackgroundRole);
    const bool ownBackground = background.isValid();
    QColor backgroundColor = option.palette.color(QPalette::Base);
    if (ownBackground) {
        const QBrush brush = background.value<QBrush>();
        painter->fillRect(r, brush);
        backgroundColor = brush.color();
    } else if (note.background.isValid()) {
        painter->fillRect(r, note.background);
        backgroundColor = note.background;
    }

    const bool fixed = index.column() < m_grid->fixedCols();
    const bool vertLine = fixed ? m_fixedVert : m_vert;
    const bool horzLine = fixed ? m_fixedHorz : m_horz;
    const QString text = index.data(Qt::DisplayRole).toString();
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QColor textColor = foreground.isValid() ? foreground.value<QBrush>().color()
                                                  : option.palette.color(QPalette::Text);
    if (!text.isEmpty()) {
        painter->setPen(textColor);
        painter->setFont(option.font);
    }
    m_cells.paint(painter, r, text, option.palette.color(QPalette::Mid), vertLine, horzLine);

    if (note.text.isEmpty())
        return;
    // Right-aligned in the part of the cell that its text leaves free and
    // that is in view (a column may run under the scroll bar).
    const int textWidth = text.isEmpty() ? 0 : QFontMetrics(option.font).horizontalAdvance(text);
    const int left = r.left() + (text.isEmpty() ? NoteInset : TextInset + textWidth + NoteGap);
    const QRect inView = r.intersected(m_grid->viewport()->rect());
    const bool lineInView = vertLine && inView.right() == r.right();
    const QRect free(QPoint(left, r.top()),
                     QPoint(inView.right() - NoteInset - (lineInView ? 1 : 0), r.bottom() - (horzLine ? 1 : 0)));
    if (free.width() <= 0 || free.height() <= 0)
        return;
    const QFont font = noteFont(option.font);
    const QFontMetrics metrics(font);
    QString shown = note.text;
    if (metrics.horizontalAdvance(shown) > free.width() && !note.fallback.isEmpty())
        shown = note.fallback;
    // Elided on the left: the end of a note (a number, say) is kept.
    shown = metrics.elidedText(shown, Qt::ElideLeft, free.width());
    if (shown.isEmpty())
        return;
    painter->save();
    painter->setFont(font);
    painter->setPen(note.color.isValid() && !ownBackground ? note.color : halfway(textColor, backgroundColor));
    painter->drawText(free, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}
