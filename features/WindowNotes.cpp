#include "features/WindowNotes.h"

#include "features/PageHighlight.h"
#include "features/FramePages.h"
#include "platform/Fonts.h"
#include "io/Language.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QEvent>
#include <QLabel>
#include <QTabWidget>

#include <algorithm>

namespace {

// A small square of a colour, then a word: the colour and the word say the
// same, so the legend reads without the colour too.
QString swatch(const QColor& color, const QString& mark, const QString& text)
{
    return QStringLiteral("<span style=\"background-color:%1\">&nbsp;%2&nbsp;</span>&nbsp;%3")
        .arg(color.name(), mark.isEmpty() ? QStringLiteral("&nbsp;&nbsp;&nbsp;") : mark.toHtmlEscaped(),
             text.toHtmlEscaped());
}

QLabel* note(QWidget* parent, const char* name, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(UiFont(pixelSize));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->hide();
    return label;
}

} // namespace

WindowNotes::WindowNotes(TVMSimulator& window)
    : QObject(&window), m_window(window), m_listing(window.WorkMemoryGrid), m_pagePanel(window.PagePanel),
      m_stackPanel(window.StackPanel), m_strategies(window.UpLoadSt), m_widget(&window)
{
    setObjectName(QStringLiteral("WindowNotes"));
    QWidget* client = window.clientArea();
    // Below the strategy panel, left of the explanation.
    Legend = note(client, "ColourLegend", 10);
    Legend->setTextFormat(Qt::RichText);
    Legend->setGeometry(320, 528, 148, 40);
    // Right of the undo, above the strategy group.
    HistoryNote = note(client, "HistoryNote", 9);
    HistoryNote->setGeometry(617, 178, 68, 62);
    HistoryNote->setStyleSheet(QStringLiteral("color:#505050"));
    // Over the strategy panel's empty sheet area under RND.
    RndNote = note(client, "RndNote", 11);
    const QRect panel = window.StackPanel->geometry();
    RndNote->setGeometry(panel.x() + 8, panel.y() + 30, panel.width() - 16, panel.height() - 40);
    RndNote->setStyleSheet(QStringLiteral("color:#404040"));

    // In the listing's tab strip, right of its tab: the row the log and
    // the check mode name, found without counting.
    RowIndicator = note(client, "ListingRowIndicator", 10);
    RowIndicator->setWordWrap(false);
    RowIndicator->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    RowIndicator->setGeometry(150, 10, 305, 16);

    retranslate();
    window.WorkMemoryGrid->viewport()->installEventFilter(this);
    window.WorkMemoryGrid->installEventFilter(this);
    window.PagePanel->installEventFilter(this);
    window.StackPanel->installEventFilter(this);
    connect(window.UpLoadSt, &RadioGroup::clicked, this, &WindowNotes::follow);
    // A choice made otherwise (CLOCK's button, a task file, the history)
    // shows its tab; the panel's current sheet follows it.
    connect(window.StackPanel, &QTabWidget::currentChanged, this, &WindowNotes::follow);
    connect(&window, &TVMSimulator::commandFinished, this, &WindowNotes::follow);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &WindowNotes::retranslate);
    follow();
}

void WindowNotes::retranslate()
{
    Legend->setText(swatch(PageHighlight::pageInColor(), QString(), tr("стр. загружена"))
                    + QStringLiteral("<br>")
                    + swatch(PageHighlight::evictedColor(), QString(), tr("стр. выгружена"))
                    + QStringLiteral("<br>")
                    + swatch(FramePageColumn::victimColor(), QStringLiteral("◄►"), tr("кадр уйдёт следующим")));
    Legend->setToolTip(tr("Зелёная строка таблицы страниц — страница, которую загрузила последняя команда, "
                          "красная — страница, которую она выгрузила; «◄» на янтарном поле рядом со списком "
                          "стратегии — кадр, который стратегия отдаст следующим. В журнале прерывание — "
                          "строка на розовом поле, слово «прерывание» жирным."));
    Legend->setAccessibleName(tr("Обозначения цветов"));
    HistoryNote->setText(tr("«Один шаг назад» стирает шаг из истории; ◄ и ► его сохраняют."));
    HistoryNote->setToolTip(tr("«Один шаг назад» отменяет последнюю команду: её шаг уходит и из истории. "
                               "◄ и ► только показывают шаги истории: все шаги остаются, и ► возвращает "
                               "к последнему."));
    HistoryNote->setAccessibleName(tr("Отмена и история"));
    RndNote->setText(tr("RND выбирает кадр для выгрузки случайно: порядка кадров, который нужно хранить, у "
                        "него нет, поэтому нет и своей вкладки. Какой кадр выбран, видно в таблице страниц "
                        "(красная строка) и в объяснении шага."));
    RndNote->setAccessibleName(tr("О стратегии RND"));
    RowIndicator->setAccessibleName(tr("Строка листинга"));
    RowIndicator->setToolTip(tr("Выделенная строка листинга и строки, которые сейчас видны; журнал и проверка "
                                "знаний называют строки этими номерами. Двойной щелчок по строке журнала "
                                "прокручивает листинг к ней."));
    RowIndicator->clear();
    // LFU's table counts per frame: said on its tab.
    QTabWidget* panel = m_window.StackPanel;
    panel->setTabToolTip(panel->indexOf(m_window.LFUStackPanel),
                         tr("Счётчик в таблице LFU принадлежит кадру, а не странице: подкачанная страница "
                            "наследует счётчик своего кадра и продолжает его (в учебниках счётчик новой страницы "
                            "начинается с 1). Вытесняется кадр с наименьшим счётчиком — последняя строка."));
}

bool WindowNotes::eventFilter(QObject* watched, QEvent* event)
{
    // The window's children hide while it is destroyed: nothing to follow.
    if (dynamic_cast<const TVMSimulator*>(m_widget) == nullptr)
        return QObject::eventFilter(watched, event);
    // The listing repaints whenever its current row or its rows in view
    // change.
    if (event->type() == QEvent::Paint && m_listing && watched == m_listing->viewport())
        showRow();
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        follow();
    return QObject::eventFilter(watched, event);
}

void WindowNotes::showRow()
{
    if (!m_listing)
        return;
    const TVertGrid& listing = *m_listing;
    const int rows = listing.rowCount() - 1;
    QString text;
    if (rows > 0 && !listing.isHidden() && listing.cell(2, 1).size() > 0) {
        const int top = std::max(listing.topRow(), 1);
        const int last = std::min(top + listing.visibleRowCount() - 1, rows);
        text = listing.row() >= 1 ? tr("Строка %1 из %2 · видны %3–%4").arg(listing.row()).arg(rows).arg(top).arg(last)
                                  : tr("Строк %1 · видны %2–%3").arg(rows).arg(top).arg(last);
    }
    if (text != RowIndicator->text())
        RowIndicator->setText(text);
    RowIndicator->setVisible(!text.isEmpty());
}

void WindowNotes::follow()
{
    // The window's own Show and Hide of its panels, before they take effect.
    if (!m_pagePanel || !m_stackPanel || !m_strategies)
        return;
    const bool panels = !m_pagePanel->isHidden();
    Legend->setVisible(panels);
    HistoryNote->setVisible(panels);
    const bool rnd = m_strategies->itemIndex() == 3;
    RndNote->setVisible(!m_stackPanel->isHidden() && rnd);
    if (RndNote->isVisible())
        RndNote->raise();
}
