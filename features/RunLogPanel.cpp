#include "features/RunLogPanel.h"

#include "features/DockArrangement.h"
#include "features/RunLog.h"
#include "model/CastFun.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>

#include <algorithm>
#include <numeric>

RunLogPanel::RunLogPanel(TVMSimulator& window, const RunRecorder& recorder)
    : QDockWidget(&window), m_window(window)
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
    m_font = View->font();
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
    m_columnsWidth = total;
    m_fullWidth = total + View->verticalScrollBar()->sizeHint().width() + 2 * View->frameWidth() + 2;
    setFixedWidth(m_fullWidth);

    // A double click on a line brings its listing row into view (the
    // current row stays: the next command is the user's choice).
    connect(View, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        TVertGrid* listing = m_window.WorkMemoryGrid;
        const QString row = m_log->text(index.row(), RunLog::RowColumn);
        bool ok = false;
        const int r = row.toInt(&ok);
        if (!ok || r < 1 || r >= listing->rowCount() || listing->isHidden())
            return;
        const int shown = std::max(listing->visibleRowCount(), 1);
        if (r < listing->topRow() || r >= listing->topRow() + shown)
            listing->setTopRow(std::clamp(r - shown / 2, 1, std::max(1, listing->rowCount() - shown)));
    });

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
        fitColumns(m_dockWidth > 0 && m_dockWidth < m_fullWidth ? columnsRoom(m_dockWidth) : 0);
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

int RunLogPanel::columnsRoom(int dockWidth) const
{
    return dockWidth - (m_fullWidth - m_columnsWidth);
}

int RunLogPanel::fitColumns(int room)
{
    // In a room narrower than the columns, a smaller type first.
    View->setFont(m_font);
    View->horizontalHeader()->setFont(m_font);
    std::array<int, RunLog::ColumnCount> widths = naturalWidths();
    const auto sum = [&widths] { return std::accumulate(widths.begin(), widths.end(), 0); };
    if (room > 0 && sum() > room) {
        QFont small = m_font;
        small.setPixelSize(std::max(9, QFontInfo(m_font).pixelSize() - 2));
        View->setFont(small);
        View->horizontalHeader()->setFont(small);
        widths = naturalWidths();
    }
    if (room > 0 && sum() > room) {
        // Then the command's text, cut short, down to a few letters.
        int& command = widths[RunLog::CommandColumn];
        command = std::max(command - (sum() - room), QFontMetrics(View->font()).horizontalAdvance(QStringLiteral("Пере…")));
    }
    if (room > 0 && sum() > room) {
        // Then every column by the same share; the headers are cut short too
        // (whole under the pointer).
        const double share = double(room) / sum();
        for (int& w : widths)
            w = std::max(12, int(w * share));
    }
    const QFontMetrics metrics(View->font());
    View->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    for (int c = 0; c < RunLog::ColumnCount; ++c)
        View->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    return sum();
}

std::array<int, RunLog::ColumnCount> RunLogPanel::naturalWidths() const
{
    const QFontMetrics metrics(View->font());
    const QFontMetrics headerMetrics(View->horizontalHeader()->font());
    std::array<int, RunLog::ColumnCount> widths{};
    const auto fit = [&](int column, const QStringList& samples) {
        int w = headerMetrics.horizontalAdvance(m_log->headerData(column, Qt::Horizontal).toString());
        for (const QString& s : samples)
            w = std::max(w, metrics.horizontalAdvance(s));
        widths[static_cast<std::size_t>(column)] = w + 8;
    };
    fit(RunLog::StepColumn, {QStringLiteral("999999")});
    fit(RunLog::RowColumn, {QStringLiteral("99999")});
    fit(RunLog::CommandColumn,
        {RunLog::commandName(CmdSimple), RunLog::commandName(CmdData), RunLog::commandName(CmdJump)});
    fit(RunLog::PageColumn, {QStringLiteral("9999")});
    QFont bold = View->font();
    bold.setBold(true);
    fit(RunLog::ResultColumn, {RunLog::resultText(false)});
    widths[RunLog::ResultColumn] = std::max(widths[RunLog::ResultColumn],
                                            QFontMetrics(bold).horizontalAdvance(RunLog::resultText(true)) + 8);
    fit(RunLog::FrameColumn, {QStringLiteral("9999")});
    fit(RunLog::EvictedColumn, {QStringLiteral("9999")});
    fit(RunLog::StrategyColumn, {QStringLiteral("CLOCK")});
    fit(RunLog::FaultsColumn, {QStringLiteral("999999")});
    return widths;
}

void RunLogPanel::setDockWidth(int width)
{
    m_dockWidth = width;
    setFixedWidth(width);
    fitColumns(width < m_fullWidth ? columnsRoom(width) : 0);
}

int RunLogPanel::addedWidth() const
{
    const auto* docks = m_window.findChild<const DockArrangement*>(QString(), Qt::FindDirectChildrenOnly);
    return docks ? docks->addedWidth(this) : 0;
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
    if (!shown)
        return;
    // The window makes room for the dock (DockArrangement).
    flush();
    View->scrollToBottom();
}
