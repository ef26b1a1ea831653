#include "features/RunLogPanel.h"

#include "features/RunLog.h"
#include "model/CastFun.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>

#include <algorithm>

RunLogPanel::RunLogPanel(TVMSimulator& window, const RunRecorder& recorder)
    : QDockWidget(&window), m_window(window), m_widening(window)
{
    setObjectName(QStringLiteral("RunLogDock"));
    // Docked on the right or closed: no floating window, no other side.
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);

    m_log = new RunLog(recorder, this);
    m_log->setCommandText([&window](int row) {
        const TVertGrid* listing = window.WorkMemoryGrid;
        return row > 0 && row < listing->rowCount() ? listing->cell(2, row) : QString();
    });

    View = new QTableView(this);
    View->setObjectName(QStringLiteral("RunLogView"));
    View->setModel(m_log);
    View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View->setSelectionBehavior(QAbstractItemView::SelectRows);
    View->setSelectionMode(QAbstractItemView::SingleSelection);
    View->setWordWrap(false);
    View->setCornerButtonEnabled(false);
    View->setAlternatingRowColors(true);
    View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every row of the same height and no column sized to its contents:
    // nothing has to look at all the lines of a long run.
    const QFontMetrics metrics(View->font());
    QHeaderView* rows = View->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(metrics.height() + 4);
    QHeaderView* columns = View->horizontalHeader();
    columns->setStretchLastSection(false);
    columns->setHighlightSections(false);
    const int total = fitColumns();
    setWidget(View);
    // The dock keeps this width in every language; columns that need more
    // in another one scroll sideways.
    m_fullWidth = total + View->verticalScrollBar()->sizeHint().width() + 2 * View->frameWidth() + 2;
    setFixedWidth(m_fullWidth);

    window.addDockWidget(Qt::RightDockWidgetArea, this);
    hide();

    QAction* action = toggleViewAction();
    action->setObjectName(QStringLiteral("ShowRunLog"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    retranslateUi();
    // The dock's own action follows every way of showing and closing it
    // (the menu, the shortcut, the dock's close button).
    connect(action, &QAction::toggled, this, &RunLogPanel::shownChanged);

    // The window's signals have updated the recorder before the refresh
    // runs; a Load and a reset begin another run.
    const auto replaced = [this] {
        m_log->runReplaced();
        scheduleRefresh();
    };
    connect(&window, &TVMSimulator::simulationReset, this, replaced);
    connect(&window, &TVMSimulator::runLoaded, this, replaced);
    // From the start of a command, so that one an error ended shows too.
    connect(&window, &TVMSimulator::commandStarted, this, &RunLogPanel::scheduleRefresh);
    connect(&window, &TVMSimulator::commandFinished, this, &RunLogPanel::scheduleRefresh);
    connect(&window, &TVMSimulator::commandUndone, this, &RunLogPanel::scheduleRefresh);
    connect(&window, &TVMSimulator::aboutToCapture, this, &RunLogPanel::flush);
}

void RunLogPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        fitColumns();
    }
    QDockWidget::changeEvent(event);
}

void RunLogPanel::retranslateUi()
{
    // The dock's own action takes the title as its text.
    setWindowTitle(tr("Журнал"));
    toggleViewAction()->setToolTip(tr("Все обращения к страницам после последней Загрузки"));
    View->setAccessibleName(tr("Журнал"));
    View->setAccessibleDescription(toggleViewAction()->toolTip());
}

int RunLogPanel::fitColumns()
{
    const QFontMetrics metrics(View->font());
    const QFontMetrics headerMetrics(View->horizontalHeader()->font());
    int total = 0;
    const auto fit = [&](int column, const QStringList& samples) {
        int w = headerMetrics.horizontalAdvance(m_log->headerData(column, Qt::Horizontal).toString());
        for (const QString& s : samples)
            w = std::max(w, metrics.horizontalAdvance(s));
        w += 8;
        View->setColumnWidth(column, w);
        total += w;
    };
    fit(RunLog::StepColumn, {QStringLiteral("999999")});
    fit(RunLog::RowColumn, {QStringLiteral("99999")});
    fit(RunLog::CommandColumn,
        {RunLog::commandName(CmdSimple), RunLog::commandName(CmdData), RunLog::commandName(CmdJump)});
    fit(RunLog::PageColumn, {QStringLiteral("9999")});
    fit(RunLog::ResultColumn, {RunLog::resultText(true), RunLog::resultText(false)});
    fit(RunLog::FrameColumn, {QStringLiteral("9999")});
    fit(RunLog::EvictedColumn, {QStringLiteral("9999")});
    fit(RunLog::StrategyColumn, {QStringLiteral("CLOCK")});
    fit(RunLog::FaultsColumn, {QStringLiteral("999999")});
    return total;
}

void RunLogPanel::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &RunLogPanel::flush, Qt::QueuedConnection);
}

void RunLogPanel::flush()
{
    m_refreshPending = false;
    const QScrollBar* bar = View->verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    m_log->refresh();
    if (atEnd && isVisible())
        View->scrollToBottom();
}

void RunLogPanel::shownChanged(bool shown)
{
    if (!shown) {
        m_widening.narrow();
        return;
    }
    flush();
    View->scrollToBottom();
    if (!m_widening.canWiden())
        return;
    // All the columns where the screen has room; on a narrow screen less,
    // and the log scrolls sideways.
    int dockWidth = m_fullWidth;
    if (const QScreen* screen = m_window.screen()) {
        const int room = screen->availableGeometry().width() - m_window.frameGeometry().width() - m_widening.separator();
        dockWidth = std::clamp(room, std::min(m_fullWidth, MinimumWidth), m_fullWidth);
    }
    setFixedWidth(dockWidth);
    m_widening.widen(dockWidth);
}
