#include "features/RunHistory.h"

#include "features/ClockStrategy.h"
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/Errors.h"
#include "platform/ErrorHandler.h"
#include "platform/Fonts.h"
#include "io/Language.h"
#include "platform/ListBox.h"
#include "platform/RadioGroup.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {

// The free space between "Один шаг назад" and "Сохранить изображение".
constexpr int Left = 468;
constexpr int Top = 207;
constexpr int AreaWidth = 146;
constexpr int ButtonWidth = 26;
constexpr int ButtonHeight = 19;
constexpr int SliderTop = 227;
constexpr int SliderHeight = 15;

// Gives the window's extra strategy back when the replay is over, however
// it ends.
class ChooserKept {
public:
    explicit ChooserKept(TVMSimulator& window) : m_window(window), m_saved(window.extraStrategy()) {}
    ~ChooserKept() { m_window.setExtraStrategy(std::move(m_saved)); }
    ChooserKept(const ChooserKept&) = delete;
    ChooserKept& operator=(const ChooserKept&) = delete;

private:
    TVMSimulator& m_window;
    TVMSimulator::ExtraStrategy m_saved;
};

// The tables of a snapshot as TableChanges keeps them: the LRU list, the
// FIFO list (their items move), the page table (its rows stay) and the LFU
// table (its rows move, named by their frames).
std::vector<TableLayout> tableLayout()
{
    return {TableLayout{1, 0}, TableLayout{1, 0}, TableLayout{3, -1}, TableLayout{2, 1}};
}

TableChanges::Columns columnsOf(TableSnapshot&& s)
{
    TableChanges::Columns columns;
    columns.reserve(7);
    for (QStringList* list : {&s.SavedLru, &s.SavedFifo, &s.SavedPageNumbers, &s.SavedPageStates,
                              &s.SavedPageFrames, &s.SavedLfuCounters, &s.SavedLfuFrames})
        columns.push_back(std::move(*list));
    return columns;
}

TableSnapshot snapshotOf(TableChanges::Columns&& columns)
{
    TableSnapshot s;
    QStringList* lists[] = {&s.SavedLru, &s.SavedFifo, &s.SavedPageNumbers, &s.SavedPageStates,
                            &s.SavedPageFrames, &s.SavedLfuCounters, &s.SavedLfuFrames};
    for (std::size_t i = 0; i < columns.size() && i < std::size(lists); ++i)
        *lists[i] = std::move(columns[i]);
    return s;
}

QString historyMismatch()
{
    return QCoreApplication::translate("RunHistory",
                                       "История прогона не совпала с таблицами: перейти к этому шагу нельзя.");
}

} // namespace

RunHistory::RunHistory(TVMSimulator& window, ClockStrategy& clock, QMenu& menu)
    : QObject(&window), m_window(window), m_clock(clock)
{
    setObjectName(QStringLiteral("RunHistory"));
    createControls(menu);
    retranslate();
    subscribe();
    refreshControls();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &RunHistory::retranslate);
}

void RunHistory::retranslate()
{
    BackAction->setText(tr("Шаг назад по истории"));
    ForwardAction->setText(tr("Шаг вперёд по истории"));
    BackBtn->setToolTip(tr("Шаг назад по истории (Alt+Left)"));
    PositionText->setToolTip(tr("Шаг прогона после последней Загрузки, который показывает окно"));
    ForwardBtn->setToolTip(tr("Шаг вперёд по истории (Alt+Right)"));
    Slider->setToolTip(tr("История прогона после последней Загрузки: передвиньте, чтобы вернуться к шагу"));
    BackBtn->setAccessibleName(BackAction->text());
    BackBtn->setAccessibleDescription(BackBtn->toolTip());
    ForwardBtn->setAccessibleName(ForwardAction->text());
    ForwardBtn->setAccessibleDescription(ForwardBtn->toolTip());
    Slider->setAccessibleName(tr("История прогона"));
    Slider->setAccessibleDescription(Slider->toolTip());
    // Where the window stands, or where the handle is being dragged.
    showPosition(Slider->isSliderDown() ? Slider->sliderPosition() : m_track.position);
}

void RunHistory::createControls(QMenu& menu)
{
    QWidget* client = m_window.clientArea();
    const QFont font = UiFont(11);

    BackAction = new QAction(this);
    BackAction->setObjectName(QStringLiteral("HistoryBackAction"));
    BackAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    ForwardAction = new QAction(this);
    ForwardAction->setObjectName(QStringLiteral("HistoryForwardAction"));
    ForwardAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    menu.addSeparator();
    menu.addAction(BackAction);
    menu.addAction(ForwardAction);
    connect(BackAction, &QAction::triggered, this, Guarded([this] { back(); }));
    connect(ForwardAction, &QAction::triggered, this, Guarded([this] { forward(); }));

    BackBtn = new QPushButton(QStringLiteral("◄"), client);
    BackBtn->setObjectName(QStringLiteral("HistoryBackBtn"));
    BackBtn->setFont(font);
    BackBtn->setGeometry(Left, Top, ButtonWidth, ButtonHeight);
    connect(BackBtn, &QPushButton::clicked, this, Guarded([this] { back(); }));

    PositionText = new QLabel(client);
    PositionText->setObjectName(QStringLiteral("HistoryPosition"));
    PositionText->setFont(font);
    PositionText->setAlignment(Qt::AlignCenter);
    PositionText->setGeometry(Left + ButtonWidth, Top, AreaWidth - 2 * ButtonWidth, ButtonHeight);

    ForwardBtn = new QPushButton(QStringLiteral("►"), client);
    ForwardBtn->setObjectName(QStringLiteral("HistoryForwardBtn"));
    ForwardBtn->setFont(font);
    ForwardBtn->setGeometry(Left + AreaWidth - ButtonWidth, Top, ButtonWidth, ButtonHeight);
    connect(ForwardBtn, &QPushButton::clicked, this, Guarded([this] { forward(); }));

    Slider = new QSlider(Qt::Horizontal, client);
    Slider->setObjectName(QStringLiteral("HistorySlider"));
    Slider->setGeometry(Left, SliderTop, AreaWidth, SliderHeight);
    // A drag moves the window once, where it is let go; the keys and the
    // clicks beside the handle move it at once.
    Slider->setTracking(false);
    connect(Slider, &QSlider::sliderMoved, this, &RunHistory::showPosition);
    connect(Slider, &QSlider::valueChanged, this, Guarded([this] {
                if (!goTo(Slider->value()))
                    refreshControls();
            }));
}

void RunHistory::subscribe()
{
    TVMSimulator* w = &m_window;
    connect(w, &TVMSimulator::simulationReset, this, [this] {
        if (!m_moving)
            simulationReset();
    });
    connect(w, &TVMSimulator::runLoaded, this, [this](int physicalPages) {
        if (!m_moving)
            runLoaded(physicalPages);
    });
    connect(w, &TVMSimulator::commandStarted, this, [this](int row, StrategyId strategy) {
        if (!m_moving)
            commandStarted(row, strategy);
    });
    connect(w, &TVMSimulator::pageIn, this, [this](int, int, int evictedPage) {
        if (!m_moving)
            pageIn(evictedPage);
    });
    connect(w, &TVMSimulator::pageReferenced, this, [this](int page, bool fault, int frame) {
        if (!m_moving)
            pageReferenced(page, fault, frame);
    });
    connect(w, &TVMSimulator::commandFinished, this, [this](bool endOfFile) {
        if (!m_moving)
            commandFinished(endOfFile);
    });
    connect(w, &TVMSimulator::commandUndone, this, [this] {
        if (!m_moving)
            commandUndone();
    });
}

bool RunHistory::canGoBack() const
{
    return !m_moving && m_track.position > 0;
}

bool RunHistory::canGoForward() const
{
    return !m_moving && m_track.position >= 0 && m_track.position < lastStep();
}

void RunHistory::back()
{
    if (canGoBack())
        goTo(m_track.position - 1);
}

void RunHistory::forward()
{
    if (canGoForward())
        goTo(m_track.position + 1);
}

RunHistory::Track::Track(int interval) : tables(tableLayout(), interval), ringInterval(interval) {}

void RunHistory::Step::add(std::uint16_t page, bool faulted, int frameNow, int evictedPage)
{
    const int n = references();
    if (n >= static_cast<int>(refs.size()))
        return;
    refs[static_cast<std::size_t>(n)] = Reference{page, static_cast<std::uint16_t>(frameNow + 1),
                                                  static_cast<std::uint16_t>(evictedPage + 1)};
    flags = static_cast<std::uint8_t>((flags & ~(3 * References)) | ((n + 1) * References)
                                      | (faulted ? Fault << n : 0));
}

void RunHistory::setCheckpointSpacing(int interval)
{
    m_interval = std::max(1, interval);
}

void RunHistory::showPosition(int step)
{
    const QString text = lastStep() < 0 ? tr("шагов нет") : tr("шаг %1 из %2").arg(step).arg(lastStep());
    if (PositionText->text() != text)
        PositionText->setText(text);
}

void RunHistory::refreshControls()
{
    refreshCommands();
    refreshPosition();
}

void RunHistory::refreshCommands()
{
    BackAction->setEnabled(canGoBack());
    BackBtn->setEnabled(canGoBack());
    ForwardAction->setEnabled(canGoForward());
    ForwardBtn->setEnabled(canGoForward());
    Slider->setEnabled(!m_moving && lastStep() > 0);
    PositionText->setEnabled(lastStep() >= 0);
}

void RunHistory::refreshPosition()
{
    m_positionPending = false;
    const int last = lastStep();
    {
        const QSignalBlocker quiet(Slider);
        Slider->setRange(0, std::max(0, last));
        Slider->setValue(std::max(0, m_track.position));
        Slider->setPageStep(std::max(1, last / 10));
    }
    showPosition(m_track.position);
}

void RunHistory::scheduleRefresh()
{
    // The commands follow at once; the slider and the text once the command
    // is over (one update however many commands an event-loop pass gives).
    refreshCommands();
    if (m_positionPending)
        return;
    m_positionPending = true;
    QMetaObject::invokeMethod(this, &RunHistory::refreshPosition, Qt::QueuedConnection);
}

// ---- recording

StrategyId RunHistory::chosenStrategy() const
{
    return m_window.strategyInForce();
}

void RunHistory::cutAfter(Track& track, int step, const TableChanges::Columns* tablesAtStep)
{
    if (step < 0 || step >= static_cast<int>(track.steps.size()))
        return;
    track.steps.resize(static_cast<std::size_t>(step) + 1);
    track.tables.cutAfter(step, tablesAtStep);
    while (!track.rings.empty() && track.rings.back().step > step)
        track.rings.pop_back();
}

void RunHistory::recordTables(Step& step, const TableChanges::Columns* before)
{
    Track& t = m_track;
    TableSnapshot now = m_window.captureTables();
    step.lruItem = static_cast<std::uint16_t>(now.SavedLruItem + 1);
    step.fifoItem = static_cast<std::uint16_t>(now.SavedFifoItem + 1);
    step.lfuRow = static_cast<std::uint16_t>(now.SavedLfuRow);
    step.pageRow = static_cast<std::uint16_t>(now.SavedPageRow);
    t.tables.record(columnsOf(std::move(now)), before);
    const int recorded = t.tables.last();
    if (recorded % t.ringInterval != 0)
        return;
    t.rings.push_back(RingCopy{recorded, m_clock.ring().state()});
    // The fewer copies the longer the ring's replay after one, a few ns a
    // reference.
    while (static_cast<int>(t.rings.size()) > MaxRingCopies) {
        t.ringInterval *= 2;
        const int interval = t.ringInterval;
        t.rings.erase(std::remove_if(t.rings.begin(), t.rings.end(),
                                     [interval](const RingCopy& c) { return c.step % interval != 0; }),
                      t.rings.end());
    }
}

void RunHistory::simulationReset()
{
    m_track = Track();
    m_beforeLoad = Track();
    m_keptBeforeLoad = false;
    m_loadOpen = false;
    m_atPosition = false;
    scheduleRefresh();
}

void RunHistory::runLoaded(int physicalPages)
{
    m_atPosition = false;
    // Kept for an undo across this Load; a second Load keeps the first one's.
    if (!m_keptBeforeLoad) {
        cutAfter(m_track, m_track.position);
        m_beforeLoad = std::move(m_track);
        m_keptBeforeLoad = true;
    }
    m_track = Track(m_interval);
    m_track.physicalPages = physicalPages;
    m_track.loadStrategy = chosenStrategy();
    // The Load is over with its reference of page 0.
    m_loadOpen = true;
}

void RunHistory::commandStarted(int row, StrategyId strategy)
{
    m_atPosition = false;
    m_loadOpen = false;
    if (m_keptBeforeLoad) {
        m_keptBeforeLoad = false;
        m_beforeLoad = Track();
    }
    Track& t = m_track;
    // The command before never finished: an error ended it, and the tables
    // hold what it had done by then.
    if (t.commandOpen) {
        t.commandOpen = false;
        t.offTrack = true;
    }
    if (t.steps.empty() || t.offTrack) {
        scheduleRefresh();
        return;
    }
    cutAfter(t, t.position);
    t.open = Step();
    t.open.row = static_cast<std::uint16_t>(row);
    t.open.strategy = strategy;
    t.open.lfuRowBefore = static_cast<std::uint16_t>(m_window.LFUStack->row());
    t.open.topRowBefore = static_cast<std::uint16_t>(m_window.WorkMemoryGrid->topRow());
    t.commandOpen = true;
    t.before = columnsOf(m_window.captureTables());
    m_pendingEvicted = -1;
}

void RunHistory::pageIn(int evictedPage)
{
    m_pendingEvicted = evictedPage;
}

void RunHistory::pageReferenced(int page, bool fault, int frame)
{
    const int evicted = fault ? m_pendingEvicted : -1;
    m_pendingEvicted = -1;
    if (m_loadOpen) {
        m_loadOpen = false;
        Step load;
        load.add(static_cast<std::uint16_t>(page), fault, frame, evicted);
        load.row = static_cast<std::uint16_t>(m_window.WorkMemoryGrid->row());
        load.topRowBefore = static_cast<std::uint16_t>(m_window.WorkMemoryGrid->topRow());
        recordTables(load, nullptr);
        m_track.steps.push_back(load);
        m_track.position = 0;
        scheduleRefresh();
        return;
    }
    if (m_track.commandOpen)
        m_track.open.add(static_cast<std::uint16_t>(page), fault, frame, evicted);
}

void RunHistory::commandFinished(bool endOfFile)
{
    Track& t = m_track;
    if (!t.commandOpen)
        return;
    t.commandOpen = false;
    if (endOfFile)
        t.open.flags |= Step::EndOfFile;
    recordTables(t.open, &t.before);
    t.before.clear();
    t.steps.push_back(t.open);
    t.position = lastStep();
    scheduleRefresh();
}

void RunHistory::commandUndone()
{
    m_atPosition = false;
    m_loadOpen = false;
    // Across a Load: the run before it comes back.
    if (m_keptBeforeLoad) {
        m_track = std::move(m_beforeLoad);
        m_beforeLoad = Track();
        m_keptBeforeLoad = false;
    }
    Track& t = m_track;
    if (t.commandOpen) {
        // The command an error ended is undone: back at the step before it.
        t.commandOpen = false;
    } else if (!t.offTrack && t.position >= 1) {
        // Back to the step before the one shown; the steps after it go. The
        // undo wrote that step's tables back: they are the state to go on
        // from.
        const TableChanges::Columns tables = columnsOf(m_window.captureTables());
        cutAfter(t, t.position - 1, &tables);
        t.position -= 1;
    } else if (!t.steps.empty()) {
        // An undo into something the history does not know.
        t.offTrack = true;
    }
    scheduleRefresh();
}

// ---- moving

bool RunHistory::goTo(int k)
{
    Track& t = m_track;
    if (m_moving || m_loadOpen || k < 0 || k > lastStep())
        return false;
    if (k == t.position && m_atPosition)
        return true;

    // Forward from where a move left the window: the features go on from
    // there, and so do the tables when they stand on the step before.
    const bool onward = m_atPosition && t.position < k;
    const bool tablesReady = onward && t.position == k - 1;

    m_moving = true;
    m_atPosition = false;
    m_replayed = 0;
    m_applied = 0;
    m_announced = 0;
    refreshControls();
    try {
        // Step k is given again on the tables of step k-1, so that it takes
        // the undo snapshot of step k-1 (the Load shows its own tables).
        if (!tablesReady)
            showTables(std::max(k - 1, 0));
        if (k >= 1)
            replayStep(k);
        if (k == 0) {
            // What follows the Load is set aside for a move forward; the
            // Load announced starts every feature afresh.
            emit rewinding(0);
            announce(0, 0);
        } else if (onward && k - t.position <= FewSteps) {
            announce(t.position + 1, k);
        } else {
            rewindFeatures(k - 1, onward ? t.position : -1);
            announce(k, k);
        }

        choose(k == 0 ? t.loadStrategy : t.steps[static_cast<std::size_t>(k)].strategy);
        if (k == 0) {
            m_window.UnDoBtn->setEnabled(false);
            // The Load does not scroll the listing.
            m_window.WorkMemoryGrid->setTopRow(t.steps.front().topRowBefore);
        } else {
            const Step& s = t.steps[static_cast<std::size_t>(k)];
            m_window.LRUStack->setItemIndex(s.lruItem - 1);
            m_window.FIFOStack->setItemIndex(s.fifoItem - 1);
        }
    } catch (...) {
        t.offTrack = true;
        t.commandOpen = false;
        m_moving = false;
        refreshControls();
        throw;
    }
    t.position = k;
    t.offTrack = false;
    t.commandOpen = false;
    m_atPosition = true;
    m_moving = false;
    refreshControls();
    return true;
}

void RunHistory::showTables(int step)
{
    Track& t = m_track;
    TableSnapshot s = snapshotOf(t.tables.at(step));
    m_applied = t.tables.changesApplied();
    const Step& at = t.steps[static_cast<std::size_t>(step)];
    s.UndoRow = at.row;
    s.SavedLruItem = at.lruItem - 1;
    s.SavedFifoItem = at.fifoItem - 1;
    s.SavedLfuRow = at.lfuRow;
    s.SavedPageRow = at.pageRow;
    m_window.restoreTables(s);
}

void RunHistory::replayStep(int k)
{
    const Step& s = m_track.steps[static_cast<std::size_t>(k)];
    // What the user had left current when the step started.
    m_window.LFUStack->setRow(s.lfuRowBefore);
    m_window.WorkMemoryGrid->setRow(s.row);
    m_window.WorkMemoryGrid->setTopRow(s.topRowBefore);
    if (s.endOfFile()) {
        // What the command at the end of the file did: its row stays
        // selected, the listing stays scrolled and the undo snapshot is
        // taken of it; no table changed.
        m_window.takeSnapshot(s.row);
        return;
    }
    // Nobody hears of the command: the features learn the step from
    // announce(). Every victim is the recorded one.
    const QSignalBlocker quiet(&m_window);
    const ChooserKept kept(m_window);
    m_window.UpLoadSt->setItemIndex(-1);
    const TVMSimulator::VictimChooser forced = [this]() -> std::uint16_t {
        if (m_forcedNext >= m_forced.size())
            throw PlatformError(historyMismatch());
        return m_forced[m_forcedNext++];
    };
    m_window.setExtraStrategy({s.strategy, forced});
    m_forced.clear();
    m_forcedNext = 0;
    for (int n = 0; n < s.references(); ++n) {
        if (s.fault(n))
            m_forced.push_back(static_cast<std::uint16_t>(s.frame(n)));
    }
    m_window.RunClick();
    ++m_replayed;
    if (m_forcedNext != m_forced.size())
        throw PlatformError(historyMismatch());
}

void RunHistory::announce(int from, int to)
{
    const Track& t = m_track;
    TVMSimulator& w = m_window;
    for (int j = from; j <= to; ++j) {
        const Step& s = t.steps[static_cast<std::size_t>(j)];
        ++m_announced;
        if (j == 0) {
            emit w.runLoaded(t.physicalPages);
            emit w.pageReferenced(s.refs[0].page, s.fault(0), s.frame(0));
            continue;
        }
        const bool clock = s.strategy == StrategyId::Clock;
        // CLOCK chooses its victims itself, as it did.
        if (clock && !m_clock.isChosen())
            m_clock.choose();
        // The step registers as the command set them.
        InstructionRecord rec;
        ReadInstructionRow(*w.WorkMemoryGrid, s.row, rec);
        StepRegisters.NextPage = rec.NextPage;
        StepRegisters.NextOffset = rec.NextOffset;
        emit w.commandStarted(s.row, s.strategy);
        if (s.endOfFile()) {
            emit w.commandFinished(true);
            continue;
        }
        for (int n = 0; n < s.references(); ++n) {
            const int page = s.refs[static_cast<std::size_t>(n)].page;
            if (s.fault(n)) {
                if (clock && w.ChooseVictimFrame() != s.frame(n))
                    throw PlatformError(historyMismatch());
                emit w.pageIn(page, s.frame(n), s.evicted(n));
            }
            emit w.pageReferenced(page, s.fault(n), s.frame(n));
        }
        emit w.commandFinished(false);
    }
}

void RunHistory::rewindFeatures(int step, int from)
{
    m_rewindRefused = false;
    emit rewinding(step);
    if (m_rewindRefused) {
        announce(0, step);
        return;
    }
    // The ring: from its nearest copy or from where it stands, then the
    // references after it, CLOCK's hand moving at the faults CLOCK chose the
    // victims of.
    const Track& t = m_track;
    const auto after = std::upper_bound(t.rings.begin(), t.rings.end(), step,
                                        [](int s, const RingCopy& c) { return s < c.step; });
    if (after == t.rings.begin())
        throw PlatformError(historyMismatch()); // cannot happen: the Load's copy is always there
    const RingCopy& copy = *(after - 1);
    const bool fromHere = from > copy.step && from <= step;
    const ClockRing::State here = fromHere ? m_clock.ring().state() : ClockRing::State();
    const int start = fromHere ? from : copy.step;
    m_clock.rewindRing(fromHere ? here : copy.ring, [&t, start, step](ClockRing& ring) {
        for (int j = start + 1; j <= step; ++j) {
            const Step& s = t.steps[static_cast<std::size_t>(j)];
            if (s.endOfFile())
                continue;
            for (int n = 0; n < s.references(); ++n) {
                if (s.fault(n)) {
                    if (s.strategy == StrategyId::Clock)
                        ring.chooseVictim();
                    ring.pageIn(s.frame(n), s.refs[static_cast<std::size_t>(n)].page);
                }
                ring.reference(s.frame(n));
            }
        }
    });
}

void RunHistory::choose(StrategyId strategy)
{
    m_clock.chooseStrategy(strategy);
}
