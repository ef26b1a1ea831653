#include "platform/CellPainter.h"

#include <QPainter>

namespace {
// Horizontal inset of a cell's text from the cell's left edge.
constexpr int TextInset = 2;
} // namespace

void CellPainter::paint(QPainter* painter, const QRect& cell, const QString& text, const QColor& lineColor,
                        bool vertLine, bool horzLine)
{
    if (!text.isEmpty())
        drawText(painter, cell.adjusted(TextInset, 0, vertLine ? -1 : 0, horzLine ? -1 : 0), text);
    if (vertLine || horzLine) {
        painter->setPen(lineColor);
        if (vertLine)
            painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        if (horzLine)
            painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    }
}

void CellPainter::drawText(QPainter* painter, const QRect& rect, const QString& text)
{
    constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (m_entries.size() >= Capacity || painter->font() != m_font) {
        m_entries.clear();
        m_font = painter->font();
    }
    auto it = m_entries.find(text);
    if (it == m_entries.end()) {
        Entry entry;
        const QRectF bounds = painter->boundingRect(QRectF(0, 0, 1e6, 1e6),
                                                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        entry.size = bounds.size();
        entry.layout.setTextFormat(Qt::PlainText);
        entry.layout.setText(text);
        entry.layout.prepare(painter->transform(), m_font);
        it = m_entries.insert(text, entry);
    }
    // Centred vertically as drawText centres one line.
    const QPointF topLeft(rect.x(), rect.y() + (rect.height() - it->size.height()) / 2);
    if (!QRectF(rect).contains(QRectF(topLeft, it->size))) {
        // A text that does not fit is clipped to its cell; that is rare and
        // left to drawText.
        painter->drawText(rect, flags, text);
        return;
    }
    painter->drawStaticText(topLeft, it->layout);
}
