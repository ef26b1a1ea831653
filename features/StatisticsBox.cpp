#include "features/StatisticsBox.h"

#include "analysis/RunRecorder.h"
#include "platform/AccessibleTable.h"
#include "platform/Fonts.h"
#include "io/Language.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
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
    // The box's own background, like the lines above.
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    setPalette(p);
    viewport()->setAutoFillBackground(false);
}

void ExplanationText::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    fitWholeLines();
}

void ExplanationText::fitWholeLines()
{
    const QTextLayout* layout = document()->firstBlock().layout();
    const int line = layout && layout->lineCount() > 0 ? qRound(layout->lineAt(0).height())
                                                       : qCeil(QFontMetricsF(font()).height());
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
        fitWholeLines();
    }
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

StatisticsBox::StatisticsBox(QWidget* parent) : QGroupBox(parent)
{
    setFont(UiFont(11));
    auto* layout = new QVBoxLayout(this);
    // Tight, so that the explanation gets every line the box can spare.
    layout->setContentsMargins(5, 0, 5, 2);
    layout->setSpacing(0);
    const auto line = [this, layout](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        layout->addWidget(label);
        return label;
    };
    Commands = line("StatCommands");
    References = line("StatReferences");
    Faults = line("StatFaults");
    Score = line("StatScore");
    Score->hide();
    Explanation = new ExplanationText(this);
    Explanation->setObjectName(QStringLiteral("StatExplanation"));
    Explanation->setFont(UiFont(10));
    layout->addWidget(Explanation, 1);
    CompareBtn = new QPushButton(this);
    CompareBtn->setObjectName(QStringLiteral("CompareBtn"));
    CompareBtn->setEnabled(false);
    CompareBtn->setFixedHeight(20);
    layout->addSpacing(1);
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
    showFigures();
    if (!m_active)
        showNextCommand();
}

void StatisticsBox::setLoadAvailable(bool available)
{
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
