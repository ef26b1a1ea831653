/*
 * Adds the CLOCK replacement strategy to the simulator window: a radio button below the strategy
 * group and a tab with the frames, their bits and the hand. The window's signals drive the ring: a
 * load sizes it, a started command saves a checkpoint, page-ins and references update it, and an
 * undo restores it. While CLOCK is chosen, the window gets the frame to evict by calling victim()
 * through the callback that choose() registers. The button is not part of the RadioGroup, so
 * choose() and strategyClicked() keep the two mutually exclusive by hand. The table holds no copy
 * of the ring, so code that changes the ring must call refresh() or rebuild() afterwards.
 */
#include "features/ClockStrategy.h"

#include "platform/Errors.h"
#include "platform/Fonts.h"
#include "io/Language.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

// The rows of the tab: frame r on row r, read from the ring when drawn.
class ClockTableModel : public QAbstractTableModel {
public:
    ClockTableModel(const ClockRing& ring, QObject* parent) : QAbstractTableModel(parent), m_ring(ring) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The table is flat: a valid parent is a cell, and cells have no children.
        return parent.isValid() ? 0 : m_ring.frames();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ClockStrategy::ColumnCount;
    }

    // Serves both the view, through data(), and cellText(). A row outside the ring gives an empty
    // string, so the ring is never asked about a frame it lacks.
    QString text(int row, int column) const
    {
        if (row < 0 || row >= m_ring.frames())
            return QString();
        switch (column) {
        case ClockStrategy::FrameColumn:
            // With the hand at frame 2, row 2 reads "► 2" and row 3 just "3".
            return row == m_ring.hand() ? QStringLiteral("► %1").arg(row) : QString::number(row);
        case ClockStrategy::PageColumn: {
            const int page = m_ring.page(row);
            // A negative page marks a frame that holds none; its cell stays blank.
            return page < 0 ? QString() : QString::number(page);
        }
        case ClockStrategy::BitColumn: return m_ring.bit(row) ? QStringLiteral("1") : QStringLiteral("0");
        default: return QString();
        }
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole: return text(index.row(), index.column());
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::BackgroundRole:
            if (index.row() == m_ring.hand())
                return QColor(255, 236, 160);
            return QVariant();
        default: return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return QVariant();
        if (role == Qt::DisplayRole) {
            switch (section) {
            case ClockStrategy::FrameColumn: return QCoreApplication::translate("ClockStrategy", "Кадр");
            case ClockStrategy::PageColumn: return QCoreApplication::translate("ClockStrategy", "Стр.");
            case ClockStrategy::BitColumn: return QCoreApplication::translate("ClockStrategy", "Бит");
            default: return QVariant();
            }
        }
        if (role == Qt::ToolTipRole) {
            switch (section) {
            case ClockStrategy::FrameColumn:
                return QCoreApplication::translate("ClockStrategy", "Кадр; ► — стрелка");
            case ClockStrategy::PageColumn:
                return QCoreApplication::translate("ClockStrategy", "Виртуальная страница в кадре");
            case ClockStrategy::BitColumn:
                return QCoreApplication::translate("ClockStrategy", "Бит обращения");
            default: return QVariant();
            }
        }
        return QVariant();
    }

    // The ring has already changed when this runs, so nothing stands between the two calls; the
    // reset only makes the views ask again for the row count and all cells. Needed when the number
    // of frames may differ, which changed() does not announce.
    void rebuild()
    {
        beginResetModel();
        endResetModel();
    }
    void headersChanged() { emit headerDataChanged(Qt::Horizontal, 0, ClockStrategy::ColumnCount - 1); }
    void changed()
    {
        const int rows = m_ring.frames();
        // With no frames there is no last row to name, so no signal is sent.
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, ClockStrategy::ColumnCount - 1), {Qt::DisplayRole});
    }

private:
    const ClockRing& m_ring;
};

ClockStrategy::ClockStrategy(TVMSimulator& window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("ClockStrategy"));

    // Right below the group, where a fifth item of it would stand.
    Button = new QRadioButton(StrategyTitle(StrategyId::Clock), window.clientArea());
    Button->setObjectName(QStringLiteral("ClockBtn"));
    Button->setFont(window.UpLoadSt->font());
    Button->setGeometry(484, 458, 105, 20);
    // A group of one: a click on the chosen button leaves it chosen, and the
    // group's own buttons (children of the group box) are not its siblings.
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setExclusive(true);
    m_buttonGroup->addButton(Button);
    // In the tab order right after the group's last item.
    const QList<QRadioButton*> items = window.UpLoadSt->findChildren<QRadioButton*>();
    QWidget::setTabOrder(items.isEmpty() ? static_cast<QWidget*>(window.UpLoadSt) : items.last(), Button);

    // A tab of its own beside "LRU Стек", "LFU Стек" and "FIFO Стек",
    // shown only while CLOCK is chosen.
    QTabWidget* panel = window.StackPanel;
    Sheet = new QWidget(panel);
    Sheet->setObjectName(QStringLiteral("ClockStackPanel"));
    m_tab = panel->addTab(Sheet, StrategyTitle(StrategyId::Clock));
    panel->setTabVisible(m_tab, false);

    m_model = new ClockTableModel(m_ring, this);
    Table = new QTableView(Sheet);
    Table->setObjectName(QStringLiteral("ClockTable"));
    Table->setModel(m_model);
    Table->setGeometry(1, 4, 135, 190);
    Table->setFont(UiFont(11));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    Table->setWordWrap(false);
    Table->setCornerButtonEnabled(false);
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 4);
    Table->horizontalHeader()->setFont(UiFont(11));
    Table->horizontalHeader()->setHighlightSections(false);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->setColumnWidth(FrameColumn, 46);
    Table->setColumnWidth(PageColumn, 40);
    Table->setColumnWidth(BitColumn, 30); // the rest of the width, once laid out
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    HandText = new QLabel(Sheet);
    HandText->setObjectName(QStringLiteral("ClockHand"));
    HandText->setFont(UiFont(11));
    HandText->setGeometry(3, 198, 133, 16);

    retranslate();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &ClockStrategy::retranslate);

    // Qt runs slots in the order they were connected. strategyClicked() corrects the tabs after
    // the window's own handler has set them, so this connection has to come after the window's.
    connect(window.UpLoadSt, &RadioGroup::clicked, this, &ClockStrategy::strategyClicked);
    connect(Button, &QRadioButton::clicked, this, &ClockStrategy::choose);

    connect(&window, &TVMSimulator::simulationReset, this, [this] {
        m_ring.clear();
        rebuild();
    });
    connect(&window, &TVMSimulator::runLoaded, this, [this](int physicalPages) {
        m_ring.load(physicalPages);
        rebuild();
    });
    // Saved before the command touches the ring, so that one undo takes back its page-ins, its
    // reference and the movement of the hand together.
    connect(&window, &TVMSimulator::commandStarted, this, [this] { m_ring.checkpoint(); });
    // The signal gives the page first, the ring takes the frame first. Nothing is redrawn here;
    // the next reference or rebuild shows the new page.
    connect(&window, &TVMSimulator::pageIn, this, [this](int page, int frame, int) { m_ring.pageIn(frame, page); });
    connect(&window, &TVMSimulator::pageReferenced, this, [this](int, bool, int frame) {
        m_ring.reference(frame);
        refresh();
    });
    connect(&window, &TVMSimulator::commandUndone, this, [this] {
        // When the ring has nothing to restore, the table is left as it is.
        if (m_ring.restore())
            rebuild();
    });
    rebuild();
}

void ClockStrategy::retranslate()
{
    Button->setToolTip(tr("Вторая попытка (часы): при прерывании стрелка идёт по кадрам и сбрасывает "
                          "бит обращения, пока не найдёт кадр с нулевым битом; его страница выгружается."));
    Table->setToolTip(tr("Кадры по кругу: страница и бит обращения; ► — стрелка."));
    Button->setAccessibleName(Button->text());
    Button->setAccessibleDescription(Button->toolTip());
    Table->setAccessibleName(tr("Кадры CLOCK"));
    Table->setAccessibleDescription(Table->toolTip());
    // The headers are translated each time headerData() is asked, so it is enough to make the view
    // ask again.
    m_model->headersChanged();
    showHand();
}

void ClockStrategy::showHand()
{
    HandText->setText(m_ring.frames() > 0 ? tr("Стрелка: кадр %1").arg(m_ring.hand()) : tr("Стрелка: —"));
}

void ClockStrategy::chooseStrategy(StrategyId strategy)
{
    if (strategy == StrategyId::Clock) {
        choose();
        return;
    }
    // The group's item index is the strategy's place in this list: the third entry is item 2. A
    // strategy that is not in the list changes nothing.
    const std::vector<StrategyId>& items = StrategiesIn(StrategyPlace::Group);
    const auto item = std::find(items.begin(), items.end(), strategy);
    if (item != items.end())
        m_window.UpLoadSt->setItemIndex(static_cast<int>(item - items.begin())); // takes CLOCK back if it was chosen
}

void ClockStrategy::choose()
{
    // A click on the button already chosen emits clicked() again; it must not register the
    // callback a second time.
    if (m_chosen)
        return;
    // Set before the group is cleared below, because strategyClicked() may run inside that call
    // and shows the tab only if CLOCK counts as chosen.
    m_chosen = true;
    // For a choice made through chooseStrategy(). setChecked() does not emit clicked(), so this
    // does not come back here.
    Button->setChecked(true);
    m_window.setExtraStrategy({StrategyId::Clock, [this] { return victim(); }});
    // The group's clicked(): the window hides every tab, strategyClicked
    // shows ours. When none of the four was chosen, nothing is emitted.
    m_window.UpLoadSt->setItemIndex(-1);
    // Needed for the case where the group had no choice and stayed silent; after a clicked() it
    // merely repeats the work.
    showTab();
}

void ClockStrategy::strategyClicked()
{
    QTabWidget* panel = m_window.StackPanel;
    if (m_window.UpLoadSt->itemIndex() >= 0) {
        if (m_chosen) {
            m_chosen = false;
            m_window.setExtraStrategy({});
            // An exclusive group does not let its checked button be unchecked, so the rule is
            // lifted for this one call.
            m_buttonGroup->setExclusive(false);
            Button->setChecked(false);
            m_buttonGroup->setExclusive(true);
        }
        // The window has shown its strategy's tab; for RND it shows the tab
        // at index 3, which is ours: hidden again, so that RND shows none.
        panel->setTabVisible(m_tab, false);
    } else if (m_chosen) {
        // The group was cleared by choose().
        showTab();
    }
}

void ClockStrategy::showTab()
{
    QTabWidget* panel = m_window.StackPanel;
    for (int i = 0; i < panel->count(); ++i) {
        if (i != m_tab)
            panel->setTabVisible(i, false);
    }
    panel->setTabVisible(m_tab, true);
    panel->setCurrentIndex(m_tab);
    // The hand may have moved while the tab was hidden; forgetting the last shown position makes
    // refresh() scroll to it.
    m_shownHand = -1;
    refresh();
}

// Puts the ring into a saved state, then lets replay, which may be empty, bring it forward from
// there. The table is rebuilt once at the end, so the steps between are not drawn.
void ClockStrategy::rewindRing(const ClockRing::State& saved, const std::function<void(ClockRing&)>& replay)
{
    m_ring.setState(saved);
    if (replay)
        replay(m_ring);
    rebuild();
}

// Called by the window while CLOCK is chosen. The search itself changes the ring, so it must run
// once per eviction, not as a query. Listeners of victimChosen() hear of the frame before the
// window gets it.
std::uint16_t ClockStrategy::victim()
{
    // Emptied first, so that the signal reports this search alone.
    m_cleared.clear();
    const int frame = m_ring.chooseVictim(&m_cleared);
    if (frame < 0) // cannot happen: a run command comes after a Load
        throw PlatformError(tr("Кадров для стратегии CLOCK нет: выполните загрузку."));
    emit victimChosen(frame, m_cleared);
    return static_cast<std::uint16_t>(frame);
}

QString ClockStrategy::cellText(int row, int column) const
{
    return m_model->text(row, column);
}

int ClockStrategy::rowCount() const
{
    return m_model->rowCount();
}

// For changes that may touch the number of frames or replace the whole state; refresh() is enough
// when only cells or the hand changed.
void ClockStrategy::rebuild()
{
    m_model->rebuild();
    m_shownHand = -1;
    refresh();
}

void ClockStrategy::refresh()
{
    m_model->changed();
    showHand();
    // Keep the hand in view while the tab is shown.
    if (m_ring.frames() > 0 && m_ring.hand() != m_shownHand && Sheet->isVisible()) {
        // Recorded only when the table really scrolls. A move made while the sheet is hidden stays
        // pending until a refresh finds it visible, and a hand that has not moved leaves the
        // user's scrolling alone.
        m_shownHand = m_ring.hand();
        Table->scrollTo(m_model->index(m_shownHand, 0));
    }
}
