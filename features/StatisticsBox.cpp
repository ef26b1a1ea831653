#include "features/StatisticsBox.h"

#include "analysis/RunRecorder.h"
#include "platform/AccessibleTable.h"
#include "platform/Fonts.h"
#include "io/Language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <QTextDocument>
#include <QVBoxLayout>

ExplanationText::ExplanationText(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Selectable, to be copied; a click gives it the focus for the keys
    // that scroll, the Tab key passes it by.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::ClickFocus);
    document()->setDocumentMargin(0);
    // Its size is the box's, whatever its type.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    setMinimumSize(1, 1);
    // The box's own background, like the lines above.
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    setPalette(p);
    viewport()->setAutoFillBackground(false);
}

void ExplanationText::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    fitType();
}

bool ExplanationText::whole() const
{
    const QScrollBar* bar = verticalScrollBar();
    return bar->maximum() == bar->minimum();
}

bool ExplanationText::fitsIn(int pixelSize) const
{
    // The paragraphs laid out as the box lays them out, in that type, over
    // the width the box has without a scroll bar.
    const QFont type = UiFont(pixelSize);
    // (Counted without the scroll bar's width too, so that a text counted
    // whole never needs it.)
    const qreal width = this->width() - 2 * frameWidth() - 2 * document()->documentMargin() - 2
                        - verticalScrollBar()->sizeHint().width();
    const int room = height() - 2 * frameWidth();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal needed = 0;
    for (const QString& paragraph : toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, type);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            needed += line.height();
        }
        layout.endLayout();
    }
    return qCeil(needed) <= room;
}

void ExplanationText::fitType()
{
    if (m_fitting)
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    int size = LargestType;
    while (size > SmallestType && !fitsIn(size))
        --size;
    if (font().pixelSize() != size)
        setFont(UiFont(size));
    // Counted whole (the count leaves the bar's width free): no scroll bar;
    // only a text longer than the smallest type allows scrolls.
    setVerticalScrollBarPolicy(fitsIn(size) ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    fitWholeLines();
}

void ExplanationText::fitWholeLines()
{
    // The type's own line height: the layout may still be the last type's.
    const int line = qCeil(QFontMetricsF(font()).height());
    const int h = height() - 2 * frameWidth();
    const int rest = line > 0 && h > line ? h % line : 0;
    if (viewportMargins().bottom() != rest)
        setViewportMargins(0, 0, 0, rest);
}

void ExplanationText::setText(const QString& text)
{
    if (text != toPlainText()) {
        setPlainText(text);
        // The whole text at once, wrapped wider, under the pointer: a
        // paragraph per line.
        QString tip;
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            tip += Qt::convertFromPlainText(line, Qt::WhiteSpaceNormal);
        setToolTip(tip);
        setAccessibleDescription(text); // the whole text for a screen reader
        fitType();
    }
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

StatisticsBox::StatisticsBox(QWidget* parent) : QGroupBox(parent)
{
    setFont(UiFont(11));
    // The figures in two lines: commands and references, faults and the
    // score of the check mode.
    auto* figures = new QGridLayout(this);
    figures->setContentsMargins(5, 0, 5, 1);
    figures->setHorizontalSpacing(12);
    figures->setVerticalSpacing(0);
    const auto line = [this, figures](const char* name, int row, int column) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        figures->addWidget(label, row, column);
        return label;
    };
    Commands = line("StatCommands", 0, 0);
    References = line("StatReferences", 0, 1);
    Faults = line("StatFaults", 1, 0);
    Score = line("StatScore", 1, 1);
    Score->hide();
    figures->setColumnStretch(1, 1);

    // The explanation has a box of its own, as tall as the window allows.
    ExplanationBox = new QFrame(parent);
    ExplanationBox->setObjectName(QStringLiteral("StatExplanationBox"));
    ExplanationBox->setFrameShape(QFrame::StyledPanel);
    ExplanationBox->setFont(UiFont(11));
    auto* layout = new QVBoxLayout(ExplanationBox);
    layout->setContentsMargins(5, 3, 5, 3);
    layout->setSpacing(0);
    Explanation = new ExplanationText(ExplanationBox);
    Explanation->setObjectName(QStringLiteral("StatExplanation"));
    Explanation->setFont(UiFont(ExplanationText::LargestType));
    layout->addWidget(Explanation, 1);
    CompareBtn = new QPushButton(ExplanationBox);
    CompareBtn->setObjectName(QStringLiteral("CompareBtn"));
    CompareBtn->setEnabled(false);
    CompareBtn->setFixedHeight(20);
    layout->addSpacing(2);
    layout->addWidget(CompareBtn);
    // The figures are one text for a screen reader.
    JoinAccessibleText({Commands, References, Faults, Score}, QStringLiteral("; "));
    retranslateUi();
}

void StatisticsBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QGroupBox::changeEvent(event);
}

void StatisticsBox::retranslateUi()
{
    setTitle(tr("Статистика"));
    CompareBtn->setText(tr("Сравнить стратегии"));
    setAccessibleName(tr("Статистика"));
    setAccessibleDescription(tr("Итоги прогона с последней загрузки и объяснение последнего шага"));
    Explanation->setAccessibleName(tr("Объяснение шага"));
    CompareBtn->setAccessibleName(tr("Сравнить стратегии"));
    CompareBtn->setAccessibleDescription(tr("Открывает окно сравнения стратегий на обращениях этого прогона"));
    ExplanationBox->setAccessibleName(tr("Объяснение последней команды"));
    showFigures();
    if (!m_active)
        showNextCommand();
}

void StatisticsBox::setLoadAvailable(bool available)
{
    // Kept during a run as well: showStatistics() needs it once the run is gone.
    m_loadAvailable = available;
    if (!m_active)
        showNextCommand();
}

void StatisticsBox::showNextCommand()
{
    Explanation->setText(m_loadAvailable ? tr("Загрузите программу командой «Загрузка» (Ctrl+L).")
                                         : tr("Задайте параметры: «Инициализация → Параметры Симулятора…» (Ctrl+N)."));
}

void StatisticsBox::showStatistics(const RunRecorder& stats)
{
    // Set before anything is drawn, as showFigures() branches on it. Without a run the old figures
    // and step text stay in the members, but are not shown; the next active run overwrites them.
    m_active = stats.active();
    if (!m_active) {
        showFigures();
        showNextCommand();
        CompareBtn->setEnabled(false);
        return;
    }
    m_commands = stats.commands();
    m_references = stats.references();
    m_faults = stats.faults();
    m_faultPercent = stats.faultPercent();
    showFigures();
    m_stepText = stats.explanation();
    showExplanation();
    CompareBtn->setEnabled(true);
}

void StatisticsBox::showFigures()
{
    if (!m_active) {
        Commands->setText(tr("Выполнено команд: —"));
        References->setText(tr("Обращений к страницам: —"));
        Faults->setText(tr("Страничных прерываний: —"));
        return;
    }
    Commands->setText(tr("Выполнено команд: %1").arg(m_commands));
    References->setText(tr("Обращений к страницам: %1").arg(m_references));
    const QLocale& locale = LanguageLocale();
    // One decimal, with the locale's own decimal sign: 33.333 becomes 33,3 where that is a comma.
    Faults->setText(tr("Страничных прерываний: %1 (%2 %)")
                        .arg(m_faults)
                        .arg(locale.toString(m_faultPercent, 'f', 1)));
}

void StatisticsBox::setScore(const QString& text)
{
    if (text == Score->text() && Score->isHidden() == text.isEmpty())
        return;
    Score->setText(text);
    Score->setHidden(text.isEmpty());
}

void StatisticsBox::setNotice(const QString& notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    // Without a run the box names the next command, so the notice waits in m_notice for the next
    // active showStatistics().
    if (m_active)
        showExplanation();
}

void StatisticsBox::showExplanation()
{
    if (m_notice.isEmpty())
        Explanation->setText(m_stepText);
    else if (m_stepText.isEmpty())
        Explanation->setText(m_notice);
    else
        Explanation->setText(m_stepText + QLatin1Char('\n') + m_notice);
}
