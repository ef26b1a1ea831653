/*
 * Counts page faults for every number of frames from 1 to m_maxFrames on a worker thread, then
 * shows the curves, the stack distances and a text on Belady's anomaly. setReferences and setStart
 * stop a running sweep and mark the old result invalid; startIfNeeded starts a new one. The worker
 * writes its result to m_pending, and sweepFinished moves it to m_sweep on the user-interface
 * thread, from which showSweep draws. While it runs, the threads share the progress counters and
 * the cancel flag, and a timer polls the counters. m_note remembers which message stands, so that
 * it can be rebuilt in another language.
 */
#include "features/FramesView.h"

#include "features/StackDistanceChart.h"
#include "io/Language.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The form of a count in the language spoken: in Russian one (1, 21, …), a
// few (2-4, 22-24, …) or many; in English one for 1 and many otherwise.
QString plural(int n, const QString& one, const QString& few, const QString& many)
{
    if (CurrentLanguage() == Language::English)
        return n == 1 ? one : many;
    // The teens are tested before the last digit: 111 gives tens = 11 and takes the many form,
    // although units = 1, while 121 gives 21 and takes the form for one. 0 falls through to many.
    const int tens = n % 100;
    const int units = n % 10;
    if (tens >= 11 && tens <= 14)
        return many;
    if (units == 1)
        return one;
    if (units >= 2 && units <= 4)
        return few;
    return many;
}

} // namespace

StrategyLook LookOf(StrategyId s)
{
    switch (s) {
    case StrategyId::Lru: return {QColor(0x1f, 0x77, 0xb4), Qt::SolidLine};
    case StrategyId::Lfu: return {QColor(0x2c, 0xa0, 0x2c), Qt::SolidLine};
    case StrategyId::Fifo: return {QColor(0xff, 0x7f, 0x0e), Qt::SolidLine};
    case StrategyId::Opt: return {QColor(0x9a, 0x1b, 0x9a), Qt::DashLine};
    case StrategyId::Clock: return {QColor(0xd6, 0x27, 0x28), Qt::SolidLine};
    case StrategyId::Aging: return {QColor(0x8c, 0x56, 0x4b), Qt::DashDotLine};
    case StrategyId::Rnd: return {QColor(0x7f, 0x7f, 0x7f), Qt::DotLine};
    case StrategyId::Mru: return {QColor(0x17, 0xbe, 0xcf), Qt::DashDotDotLine};
    }
    // Every case above returns, so this serves a value that matches none of them.
    return {Qt::black, Qt::SolidLine};
}

FramesView::FramesView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* progressRow = new QHBoxLayout;
    SweepProgress = new QProgressBar(this);
    SweepProgress->setObjectName(QStringLiteral("SweepProgress"));
    CancelSweep = new QPushButton(this);
    CancelSweep->setObjectName(QStringLiteral("CancelSweep"));
    CancelSweep->setAutoDefault(false);
    RestartSweep = new QPushButton(this);
    RestartSweep->setObjectName(QStringLiteral("RestartSweep"));
    RestartSweep->setAutoDefault(false);
    progressRow->addWidget(SweepProgress, 1);
    progressRow->addWidget(CancelSweep);
    progressRow->addStretch(0);
    progressRow->addWidget(RestartSweep);
    layout->addLayout(progressRow);
    FramesChart = new FaultChart(this);
    FramesChart->setObjectName(QStringLiteral("FramesChart"));
    Distances = new StackDistanceChart(this);
    Distances->setObjectName(QStringLiteral("Distances"));
    auto* chartsRow = new QHBoxLayout;
    chartsRow->addWidget(FramesChart, 1);
    chartsRow->addWidget(Distances, 1);
    layout->addLayout(chartsRow, 1);
    FramesText = new QLabel(this);
    FramesText->setObjectName(QStringLiteral("FramesText"));
    FramesText->setWordWrap(true);
    layout->addWidget(FramesText);
    SweepProgress->hide();
    CancelSweep->hide();
    RestartSweep->hide();

    // The bar is moved by polling, so the worker touches no widget. A tick before its first report
    // reads a total of 0; the floor of 1 then gives the range 0..1, since 0..0 would turn the bar
    // into a busy indicator.
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(50);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        const int total = m_total.load();
        SweepProgress->setRange(0, qMax(total, 1));
        SweepProgress->setValue(m_done.load());
    });
    connect(CancelSweep, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        // Asked once; the workers stop at their next frame count.
        CancelSweep->setEnabled(false);
    });
    connect(RestartSweep, &QPushButton::clicked, this, [this] { startIfNeeded(); });
    retranslateUi();
}

// The worker writes to this object's members, so it must have ended before they are destroyed.
FramesView::~FramesView()
{
    stopSweep();
}

void FramesView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void FramesView::retranslateUi()
{
    SweepProgress->setFormat(tr("Расчёт: %p %"));
    SweepProgress->setAccessibleName(tr("Расчёт прерываний при каждом числе кадров"));
    CancelSweep->setText(tr("Прервать"));
    RestartSweep->setText(tr("Рассчитать заново"));
    FramesChart->setAxisTitles(tr("Кадры"), tr("Страничные прерывания"));
    FramesChart->setPointLabel(tr("Кадров"));
    FramesChart->setAccessibleName(tr("Прерывания и число кадров"));
    CancelSweep->setAccessibleName(CancelSweep->text());
    CancelSweep->setAccessibleDescription(tr("Прерывает расчёт прерываний при каждом числе кадров"));
    RestartSweep->setAccessibleName(RestartSweep->text());
    RestartSweep->setAccessibleDescription(tr("Снова рассчитывает прерывания при каждом числе кадров"));
    FramesText->setAccessibleName(tr("Аномалия Белади"));
    // Builds the standing message again in the new language. For a result this runs showSweep,
    // which also renews the legend names and the marker label.
    showNote(m_note);
}

// The title appears just in the marker label that showSweep makes; without a result on show it is
// kept for the next one.
void FramesView::setMarkerTitle(const QString& title)
{
    m_markerTitle = title;
    if (m_note == Note::Result)
        showSweep();
}

void FramesView::setReferences(int frames, int virtualPages, ReplayStart start, std::vector<PageNumber> references,
                               int maxFrames)
{
    // Comes first, so that a sweep over the old references cannot deliver its result for the new
    // ones.
    stopSweep();
    m_frames = frames;
    m_virtualPages = virtualPages;
    m_start = start;
    // At least one page stays without a frame: with 8 virtual pages and maxFrames 20 the sweep
    // ends at 7. With a single page the limit is 0, and startSweep shows a note instead of
    // running.
    m_maxFrames = std::min(maxFrames, virtualPages - 1);
    m_references = std::move(references);
    m_sweepValid = false;
    m_sweep = SweepResult();
    FramesChart->setSeries({});
    FramesChart->clearMarkerLine();
    FramesChart->clearHighlights();
    Distances->setReferences({});
    RestartSweep->hide();
    showNote(Note::None);
}

// The curves of the old start stay drawn until another sweep replaces them; this call starts none
// itself.
void FramesView::setStart(ReplayStart start)
{
    if (start == m_start)
        return;
    stopSweep();
    m_start = start;
    m_sweepValid = false;
}

// May be called repeatedly: a valid result or a running thread makes it do nothing. After a
// cancelled sweep neither exists, so it starts again.
void FramesView::startIfNeeded()
{
    if (!m_sweepValid && !m_thread)
        startSweep();
}

void FramesView::startSweep()
{
    SweepRequest request;
    request.strategies = StrategiesIn(StrategyPlace::Comparison);
    request.minFrames = 1;
    request.maxFrames = m_maxFrames;
    request.virtualPages = m_virtualPages;
    request.start = m_start;
    request.references = m_references;
    if (request.maxFrames < 1 || m_references.empty()) {
        showNote(Note::NoReferences);
        return;
    }
    // The flag may still be set from an earlier cancel and would stop the new run, so it is
    // cleared before the thread starts.
    m_cancel = false;
    m_done = 0;
    m_total = 0;
    // An empty range shows a busy indicator until the timer's first tick.
    SweepProgress->setRange(0, 0);
    SweepProgress->show();
    CancelSweep->setEnabled(true);
    CancelSweep->show();
    RestartSweep->hide();
    showNote(Note::Running);
    // The worker sees only its copy of the references: the tables of the
    // simulation stay on the user-interface thread.
    m_thread = QThread::create([this, request = std::move(request)] {
        m_pending = RunSweep(
            request,
            [this](int done, int total) {
                m_total = total;
                m_done = done;
            },
            &m_cancel);
    });
    // Connected before the start, so that even a very short run is noticed. The signal comes from
    // the worker, while this object lives on the user-interface thread, so sweepFinished is queued
    // to run there.
    connect(m_thread, &QThread::finished, this, &FramesView::sweepFinished);
    m_progressTimer->start();
    m_thread->start();
}

// Blocks the caller until the worker has noticed the flag and ended. The result is dropped and
// sweepEnded is not emitted, unlike after a press of the cancel button.
void FramesView::stopSweep()
{
    if (!m_thread)
        return;
    m_cancel = true;
    m_thread->disconnect(this);
    endSweep();
    m_pending = SweepResult();
    if (m_note == Note::Running)
        showNote(Note::None);
}

// Needs a thread in m_thread. The wait is required even after the finished signal, which is
// emitted shortly before the thread has really ended; deleting a running QThread aborts the
// program. After the wait m_pending can be read without a lock, and the null pointer lets
// startIfNeeded run again.
void FramesView::endSweep()
{
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_progressTimer->stop();
    SweepProgress->hide();
    CancelSweep->hide();
}

void FramesView::sweepFinished()
{
    endSweep();
    // Goes by the result's own flag, not by m_cancel: a result that comes without it is kept, even
    // if the button was pressed. m_sweepValid stays false here, which is what allows a restart.
    if (m_pending.cancelled) {
        showNote(Note::Cancelled);
        m_pending = SweepResult();
        // Started again by the button, or when the view is shown again.
        RestartSweep->show();
        emit sweepEnded();
        return;
    }
    // Must precede showNote, because showSweep draws from m_sweep.
    m_sweep = std::move(m_pending);
    m_pending = SweepResult();
    m_sweepValid = true;
    showNote(Note::Result);
    emit sweepEnded();
}

void FramesView::showNote(Note note)
{
    m_note = note;
    switch (note) {
    case Note::None: FramesText->clear(); break;
    case Note::NoReferences: FramesText->setText(tr("Нет обращений для расчёта.")); break;
    case Note::Running: FramesText->setText(tr("Считаются прерывания при 1–%1 кадрах…").arg(m_maxFrames)); break;
    case Note::Cancelled: FramesText->setText(tr("Расчёт прерван.")); break;
    case Note::Result: showSweep(); break;
    }
    // Read back after the switch, so the description matches whatever text was just set, including
    // the one showSweep composes.
    FramesText->setAccessibleDescription(FramesText->text().isEmpty() ? tr("Нет расчёта") : FramesText->text());
}

void FramesView::showSweep()
{
    // O(n log n) over the references: some 0.1 s for 10^6, once a sweep.
    Distances->setFrames(m_frames);
    Distances->setReferences(m_references);
    std::vector<FaultChart::Series> series;
    for (const SweepCurve& curve : m_sweep.curves) {
        const StrategyLook look = LookOf(curve.strategy);
        FaultChart::Series line{StrategyTitle(curve.strategy), look.color, curve.faults, look.style};
        line.x.reserve(curve.faults.size());
        // The index becomes a frame count: with minFrames 1, faults[4] belongs to 5 frames.
        for (std::size_t k = 0; k < curve.faults.size(); ++k)
            line.x.push_back(static_cast<double>(m_sweep.minFrames + static_cast<int>(k)));
        series.push_back(std::move(line));
    }
    FramesChart->setSeries(std::move(series));
    FramesChart->setMarkerLine(m_frames, tr("%1: %2 %3")
                                             .arg(m_markerTitle)
                                             .arg(m_frames)
                                             .arg(plural(m_frames, tr("кадр"), tr("кадра"), tr("кадров"))));

    // Belady's anomaly, where FIFO or CLOCK fault more with one frame more.
    std::vector<QPointF> points;
    QStringList sentences;
    // Other strategies are left out, in keeping with the sentence below that names FIFO and CLOCK
    // alone. The ring sits where the faults have risen: an anomaly from 3 to 4 frames is marked at
    // x = 4 with the faults for 4 frames.
    for (const BeladyAnomaly& a : FindBeladyAnomalies(m_sweep)) {
        if (a.strategy != StrategyId::Fifo && a.strategy != StrategyId::Clock)
            continue;
        points.emplace_back(a.frames + 1, a.faultsWithOneMore);
        sentences << DescribeAnomaly(a);
    }
    if (points.empty()) {
        // Rings of an earlier result may still be on the chart, as setStart leaves it untouched.
        FramesChart->clearHighlights();
        FramesText->setText(tr("Аномалии Белади нет: ни у FIFO, ни у CLOCK прерываний не становится больше "
                               "с ростом числа кадров."));
        return;
    }
    FramesChart->setHighlights(points, tr("Аномалия Белади"));
    // Keeps the label short: of 6 anomalies 4 are described and a last line counts the other 2,
    // while the chart rings all 6.
    const int shown = 4;
    QString text = QStringList(sentences.mid(0, shown)).join(QStringLiteral("\n"));
    if (sentences.size() > shown)
        text += tr("\n… и ещё %1.").arg(sentences.size() - shown);
    FramesText->setText(text);
}
