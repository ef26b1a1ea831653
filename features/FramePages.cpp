#include "features/FramePages.h"

#include "model/CastFun.h"
#include "io/Language.h"
#include "platform/ListBox.h"
#include "platform/NumberText.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Frames are numbered as the simulation numbers them, in 16 bits; a larger
// number in a cell is no frame.
constexpr std::int32_t MaxFrame = 65535;
// Gap between a list and its column, and the column's margin to the sheet's
// right edge.
constexpr int ColumnGap = 2;
constexpr int ColumnMargin = 3;
// Insets of the mark and of the page number inside a row of the column.
constexpr int MarkInset = 2;
constexpr int PageInset = 4;

// The marks of the next victim, pointing at its frame: beside a list, and
// in the LFU table's counter cell.
const QString VictimMark = QStringLiteral("\u25C4");    // ◄
const QString LfuVictimMark = QStringLiteral("\u25BA"); // ►

QColor victimTextColor()
{
    return QColor(150, 40, 0);
}

// The frame named by a list item or a table cell, or -1.
std::int32_t frameIn(const QString& text)
{
    std::int32_t frame = -1;
    if (!TryStrToInt(TrimmedView(text), frame) || frame < 0 || frame > MaxFrame)
        return -1;
    return frame;
}

} // namespace

// ---------------------------------------------------------------- the column

FramePageColumn::FramePageColumn(ListBox* list, const FramePages& pages, QWidget* parent)
    : QFrame(parent), m_list(list), m_pages(pages)
{
    // The list's frame, so that the rows inside both start at the same height.
    setFrameStyle(list->frameStyle());
    setLineWidth(list->lineWidth());
    setMidLineWidth(list->midLineWidth());
    setFont(list->font());
    setPalette(list->palette());
    setFocusPolicy(Qt::NoFocus);
    retranslateUi();
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

void FramePageColumn::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

void FramePageColumn::retranslateUi()
{
    setToolTip(tr("Виртуальная страница в каждом кадре; %1 — кадр, который стратегия выгрузит следующим.")
                   .arg(VictimMark));
}

QColor FramePageColumn::victimColor()
{
    return QColor(255, 222, 160);
}

QString FramePageColumn::pageText(int item) const
{
    if (item < 0 || item >= m_list->count())
        return {};
    const int page = m_pages.pageOf(frameIn(m_list->item(item)));
    return page >= 0 ? QString::number(page) : QString();
}

int FramePageColumn::markedItem() const
{
    return m_pages.holdsPages() && m_list->count() > 0 ? m_list->count() - 1 : -1;
}

QRect FramePageColumn::itemRect(int item) const
{
    if (item < 0 || item >= m_list->count())
        return {};
    const QRect row = m_list->visualRect(m_list->model()->index(item, 0));
    if (!row.isValid())
        return {};
    // The list's viewport and the column share the sheet.
    const int top = m_list->viewport()->mapTo(parentWidget(), QPoint(0, row.top())).y() - y();
    const QRect area = contentsRect();
    return QRect(area.left(), top, area.width(), row.height());
}

void FramePageColumn::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, palette().color(QPalette::Base));
    const int count = m_list->count();
    if (!m_pages.holdsPages() || count == 0)
        return;
    // The rows as far as the list shows them.
    const int viewTop = m_list->viewport()->mapTo(parentWidget(), QPoint(0, 0)).y() - y();
    const QRect shown = area.intersected(QRect(area.left(), viewTop, area.width(), m_list->viewport()->height()));
    painter.setClipRect(shown);
    const QModelIndex first = m_list->indexAt(QPoint(0, 0));
    const int marked = markedItem();
    for (int i = first.isValid() ? first.row() : 0; i < count; ++i) {
        const QRect row = itemRect(i);
        if (row.isEmpty() || row.top() > shown.bottom())
            break;
        if (row.bottom() < shown.top())
            continue;
        painter.setPen(palette().color(QPalette::Text));
        if (i == marked) {
            painter.fillRect(row, victimColor());
            painter.setPen(victimTextColor());
            painter.drawText(row.adjusted(MarkInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, VictimMark);
        }
        painter.drawText(row.adjusted(0, 0, -PageInset, 0), Qt::AlignRight | Qt::AlignVCenter, pageText(i));
    }
}

void FramePageColumn::wheelEvent(QWheelEvent* event)
{
    // The column scrolls with its list.
    QCoreApplication::sendEvent(m_list->viewport(), event);
}

// ---------------------------------------------------------------- the feature

namespace {

// The heading of a column, level with the list's own label.
QLabel* headingBeside(QLabel* listLabel, QWidget* sheet)
{
    auto* heading = new QLabel(sheet);
    heading->setFont(listLabel->font());
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return heading;
}

} // namespace

FramePages::FramePages(TVMSimulator& window) : QObject(&window), m_window(window), m_lfu(window.LFUStack)
{
    setObjectName(QStringLiteral("FramePages"));
    LruPages = new FramePageColumn(window.LRUStack, *this, window.LRUStackPanel);
    LruPages->setObjectName(QStringLiteral("LruPages"));
    LruHeading = headingBeside(window.Label6, window.LRUStackPanel);
    FifoPages = new FramePageColumn(window.FIFOStack, *this, window.FIFOStackPanel);
    FifoPages->setObjectName(QStringLiteral("FifoPages"));
    FifoHeading = headingBeside(window.Label7, window.FIFOStackPanel);
    retranslate();
    placeColumns();
    for (QWidget* sheet : {window.LRUStackPanel, window.LFUStackPanel, window.FIFOStackPanel})
        sheet->installEventFilter(this);
    window.LFUStack->setCellAnnotation([this](int col, int row) { return lfuAnnotation(col, row); });

    // Every command that changes the tables; the read waits until it is over.
    connect(&window, &TVMSimulator::runLoaded, this, &FramePages::tablesChanged);
    connect(&window, &TVMSimulator::commandStarted, this, &FramePages::tablesChanged);
    connect(&window, &TVMSimulator::commandFinished, this, &FramePages::tablesChanged);
    connect(&window, &TVMSimulator::commandUndone, this, &FramePages::tablesChanged);
    connect(&window, &TVMSimulator::simulationReset, this, &FramePages::clear);
    // After the window's own handler: the strategy's tab is shown by now.
    connect(window.UpLoadSt, &RadioGroup::clicked, this, &FramePages::readIfStale);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &FramePages::retranslate);
}

void FramePages::retranslate()
{
    for (QLabel* heading : {LruHeading.data(), FifoHeading.data()})
        if (heading)
            heading->setText(tr("Вирт. стр."));
    // The notes ("стр. 5") are made when the table is drawn.
    if (m_lfu && holdsPages())
        m_lfu->annotationsChanged();
}

FramePages::~FramePages()
{
    // With the window the sheets and the table have gone already.
    if (m_lfu)
        m_lfu->setCellAnnotation({});
    delete LruPages;
    delete FifoPages;
    delete LruHeading;
    delete FifoHeading;
}

int FramePages::pageOf(int frame) const
{
    if (frame < 0 || static_cast<std::size_t>(frame) >= m_pageOfFrame.size())
        return -1;
    return m_pageOfFrame[static_cast<std::size_t>(frame)];
}

StringGrid::CellAnnotation FramePages::lfuAnnotation(int col, int row) const
{
    StringGrid::CellAnnotation note;
    if (!holdsPages() || !m_lfu)
        return note;
    // The last row is the next victim: coloured, the counter pointing at
    // its frame.
    const bool victim = row == m_lfu->rowCount() - 1;
    if (victim) {
        note.background = FramePageColumn::victimColor();
        note.color = victimTextColor();
    }
    if (col == 0) {
        if (victim)
            note.text = LfuVictimMark;
        return note;
    }
    if (col != 1)
        return note;
    const int page = pageOf(frameIn(m_lfu->cell(1, row)));
    if (page >= 0) {
        note.text = tr("стр. %1").arg(page);
        note.fallback = QString::number(page);
    }
    return note;
}

bool FramePages::shown() const
{
    return m_window.LRUStackPanel->isVisible() || m_window.LFUStackPanel->isVisible()
           || m_window.FIFOStackPanel->isVisible();
}

void FramePages::tablesChanged()
{
    m_stale = true;
    if (m_readQueued || !shown())
        return;
    // Once per command, after it: the tables are read as the command left them.
    m_readQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_readQueued = false;
            readIfStale();
        },
        Qt::QueuedConnection);
}

void FramePages::readIfStale()
{
    if (m_stale && shown())
        read();
}

void FramePages::read()
{
    // Row p + 1 of the page table is page p; a page in memory names its frame.
    const TVertGrid& table = *m_window.PageState;
    std::vector<std::int32_t> pageOfFrame;
    pageOfFrame.reserve(m_pageOfFrame.size());
    int inMemory = 0;
    const int rows = table.rowCount();
    for (int r = 1; r < rows; ++r) {
        if (!IsMemoryStatus(table.cell(1, r)))
            continue;
        const std::int32_t frame = frameIn(table.cell(2, r));
        if (frame < 0)
            continue;
        const auto f = static_cast<std::size_t>(frame);
        if (f >= pageOfFrame.size())
            pageOfFrame.resize(f + 1, -1);
        pageOfFrame[f] = r - 1;
        ++inMemory;
    }
    const bool changed = pageOfFrame != m_pageOfFrame || inMemory != m_pagesInMemory;
    m_pageOfFrame.swap(pageOfFrame);
    m_pagesInMemory = inMemory;
    m_stale = false;
    ++m_reads;
    // The lists' rows changed with the command: the columns follow them.
    updateColumns();
    if (changed && m_lfu)
        m_lfu->annotationsChanged();
}

void FramePages::clear()
{
    // The reset empties the page table: nothing to read until the next Load.
    const bool changed = m_pagesInMemory > 0;
    m_pageOfFrame.clear();
    m_pagesInMemory = 0;
    m_stale = false;
    updateColumns();
    if (changed && m_lfu)
        m_lfu->annotationsChanged();
}

void FramePages::updateColumns()
{
    for (FramePageColumn* column : {LruPages.data(), FifoPages.data()})
        if (column)
            column->update();
}

void FramePages::placeColumns()
{
    // In the free room right of each list, as high as the list.
    const auto place = [](FramePageColumn* column, QLabel* heading, const QWidget* list, const QLabel* listLabel) {
        const QWidget* sheet = column->parentWidget();
        const int left = list->geometry().right() + 1 + ColumnGap;
        const int width = std::max(1, sheet->width() - left - ColumnMargin);
        column->setGeometry(left, list->y(), width, list->height());
        heading->setGeometry(left, listLabel->y(), width, listLabel->height());
    };
    place(LruPages, LruHeading, m_window.LRUStack, m_window.Label6);
    place(FifoPages, FifoHeading, m_window.FIFOStack, m_window.Label7);
}

bool FramePages::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A tab shown again after commands reads the tables before it is painted.
        readIfStale();
        break;
    case QEvent::Resize:
        if (watched == m_window.LRUStackPanel || watched == m_window.FIFOStackPanel)
            placeColumns();
        break;
    default:
        break;
    }
    return false;
}
