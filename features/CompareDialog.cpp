#include "features/CompareDialog.h"

#include "analysis/Comparison.h"
#include "features/FaultChart.h"
#include "features/StackDistanceChart.h"
#include "platform/AccessibleTable.h"
#include "platform/Fonts.h"
#include "io/Language.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How each strategy is drawn, in both views.
struct Look {
    QColor color;
    Qt::PenStyle style;
};

Look lookOf(StrategyId s)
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
    return {Qt::black, Qt::SolidLine};
}

// The strategies of the run view, in the rows of its table (the run's own
// comes last).
const std::vector<StrategyId>& runViewStrategies()
{
    return StrategiesIn(StrategyPlace::RunComparison);
}

QString percentText(int faults, int references)
{
    return ShareText(FaultShare(faults, references), LanguageLocale().decimalPoint()) + QStringLiteral(" %");
}

// The form of a count in the language spoken: in Russian one (1, 21, …), a
// few (2-4, 22-24, …) or many; in English one for 1 and many otherwise.
QString plural(int n, const QString& one, const QString& few, const QString& many)
{
    if (CurrentLanguage() == Language::English)
        return n == 1 ? one : many;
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

TCompareDialog::TCompareDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareDialog"));
    setFont(UiFont(11));
    setModal(true);
    // Wide enough for the frames view's two charts side by side.
    resize(920, 560);

    auto* layout = new QVBoxLayout(this);
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setWordWrap(true);
    layout->addWidget(Summary);

    auto* startRow = new QHBoxLayout;
    auto* startLabel = new QLabel(this);
    m_startLabel = startLabel;
    StartBox = new QComboBox(this);
    StartBox->setObjectName(QStringLiteral("StartBox"));
    StartBox->addItem(QString(), static_cast<int>(ReplayStart::Warm));
    StartBox->addItem(QString(), static_cast<int>(ReplayStart::Cold));
    startLabel->setBuddy(StartBox);
    startRow->addWidget(startLabel);
    startRow->addWidget(StartBox);
    startRow->addStretch(1);
    layout->addLayout(startRow);

    Views = new QTabWidget(this);
    Views->setObjectName(QStringLiteral("Views"));
    layout->addWidget(Views, 1);

    // The run view: the table and the faults over the run.
    auto* runView = new QWidget(Views);
    runView->setObjectName(QStringLiteral("RunView"));
    auto* runLayout = new QVBoxLayout(runView);
    auto* table = new QFrame(runView);
    table->setObjectName(QStringLiteral("ResultTable"));
    table->setFrameShape(QFrame::StyledPanel);
    ResultTable = table;
    auto* grid = new QGridLayout(table);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(1);
    for (int c = 0; c < 3; ++c) {
        auto* header = new QLabel(table);
        m_headers[c] = header;
        header->setFont(UiFont(11, true));
        header->setAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(header, 0, c);
        for (int r = 0; r < StrategyRows; ++r) {
            m_cells[r][c] = new QLabel(table);
            m_cells[r][c]->setAlignment(header->alignment());
            grid->addWidget(m_cells[r][c], r + 1, c);
        }
    }
    // A screen reader reads the labels as the table they are drawn as.
    SetAccessibleTable(table, {[] { return int(StrategyRows); }, [] { return 3; },
                               [this](int c) { return m_headers[c]->text(); },
                               [this](int r, int c) { return m_cells[r][c]->text(); }});
    runLayout->addWidget(table);
    // Where LFU and AGING differ from what a textbook leads one to expect,
    // beside their figures.
    ConventionsNote = new QLabel(runView);
    ConventionsNote->setObjectName(QStringLiteral("ConventionsNote"));
    ConventionsNote->setWordWrap(true);
    ConventionsNote->setFont(UiFont(10));
    runLayout->addWidget(ConventionsNote);
    Chart = new FaultChart(runView);
    Chart->setObjectName(QStringLiteral("Chart"));
    runLayout->addWidget(Chart, 1);
    Views->addTab(runView, QString());

    // The frames view: every frame count at once.
    auto* framesView = new QWidget(Views);
    framesView->setObjectName(QStringLiteral("FramesView"));
    auto* framesLayout = new QVBoxLayout(framesView);
    auto* progressRow = new QHBoxLayout;
    SweepProgress = new QProgressBar(framesView);
    SweepProgress->setObjectName(QStringLiteral("SweepProgress"));
    CancelSweep = new QPushButton(framesView);
    CancelSweep->setObjectName(QStringLiteral("CancelSweep"));
    RestartSweep = new QPushButton(framesView);
    RestartSweep->setObjectName(QStringLiteral("RestartSweep"));
    progressRow->addWidget(SweepProgress, 1);
    progressRow->addWidget(CancelSweep);
    progressRow->addStretch(0);
    progressRow->addWidget(RestartSweep);
    framesLayout->addLayout(progressRow);
    FramesChart = new FaultChart(framesView);
    FramesChart->setObjectName(QStringLiteral("FramesChart"));
    Distances = new StackDistanceChart(framesView);
    Distances->setObjectName(QStringLiteral("Distances"));
    auto* chartsRow = new QHBoxLayout;
    chartsRow->addWidget(FramesChart, 1);
    chartsRow->addWidget(Distances, 1);
    framesLayout->addLayout(chartsRow, 1);
    FramesText = new QLabel(framesView);
    FramesText->setObjectName(QStringLiteral("FramesText"));
    FramesText->setWordWrap(true);
    framesLayout->addWidget(FramesText);
    Views->addTab(framesView, QString());
    SweepProgress->hide();
    CancelSweep->hide();
    RestartSweep->hide();

    auto* buttons = new QHBoxLayout;
    SaveChart = new QPushButton(this);
    SaveChart->setObjectName(QStringLiteral("SaveChart"));
    SaveChart->setAutoDefault(false);
    auto* close = new QPushButton(this);
    m_close = close;
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    buttons->addWidget(SaveChart);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(50);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        const int total = m_total.load();
        SweepProgress->setRange(0, qMax(total, 1));
        SweepProgress->setValue(m_done.load());
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelSweep, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        // Asked once; the workers stop at their next frame count.
        CancelSweep->setEnabled(false);
    });
    connect(RestartSweep, &QPushButton::clicked, this, [this] { startSweepIfShown(); });
    connect(SaveChart, &QPushButton::clicked, this, [this] {
        (Views->currentIndex() == FramesViewTab ? FramesChart : Chart)->saveWithDialog();
    });
    connect(Views, &QTabWidget::currentChanged, this, [this] { startSweepIfShown(); });
    // Each view a key away: Ctrl+1 and Ctrl+2.
    for (int tab = 0; tab < Views->count(); ++tab) {
        auto* key = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + tab)), this);
        connect(key, &QShortcut::activated, this, [this, tab] { Views->setCurrentIndex(tab); });
        Views->setTabToolTip(tab, key->key().toString(QKeySequence::NativeText));
    }
    connect(StartBox, &QComboBox::currentIndexChanged, this, [this] {
        stopSweep();
        m_sweepValid = false;
        showRunView();
        startSweepIfShown();
    });
    retranslateUi();
}

void TCompareDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TCompareDialog::retranslateUi()
{
    setWindowTitle(tr("Сравнение стратегий"));
    m_startLabel->setText(tr("Начальная память:"));
    StartBox->setItemText(0, tr("как после загрузки (как в прогоне)"));
    StartBox->setItemText(1, tr("пустые кадры (как в учебниках)"));
    StartBox->setItemData(0,
                          tr("Страницы 0 … n−1 уже в кадрах 0 … n−1, списки такие, какими их строит загрузка; "
                             "первое обращение — обращение загрузки к стр. 0."),
                          Qt::ToolTipRole);
    StartBox->setItemData(1,
                          tr("Кадры пусты; первые n разных страниц занимают их по порядку без вытеснения, "
                             "и каждое такое обращение — страничное прерывание."),
                          Qt::ToolTipRole);
    StartBox->setToolTip(tr("С какой памяти начинают стратегии; прогон всегда начинается как после загрузки."));
    m_headers[0]->setText(tr("Стратегия"));
    m_headers[1]->setText(tr("Прерывания"));
    m_headers[2]->setText(tr("Доля прерываний"));
    for (std::size_t r = 0; r < runViewStrategies().size() && r + 1 < StrategyRows; ++r)
        m_cells[r][0]->setToolTip(StrategyConvention(runViewStrategies()[r]));
    m_cells[StrategyRows - 1][0]->setToolTip(tr("Прерывания самого прогона, со всеми сменами стратегии и строк."));
    ConventionsNote->setText(
        tr("LFU здесь считает обращения кадра, а не страницы: подкачанная страница наследует счётчик своего кадра "
           "(в учебниках у новой страницы счётчик начинается с 1). AGING лишь приближает LRU: обращения входят в "
           "счётчики только при сдвиге, раз в 8 обращений, а из равных счётчиков уходит кадр с меньшим номером; "
           "о недавних обращениях он узнаёт с опозданием, поэтому вытесняет нужные страницы чаще и даёт больше "
           "прерываний, чем LRU."));
    ConventionsNote->setAccessibleName(tr("Что считают LFU и AGING"));
    Views->setTabText(RunViewTab, tr("По ходу прогона"));
    Views->setTabText(FramesViewTab, tr("Прерывания и число кадров"));
    SweepProgress->setFormat(tr("Расчёт: %p %"));
    CancelSweep->setText(tr("Прервать"));
    RestartSweep->setText(tr("Рассчитать заново"));
    FramesChart->setAxisTitles(tr("Кадры"), tr("Страничные прерывания"));
    FramesChart->setPointLabel(tr("Кадров"));
    SaveChart->setText(tr("Сохранить график…"));
    m_close->setText(tr("Закрыть"));
    ResultTable->setAccessibleName(tr("Прерывания по стратегиям"));
    StartBox->setAccessibleName(tr("Начальная память"));
    StartBox->setAccessibleDescription(StartBox->toolTip());
    Views->setAccessibleName(tr("Сравнение стратегий"));
    Views->setAccessibleDescription(tr("Два вида: по ходу прогона и прерывания при каждом числе кадров"));
    Chart->setAccessibleName(tr("Прерывания по ходу прогона"));
    FramesChart->setAccessibleName(tr("Прерывания и число кадров"));
    CancelSweep->setAccessibleName(CancelSweep->text());
    CancelSweep->setAccessibleDescription(tr("Прерывает расчёт прерываний при каждом числе кадров"));
    RestartSweep->setAccessibleName(RestartSweep->text());
    RestartSweep->setAccessibleDescription(tr("Снова рассчитывает прерывания при каждом числе кадров"));
    SaveChart->setAccessibleName(tr("Сохранить график"));
    SaveChart->setAccessibleDescription(tr("Сохраняет показанный график в файл PNG или SVG"));
    m_close->setAccessibleName(m_close->text());
    m_close->setAccessibleDescription(tr("Закрывает окно сравнения стратегий"));
    // The texts made from the figures: the run view replayed (a replay is
    // quick), the frames view's last sweep shown again.
    if (m_hasRun)
        showRunView();
    showFramesNote(m_framesNote);
}

TCompareDialog::~TCompareDialog()
{
    stopSweep();
}

ReplayStart TCompareDialog::start() const
{
    return static_cast<ReplayStart>(StartBox->currentData().toInt());
}

void TCompareDialog::setStart(ReplayStart start)
{
    StartBox->setCurrentIndex(start == ReplayStart::Cold ? 1 : 0);
}

void TCompareDialog::setRun(int frames, int virtualPages, const std::vector<std::uint16_t>& references,
                            const std::vector<bool>& runFaults)
{
    stopSweep();
    m_frames = frames;
    m_virtualPages = virtualPages;
    m_references.assign(references.begin(), references.end()); // widened for the replays
    m_runFaults = runFaults;
    m_hasRun = true;
    m_sweepValid = false;
    m_sweep = SweepResult();
    FramesChart->setSeries({});
    FramesChart->clearMarkerLine();
    FramesChart->clearHighlights();
    Distances->setReferences({});
    showFramesNote(FramesNote::None);
    showRunView();
    startSweepIfShown();
}

std::vector<QStringList> TCompareDialog::runRows(const Comparison& comparison)
{
    std::vector<QStringList> rows;
    for (const ComparisonLine& line : comparison.lines) {
        if (rows.size() + 1 >= std::size_t(StrategyRows))
            break;
        const int faults = line.faults.empty() ? 0 : line.faults.front();
        rows.push_back({StrategyTitle(line.strategy), QString::number(faults),
                        percentText(faults, comparison.references)});
    }
    const int own = comparison.run ? comparison.run->faults : 0;
    rows.push_back({tr("Ваш запуск"), QString::number(own), percentText(own, comparison.references)});
    return rows;
}

std::vector<FaultChart::Series> TCompareDialog::runSeries(const Comparison& comparison)
{
    std::vector<FaultChart::Series> series;
    for (const ComparisonLine& line : comparison.lines) {
        if (series.size() + 1 >= std::size_t(StrategyRows))
            break;
        const Look look = lookOf(line.strategy);
        series.push_back({StrategyTitle(line.strategy), look.color, line.cumulative, look.style});
    }
    series.push_back({tr("Ваш запуск"), Qt::black, comparison.run ? comparison.run->cumulative : std::vector<int>(),
                      Qt::DotLine});
    return series;
}

void TCompareDialog::showRunView()
{
    const ReplayStart from = start();
    const Comparison comparison = CompareRun(m_frames, m_virtualPages, from, m_references, m_runFaults);
    const int n = comparison.references;
    const std::vector<QStringList> rows = runRows(comparison);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 3; ++c)
            m_cells[r][c]->setText(rows[r].at(c));
    }
    Chart->setSeries(runSeries(comparison));

    const QString memory = from == ReplayStart::Warm
                               ? tr("Все стратегии начинают с той же памяти, что и загрузка "
                                    "(страницы 0–%1 в кадрах с теми же номерами).")
                                     .arg(m_frames - 1)
                               : tr("Стратегии начинают с пустых кадров; прогон — с памяти после загрузки.");
    Summary->setText(tr("Обращений к страницам с последней загрузки: %1; кадров: %2. %3")
                         .arg(n)
                         .arg(m_frames)
                         .arg(memory));
}

void TCompareDialog::startSweepIfShown()
{
    if (Views->currentIndex() == FramesViewTab && !m_sweepValid && !m_thread)
        startSweep();
}

void TCompareDialog::startSweep()
{
    SweepRequest request;
    request.strategies = StrategiesIn(StrategyPlace::Comparison);
    request.minFrames = 1;
    request.maxFrames = m_virtualPages - 1;
    request.virtualPages = m_virtualPages;
    request.start = start();
    request.references = m_references;
    if (request.maxFrames < 1 || m_references.empty()) {
        showFramesNote(FramesNote::NoReferences);
        return;
    }
    m_cancel = false;
    m_done = 0;
    m_total = 0;
    SweepProgress->setRange(0, 0);
    SweepProgress->show();
    CancelSweep->setEnabled(true);
    CancelSweep->show();
    RestartSweep->hide();
    m_sweepMaxFrames = request.maxFrames;
    showFramesNote(FramesNote::Running);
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
    connect(m_thread, &QThread::finished, this, &TCompareDialog::sweepFinished);
    m_progressTimer->start();
    m_thread->start();
}

void TCompareDialog::stopSweep()
{
    if (!m_thread)
        return;
    m_cancel = true;
    m_thread->disconnect(this);
    endSweep();
}

void TCompareDialog::endSweep()
{
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_progressTimer->stop();
    SweepProgress->hide();
    CancelSweep->hide();
}

void TCompareDialog::sweepFinished()
{
    endSweep();
    if (m_pending.cancelled) {
        showFramesNote(FramesNote::Cancelled);
        m_pending = SweepResult();
        // Started again by the button, or when the view is shown again.
        RestartSweep->show();
        return;
    }
    m_sweep = std::move(m_pending);
    m_pending = SweepResult();
    m_sweepValid = true;
    showFramesNote(FramesNote::Result);
}

void TCompareDialog::showFramesNote(FramesNote note)
{
    m_framesNote = note;
    switch (note) {
    case FramesNote::None: FramesText->clear(); break;
    case FramesNote::NoReferences: FramesText->setText(tr("Нет обращений для расчёта.")); break;
    case FramesNote::Running:
        FramesText->setText(tr("Считаются прерывания при 1–%1 кадрах…").arg(m_sweepMaxFrames));
        break;
    case FramesNote::Cancelled: FramesText->setText(tr("Расчёт прерван.")); break;
    case FramesNote::Result: showSweep(); break;
    }
}

void TCompareDialog::showSweep()
{
    // O(n log n) over the run's references: a few milliseconds for the
    // longest runs, once a sweep.
    Distances->setFrames(m_frames);
    Distances->setReferences(m_references);
    std::vector<FaultChart::Series> series;
    for (const SweepCurve& curve : m_sweep.curves) {
        const Look look = lookOf(curve.strategy);
        FaultChart::Series line{StrategyTitle(curve.strategy), look.color, curve.faults, look.style};
        line.x.reserve(curve.faults.size());
        for (std::size_t k = 0; k < curve.faults.size(); ++k)
            line.x.push_back(static_cast<double>(m_sweep.minFrames + static_cast<int>(k)));
        series.push_back(std::move(line));
    }
    FramesChart->setSeries(std::move(series));
    FramesChart->setMarkerLine(m_frames, tr("Ваш запуск: %1 %2")
                                             .arg(m_frames)
                                             .arg(plural(m_frames, tr("кадр"), tr("кадра"), tr("кадров"))));

    // Belady's anomaly, where FIFO or CLOCK fault more with one frame more.
    std::vector<QPointF> points;
    QStringList sentences;
    for (const BeladyAnomaly& a : FindBeladyAnomalies(m_sweep)) {
        if (a.strategy != StrategyId::Fifo && a.strategy != StrategyId::Clock)
            continue;
        points.emplace_back(a.frames + 1, a.faultsWithOneMore);
        sentences << DescribeAnomaly(a);
    }
    if (points.empty()) {
        FramesChart->clearHighlights();
        FramesText->setText(tr("Аномалии Белади нет: ни у FIFO, ни у CLOCK прерываний не становится больше "
                               "с ростом числа кадров."));
        return;
    }
    FramesChart->setHighlights(points, tr("Аномалия Белади"));
    const int shown = 4;
    QString text = QStringList(sentences.mid(0, shown)).join(QStringLiteral("\n"));
    if (sentences.size() > shown)
        text += tr("\n… и ещё %1.").arg(sentences.size() - shown);
    FramesText->setText(text);
}

void TCompareDialog::done(int result)
{
    stopSweep();
    QDialog::done(result);
}

QString TCompareDialog::cellText(int row, int col) const
{
    if (row < 0 || row >= StrategyRows || col < 0 || col >= 3)
        return {};
    return m_cells[row][col]->text();
}
