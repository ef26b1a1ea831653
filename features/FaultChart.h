#pragma once
// A line chart of page faults, drawn with QPainter: by default the faults
// accumulated over the references (x = reference number 1 .. R), one line
// per strategy; with x values of its own, faults against any other quantity,
// such as the number of frames. Titled axes with round ticks, a legend
// beside or below the plot, a tooltip with the values under the mouse, an
// optional marked x position and marked points, and saving as PNG or SVG.
#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QAction;
class QFontMetrics;
class QImage;
class QPainter;

class FaultChart : public QWidget {
    Q_OBJECT
public:
    // The point marker of a line. Auto takes the next shape in turn by the
    // series' place, so that every line is told apart by its shape too.
    enum class Marker { Auto, None, Circle, Square, Triangle, Diamond, InvertedTriangle, Cross, Plus };

    struct Series {
        QString name;
        QColor color;
        // The y values: for the default chart the faults among the
        // references 0 .. i; otherwise the faults at x[i].
        std::vector<int> cumulative;
        Qt::PenStyle style = Qt::SolidLine;
        Marker marker = Marker::Auto;
        // The x of every value, ascending; empty means 1, 2, 3, ...
        std::vector<double> x{};
    };

    explicit FaultChart(QWidget* parent = nullptr);

    void setSeries(std::vector<Series> series);
    const std::vector<Series>& series() const { return m_series; }

    // The axis titles; by default "Обращения" and "Страничные прерывания",
    // which follow a change of language. Titles set here (and the point
    // label below) are the caller's: it sets them again in the new language.
    void setAxisTitles(const QString& xTitle, const QString& yTitle);
    QString xAxisTitle() const { return m_xTitle; }
    QString yAxisTitle() const { return m_yTitle; }
    // The word before the x value in the tooltip ("Обращение 57: ...").
    void setPointLabel(const QString& label);
    QString pointLabel() const { return m_pointLabel; }

    // A vertical line at x with its label above the plot.
    void setMarkerLine(double x, const QString& label);
    void clearMarkerLine();
    // Points ringed on the plot, named in the legend and in the tooltip.
    void setHighlights(std::vector<QPointF> points, const QString& label);
    void clearHighlights();

    // The tooltip for the widget position: the values of every series at the
    // x nearest to it; empty outside the plot or without data.
    QString toolTipAt(const QPoint& pos) const;
    // The same for the data x nearest to x.
    QString toolTipForX(double x) const;

    // The chart as it looks now, at the widget's size, without the hover line.
    QImage picture() const;
    // Writes the chart as PNG or SVG, by the name's extension, through
    // SaveFileBytes. On failure returns false with the message in *error
    // (when given), naming the file and the cause; an existing file then
    // stays as it was and no new one appears.
    bool saveTo(const QString& fileName, QString* error) const;
    // Asks for a name with the program's picture save dialog, then saves;
    // an error is shown as a message. True when a file was written.
    bool saveWithDialog();
    // "Сохранить график…", in the chart's context menu.
    QAction* saveAction() const { return m_saveAction; }

    // The geometry at the widget's current size: the plot area, the legend
    // (never overlapping the plot), and the widget position of a data point.
    QRect plotRect() const;
    QRect legendRect() const;
    QPointF pointAt(double x, double y) const;

    // Round tick values in steps of 1, 2 or 5 times a power of ten: the
    // smallest such step that covers [lo, hi] with at most maxTicks ticks,
    // from the step's multiple at or below lo to the one at or above hi.
    // With integer set the step is at least 1.
    static std::vector<double> niceTicks(double lo, double hi, int maxTicks, bool integer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Axis {
        std::vector<double> ticks;
        double lo = 0;
        double hi = 1;
        int decimals = 0;
    };
    struct Layout {
        QRect plot;
        QRect legend;
        bool legendBelow = false;
        Axis x;
        Axis y;
        int legendColumns = 1; // entries per legend row
    };
    struct LegendEntry {
        QString text;
        int series = -1; // -1: the highlighted points
    };

    void retranslateUi();
    void updateExtent();
    std::vector<LegendEntry> legendEntries() const;
    Layout layoutFor(const QSize& size, const QFontMetrics& fm) const;
    Layout currentLayout() const;
    void render(QPainter& painter, const QSize& size, bool interactive) const;
    void drawLegend(QPainter& painter, const Layout& layout, const QFontMetrics& fm) const;
    std::optional<double> nearestX(double x) const;
    qreal lineWidth(int series) const;
    Marker markerOf(int series) const;

    std::vector<Series> m_series;
    QString m_xTitle;
    QString m_yTitle;
    QString m_pointLabel;
    bool m_ownTitles = false;     // set by setAxisTitles, not the defaults
    bool m_ownPointLabel = false; // set by setPointLabel
    std::optional<double> m_markerX;
    QString m_markerLabel;
    std::vector<QPointF> m_highlights;
    QString m_highlightLabel;
    std::optional<double> m_hoverX;
    QAction* m_saveAction = nullptr;

    // The data's extent, found when the data change.
    double m_xMin = 0;
    double m_xMax = 1;
    double m_yMin = 0;
    double m_yMax = 1;
    bool m_xIntegral = true;
    bool m_hasData = false;
};
