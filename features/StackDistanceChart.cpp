/*
 * Shows how far down the LRU stack a run's page references fall, as a histogram, and the size of
 * its working set over time, as a curve on a second tab, with a text summary below both. Either a
 * reference string comes in and both results are computed from it, or ready results come in and
 * the window is then fixed. The plot keeps the histogram and the optional frame count, while the
 * outer widget keeps the references and the working set. Bars are worked out anew from the current
 * width for layout, painting and tool tips alike. The texts are rebuilt after each change of data,
 * frames or language, so they follow what is drawn.
 */
#include "features/StackDistanceChart.h"

#include "features/FaultChart.h"
#include "io/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Pad = 8;
constexpr int TickLength = 4;
constexpr int BarPixels = 3;    // the narrowest bar
// The window a new reference string starts with, cut to the length of a shorter string.
constexpr int DefaultWindow = 1000;
constexpr int MostFrequentShown = 3;

const QColor TextColour(0x20, 0x20, 0x20);
const QColor AxisColour(0x50, 0x50, 0x50);
const QColor GridColour(0xe6, 0xe6, 0xe6);
const QColor HitColour(0x1f, 0x77, 0xb4);
const QColor FaultColour(0xff, 0x7f, 0x0e);
const QColor MarkerLineColour(0x55, 0x55, 0x55);
const QColor WorkingSetColour(0x2c, 0xa0, 0x2c);

QString number(qint64 v)
{
    return LanguageLocale().toString(v);
}

// A hit's bar is filled, a fault's hatched over a light fill: told apart by
// more than the colour.
void setBarBrush(QPainter& p, bool hits)
{
    p.setPen(QPen(hits ? HitColour.darker(130) : FaultColour.darker(140), 1));
    p.setBrush(hits ? QBrush(HitColour) : QBrush(FaultColour.lighter(150)));
}

// A fault's bar takes two passes: the outlined light fill, then the hatching without an outline,
// whose gaps let the fill show through. The painter is left with no pen after a fault's bar, so a
// caller must set one before it draws lines or text.
void drawBar(QPainter& p, const QRectF& r, bool hits)
{
    setBarBrush(p, hits);
    p.drawRect(r);
    if (!hits) {
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(FaultColour.darker(150), Qt::BDiagPattern));
        p.drawRect(r);
    }
}

// Gives the free functions here a tr() in the context of StackDistanceChart, so that their strings
// are translated together with the widget's own.
class Text {
    Q_DECLARE_TR_FUNCTIONS(StackDistanceChart)
};

QString rangeText(int first, int last)
{
    return first == last ? Text::tr("Расстояние %1").arg(number(first))
                         : Text::tr("Расстояния %1–%2").arg(number(first), number(last));
}

} // namespace

// The white background comes from the palette and the auto fill; paintEvent() draws only what lies
// on it.
StackDistancePlot::StackDistancePlot(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(tr("Гистограмма расстояний в стеке LRU"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

QSize StackDistancePlot::sizeHint() const
{
    return {520, 320};
}

QSize StackDistancePlot::minimumSizeHint() const
{
    return {240, 160};
}

void StackDistancePlot::setHistogram(StackDistanceHistogram histogram)
{
    m_histogram = std::move(histogram);
    update();
}

// No value means that hits and faults are not told apart: all bars get the hit colour, and the
// marker line and the legend's two items are left out.
void StackDistancePlot::setFrames(std::optional<int> frames)
{
    m_frames = frames;
    update();
}

// The left margin holds the turned title, the widest count with one digit to spare and the tick.
// The right one leaves room for half of the last x label, which is centred on its tick. The lower
// bounds of 10 keep the scales usable when the widget is smaller than its margins.
QRect StackDistancePlot::plotRect() const
{
    const QFontMetrics fm(font());
    const int line = fm.height();
    qint64 largest = 0;
    for (const Bar& bar : bars())
        largest = std::max(largest, bar.references);
    const int tickWidth = fm.horizontalAdvance(number(std::max<qint64>(largest, 10)) + QStringLiteral("0"));
    const int left = Pad + line + Pad / 2 + tickWidth + TickLength;
    const int top = Pad + line + Pad; // the legend's line
    const int bottom = Pad + line + Pad / 2 + line + TickLength;
    return QRect(left, top, std::max(width() - left - Pad - fm.horizontalAdvance(QStringLiteral("00000")) / 2, 10),
                 std::max(height() - top - bottom, 10));
}

// Must not call plotRect(), which itself calls this to find the tallest bar: the two would recurse
// without end. The estimate depends on the width and the font only, so layout, painting and tool
// tips get the same bars.
std::vector<StackDistancePlot::Bar> StackDistancePlot::bars() const
{
    const QFontMetrics fm(font());
    // The width the plot has before its left margin, which depends on the
    // bars' heights: taken as the tick column of a six-digit count.
    const int guess = width() - 2 * Pad - fm.height() - fm.horizontalAdvance(QStringLiteral("0000000")) - TickLength;
    return barsFor(std::max(guess, 10));
}

// Joins neighbouring distances when there are too many for bars of BarPixels each. With 250
// distances on 300 pixels at most 100 bars fit, so a bar spans 3 distances. With 10 frames the
// shift is 10 % 3 = 1, and the bars are 1, 2–4, 5–7, 8–10, 11–13 and so on: one ends exactly at
// 10.
std::vector<StackDistancePlot::Bar> StackDistancePlot::barsFor(int plotWidth) const
{
    const int distances = static_cast<int>(m_histogram.atDistance.size());
    std::vector<Bar> result;
    if (distances == 0)
        return result;
    const int most = std::max(plotWidth / BarPixels, 1);
    // Rounded up, so the span is at least 1 and the remainder below never divides by zero.
    const int span = (distances + most - 1) / most;
    // With a frame count, the first range is shorter so that one ends at
    // it: no bar holds both hits and faults.
    const int shift = m_frames && *m_frames > 0 ? *m_frames % span : 0;
    // The ranges follow each other without a gap, and the last is cut at the greatest distance.
    // The drawing and barAt() rely on both.
    for (int first = 1; first <= distances;) {
        Bar bar;
        bar.first = first;
        bar.last = std::min(first == 1 && shift > 0 ? shift : first + span - 1, distances);
        first = bar.last + 1;
        // Distances count from 1, the vector from 0: distance d is at index d - 1.
        for (int d = bar.first; d <= bar.last; ++d)
            bar.references += m_histogram.atDistance[d - 1];
        result.push_back(bar);
    }
    return result;
}

// The inverse of the x scale in paintEvent(). Only the column counts, not the bar's height, so a
// low or empty bar can be pointed at too. With bars for distances 1 to 4, the middle of the plot
// is 0.5 + 0.5 * 4 = 2.5, the border of 2 and 3, and goes to the bar on the right. The rectangle
// is one pixel larger to take in the right edge.
std::optional<std::size_t> StackDistancePlot::barAt(const QPoint& pos) const
{
    const QRect plot = plotRect();
    const std::vector<Bar> all = bars();
    if (all.empty() || !plot.adjusted(0, 0, 1, 1).contains(pos))
        return std::nullopt;
    const double x0 = 0.5;
    const double x1 = all.back().last + 0.5;
    const double d = x0 + (pos.x() - plot.left()) / double(std::max(plot.width(), 1)) * (x1 - x0);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (d < all[i].last + 0.5)
            return i;
    }
    // Reached at the right edge, where d equals the end of the last bar and the strict comparison
    // finds none.
    return all.size() - 1;
}

QString StackDistancePlot::toolTipAt(const QPoint& pos) const
{
    const auto i = barAt(pos);
    if (!i)
        return {};
    // The index still fits, since nothing that bars() depends on changes between the two calls.
    const Bar bar = bars()[*i];
    return tr("%1, обращений: %2").arg(rangeText(bar.first, bar.last), number(bar.references));
}

bool StackDistancePlot::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // The tip is dealt with here, so QWidget's own tool tip handling must not run after it.
        return true;
    }
    // Not returned from: the base class has to see the language change as well.
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(tr("Гистограмма расстояний в стеке LRU"));
        update();
    }
    return QWidget::event(event);
}

// Painted from back to front: the grid, the bars over it, then the axes over the feet of the bars,
// and the legend last. The scales must match barAt(), or the tool tips would name the wrong bar.
void StackDistancePlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics fm(font());
    const QRect plot = plotRect();
    const std::vector<Bar> all = bars();
    p.setPen(TextColour);
    if (all.empty()) {
        p.drawText(rect(), Qt::AlignCenter, tr("Нет обращений"));
        return;
    }
    // Starts at 1, so that the y scale does not divide by zero when all counts are zero.
    qint64 largest = 1;
    for (const Bar& bar : all)
        largest = std::max(largest, bar.references);
    const std::vector<double> yTicks = FaultChart::niceTicks(0, double(largest), 6, true);
    // The scale reaches the last tick or the tallest bar, whichever is higher, so no bar leaves
    // the plot.
    const double y1 = yTicks.empty() ? double(largest) : std::max(yTicks.back(), double(largest));
    // Distance d takes the strip from d - 0.5 to d + 0.5, which gives the first and the last bar
    // their full width.
    const double x0 = 0.5;
    const double x1 = all.back().last + 0.5;
    const auto px = [&](double x) { return plot.left() + (x - x0) / (x1 - x0) * plot.width(); };
    const auto py = [&](double y) { return plot.bottom() - y / y1 * plot.height(); };

    // The grid and the y ticks.
    for (const double t : yTicks) {
        const int y = int(std::lround(py(t)));
        p.setPen(GridColour);
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(AxisColour);
        p.drawLine(plot.left() - TickLength, y, plot.left(), y);
        const QString text = number(qint64(std::llround(t)));
        p.setPen(TextColour);
        p.drawText(QRect(0, y - fm.height() / 2, plot.left() - TickLength - 2, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, text);
    }
    // The bars.
    for (const Bar& bar : all) {
        // Testing the end of the range is enough, because barsFor() lets a bar end at the frame
        // count: a reference at distance d hits under LRU when there are at least d frames.
        const bool hits = !m_frames || bar.last <= *m_frames;
        const double left = px(bar.first - 0.5);
        const double right = px(bar.last + 0.5);
        const double top = py(double(bar.references));
        // An empty range is skipped, or its outline would leave a mark on the axis. One pixel is
        // taken off the width as a gap between bars, but at least one stays.
        if (bar.references > 0)
            drawBar(p, QRectF(left, top, std::max(right - left - 1, 1.0), plot.bottom() - top), hits);
    }
    // The axes, the x ticks and the titles.
    p.setPen(AxisColour);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    for (const double t : FaultChart::niceTicks(1, all.back().last, 8, true)) {
        // Ticks outside the distances are dropped; there is no bar at 0, for example.
        if (t < 1 || t > all.back().last)
            continue;
        const int x = int(std::lround(px(t)));
        p.setPen(AxisColour);
        p.drawLine(x, plot.bottom(), x, plot.bottom() + TickLength);
        p.setPen(TextColour);
        p.drawText(QRect(x - 40, plot.bottom() + TickLength, 80, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   number(qint64(t)));
    }
    p.drawText(QRect(plot.left(), height() - Pad - fm.height(), plot.width(), fm.height()), Qt::AlignCenter,
               tr("Расстояние в стеке LRU"));
    // The origin moves to the middle of the plot's height before the turn, so a rectangle centred
    // on it centres the title, which reads upwards. The restore brings back the plain coordinates
    // for the legend.
    p.save();
    p.translate(Pad, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, 0, plot.height(), fm.height()), Qt::AlignCenter, tr("Обращения"));
    p.restore();

    // The frame count's line, and the legend above the plot.
    int x = plot.left();
    const int legendY = Pad;
    // Draws the sample with drawBar(), so it looks like the bars it explains, and moves x on for
    // the next item. The pen is set after the sample because drawBar() may leave none.
    const auto legendItem = [&](bool hits, const QString& text) {
        drawBar(p, QRectF(x, legendY + 2, fm.height() - 4, fm.height() - 4), hits);
        x += fm.height();
        p.setPen(TextColour);
        p.drawText(QRect(x, legendY, fm.horizontalAdvance(text) + 2, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
        x += fm.horizontalAdvance(text) + 2 * Pad;
    };
    if (m_frames) {
        // The line stands between the last hit and the first fault, at 3.5 for 3 frames. When the
        // frame count reaches the greatest distance there is no fault to its right, and only the
        // legend tells the count.
        const int mx = int(std::lround(px(*m_frames + 0.5)));
        if (mx >= plot.left() && mx <= plot.right()) {
            p.setPen(QPen(MarkerLineColour, 1, Qt::DashLine));
            p.drawLine(mx, plot.top(), mx, plot.bottom());
        }
        legendItem(true, tr("попадания (кадров: %1)").arg(number(*m_frames)));
        legendItem(false, tr("сбои (кадров: %1)").arg(number(*m_frames)));
    }
    p.setPen(TextColour);
    // A first reference has no stack distance and so no bar; its count appears only as text.
    const QString cold = tr("первые обращения: %1").arg(number(m_histogram.coldMisses));
    // Only where it fits whole: the summary below says it too.
    if (fm.horizontalAdvance(cold) <= plot.right() - x)
        p.drawText(QRect(x, legendY, plot.right() - x, fm.height()), Qt::AlignRight | Qt::AlignVCenter, cold);
}

// The tabs and labels are made without text; retranslateUi() fills them in at the end, once all
// the widgets it touches exist.
StackDistanceChart::StackDistanceChart(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_views = new QTabWidget(this);
    m_plot = new StackDistancePlot(m_views);

    auto* workingSetPage = new QWidget(m_views);
    auto* pageLayout = new QVBoxLayout(workingSetPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* windowRow = new QHBoxLayout;
    m_windowLabel = new QLabel(workingSetPage);
    m_windowBox = new QSpinBox(workingSetPage);
    m_windowBox->setRange(1, 1);
    // A typed number takes effect when the entry is finished, not at each digit, since each change
    // computes the working set of the whole string again.
    m_windowBox->setKeyboardTracking(false);
    m_windowLabel->setBuddy(m_windowBox);
    windowRow->addWidget(m_windowLabel);
    windowRow->addWidget(m_windowBox);
    windowRow->addStretch(1);
    m_workingSetChart = new FaultChart(workingSetPage);
    pageLayout->addLayout(windowRow);
    pageLayout->addWidget(m_workingSetChart, 1);

    m_views->addTab(m_plot, QString());
    m_views->addTab(workingSetPage, QString());
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(m_views, 1);
    layout->addWidget(m_summary);

    // After setData() there are no references to compute from, and an update would replace the
    // given working set with an empty one.
    connect(m_windowBox, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
        if (!m_references.empty())
            updateWorkingSet();
    });
    retranslateUi();
}

void StackDistanceChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// The tab numbers follow the order of the addTab() calls in the constructor.
void StackDistanceChart::retranslateUi()
{
    setAccessibleName(tr("Расстояния в стеке и рабочее множество"));
    m_views->setAccessibleName(tr("Виды: расстояния в стеке, рабочее множество"));
    m_views->setAccessibleDescription(
        tr("Сколько обращений попадает на каждой глубине стека LRU, и сколько разных страниц в окне последних обращений"));
    m_views->setTabText(0, tr("Расстояния в стеке"));
    m_views->setTabText(1, tr("Рабочее множество"));
    m_windowLabel->setText(tr("Окно &τ, обращений:"));
    m_windowBox->setAccessibleName(tr("Окно рабочего множества τ, обращений"));
    m_windowBox->setAccessibleDescription(tr("Рабочее множество считается по стольким последним обращениям"));
    m_workingSetChart->setAccessibleName(tr("График размера рабочего множества"));
    m_workingSetChart->setAxisTitles(tr("Обращения"), tr("Страниц в рабочем множестве"));
    m_workingSetChart->setPointLabel(tr("Обращение"));
    m_summary->setAccessibleName(tr("Сводка расстояний и рабочего множества"));
    m_summary->setAccessibleDescription(tr("Обращения, первые обращения, частые расстояния и размер рабочего множества"));
    // The curve's name holds translated text, so the series is taken out, renamed and put back;
    // its values need no new computation.
    if (!m_workingSet.sizes.empty()) {
        std::vector<FaultChart::Series> series = m_workingSetChart->series();
        if (!series.empty())
            series.front().name = tr("w(t, τ), τ = %1").arg(number(m_workingSet.window));
        m_workingSetChart->setSeries(std::move(series));
    }
    updateTexts();
}

// The stack distances do not depend on the window, so they are computed once here, while a change
// of the window repeats only the working set. 5000 references start with a window of 1000, 300
// with one of 300, and an empty string leaves the box at 1.
void StackDistanceChart::setReferences(std::vector<PageNumber> references)
{
    m_references = std::move(references);
    m_plot->setHistogram(StackDistances(m_references));
    const int length = std::max(static_cast<int>(m_references.size()), 1);
    // Without this the new range and value could each start an update of their own. The call below
    // is needed in any case, as an unchanged value sends no signal.
    const QSignalBlocker blocker(m_windowBox);
    m_windowBox->setRange(1, length);
    m_windowBox->setValue(std::min(DefaultWindow, length));
    updateWorkingSet();
}

// For results computed elsewhere. The references are cleared so that the box's handler does
// nothing, and the box is disabled because another window could not be computed. A later
// setReferences() enables it again through updateWorkingSet().
void StackDistanceChart::setData(StackDistanceHistogram histogram, WorkingSetSizes workingSet)
{
    m_references.clear();
    m_plot->setHistogram(std::move(histogram));
    m_workingSet = std::move(workingSet);
    const QSignalBlocker blocker(m_windowBox);
    m_windowBox->setRange(1, std::max(m_workingSet.window, 1));
    m_windowBox->setValue(m_workingSet.window);
    m_windowBox->setEnabled(false);
    FaultChart::Series series;
    series.name = tr("w(t, τ), τ = %1").arg(number(m_workingSet.window));
    series.color = WorkingSetColour;
    series.marker = FaultChart::Marker::None;
    // Copied, not moved: the summary and retranslateUi() still look at the sizes in m_workingSet.
    series.cumulative = m_workingSet.sizes;
    m_workingSetChart->setSeries({std::move(series)});
    updateTexts();
}

void StackDistanceChart::setFrames(std::optional<int> frames)
{
    m_plot->setFrames(frames);
    updateTexts();
}

// Goes through the box, which limits the value to its range and sends the signal that recomputes
// the working set; setting the present value again does nothing.
void StackDistanceChart::setWindow(int window)
{
    m_windowBox->setValue(window);
}

int StackDistanceChart::window() const
{
    return m_windowBox->value();
}

const StackDistanceHistogram& StackDistanceChart::histogram() const
{
    return m_plot->histogram();
}

// Takes the window from the box, so the box must have its range and value before this is called.
void StackDistanceChart::updateWorkingSet()
{
    m_windowBox->setEnabled(true);
    m_workingSet = WorkingSet(m_references, m_windowBox->value());
    FaultChart::Series series;
    series.name = tr("w(t, τ), τ = %1").arg(number(m_workingSet.window));
    series.color = WorkingSetColour;
    series.marker = FaultChart::Marker::None;
    series.cumulative = m_workingSet.sizes;
    m_workingSetChart->setSeries({std::move(series)});
    updateTexts();
}

// Each sentence after the first is added only when there is something to say: a distance that
// occurs, a frame count, a working set.
QString StackDistanceChart::summaryText() const
{
    const StackDistanceHistogram& h = histogram();
    if (h.references == 0)
        return tr("Нет обращений.");
    // The most frequent distances, the most first, the smaller of a tie.
    std::vector<int> order;
    for (int d = 0; d < static_cast<int>(h.atDistance.size()); ++d) {
        if (h.atDistance[d] > 0)
            order.push_back(d);
    }
    const std::size_t shown = std::min<std::size_t>(order.size(), MostFrequentShown);
    // Only the few shown are put in order. With counts 5, 7, 5 and 1 at distances 1 to 4 the
    // result is 2, 1, 3: the tie at 5 goes to the smaller distance. The indices become distances
    // by adding 1 below.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](int a, int b) { return h.atDistance[a] != h.atDistance[b] ? h.atDistance[a] > h.atDistance[b] : a < b; });
    QStringList frequent;
    for (std::size_t i = 0; i < shown; ++i)
        frequent << tr("%1 (обращений: %2)").arg(number(order[i] + 1), number(h.atDistance[order[i]]));
    QString text = tr("Обращений: %1, из них первых обращений к страницам: %2.")
                       .arg(number(h.references), number(h.coldMisses));
    if (!frequent.isEmpty())
        text += QLatin1Char(' ') + tr("Чаще всего расстояния в стеке: %1.").arg(frequent.join(QStringLiteral(", ")));
    if (const std::optional<int> n = m_plot->frames())
        text += QLatin1Char(' ') + tr("LRU с числом кадров %1: сбоев %2.").arg(number(*n), number(h.lruFaults(*n)));
    if (!m_workingSet.sizes.empty())
        text += QLatin1Char(' ')
                + tr("Рабочее множество при τ = %1: среднее число страниц %2, наибольшее %3.")
                      .arg(number(m_workingSet.window), LanguageLocale().toString(m_workingSet.average, 'f', 2),
                           number(m_workingSet.largest));
    return text;
}

// The figures as plain lines, with every distance that occurs rather than the most frequent ones.
// The frame count and its faults are left out.
QString StackDistanceChart::valuesText() const
{
    const StackDistanceHistogram& h = histogram();
    QStringList lines;
    lines << tr("Обращений: %1").arg(number(h.references));
    lines << tr("Первые обращения к страницам: %1").arg(number(h.coldMisses));
    for (int d = 0; d < static_cast<int>(h.atDistance.size()); ++d) {
        if (h.atDistance[d] > 0)
            lines << tr("%1, обращений: %2").arg(rangeText(d + 1, d + 1), number(h.atDistance[d]));
    }
    if (!m_workingSet.sizes.empty()) {
        lines << tr("Окно рабочего множества τ: %1").arg(number(m_workingSet.window));
        lines << tr("Средний размер рабочего множества: %1").arg(LanguageLocale().toString(m_workingSet.average, 'f', 2));
        lines << tr("Наибольший размер рабочего множества: %1").arg(number(m_workingSet.largest));
    }
    return lines.join(QLatin1Char('\n'));
}

// The plot is only painted, so the summary also serves as its accessible description and lets a
// screen reader tell what it shows.
void StackDistanceChart::updateTexts()
{
    const QString summary = summaryText();
    m_summary->setText(summary);
    m_plot->setAccessibleDescription(summary);
    setAccessibleDescription(summary);
}
