#pragma once
// Paints the text of a grid cell and the grid lines on its right and bottom
// edges, for the cell painter and the title row of the string grid.
//
// Texts are drawn to the pixel as drawText(rect, AlignLeft | AlignVCenter |
// TextSingleLine, text) does, but each text is laid out only once: laying a
// text out (font shaping) is the dearest part of painting a cell, and a grid
// shows the same few texts again and again.
#include <QFont>
#include <QHash>
#include <QSizeF>
#include <QStaticText>
#include <QString>

class QColor;
class QPainter;
class QRect;

class CellPainter {
public:
    // Draws text (unless it is empty) with the painter's pen and font, a
    // little inset from the cell's left edge and clear of its lines, then
    // the lines asked for in lineColor.
    void paint(QPainter* painter, const QRect& cell, const QString& text, const QColor& lineColor,
               bool vertLine, bool horzLine);

private:
    void drawText(QPainter* painter, const QRect& rect, const QString& text);

    struct Entry {
        QStaticText layout;
        QSizeF size; // the text's bounds as drawText lays it out
    };
    static constexpr int Capacity = 4096;
    QHash<QString, Entry> m_entries;
    QFont m_font;
};
