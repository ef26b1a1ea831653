#pragma once
// A line chart of cumulative page faults over the references, one line per
// strategy, drawn with QPainter.
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class FaultChart : public QWidget {
    Q_OBJECT
public:
    struct Series {
        QString name;
        QColor color;
        std::vector<int> cumulative; // faults among references 0 .. i
        Qt::PenStyle style = Qt::SolidLine;
    };

    explicit FaultChart(QWidget* parent);
    void setSeries(std::vector<Series> series);
    const std::vector<Series>& series() const { return m_series; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Series> m_series;
};
