/*
 * Draws one or more value lines as a chart with axes, legend, markers and tooltips, and saves the
 * picture as PNG or SVG. The setters store their data and, where the data range may change,
 * recompute it through updateExtent before asking for a repaint. From that range, the size and the
 * font metrics, layoutFor works out ticks, plot and legend afresh on each call, so nothing has to
 * be invalidated when the widget is resized. Painting and mouse handling build the same Mapping
 * from that layout, which keeps the tooltip in step with the drawn lines. The screen, the image
 * and the SVG file share render, and only the screen shows the hover line.
 */
#include "features/FaultChart.h"

#include "io/Errors.h"
#include "io/FileSave.h"
#include "io/OutsideText.h"
#include "io/Language.h"
#include "platform/AccessibleTable.h"
#include "platform/MessageBox.h"
#include "platform/SavePictureDialog.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <QSvgGenerator>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Pad = 8;           // around the whole chart
constexpr int LegendGap = 12;    // between the plot and a legend beside it
constexpr int LegendPad = 6;     // inside the legend's frame
constexpr int SampleWidth = 34;  // the line sample of a legend entry
constexpr int TickLength = 4;
constexpr qreal MarkerSpacing = 60; // between a long line's markers, pixels
constexpr int SparsePixels = 12;    // points at least this far apart are each marked

const QColor TextColour(0x20, 0x20, 0x20);
const QColor AxisColour(0x50, 0x50, 0x50);
const QColor GridColour(0xe6, 0xe6, 0xe6);
const QColor FrameColour(0xc8, 0xc8, 0xc8);
const QColor HighlightColour(0xe0, 0x10, 0x3c);
const QColor MarkerLineColour(0x55, 0x55, 0x55);
const QColor HoverColour(0x70, 0x70, 0xc0, 150);

// NaN and infinities fail here. The limit lies just below 2^53, so a value that passes converts to
// qlonglong exactly.
bool integral(double v)
{
    return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15;
}

QString tickText(double v, int decimals)
{
    if (decimals <= 0)
        return LanguageLocale().toString(static_cast<qlonglong>(std::llround(v)));
    return LanguageLocale().toString(v, 'f', decimals);
}

QString valueText(double v)
{
    if (integral(v))
        return LanguageLocale().toString(static_cast<qlonglong>(v));
    return LanguageLocale().toString(v, 'g', 8);
}

// An empty x means that the positions are implied, see xAt. Otherwise the shorter of the two
// arrays counts, so that an index below the result is valid in both.
std::size_t pointCount(const FaultChart::Series& s)
{
    return s.x.empty() ? s.cumulative.size() : std::min(s.x.size(), s.cumulative.size());
}

// Without given x the points are numbered from one: index 0 lies at x = 1. The caller keeps i
// below pointCount.
double xAt(const FaultChart::Series& s, std::size_t i)
{
    return s.x.empty() ? static_cast<double>(i + 1) : s.x[i];
}

// The index of the point whose x is nearest to x; the series has points.
std::size_t nearestIndex(const FaultChart::Series& s, double x)
{
    const std::size_t n = pointCount(s);
    if (s.x.empty()) {
        // The implied x is index + 1, so 3.4 rounds to 3 and gives index 2. Positions left of the
        // first point or right of the last one end at that point.
        const double i = std::round(x) - 1;
        return i <= 0 ? 0 : std::min(n - 1, static_cast<std::size_t>(i));
    }
    const auto end = s.x.begin() + static_cast<std::ptrdiff_t>(n);
    // The binary search needs x in ascending order. It stops at n, since x may be longer than the
    // values.
    const auto it = std::lower_bound(s.x.begin(), end, x);
    if (it == s.x.begin())
        return 0;
    if (it == end)
        return n - 1;
    const std::size_t i = static_cast<std::size_t>(it - s.x.begin());
    // Here s.x[i] is the first x not below the one asked for, so the nearest is it or its left
    // neighbour, and a tie goes to the left. With x values 1 and 4, asking for 2 compares 1 with 2
    // and picks the first.
    return x - s.x[i - 1] <= s.x[i] - x ? i - 1 : i;
}

// From data to widget coordinates and back.
struct Mapping {
    QRectF plot;
    // The data values at the plot's left, right, bottom and top edges. The two ends of an axis
    // must differ, because px and py divide by their distance.
    double x0, x1, y0, y1;

    double px(double x) const { return plot.left() + (x - x0) / (x1 - x0) * plot.width(); }
    // Widget y grows downwards, so the distance is taken off the bottom: y0 lies on the lower edge
    // and y1 on the upper one.
    double py(double y) const { return plot.bottom() - (y - y0) / (y1 - y0) * plot.height(); }
    double dataX(double px) const { return x0 + (px - plot.left()) / plot.width() * (x1 - x0); }
};

// The plot's first and last pixel columns and rows hold the axes' ends.
Mapping mappingFor(const QRect& plot, double x0, double x1, double y0, double y1)
{
    // A plot of 100 columns starting at 0 ends at column 99, so the mapped width is 99. The lower
    // limit of 1 keeps dataX from dividing by zero.
    return {QRectF(plot.left(), plot.top(), std::max(plot.width() - 1, 1), std::max(plot.height() - 1, 1)), x0, x1,
            y0, y1};
}

// The series' line in widget coordinates, with at most four points per pixel
// column: where many values fall into one column, the first, the lowest,
// the highest and the last of them, so that no spike or dip is lost.
QPolygonF trace(const FaultChart::Series& s, const Mapping& m)
{
    const std::size_t n = pointCount(s);
    QPolygonF line;
    // The reserve follows the smaller of point count and plot width: a mapped width of 500
    // reserves 2008 points at most, even for a million values.
    line.reserve(static_cast<int>(std::min<std::size_t>(n, static_cast<std::size_t>(m.plot.width()) * 4 + 8)));
    const auto add = [&](std::size_t i) {
        const QPointF p(m.px(xAt(s, i)), m.py(s.cumulative[i]));
        // The first, lowest, highest and last point of a column are often the same one, so a
        // repeat of the previous position is dropped.
        if (line.isEmpty() || line.constLast() != p)
            line.append(p);
    };
    const int* values = s.cumulative.data();
    for (std::size_t i = 0; i < n;) {
        // The points in the pixel column of point i: those left of the next column.
        const double bound = m.dataX(std::floor(m.px(xAt(s, i))) + 1);
        std::size_t end;
        if (s.x.empty()) {
            // For a bound of 7.2 this is ceil(6.2) = 7, and index 7 has x = 8, the first one not
            // below 7.2. The comparison with n is made in double, before the cast, so a huge bound
            // can't overflow the index.
            const double first = std::ceil(bound - 1); // the first index whose x = index + 1 reaches bound
            end = first >= double(n) ? n : static_cast<std::size_t>(std::max(first, 0.0));
        } else {
            end = static_cast<std::size_t>(std::lower_bound(s.x.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                                            s.x.begin() + static_cast<std::ptrdiff_t>(n), bound)
                                           - s.x.begin());
        }
        // At least one point is taken per round, even if rounding puts the bound at or before
        // point i; otherwise the loop would not advance.
        end = std::clamp(end, i + 1, n);
        add(i);
        if (end - i > 1) {
            const auto [low, high] = std::minmax_element(values + i, values + end);
            const std::size_t lowAt = static_cast<std::size_t>(low - values);
            const std::size_t highAt = static_cast<std::size_t>(high - values);
            // The two extremes go in by index, not by value, so that the line keeps running from
            // left to right. Values 5, 2, 9, 6 in one column give all four points in that order.
            add(std::min(lowAt, highAt));
            add(std::max(lowAt, highAt));
            add(end - 1);
        }
        i = end;
    }
    return line;
}

// Draws one marker centred on c, with white around it to set it off from the lines beneath. The
// pen is left changed, so the caller sets its own before drawing on.
void drawMarker(QPainter& p, FaultChart::Marker shape, const QPointF& c, qreal size, const QColor& colour)
{
    const qreal r = size / 2;
    const QPen outline(Qt::white, 1);
    // A cross and a plus have no area to outline, so both strokes are first drawn wide in white
    // and then narrower in colour. White goes under both before any colour, or the second stroke's
    // edge would cut through the first.
    const auto stroke = [&](const QLineF& a, const QLineF& b) {
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a);
        p.drawLine(b);
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a);
        p.drawLine(b);
    };
    p.setPen(outline);
    p.setBrush(colour);
    switch (shape) {
    case FaultChart::Marker::Auto:
    case FaultChart::Marker::None:
        break;
    case FaultChart::Marker::Circle:
        p.drawEllipse(c, r, r);
        break;
    case FaultChart::Marker::Square:
        // The square is drawn smaller than the circle's diameter: for size 8 the side is 6.8,
        // which evens out its larger area.
        p.drawRect(QRectF(c.x() - r * 0.85, c.y() - r * 0.85, r * 1.7, r * 1.7));
        break;
    case FaultChart::Marker::Triangle:
        p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - r * 1.15), QPointF(c.x() + r, c.y() + r * 0.75),
                                 QPointF(c.x() - r, c.y() + r * 0.75)}));
        break;
    case FaultChart::Marker::InvertedTriangle:
        p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() + r * 1.15), QPointF(c.x() + r, c.y() - r * 0.75),
                                 QPointF(c.x() - r, c.y() - r * 0.75)}));
        break;
    case FaultChart::Marker::Diamond:
        p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - r * 1.2), QPointF(c.x() + r, c.y()),
                                 QPointF(c.x(), c.y() + r * 1.2), QPointF(c.x() - r, c.y())}));
        break;
    case FaultChart::Marker::Cross:
        stroke(QLineF(c.x() - r, c.y() - r, c.x() + r, c.y() + r), QLineF(c.x() - r, c.y() + r, c.x() + r, c.y() - r));
        break;
    case FaultChart::Marker::Plus:
        stroke(QLineF(c.x() - r, c.y(), c.x() + r, c.y()), QLineF(c.x(), c.y() - r, c.x(), c.y() + r));
        break;
    }
    // The brush is reset so that shapes drawn next are not filled with this marker's colour.
    p.setBrush(Qt::NoBrush);
}

// Marks a highlighted point without covering it: the ring is hollow, and the wider white ring
// beneath shows as an edge on both sides.
void drawRing(QPainter& p, const QPointF& c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 4.5));
    p.drawEllipse(c, 8, 8);
    p.setPen(QPen(HighlightColour, 2.2));
    p.drawEllipse(c, 8, 8);
}

// One folder is shared by all charts of the process. It is returned by reference, so
// saveWithDialog both reads it and assigns to it.
QString& lastSaveFolder()
{
    static QString folder; // of this session's last saved chart
    return folder;
}

} // namespace

FaultChart::FaultChart(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(360, 220);
    // Without tracking, move events come only while a button is held, and the tooltip and hover
    // line would not follow the pointer.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_saveAction = new QAction(this);
    m_saveAction->setObjectName(QStringLiteral("SaveChartAction"));
    connect(m_saveAction, &QAction::triggered, this, [this] { saveWithDialog(); });
    // With ActionsContextMenu the context menu is built from the widget's own actions, so adding
    // the action is what puts it there.
    addAction(m_saveAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // This must follow the creation of m_saveAction, whose text it sets.
    retranslateUi();
    // A screen reader reads the lines as a table: a row per point, the x
    // value first, then each series' value at it.
    AccessibleTableSource table;
    // The lambdas read the members when they are called, so the table follows later calls of
    // setSeries. The longest series sets the number of rows.
    table.rowCount = [this] {
        std::size_t rows = 0;
        for (const Series& s : m_series)
            rows = std::max(rows, pointCount(s));
        return static_cast<int>(rows);
    };
    // Three series give four columns, the x value being the extra one. Without series there is no
    // x column either.
    table.columnCount = [this] { return m_series.empty() ? 0 : static_cast<int>(m_series.size()) + 1; };
    table.header = [this](int column) {
        return column == 0 ? m_xTitle : m_series[static_cast<std::size_t>(column - 1)].name;
    };
    table.cell = [this](int row, int column) {
        const auto i = static_cast<std::size_t>(row);
        // The x value comes from the first series long enough to have this row. With series of 3
        // and 5 points, row 3, counted from zero, takes it from the second.
        if (column == 0) {
            for (const Series& s : m_series) {
                if (i < pointCount(s))
                    return valueText(xAt(s, i));
            }
            return QString();
        }
        const Series& s = m_series[static_cast<std::size_t>(column - 1)];
        return i < pointCount(s) ? valueText(s.cumulative[i]) : QString();
    };
    SetAccessibleTable(this, std::move(table));
}

// Texts set in code don't change with the translator by themselves, so they are fetched again on
// the language event, and the repaint shows the new axis titles.
void FaultChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        update();
    }
    QWidget::changeEvent(event);
}

// Runs once from the constructor and again at each language change. The two flags are set by
// setAxisTitles and setPointLabel and keep an owner's texts from being overwritten here.
void FaultChart::retranslateUi()
{
    // The titles and the label an owner gave stay its own to translate.
    if (!m_ownTitles) {
        m_xTitle = tr("Обращения");
        m_yTitle = tr("Страничные прерывания");
    }
    if (!m_ownPointLabel)
        m_pointLabel = tr("Обращение");
    m_saveAction->setText(tr("Сохранить график…"));
    setAccessibleName(tr("График страничных прерываний"));
    setAccessibleDescription(tr("Линии графика как таблица: в строке значение по оси X и значения линий при нём"));
}

void FaultChart::setSeries(std::vector<Series> series)
{
    m_series = std::move(series);
    // The hover position is an x of the old series and may not exist in the new ones; the next
    // mouse move sets it again.
    m_hoverX.reset();
    updateExtent();
    update();
}

void FaultChart::setAxisTitles(const QString& xTitle, const QString& yTitle)
{
    m_ownTitles = true;
    m_xTitle = xTitle;
    m_yTitle = yTitle;
    update();
}

// No repaint is needed, since the label is used only in the tooltip text.
void FaultChart::setPointLabel(const QString& label)
{
    m_ownPointLabel = true;
    m_pointLabel = label;
}

void FaultChart::setMarkerLine(double x, const QString& label)
{
    m_markerX = x;
    m_markerLabel = label;
    // The marker line takes part in the x range, so it stays in view even when it lies outside the
    // series.
    updateExtent();
    update();
}

void FaultChart::clearMarkerLine()
{
    m_markerX.reset();
    m_markerLabel.clear();
    updateExtent();
    update();
}

void FaultChart::setHighlights(std::vector<QPointF> points, const QString& label)
{
    m_highlights = std::move(points);
    m_highlightLabel = label;
    updateExtent();
    update();
}

void FaultChart::clearHighlights()
{
    setHighlights({}, QString());
}

// Recomputes the raw range of the data and whether the x values are whole numbers. It has to run
// after each change to m_series, m_highlights or m_markerX, because layoutFor takes its axes from
// these results.
void FaultChart::updateExtent()
{
    m_hasData = false;
    m_xIntegral = true;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool any = false;
    const auto include = [&](double x, double y) {
        if (!any) {
            xMin = xMax = x;
            yMin = yMax = y;
            any = true;
            return;
        }
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    };
    for (const Series& s : m_series) {
        const std::size_t n = pointCount(s);
        if (n == 0)
            continue;
        m_hasData = true;
        const auto [low, high] = std::minmax_element(s.cumulative.begin(),
                                                     s.cumulative.begin() + static_cast<std::ptrdiff_t>(n));
        // The first and last point give the x range, which relies on ascending x, while the y
        // range needs the search through the values. Which y is paired with which x doesn't
        // matter, as include treats the coordinates separately.
        include(xAt(s, 0), *low);
        include(xAt(s, n - 1), *high);
        // The condition stops the scan at the first fractional x, and the flag then stays false
        // for the series that follow. Implied positions are whole and need no scan.
        for (std::size_t i = 0; i < n && m_xIntegral && !s.x.empty(); ++i)
            m_xIntegral = integral(s.x[i]);
    }
    for (const QPointF& h : m_highlights) {
        include(h.x(), h.y());
        m_xIntegral = m_xIntegral && integral(h.x());
    }
    if (m_markerX) {
        // The marker line has no y of its own, so it passes a value already in range and widens
        // only the x axis.
        include(*m_markerX, any ? yMin : 0);
        m_xIntegral = m_xIntegral && integral(*m_markerX);
    }
    // With nothing to show the axes still need a range. The x axis gets 0 to 1 here, and y, left
    // at 0 to 0, is widened to 0 to 1 by niceTicks.
    if (!any) {
        xMin = 0;
        xMax = 1;
    }
    // Faults are counted from zero.
    m_xMin = xMin;
    m_xMax = xMax;
    m_yMin = std::min(0.0, yMin);
    m_yMax = yMax;
}

// Returns ascending ticks that enclose lo and hi, with the smallest step of 1, 2 or 5 times a
// power of ten that needs no more than maxTicks of them. For 0 to 87 and six ticks, step 10 would
// need ten ticks, while step 20 gives 0, 20, 40, 60, 80, 100.
std::vector<double> FaultChart::niceTicks(double lo, double hi, int maxTicks, bool integer)
{
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return {};
    if (lo > hi)
        std::swap(lo, hi);
    // A single value gets a range of length one, since the logarithm below needs a positive
    // length.
    if (hi == lo)
        hi = lo + 1;
    // An axis needs two ends, and maxTicks - 1 is a divisor below.
    maxTicks = std::max(maxTicks, 2);
    static const int mantissas[] = {1, 2, 5};
    // The search starts a decade below the ideal step, and steps are tried in rising order, so the
    // first that fits is the smallest. For 0 to 87 and six ticks the ideal is 17.4 and the search
    // starts at 1.
    int e = static_cast<int>(std::floor(std::log10((hi - lo) / (maxTicks - 1)))) - 1;
    // An exponent of at least zero keeps the step at 1 or more, so a count axis has no fractional
    // ticks.
    if (integer)
        e = std::max(e, 0);
    for (; e <= 300; ++e) {
        // The tick k is k·m·10^e, computed so that 0.1 steps give 0.3, not 0.30000000000000004.
        const double unit = std::pow(10.0, std::abs(e));
        for (const int m : mantissas) {
            const auto tick = [&](long long k) {
                return e >= 0 ? static_cast<double>(k * m) * unit : static_cast<double>(k * m) / unit;
            };
            const double step = tick(1);
            // The small tolerance absorbs division error: 0.3 / 0.1 comes out just below 3, and a
            // bare floor would add a needless tick at 0.2. The end is treated likewise.
            const double first = std::floor(lo / step + 1e-9);
            const double last = std::ceil(hi / step - 1e-9);
            if (last - first + 1 > maxTicks)
                continue;
            std::vector<double> ticks;
            for (long long k = static_cast<long long>(first); k <= static_cast<long long>(last); ++k)
                ticks.push_back(tick(k));
            return ticks;
        }
    }
    return {lo, hi};
}

// The series come in drawing order with their index, then the highlights with -1, which drawLegend
// takes as the sign for a ring. Layout and drawing both use this list, so they agree on count and
// order.
std::vector<FaultChart::LegendEntry> FaultChart::legendEntries() const
{
    std::vector<LegendEntry> entries;
    for (int i = 0; i < static_cast<int>(m_series.size()); ++i)
        entries.push_back({m_series[i].name, i});
    if (!m_highlights.empty() && !m_highlightLabel.isEmpty())
        entries.push_back({m_highlightLabel, -1});
    return entries;
}

// Works out the geometry without drawing. The metrics are a parameter because render passes those
// of its painter's device, while the mouse code passes the widget's own.
FaultChart::Layout FaultChart::layoutFor(const QSize& size, const QFontMetrics& fm) const
{
    Layout layout;
    const int width = size.width();
    const int height = size.height();
    const int h = fm.height();
    const int rowHeight = h + 4;
    // Half a text height leaves room for the upper half of the topmost y label, and a marker line
    // adds a row for its label. With a text height of 16 the top is 16, or 36 with the marker
    // line.
    const int top = Pad + h / 2 + (m_markerX ? h + 4 : 0);
    const int xAxisHeight = TickLength + 2 + h + 4 + h; // tick labels and title

    const auto makeAxis = [](double lo, double hi, int maxTicks, bool integer) {
        Axis axis;
        axis.ticks = niceTicks(lo, hi, maxTicks, integer);
        // The axis ends at its outer ticks, not at the data, so the data lies within the plot and
        // both ends carry a label.
        axis.lo = axis.ticks.front();
        axis.hi = axis.ticks.back();
        const double step = axis.ticks.size() > 1 ? axis.ticks[1] - axis.ticks[0] : 1;
        // Just enough decimals to tell the ticks apart: a step of 0.05 gives ceil(1.30) = 2 and
        // 0.5 gives 1. The subtraction keeps rounding error from turning the 1 of step 0.1 into 2.
        axis.decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
        return axis;
    };
    // The y axis for a plot of the given height, and the left edge its labels leave.
    const auto yAxisFor = [&](int plotHeight, int* left) {
        // This allows about one tick per 1.6 text heights: a plot 128 pixels high with text of 16
        // gets up to 6.
        Axis axis = makeAxis(m_yMin, m_yMax, std::clamp(plotHeight * 5 / (8 * h) + 1, 2, 11), true);
        int labelWidth = 0;
        for (const double t : axis.ticks)
            labelWidth = std::max(labelWidth, fm.horizontalAdvance(tickText(t, axis.decimals)));
        *left = Pad + h + 6 + labelWidth + TickLength + 2;
        return axis;
    };

    // The legend goes beside the plot while the plot keeps half the width,
    // otherwise below it in as many columns as fit; but beside it again
    // where below it would leave the plot too low.
    const std::vector<LegendEntry> entries = legendEntries();
    const int count = static_cast<int>(entries.size());
    int entryWidth = 0;
    for (const LegendEntry& e : entries)
        entryWidth = std::max(entryWidth, SampleWidth + 6 + fm.horizontalAdvance(e.text));
    const int besideWidth = entryWidth + 2 * LegendPad;
    const int besideHeight = count * rowHeight + 2 * LegendPad;
    const int columnWidth = entryWidth + 16;
    // Each column but the last is followed by a gap of 16, hence the 16 added to the free width.
    // For width 400 and entries of 80 this gives 388 / 96 = 4 columns, which take 368 of the 372
    // pixels available.
    const int columns = count == 0 ? 1 : std::clamp((width - 2 * Pad - 2 * LegendPad + 16) / columnWidth, 1, count);
    const int belowWidth = columns * columnWidth - 16 + 2 * LegendPad;
    // The division rounds up: five entries in two columns take three rows.
    const int belowHeight = (count + columns - 1) / columns * rowHeight + 2 * LegendPad;
    const int besideBottom = height - Pad - xAxisHeight;
    const int belowBottom = besideBottom - belowHeight - 8;
    if (count > 0) {
        int left = 0;
        // A trial run for the legend beside the plot. The labels depend on the plot's height, and
        // only the left edge they leave is needed here.
        yAxisFor(besideBottom - top, &left);
        const int besidePlotWidth = width - left - LegendGap - besideWidth - Pad;
        // At width 500 the plot must keep 250 pixels for the legend to stay beside it. If it would
        // keep only 200, the legend goes below, unless that leaves the plot under 80 pixels high.
        layout.legendBelow = besidePlotWidth < std::max(180, width / 2)
                             && !(belowBottom - top < 80 && besidePlotWidth >= 100);
        layout.legendColumns = layout.legendBelow ? columns : 1;
    }
    const int legendWidth = layout.legendBelow ? belowWidth : besideWidth;
    const int legendHeight = layout.legendBelow ? belowHeight : besideHeight;

    const int plotHeight = std::max((layout.legendBelow ? belowBottom : besideBottom) - top, 10);
    int left = 0;
    // The y axis is built again for the final height, because a legend below takes height away and
    // so may change the ticks and the label width.
    layout.y = yAxisFor(plotHeight, &left);
    // The x ticks aren't known yet: their number depends on the plot's width, which depends on the
    // right margin, which depends on the label width. The data's ends, rounded outwards, serve as
    // an estimate and break that circle.
    const int xLabelWidth = std::max(fm.horizontalAdvance(valueText(std::ceil(m_xMax))),
                                     fm.horizontalAdvance(valueText(std::floor(m_xMin))));
    // Room for half the last x label; beside the legend, clear of it.
    const int right = layout.legendBelow || count == 0 ? std::max(Pad, xLabelWidth / 2 + 2)
                                                       : std::max(LegendGap, xLabelWidth / 2 + 6) + legendWidth + Pad;
    const int plotWidth = std::max(width - left - right, 10);
    const int spacing = std::max(48, xLabelWidth + 24);
    layout.x = makeAxis(m_xMin, m_xMax, std::clamp(plotWidth / spacing + 1, 2, 11), m_xIntegral);
    layout.plot = QRect(left, top, plotWidth, plotHeight);

    if (count > 0) {
        if (layout.legendBelow) {
            // The legend is centred under the plot but kept inside the widget. The inner maximum
            // keeps the limits in order, as std::clamp requires, when the legend is wider than the
            // widget; it then starts at the left padding.
            const int x = std::clamp(layout.plot.center().x() - legendWidth / 2, Pad,
                                     std::max(Pad, width - Pad - legendWidth));
            layout.legend = QRect(x, layout.plot.bottom() + 1 + xAxisHeight + 8, legendWidth, legendHeight);
        } else {
            // When the plot is held at its minimum width, the legend is pushed past the right edge
            // rather than laid over the plot.
            layout.legend = QRect(std::max(width - Pad - legendWidth, layout.plot.right() + 1 + LegendGap), top,
                                  legendWidth, legendHeight);
        }
    }
    return layout;
}

FaultChart::Layout FaultChart::currentLayout() const
{
    return layoutFor(size(), QFontMetrics(font(), this));
}

QRect FaultChart::plotRect() const
{
    return currentLayout().plot;
}

QRect FaultChart::legendRect() const
{
    return currentLayout().legend;
}

// Goes through the same layout and mapping as render, so the result is where the point is drawn at
// the widget's current size.
QPointF FaultChart::pointAt(double x, double y) const
{
    const Layout layout = currentLayout();
    const Mapping m = mappingFor(layout.plot, layout.x.lo, layout.x.hi, layout.y.lo, layout.y.hi);
    return {m.px(x), m.py(y)};
}

qreal FaultChart::lineWidth(int series) const
{
    // The earlier lines are wider, so that a later line drawn over an equal
    // one leaves its edges in sight.
    const int n = static_cast<int>(m_series.size());
    const int below = std::min(n - 1 - series, 4);
    // Three series get widths 4.2, 3.0 and 1.8. With more lines the steps shrink, so that the
    // widest stays at 5.4 or less: for five series the step is 0.9.
    return 1.8 + std::min(1.2, 3.6 / std::max(n - 1, 1)) * below;
}

// A marker set on the series wins. Otherwise the shapes go round by index, so the eighth series
// has the first one's circle again; its place along the line and its colour then tell them apart.
FaultChart::Marker FaultChart::markerOf(int series) const
{
    const Marker chosen = m_series[series].marker;
    if (chosen != Marker::Auto)
        return chosen;
    static const Marker order[] = {Marker::Circle,  Marker::Square,           Marker::Triangle, Marker::Diamond,
                                   Marker::Cross,   Marker::InvertedTriangle, Marker::Plus};
    return order[series % 7];
}

void FaultChart::render(QPainter& p, const QSize& size, bool interactive) const
{
    // The font is set before the metrics are read, so that the layout is measured with the font
    // and device that draw the text.
    p.setFont(font());
    const QFontMetrics fm = p.fontMetrics();
    const Layout layout = layoutFor(size, fm);
    const QRect plot = layout.plot;
    const Mapping m = mappingFor(plot, layout.x.lo, layout.x.hi, layout.y.lo, layout.y.hi);
    const int h = fm.height();

    p.fillRect(QRect(QPoint(), size), Qt::white);

    // The grid, the frame and the axes with their ticks.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(GridColour, 1));
    for (const double t : layout.x.ticks) {
        const int x = qRound(m.px(t));
        p.drawLine(x, plot.top(), x, plot.bottom());
    }
    for (const double t : layout.y.ticks) {
        const int y = qRound(m.py(t));
        p.drawLine(plot.left(), y, plot.right(), y);
    }
    p.setPen(FrameColour);
    p.drawLine(plot.topLeft(), plot.topRight());
    p.drawLine(plot.topRight(), plot.bottomRight());
    p.setPen(AxisColour);
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    for (const double t : layout.x.ticks) {
        const int x = qRound(m.px(t));
        p.setPen(AxisColour);
        p.drawLine(x, plot.bottom(), x, plot.bottom() + TickLength);
        const QString text = tickText(t, layout.x.decimals);
        const int w = fm.horizontalAdvance(text);
        p.setPen(TextColour);
        p.drawText(QRect(x - w / 2 - 1, plot.bottom() + TickLength + 2, w + 2, h), Qt::AlignCenter, text);
    }
    for (const double t : layout.y.ticks) {
        const int y = qRound(m.py(t));
        p.setPen(AxisColour);
        p.drawLine(plot.left() - TickLength, y, plot.left(), y);
        p.setPen(TextColour);
        p.drawText(QRect(0, y - h / 2, plot.left() - TickLength - 2, h), Qt::AlignRight | Qt::AlignVCenter,
                   tickText(t, layout.y.decimals));
    }
    p.setPen(TextColour);
    p.drawText(QRect(plot.left(), plot.bottom() + TickLength + 2 + h + 4, plot.width(), h), Qt::AlignCenter,
               fm.elidedText(m_xTitle, Qt::ElideRight, plot.width()));
    // After the turn by -90 degrees the local x axis runs up the widget and y runs to the right.
    // The rectangle's width is therefore the plot's height, and the title fills one text height
    // from the left padding.
    p.save();
    p.translate(Pad, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, 0, plot.height(), h), Qt::AlignCenter,
               fm.elidedText(m_yTitle, Qt::ElideRight, plot.height()));
    p.restore();

    p.setRenderHint(QPainter::Antialiasing, true);
    if (m_markerX) {
        const double x = m.px(*m_markerX);
        p.setPen(QPen(MarkerLineColour, 1.5, Qt::DashLine));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (!m_markerLabel.isEmpty()) {
            const int w = fm.horizontalAdvance(m_markerLabel);
            // The label is centred on the line but shifted inwards near the widget's sides, so it
            // isn't cut off.
            const int left = std::clamp(qRound(x) - w / 2, Pad, std::max(Pad, size.width() - Pad - w));
            p.setPen(TextColour);
            // This is the row that layoutFor adds to the top margin for a marker line; by its
            // formula the label starts exactly at the padding.
            p.drawText(QRect(left, plot.top() - h / 2 - 4 - h, w + 1, h), Qt::AlignCenter, m_markerLabel);
        }
    }
    if (interactive && m_hoverX) {
        p.setPen(QPen(HoverColour, 1));
        const double x = m.px(*m_hoverX);
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }

    if (!m_hasData) {
        p.setPen(AxisColour);
        p.drawText(plot, Qt::AlignCenter, tr("Нет данных"));
    } else {
        p.save();
        // Seven more pixels on each side keep markers on the plot's edge whole: the diamond of
        // size 9 reaches 5.4 pixels up and down from its centre.
        p.setClipRect(plot.adjusted(-7, -7, 7, 7));
        const int n = static_cast<int>(m_series.size());
        for (int i = 0; i < n; ++i) {
            const Series& s = m_series[i];
            if (pointCount(s) == 0)
                continue;
            // The lines are drawn in order, each over the earlier and wider ones, see lineWidth.
            // The bevel join avoids the long points that a mitred join makes at sharp bends.
            p.setPen(QPen(s.color, lineWidth(i), s.style, Qt::FlatCap, Qt::BevelJoin));
            p.drawPolyline(trace(s, m));
        }
        // The markers above all lines, each line's at other places than the
        // others', so that lines lying on each other still show every one.
        // A short line has a dot on every point and its marker on every
        // n-th point, shifted from one line to the next; a long one has
        // markers at intervals, shifted likewise.
        const auto sparse = [&](const Series& s, std::size_t count) {
            // The test uses the average distance: 11 points over 120 pixels are 12 apart and count
            // as sparse, 101 points over 500 are not. A single point is sparse, and testing that
            // first avoids a division by zero.
            return count < 2 || (m.px(xAt(s, count - 1)) - m.px(xAt(s, 0))) / double(count - 1) >= SparsePixels;
        };
        // The dots have a pass of their own, so that no line's dots cover the larger markers of
        // another.
        for (int i = 0; i < n; ++i) {
            const Series& s = m_series[i];
            const std::size_t count = pointCount(s);
            if (count == 0 || markerOf(i) == Marker::None || !sparse(s, count))
                continue;
            for (std::size_t k = 0; k < count; ++k)
                drawMarker(p, Marker::Circle, QPointF(m.px(xAt(s, k)), m.py(s.cumulative[k])), 5, s.color);
        }
        for (int i = 0; i < n; ++i) {
            const Series& s = m_series[i];
            const std::size_t count = pointCount(s);
            const Marker shape = markerOf(i);
            if (count == 0 || shape == Marker::None)
                continue;
            if (sparse(s, count)) {
                // With three series the second has its marker on points 1, 4, 7 and so on, counted
                // from zero. A series too short to reach its first turn shows only its dots.
                for (std::size_t k = static_cast<std::size_t>(i) % n; k < count; k += static_cast<std::size_t>(n))
                    drawMarker(p, shape, QPointF(m.px(xAt(s, k)), m.py(s.cumulative[k])), 9, s.color);
                continue;
            }
            const double from = xAt(s, 0);
            const double to = xAt(s, count - 1);
            // The first marker is shifted by an equal share of the spacing: three series start 10,
            // 30 and 50 pixels from the plot's left edge and go on in steps of 60.
            for (double x = plot.left() + MarkerSpacing * (i + 0.5) / n; x <= plot.right(); x += MarkerSpacing) {
                const double dataX = m.dataX(x);
                if (dataX < from || dataX > to)
                    continue;
                // The marker moves from the even position to the nearest real point, so it marks a
                // value that exists and not one between two points.
                const std::size_t k = nearestIndex(s, dataX);
                drawMarker(p, shape, QPointF(m.px(xAt(s, k)), m.py(s.cumulative[k])), 8, s.color);
            }
        }
        for (const QPointF& point : m_highlights)
            drawRing(p, QPointF(m.px(point.x()), m.py(point.y())));
        // This lifts the clipping, which would otherwise hide the legend outside the plot.
        p.restore();
    }

    drawLegend(p, layout, fm);
}

// The entry width, the row height and the gap of 16 are computed as in layoutFor, which sized the
// box. A change to one has to be made in the other too, or the entries won't fit their frame.
void FaultChart::drawLegend(QPainter& p, const Layout& layout, const QFontMetrics& fm) const
{
    const std::vector<LegendEntry> entries = legendEntries();
    if (entries.empty())
        return;
    int entryWidth = 0;
    for (const LegendEntry& e : entries)
        entryWidth = std::max(entryWidth, SampleWidth + 6 + fm.horizontalAdvance(e.text));
    const int rowHeight = fm.height() + 4;
    const QRect box = layout.legend;

    p.setPen(FrameColour);
    p.setBrush(Qt::white);
    // A one-pixel outline reaches one pixel beyond the rectangle's size on the right and below, so
    // the rectangle is reduced by one to stay within the box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < static_cast<int>(entries.size()); ++k) {
        // The entries fill row after row: with three columns, entry 4 stands in the second row and
        // second column.
        const int x = box.left() + LegendPad + (k % layout.legendColumns) * (entryWidth + 16);
        const int y = box.top() + LegendPad + (k / layout.legendColumns) * rowHeight;
        const QPointF middle(x + SampleWidth / 2.0, y + rowHeight / 2.0);
        const LegendEntry& e = entries[k];
        if (e.series >= 0) {
            const Series& s = m_series[e.series];
            // The width is capped at 3, so that the widest lines don't crowd the marker in the
            // short sample.
            p.setPen(QPen(s.color, std::min<qreal>(lineWidth(e.series), 3), s.style, Qt::RoundCap));
            p.drawLine(QPointF(x + 1, middle.y()), QPointF(x + SampleWidth - 1, middle.y()));
            if (markerOf(e.series) != Marker::None)
                drawMarker(p, markerOf(e.series), middle, 8, s.color);
        } else {
            drawRing(p, middle);
        }
        p.setPen(TextColour);
        p.drawText(QRect(x + SampleWidth + 6, y, entryWidth - SampleWidth - 6, rowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, e.text);
    }
}

void FaultChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, size(), true);
}

// Takes the nearest point of each series that has points and keeps the closest of them; on a tie
// the earlier series wins. The result is empty when no series has a point.
std::optional<double> FaultChart::nearestX(double x) const
{
    std::optional<double> best;
    for (const Series& s : m_series) {
        if (pointCount(s) == 0)
            continue;
        const double candidate = xAt(s, nearestIndex(s, x));
        if (!best || std::fabs(candidate - x) < std::fabs(*best - x))
            best = candidate;
    }
    return best;
}

QString FaultChart::toolTipForX(double x) const
{
    const std::optional<double> at = nearestX(x);
    if (!at)
        return {};
    QStringList values;
    for (const Series& s : m_series) {
        if (pointCount(s) == 0)
            continue;
        const std::size_t k = nearestIndex(s, *at);
        // Series without a point at this x are left out rather than shown with a neighbour's
        // value. Exact comparison works because *at was itself produced by xAt.
        if (xAt(s, k) == *at)
            values << QStringLiteral("%1 %2").arg(s.name, valueText(s.cumulative[k]));
    }
    QString text = m_pointLabel.isEmpty() ? valueText(*at) : m_pointLabel + QLatin1Char(' ') + valueText(*at);
    text += QStringLiteral(": ") + values.join(QStringLiteral(", "));
    const bool highlighted = std::any_of(m_highlights.begin(), m_highlights.end(),
                                         [&](const QPointF& h) { return h.x() == *at; });
    if (highlighted && !m_highlightLabel.isEmpty())
        text += QStringLiteral(" — ") + m_highlightLabel;
    return text;
}

QString FaultChart::toolTipAt(const QPoint& pos) const
{
    const Layout layout = currentLayout();
    // The empty text outside the plot tells mouseMoveEvent to hide both the tooltip and the hover
    // line.
    if (!layout.plot.contains(pos))
        return {};
    const Mapping m = mappingFor(layout.plot, layout.x.lo, layout.x.hi, layout.y.lo, layout.y.hi);
    return toolTipForX(m.dataX(pos.x()));
}

void FaultChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const QString text = toolTipAt(pos);
    std::optional<double> hover;
    if (text.isEmpty()) {
        QToolTip::hideText();
    } else {
        const Layout layout = currentLayout();
        const Mapping m = mappingFor(layout.plot, layout.x.lo, layout.x.hi, layout.y.lo, layout.y.hi);
        hover = nearestX(m.dataX(pos.x()));
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
    }
    // Neighbouring pixels often share the nearest point, so a repaint is asked for only when that
    // point changes.
    if (hover != m_hoverX) {
        m_hoverX = hover;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

// No further move events come once the pointer has left, so the hover line must be taken away
// here.
void FaultChart::leaveEvent(QEvent* event)
{
    if (m_hoverX) {
        m_hoverX.reset();
        update();
    }
    QWidget::leaveEvent(event);
}

// Draws the chart at the widget's size without the hover line. A null image comes back when none
// can be made, for example for an empty size, and no painter is opened on it.
QImage FaultChart::picture() const
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // The widget's resolution, so that the text has the size it has on screen.
    image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    render(painter, size(), false);
    return image;
}

// Writes the chart in the format named by the suffix, in upper or lower case. On failure it
// returns false and, if error isn't null, puts a message for the user there.
bool FaultChart::saveTo(const QString& fileName, QString* error) const
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = tr("Не удалось сохранить график в файл %1: %2.")
                         .arg(QuoteOutside(QDir::toNativeSeparators(fileName)), reason);
        return false;
    };
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg"))
        return fail(tr("формат задаётся расширением имени: .png или .svg"));
    if (size().isEmpty())
        return fail(tr("у графика нет размера"));

    // The picture is made in memory first; SaveFileBytes then puts it in
    // place only when it is written completely, and says why it is not.
    QByteArray bytes;
    {
        // The inner block closes the buffer before the bytes are passed on.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (suffix == QLatin1String("png")) {
            if (!picture().save(&buffer, "PNG"))
                return fail(tr("не удалось построить изображение"));
        } else {
            QSvgGenerator generator;
            generator.setOutputDevice(&buffer);
            // Size and view box are equal, so one SVG unit is one widget pixel, and the widget's
            // resolution keeps the text in proportion to the layout.
            generator.setSize(size());
            generator.setViewBox(QRect(QPoint(), size()));
            generator.setResolution(logicalDpiX());
            generator.setTitle(m_yTitle);
            QPainter painter;
            if (!painter.begin(&generator))
                return fail(tr("не удалось построить изображение"));
            render(painter, size(), false);
            // The generator completes the document when painting ends, so the bytes are whole only
            // after this call.
            painter.end();
        }
    }
    try {
        SaveFileBytes(bytes, fileName);
    } catch (const FileError& e) {
        if (error)
            *error = e.text();
        return false;
    }
    return true;
}

// Asks for a file name, saves there and shows the reason if that fails. It returns true only after
// a successful save; cancelling gives false without a message.
bool FaultChart::saveWithDialog()
{
    SavePictureDialog dialog(this);
    dialog.setWindowTitle(tr("Сохранить график"));
    dialog.setNameFilter(QStringLiteral("PNG (*.png);;SVG (*.svg)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The default suffix follows the chosen filter, because the suffix is what decides the format
    // in saveTo.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QLatin1String("*.svg")) ? QStringLiteral("svg")
                                                                        : QStringLiteral("png"));
    });
    dialog.setInitialDir(PictureStartFolder(lastSaveFolder(), QCoreApplication::applicationDirPath()));
    if (!dialog.execute())
        return false;
    QString name = dialog.fileName();
    // A name without a suffix, such as "faults", becomes "faults.png" or "faults.svg" by the
    // current filter. Another suffix is left as typed, and saveTo then refuses it with a message.
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + dialog.defaultSuffix();
    QString error;
    if (!saveTo(name, &error)) {
        ShowMessage(MessageType::Error, error);
        return false;
    }
    // The folder is remembered only after a successful save, so a place that couldn't be written
    // to isn't offered next time.
    lastSaveFolder() = QFileInfo(name).absolutePath();
    return true;
}
