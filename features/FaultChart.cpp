#include "features/FaultChart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

FaultChart::FaultChart(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(360, 220);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void FaultChart::setSeries(std::vector<Series> series)
{
    m_series = std::move(series);
    update();
}

void FaultChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = painter.fontMetrics();

    std::size_t points = 0;
    int maxFaults = 1;
    for (const Series& s : m_series) {
        points = std::max(points, s.cumulative.size());
        if (!s.cumulative.empty())
            maxFaults = std::max(maxFaults, s.cumulative.back());
    }
    const int legendHeight = fm.height() + 6;
    const QRect plot = rect().adjusted(fm.horizontalAdvance(QString::number(maxFaults)) + 10, 8, -10,
                                       -(fm.height() + 10 + legendHeight));
    painter.setPen(Qt::black);
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawText(QRect(0, plot.top() - fm.height() / 2, plot.left() - 4, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(maxFaults));
    painter.drawText(QRect(0, plot.bottom() - fm.height() / 2, plot.left() - 4, fm.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    painter.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), fm.height()), Qt::AlignCenter,
                     QStringLiteral("обращения к страницам (%1)").arg(points));

    if (points > 0 && plot.width() > 0 && plot.height() > 0) {
        const double dx = points > 1 ? double(plot.width()) / double(points - 1) : 0.0;
        const double dy = double(plot.height()) / double(maxFaults);
        // Long runs are drawn with at most a few points per pixel column.
        const std::size_t step = std::max<std::size_t>(1, points / std::max(1, plot.width() * 2));
        for (const Series& s : m_series) {
            if (s.cumulative.empty())
                continue;
            QPainterPath path;
            path.moveTo(plot.left(), plot.bottom() - s.cumulative[0] * dy);
            for (std::size_t i = step; i < s.cumulative.size(); i += step)
                path.lineTo(plot.left() + double(i) * dx, plot.bottom() - s.cumulative[i] * dy);
            path.lineTo(plot.left() + double(s.cumulative.size() - 1) * dx,
                        plot.bottom() - s.cumulative.back() * dy);
            painter.setPen(QPen(s.color, 2, s.style));
            painter.drawPath(path);
        }
    }

    // Legend along the bottom edge.
    int x = plot.left();
    const int y = height() - legendHeight + 2;
    for (const Series& s : m_series) {
        painter.setPen(QPen(s.color, 3, s.style));
        painter.drawLine(x, y + fm.height() / 2, x + 18, y + fm.height() / 2);
        painter.setPen(Qt::black);
        painter.drawText(x + 22, y + fm.ascent(), s.name);
        x += 22 + fm.horizontalAdvance(s.name) + 14;
    }
}
