/*
 * Replays the references of a recorded run under several replacement strategies and shows the
 * outcome as a table with a fault chart, and as a sweep over frame counts. setRun() stores copies
 * of the run, because the figures are computed again from them whenever the start memory or the
 * language changes. The run view is recomputed at once each time, while the sweep belongs to the
 * frames view and is asked for only when that tab is in front. Closing or destroying the dialog
 * stops the sweep. The row and line builders are static and depend on a Comparison alone, so they
 * also work without a dialog.
 */
#include "features/CompareDialog.h"

#include "analysis/Comparison.h"
#include "features/FaultChart.h"
#include "features/FramesView.h"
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
#include <QVBoxLayout>

namespace {

// The strategies of the run view, in the rows of its table (the run's own
// comes last).
const std::vector<StrategyId>& runViewStrategies()
{
    // retranslateUi() pairs this list with the table rows by index, while runRows() fills the rows
    // from Comparison::lines. Both must therefore keep the same order, or a tooltip would describe
    // the wrong strategy.
    return StrategiesIn(StrategyPlace::RunComparison);
}

QString percentText(int faults, int references)
{
    // The decimal point depends on the language, which is why a language change has to rebuild the
    // figures and not just the captions.
    return ShareText(FaultShare(faults, references), LanguageLocale().decimalPoint()) + QStringLiteral(" %");
}

} // namespace

// Builds the widgets without visible texts, connects them, and leaves all wording to
// retranslateUi() at the end. Tabs and start items are addressed by fixed indexes elsewhere, so
// the order in which they are added here matters.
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
    // The item's data carries the ReplayStart that start() reads back. setStart() and
    // retranslateUi() rely on the positions instead: 0 is Warm, 1 is Cold.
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
        // The labels are made once and only refilled later. Grid row 0 holds the header, so
        // strategy row r sits in grid row r + 1.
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
    // Added first so that its index is RunViewTab (0); the frames view below then gets
    // FramesViewTab (1).
    Views->addTab(runView, QString());

    // The frames view: every frame count at once.
    Frames = new FramesView(Views);
    Frames->setObjectName(QStringLiteral("FramesView"));
    // These pointers are copied once and stay owned by the frames view, so it has to create the
    // parts in its constructor and keep the same objects.
    FramesChart = Frames->FramesChart;
    Distances = Frames->Distances;
    SweepProgress = Frames->SweepProgress;
    CancelSweep = Frames->CancelSweep;
    RestartSweep = Frames->RestartSweep;
    FramesText = Frames->FramesText;
    Views->addTab(Frames, QString());

    auto* buttons = new QHBoxLayout;
    SaveChart = new QPushButton(this);
    SaveChart->setObjectName(QStringLiteral("SaveChart"));
    // Push buttons in a dialog are auto-default, so with the focus here Enter would open the save
    // dialog; this leaves Enter to the close button.
    SaveChart->setAutoDefault(false);
    auto* close = new QPushButton(this);
    m_close = close;
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    buttons->addWidget(SaveChart);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The chart is picked at the moment of the click, so the one on the tab in front is saved.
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
    // Connected only after the items exist: the first addItem() already moves the index from -1 to
    // 0, and this handler needs Frames and the table. The frames view learns the new start before
    // a sweep may be launched, so the sweep uses it.
    connect(StartBox, &QComboBox::currentIndexChanged, this, [this] {
        Frames->setStart(start());
        showRunView();
        startSweepIfShown();
    });
    // No run is set yet, so this fills in the captions and skips the figures.
    retranslateUi();
}

void TCompareDialog::changeEvent(QEvent* event)
{
    // Other changes pass through here too, such as the font change caused by setFont() in the
    // constructor, when the labels do not exist yet.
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
    // The last row is kept for the run itself, so with 7 rows r goes up to 5 at most, even if more
    // strategies are listed.
    for (std::size_t r = 0; r < runViewStrategies().size() && r + 1 < StrategyRows; ++r)
        m_cells[r][0]->setToolTip(StrategyConvention(runViewStrategies()[r]));
    // Fixed to the last row, index 6. runRows() puts the run's own line right after the
    // strategies, so the two meet when the comparison has six lines.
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
    SaveChart->setText(tr("Сохранить график…"));
    m_close->setText(tr("Закрыть"));
    ResultTable->setAccessibleName(tr("Прерывания по стратегиям"));
    StartBox->setAccessibleName(tr("Начальная память"));
    // Copies the tooltip, so it has to come after setToolTip() above to be in the new language.
    StartBox->setAccessibleDescription(StartBox->toolTip());
    Views->setAccessibleName(tr("Сравнение стратегий"));
    Views->setAccessibleDescription(tr("Два вида: по ходу прогона и прерывания при каждом числе кадров"));
    Chart->setAccessibleName(tr("Прерывания по ходу прогона"));
    SaveChart->setAccessibleName(tr("Сохранить график"));
    SaveChart->setAccessibleDescription(tr("Сохраняет показанный график в файл PNG или SVG"));
    m_close->setAccessibleName(m_close->text());
    m_close->setAccessibleDescription(tr("Закрывает окно сравнения стратегий"));
    // The texts made from the figures: the run view replayed (a replay is
    // quick), the frames view's last sweep shown again.
    if (m_hasRun)
        showRunView();
    Frames->setMarkerTitle(tr("Ваш запуск"));
}

// Covers a dialog deleted without being closed, where done() is not called. The sweep is stopped
// while the child widgets still exist, since QWidget deletes them after this body.
TCompareDialog::~TCompareDialog()
{
    Frames->stopSweep();
}

ReplayStart TCompareDialog::start() const
{
    return static_cast<ReplayStart>(StartBox->currentData().toInt());
}

// Picking the start already selected emits no signal, so nothing is recomputed. A real change runs
// the StartBox handler, which redraws the run view.
void TCompareDialog::setStart(ReplayStart start)
{
    StartBox->setCurrentIndex(start == ReplayStart::Cold ? 1 : 0);
}

// The entries of runFaults belong to those of references by position. The data is stored before
// showRunView(), which reads only the members, and the frames view gets its references before a
// sweep can start.
void TCompareDialog::setRun(int frames, int virtualPages, const std::vector<std::uint16_t>& references,
                            const std::vector<bool>& runFaults)
{
    m_frames = frames;
    m_virtualPages = virtualPages;
    m_references.assign(references.begin(), references.end()); // widened for the replays
    m_runFaults = runFaults;
    m_hasRun = true;
    Frames->setReferences(frames, virtualPages, start(), m_references, virtualPages - 1);
    showRunView();
    startSweepIfShown();
}

// Returns at most StrategyRows rows, which lets showRunView() index the cells without a check.
std::vector<QStringList> TCompareDialog::runRows(const Comparison& comparison)
{
    std::vector<QStringList> rows;
    for (const ComparisonLine& line : comparison.lines) {
        // Leaves room for the run's own row: with six rows present 6 + 1 >= 7 ends the loop, and
        // the run takes index 6.
        if (rows.size() + 1 >= std::size_t(StrategyRows))
            break;
        // The table has one figure per strategy, so the first entry is used; a line without
        // entries counts as 0 faults.
        const int faults = line.faults.empty() ? 0 : line.faults.front();
        rows.push_back({StrategyTitle(line.strategy), QString::number(faults),
                        percentText(faults, comparison.references)});
    }
    // A comparison without a run still gets its row, with 0 faults, so the row count does not
    // depend on it.
    const int own = comparison.run ? comparison.run->faults : 0;
    rows.push_back({tr("Ваш запуск"), QString::number(own), percentText(own, comparison.references)});
    return rows;
}

// Uses the same order and the same limit as runRows(), so that line i of the chart belongs to row
// i of the table.
std::vector<FaultChart::Series> TCompareDialog::runSeries(const Comparison& comparison)
{
    std::vector<FaultChart::Series> series;
    for (const ComparisonLine& line : comparison.lines) {
        if (series.size() + 1 >= std::size_t(StrategyRows))
            break;
        const StrategyLook look = LookOf(line.strategy);
        series.push_back({StrategyTitle(line.strategy), look.color, line.cumulative, look.style});
    }
    // Without a run the line stays in the list with no points, keeping lines and rows matched.
    series.push_back({tr("Ваш запуск"), Qt::black, comparison.run ? comparison.run->cumulative : std::vector<int>(),
                      Qt::DotLine});
    return series;
}

// Replays the whole run on each call and derives table, chart and summary from that one
// Comparison, so the three agree.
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

    // Pages and frames are numbered from 0, hence the minus one: 4 frames give "0–3". The run
    // itself always starts from the loaded memory, so the cold text names its start separately.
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

// Called after each change that can call for a sweep: a new run, another start, another tab. While
// the run view is in front nothing is started, and switching tabs later catches up.
void TCompareDialog::startSweepIfShown()
{
    if (Views->currentIndex() == FramesViewTab)
        Frames->startIfNeeded();
}

const SweepResult& TCompareDialog::sweep() const
{
    return Frames->sweep();
}

bool TCompareDialog::sweepRunning() const
{
    return Frames->sweepRunning();
}

// QDialog brings both accept() and reject() here, so the close button and Escape alike stop the
// sweep before the dialog is hidden.
void TCompareDialog::done(int result)
{
    Frames->stopSweep();
    QDialog::done(result);
}

// A row outside 0 to 6 or a column outside 0 to 2 gives an empty string.
QString TCompareDialog::cellText(int row, int col) const
{
    if (row < 0 || row >= StrategyRows || col < 0 || col >= 3)
        return {};
    return m_cells[row][col]->text();
}
